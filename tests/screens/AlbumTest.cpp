// The album as the result screen opens it: the pictures completed without a skip two to a
// row, the new ones coming in one by one at their times while the view scrolls down over
// them, the stored number of pictures shown, and the exit button as the only way out.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/StandardInput.h"
#include "animation/tweens/FrameworkTweens.h"
#include "engine/render/Image.h"
#include "framework/core/Game.h"
#include "framework/scenes/TransactionScreen.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Puzzle.h"
#include "screens/Album.h"
#include "support/VibrationRecorder.h"
#include "tests/screens/AlbumTestSupport.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"
#include "ui/ScrollView.h"

namespace {

// Runs the album on a stepped harness and checks layout, timing, the stored count and closing by
// reading the live scene between frames. The fixture's constructor builds what the tests rely on:
// two cameras, the game root and the screen fade. A test installs a catalogue, may set the stored
// number of pictures shown, and only then calls Open, because opening overwrites that number. From
// there Cells, PictureOf, Shown and ContentY read the built list, while closedCalls counts how
// often the opener's handler ran.
constexpr float kFrame = 1.0f / 60.0f;

class AlbumTest : public ::testing::Test {
protected:
    AlbumTest() {
        // The expected heights follow from this size: 1920 is the least content height, and the 45
        // units of scroll each way are (2010 - 1920) / 2.
        Engine::Screen::SetSize(1080, 1920);
        // The game's two cameras: orthographic, in front of the canvas plane, seeing from
        // well behind themselves.
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        core->AddComponent<Engine::StandardInput>();
        world = AddCamera(*core, 0.0f);
        game = core->AddComponent<Game>();
        game->WorldCamera = world;
        Engine::GameObject* dialogCamera = Engine::GameObject::Create("DialogCamera");
        dialogCamera->GetTransform()->SetParent(core->GetTransform(), false);
        game->DialogCamera = AddCamera(*dialogCamera, 10.0f);
        // The screen fade of the core object.
        Tween::FrameworkTweens::Register();
        auto* transaction = core->AddComponent<TransactionScreen>();
        Engine::GameObject* fadeObject = Engine::GameObject::CreateUI("Fade");
        fadeObject->GetTransform()->SetParent(core->GetTransform());
        fade = fadeObject->AddComponent<Engine::Image>();
        fade->SetColor(transaction->hideColor);
        transaction->fadeSprite = fade;
        game->transactionScreen = transaction;
        Album::RegisterScene();
        harness.Step(2);
    }
    ~AlbumTest() override { AlbumTesting::RemoveCatalogue(); }

    static Engine::Camera* AddCamera(Engine::GameObject& object, float depth) {
        auto* camera = object.AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetDepth(depth);
        camera->SetNearClipPlane(-1000.0f);
        camera->SetFarClipPlane(1000.0f);
        return camera;
    }

    // Opens the album and steps until its list is built (the frame its animate-in ran).
    Album* Open() {
        Album::Open(Cairn::SceneLoadedHandler([this](Engine::Scene) { ++closedCalls; }));
        Album* album = nullptr;
        // The album is looked up again on every step, since it may not exist in the first frames.
        // A positive list height marks the list as built. If the limit of 120 passes first, the
        // result is whatever the last lookup gave, possibly null, so the tests assert on it.
        harness.StepUntil([&] {
            album = Engine::GameObject::FindObjectOfType<Album>();
            return album && album->TotalOffset().y > 0.0f;
        }, 120);
        return album;
    }

    // Cells come in child order, which the tests take as picture order; a null group gives an
    // empty list.
    static std::vector<Engine::GameObject*> Cells(Album* album) {
        std::vector<Engine::GameObject*> cells;
        Engine::RectTransform* group = album->artworksGroup.Get();
        for (int i = 0; group && i < group->ChildCount(); ++i) cells.push_back(group->GetChild(i)->GetGameObject());
        return cells;
    }
    static Puzzle* PictureOf(Engine::GameObject* cell) { return cell->GetComponent<AlbumCell>()->Puzzle(); }
    // Looks at the picture's own active flag and not the cell's: a new picture's cell is in the
    // list from the start, while its picture stays inactive until its time.
    static bool Shown(Engine::GameObject* cell) { return PictureOf(cell)->GetGameObject()->ActiveSelf(); }
    // Grows as the view moves down: for a 2010-unit list it is -45 at the top and 45 at the
    // bottom.
    static float ContentY(Album* album) { return album->scrollView->Content()->LocalPosition().y; }
    bool AlbumLoaded() { return Engine::GameObject::FindObjectOfType<Album>() != nullptr; }

    // Press and release fall in separate frames, so the game gets a step to handle each. The
    // position is in screen coordinates.
    void Tap(Engine::Vector2 position) {
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, position);
        harness.Step();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, position);
        harness.Step();
    }

    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
    Engine::Camera* world = nullptr;
    Engine::Image* fade = nullptr;
    int closedCalls = 0;
};

TEST_F(AlbumTest, Album_NewPicturesComeInOneByOneWhileTheViewScrollsDownAndTheCountIsStored) {
    AlbumTesting::InstallCatalogue(7);
    // Pictures 0 to 3 count as already seen, which leaves 4, 5 and 6 to come in.
    StatisticsManager::Instance()->SetLastShownInAlbumArtworkNumber(4);
    Album* album = Open();
    ASSERT_NE(album, nullptr);
    // The full count is stored on opening, before a single new picture has come in.
    EXPECT_EQ(StatisticsManager::Instance()->LastShownInAlbumArtworkNumber(), 7);
    const std::vector<Engine::GameObject*> cells = Cells(album);
    ASSERT_EQ(cells.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Shown(cells[i]), i < 4) << "picture " << i;
        if (i < 4) {
            EXPECT_TRUE(PictureOf(cells[i])->IsFullyPainted()) << "picture " << i;
        }
    }

    // Four rows (2010 units) on a 1920-unit screen: the view can move 45 each way. It starts
    // three rows of four down the list and ends at the bottom.
    const float startY = ContentY(album);
    // Three quarters of the 90 units of travel are already done: -45 + 90 x 3/4 = 22.5.
    EXPECT_NEAR(startY, 22.5f, 0.01f);

    std::vector<float> appeared(7, -1.0f);
    float scrollStart = -1.0f, scrollEnd = -1.0f;
    // 300 frames are 5 s, long enough for the last picture at 1.5 s plus its 2.9 s of sparkles.
    for (int frame = 1; frame <= 300; ++frame) {
        harness.Step(1, kFrame);
        const float t = frame * kFrame;
        for (int i = 4; i < 7; ++i)
            if (appeared[i] < 0.0f && Shown(cells[i])) appeared[i] = t;
        const float y = ContentY(album);
        if (scrollStart < 0.0f && std::fabs(y - startY) > 1e-3f) scrollStart = t;
        if (scrollEnd < 0.0f && std::fabs(y - 45.0f) < 1e-3f) scrollEnd = t;
    }
    // Times count from the moment Open returned, with 0.4 s between pictures. The slack of 2.5
    // frames, about 0.042 s, absorbs sampling once per frame.
    const float expected[] = {0.7f, 1.1f, 1.5f};
    for (int i = 4; i < 7; ++i) {
        EXPECT_NEAR(appeared[i], expected[i - 4], 2.5f * kFrame) << "picture " << i;
        EXPECT_TRUE(PictureOf(cells[i])->IsFullyPainted()) << "picture " << i;
    }
    EXPECT_NEAR(scrollStart - appeared[4], 0.3f, 2.5f * kFrame) << "0.3 s after picture 4 came in";
    EXPECT_NEAR(scrollEnd - scrollStart, 0.8f, 2.5f * kFrame) << "over 0.4 x (7 - 4 - 1) s";
    // The last picture's sparkles went 2.9 s after it came in, and every title is in.
    for (Engine::GameObject* cell : cells) {
        EXPECT_EQ(PictureOf(cell)->GetGameObject()->GetTransform()->ChildCount(), 0) << cell->Name();
        EXPECT_FLOAT_EQ(cell->GetComponent<AlbumCell>()->ArtworkName()->Color().a, 1.0f) << cell->Name();
        EXPECT_FLOAT_EQ(PictureOf(cell)->GetGameObject()->GetTransform()->LocalScale().x, 1.0f) << cell->Name();
    }
}

TEST_F(AlbumTest, Album_ReopenedAtOnceShowsNothingNewAndNeverScrolls) {
    AlbumTesting::InstallCatalogue(7);
    StatisticsManager::Instance()->SetLastShownInAlbumArtworkNumber(0);
    ASSERT_NE(Open(), nullptr);
    harness.Step(200);
    Engine::GameObject::FindObjectOfType<Album>()->Close();
    // Open takes an album as soon as it finds one with a built list, so the old one must be gone
    // or it could be returned in place of the new one.
    ASSERT_TRUE(harness.StepUntil([&] { return !AlbumLoaded(); }, 300));

    Album* album = Open();
    ASSERT_NE(album, nullptr);
    for (Engine::GameObject* cell : Cells(album)) EXPECT_TRUE(Shown(cell)) << cell->Name();
    EXPECT_NEAR(ContentY(album), -45.0f, 0.01f) << "the top of the list";
    harness.Step(180);
    EXPECT_NEAR(ContentY(album), -45.0f, 0.01f);
    EXPECT_EQ(StatisticsManager::Instance()->LastShownInAlbumArtworkNumber(), 7);
}

// The rows, the content's size and where the cells sit, for lists shorter and longer than
// the screen; only the pictures completed without a skip are listed.
TEST_F(AlbumTest, Album_RowsHoldTwoPicturesEachAndTheContentCoversTheScreen) {
    // Rows are pictures / 2 rounded up, the list height is 10 + 500 per row, and the content takes
    // the larger of that and the screen height. Five pictures give 3 rows and 1510, which is
    // lifted to 1920; eight give 4 rows and 2010, which stands.
    struct Case {
        int pictures;
        int rows;
        float listHeight;
        float contentHeight;
    };
    const Case cases[] = {
        {1, 1, 510.0f, 1920.0f},
        {5, 3, 1510.0f, 1920.0f},
        {8, 4, 2010.0f, 2010.0f},
    };
    ArtworksLibrary* library = AlbumTesting::InstallCatalogue(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        AlbumTesting::FillCatalogue(*library, c.pictures);
        // Nothing is new in any of these cases, so no arrival or scroll disturbs the layout.
        StatisticsManager::Instance()->SetLastShownInAlbumArtworkNumber(c.pictures);
        Album* album = Open();
        ASSERT_NE(album, nullptr);
        ASSERT_EQ(album->Artworks().size(), static_cast<std::size_t>(c.pictures));
        // Skipped and Unfinished are added after the last Art entry, so the last name shows that
        // neither was appended.
        EXPECT_EQ(album->Artworks().back(), "Art" + std::to_string(c.pictures - 1));
        EXPECT_EQ(album->Rows(), c.rows);
        EXPECT_FLOAT_EQ(album->TotalOffset().y, c.listHeight);
        EXPECT_FLOAT_EQ(album->scrollView->Content()->SizeDelta().y, c.contentHeight);
        const std::vector<Engine::GameObject*> cells = Cells(album);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.pictures));
        for (int i = 0; i < c.pictures; ++i) {
            const Engine::Vector3 at = cells[i]->GetTransform()->LocalPosition();
            EXPECT_FLOAT_EQ(at.x, i % 2 == 0 ? -225.0f : 225.0f) << "picture " << i;
            // Offsets are from the content's centre: with eight pictures the rows sit at 755, 255,
            // -245 and -745. The integer i / 2 gives both pictures of a row the same height.
            EXPECT_FLOAT_EQ(at.y, c.contentHeight / 2.0f - 250.0f - 500.0f * static_cast<float>(i / 2)) << "picture " << i;
            EXPECT_EQ(cells[i]->Name(), "Art" + std::to_string(i));
        }
        album->Close();
        ASSERT_TRUE(harness.StepUntil([&] { return !AlbumLoaded(); }, 300));
    }
}

TEST_F(AlbumTest, Album_AnEmptyAlbumFillsTheScreenAndStaysStill) {
    AlbumTesting::InstallCatalogue(0);
    StatisticsManager::Instance()->SetLastShownInAlbumArtworkNumber(3);
    Album* album = Open();
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(Cells(album).empty());
    EXPECT_EQ(album->Rows(), 0);
    EXPECT_FLOAT_EQ(album->scrollView->Content()->SizeDelta().y, 1920.0f);
    harness.Step(120);
    // Content as high as the screen leaves no travel, so the position rests at 0.
    EXPECT_FLOAT_EQ(ContentY(album), 0.0f);
    EXPECT_EQ(StatisticsManager::Instance()->LastShownInAlbumArtworkNumber(), 0);
    EXPECT_TRUE(game->ActiveTouch());
}

TEST_F(AlbumTest, Album_OnlyTheExitButtonClosesItWithOneHapticAndTheOpenerIsTold) {
    AlbumTesting::InstallCatalogue(3);
    Album* album = Open();
    ASSERT_NE(album, nullptr);
    // Touch has to be on before the tap, or the press on the exit button could be lost.
    ASSERT_TRUE(harness.StepUntil([&] { return game->ActiveTouch(); }, 120));

    Engine::Input::InjectKey(Engine::KeyCode::Escape, true);
    harness.Step();
    Engine::Input::InjectKey(Engine::KeyCode::Escape, false);
    harness.Step(60);
    EXPECT_TRUE(AlbumLoaded()) << "the back key leaves the album open";
    EXPECT_TRUE(vibrations.Types().empty());

    const Engine::Vector3 exit = world->WorldToScreenPoint(album->exitButton->GetTransform()->Position());
    Tap(Engine::Vector2(exit.x, exit.y));
    EXPECT_FALSE(game->ActiveTouch()) << "touch is off while the album closes";
    album->Close();  // a second press while closing changes nothing
    // The fade covers the screen before the album goes and the opener is told; then it lifts.
    harness.Step(10);
    EXPECT_TRUE(AlbumLoaded());
    EXPECT_EQ(closedCalls, 0);
    EXPECT_FALSE(game->ActiveTouch());
    // Stops on the step in which the handler ran, so the next line reads the fade as it was when
    // the opener was told.
    ASSERT_TRUE(harness.StepUntil([&] { return closedCalls > 0; }, 120));
    EXPECT_GE(fade->GetColor().a, 0.999f);
    ASSERT_TRUE(harness.StepUntil([&] { return !AlbumLoaded(); }, 300));
    harness.Step(60);
    EXPECT_EQ(closedCalls, 1);
    // One entry for the whole run: the key, the second Close and the fade add none.
    EXPECT_EQ(vibrations.Types(), (std::vector<VibrationType>{VibrationType::ImpactMedium}));
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_LE(fade->GetColor().a, 0.001f);
}

} // namespace
