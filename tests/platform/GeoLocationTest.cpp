// The country-code lookup: the readers of the four services' answers, the code rules, and
// whole refreshes against a loopback server answering each service's format, HTTP error
// bodies, malformed texts, stalls and closed connections; the cache in the framework data
// file, test mode, the join point, the time-outs and what the warnings show of an answer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "animation/scenarios/AsyncScenario.h"
#include "engine/core/Log.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "framework/aop/AOP.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/FoundationJoinPoints.h"
#include "platform/GeoLocationCache.h"
#include "platform/geolocation/CountryCodeRules.h"
#include "platform/geolocation/GeoLocation.h"
#include "platform/geolocation/GeoLocationProviders.h"
#include "platform/geolocation/GeoLocationSettings.h"
#include "support/BoundedWait.h"
#include "support/ScopedDebugBuild.h"
#if VELMORA_LOOPBACK_HTTP
#include "support/ScriptedServer.h"
#endif

namespace {

using Cairn::GeoLocations::CountryCodeNormalizer;
using Cairn::GeoLocations::CountryCodeValidator;
using Cairn::GeoLocations::GeoLocation;
using Cairn::GeoLocations::GeoLocationCache;
using Cairn::GeoLocations::GeoLocationSettings;
using Cairn::GeoLocations::IGeoLocationProvider;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogType;

// Checks the country-code lookup from its parts up to whole refreshes. The readers, the code rules
// and the log shortening are called directly; a refresh is started on the GeoLocation singleton
// and stepped frame by frame until its scenario completes. Its outcome is then read from the join
// point's recorder, the cache and the captured warnings. The clock stands still at this moment, so
// expiry dates can be compared exactly, while the web requests run in real time. The server tests
// build on the same fixture and point the provider slots at scripted answers.
const DateTime NOW(2031, 3, 14, 9, 30, 0, 0, DateTimeKind::Utc);

// ---- the answer readers and the code rules -------------------------------------------

TEST(GeoLocationProvidersTest, GeoLocation_EachServiceReadsItsOwnFormat_AndNothingElse) {
    Engine::Harness harness;
    Engine::LogCapture capture;
    const Cairn::GeoLocations::GeoLocationProviderNo1 no1;
    const Cairn::GeoLocations::GeoLocationProviderNo2 no2;
    const Cairn::GeoLocations::GeoLocationProviderNo3 no3;
    const Cairn::GeoLocations::GeoLocationProviderNo4 no4;
    struct Case {
        const IGeoLocationProvider* provider;
        std::string text;
        std::optional<std::string> code;
        // The warning the reader writes; empty: none.
        std::string warning;
    };
    const std::string PARSE = ".ParseCountryCode() - json parse error";
    const std::string FORMAT = ".ParseCountryCode() - invalid response format";
    // The first three readers warn only when the text is not a JSON object; a missing field or one
    // of the wrong kind gives no code and no warning. The fourth takes the last two characters
    // once the line end is gone, so "abcFR" gives FR, but it refuses a text of three characters or
    // fewer.
    const std::vector<Case> cases = {
        {&no1, R"({"ip":"x","country":{"code":"de","name":"Germany"}})", "de", ""},
        {&no1, R"({"country":"DE"})", std::nullopt, ""},
        {&no1, R"({"country":{"code":49}})", std::nullopt, ""},
        {&no1, R"({"country":{}})", std::nullopt, ""},
        {&no1, R"(["country"])", std::nullopt, "GeoLocationProviderNo1" + PARSE},
        {&no1, "", std::nullopt, "GeoLocationProviderNo1" + PARSE},
        {&no2, R"({"status":"success","countryCode":"FR"})", "FR", ""},
        {&no2, R"({"country":"FR"})", std::nullopt, ""},
        {&no2, R"({"countryCode":null})", std::nullopt, ""},
        {&no2, "<html>busy</html>", std::nullopt, "GeoLocationProviderNo2" + PARSE},
        {&no3, R"({"ip":"x","country":"PT"})", "PT", ""},
        {&no3, R"({"country":{"code":"PT"}})", std::nullopt, ""},
        {&no3, R"({"country":"PT")", std::nullopt, "GeoLocationProviderNo3" + PARSE},
        {&no4, "abcFR", "FR", ""},
        {&no4, "198.51.100.7;FR\r\n", "FR", ""},
        {&no4, "FR", std::nullopt, "GeoLocationProviderNo4" + FORMAT},
        {&no4, "xFR", std::nullopt, "GeoLocationProviderNo4" + FORMAT},
        {&no4, "", std::nullopt, "GeoLocationProviderNo4" + FORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the previous row's warnings, which would otherwise be counted against this one.
        capture.Clear();
        EXPECT_EQ(c.provider->ParseCountryCode(c.text), c.code);
        if (c.warning.empty()) {
            EXPECT_EQ(capture.Count(LogType::Warning), 0u);
        } else {
            EXPECT_TRUE(capture.Contains("Warning! " + c.warning));
        }
    }
}

TEST(GeoLocationProvidersTest, GeoLocation_ACodeIsAnyTwoBytes_KeptInUpperCase) {
    const CountryCodeValidator validator;
    EXPECT_TRUE(validator.IsValid(std::string("DE")));
    // Only the length counts: a digit passes.
    EXPECT_TRUE(validator.IsValid(std::string("d1")));
    EXPECT_FALSE(validator.IsValid(std::nullopt));
    EXPECT_FALSE(validator.IsValid(std::string()));
    EXPECT_FALSE(validator.IsValid(std::string("D")));
    EXPECT_FALSE(validator.IsValid(std::string("DEU")));
    const CountryCodeNormalizer normalizer;
    EXPECT_EQ(normalizer.Normalize("de"), "DE");
    EXPECT_EQ(normalizer.Normalize("pT"), "PT");
    // These two bytes are one letter, é. Upper-casing leaves bytes outside ASCII alone, so it does
    // not become \xc3\x89.
    EXPECT_EQ(normalizer.Normalize("\xc3\xa9"), "\xc3\xa9");
}

// The answers of these services carry the player's address and place.
TEST(GeoLocationProvidersTest, GeoLocation_AnAnswerInALogIsAShortPrefixInDevelopment_AndOnlyItsLengthInRelease) {
    // A two-byte letter across the cut.
    const std::size_t prefix = Cairn::GeoLocations::LOGGED_RESPONSE_PREFIX;
    // The two-byte letter begins on the last byte the prefix allows, so a plain cut would keep
    // half of it. The expected text drops the letter whole and ends one byte short of the limit.
    const std::string answer = std::string(prefix - 1, 'a') + "\xc3\xbc" + "nchen, 203.0.113.77";
    {
        TestSupport::ScopedDebugBuild development(true);
        EXPECT_EQ(Cairn::GeoLocations::LoggedResponse(answer), std::string(prefix - 1, 'a') + "...");
        // A text of exactly the limit is not cut, so it gets no dots.
        EXPECT_EQ(Cairn::GeoLocations::LoggedResponse(std::string(prefix, 'b')), std::string(prefix, 'b'));
        EXPECT_EQ(Cairn::GeoLocations::LoggedResponse("short"), "short");
    }
    {
        TestSupport::ScopedDebugBuild release(false);
        EXPECT_EQ(Cairn::GeoLocations::LoggedResponse(answer), "(" + std::to_string(answer.size()) + " bytes)");
    }
}

// The cut is made at the first question mark or hash; an address with neither comes back whole.
TEST(GeoLocationProvidersTest, GeoLocation_AnAddressInALogLosesItsQueryAndFragment) {
    EXPECT_EQ(Cairn::GeoLocations::LoggedUrl("https://geo.test/json?token=abc&x=1"), "https://geo.test/json");
    EXPECT_EQ(Cairn::GeoLocations::LoggedUrl("https://geo.test/json#key"), "https://geo.test/json");
    EXPECT_EQ(Cairn::GeoLocations::LoggedUrl("https://geo.test/country"), "https://geo.test/country");
}

TEST(GeoLocationSettingsTest, GeoLocation_TheShippedSettingsNameNoServiceAndBoundEachRequest) {
    Engine::Harness harness;
    ASSERT_TRUE(GeoLocationSettings::DoesInstanceExist()) << "the asset ships in the resources";
    for (std::size_t i = 0; i < GeoLocationSettings::PROVIDERS_COUNT; ++i) EXPECT_EQ(GeoLocationSettings::ProviderUrl(i), "");
    Engine::WebRequestOptions options = GeoLocationSettings::RequestOptions();
    EXPECT_EQ(options.connectTimeoutSeconds, 5);
    EXPECT_EQ(options.timeoutSeconds, 10);
    EXPECT_TRUE(options.keepErrorBody) << "an error answer is read, not dropped";
    // No value turns the limits off.
    GeoLocationSettings::Instance()->connectTimeoutSeconds = 0;
    GeoLocationSettings::Instance()->timeoutSeconds = -3;
    // The options are a copy, so they are fetched again after the change. Zero and negative values
    // both fall back to 5 and 10 seconds; zero must not get through, as it could mean no limit at
    // all.
    options = GeoLocationSettings::RequestOptions();
    EXPECT_EQ(options.connectTimeoutSeconds, 5);
    EXPECT_EQ(options.timeoutSeconds, 10);
}

// ---- whole refreshes -----------------------------------------------------------------------

// One announcement of the device-geo join point.
struct Heard {
    std::string geo;
    // Measured against what this run announced before, not against the cache: the first
    // announcement counts as changed even when the cache already held the same code.
    bool changed;
    // True for a code from a valid cache or a fresh answer; false for the test mode's code and for
    // an old one announced after a failed refresh.
    bool actual;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.geo << (heard.changed ? " changed" : " same") << (heard.actual ? " actual" : " not actual");
}

// Listens at the join point and keeps the announcements in order, so a test can compare the whole
// sequence and notice an extra one.
class GeoRecorder final : public Cairn::IAopAspect, public Cairn::IOnDeviceGeoRefreshJP {
public:
    std::string Id() const override { return "geo recorder"; }
    void OnRegister() override {}
    void OnDeviceGeoRefresh(const std::string& geo, bool changed, bool actual) override {
        heard.push_back({geo, changed, actual});
    }
    std::vector<Heard> heard;
};

class GeoLocationRefreshTest : public ::testing::Test {
protected:
    GeoLocationRefreshTest() {
        // The data file needs the foundation's native part.
        Cairn::CairnFoundation::Instance()->RunStage1();
        Cairn::AopManager& bus = Cairn::AopManager::Instance();
        // The bus may already be running by now, in which case the recorder only joins it.
        // Otherwise it is started here with just the join point these tests need.
        if (bus.IsInitialized()) {
            bus.RegisterAspect(recorder, true);
        } else {
            bus.Initialize({std::make_shared<Cairn::OnDeviceGeoRefreshJPD>()}, {}, {recorder});
        }
    }

    GeoLocation& Geo() { return GeoLocation::Instance(); }
    GeoLocationCache& Cache() { return GeoLocationCache::Instance(); }

    // Steps frames until the refresh is over; false after 20 s.
    bool Refresh(bool force) {
        const std::shared_ptr<Cairn::Async::Scenarios::AsyncScenario> scenario = Geo().RefreshCountryCode(force);
        // The limit leaves ample room: four stalled services at 1 s each take about 4 s.
        return TestSupport::WaitUntil(
            [&] {
                // Looked at before the step, so a refresh that is already over costs no further
                // frame.
                if (scenario->IsComplete()) return true;
                harness.Step();
                // A real pause, because the fixture's clock does not move and the requests need
                // actual time to get their answers.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return scenario->IsComplete();
            },
            std::chrono::seconds(20));
    }

    // Texts in the order they were written. Errors are left out, so the closing "failed to load"
    // line of a refresh does not count among them.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const auto& entry : capture.Entries())
            if (entry.type == LogType::Warning) texts.push_back(entry.message);
        return texts;
    }

    // Members are built in this order and torn down in reverse, so the fixed time is in place
    // before the harness starts and stays until it has gone.
    Engine::ManualClock clock{NOW};
    Engine::ScopedClock scopedClock{clock};
    Engine::Harness harness;
    Engine::LogCapture capture;
    std::shared_ptr<GeoRecorder> recorder = std::make_shared<GeoRecorder>();
};

TEST_F(GeoLocationRefreshTest, GeoLocation_AValidCacheIsAnnouncedWithoutAsking) {
    Cache().SetCountryCode("DE");
    Cache().SetExpirationDate(NOW.AddHours(5.0));
    // The .invalid domain never resolves, so asking this service would fail and leave a warning.
    // The empty list below therefore proves that the cache alone answered.
    GeoLocationSettings::Instance()->providerUrls[0] = "https://geo.invalid/json";
    EXPECT_TRUE(Refresh(false));
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"DE", true, true}}));
    EXPECT_EQ(Geo().CountryCode(), "DE");
    EXPECT_TRUE(Warnings().empty()) << "no service was asked";
}

TEST_F(GeoLocationRefreshTest, GeoLocation_TestModeAnnouncesItsCodeAndLeavesTheCacheAlone) {
    Cache().SetCountryCode("DE");
    const DateTime expiry = NOW.AddHours(5.0);
    Cache().SetExpirationDate(expiry);
    Geo().EnableTestMode("US");
    EXPECT_TRUE(Geo().TestMode());
    EXPECT_TRUE(Refresh(false));
    EXPECT_TRUE(Refresh(true));
    // The forced refresh stays in test mode too. The second announcement repeats US, so it is no
    // longer a change, and neither counts as actual.
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"US", true, false}, {"US", false, false}}));
    EXPECT_EQ(Cache().CountryCode(), "DE");
    EXPECT_EQ(Cache().ExpirationDate(), expiry);
    Geo().DisableTestMode();
    EXPECT_FALSE(Geo().TestMode());
}

TEST_F(GeoLocationRefreshTest, GeoLocation_WithNoServiceConfiguredEveryRefreshFails_AnnouncingTheOldCodeOnce) {
    // An expired cache: its code is what was last known.
    Cache().SetCountryCode("PT");
    // Expired at 08:30 against a clock at 09:30, so the refresh has to look for a service.
    Cache().SetExpirationDate(NOW.AddHours(-1.0));
    EXPECT_TRUE(Refresh(false));
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"PT", true, false}}));
    // The cached code ignores the expiry and still reads PT, while the code a refresh finds stays
    // empty below.
    EXPECT_EQ(Geo().CachedCountryCode(), "PT");
    EXPECT_EQ(Geo().CountryCode(), "") << "a failed refresh finds no code";
    EXPECT_TRUE(capture.Contains("Error! GeoLocation.refreshCountryCodeCoroutine() - failed to load country code"));
    EXPECT_TRUE(Warnings().empty()) << "an empty address is skipped, not asked";
}

#if VELMORA_LOOPBACK_HTTP

using Testing::ScriptedAnswer;

class GeoLocationServerTest : public GeoLocationRefreshTest {
protected:
    // The server member already exists when this body runs, so its addresses can go into the
    // settings. The limits of 1 s keep the tests of stalled services short.
    GeoLocationServerTest() {
        GeoLocationSettings* settings = GeoLocationSettings::Instance();
        for (std::size_t i = 0; i < GeoLocationSettings::PROVIDERS_COUNT; ++i) settings->providerUrls[i] = server->Url(Path(i));
        settings->connectTimeoutSeconds = 1;
        settings->timeoutSeconds = 1;
    }
    ~GeoLocationServerTest() override {
        // Lets the server's stalled handlers go before the harness ends.
        server.reset();
    }

    static std::string Path(std::size_t slot) { return "/provider" + std::to_string(slot + 1); }
    // A later answer for the same slot replaces the earlier one; tests use this to change a
    // service between two refreshes.
    void Answer(std::size_t slot, ScriptedAnswer answer) { server->On("GET", Path(slot), std::move(answer)); }
    // Counts over the whole test; replacing an answer does not start it again at zero.
    int Asked(std::size_t slot) const { return server->Count("GET", Path(slot)); }

    std::unique_ptr<Testing::ScriptedServer> server = std::make_unique<Testing::ScriptedServer>();
};

ScriptedAnswer Json(std::string body) { return ScriptedAnswer::Reply(200, std::move(body)); }
// Marked as plain text, the form the fourth service answers in.
ScriptedAnswer Text(std::string body) { return ScriptedAnswer::Reply(200, std::move(body), "text/plain"); }

TEST_F(GeoLocationServerTest, GeoLocation_ForceAsksDespiteAValidCache_AndStoresTheCodeInUpperCaseFor10Hours) {
    Cache().SetCountryCode("DE");
    Cache().SetExpirationDate(NOW.AddHours(5.0));
    Answer(0, Json(R"({"ip":"192.0.2.1","country":{"code":"de","name":"Germany"}})"));
    EXPECT_TRUE(Refresh(true));
    EXPECT_EQ(Asked(0), 1);
    EXPECT_EQ(Asked(1), 0) << "the first valid code ends the refresh";
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"DE", true, true}}));
    EXPECT_EQ(Cache().CountryCode(), "DE");
    // The cache ran until 14:30 before; counted from the answer at 09:30 it now runs until 19:30.
    EXPECT_EQ(Cache().ExpirationDate(), NOW.AddHours(10.0)) << "stored anew from the answer";
    EXPECT_EQ(Geo().CountryCode(), "DE");
    EXPECT_EQ(Geo().CachedCountryCode(), "DE");

    // Another code replaces it and is announced as changed; without force the cache answers.
    Answer(0, Json(R"({"country":{"code":"fr"}})"));
    EXPECT_TRUE(Refresh(true));
    EXPECT_TRUE(Refresh(false));
    EXPECT_EQ(Asked(0), 2);
    // The last entry is the unforced refresh: served from the cache, it repeats FR as unchanged
    // yet actual, and the service's count stays at 2.
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"DE", true, true}, {"FR", true, true}, {"FR", false, true}}));
    EXPECT_EQ(Cache().CountryCode(), "FR");
}

TEST_F(GeoLocationServerTest, GeoLocation_AnInvalidCodeMovesOnToTheNextService) {
    Answer(0, Json(R"({"country":{"code":"DEU"}})"));
    Answer(1, Json(R"({"countryCode":""})"));
    Answer(2, Json(R"({"region":"Bavaria"})"));
    Answer(3, Text("abcde"));
    EXPECT_TRUE(Refresh(false));
    for (std::size_t slot = 0; slot < 4; ++slot) EXPECT_EQ(Asked(slot), 1) << slot;
    // The fourth reader takes the last two letters of "abcde", and the normalizer makes them DE.
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"DE", true, true}}));
    const std::vector<std::string> warnings = Warnings();
    // One for each refused slot: a code of three letters, an empty one and a missing field. The
    // fourth slot succeeds and adds none.
    ASSERT_EQ(warnings.size(), 3u);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // warning begins with this text.
    for (std::size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(warnings[slot].rfind("Warning! GeoLocation.refreshCountryCodeCoroutine() - invalid api response format : url = '" +
                                           server->Url(Path(slot)) + "', response = '",
                                       0),
                  0u)
            << warnings[slot];
}

TEST_F(GeoLocationServerTest, GeoLocation_ErrorBodiesMalformedTextsAndClosedConnectionsAllFail_AndTheOldCodeIsAnnounced) {
    TestSupport::ScopedDebugBuild development(true);
    Cache().SetCountryCode("PT");
    Cache().SetExpirationDate(NOW.AddHours(-2.0));
    // An HTTP error is an answer: its body is read (here it even looks like a code).
    Answer(0, ScriptedAnswer::Reply(429, R"({"error":"rate limited","country":{"code":"EEE"}})"));
    Answer(1, Text("this is not json at all"));
    Answer(2, ScriptedAnswer::Close());
    Answer(3, Text(""));
    EXPECT_TRUE(Refresh(false));
    const std::vector<std::string> warnings = Warnings();
    // Five warnings from four services, because the second one writes two: its reader reports the
    // broken JSON, then the refresh reports that no valid code came out. The closed connection and
    // the empty body each have a wording of their own.
    ASSERT_EQ(warnings.size(), 5u) << ::testing::PrintToString(warnings);
    const std::string routine = "Warning! GeoLocation.refreshCountryCodeCoroutine() - ";
    EXPECT_EQ(warnings[0].rfind(routine + "invalid api response format : url = '" + server->Url(Path(0)), 0), 0u);
    EXPECT_EQ(warnings[1].rfind("Warning! GeoLocationProviderNo2.ParseCountryCode() - json parse error : url = " + server->Url(Path(1)), 0), 0u);
    EXPECT_EQ(warnings[2].rfind(routine + "invalid api response format : url = '" + server->Url(Path(1)), 0), 0u);
    EXPECT_EQ(warnings[3].rfind(routine + "api request failed : url = '" + server->Url(Path(2)) + "', reason = '", 0), 0u);
    EXPECT_EQ(warnings[4], routine + "empty api response : url = '" + server->Url(Path(3)) + "'");
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"PT", true, false}}));
    EXPECT_EQ(Cache().CountryCode(), "PT");
    EXPECT_LT(Cache().ExpirationDate(), NOW) << "a failed refresh stores nothing";
    EXPECT_TRUE(capture.Contains("Error! GeoLocation.refreshCountryCodeCoroutine() - failed to load country code"));

    // Once a refresh of this run has found a code, a failing one announces nothing.
    Answer(3, Text("x;GB"));
    EXPECT_TRUE(Refresh(false));
    // GB is now in the cache with a fresh expiry, so only a forced refresh asks the services
    // again.
    Answer(3, Text(""));
    EXPECT_TRUE(Refresh(true));
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{{"PT", true, false}, {"GB", true, true}}));
    // Unlike a first refresh that fails, this one keeps the code found earlier in the run.
    EXPECT_EQ(Geo().CountryCode(), "GB");
}

TEST_F(GeoLocationServerTest, GeoLocation_AWarningShowsOnlyAShortPrefixOfTheAnswer_AndNoneInRelease_NorTheAddressQuery) {
    // PRT has three letters, so the code is refused and the warning under test gets written. The
    // address stands near the front, where a prefix that is too long would show it.
    const std::string answer = R"({"ip":"203.0.113.77","city":"Lisbon","postal":"1100-148","country":"PRT"})";
    // A service's access key travels in the query; no line shows it either.
    GeoLocationSettings::Instance()->providerUrls = {"", "", server->Url(Path(2)) + "?key=secret-4711", ""};
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        TestSupport::ScopedDebugBuild build(development);
        // Without this the second round would also find the first round's warning, and the count
        // of one would fail.
        capture.Clear();
        Answer(2, Json(answer));
        EXPECT_TRUE(Refresh(true));
        const std::vector<std::string> warnings = Warnings();
        // The other three addresses are empty and skipped, so the only warning is the third
        // service's.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].find("203.0.113.77"), std::string::npos) << warnings[0];
        EXPECT_EQ(warnings[0].find("Lisbon"), std::string::npos) << warnings[0];
        EXPECT_EQ(warnings[0].find("secret-4711"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("url = '" + server->Url(Path(2)) + "'"), std::string::npos) << warnings[0];
        // In development the prefix reaches at least the 16 characters up to 203.0.113 but must
        // stop before the address is complete; in release the length stands in its place.
        const std::string shown = development ? R"({"ip":"203.0.113)" : "(" + std::to_string(answer.size()) + " bytes)";
        EXPECT_NE(warnings[0].find("response = '" + shown), std::string::npos) << warnings[0];
    }
}

TEST_F(GeoLocationServerTest, GeoLocation_StalledServicesAreGivenUpAtTheTimeOut_AndARunningRefreshIsShared) {
    // Each would answer a good code, but only after the request's limit.
    for (std::size_t slot = 0; slot < 4; ++slot)
        Answer(slot, ScriptedAnswer::Stall(std::chrono::seconds(4), Json(R"({"country":{"code":"DE"},"countryCode":"DE"})")));
    const std::shared_ptr<Cairn::Async::Scenarios::AsyncScenario> first = Geo().RefreshCountryCode(false);
    // The second call's force flag has no effect on a refresh that is already running; both
    // callers get the same scenario.
    EXPECT_EQ(Geo().RefreshCountryCode(true), first) << "a refresh in progress is answered, not restarted";
    // This helper asks for a refresh as well and is handed the running one, which is why four
    // warnings follow and not eight.
    EXPECT_TRUE(Refresh(false));
    EXPECT_TRUE(first->IsComplete());
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 4u) << ::testing::PrintToString(warnings);
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find("GeoLocation.refreshCountryCodeCoroutine() - api request failed"), std::string::npos) << warning;
    // Nothing was cached beforehand, so there is no old code to announce when the refresh fails.
    EXPECT_TRUE(recorder->heard.empty());
    // The next refresh is a new one.
    EXPECT_NE(Geo().RefreshCountryCode(false), first);
}

#endif

} // namespace
