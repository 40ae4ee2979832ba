// Time spans as clock texts, dates as signed Unix timestamps, the Instagram app link, the
// app identifier's company and app parts, and the device performance class.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/extensions/DateTimeExtension.h"
#include "common/extensions/TimeSpanExtension.h"
#include "common/helpers/BundlePrefix.h"
#include "common/helpers/DeviceHelper.h"
#include "common/helpers/DeviceInfo.h"
#include "common/helpers/Helper.h"
#include "common/helpers/IphoneSizesUtulity.h"
#include "engine/app/Application.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/DateTime.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// Each formatter reads the span in its own way, and the rows are picked so that whole days and a
// negative span tell them apart.
TEST(TimeSpanExtension, ClockTextsByTable) {
    struct Case {
        TimeSpan span;
        // The hours are the clock part only, so whole days drop out: 25 hours is one day and one
        // hour and shows as 01.
        const char* hhmmss;
        const char* hhmm;
        const char* mmss;
        // The minutes take in the hours part but not the days: 25:03:04 gives 1 * 60 + 3 = 63, and
        // 3 days 4:05:06 gives 4 * 60 + 5 = 245.
        const char* timer;
        // This is the one text that counts whole days into its hours, which are not padded: 3 days
        // and 4 hours give 3 * 24 + 4 = 76.
        const char* shortTime;
    };
    // A span below zero shows as zeros in the three padded texts, while the timer and short texts
    // keep the sign on the seconds, as in 00:-05.
    const Case cases[] = {
        {TimeSpan(25, 3, 4), "01:03:04", "01:03", "03:04", "63:04", "25:03:04"},
        {TimeSpan(1, 2, 3), "01:02:03", "01:02", "02:03", "62:03", "1:02:03"},
        {TimeSpan(0, 0, 0), "00:00:00", "00:00", "00:00", "00:00", "0:00:00"},
        {TimeSpan(0, 0, -5), "00:00:00", "00:00", "00:00", "00:-05", "0:00:-05"},
        {TimeSpan(3, 4, 5, 6), "04:05:06", "04:05", "05:06", "245:06", "76:05:06"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpanExtension::ToHHMMSS(c.span), c.hhmmss) << c.span.ToString();
        EXPECT_EQ(TimeSpanExtension::ToHHMM(c.span), c.hhmm) << c.span.ToString();
        EXPECT_EQ(TimeSpanExtension::ToMMSS(c.span), c.mmss) << c.span.ToString();
        EXPECT_EQ(TimeSpanExtension::ToTimerString(c.span), c.timer) << c.span.ToString();
        EXPECT_EQ(TimeSpanExtension::ToShortTimeString(c.span), c.shortTime) << c.span.ToString();
    }
}

TEST(DateTimeExtension, UnixTimestampCutsTheFractionAndIsSignedBeforeTheEpoch) {
    struct Case {
        DateTime date;
        // The value needs 64 bits: the start of 1900 is -2208988800, below the smallest signed
        // 32-bit number.
        std::int64_t seconds;
    };
    // The 900 milliseconds of the first row are cut and not rounded up, so 86400.9 gives 86400.
    // One second before the epoch gives -1 and is not held at 0.
    const Case cases[] = {
        {DateTime(1970, 1, 2, 0, 0, 0, 900, DateTimeKind::Utc), 86400},
        {DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(2024, 2, 29, 12, 0, 0, 0, DateTimeKind::Utc), 1709208000},
        {DateTime(1969, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc), -1},
        {DateTime(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), -2208988800LL},
    };
    for (const Case& c : cases) EXPECT_EQ(Cairn::DateTimeExtension::ToUnixTimestamp(c.date), c.seconds) << c.date.ToString();

    // A date without a zone is local time: the same instant as its UTC reading.
    const DateTime local = DateTime(2024, 6, 1, 8, 30, 0, 0, DateTimeKind::Local);
    // Both sides are computed from the same ticks and no number is written down, so the check
    // holds in whatever time zone the machine runs.
    EXPECT_EQ(Cairn::DateTimeExtension::ToUnixTimestamp(DateTime(local.Ticks(), DateTimeKind::Unspecified)),
              Cairn::DateTimeExtension::ToUnixTimestamp(local.ToUniversalTime()));
}

// The first path part becomes the user name. Scheme, host and profile must all fit, otherwise the
// result is nullopt and not an empty string.
TEST(Helper, InstagramProfileLinksBecomeAppLinks) {
    EXPECT_EQ(Helper::GetProtocolUrl("https://www.instagram.com/velmora_game/"),
              std::optional<std::string>("instagram://user?username=velmora_game"));
    // Plain http is accepted as well, and the query is cut off, so "velmora?hl=en" leaves
    // "velmora".
    EXPECT_EQ(Helper::GetProtocolUrl("http://www.instagram.com/velmora?hl=en"),
              std::optional<std::string>("instagram://user?username=velmora"));
    EXPECT_EQ(Helper::GetProtocolUrl("https://www.example.com/velmora"), std::nullopt) << "another host";
    EXPECT_EQ(Helper::GetProtocolUrl("https://www.instagram.com/"), std::nullopt) << "no profile";
    EXPECT_EQ(Helper::GetProtocolUrl("ftp://www.instagram.com/velmora"), std::nullopt);
    EXPECT_EQ(Helper::GetProtocolUrl(""), std::nullopt);
}

// The first link is tried, then the second, and the result tells whether either one was opened.
TEST(Helper, OpenProtocolUrlFallsBackToTheWebLink) {
    std::vector<std::string> opened;
    // The handler holds a reference to the local list, so it has to be taken out again before the
    // test returns.
    Engine::Application::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(Helper::OpenProtocolUrl("https://a.example/x", "https://b.example"));
    EXPECT_TRUE(Helper::OpenProtocolUrl("", "https://b.example"));
    EXPECT_FALSE(Helper::OpenProtocolUrl("", ""));
    {
        Engine::LogCapture log;
        // The app link is refused (not a scheme the system opens): the web link goes instead.
        EXPECT_TRUE(Helper::OpenProtocolUrl("instagram://user?username=velmora", "https://www.instagram.com/velmora"));
        EXPECT_FALSE(Helper::OpenProtocolUrl("instagram://user?username=velmora", ""));
        // The fallback passes the same kind of scheme check as the first link, so a refused
        // fallback makes the whole call fail.
        EXPECT_FALSE(Helper::OpenProtocolUrl("instagram://user?username=velmora", "javascript:alert(1)"));
    }
    // The web link is what reaches the handler here; the first argument leaves no entry in the
    // list.
    EXPECT_TRUE(Helper::cairnFoundation_tryOpenUrl("unused://", "https://c.example"));
    Engine::Application::SetOpenUrlHandler({});
    // The list also proves that refused links never reach the handler: the successful calls left
    // four entries, in call order.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/x", "https://b.example", "https://www.instagram.com/velmora",
                                                 "https://c.example"}));
}

// The identifier is split at its second dot. Later dots stay in the app part, so
// "org.velmora.game.lite" gives "org.velmora" and "game.lite".
TEST(BundlePrefix, CompanyAndAppPartsOfTheIdentifier) {
    struct Case {
        const char* identifier;
        const char* company;
        const char* app;
    };
    // With fewer than two dots, or an empty first part, both halves come back empty, so a caller
    // never gets just one of them.
    const Case cases[] = {
        {"a.b.c", "a.b", "c"}, {"org.velmora.game.lite", "org.velmora", "game.lite"},
        {"a.b", "", ""},       {".b.c", "", ""}, {"a.", "", ""}, {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BundlePrefix::CompanyIdOf(c.identifier), c.company) << c.identifier;
        EXPECT_EQ(BundlePrefix::AppIdOf(c.identifier), c.app) << c.identifier;
    }
    // The expected texts are built from the running application's own identifier, so these checks
    // do not depend on what it is set to.
    const std::string id = Engine::Application::Identifier();
    EXPECT_EQ(BundlePrefix::BundleID(), id);
    EXPECT_EQ(BundlePrefix::PrefixLeaderboardID(), id + ".gc.lb.");
    EXPECT_EQ(BundlePrefix::PrefixAchievementID(), id + ".gc.ach.");
    EXPECT_EQ(BundlePrefix::BundleCompanyID(), BundlePrefix::CompanyIdOf(id));
}

TEST(DeviceInfo, PerformanceClassNeedsSpeedMemoryAndCores) {
    using PC = DeviceInfo::PerformanceClass;
    // All three values sit exactly on their limits, which shows that the limits themselves still
    // count as High.
    EXPECT_EQ(DeviceInfo::ClassOf(1400, 1000, 4), PC::High);
    // In this row and the next two a single value is one below its limit while the others are
    // ample, so no strength makes up for a shortage elsewhere.
    EXPECT_EQ(DeviceInfo::ClassOf(1399, 8000, 8), PC::TooLow);
    EXPECT_EQ(DeviceInfo::ClassOf(3000, 999, 8), PC::TooLow);
    EXPECT_EQ(DeviceInfo::ClassOf(3000, 8000, 3), PC::TooLow);
    // The result depends on the machine running the test, so it is only checked to be one of the
    // two classes.
    const PC current = DeviceInfo::CurrentClass();
    EXPECT_TRUE(current == PC::High || current == PC::TooLow);
}

TEST(DeviceInfo, DesktopFactsAnswerWithoutThePlatformLayer) {
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), "") << "no Java classes on the desktop";
    // Only the length is checked, since the text itself is not known beforehand.
    EXPECT_EQ(DeviceInfo::UUID().size(), 32u);
    EXPECT_EQ(Cairn::Helpers::DeviceHelper::GetDeviceID(), std::nullopt);
    EXPECT_FALSE(IphoneSizesUtulity::IsIPhoneX());
}

} // namespace
