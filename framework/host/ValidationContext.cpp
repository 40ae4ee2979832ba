// Message collection of ValidationContext.
#include "framework/host/ValidationContext.h"

#include <utility>

namespace Cairn {

const ValidationMessageList* ValidationContext::Messages() const { return &_messages; }

Cairn::ValidationResult ValidationContext::ValidationResult() const { return _validationResult; }

// Each non-null message is kept, even one that leaves the worst result unchanged.
void ValidationContext::AddMessage(std::shared_ptr<const IValidationMessage> message) {
    if (!message) return;
    const Cairn::ValidationResult result = message->ValidationResult();
    // Severity rises with the enum's number: after an Error (3), a Warning (2) is still listed but
    // the result stays Error.
    if (static_cast<int>(result) > static_cast<int>(_validationResult)) _validationResult = result;
    _messages.push_back(std::move(message));
}

} // namespace Cairn
