// The server-time check against a loopback time service, through the same web request the
// game uses: the device clock's lead and the state it gives, the Firebase mark, the stored
// real UTC date, what every failure keeps, malformed replies, time-outs, checks side by side,
// the request address, and the reply reader on its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/JavaBridge.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/DateTimeZone.h"
#include "progress/StatisticsManager.h"
#include "progress/TimeChecker.h"
#include "progress/TimeCheckerSettings.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "support/BoundedWait.h"
#if VELMORA_LOOPBACK_HTTP
#include "support/LoopbackServer.h"
#endif

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::JavaValue;
using Engine::TimeSpan;
using Kind = ServerTimeReply::Kind;

// Used in the loopback fixture alone, so a build without VELMORA_LOOPBACK_HTTP has no use for it;
// the attribute keeps that build free of an unused-constant warning.
[[maybe_unused]] constexpr const char* FIREBASE_CLASS = "com.trandle.QKFirebaseManager.QKFirebaseManager";
constexpr const char* SERVER_TIME_TEXT = "2024-03-05T14:07:09.125Z";
// The same instant as SERVER_TIME_TEXT; the two have to change together, since many checks parse
// the text and compare the result with this value.
const DateTime SERVER_TIME(2024, 3, 5, 14, 7, 9, 125, DateTimeKind::Utc);

// Adds the quotes without escaping, so the text must not hold a quote or a backslash if the result
// is to be a valid JSON string.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// ---- the reply reader --------------------------------------------------------------------

TEST(TimeCheckerReplyTest, TimeChecker_ReadsOnlyAJsonStringExactlyInTheFormat_OrNull) {
    struct Case {
        std::string body;
        Kind kind;
    };
    // White space is accepted around the JSON value but not inside the quotes. The run of 100,000
    // brackets tries very deep nesting, which must come back as Malformed and not exhaust the
    // stack. The last row gives its length because the body holds a NUL: two quotes, 24 characters
    // of time and the NUL make 27, and without the length the string would end at the NUL.
    const std::vector<Case> cases = {
        {Quoted(SERVER_TIME_TEXT), Kind::Time},
        {" \r\n\t" + Quoted(SERVER_TIME_TEXT) + "\n", Kind::Time},
        // Decoded as JSON first: an escaped 'Z' is still a 'Z'.
        {"\"2024-03-05T14:07:09.125\\u005A\"", Kind::Time},
        {"null", Kind::Null},
        {" null\n", Kind::Null},
        {"", Kind::Malformed},
        {"   ", Kind::Malformed},
        {SERVER_TIME_TEXT, Kind::Malformed},
        {Quoted(SERVER_TIME_TEXT) + " x", Kind::Malformed},
        {Quoted(SERVER_TIME_TEXT) + Quoted(SERVER_TIME_TEXT), Kind::Malformed},
        {"\"2024-03-05T14:07:09.125Z", Kind::Malformed},
        {"nul", Kind::Malformed},
        {"NULL", Kind::Malformed},
        {"\"null\"", Kind::Malformed},
        {"\"\"", Kind::Malformed},
        {"123", Kind::Malformed},
        {"true", Kind::Malformed},
        {"[\"2024-03-05T14:07:09.125Z\"]", Kind::Malformed},
        {"{\"time\":\"2024-03-05T14:07:09.125Z\"}", Kind::Malformed},
        {std::string(100000, '['), Kind::Malformed},
        {Quoted("2024-03-05T14:07:09Z"), Kind::Malformed},        // no milliseconds
        {Quoted("2024-03-05T14:07:09.125"), Kind::Malformed},     // no Z
        {Quoted("2024-03-05T14:07:09.12Z"), Kind::Malformed},     // two digits of milliseconds
        {Quoted("2024-03-05T14:07:09.1250Z"), Kind::Malformed},   // four
        {Quoted("2024-03-05T14:07:09.125+00:00"), Kind::Malformed},
        {Quoted("2024-03-05 14:07:09.125Z"), Kind::Malformed},
        {Quoted("2024-3-05T14:07:09.125Z"), Kind::Malformed},
        {Quoted("24-03-05T14:07:09.125Z"), Kind::Malformed},
        {Quoted("2024-03-05T24:00:00.000Z"), Kind::Malformed},
        {Quoted("2024-02-30T14:07:09.125Z"), Kind::Malformed},
        {Quoted("2024-03-05t14:07:09.125z"), Kind::Malformed},
        {Quoted(" 2024-03-05T14:07:09.125Z"), Kind::Malformed},
        {Quoted(std::string(SERVER_TIME_TEXT) + " "), Kind::Malformed},
        {std::string("\"2024-03-05T14:07:09.125Z\0\"", 27), Kind::Malformed},
    };
    for (const Case& c : cases) {
        // Shortens the trace, or a failure in the bracket row would print all 100,000 characters.
        SCOPED_TRACE(c.body.size() > 80 ? c.body.substr(0, 80) + "..." : c.body);
        const ServerTimeReply reply = TimeChecker::ParseServerTimeBody(c.body);
        EXPECT_EQ(reply.kind, c.kind);
        if (c.kind == Kind::Time) {
            EXPECT_EQ(reply.time, SERVER_TIME);
            // Checked on its own, so the kind is pinned whatever the equality operator compares.
            EXPECT_EQ(reply.time.Kind(), DateTimeKind::Utc);
        }
    }
}

TEST(TimeCheckerReplyTest, TimeChecker_ReadsTheInstantWhateverTheDeviceZone) {
    // POSIX zone strings count the offset the other way round: UTC-3 is three hours ahead of UTC
    // and UTC+11 eleven hours behind. The last one has daylight saving from the last Sunday of
    // March to the last Sunday of October. A reader that passed through local time would be off by
    // such an offset, which the tick comparison shows.
    for (const char* zone : {"UTC0", "UTC-3", "UTC+11", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        SCOPED_TRACE(zone);
        Engine::ScopedTimeZone scoped(zone);
        const ServerTimeReply reply = TimeChecker::ParseServerTimeBody(Quoted(SERVER_TIME_TEXT));
        ASSERT_EQ(reply.kind, Kind::Time);
        EXPECT_EQ(reply.time.Ticks(), SERVER_TIME.Ticks());
    }
}

// ---- the request address -----------------------------------------------------------------

TEST(TimeCheckerUrlTest, TimeChecker_AddressIsTheBaseAndPathWithThePercentEncodedVersion) {
    struct Case {
        std::string base;
        std::string version;
        std::string url;
    };
    // Trailing slashes are dropped so that the path is not doubled. Letters, digits, '-', '.', '_'
    // and '~' stay as they are; the rest is encoded byte by byte, so a space becomes %20 and not
    // '+', and the two UTF-8 bytes C3 A9 become %C3%A9.
    const std::vector<Case> cases = {
        {"https://time.example.com", "1.4.2", "https://time.example.com/v1/info/time?build=1.4.2"},
        {"https://time.example.com/", "1.4.2", "https://time.example.com/v1/info/time?build=1.4.2"},
        {"https://time.example.com//", "1.0-rc_1~x", "https://time.example.com/v1/info/time?build=1.0-rc_1~x"},
        {"https://time.example.com", "1.0 beta&x=1#top", "https://time.example.com/v1/info/time?build=1.0%20beta%26x%3D1%23top"},
        {"https://time.example.com", "2+3/4?\r\n", "https://time.example.com/v1/info/time?build=2%2B3%2F4%3F%0D%0A"},
        {"https://time.example.com", "\xC3\xA9%", "https://time.example.com/v1/info/time?build=%C3%A9%25"},
        {"https://time.example.com", "", "https://time.example.com/v1/info/time?build="},
        {"", "1.4.2", ""},
        {"/", "1.4.2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " | " + c.version);
        EXPECT_EQ(TimeChecker::ServerUrl(c.base, c.version), c.url);
    }
}

TEST(TimeCheckerSettingsTest, TimeChecker_TheShippedSettingsNameNoServiceAndShortTimeouts) {
    Engine::Harness harness;
    // A fatal check, because the next statement dereferences the instance.
    ASSERT_TRUE(TimeCheckerSettings::DoesInstanceExist()) << "the asset ships in the resources";
    const TimeCheckerSettings& settings = *TimeCheckerSettings::Instance();
    EXPECT_EQ(settings.baseAddress, "");
    EXPECT_EQ(settings.ConnectTimeoutSeconds(), 5);
    EXPECT_EQ(settings.TimeoutSeconds(), 10);
}

TEST(TimeCheckerSettingsTest, TimeChecker_WithNoServiceTheStateIsUndefinedAtOnce) {
    Engine::Harness harness;
    StatisticsManager* statistics = StatisticsManager::Instance();
    // A date that the check has no reason to write, so finding it again afterwards shows that the
    // stored one was not touched.
    const DateTime stored(2023, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    statistics->SetLastRealUtcDate(stored);
    int callbacks = 0;
    statistics->StartCoroutine(statistics->TimeChecker().CheckServerTime([&] { ++callbacks; }));
    // Within the start itself: nothing was sent anywhere to wait for.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Undefined);
    EXPECT_EQ(statistics->LastRealUtcDate(), stored);
    // An empty callback is allowed.
    statistics->StartCoroutine(statistics->TimeChecker().CheckServerTime(nullptr));
    // Two frames give anything the second start left running a chance to change the state.
    harness.Step(2);
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Undefined);
}

#if VELMORA_LOOPBACK_HTTP

// ---- against a loopback time service -------------------------------------------------------

// Accepts connections on 127.0.0.1 and closes each at once, before any answer.
class ClosingListener {
public:
    ClosingListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname then reads
        // back which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        const bool ready = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                           ::listen(fd, 8) == 0 &&
                           ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        // The steps above stop at the first that fails, which leaves port at 0; the test asserts a
        // non-zero port before it uses the listener.
        port = ready ? ntohs(address.sin_port) : 0;
        // Started last, when fd is already set, because the loop reads it from the other thread.
        thread = std::thread([this] {
            for (;;) {
                const int connection = ::accept(fd, nullptr, nullptr);
                // The way out of the loop: accept fails once the destructor has shut the socket
                // down.
                if (connection < 0) return;
                // Counted before the close, so a client that has seen its connection end finds the
                // count already raised.
                ++accepted;
                ::close(connection);
            }
        });
    }
    // The order matters. The shutdown makes the blocked accept return with an error, the join
    // waits for the loop to end, and the descriptor is closed last, so that its number cannot be
    // reused while the thread may still accept on it.
    ~ClosingListener() {
        ::shutdown(fd, SHUT_RDWR);
        thread.join();
        ::close(fd);
    }
    // A copy would share the descriptor, and both destructors would close it.
    ClosingListener(const ClosingListener&) = delete;
    ClosingListener& operator=(const ClosingListener&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    int fd = -1;
    int port = 0;
    // Atomic because the listener's thread raises it while the test's thread reads it.
    std::atomic<int> accepted{0};

private:
    std::thread thread;
};

// What the time service answers to one request.
struct Answer {
    // With these defaults, an empty Answer is a 200 without a body. The table of failures uses it
    // for addresses that do not lead to the time service.
    int status = 200;
    std::string body;
    // Waits, without answering, until the test releases it.
    bool hold = false;
};

// Runs the real check against an HTTP server in the same process. The server's threads run the
// handler, while the test's thread steps the engine's frames until the check calls back. A request
// takes the front of the answers queue, or the standing answer when the queue is empty. The device
// time comes from a manual clock, so a lead is exact, but waiting for replies takes real time.
class TimeCheckerTest : public ::testing::Test {
protected:
    TimeCheckerTest() {
        server.server.Get("/v1/info/time", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Recorded before any wait, so a held request is already among those seen.
            seen.push_back(request.params);
            // A copy, since the pop that follows destroys the queued one.
            Answer answer = answers.empty() ? standing : answers.front();
            if (!answers.empty()) answers.pop_front();
            if (answer.hold) {
                ++holding;
                // The wait gives up the mutex, so another request can be answered while this one
                // is held; the side-by-side test needs that. The predicate lets a release that
                // came earlier count, and the 20 s limit ends the wait if no release comes.
                released.wait_for(lock, std::chrono::seconds(20), [this] { return releasedAll; });
            }
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
        // The members are built before this body runs, so the clock and the harness are in place
        // when the manager is fetched.
        statistics = StatisticsManager::Instance();
        TimeCheckerSettings::Instance()->baseAddress = server.Url("");
    }
    ~TimeCheckerTest() override {
        // Wakes handlers that are still waiting, as after the stalled case, so they do not sit out
        // their 20 s.
        Release();
        Engine::JavaBridge::Reset();
    }

    // Lets every held answer go.
    void Release() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex, so a handler about to sleep cannot miss the notification. It is
            // not set back: a held answer taken later in the same test goes out at once.
            releasedAll = true;
        }
        released.notify_all();
    }

    void Answer200(const std::string& body) {
        // The handler copies the standing answer on a server thread, so it is replaced under the
        // same mutex.
        std::lock_guard lock(mutex);
        standing = Answer{200, body, false};
    }
    // Puts the device clock `lead` ahead of the service's SERVER_TIME.
    void SetDeviceLead(TimeSpan lead) { clock.SetUtcNow(SERVER_TIME + lead); }

    // Steps frames (with short real pauses) until `done` holds; false after 20 s.
    bool StepUntil(const std::function<bool()>& done) {
        // Each poll runs one frame and then sleeps a millisecond, because the reply comes over a
        // real socket and stepping frames faster does not bring it sooner.
        return TestSupport::WaitUntil(
            [&] {
                harness.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            std::chrono::seconds(20));
    }
    // Starts one check on the statistics manager.
    void StartCheck() {
        statistics->StartCoroutine(statistics->TimeChecker().CheckServerTime([this] { ++callbacks; }));
    }
    // Runs one check to its callback; false when it did not end in time.
    bool RunCheck() {
        // Read before the start, because a check can call back within StartCoroutine itself.
        // Comparing with it also lets one test run many checks while the count keeps growing.
        const int before = callbacks;
        StartCheck();
        return StepUntil([&] { return callbacks > before; });
    }
    // Counts calls that set a user property, whichever property it is; the arguments are compared
    // in the device lead test.
    std::size_t CheatersMarks() const { return firebase->CallCount(QKFirebaseManager::METHOD_SET_USER_PROPERTY); }

    // Members are built from top to bottom, so the manual clock is installed before the harness
    // starts and is still there when the harness goes.
    Engine::ManualClock clock{SERVER_TIME};
    Engine::ScopedClock scopedClock{clock};
    Testing::LoopbackServer server;
    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> firebase = Engine::FakeJavaClass::Install(FIREBASE_CLASS);
    StatisticsManager* statistics = nullptr;
    int callbacks = 0;

    // Guards releasedAll, answers, standing and seen, which the server's threads and the test's
    // thread share.
    std::mutex mutex;
    std::condition_variable released;
    bool releasedAll = false;
    std::deque<Answer> answers;
    // The right time by default, so a test that just moves the device clock need not set an
    // answer.
    Answer standing{200, Quoted(SERVER_TIME_TEXT), false};
    std::vector<httplib::Params> seen;
    // Raised by the handler and polled by tests without the mutex, hence atomic.
    std::atomic<int> holding{0};
};

TEST_F(TimeCheckerTest, TimeChecker_TheDeviceLeadGivesTheStateTheSpanAndTheRealUtcDate) {
    struct Case {
        const char* name;
        TimeSpan lead;
        TimeState state;
    };
    // The lead is the device's time minus the service's. The limit is inclusive: exactly five
    // minutes is Normal and one second more is Cheated. A clock that is behind, even by a year, is
    // Normal. Three arguments to TimeSpan are hours, minutes and seconds; four begin with days.
    const std::vector<Case> cases = {
        {"on time", TimeSpan::Zero(), TimeState::Normal},
        {"3 min ahead", TimeSpan(0, 3, 0), TimeState::Normal},
        {"5 min ahead", TimeSpan(0, 5, 0), TimeState::Normal},
        {"5 min 1 s ahead", TimeSpan(0, 5, 1), TimeState::Cheated},
        {"6 min ahead", TimeSpan(0, 6, 0), TimeState::Cheated},
        {"2 days ahead", TimeSpan(2, 0, 0, 0), TimeState::Cheated},
        {"1 h behind", TimeSpan(-1, 0, 0), TimeState::Normal},
        {"a year behind", TimeSpan(-365, 0, 0, 0), TimeState::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firebase->ClearCalls();
        // Reset, so that a Normal left by the row before cannot pass for this row's result.
        statistics->SetCurrentTimeState(TimeState::Undefined);
        SetDeviceLead(c.lead);
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(statistics->CurrentTimeState(), c.state);
        // The span is signed and is stored for Normal too: one hour behind gives minus one hour.
        // It can be compared exactly because the manual clock stands still during the check.
        EXPECT_EQ(statistics->CheatedTime(), c.lead);
        EXPECT_EQ(statistics->LastRealUtcDate(), SERVER_TIME);
        EXPECT_EQ(TimeChecker::LastRealUtcDate(), SERVER_TIME);
        if (c.state == TimeState::Cheated) {
            EXPECT_EQ(CheatersMarks(), 1u);
            EXPECT_EQ(firebase->LastArgs(QKFirebaseManager::METHOD_SET_USER_PROPERTY),
                      (std::vector<JavaValue>{"cheaters", "true"}));
        } else {
            EXPECT_EQ(CheatersMarks(), 0u);
        }
    }
    // One request per check, for this build.
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), cases.size());
    for (const httplib::Params& params : seen) {
        EXPECT_EQ(params.size(), 1u);
        EXPECT_EQ(params.count("build"), 1u);
        // The count above is a non-fatal check, so without this test a missing parameter would
        // dereference the end iterator.
        if (params.count("build")) {
            EXPECT_EQ(params.find("build")->second, Engine::Application::Version());
        }
    }
}

TEST_F(TimeCheckerTest, TimeChecker_ACorrectClockInAnyZoneIsNormal_AcrossADaylightSavingSwitch) {
    struct Case {
        const char* zone;
        const char* serverTime;
        DateTime deviceUtc;
    };
    // In the spring row the local clocks read 01:59 and 03:01, 62 minutes apart and well past the
    // limit, while the UTC times are two minutes apart. In the autumn row they read 02:59 and
    // 02:01, so a local comparison would give minus 58 minutes. UTC+8 is eight hours behind UTC
    // here.
    const std::vector<Case> cases = {
        {"UTC-3", SERVER_TIME_TEXT, SERVER_TIME},
        {"UTC+8", SERVER_TIME_TEXT, SERVER_TIME + TimeSpan(0, 1, 0)},
        // Central Europe jumps from 02:00 to 03:00 at 01:00 UTC: the service says 01:59 local,
        // the device two minutes later reads 03:01 local.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2024-03-31T00:59:00.000Z", DateTime(2024, 3, 31, 1, 1, 0, 0, DateTimeKind::Utc)},
        // ... and back from 03:00 to 02:00 at 01:00 UTC.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2024-10-27T00:59:00.000Z", DateTime(2024, 10, 27, 1, 1, 0, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.serverTime);
        Engine::ScopedTimeZone zone(c.zone);
        Answer200(Quoted(c.serverTime));
        clock.SetUtcNow(c.deviceUtc);
        statistics->SetCurrentTimeState(TimeState::Undefined);
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Normal);
        EXPECT_LE(statistics->CheatedTime(), TimeSpan(0, 2, 0));
        // Catches the autumn row, where a span taken from local times would be negative and still
        // give Normal.
        EXPECT_GE(statistics->CheatedTime(), TimeSpan::Zero());
        EXPECT_EQ(statistics->LastRealUtcDate(), *DateTime::ParseExact(c.serverTime, TimeChecker::TIME_FORMAT,
                                                                       Engine::DateTimeStyles::AdjustToUniversal));
    }
    // The calls are not cleared between rows, so this one check covers them all.
    EXPECT_EQ(CheatersMarks(), 0u);
}

TEST_F(TimeCheckerTest, TimeChecker_CheatedThenCorrectedIsNormalAgain_TheMarkStaysAndNowStaysLocal) {
    Engine::ScopedTimeZone zone("UTC-3");
    SetDeviceLead(TimeSpan(0, 30, 0));
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Cheated);
    // The game's "now" is the device's local clock whatever the check found.
    EXPECT_EQ(TimeChecker::CurrentTime().Ticks(), (SERVER_TIME + TimeSpan(3, 30, 0)).Ticks());
    EXPECT_EQ(TimeChecker::CurrentTime().Kind(), DateTimeKind::Local);

    SetDeviceLead(TimeSpan::Zero());
    ASSERT_TRUE(RunCheck());
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Normal);
    EXPECT_EQ(statistics->CheatedTime(), TimeSpan::Zero());
    // Taking the mark back would be another call that sets the property, and the count would be
    // two.
    EXPECT_EQ(CheatersMarks(), 1u) << "nothing takes the mark back";
    // The zone's three hours and no lead: 14:07:09.125 UTC reads 17:07:09.125. Before the
    // correction the same call gave 17:37:09.125.
    EXPECT_EQ(TimeChecker::CurrentTime().Ticks(), (SERVER_TIME + TimeSpan(3, 0, 0)).Ticks());
}

TEST_F(TimeCheckerTest, TimeChecker_NoTimeIsUndefined_AndKeepsTheSpanAndTheStoredDate) {
    ClosingListener closing;
    ASSERT_NE(closing.port, 0);
    struct Case {
        const char* name;
        std::string base;
        Answer answer;
        int timeoutSeconds;
    };
    const std::string base = server.Url("");
    // The error replies carry a valid time in their body, so the status alone must rule it out.
    // The long body has 8192 spaces before the time.
    const std::vector<Case> cases = {
        {"HTTP 404", base, {404, Quoted(SERVER_TIME_TEXT), false}, 10},
        {"HTTP 500", base, {500, Quoted(SERVER_TIME_TEXT), false}, 10},
        {"HTTP 503 without a body", base, {503, "", false}, 10},
        {"JSON null", base, {200, "null", false}, 10},
        // Port 1 is privileged and has no listener on a test machine.
        {"no server", "http://127.0.0.1:1", {}, 10},
        {"connection closed unanswered", closing.Base(), {}, 10},
        {"a body far too long", base, {200, Quoted(std::string(8192, ' ') + SERVER_TIME_TEXT), false}, 10},
        {"a stalled service past the time-out", base, {200, Quoted(SERVER_TIME_TEXT), true}, 1},
        {"not https", "ftp://127.0.0.1:1", {}, 10},
    };
    // Unlike the one hour that the device leads by, so a span written by the check would show.
    const TimeSpan span(0, 2, 0);
    const DateTime stored(2023, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    // If a row's time were accepted by mistake, this lead would give Cheated, a span of one hour
    // and a mark.
    SetDeviceLead(TimeSpan(1, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statistics->SetCheatedTime(span);
        statistics->SetLastRealUtcDate(stored);
        {
            std::lock_guard lock(mutex);
            // Replaces the whole queue, which drops an answer left over from a row whose request
            // did not reach the service.
            answers = {c.answer};
        }
        TimeCheckerSettings::Instance()->baseAddress = c.base;
        TimeCheckerSettings::Instance()->timeoutSeconds = c.timeoutSeconds;
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(RunCheck());
        EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Undefined);
        EXPECT_EQ(statistics->CheatedTime(), span);
        EXPECT_EQ(statistics->LastRealUtcDate(), stored);
        if (c.timeoutSeconds == 1) {
            // Eight seconds lies between this row's limit of one second and the usual ten, so
            // ending in time shows that the row's own setting was used.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
        }
    }
    EXPECT_GE(closing.accepted, 1);
    // Just the stalled row asks for a hold. The count shows that its request reached the handler
    // and timed out waiting for the answer, not while connecting.
    EXPECT_EQ(holding, 1);
    EXPECT_EQ(CheatersMarks(), 0u);
}

TEST_F(TimeCheckerTest, TimeChecker_AMalformedReplyChangesNothingButStillCallsBack) {
    const std::vector<std::string> bodies = {
        SERVER_TIME_TEXT,
        Quoted("2024-03-05T14:07:09Z"),
        Quoted("2024-03-05T14:07:09.125"),
        "{\"time\":\"2024-03-05T14:07:09.125Z\"}",
        "",
        "<html>busy</html>",
    };
    SetDeviceLead(TimeSpan(1, 0, 0));
    // With three starting states, a kept state can be told from one that the check set itself.
    // This differs from the failures above, where the state becomes Undefined.
    for (const TimeState state : {TimeState::Normal, TimeState::Cheated, TimeState::Undefined}) {
        for (const std::string& body : bodies) {
            SCOPED_TRACE(std::to_string(static_cast<int>(state)) + " " + body);
            statistics->SetCheatedTime(TimeSpan(0, 2, 0));
            statistics->SetCurrentTimeState(state);
            const DateTime stored(2023, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
            statistics->SetLastRealUtcDate(stored);
            // Cleared after the state is set, so what is counted comes from the check alone.
            firebase->ClearCalls();
            Answer200(body);
            ASSERT_TRUE(RunCheck()) << "the callback is called";
            EXPECT_EQ(statistics->CurrentTimeState(), state);
            EXPECT_EQ(statistics->CheatedTime(), TimeSpan(0, 2, 0));
            EXPECT_EQ(statistics->LastRealUtcDate(), stored);
            EXPECT_EQ(CheatersMarks(), 0u);
        }
    }
}

TEST_F(TimeCheckerTest, TimeChecker_ChecksSideBySide_TheLastToFinishDecides) {
    {
        std::lock_guard lock(mutex);
        // The first request is held with a cheated time; the second answers at once on time.
        answers = {Answer{200, Quoted("2024-03-05T13:07:09.125Z"), true}, Answer{200, Quoted(SERVER_TIME_TEXT), false}};
    }
    StartCheck();
    // The second check starts once the first is held; otherwise the two requests could take the
    // queued answers in the other order.
    ASSERT_TRUE(StepUntil([&] { return holding == 1; }));
    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return callbacks == 1; }));
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Normal);

    Release();
    ASSERT_TRUE(StepUntil([&] { return callbacks == 2; }));
    // The first reply says 13:07:09.125 while the device stands at 14:07:09.125, a lead of one
    // hour. It overwrites the Normal of the check that started later but finished sooner, and the
    // stored date goes back an hour with it.
    EXPECT_EQ(statistics->CurrentTimeState(), TimeState::Cheated);
    EXPECT_EQ(statistics->CheatedTime(), TimeSpan(1, 0, 0));
    EXPECT_EQ(statistics->LastRealUtcDate(), DateTime(2024, 3, 5, 13, 7, 9, 125, DateTimeKind::Utc));
    EXPECT_EQ(server.hits, 2);
}

TEST_F(TimeCheckerTest, TimeChecker_TheVersionReachesTheServiceAsOneUnchangedQueryValue) {
    // The check sends the engine's own version; this sends awkward ones the same way.
    for (const std::string version : {"1.0 beta&build=9", "2+3 #x", "v%20/?=", "\xC3\xA9t\xC3\xA9"}) {
        SCOPED_TRACE(version);
        auto request = Engine::WebRequest::Get(TimeChecker::ServerUrl(server.Url("/"), version));
        ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Error(), "");
        std::lock_guard lock(mutex);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(seen.empty());
        const httplib::Params& params = seen.back();
        EXPECT_EQ(params.size(), 1u);
        ASSERT_EQ(params.count("build"), 1u);
        EXPECT_EQ(params.find("build")->second, version);
    }
}

#endif // VELMORA_LOOPBACK_HTTP

} // namespace
