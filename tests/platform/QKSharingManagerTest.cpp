// The share sheet wrapper: the arguments of each share form (the text as UTF-16 big-endian
// bytes or as a string), its proxies and the events they raise, on the main loop or at once,
// and the Instagram service checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/AndroidJavaProxy.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/FakeJavaClass.h"
#include "platform/sharing/QKSharingManager.h"

namespace {

using Engine::JavaValue;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* SHARING_CLASS = "com.trandle.QKSharingManager.QKSharingManager";

// Installs a fake Java class that records the manager's calls, and gathers the three events into
// one list of strings so that their relative order can be compared. The members are built before
// the constructor's body runs, so the fake is in place before the handlers are added; the bridge
// is reset while the harness and the fake still exist.
class QKSharingManagerTest : public ::testing::Test {
protected:
    QKSharingManagerTest() {
        QKSharingManager::OnShareComplete() += Engine::Event<int>::DelegateType::Keyed(
            this, [this](int value) { events.push_back("complete " + std::to_string(value)); });
        QKSharingManager::OnShareDismiss() += Engine::Event<int>::DelegateType::Keyed(
            this, [this](int value) { events.push_back("dismiss " + std::to_string(value)); });
        QKSharingManager::OnSeriveOpened() += Engine::Event<bool>::DelegateType::Keyed(
            this, [this](bool opened) { events.push_back(std::string("opened ") + (opened ? "true" : "false")); });
    }
    ~QKSharingManagerTest() override { Engine::JavaBridge::Reset(); }

    // The share's proxy at `index` (0 complete, 1 opened, 2 dismiss).
    std::shared_ptr<Engine::AndroidJavaProxy> Proxy(std::size_t index) {
        // Looks at the latest share only. The result is null when nothing was shared or the
        // argument list is too short, so tests that call through it directly must share first.
        const auto args = java->LastArgs(QKSharingManager::METHOD_SHARE);
        if (!args || args->size() <= index) return nullptr;
        return (*args)[index].AsProxy();
    }

    Engine::Harness harness;
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(SHARING_CLASS);
    std::vector<std::string> events;
};

TEST_F(QKSharingManagerTest, TextBytes_AreUtf16BigEndianWithoutAByteOrderMark) {
    // The emoji is U+1F600: less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give D83D
    // and lower ten bits 0x200 give DE00. Malformed input is replaced by U+FFFD, not dropped, and
    // the cut sequence yields one for each of its two bytes. The literal "a\xFF" "b" is split
    // because b is a hex digit and would otherwise join the escape.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"ab", {0x00, 0x61, 0x00, 0x62}},
        {"", {}},
        {"\xC3\xBC", {0x00, 0xFC}},                         // ü
        {"\xE2\x82\xAC", {0x20, 0xAC}},                     // €
        {"\xF0\x9F\x98\x80", {0xD8, 0x3D, 0xDE, 0x00}},     // an emoji: a surrogate pair
        {"a\xFF" "b", {0x00, 0x61, 0xFF, 0xFD, 0x00, 0x62}}, // a malformed byte
        {"\xE2\x82", {0xFF, 0xFD, 0xFF, 0xFD}},             // a cut sequence
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QKSharingManager::ToUtf16BigEndian(text), bytes);
    }
}

TEST_F(QKSharingManagerTest, ShareForms_SendTheirArgumentsInOrder) {
    QKSharingManager::ShareAll("ab", "https://velmora.example/p");
    auto args = java->LastArgs(QKSharingManager::METHOD_SHARE);
    ASSERT_TRUE(args.has_value());
    // Stops the test here if the count is wrong, since the checks below index the arguments
    // without a bound.
    ASSERT_EQ(args->size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE((*args)[i].AsProxy(), nullptr) << i;
        EXPECT_EQ((*args)[i].AsProxy()->InterfaceName(), "com.trandle.QKActivity.ITrandleCallback");
    }
    EXPECT_EQ((*args)[3], JavaValue(Bytes{0x00, 0x61, 0x00, 0x62}));
    EXPECT_EQ((*args)[4], JavaValue("https://velmora.example/p"));

    const Bytes png{0x89, 'P', 'N', 'G'};
    // With an image the text travels as a string instead of UTF-16 bytes, and the image follows
    // the link as a sixth argument. The three callbacks still come first, so text and link keep
    // positions 3 and 4.
    QKSharingManager::ShareAll("ab", "https://velmora.example/p", png);
    args = java->LastArgs(QKSharingManager::METHOD_SHARE);
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 6u);
    EXPECT_EQ((*args)[3], JavaValue("ab"));
    EXPECT_EQ((*args)[3].Type(), Engine::JavaType::String);
    EXPECT_EQ((*args)[4], JavaValue("https://velmora.example/p"));
    EXPECT_EQ((*args)[5], JavaValue(png));

    QKSharingManager::Initialize();
    EXPECT_EQ(java->CallCount(QKSharingManager::METHOD_INIT), 1u);
}

TEST_F(QKSharingManagerTest, CompleteAndDismiss_RaiseZeroOnALaterStep_OpenedRaisesAtOnce) {
    QKSharingManager::ShareAll("ab", "link");
    // Callbacks go to Java in the order complete, opened, dismiss, so index 1 is the service
    // answer.
    Proxy(1)->Invoke("OnCallback", {JavaValue(true)});
    EXPECT_EQ(events, std::vector<std::string>{"opened true"}) << "the service answer is handled inside the call";
    // The package name is not passed on: the event carries 0 whatever string Java answers with.
    Proxy(0)->Invoke("OnCallback", {JavaValue("com.whatsapp")});
    Proxy(2)->Invoke("OnCallback", {JavaValue("")});
    EXPECT_EQ(events, std::vector<std::string>{"opened true"}) << "completion and dismissal wait for the main loop";
    // Both queued answers are delivered by these steps, in the order they were made.
    harness.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened true", "complete 0", "dismiss 0"}));
}

TEST_F(QKSharingManagerTest, CompletionAnsweredInsideTheJavaCall_RunsOnlyAfterItReturned) {
    // The Java side answers before "QKSharingManagerShare" returns: on its own thread, which
    // it joins, and then on the calling thread itself.
    java->AnswerWith(QKSharingManager::METHOD_SHARE, [this](const std::vector<JavaValue>& args) {
        auto complete = args[0].AsProxy();
        std::thread javaThread([complete] { complete->Invoke("OnCallback", {JavaValue("com.whatsapp")}); });
        // The calling thread is blocked here until the callback returns, so a callback that waited
        // for the main loop would hang the test.
        javaThread.join();
        complete->Invoke("OnCallback", {JavaValue("com.telegram")});
        EXPECT_TRUE(events.empty()) << "nothing runs inside the Java call";
        return JavaValue();
    });
    // A default id matches no running thread, so the last check fails both when the handler never
    // ran and when it ran on another thread.
    std::thread::id ranOn;
    QKSharingManager::OnShareComplete() +=
        Engine::Event<int>::DelegateType::Keyed(&ranOn, [&ranOn](int) { ranOn = std::this_thread::get_id(); });
    QKSharingManager::ShareAll("ab", "link");
    EXPECT_TRUE(events.empty());
    harness.Step(3);
    // Two answers to a single share raise two events; the second is not merged into the first.
    EXPECT_EQ(events, (std::vector<std::string>{"complete 0", "complete 0"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(QKSharingManagerTest, Services_OnlyInstagramIsAvailableAndOpeningAlwaysAnswersFalse) {
    // The opened field is the number of Java calls expected from OpenService, and also decides
    // whether the arguments are checked.
    struct Case {
        const char* scheme;
        bool available;
        std::size_t opened;
    };
    const std::vector<Case> cases = {
        {"instagram://user?username=velmora", true, 1}, {"https://www.instagram.com/velmora", true, 1},
        {"fb://page/1", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        // Clears the previous row's calls, so the counts below belong to this scheme alone.
        java->ClearCalls();
        EXPECT_EQ(QKSharingManager::AvaliableService(c.scheme), c.available);
        // The answer is false even for Instagram, where the Java call is made, so callers cannot
        // tell from it whether anything was opened.
        EXPECT_FALSE(QKSharingManager::OpenService(c.scheme));
        EXPECT_EQ(java->CallCount(QKSharingManager::METHOD_INSTAGRAM), c.opened);
        if (c.opened) {
            EXPECT_EQ(java->LastArgs(QKSharingManager::METHOD_INSTAGRAM), std::vector<JavaValue>{c.scheme});
        }
        // The total covers both calls above: asking for availability reaches no Java method, and a
        // scheme that is not Instagram reaches none at all.
        EXPECT_EQ(java->Calls().size(), c.opened);
    }
    // The calls were last cleared for the empty scheme, which makes none, so the list is still
    // empty here. A last row that opens Instagram would need another ClearCalls before this point.
    QKSharingManager::ShareService("com.whatsapp", "ab", "link");
    QKSharingManager::DismissSharingViewController();
    EXPECT_TRUE(java->Calls().empty());
}

} // namespace
