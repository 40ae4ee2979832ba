// The gallery as a player meets it: packs that open one after another once enough artworks
// are finished (cell by cell, nine timed and the rest together), the stored pack index and
// list position, the numbering across packs, the closed, open and finished cells, the reveal
// of a fresh completion once, the tap that starts a match, the exit question and the road
// from a match's back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "progress/StatisticsManager.h"
#include "progress/GemsHint.h"
#include "puzzle/Puzzle.h"
#include "screens/Album.h"
#include "screens/Gallery.h"
#include "screens/Settings.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/gallery/GalleryCaptions.h"
#include "screens/gallery/PreviewButton.h"
#include "storage/savedata/Player.h"
#include "support/VibrationRecorder.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "tests/screens/GalleryTestSupport.h"
#include "ui/Background.h"
#include "ui/ScrollView.h"
#include "ui/WidgetTemplates.h"

using Korrimond::PreviewButton;

namespace {

// Drives the real gallery through a stepped engine and checks it by its cells, headers, stored
// values and touch state. A test installs a catalogue first, sets the completion count where it
// matters, then calls Open(), since the list is built from both. Helpers then find cells by
// artwork name, and harness steps, counted at 60 to a second, move the animations on. Calling
// InitializeScrolls() a second time stands for a later visit, which shows what was stored and what
// was shown just once. The harness and the core object are made anew for each test.
class GalleryTest : public ::testing::Test {
protected:
    // Scenes and widget templates are registered here because opening the gallery, a dialog or the
    // settings looks them up later. The catalogue is left to the test, as its pack size and
    // artwork states differ from case to case. The two steps let the core object start before a
    // scene is opened.
    GalleryTest() {
        Engine::Screen::SetSize(1080, 1920);
        game = GalleryTesting::MakeCore();
        Ui::RegisterWidgetTemplates();
        MessageDialog::RegisterScene();
        Album::RegisterScene();
        Settings::RegisterScene();
        Gallery::RegisterScene();
        harness.Step(2);
    }
    // The body of a destructor runs before the members go, so the catalogue is unregistered while
    // the harness still lives. Without this the next test would begin with the last one's
    // catalogue registered.
    ~GalleryTest() override { GalleryTesting::RemoveCatalogue(); }

    // Pack headers and unlocking count from this statistic and not from the artworks' complete
    // flags, so a test can ask for 45 completions from a catalogue where nothing is finished. Call
    // it before Open(), as the build reads it.
    static void SetCompleted(int count) { StatisticsManager::Instance()->SetArtworksCompleteCount(count); }

    // Opens the gallery and steps until it has built its list.
    Gallery* Open() {
        Gallery::Open();
        Gallery* gallery = nullptr;
        // Finding the component is not enough, because the gallery exists before its list does; a
        // height above zero marks the list as built. The wait gives up after 120 steps, and the
        // result is null if no gallery came up, which is why callers assert on it.
        harness.StepUntil([&] {
            gallery = Engine::GameObject::FindObjectOfType<Gallery>();
            return gallery && gallery->ListHeight() > 0.0f;
        }, 120);
        return gallery;
    }

    // Pack 0 has no header, so entry 0 belongs to pack 1. References whose caption has gone are
    // passed over.
    static std::vector<std::string> Headers(Gallery* gallery) {
        std::vector<std::string> texts;
        for (const auto& header : gallery->PackHeaders())
            if (PackCaption* caption = header.Get()) texts.push_back(caption->Header());
        return texts;
    }
    // Cells carry the name of their artwork, "G0" onwards in catalogue order. Null means that no
    // such cell was built, as for an unavailable artwork, so a caller that isn't sure must check
    // before using it.
    static PreviewButton* Cell(Gallery* gallery, const std::string& name) {
        for (const auto& button : gallery->Buttons())
            if (PreviewButton* cell = button.Get(); cell && cell->GetGameObject()->Name() == name) return cell;
        return nullptr;
    }
    // A cell may have no number object at all, so the reference is tested before its active flag;
    // both cases count as not shown.
    static bool NumberShown(PreviewButton* cell) { return cell->previewNumber && cell->previewNumber->GetGameObject()->ActiveSelf(); }
    static bool ClosedShown(PreviewButton* cell) { return cell->lockedSprite && cell->lockedSprite->GetGameObject()->ActiveSelf(); }

    // Declared first, so it is built before the fixture's constructor body creates objects and is
    // destroyed after the vibration recorder.
    Engine::Harness harness;
    TestSupport::VibrationRecorder vibrations;
    Game* game = nullptr;
};

// ---- packs ----------------------------------------------------------------------------

TEST_F(GalleryTest, Gallery_PacksOpenedByCompletionsUnlockInOrderOnceAndTheIndexIsStored) {
    // Twenty to a pack puts the thresholds at 20, 40 and 60 completions. With 45, packs 1 and 2
    // are due and pack 3 is not, which leaves two packs to unlock one after the other.
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(80), 20);
    SetCompleted(45);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    // Until a pack has been opened its header shows the full count, so 45 stands even against a
    // need of 20. Once it is open, the next build caps the count at the need, giving "20/20" and
    // "40/40" further down.
    EXPECT_EQ(Headers(gallery), (std::vector<std::string>{"45/20", "45/40", "45/60"}));
    ASSERT_EQ(gallery->UnlockingPacks().size(), 2u);
    EXPECT_FALSE(game->ActiveTouch()) << "touch stays off while packs open";
    // Pack 0 is open, the cells of packs 1 to 3 are built closed.
    EXPECT_TRUE(NumberShown(Cell(gallery, "G0")));
    for (const char* name : {"G20", "G45", "G60"}) EXPECT_TRUE(ClosedShown(Cell(gallery, name))) << name;

    // Pack 1 opens completely before pack 2 starts.
    ASSERT_TRUE(harness.StepUntil([&] { return !Cell(gallery, "G39")->IsLocked(); }, 1200));
    // G20 to G39 make up pack 1, so at the step where G39 opens, G40 as the first cell of pack 2
    // must still wait. The stored index already reads 1 here, so leaving midway keeps the pack
    // that has finished.
    EXPECT_TRUE(Cell(gallery, "G40")->IsLocked());
    EXPECT_EQ(Gallery::LastOpenIndex(), 1);
    ASSERT_TRUE(harness.StepUntil([&] { return !gallery->IsPackOpeningRunning(); }, 1200));
    EXPECT_FALSE(Cell(gallery, "G59")->IsLocked());
    EXPECT_TRUE(Cell(gallery, "G60")->IsLocked()) << "pack 3 needs 60 completions";
    EXPECT_TRUE(NumberShown(Cell(gallery, "G59")));
    EXPECT_EQ(Gallery::LastOpenIndex(), 2);
    EXPECT_TRUE(game->ActiveTouch());

    // The next build shows the opened packs at once.
    gallery->InitializeScrolls();
    EXPECT_EQ(Headers(gallery), (std::vector<std::string>{"20/20", "40/40", "45/60"}));
    EXPECT_TRUE(gallery->UnlockingPacks().empty());
    EXPECT_TRUE(NumberShown(Cell(gallery, "G59")));
    EXPECT_FALSE(Cell(gallery, "G59")->IsLocked());
}

// A closed pack still lets two kinds of cell through: a finished artwork shows its painted
// picture, and a bundle artwork is unlocked but has neither lock nor number. The header reads
// "0/20" although G25 is complete, because it follows the statistic.
TEST_F(GalleryTest, Gallery_ClosedPacksShowTheLockExceptForCompleteAndBundleArtworks) {
    std::vector<GalleryTesting::Art> arts = GalleryTesting::Plain(60);
    arts[25].complete = true;
    arts[30].bundle = true;
    GalleryTesting::InstallCatalogue(arts, 20);
    SetCompleted(0);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    // The bundle artwork is not counted in its pack, so pack 1 reaches to G40.
    EXPECT_EQ(Headers(gallery), (std::vector<std::string>{"0/20", "0/40"}));
    EXPECT_TRUE(gallery->UnlockingPacks().empty());
    EXPECT_TRUE(NumberShown(Cell(gallery, "G19")));
    EXPECT_TRUE(ClosedShown(Cell(gallery, "G20")));
    PreviewButton* finished = Cell(gallery, "G25");
    ASSERT_NE(finished->_puzzle.Get(), nullptr);
    EXPECT_TRUE(finished->_puzzle->IsFullyPainted());
    EXPECT_FALSE(ClosedShown(finished));
    PreviewButton* bundle = Cell(gallery, "G30");
    EXPECT_FALSE(bundle->IsLocked());
    EXPECT_FALSE(ClosedShown(bundle));
    EXPECT_FALSE(NumberShown(bundle));
}

// The number counts available artworks outside bundles. G0 takes 1, G1 is skipped without a cell,
// G2 has a cell with number 0, and G3 goes on with 2. The count does not restart with a new pack,
// so G4 and G5 get 3 and 4.
TEST_F(GalleryTest, Gallery_NumbersRunAcrossPacksAndSkipUnavailableAndBundleArtworks) {
    std::vector<GalleryTesting::Art> arts = GalleryTesting::Plain(6);
    arts[1].available = false;
    arts[2].bundle = true;
    GalleryTesting::InstallCatalogue(arts, 2);
    SetCompleted(6);
    // Four countable artworks at two to a pack fill two packs, so index 5 already lies past the
    // last one.
    Gallery::SetLastOpenIndex(5);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(Cell(gallery, "G1"), nullptr) << "an unavailable artwork gets no cell";
    struct Case {
        const char* name;
        int number;
    };
    for (const Case& c : {Case{"G0", 1}, Case{"G2", 0}, Case{"G3", 2}, Case{"G4", 3}, Case{"G5", 4}}) {
        PreviewButton* cell = Cell(gallery, c.name);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->ArtworkData()->indexInGallery, c.number) << c.name;
    }
}

TEST_F(GalleryTest, Gallery_AnUnlockingPackOfTwelveOpensNineCellsAtIntervalsAndThreeTogether) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(24), 12);
    SetCompleted(12);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->UnlockingPacks().size(), 1u);
    // The cells are held in a vector of the test's own, so the sampling below does not depend on
    // the gallery's unlocking list while the pack opens.
    std::vector<Engine::Ref<PreviewButton>> cells = gallery->UnlockingPacks()[0].packButtons;
    ASSERT_EQ(cells.size(), 12u);
    // Minus one marks a cell not yet seen open, so the first step that finds it unlocked sets its
    // time and later steps leave it alone. The wait ends with the last cell, which belongs to the
    // group that opens last.
    std::vector<float> openedAt(12, -1.0f);
    harness.StepUntil([&] {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (openedAt[i] < 0.0f && !cells[i]->IsLocked()) openedAt[i] = Engine::Time::UnscaledTime();
        return openedAt.back() >= 0.0f;
    }, 1200);
    // With the first cell at time t, the ninth opens at t + 3.2 s and the tenth, eleventh and
    // twelfth together at t + 3.6 s. The tolerance of 0.02 s is a little more than one step of
    // 1/60 s, the finest the sampling can tell apart.
    for (int i = 1; i <= 9; ++i) EXPECT_NEAR(openedAt[i] - openedAt[i - 1], 0.4f, 0.02f) << "cell " << i + 1;
    EXPECT_FLOAT_EQ(openedAt[10], openedAt[9]);
    EXPECT_FLOAT_EQ(openedAt[11], openedAt[9]);
}

// ---- the list's position --------------------------------------------------------------

TEST_F(GalleryTest, Gallery_ListOpensAtItsTopWithoutAStoredPositionAndOnTheLastTappedCellWithOne) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(40), 40);
    SetCompleted(0);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    const float height = gallery->ListHeight();
    // Forty cells at two to a line make 20 lines of 450, and 110 more for the space above and
    // below them: 9110 in all. One pack of 40 means that no pack header adds to it.
    EXPECT_FLOAT_EQ(height, 450.0f * 20 + 110.0f);
    // The content's position is that of its middle. For a height of 9110 on a screen of 1920 the
    // top alignment is -(9110 - 1920) / 2 = -3595.
    Engine::RectTransform* content = gallery->_myWorksScrollView->Content();
    const float screen = Background::Instance() ? Background::Instance()->Height() : 1920.0f;
    EXPECT_FLOAT_EQ(content->LocalPosition().y, -(height - screen) / 2.0f) << "the list's top stands at the view's top";

    // The 31st cell starts a match; the next build puts it in the view's middle.
    PreviewButton* cell = Cell(gallery, "G30");
    cell->TrySwitchToGameplay();
    const float stored = CustomPlayerPrefs::GetFloat(Gallery::LAST_POSITION_KEY, 0.0f);
    EXPECT_FLOAT_EQ(stored, -(100.0f + 15 * 450.0f + 225.0f)) << "the cell's centre below the list's top";
    gallery->InitializeScrolls();
    // The build places the content at -4555 + 7075 = 2520. The cell lies 4555 - 7075 = -2520 from
    // the content's middle, so the two cancel and the cell ends up in the centre of the view.
    EXPECT_FLOAT_EQ(content->LocalPosition().y, -height / 2.0f - stored);
    const Engine::Vector3 centre = Cell(gallery, "G30")->GetGameObject()->GetTransform()->Position();
    EXPECT_NEAR(centre.y - content->Parent()->Position().y, 0.0f, 1.0f) << "the stored cell stands in the middle";
}

// ---- cells ----------------------------------------------------------------------------

TEST_F(GalleryTest, Gallery_AFreshCompletionIsRevealedAtTheFirstBuildOnly) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(4, 2), 20);
    SetCompleted(2);
    // The flag must be set before the gallery opens, because the build reads it to choose the
    // reveal and clears it at the same time. That is why the second build finds nothing left to
    // reveal.
    ArtworksLibrary::Instance()->GetArtworkByName("G1")->isNeedShowUnlockAnimation = true;
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    PreviewButton* fresh = Cell(gallery, "G1");
    PreviewButton* seen = Cell(gallery, "G0");
    EXPECT_TRUE(seen->_puzzle->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(fresh->_puzzle->GetGameObject()->ActiveSelf()) << "the fresh picture comes in later";
    EXPECT_FALSE(fresh->ArtworkData()->isNeedShowUnlockAnimation) << "the reveal plays once";
    ASSERT_TRUE(harness.StepUntil([&] { return fresh->_puzzle->GetGameObject()->ActiveSelf(); }, 60));
    EXPECT_NE(fresh->idleEffect.Get(), nullptr) << "sparkles come with the picture";
    // The picture comes in oversized and shrinks to its normal size. This has to be checked at the
    // step it appears; the 90 steps after it, a second and a half, see the shrinking through.
    EXPECT_GT(fresh->_puzzle->GetGameObject()->GetTransform()->LocalScale().x, 1.2f);
    harness.Step(90);
    EXPECT_NEAR(fresh->_puzzle->GetGameObject()->GetTransform()->LocalScale().x, 1.0f, 1e-3f);

    gallery->InitializeScrolls();
    fresh = Cell(gallery, "G1");
    EXPECT_TRUE(fresh->_puzzle->GetGameObject()->ActiveSelf()) << "the next build shows the picture at once";
    EXPECT_TRUE(fresh->_puzzle->IsFullyPainted());
}

// One completion of the four needed keeps pack 1 closed. G4 is therefore closed and unfinished, G5
// closed but finished, and G1 open.
TEST_F(GalleryTest, Gallery_ATapStartsOpenAndFinishedCellsButNotAClosedUnfinishedOne) {
    std::vector<GalleryTesting::Art> arts = GalleryTesting::Plain(8);
    arts[5].complete = true;
    GalleryTesting::InstallCatalogue(arts, 4);
    SetCompleted(1);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    int starts = 0;
    PreviewButton::OnSwitchToGameplay().Add([&starts] { ++starts; });
    struct Case {
        const char* name;
        bool starts;
    };
    for (const Case& c : {Case{"G4", false}, Case{"G5", true}, Case{"G1", true}}) {
        PreviewButton* cell = Cell(gallery, c.name);
        ASSERT_NE(cell, nullptr) << c.name;
        int tried = 0;
        // Just the Started result is counted, so a refused tap that reports some other result
        // leaves the count at 0.
        cell->TriedToStart.Add([&tried](PreviewButton::Result result) { tried += result == PreviewButton::Result::Started; });
        // A start leaves touch off, so it is switched on again before each case; otherwise the
        // check after G1 would see what G5 left behind. The start counter runs on over the cases,
        // hence the difference from its earlier value.
        game->SetActiveTouch(true);
        const int before = starts;
        cell->TrySwitchToGameplay();
        EXPECT_EQ(starts - before, c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(tried, c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(game->ActiveTouch(), !c.starts) << c.name << ": a start keeps touch off for the match";
        if (c.starts) {
            EXPECT_EQ(Player::Instance().CurrentArtworkData.Name.value_or(""), c.name);
        }
    }
}

// The lock state changes inside the call, while the lock's fade and the number follow over the
// next steps. Code that asks IsLocked() during the animation already gets the open answer.
TEST_F(GalleryTest, PreviewButton_PlayUnlockOpensAClosedCellAtOnceAndGrowsItsNumberIn) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(8), 4);
    SetCompleted(0);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    PreviewButton* cell = Cell(gallery, "G6");
    ASSERT_TRUE(cell->IsLocked());
    cell->PlayUnlock();
    EXPECT_FALSE(cell->IsLocked()) << "open before its animation ends";
    ASSERT_NE(cell->previewNumber.Get(), nullptr);
    harness.Step(30);
    EXPECT_NEAR(cell->lockedSprite->GetColor().a, 0.0f, 1e-3f);
    ASSERT_TRUE(cell->previewNumber->numberSprites[0]->GetGameObject()->ActiveSelf());
    // G6 is the seventh artwork, so its single digit stands in the first place.
    EXPECT_EQ(cell->previewNumber->numberSprites[0]->Sprite()->Name(), "7");
    // A second call leaves the open cell as it is.
    Engine::Ref<PreviewNumber> number = cell->previewNumber;
    cell->PlayUnlock();
    EXPECT_EQ(cell->previewNumber.Get(), number.Get());
}

// Video and subscribe labels depend on both the type and the open state: G0 and G1 are both video,
// but G1 is open and has no label. The new label follows its own flag, here on a free artwork.
TEST_F(GalleryTest, PreviewButton_LabelsFollowTheArtworkTypeAndItsNewFlag) {
    std::vector<GalleryTesting::Art> arts = GalleryTesting::Plain(4);
    arts[0].type = ArtworkType::Video;
    arts[0].open = false;
    arts[1].type = ArtworkType::Video;
    arts[2].type = ArtworkType::Subscribe;
    arts[2].open = false;
    arts[3].isNew = true;
    GalleryTesting::InstallCatalogue(arts, 20);
    SetCompleted(0);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    EXPECT_NE(Cell(gallery, "G0")->_videoLabel.Get(), nullptr);
    EXPECT_EQ(Cell(gallery, "G1")->_videoLabel.Get(), nullptr) << "an open video artwork shows no video label";
    EXPECT_NE(Cell(gallery, "G2")->_socialLinkLabel.Get(), nullptr);
    EXPECT_NE(Cell(gallery, "G3")->_newLabel.Get(), nullptr);
    EXPECT_EQ(Cell(gallery, "G1")->_newLabel.Get(), nullptr);
}

// There are three places, so 1234 shows its first three digits. It also gets a spacing of 0 and
// not the -313 of a three-digit number, because the spacing goes by the count of digits in the
// value.
TEST_F(GalleryTest, PreviewNumber_SpacingFollowsTheDigitCountAndPlacesShowTheDigits) {
    Engine::GameObject* object = Engine::GameObject::Instantiate(Engine::Template::Find(PreviewNumber::TEMPLATE));
    object->SetActive(true);
    auto* number = object->GetComponent<PreviewNumber>();
    ASSERT_EQ(number->numberSprites.size(), 3u);
    struct Case {
        int value;
        float spacing;
        const char* shown;
    };
    for (const Case& c : {Case{7, 0.0f, "7"}, Case{12, -350.0f, "12"}, Case{123, -313.0f, "123"}, Case{1234, 0.0f, "123"}}) {
        number->SetNumber(c.value);
        EXPECT_FLOAT_EQ(number->Spacing(), c.spacing) << c.value;
        const std::string shown = c.shown;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            Engine::SpriteRenderer* place = number->numberSprites[i].Get();
            EXPECT_TRUE(place->GetGameObject()->ActiveSelf()) << c.value;
            ASSERT_NE(place->Sprite(), nullptr);
            EXPECT_EQ(place->Sprite()->Name(), std::string(1, shown[i])) << c.value;
        }
    }
    int calls = 0;
    // Two digits fade in, yet the callback must come once. Both the alpha of 0 straight after the
    // call and the 40 steps, about 0.67 s against a fade of 0.3 s, rest on the fade running over
    // steps and not at once.
    number->ShowNumbers(42, 0.3f, [&calls] { ++calls; });
    EXPECT_FLOAT_EQ(number->numberSprites[0]->GetColor().a, 0.0f);
    harness.Step(40);
    EXPECT_EQ(calls, 1) << "the first fade to end calls back, once";
    EXPECT_GT(number->numberSprites[1]->GetColor().a, 0.5f);
}

// ---- leaving --------------------------------------------------------------------------

TEST_F(GalleryTest, Gallery_BackKeyAsksBeforeQuittingAndANoKeepsTheGallery) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(4), 20);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    harness.Step(30);
    // The refusal comes first, as the same gallery has to survive it and ask again; the acceptance
    // ends the run and so must be last.
    for (const char* answer : {"NEGATIVE", "POSITIVE"}) {
        gallery->BackButtonPressed();
        MessageDialog* question = nullptr;
        // The search assigns the dialog inside the condition, so the pointer is set by the time
        // the wait succeeds. The 30 steps after it give the dialog time to come in before it is
        // answered.
        ASSERT_TRUE(harness.StepUntil([&] { return (question = Engine::GameObject::FindObjectOfType<MessageDialog>()) != nullptr; }, 60));
        harness.Step(30);
        EXPECT_TRUE(question->IsQuestion());
        EXPECT_EQ(question->DialogData().message, Engine::LocalizationManager::TextOrKey(Gallery::EXIT_KEY));
        question->Close(answer);
        harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<MessageDialog>() == nullptr; }, 120);
        harness.Step(2);
        EXPECT_EQ(harness.GetRuntime().HasQuit(), std::string(answer) == "POSITIVE") << answer;
    }
}

TEST_F(GalleryTest, Gallery_TheSettingsVisitBringsTheGalleryBackOnlyOnceTheSettingsHaveClosed) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(4), 20);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    harness.Step(30);
    gallery->OpenSettings();
    Settings* settings = nullptr;
    ASSERT_TRUE(harness.StepUntil([&] { return (settings = Engine::GameObject::FindObjectOfType<Settings>()) != nullptr; }, 120));
    // A second and a half is long enough for a return that did not wait for the settings to show
    // itself as an active gallery.
    harness.Step(90);
    EXPECT_FALSE(gallery->GetGameObject()->ActiveSelf()) << "the gallery stays hidden while the settings are up";
    EXPECT_TRUE(game->ActiveTouch()) << "the settings take touches";
    settings->Close();
    ASSERT_TRUE(harness.StepUntil([] { return Engine::GameObject::FindObjectOfType<Settings>() == nullptr; }, 240));
    ASSERT_TRUE(harness.StepUntil([&] { return gallery->GetGameObject()->ActiveSelf(); }, 240));
    ASSERT_TRUE(harness.StepUntil([&] { return game->ActiveTouch(); }, 240)) << "the gallery takes touches again once it is in";
    // The gallery was hidden and shown again, not opened anew; a second instance would mean that
    // the way back had loaded another scene.
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Gallery>().size(), 1u);
}

TEST_F(GalleryTest, Gallery_OneGemsHintAtATimeAndItGoesWhenItHasHidden) {
    // Registered here because the fixture's constructor leaves this template out.
    Korrimond::GemsHint::RegisterTemplate();
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(4), 20);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    gallery->TryShowGemsHint(true);
    // Asked for before a single step has run, so the second call must be turned away by state that
    // the first one set at once.
    gallery->TryShowGemsHint(false);
    harness.Step();
    EXPECT_TRUE(gallery->IsGemsHintShown());
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Korrimond::GemsHint>().size(), 1u) << "a second hint is ignored";
    // Half a second in, four seconds shown, half a second out.
    ASSERT_TRUE(harness.StepUntil([&] { return !gallery->IsGemsHintShown(); }, 600));
    // The hint's object is looked for one step after the gallery has let go of it, which gives the
    // removal time to take effect.
    harness.Step();
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<Korrimond::GemsHint>().empty());
    gallery->TryShowGemsHint(false);
    EXPECT_TRUE(gallery->IsGemsHintShown()) << "a new hint once the last has gone";
}

TEST_F(GalleryTest, Gallery_EveryFiveSecondsOneCellsFramesTurnAQuarter) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(3), 20);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    // Counts the cells whose first frame is turned by more than one degree either way. The
    // threshold keeps rounding out of the count, and a cell without frames is passed over.
    auto turned = [&] {
        int count = 0;
        for (const auto& button : gallery->Buttons())
            if (PreviewFrames* frames = button->Frames.Get())
                count += std::abs(frames->_frame0->GetTransform()->LocalEulerAngles().z) > 1.0f ? 1 : 0;
        return count;
    };
    // The first period only gathers the cells; the second turns one of them.
    harness.Step(static_cast<int>(5.5f * 60));
    EXPECT_EQ(turned(), 0);
    // Half a second past a period's end lets a turn that began there become visible. The first
    // wait passes the 5 s mark and the second the 10 s mark, so two periods have ended and one has
    // turned a cell.
    harness.Step(static_cast<int>(5.0f * 60));
    EXPECT_EQ(turned(), 1);
}

// The page changes as soon as a switch is accepted, before its 0.3 s animation has ended. The
// reverse switch is asked for with no step between, so the page staying on Gallery shows that it
// was dropped and not queued.
TEST_F(GalleryTest, Gallery_APageSwitchAskedForWhileOneRunsIsIgnored) {
    GalleryTesting::InstallCatalogue(GalleryTesting::Plain(4), 20);
    Gallery* gallery = Open();
    ASSERT_NE(gallery, nullptr);
    harness.Step(30);
    ASSERT_EQ(Gallery::CurrentPage(), Gallery::GalleryPage::MyWorks);
    gallery->SwitchPages(Gallery::GalleryPage::MyWorks, Gallery::GalleryPage::Gallery, 0.3f);
    gallery->SwitchPages(Gallery::GalleryPage::Gallery, Gallery::GalleryPage::MyWorks, 0.3f);
    EXPECT_EQ(Gallery::CurrentPage(), Gallery::GalleryPage::Gallery);
    // Half a second outlasts the 0.3 s switch. After that the page left behind is inactive, and
    // the gallery accepts a switch again.
    harness.Step(30);
    EXPECT_TRUE(gallery->_galleryScrollView->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(gallery->_myWorksScrollView->GetGameObject()->ActiveSelf());
    gallery->SwitchPages(Gallery::GalleryPage::Gallery, Gallery::GalleryPage::MyWorks, 0.3f);
    EXPECT_EQ(Gallery::CurrentPage(), Gallery::GalleryPage::MyWorks) << "a switch after the last has ended runs";
}

} // namespace
