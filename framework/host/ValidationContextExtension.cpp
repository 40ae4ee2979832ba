// Printing of validation messages to the engine's log.
#include "framework/host/ValidationContextExtension.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Cairn::ValidationContextExtension {

namespace {

// Picks the log level and prefix from the message's result; the text itself goes in unchanged.
void PrintMessage(const IValidationMessage& message) {
    const std::string& text = message.Text();
    switch (message.ValidationResult()) {
        case ValidationResult::Passed:
            Engine::Debug::Log(Engine::Format("<b>Validation Message!</b> {0}", text));
            break;
        case ValidationResult::Warning:
            Engine::Debug::LogWarning(Engine::Format("<b><color=#FFDC00>Validation Warning!</color></b> {0}", text));
            break;
        case ValidationResult::Error:
            Engine::Debug::LogError(Engine::Format("<b><color=#A21818>Validation Error!</color></b> {0}", text));
            break;
        // FatalError shares the default branch, so a number outside the enum, such as 7, is still
        // logged as an error and not lost.
        case ValidationResult::FatalError:
        default:
            Engine::Debug::LogError(
                Engine::Format("<b><color=#A21818>Validation Fatal Error!</color></b> {0}", text));
            break;
    }
}

} // namespace

void PrintToEngineLog(const IValidationContext& context) {
    const ValidationMessageList* messages = context.Messages();
    // A context may keep no list, so this test has to come before the loop dereferences the
    // pointer.
    if (messages == nullptr) return;
    for (const auto& message : *messages) {
        // ValidationContext refuses null messages, but another IValidationContext may hold them,
        // and PrintMessage needs a real object to refer to.
        if (message) PrintMessage(*message);
    }
}

} // namespace Cairn::ValidationContextExtension
