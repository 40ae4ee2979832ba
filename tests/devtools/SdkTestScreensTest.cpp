// The SDK test screens: the rows each screen shows, keys that never show a character, the
// social profile's e-mail and id only in development builds, the shared button font size, and
// the triangulation drawing's lines.
#include <gtest/gtest.h>

#include <string>
#include <algorithm>
#include <vector>

#include "devtools/CustomGUI.h"
#include "devtools/SdkTestScreens.h"
#include "engine/app/Screen.h"
#include "engine/java/JavaBridge.h"
#include "engine/testing/FakeJavaClass.h"
#include "progress/attribution/QKAppsflyerSettings.h"
#include "progress/attribution/QKFacebookManager.h"
#include "progress/ironsource/QKIronSourceSettings.h"
#include "progress/tapdaq/QKTapdaqSettings.h"
#include "tests/devtools/OverlayFixture.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

// Most tests open a screen by name and read its Rows(), a list of captions, kinds and heights that
// can be checked without drawing; the font and drawer tests run frames as well. Opening a screen
// also switches the shared overlay on, and in a release build it returns null. What the rows say
// depends on the SDK settings, on the fake Java answers and on the build kind, so each test sets
// those before it reads the rows.
class SdkTestScreensTest : public ::testing::Test {
protected:
    // The four SDKs' Java classes, answering every call with its type's default.
    SdkTestScreensTest() {
        // The Facebook class must stay last: a test below reaches it through java.back() to change
        // its login answer.
        for (const char* name : {"com.trandle.QKIronSourceManager.QKIronSourceManager", "com.trandle.QKTapdaqManager.QKTapdaqManager",
                                 "com.trandle.QKAppsflyerManager.QKAppsflyerManager", "com.trandle.QKFacebookManager.QKFacebookManager"})
            java.push_back(Engine::FakeJavaClass::Install(name));
    }
    ~SdkTestScreensTest() override { Engine::JavaBridge::Reset(); }

    // Asks for the rows afresh on each call, so the captions reflect the settings and answers of
    // that moment.
    static std::vector<std::string> Captions(SdkTestScreen& screen) {
        std::vector<std::string> captions;
        for (const SdkTestRow& row : screen.Rows()) captions.push_back(row.caption);
        return captions;
    }

    TestSupport::ScopedDebugBuild development{true};
    TestSupport::OverlayFixture overlay;
    std::vector<std::shared_ptr<Engine::FakeJavaClass>> java;
};

TEST_F(SdkTestScreensTest, Screens_ShowTheirRowsAtTheirPlaces) {
    struct Case {
        const char* name;
        std::vector<float> ys;
        std::vector<std::string> firstCaptions;
    };
    // Heights are fractions of the screen height, and both lists follow row order. The captions
    // are those of an untouched setup: the fakes answer false, hence "== FALSE", the logged-out
    // text and the three empty profile labels.
    const Case cases[] = {
        {SdkTestScreen::APPSFLYER, {0.21f, 0.29f, 0.45f, 0.61f}, {"APP ID = ", "DEV KEY = (not set)", "Initialize ", "Send Event = TEST"}},
        {SdkTestScreen::IRONSOURCE,
         {0.05f, 0.13f, 0.21f, 0.29f, 0.37f, 0.45f, 0.53f, 0.61f, 0.69f, 0.77f, 0.85f},
         {"KEY = (not set)", "SetUserConsent", "Initialize ", "Interstitial Available == FALSE", "Show Interstitial",
          "Video Available == FALSE", "Show Video"}},
        {SdkTestScreen::TAPDAQ,
         {0.05f, 0.13f, 0.21f, 0.29f, 0.37f, 0.45f},
         {"AppID = ", "ClientKey = (not set)"}},
        {SdkTestScreen::FACEBOOK,
         {0.05f, 0.21f, 0.37f, 0.53f, 0.61f, 0.69f, 0.77f, 0.85f, 0.93f},
         {"KEY = ", "Initialize ", "Send Event = TEST", "Facebook Logout!!!", "Facebook Login", "Facebook Logout", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdkTestScreen* screen = SdkTestScreen::Open(c.name);
        ASSERT_NE(screen, nullptr);
        std::vector<float> ys;
        for (const SdkTestRow& row : screen->Rows()) ys.push_back(row.y);
        // Compares floats exactly, so these literals must be the very values the screen uses.
        EXPECT_EQ(ys, c.ys);
        const std::vector<std::string> captions = Captions(*screen);
        // Only the leading captions are compared, so a case may list fewer than the screen has,
        // but never more, or the range would run past the end.
        EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + static_cast<long>(c.firstCaptions.size())), c.firstCaptions);
        // Takes the screen away at once, so the next case opens with none left over.
        Engine::Object::DestroyImmediate(screen->GetGameObject());
    }
    EXPECT_EQ(SdkTestScreen::Open("unknown"), nullptr);
}

TEST_F(SdkTestScreensTest, Screens_NeverShowACharacterOfAKey) {
    // None of these five characters occurs in "(not set)", so finding one after the "= " means
    // that part of the key was shown. A mask that kept only the last character would fail too.
    const std::string key = "Zq7#k";
    QKAppsflyerSettings::Instance()->devKey = key;
    QKIronSourceSettings::Instance()->appKey = key;
    QKTapdaqSettings::Instance()->key = key;
    for (const char* name : {SdkTestScreen::APPSFLYER, SdkTestScreen::IRONSOURCE, SdkTestScreen::TAPDAQ}) {
        SCOPED_TRACE(name);
        SdkTestScreen* screen = SdkTestScreen::Open(name);
        ASSERT_NE(screen, nullptr);
        bool keyRow = false;
        for (const std::string& caption : Captions(*screen)) {
            // Passes over rows that hold no key, such as "APP ID = ". The two spellings cover "DEV
            // KEY", "KEY" and "ClientKey".
            if (caption.find("KEY = ") == std::string::npos && caption.find("Key = ") == std::string::npos) continue;
            keyRow = true;
            EXPECT_EQ(caption.substr(caption.find("= ") + 2).find_first_of(key), std::string::npos) << caption;
        }
        // Without this, a renamed caption would make the loop skip all rows and the test pass with
        // nothing checked.
        EXPECT_TRUE(keyRow);
        Engine::Object::DestroyImmediate(screen->GetGameObject());
    }
}

TEST_F(SdkTestScreensTest, Facebook_ShowsTheEmailAndIdOnlyInDevelopmentBuilds) {
    // Turns the Facebook fake's login answer to true; by default it is false and the profile
    // labels stay empty.
    java.back()->Answer(QKFacebookManager::METHOD_IS_LOGIN, true);
    // The profile and the e-mail arrive by separate calls, and both are stored before any rows are
    // read.
    QKFacebookManager::CurrentUserProfile(R"({"id":"1234","name":"Ann Tester"})");
    QKFacebookManager::CurrentUserEmail("ann@example.com");
    // Made directly, because Open returns null in a release build and the rows are needed under
    // both kinds.
    TestFacebook screen;
    struct Case {
        bool development;
        std::vector<std::string> labels;
    };
    // Four labels come back in both builds: in release the e-mail and id rows keep their places
    // with empty captions, while the name still shows.
    const Case cases[] = {
        {true, {"Facebook Login !!!", "Ann Tester", "ann@example.com", "1234"}},
        {false, {"Facebook Login !!!", "Ann Tester", "", ""}},
    };
    for (const Case& c : cases) {
        TestSupport::ScopedDebugBuild build(c.development);
        std::vector<std::string> labels;
        for (const SdkTestRow& row : screen.Rows())
            if (row.kind == SdkTestRow::Kind::Label) labels.push_back(row.caption);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(SdkTestScreensTest, Screens_SetTheButtonFontFromTheScreenHeight) {
    struct Case {
        int width, height, fontSize;
    };
    // The sizes fit 0.035 of the height, cut to a whole number: 1920 gives 67.2 and so 67, 1080
    // gives 37.8 and so 37, 1280 gives 44.8 and so 44. The width plays no part.
    const Case cases[] = {{1080, 1920, 67}, {1440, 1080, 37}, {720, 1280, 44}};
    SdkTestScreen* screen = SdkTestScreen::Open(SdkTestScreen::TAPDAQ);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(CustomGUI::NeedShowDebugGUI()) << "opening a screen shows the overlay it draws on";
    for (const Case& c : cases) {
        // The screen stays open while the resolution changes, so the font size has to be worked
        // out again as frames run, not just on opening.
        Engine::Screen::SetResolutionForTests(c.width, c.height, Engine::Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height)));
        overlay.harness.Step(2);
        EXPECT_EQ(CustomGUI::ButtonFontSize(), c.fontSize);
        const auto texts = CustomGUI::Instance()->ShownTexts();
        // Exactly one, so a row drawn twice in a frame would fail as well as a missing one.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Show Interstitial"), 1);
    }
}

TEST_F(SdkTestScreensTest, Screens_StayClosedInReleaseBuilds) {
    TestSupport::ScopedDebugBuild release(false);
    for (const std::string& name : SdkTestScreen::Names()) EXPECT_EQ(SdkTestScreen::Open(name), nullptr) << name;
    // A refused opening must also leave the overlay's switch alone.
    EXPECT_FALSE(CustomGUI::NeedShowDebugGUI());
}

TEST_F(SdkTestScreensTest, Drawer_DrawsWholeSegmentsOfTheListsItHas) {
    using Segment = TestDrawer::Segment;
    // Three whole sides and one segment without an end, which must be skipped: 3 lines. The edges
    // below hold one whole segment and one without a start: 1 line.
    const std::vector<Segment> triangle{{Engine::Vector2(0, 0), Engine::Vector2(10, 0)},
                                        {Engine::Vector2(10, 0), Engine::Vector2(5, 8)},
                                        {Engine::Vector2(5, 8), Engine::Vector2(0, 0)},
                                        {Engine::Vector2(1, 1), std::nullopt}};
    const std::vector<Segment> edges{{Engine::Vector2(5, 3), Engine::Vector2(5, -20)}, {std::nullopt, Engine::Vector2(2, 2)}};
    struct Case {
        const char* name;
        bool withEdges, withTriangulation, grid;
        int points;
        std::size_t lines;
    };
    const int ring = TestDrawer::RING_SIDES;
    // A point costs one line per ring side and the frame costs 4. "everything" adds 1 edge and 3
    // triangle sides; with the grid off only the edge line goes, so the flag governs Edges and not
    // the triangulation.
    const Case cases[] = {
        {"nothing but the frame", false, false, true, 0, 4},
        {"points", false, false, true, 3, static_cast<std::size_t>(3 * ring + 4)},
        {"everything", true, true, true, 3, static_cast<std::size_t>(3 * ring + 1 + 3 + 4)},
        {"no Voronoi grid", true, true, false, 3, static_cast<std::size_t>(3 * ring + 3 + 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* object = Engine::GameObject::Create("Drawer");
        auto* drawer = object->AddComponent<TestDrawer>();
        for (int i = 0; i < c.points; ++i) drawer->Points.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
        // Left unset in the first two cases, so the drawer must also cope with lists it was never
        // given.
        if (c.withEdges) drawer->Edges = edges;
        if (c.withTriangulation) drawer->DelaunayTriangulation = triangle;
        drawer->DrawVoronoyGrid = c.grid;
        overlay.harness.Step();
        EXPECT_EQ(drawer->Lines().size(), c.lines);
        EXPECT_EQ(static_cast<std::size_t>(drawer->DrawnLines()), c.lines);
        // The frame is added after all else, so its top side is the last line whatever the lists
        // hold.
        const TestDrawer::Line frameTop = drawer->Lines().back();
        EXPECT_EQ(frameTop.from, Engine::Vector3(0, 500, 0));
        EXPECT_EQ(frameTop.to, Engine::Vector3(500, 500, 0));
        Engine::Object::DestroyImmediate(object);
    }
}

} // namespace
