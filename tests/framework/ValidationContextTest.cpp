// Validation: the context keeps the worst result and every message in order, and printing
// sends each message to the log level and marked-up prefix of its result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/testing/LogCapture.h"
#include "framework/host/ValidationContext.h"
#include "framework/host/ValidationContextExtension.h"

namespace {

using Cairn::ValidationResult;
using Engine::LogType;

// A message whose result and text are fixed at construction, so a test decides exactly what the
// context weighs and what the printer has to render.
class Message : public Cairn::IValidationMessage {
public:
    // Inside this class the plain name ValidationResult means the method below, which hides the
    // enum, so the type has to be written with its namespace.
    Message(Cairn::ValidationResult result, std::string text) : _result(result), _text(std::move(text)) {}
    Cairn::ValidationResult ValidationResult() const override { return _result; }
    const std::string& Text() const override { return _text; }

private:
    Cairn::ValidationResult _result;
    std::string _text;
};

// Hands out shared ownership because AddMessage takes a shared_ptr to a const message; the pointer
// made here converts to that type implicitly.
std::shared_ptr<Message> Make(ValidationResult result, std::string text) {
    return std::make_shared<Message>(result, std::move(text));
}

TEST(ValidationContext_Result, KeepsTheWorstResultSeen) {
    Cairn::ValidationContext context;
    EXPECT_EQ(context.ValidationResult(), ValidationResult::Passed);
    context.AddMessage(Make(ValidationResult::Warning, "w"));
    context.AddMessage(Make(ValidationResult::Error, "e"));
    // A milder result after the error must not lower the outcome, so neither the last message nor
    // the first decides it.
    context.AddMessage(Make(ValidationResult::Passed, "p"));
    // A null message is accepted but not stored: four calls leave three messages, and the result
    // stays Error.
    context.AddMessage(nullptr);
    EXPECT_EQ(context.ValidationResult(), ValidationResult::Error);
    ASSERT_NE(context.Messages(), nullptr);
    EXPECT_EQ(context.Messages()->size(), 3u);
}

TEST(ValidationContextExtension_PrintToEngineLog, EachResultHasItsLevelAndPrefixInOrder) {
    Cairn::ValidationContext context;
    context.AddMessage(Make(ValidationResult::Warning, "low gems"));
    context.AddMessage(Make(ValidationResult::Error, "no plugin"));
    context.AddMessage(Make(ValidationResult::Passed, "fine"));
    context.AddMessage(Make(ValidationResult::FatalError, "broken"));
    // A result cast from 9 is expected to print at the same level and with the same prefix as
    // FatalError, not to be dropped.
    context.AddMessage(Make(static_cast<ValidationResult>(9), "odd"));
    Engine::LogCapture capture;

    Cairn::ValidationContextExtension::PrintToEngineLog(context);

    const auto entries = capture.Entries();
    // Must stop the test on a mismatch: the loop below runs over the entries and indexes
    // `expected` with the same counter, so a sixth entry would read past the array.
    ASSERT_EQ(entries.size(), 5u);
    // Rows follow the order in which the messages were added, not their severity. Only the passed
    // message has a prefix without a colour.
    const struct {
        LogType type;
        const char* text;
    } expected[] = {
        {LogType::Warning, "<b><color=#FFDC00>Validation Warning!</color></b> low gems"},
        {LogType::Error, "<b><color=#A21818>Validation Error!</color></b> no plugin"},
        {LogType::Log, "<b>Validation Message!</b> fine"},
        {LogType::Error, "<b><color=#A21818>Validation Fatal Error!</color></b> broken"},
        {LogType::Error, "<b><color=#A21818>Validation Fatal Error!</color></b> odd"},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].type) << i;
        EXPECT_EQ(entries[i].message, expected[i].text) << i;
    }
}

// A context of another kind that keeps no list at all.
class ListlessContext : public Cairn::IValidationContext {
public:
    const Cairn::ValidationMessageList* Messages() const override { return nullptr; }
    Cairn::ValidationResult ValidationResult() const override { return Cairn::ValidationResult::Passed; }
    void AddMessage(std::shared_ptr<const Cairn::IValidationMessage>) override {}
};

// Covers both ways of having nothing to print: a context that never received a message, and one
// whose Messages() is null and so must not be dereferenced.
TEST(ValidationContextExtension_PrintToEngineLog, EmptyOrListlessContextPrintsNothing) {
    Engine::LogCapture capture;
    Cairn::ValidationContextExtension::PrintToEngineLog(Cairn::ValidationContext());
    Cairn::ValidationContextExtension::PrintToEngineLog(ListlessContext());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(ValidationException_What, CarriesNoMessageOfItsOwn) {
    // Compares the characters, not the pointers, so the wording itself is pinned for a
    // default-constructed exception.
    EXPECT_STREQ(Cairn::ValidationException().what(), "Exception of type 'Cairn.ValidationException' was thrown.");
}

} // namespace
