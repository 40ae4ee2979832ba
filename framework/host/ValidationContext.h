// ValidationContext: the framework's ordinary validation context, an ordered message list
// with the worst result seen.
#pragma once

#include <memory>

#include "framework/host/Validation.h"

namespace Cairn {

// Collects messages in order; the result starts Passed and only ever gets worse.
class ValidationContext : public IValidationContext {
public:
    const ValidationMessageList* Messages() const override;
    Cairn::ValidationResult ValidationResult() const override;
    // Ignores a null message; otherwise keeps the worse result and appends the message.
    void AddMessage(std::shared_ptr<const IValidationMessage> message) override;

private:
    ValidationMessageList _messages;
    Cairn::ValidationResult _validationResult = Cairn::ValidationResult::Passed;
};

} // namespace Cairn
