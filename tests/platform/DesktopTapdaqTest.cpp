// The desktop's classes of the second interstitial SDK and of the promotion fetcher behind
// their wrappers: the start is accepted, no interstitial is ever available, a show is answered
// "not shown" on the next frame and never inside the call, the fetcher has no unit, and
// argument lists Java would refuse are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/desktop/DesktopTapdaq.h"
#include "progress/promo/QKPromoFetchManager.h"
#include "progress/tapdaq/QKTapdaqManager.h"

namespace {

// Drives the desktop Java classes, first through the game's managers and then by direct calls
// through the class wrapper. The fixture registers the classes before a test body runs and resets
// the bridge after it, both while the harness is alive. A show's answer comes back through the
// manager's event, so a test has to step the harness before it can see one.
class DesktopTapdaqTest : public ::testing::Test {
protected:
    DesktopTapdaqTest() { QKDesktop::RegisterDesktopJavaSide({}); }
    ~DesktopTapdaqTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

TEST_F(DesktopTapdaqTest, TheStartIsAccepted_NothingIsAvailable_AndAShowIsAnsweredNotShownOnTheNextFrame) {
    Engine::LogCapture log;
    std::vector<bool> shown;
    QKTapdaqManager::OnTapdaqInterstitialShow().Add([&](bool value) { shown.push_back(value); });
    QKTapdaqManager::SetUserConsent(true);
    QKTapdaqManager::Initialize();
    EXPECT_FALSE(QKTapdaqManager::IsInterstitialAvailable());
    QKTapdaqManager::ShowInterstitial();
    EXPECT_TRUE(shown.empty()) << "never inside the Java call";
    harness.Step();
    // Comparing the whole list also pins the number of answers: a second false would fail here
    // just as a true would.
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_FALSE(harness.GetRuntime().HasQuit());
}

TEST_F(DesktopTapdaqTest, TheFetcherHasNoUnit_AndTakesItsRequests) {
    QKPromoFetchManager::Initialize();
    const QKPromoFetcherUnit unit = QKPromoFetchManager::PromoFetcherActiveUnit(QKPromoFetchManager::PLACEMENT_PERIODICAL_SHOW);
    EXPECT_EQ(unit.promoURL, "");
    // The type alone does not tell that there is no unit, since Like arrives together with the
    // empty address.
    EXPECT_EQ(unit.promoType, QKPromoType::Like);
    EXPECT_NO_THROW(QKPromoFetchManager::VisitActiveUnit(1, QKPromoFetchManager::PLACEMENT_ELEMENT_OPEN));
}

TEST_F(DesktopTapdaqTest, ArgumentListsJavaWouldRefuse_AreRefused) {
    struct Case {
        const char* javaClass;
        const char* method;
        std::vector<Engine::JavaValue> args;
    };
    // The rows break a call in different ways: a number where the consent is a bool, a null for
    // the callbacks, an argument to a show that takes none, missing arguments, and the text ahead
    // of the number.
    const std::vector<Case> cases = {
        {QKDesktop::DesktopTapdaq::JAVA_CLASS, "QKTapdaqSetUserConsent", {1}},
        {QKDesktop::DesktopTapdaq::JAVA_CLASS, "QKTapdaqInit", {"app", "key", "placement", true}},
        {QKDesktop::DesktopTapdaq::JAVA_CLASS, "QKTapdaqSetCallbacks", {nullptr}},
        {QKDesktop::DesktopTapdaq::JAVA_CLASS, "QKTapdaqShowInterstitial", {"now"}},
        {QKDesktop::DesktopTapdaq::JAVA_CLASS, "QKTapdaqShowBanner", {}},
        {QKDesktop::DesktopPromoFetch::JAVA_CLASS, "QKPromoFetcherActiveUnit", {}},
        {QKDesktop::DesktopPromoFetch::JAVA_CLASS, "QKPromoFetcherVisitActiveUnit", {"placement", 1}},
        {QKDesktop::DesktopPromoFetch::JAVA_CLASS, "QKPromoFetcherInit", {}},
    };
    for (const Case& c : cases) {
        // The rows share one assertion, so the trace is what names the failing method.
        SCOPED_TRACE(c.method);
        Engine::AndroidJavaClass javaClass(c.javaClass);
        EXPECT_THROW(javaClass.InvokeStatic(c.method, c.args), Engine::AndroidJavaException);
    }
}

} // namespace
