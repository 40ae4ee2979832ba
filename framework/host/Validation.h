// The framework's validation model: objects that can check their own set-up report
// messages into a context, which keeps the worst result seen. The host builder and the
// join-point bus decide what a fatal result means.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Cairn {

// How bad a validation message is; a greater value is worse.
enum class ValidationResult {
    Passed = 1,
    Warning = 2,
    Error = 3,
    FatalError = 4,
};

// One message of a validation: its result and its text.
class IValidationMessage {
public:
    virtual ~IValidationMessage() = default;
    virtual Cairn::ValidationResult ValidationResult() const = 0;
    virtual const std::string& Text() const = 0;
};

using ValidationMessageList = std::vector<std::shared_ptr<const IValidationMessage>>;

// Where a validation reports: its messages in order and the worst result so far.
class IValidationContext {
public:
    virtual ~IValidationContext() = default;
    // Null for a context that keeps no list.
    virtual const ValidationMessageList* Messages() const = 0;
    virtual Cairn::ValidationResult ValidationResult() const = 0;
    virtual void AddMessage(std::shared_ptr<const IValidationMessage> message) = 0;
};

// An object that can check its own set-up.
class IValidatable {
public:
    virtual ~IValidatable() = default;
    virtual void Validate(IValidationContext& context) = 0;
};

// Thrown by a caller that treats a fatal validation result as the end; carries no message
// of its own.
class ValidationException : public std::exception {
public:
    const char* what() const noexcept override {
        return "Exception of type 'Cairn.ValidationException' was thrown.";
    }
};

} // namespace Cairn
