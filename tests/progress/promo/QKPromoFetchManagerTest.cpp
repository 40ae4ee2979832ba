// The cross-promotion fetcher's wrapper against a fake of its plugin-set class: the one links
// request of a run with the token masked, the active unit read from the Java side's answer,
// the visit record, and the unit reader on its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "progress/promo/QKPromoFetchManager.h"
#include "progress/promo/QKPromoFetchSettings.h"
#include "support/ScopedDebugBuild.h"

namespace {

using M = QKPromoFetchManager;

// Has to match the class the wrapper looks up, or its calls won't reach the fake.
constexpr const char* PROMO_CLASS = "com.trandle.QKPromoFetchManager.QKPromoFetchManager";

// A plain TEST without the fixture: reading a unit needs neither the bridge nor a running game
// loop.
TEST(QKPromoFetcherUnitTest, AUnitIsReadFromItsJsonObject_AndAnythingElseKeepsTheDefaults) {
    struct Case {
        std::string text;
        std::string url;
        QKPromoType type;
    };
    // The two fields are judged separately. A type of 3, -1 or 1.5 falls back to Like while the
    // address "u" survives, and the string "1" isn't converted to a number. Text that isn't a
    // complete object loses both: in the case without its closing brace even the readable address
    // is dropped.
    const std::vector<Case> cases = {
        {R"({"promoURL":"https://example.org/page","promoType":2})", "https://example.org/page", QKPromoType::Subscription},
        {R"({"promoType":1})", "", QKPromoType::Comment},
        {R"({"promoURL":"u"})", "u", QKPromoType::Like},
        {R"({"promoURL":7,"promoType":"1"})", "", QKPromoType::Like},
        {R"({"promoURL":"u","promoType":3})", "u", QKPromoType::Like},
        {R"({"promoURL":"u","promoType":-1})", "u", QKPromoType::Like},
        {R"({"promoURL":"u","promoType":1.5})", "u", QKPromoType::Like},
        {R"(["promoURL","u"])", "", QKPromoType::Like},
        {"{\"promoURL\":\"u\"", "", QKPromoType::Like},
        {"", "", QKPromoType::Like},
    };
    for (const Case& c : cases) {
        // Adds the input text to a failure message, since the cases share the same two checks.
        SCOPED_TRACE(c.text);
        const QKPromoFetcherUnit unit = QKPromoFetcherUnit::FromJson(c.text);
        EXPECT_EQ(unit.promoURL, c.url);
        EXPECT_EQ(unit.promoType, c.type);
    }
}

// Pairs a fake of the plugin class with a game loop for each test, and resets the bridge at the
// end so that prepared answers and the call log don't carry over.
class QKPromoFetchManagerTest : public ::testing::Test {
protected:
    QKPromoFetchManagerTest() : java(Engine::FakeJavaClass::Install(PROMO_CLASS)) {}
    ~QKPromoFetchManagerTest() override { Engine::JavaBridge::Reset(); }

    static void UseSettings(const std::string& json) {
        auto* settings = Engine::ScriptableObject::CreateInstance<QKPromoFetchSettings>();
        // On a failed read only this helper returns, so the calling test goes on with the shipped
        // settings.
        ASSERT_TRUE(Engine::JsonFieldReader(json, "test settings").ReadInto(*settings));
        Engine::Resources::Register(QKPromoFetchSettings::FileName(), settings);
    }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java;
};

TEST_F(QKPromoFetchManagerTest, Initialize_AsksForTheLinksOncePerRun_WithTheBuildsAddressAndTheTokenMasked) {
    UseSettings(R"({"authToken": "token-5150", "developmentServerBase": "https://dev.promo.test",
                    "productionServerBase": "https://promo.test"})");
    // The settings are registered once, before the loop, so the address has to follow the build
    // kind at each read. The fixed path is appended to whichever base is picked.
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        TestSupport::ScopedDebugBuild build(development);
        EXPECT_EQ(QKPromoFetchSettings::ServerUri(),
                  development ? "https://dev.promo.test/api/v3/config/" : "https://promo.test/api/v3/config/");
    }
    // Fixes the build kind for the rest of the test, so the request below must carry the
    // production address.
    TestSupport::ScopedDebugBuild release(false);
    // Must precede Initialize, or the request would not be in the log searched at the end.
    Engine::JavaBridge::SetCallLog(true);
    EXPECT_FALSE(M::IsInitialized());
    M::Initialize();
    M::Initialize();
    EXPECT_TRUE(M::IsInitialized());
    // An ASSERT, because the next line dereferences the last arguments, which exist only if the
    // request was made.
    ASSERT_EQ(java->CallCount(M::METHOD_LINKS_REQUEST), 1u) << "a second start sends nothing";
    const std::vector<Engine::JavaValue> args = *java->LastArgs(M::METHOD_LINKS_REQUEST);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].AsString(), "https://promo.test/api/v3/config/");
    // The argument holds the real token; being marked secret changes just how it is written out.
    EXPECT_EQ(args[1].AsString(), "token-5150");
    EXPECT_TRUE(args[1].IsSecret());
    for (const std::string& entry : Engine::JavaBridge::CallLog()) EXPECT_EQ(entry.find("token-5150"), std::string::npos) << entry;
}

TEST_F(QKPromoFetchManagerTest, TheActiveUnit_ComesFromTheAnswer_AndAnEmptyOrMissingAnswerIsALikeWithoutAddress) {
    struct Case {
        // Keeps two answers apart: an empty string, and no value, which is sent as a Java null.
        // Both must end in the default unit.
        std::optional<std::string> answer;
        std::string url;
        QKPromoType type;
    };
    const std::vector<Case> cases = {
        {std::string(R"({"promoURL":"https://example.org/p","promoType":1})"), "https://example.org/p", QKPromoType::Comment},
        {std::string(), "", QKPromoType::Like},
        {std::nullopt, "", QKPromoType::Like},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(null)"));
        // Replaces the previous answer on the same fake, so the wrapper has to ask Java again each
        // time instead of keeping the first unit.
        java->Answer(M::METHOD_ACTIVE_UNIT, c.answer ? Engine::JavaValue(*c.answer) : Engine::JavaValue(nullptr));
        const QKPromoFetcherUnit unit = M::PromoFetcherActiveUnit(M::PLACEMENT_ELEMENT_OPEN);
        EXPECT_EQ(unit.promoURL, c.url);
        EXPECT_EQ(unit.promoType, c.type);
        // The constant's text is what Java receives, so changing it changes the contract with the
        // plugin.
        EXPECT_EQ(java->LastArgs(M::METHOD_ACTIVE_UNIT)->at(0).AsString(), "element_open");
    }
    // Position and placement must arrive in this order. The last calls are looked up by method
    // name, so the earlier unit queries don't interfere.
    M::VisitActiveUnit(2, M::PLACEMENT_PERIODICAL_SHOW);
    const std::vector<Engine::JavaValue> visit = *java->LastArgs(M::METHOD_VISIT_ACTIVE_UNIT);
    ASSERT_EQ(visit.size(), 2u);
    EXPECT_EQ(visit[0].AsInt(), 2);
    EXPECT_EQ(visit[1].AsString(), "periodical_show");
}

// Reads the asset as shipped, with nothing registered over it, so a token or server address saved
// there by mistake fails the test.
TEST_F(QKPromoFetchManagerTest, TheShippedSettings_HoldNoTokenAndNameNoService) {
    ASSERT_TRUE(QKPromoFetchSettings::DoesInstanceExist());
    EXPECT_EQ(QKPromoFetchSettings::AuthorizationToken(), "");
    EXPECT_EQ(QKPromoFetchSettings::DevelopmentServerUri(), "");
    EXPECT_EQ(QKPromoFetchSettings::ProductionServerUri(), "");
}

} // namespace
