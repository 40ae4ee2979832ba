// The debug panel: its measures follow the screen it was made on, its texts show the frame
// rate, the memory and the version, the ad buttons come only from the fixed table, and the
// "ON/OFF" button leaves only itself when the panel is off.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <algorithm>
#include <vector>

#include "devtools/CustomGUI.h"
#include "devtools/QKDebugManager.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/input/Input.h"
#include "engine/java/JavaBridge.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "tests/devtools/OverlayFixture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

// Tests either read the panel's measures and texts directly or switch the overlay on, run frames
// and ask CustomGUI which texts it drew. Frames have to run between a change and the check,
// because the list of shown texts comes from drawing. The overlay's switch and its drawing event
// are static, so a test that adds a handler must take it off again.
class QKDebugManagerTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the bridge is reset while the overlay's
    // runtime still exists.
    ~QKDebugManagerTest() override { Engine::JavaBridge::Reset(); }

    std::vector<std::string> ShownTexts() { return CustomGUI::Instance()->ShownTexts(); }

    // Stands before the overlay so that the runtime is made, and later destroyed, as a development
    // build.
    TestSupport::ScopedDebugBuild development{true};
    TestSupport::OverlayFixture overlay;
};

TEST_F(QKDebugManagerTest, QKDebugManager_MeasuresFollowTheScreenItWasMadeOn) {
    struct Case {
        int width, height;
        float side, top;
    };
    // The expected sides fit the shorter screen edge divided by 12.8: 1080 gives 84.375 in both
    // orientations and 640 gives 50. The top is the height less the side, as in 1920 - 84.375 =
    // 1835.625.
    const Case cases[] = {{1080, 1920, 84.375f, 1835.625f}, {1440, 1080, 84.375f, 995.625f}, {640, 640, 50.0f, 590.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetResolutionForTests(c.width, c.height, Engine::Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height)));
        Engine::GameObject* object = Engine::GameObject::Create("Panel");
        // Added to a new object instead of taken from Instance(), so each case measures its own
        // screen. No frame runs before the checks, so the measures must be ready as soon as the
        // component is added.
        auto* panel = object->AddComponent<QKDebugManager>();
        EXPECT_FLOAT_EQ(panel->ButtonSize(), c.side);
        EXPECT_FLOAT_EQ(panel->NeedToShowRect().x, 0.0f);
        EXPECT_FLOAT_EQ(panel->NeedToShowRect().y, c.top);
        EXPECT_FLOAT_EQ(panel->NeedToShowRect().width, c.side);
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(QKDebugManagerTest, QKDebugManager_PanelShowsRateMemoryVersionAndTheAdButtons) {
    struct Case {
        std::uint64_t reserved;
        float frame;
        const char* memory;
        const char* fps;
    };
    // Bytes are cut down to whole megabytes: one byte short of 201 MB still reads 200. The rate is
    // one over the frame time, so 0.04 s gives 25.
    const Case cases[] = {
        {200ull * 1048576ull, 1.0f / 60.0f, "200 MB USED / 0 MB FREE", "60 FPS"},
        {200ull * 1048576ull + 1048575ull, 1.0f / 30.0f, "200 MB USED / 0 MB FREE", "30 FPS"},
        {0, 0.04f, "0 MB USED / 0 MB FREE", "25 FPS"},
    };
    QKDebugManager* panel = QKDebugManager::Instance();
    CustomGUI::SetNeedShowDebugGUI(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memory);
        Engine::SystemInfo::SetTotalReservedMemoryForTests(c.reserved);
        overlay.harness.Step(2, c.frame);
        EXPECT_EQ(panel->MemoryText(), c.memory);
        EXPECT_EQ(panel->FpsText(), c.fps);
        // The comparison covers order as well as content: the switch, the three figures, then the
        // three ad buttons.
        const std::vector<std::string> expected{"ON/OFF", c.fps, c.memory, Engine::Application::Version() + "(0)", "IV", "II", "TI"};
        EXPECT_EQ(ShownTexts(), expected);
    }
    // The fixed figure is static and would otherwise outlast this test.
    Engine::SystemInfo::SetTotalReservedMemoryForTests(std::nullopt);
}

TEST_F(QKDebugManagerTest, QKDebugManager_OnlyTheTableNamesTestButtons) {
    struct Case {
        const char* className;
        const char* operation;
        bool known;
    };
    // Class and operation must match as a pair, with exact case: ShowVideo is known for one class
    // and not for the other, and an empty half matches nothing.
    const Case cases[] = {
        {"QKIronSourceManager", "ShowVideo", true},
        {"QKIronSourceManager", "ShowInterstitial", true},
        {"QKTapdaqManager", "ShowInterstitial", true},
        {"QKTapdaqManager", "ShowVideo", false},
        {"QKIronSourceManager", "ShowBanner", false},
        {"", "ShowVideo", false},
        {"QKIronSourceManager", "", false},
        {"qkironsourcemanager", "ShowVideo", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QKDebugManager::FindOperation(c.className, c.operation) != nullptr, c.known) << c.className << "::" << c.operation;
    EXPECT_EQ(QKDebugManager::FindOperation("QKIronSourceManager", "ShowVideo"), &QKIronSourceManager::ShowVideo);

    // A button whose target is unknown takes no place: the next one stands where it would.
    QKDebugManager* panel = QKDebugManager::Instance();
    std::vector<std::string> texts;
    // Keyed by this, so that the handler can be found again for removal. It draws two extra
    // buttons each frame, the first with an operation that is not in the table.
    CustomGUI::OnDebugGUI() += Engine::Event<>::DelegateType::Keyed(this, [&] {
        panel->ShowGUIButton("QKIronSourceManager", "ShowBanner", "XX");
        panel->ShowGUIButton("QKTapdaqManager", "ShowInterstitial", "T2");
    });
    CustomGUI::SetNeedShowDebugGUI(true);
    overlay.harness.Step(2);
    texts = ShownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "XX"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "T2"), 1);
    // Removal goes by the key alone, so an empty function will do. Without it the static event
    // would keep a handler that refers to this test's locals.
    CustomGUI::OnDebugGUI() -= Engine::Event<>::DelegateType::Keyed(this, [] {});
}

TEST_F(QKDebugManagerTest, QKDebugManager_SwitchedOffOnlyItsButtonShows) {
    QKDebugManager* panel = QKDebugManager::Instance();
    CustomGUI::SetNeedShowDebugGUI(true);
    // The panel starts switched on, so one toggle turns it off while the overlay itself stays
    // shown.
    panel->ToggleNeedToShow();
    overlay.harness.Step(2);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"ON/OFF"});

    // A tap on "ON/OFF" (bottom-left corner) brings the figures back.
    const Engine::Vector2 corner(panel->ButtonSize() * 0.5f, panel->ButtonSize() * 0.5f);
    // Touch positions count from the bottom, so half a side in both directions is the button's
    // centre. Press and release need a frame between them to be seen as a tap.
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, corner);
    overlay.harness.Step();
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, corner);
    overlay.harness.Step(3);
    EXPECT_TRUE(panel->IsNeedToShow());
    // The same seven texts as in the full panel: the switch, three figures and three ad buttons.
    EXPECT_EQ(ShownTexts().size(), 7u);
}

TEST_F(QKDebugManagerTest, QKDebugManager_ReleaseBuildsDrawNothing) {
    // Overrides the fixture's development setting until the end of this test. The tools can still
    // be made here, and the overlay is switched on, so only the build kind can keep the screen
    // empty.
    TestSupport::ScopedDebugBuild release(false);
    QKDebugManager::Instance();
    CustomGUI::SetNeedShowDebugGUI(true);
    overlay.harness.Step(3);
    EXPECT_EQ(CustomGUI::Instance()->ShownButtons(), 0);
    EXPECT_TRUE(ShownTexts().empty());
}

} // namespace
