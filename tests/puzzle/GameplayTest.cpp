// The match screen: loading a match, dragging the sphere (also after the window is resized),
// the queue of pieces, its completion up to the result screen, the sphere-or-picture switch
// of the completion animation, and the back key.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "GameplayTestSupport.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "common/helpers/Help.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/testing/LogCapture.h"
#include "progress/achievements/AchievementsManager.h"
#include "puzzle/Puzzle.h"
#include "screens/ResultScreen.h"
#include "ui/MultiplyLocalized.h"

namespace {

// The counter of an achievement in the achievements file.
int AchievementValue(AchievementType type) {
    // Callers read this before and after a match and compare the difference, so a test does not
    // depend on the value the counter starts from.
    return AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(type)->currentValue;
}

using namespace GameplayTesting;
using ::testing::ElementsAre;

// PieceIds, OneToPieces and StoredInt only read or build values. Complete drives the harness and
// uses the fixture's address as the key of its listener, which is why it alone is not static.
class GameplayTest : public GameplayFixture {
protected:
    // The polygon ids of the sphere's pieces, sorted.
    static std::vector<int> PieceIds(SphereObject* sphere) {
        std::vector<int> ids;
        // Piece names are "Pixel" and a number of at least three digits; dropping the five letters
        // leaves the polygon id, so "Pixel007" gives "007" and then 7. A name without digits there
        // would make std::stoi throw.
        for (const auto& piece : sphere->Polygons()) ids.push_back(std::stoi(piece->GetGameObject()->Name().substr(5)));
        // The pieces are made in a random order. Sorting lets a test compare them with 1, 2, 3 and
        // so on, and puts equal ids side by side, where std::adjacent_find can see them.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The ids a full sphere must hold. They start at 1 because an Idx of 0 marks an empty record,
    // so a sorted list equal to this one has no gap, no duplicate and no empty record.
    static std::vector<int> OneToPieces() {
        std::vector<int> ids(PIECES);
        for (int i = 0; i < PIECES; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
        return ids;
    }
    // The int stored under `key` in the preferences file on disk (not the store in memory).
    static std::optional<int> StoredInt(const char* key) {
        const std::optional<std::string> text = Engine::Files::ReadAllText(Engine::PlayerPrefs::FilePath());
        if (!text) return std::nullopt;
        // With exceptions turned off, text that is not JSON gives a discarded value. That value is
        // not an object, so the check below answers nullopt, as it does for an absent file or key.
        const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        // The order of the checks matters: root is const, and the const operator[] must not be
        // asked for a key that is not there. Each contains() therefore comes before the lookup it
        // guards.
        if (!root.is_object() || !root.contains("int") || !root["int"].contains(key)) return std::nullopt;
        return root["int"][key].get<int>();
    }
    // Turns the sphere to the picture and steps until the match has registered its
    // completion.
    bool Complete(Gameplay* screen) {
        // False comes back in two cases: the sphere never gets to collecting, or the completion is
        // not announced within the 600 steps below. Callers assert on the result, so a stuck match
        // fails at that point and not in a later check.
        if (!StepUntilCollecting(screen)) return false;
        // A tutorial sphere may still be turning to its start rotation.
        harness->Step(60);
        bool achieved = false;
        // The listener is in place before DebugComplete runs, so the event cannot slip by unheard.
        // It writes to a local variable by reference and so must not outlive this call.
        SphereObject::OnTargetAchieved() += Engine::Delegate<void(float, int)>::Keyed(this, [&achieved](float, int) { achieved = true; });
        screen->DebugComplete();
        const bool done = harness->StepUntil([&] { return achieved; }, 600);
        // The key identifies the listener, not the lambda, so an empty body is enough to remove
        // the one added above. This runs after a timeout too, before the variable it writes to
        // goes away.
        SphereObject::OnTargetAchieved() -= Engine::Delegate<void(float, int)>::Keyed(this, [](float, int) {});
        return done;
    }
};

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

TEST_F(GameplayTest, Load_MarksTheStateSeenCountsTheMatchAndFillsTheSphereOnce) {
    CompleteTutorial();
    // Read after CompleteTutorial, so whatever that call adds to the statistics is already in the
    // number and the check below sees only the match opened here.
    const int matchesBefore = Statistics()->MatchCount();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);

    // The saved state is no longer new, on disk too.
    ArtworkData* apple = library->GetArtworkByName("Apple");
    EXPECT_FALSE(apple->CachedStateData().IsNew());
    // Loaded afresh from storage, apart from the cached state checked above: a flag changed only
    // in memory would pass the first check and fail this one. The unique_ptr takes ownership of
    // the loaded state.
    std::unique_ptr<ArtworkStateData> stored(ArtworkStateData::Load("Apple"));
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->IsNew());

    EXPECT_TRUE(screen->IsGameStarted());
    EXPECT_TRUE(screen->IsCanSkip());
    EXPECT_TRUE(screen->DataProperty()->ArtworkStateData->Edited);
    EXPECT_EQ(Statistics()->MatchCount(), matchesBefore + 1);
    EXPECT_EQ(CountOf("match_start"), 1);
    EXPECT_THAT(Keys(*Last("match_start")), ElementsAre("match_type", "match_number", "sec_in_game", "session_number"));
    EXPECT_EQ(std::get<std::string>(*Last("match_start")->Find("match_type")), "Apple");

    // One piece per polygon, each polygon once, and nothing left in the queue.
    EXPECT_EQ(PieceIds(screen->SphereObject()), OneToPieces());
    EXPECT_TRUE(screen->PolygonsQueue().empty());
    EXPECT_TRUE(StepUntilCollecting(screen));
}

// CompleteTutorial is left out on purpose, as the match under test is the tutorial's own. The
// finger is looked for twice, right after opening and again 70 steps later; the first look shows
// that it comes with a delay and is not made along with the match.
TEST_F(GameplayTest, Load_TutorialMatchSendsItsStartAndStartsTheFingerAfterASecond) {
    Gameplay* screen = Open(TutorialRecord());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(CountOf("match_start"), 1);
    EXPECT_EQ(CountOf("tutorial_1_start"), 1);
    ASSERT_NE(Last("tutorial_1_start"), nullptr);
    EXPECT_FALSE(Last("tutorial_1_start")->parameters.has_value());
    EXPECT_EQ(screen->CurrentTutorialFinger(), nullptr);
    harness->Step(70);
    ASSERT_NE(screen->CurrentTutorialFinger(), nullptr);
    EXPECT_EQ(screen->CurrentTutorialFinger()->CurrentType(), TutorialType::LeftToRight);
}

// An artwork with a null mesh still gets its state made and marked as seen, but the load ends
// there: no pieces, no started match, no skipping and not even a match_start event.
TEST_F(GameplayTest, Load_WithoutAMeshStopsAfterTheStateIsSaved) {
    CompleteTutorial();
    auto record = Record("Apple");
    auto orphan = std::make_unique<ArtworkData>("Orphan", nullptr);
    record->ArtworkData = orphan.get();
    // Emptied so that the load has to make a state itself; the one Record supplied belongs to
    // Apple, not to the orphan.
    record->ArtworkStateData = nullptr;
    Gameplay* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(record->ArtworkStateData, nullptr) << "a fresh state is made for the record";
    EXPECT_FALSE(orphan->CachedStateData().IsNew());
    EXPECT_FALSE(screen->IsGameStarted());
    EXPECT_FALSE(screen->IsCanSkip());
    EXPECT_EQ(screen->SphereObject()->Count(), 0);
    EXPECT_TRUE(analytics.empty());
    // The orphan is a local of this test and the harness a member of the fixture. Locals are
    // destroyed first, so without this reset the screen would still hold a pointer to a deleted
    // artwork while the harness shuts down.
    harness.reset();  // the screen goes before the artwork it points to
}

TEST_F(GameplayTest, Load_TakesTheHardFlagOfACompletedArtworkFromItsSavedState) {
    CompleteTutorial();
    // Both values are tried, so a screen that always answers the same cannot pass. The second
    // round also begins with the first round's match on screen and goes through a real switch.
    for (bool stored : {true, false}) {
        ArtworkStateData& saved = library->GetArtworkByName("Pear")->CachedStateData();
        saved.SetIsComplete(true);
        saved.SetIsHardArtwork(stored);
        Gameplay* previous = Gameplay::Current();
        // When no match is current there is no scene to leave, and a default Engine::Scene is
        // passed in its place. The tests of the queue below start their matches in the same way.
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), Record("Pear"));
        Gameplay* screen = StepUntilNewScreen(previous);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->IsHardArtwork(), stored);
    }
}

TEST_F(GameplayTest, Switch_FreesTheLeavingSphereAndItsPiecesOnAnEarlierFrameThanTheNextMatchIsBuiltOn) {
    CompleteTutorial();
    Gameplay* first = Open(Record("Apple"));
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->SphereObject()->Polygons().empty());
    // The references turn false once their object is destroyed, which is how the loop below
    // notices it. Plain pointers would dangle and could not be tested.
    const Engine::Ref<SphereObject> sphere(first->SphereObject());
    const Engine::Ref<Polygon> piece(first->SphereObject()->Polygons().front().Get());
    // A value of -1 means "not seen yet". The checks against zero at the end are needed for that
    // reason: -1 is also less than builtOn, so a sphere that was never freed would otherwise pass.
    int frame = 0, sphereGoneAfter = -1, pieceGoneAfter = -1, builtOn = -1;
    SphereObject::OnSphereStateChange() += Engine::Delegate<void(SphereState)>::Keyed(this, [&](SphereState state) {
        // Only the first Initializing counts, as it marks the frame on which the next match starts
        // to build its sphere.
        if (state == SphereState::Initializing && builtOn < 0) builtOn = frame;
    });
    Gameplay::Switch(first->GetGameObject()->GetScene(), Record("Pear"));
    while (frame < 600 && builtOn < 0) {
        // Counted up before the step, so the listener, which runs inside the step, and the two
        // checks after it use the same number. Freed in step 4 and built in step 5 gives 4 < 5 and
        // passes; both in step 5 gives 5 < 5 and fails.
        ++frame;
        harness->Step();
        if (!sphere && sphereGoneAfter < 0) sphereGoneAfter = frame;
        if (!piece && pieceGoneAfter < 0) pieceGoneAfter = frame;
    }
    // The listener writes to locals of this test, so it is removed before the first ASSERT that
    // could leave the function early.
    SphereObject::OnSphereStateChange() -= Engine::Delegate<void(SphereState)>::Keyed(this, [](SphereState) {});
    ASSERT_GT(builtOn, 0);
    EXPECT_GT(sphereGoneAfter, 0);
    EXPECT_LT(sphereGoneAfter, builtOn);
    EXPECT_GT(pieceGoneAfter, 0);
    EXPECT_LT(pieceGoneAfter, builtOn);
    EXPECT_NE(StepUntilNewScreen(nullptr), nullptr);
}

// A horizontal drag of 150 pixels from `start` through the engine's input, over ten frames.
void Drag(Engine::Harness& harness, const Engine::Vector2& start) {
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, start);
    harness.Step();
    for (int i = 1; i <= 10; ++i) {
        // Each frame moves the finger 15 pixels on, so the tenth reaches 150. The touch then ends
        // at that same place, and lifting the finger adds no jump of its own.
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Moved, start + Engine::Vector2(15.0f * static_cast<float>(i), 0.0f));
        harness.Step();
    }
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, start + Engine::Vector2(150.0f, 0.0f));
    harness.Step(2);
}

bool Turned(const Engine::Quaternion& before, const Engine::Quaternion& after) {
    // A quaternion and its negative stand for the same rotation, hence the absolute value. For
    // unit quaternions the dot product is the cosine of half the angle between them: 0.9999 is
    // about 0.8 degrees, so turns under roughly 1.6 degrees count as standing still.
    return std::fabs(Engine::Quaternion::Dot(before, after)) < 0.9999f;
}

TEST_F(GameplayTest, Drag_ThroughTheEnginesInputTurnsTheMatchSphere) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    harness->Step(240);  // the arrival's spin has stopped
    SphereObject* sphere = screen->SphereObject();
    const Engine::Quaternion before = sphere->SphereTransform()->Rotation();
    Drag(*harness, Engine::Vector2(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f));
    // The ten moves of the drag make up one swipe: the count goes by touches, not by moved events.
    EXPECT_EQ(sphere->SwipeCount(), 1);
    EXPECT_TRUE(screen->IsTouched());
    EXPECT_TRUE(Turned(before, sphere->SphereTransform()->Rotation())) << "the sphere turned";
}

// The window is resized during a match: the match's picture takes the window's new size, so
// it keeps its proportions and the sphere shows in the middle of the window; a drag that
// starts on the sphere turns it, one that starts beside the picture does not.
TEST_F(GameplayTest, Resize_TheMatchFollowsTheWindowAndDragsTurnTheSphereWhereItShows) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    harness->Step(240);
    // The size changes only after the match has been built and has come to rest, so the checks
    // below cover a picture that had to be adapted and not one made at this size. A single step is
    // all the match gets to follow.
    Engine::Screen::SetSize(1200, 700);
    harness->Step();

    Engine::Camera* camera = screen->postProcessingCamera.Get();
    ASSERT_NE(camera, nullptr);
    Engine::RenderTexture* picture = camera->TargetTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(screen->renderImage->Texture(), picture) << "the screen still shows the camera's picture";
    EXPECT_EQ(picture->Width(), 1200);
    EXPECT_EQ(picture->Height(), 700);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1200.0f / 700.0f) << "the picture keeps its proportions";
    SphereObject* sphere = screen->SphereObject();
    const Engine::Vector3 shown = camera->WorldToScreenPoint(sphere->GetTransform()->Position());
    EXPECT_NEAR(shown.x, 600.0f, 1.0f);
    EXPECT_NEAR(shown.y, 350.0f, 1.0f);

    // The sphere covers the reference's 1080 world units across, about 400 of the 1200 pixels.
    struct Case {
        const char* where;
        Engine::Vector2 start;
        bool turns;
    };
    // Around the middle at 600 the sphere spans roughly 400 to 800. The first drag runs from 100
    // to 250 and stays outside; the second runs from 560 to 710 and stays inside. The drag that
    // must turn nothing comes first, so no movement left over from the other one can reach its
    // comparison.
    const Case cases[] = {
        {"beside the picture", {100.0f, 350.0f}, false},
        {"on the sphere", {560.0f, 350.0f}, true},
    };
    int swipes = sphere->SwipeCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Engine::Quaternion before = sphere->SphereTransform()->Rotation();
        Drag(*harness, c.start);
        EXPECT_EQ(Turned(before, sphere->SphereTransform()->Rotation()), c.turns);
        EXPECT_EQ(sphere->SwipeCount(), swipes + (c.turns ? 1 : 0));
        // Carried over to the next case, so each drag is measured against the count just before
        // it.
        swipes = sphere->SwipeCount();
    }
}

// ---------------------------------------------------------------------------------------
// The queue of pieces
// ---------------------------------------------------------------------------------------

TEST_F(GameplayTest, Queue_TakesOnlyRecordsThatBothTheProgressAndThePuzzleHave) {
    CompleteTutorial();
    struct Case {
        const char* name;
        int progressEntries;
        int expectedPieces;
    };
    // The quad mesh's records end in empty slots (a record per four indices); a state saved
    // for another version of the mesh may be longer or shorter than the mesh.
    const Case cases[] = {
        {"as saved for this mesh", PIECES, PIECES},
        {"longer than the records", 3 * PIECES, PIECES},
        {"shorter than the mesh", PIECES - 5, PIECES - 5},
        {"empty", 0, 0},
    };
    // The longer progress is the telling case: it no longer cuts off the trailing empty records,
    // so only the check of their Idx keeps them from becoming pieces. With progress for exactly
    // PIECES entries the cut alone would hide them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gameplay* previous = Gameplay::Current();
        auto record = Record("Apple");
        record->ArtworkStateData->Progress.assign(static_cast<std::size_t>(c.progressEntries), 0.0f);
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), record);
        Gameplay* screen = StepUntilNewScreen(previous);
        ASSERT_NE(screen, nullptr);
        // A precondition of the test: without empty records at the end, the check that no piece
        // comes from one would prove nothing.
        EXPECT_GT(screen->PolygonsData().size(), static_cast<std::size_t>(PIECES)) << "the puzzle hands over trailing empty records";
        const std::vector<int> ids = PieceIds(screen->SphereObject());
        EXPECT_EQ(static_cast<int>(ids.size()), c.expectedPieces);
        EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end()) << "no polygon twice";
        EXPECT_TRUE(std::none_of(ids.begin(), ids.end(), [](int id) { return id < 1; })) << "no empty record";
    }
}

TEST_F(GameplayTest, Queue_LoadMakesThePiecesInTheOrderOfRandomPicksOverTheRefreshedQueue) {
    CompleteTutorial();
    // The progress as long as the mesh, longer, shorter and empty: the queue the load fills
    // from is cut to both the progress and the records.
    for (const int progressEntries : {PIECES, 3 * PIECES, PIECES - 5, 0}) {
        SCOPED_TRACE(progressEntries);
        Gameplay* previous = Gameplay::Current();
        auto record = Record("Apple");
        record->ArtworkStateData->Progress.assign(static_cast<std::size_t>(progressEntries), 0.0f);
        // A copy of the shared generator, not a reference, since the load moves the original on.
        // The comparison holds only while the load draws nothing else from it before the picks; a
        // new random call placed ahead of them would break this test.
        const SubtractiveRandom before = Help::Random();
        Gameplay::Switch(previous ? previous->GetGameObject()->GetScene() : Engine::Scene(), record);
        Gameplay* screen = StepUntilNewScreen(previous);
        ASSERT_NE(screen, nullptr);
        // The picks replayed on a copy of the generator as it was before the load, over the
        // queue RefreshPolygonsQueue makes: a random place in what is left, taken out.
        SubtractiveRandom replay = before;
        std::vector<int> queue;
        const std::vector<PolygonData>& records = screen->PolygonsData();
        // The same two limits as in the load: stop at the shorter of records and progress, then
        // leave out records without a polygon.
        for (std::size_t i = 0; i < std::min(records.size(), static_cast<std::size_t>(progressEntries)); ++i)
            if (records[i].Idx > 0) queue.push_back(records[i].Idx);
        std::vector<std::string> expected;
        while (!queue.empty()) {
            // A random place in what is left, with no draw for the last one. From {1, 2, 3}, a
            // draw of 1 takes out 2 and leaves {1, 3}; a draw of 0 then takes 1, and 3 follows
            // without a draw.
            const int idx = queue.size() >= 2 ? replay.Next(static_cast<int>(queue.size())) : 0;
            char name[32];
            std::snprintf(name, sizeof name, "Pixel%03d", queue[static_cast<std::size_t>(idx)]);
            expected.emplace_back(name);
            // The rest keeps its order, which decides what the later draws mean. Filling the gap
            // with the last entry would give other names for the same random numbers.
            queue.erase(queue.begin() + idx);
        }
        // The pieces in the order they were made: the turning transform's children.
        Engine::Transform* turning = screen->SphereObject()->SphereTransform();
        std::vector<std::string> made;
        // New pieces are added as the last child, so walking the children gives the order in which
        // they were made. PieceIds would not do here, because it sorts.
        for (int i = 0; i < turning->ChildCount(); ++i) made.push_back(turning->GetChild(i)->GetGameObject()->Name());
        EXPECT_EQ(made, expected);
        EXPECT_TRUE(screen->PolygonsQueue().empty());
    }
}

TEST_F(GameplayTest, Queue_RestartClearsTheProgressAndHistoryAndStillMakesEveryPiece) {
    CompleteTutorial();
    auto record = Record("Apple");
    record->isRestarted = true;
    // Progress and history are filled with values a cleared state cannot have, so the checks below
    // can tell clearing from leaving alone.
    record->ArtworkStateData->Progress.assign(static_cast<std::size_t>(PIECES), 1.0f);
    record->ArtworkStateData->History = {3, 1, 2};
    Gameplay* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(record->ArtworkStateData->History.empty());
    EXPECT_TRUE(std::all_of(record->ArtworkStateData->Progress.begin(), record->ArtworkStateData->Progress.end(),
                            [](float value) { return value == 0.0f; }));
    EXPECT_EQ(PieceIds(screen->SphereObject()), OneToPieces());
}

TEST_F(GameplayTest, CreatePolygon_AnswersFalseOnceTheQueueIsEmptyOrTheIndexIsOutside) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    const int pieces = screen->SphereObject()->Count();
    // The load has used up the queue, so there is nothing to hand out. The calls after the refresh
    // test the index against a full queue instead.
    EXPECT_FALSE(screen->CreatePolygon(true, -1));
    screen->RefreshPolygonsQueue();
    ASSERT_EQ(static_cast<int>(screen->PolygonsQueue().size()), PIECES);
    // Valid places run from 0 to PIECES - 1, so PIECES is the first one outside. The call after it
    // takes the last valid place and shortens the queue by one.
    EXPECT_FALSE(screen->CreatePolygon(true, PIECES));
    EXPECT_TRUE(screen->CreatePolygon(true, PIECES - 1));
    // The refresh queues polygons that are already on the sphere, and CreatePolygon does not turn
    // them down. The sphere now holds one piece more than the puzzle has polygons.
    EXPECT_EQ(screen->SphereObject()->Count(), pieces + 1);
    EXPECT_EQ(static_cast<int>(screen->PolygonsQueue().size()), PIECES - 1);
}

TEST_F(GameplayTest, FillPolygons_MakesThePiecesOnePickAfterAnotherWouldMakeInTheirOrder) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    SphereObject* sphere = screen->SphereObject();
    // Records handed over one by one before the rest is filled in: none, the first, the
    // last and one inside, the same place three times.
    const std::vector<std::vector<int>> takenFirstCases = {{}, {0}, {PIECES - 1, 3}, {5, 5, 5}};
    for (const std::vector<int>& takenFirst : takenFirstCases) {
        screen->RefreshPolygonsQueue();
        for (int idx : takenFirst) ASSERT_TRUE(screen->CreatePolygon(true, idx));
        // The picks replayed on a copy of the generator: a random place in what is left,
        // taken out of the queue.
        SubtractiveRandom replay = Help::Random();
        std::vector<int> queue;
        for (const PolygonData& record : screen->PolygonsQueue()) queue.push_back(record.Idx);
        std::vector<std::string> expected;
        while (!queue.empty()) {
            const int idx = queue.size() >= 2 ? replay.Next(static_cast<int>(queue.size())) : 0;
            char name[32];
            std::snprintf(name, sizeof name, "Pixel%03d", queue[static_cast<std::size_t>(idx)]);
            expected.emplace_back(name);
            queue.erase(queue.begin() + idx);
        }
        // The sphere is never emptied between the cases and keeps all earlier pieces. The ones
        // made by this fill start at this place in the list.
        const std::size_t before = sphere->Polygons().size();
        screen->FillPolygons(true);
        std::vector<std::string> made;
        for (std::size_t i = before; i < sphere->Polygons().size(); ++i) made.push_back(sphere->Polygons()[i]->GetGameObject()->Name());
        EXPECT_EQ(made, expected) << "taken first: " << takenFirst.size();
        EXPECT_TRUE(screen->PolygonsQueue().empty());
    }
}

// ---------------------------------------------------------------------------------------
// Completion
// ---------------------------------------------------------------------------------------

TEST_F(GameplayTest, Completion_StoresTheArtworkCountsItAndOpensTheResultAfterAPause) {
    CompleteTutorial();
    const int levelBefore = AchievementValue(AchievementType::LevelReached);
    int completions = 0;
    Gameplay::ArtworkComplete() += [&completions] { ++completions; };
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Complete(screen));

    ArtworkData* apple = library->GetArtworkByName("Apple");
    EXPECT_TRUE(apple->CachedStateData().IsComplete());
    EXPECT_TRUE(apple->CachedStateData().IsSelfComplete());
    EXPECT_TRUE(apple->isNeedShowUnlockAnimation);
    std::unique_ptr<ArtworkStateData> stored(ArtworkStateData::Load("Apple"));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsComplete());
    // CompleteTutorial leaves three completed artworks behind, and this match adds the fourth. The
    // test of a restart below sees the count stay at three.
    EXPECT_EQ(Statistics()->ArtworksCompleteCount(), 4);
    EXPECT_EQ(AchievementValue(AchievementType::LevelReached), levelBefore + 1);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(CountOf("match_finish"), 1);
    EXPECT_THAT(Keys(*Last("match_finish")),
                ElementsAre("match_type", "match_number", "session_number", "sec_in_game", "hard_mode", "sec_in_match"));

    // The result comes 0.2 s later: the picture stops taking input and the text cloud goes.
    MultiplyLocalized* cloud = screen->magicCloudMultiplyLocalized.Get();
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->GetGameObject()->ActiveSelf());
    // The two waits bracket the pause: after 6 steps the cloud must still be there, after 14 it
    // must be gone. A result that comes at once fails the first check, one that comes late the
    // second.
    harness->Step(6);
    EXPECT_TRUE(cloud->GetGameObject()->ActiveSelf());
    harness->Step(8);
    EXPECT_FALSE(cloud->GetGameObject()->ActiveSelf());
}

// Without CompleteTutorial the count of completed artworks starts at zero. The level goes up by
// two here, where a later artwork, as in the test above, raises it by one.
TEST_F(GameplayTest, Completion_TheFirstArtworkEverRaisesTheLevelTwiceAndSendsTheTutorialFinish) {
    const int levelBefore = AchievementValue(AchievementType::LevelReached);
    Gameplay* screen = Open(TutorialRecord());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Complete(screen));
    EXPECT_EQ(Statistics()->ArtworksCompleteCount(), 1);
    EXPECT_EQ(AchievementValue(AchievementType::LevelReached), levelBefore + 2);
    ASSERT_NE(Last("tutorial_1_finish"), nullptr);
    EXPECT_THAT(Keys(*Last("tutorial_1_finish")), ElementsAre("sec_in_match", "swipe_count"));
}

// A restart leaves the number of completed artworks alone but still raises the level achievement
// by one, so the two counters can drift apart and neither can be worked out from the other.
TEST_F(GameplayTest, Completion_OfARestartIsStoredButNotCounted) {
    CompleteTutorial();
    const int levelBefore = AchievementValue(AchievementType::LevelReached);
    auto record = Record("Apple");
    record->isRestarted = true;
    Gameplay* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Complete(screen));
    EXPECT_TRUE(library->GetArtworkByName("Apple")->CachedStateData().IsComplete());
    EXPECT_EQ(Statistics()->ArtworksCompleteCount(), 3);
    EXPECT_EQ(AchievementValue(AchievementType::LevelReached), levelBefore + 1);
}

TEST_F(GameplayTest, Completion_WritesTheCountersToDiskWithTheArtworksState) {
    Gameplay* screen = Open(TutorialRecord());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Complete(screen));
    // No pause or quit has come: this is what a run killed on the result screen leaves.
    std::unique_ptr<ArtworkStateData> stored(ArtworkStateData::Load("Apple"));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsComplete());
    // Read from the file, because the store in memory would answer 1 even if nothing had been
    // written. An absent key gives nullopt, which does not equal 1 and fails the check.
    EXPECT_EQ(StoredInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY), 1) << "the tutorial's progress goes with the state";
}

TEST_F(GameplayTest, Completion_OfAPictureOutsideTheCatalogueCompletesNoCatalogueArtwork) {
    CompleteTutorial();
    // Kept as a copy. A reference would follow every change in the library, and the comparison
    // below would then set the list against itself.
    const std::vector<std::string> order = library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    ASSERT_FALSE(order.empty());
    auto photo = std::make_unique<ArtworkData>("Photo_0", SphereTesting::QuadArtwork(COLUMNS, ROWS));
    auto record = std::make_shared<GameplayData>();
    record->ArtworkData = photo.get();
    record->ArtworkStateData = ArtworkStateData::Create("Photo_0", photo->Mesh());
    Gameplay* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Complete(screen));
    // Raised by hand in place of playing through the result screen. The event carries no artwork,
    // so the library has to know by itself which one was played last, and a picture from outside
    // must not be taken for one of its own.
    ResultScreen::OnArtworkCompleteFully().Invoke();
    EXPECT_EQ(library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence(), order) << "the play order keeps its first artwork";
    EXPECT_TRUE(library->CachedArtworksLibraryWorkspace().CompletedArtworksByPlayer().empty());

    // The next catalogue artwork played completes as before.
    library->NotePlayedArtwork(library->GetArtworkByName("Pear"));
    ResultScreen::OnArtworkCompleteFully().Invoke();
    EXPECT_THAT(library->CachedArtworksLibraryWorkspace().CompletedArtworksByPlayer(), ElementsAre("Pear"));
}

TEST_F(GameplayTest, CollectAnimationStates_ShowEitherTheSphereOrTheFlatPicture) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    Engine::GameObject* sphere = screen->SphereObject()->SphereTransform()->GetGameObject();
    Engine::GameObject* picture = screen->Puzzle()->GetGameObject();
    struct Case {
        int state;
        bool sphereShown;
    };
    // Only 2 and 3 show the flat picture; the other values in the table, -1 included, fall back to
    // the sphere. Going from 3 to 4 also checks that the sphere comes back after the picture has
    // been shown.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, true}, {7, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ResultCollectAnimation::OnCollectAnimationChangeState().Invoke(static_cast<CollectAnimationState>(c.state));
        EXPECT_EQ(sphere->ActiveSelf(), c.sphereShown);
        // The two are opposites in every case, so the player never sees both at once or neither.
        EXPECT_EQ(picture->ActiveSelf(), !c.sphereShown);
    }
}

TEST_F(GameplayTest, ResultHide_FadesOutAndLoadsTheNextArtworkOfThePlayOrder) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    // Watches the old screen through its unloading. The plain pointer is of no use for that, as it
    // keeps its value after the object is gone.
    Engine::Ref<Gameplay> old(screen);
    ASSERT_TRUE(Complete(screen));
    ResultScreen::OnResultHideBegin().Invoke(false);
    harness->Step();
    EXPECT_FALSE(game->ActiveTouch()) << "touch is off until the next match has loaded";
    Gameplay* next = StepUntilNewScreen(screen);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsGameStarted());
    // The result of the wait is not used, since the check that follows tests the same condition
    // and reports the failure.
    harness->StepUntil([&] { return game->ActiveTouch(); }, 120);
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_FALSE(old) << "the old match is unloaded";
    EXPECT_EQ(next->DataProperty()->ArtworkData->Name(), library->GetFirstAvailableArtwork()->Name());
}

// ---------------------------------------------------------------------------------------
// The back key and quitting
// ---------------------------------------------------------------------------------------

TEST_F(GameplayTest, BackKey_DoesNothingDuringTheTutorial) {
    Gameplay* screen = Open(TutorialRecord());
    ASSERT_NE(screen, nullptr);
    // Drops the events sent while opening, so the count below covers only what the back key
    // causes.
    analytics.clear();
    screen->BackButtonPressed();
    harness->Step(120);
    EXPECT_EQ(Gameplay::Current(), screen);
    EXPECT_EQ(CountOf("match_finish"), 0);
    EXPECT_EQ(Statistics()->BackButtonPressedCount(), 0);
}

TEST_F(GameplayTest, BackKey_WithARoadRegisteredLeadsThereInPlaceOfTheNextMatch) {
    CompleteTutorial();
    std::vector<Engine::Scene> roads;
    // The road is static and outlives the match, so it is cleared at the end of the test. Left in
    // place, it would send the back key of later tests here, into a vector that no longer exists.
    Gameplay::SetBackRoad([&roads](Engine::Scene match) { roads.push_back(match); });
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    const Engine::Scene scene = screen->GetGameObject()->GetScene();
    screen->BackButtonPressed();
    // Checked without a step in between: the road is taken within the key press itself, and
    // exactly once.
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_TRUE(roads[0] == scene) << "the road is given the match's scene to close";
    EXPECT_EQ(CountOf("match_finish"), 1) << "the match is still reported as left";
    EXPECT_FALSE(Game::Instance()->ActiveTouch());
    harness->Step(240);
    EXPECT_EQ(Gameplay::Current(), screen) << "no next match starts";
    Gameplay::SetBackRoad({});
}

TEST_F(GameplayTest, BackKey_CountsAnOpenMatchSendsItsFinishOnceAndLeavesForTheNext) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntilCollecting(screen));
    screen->BackButtonPressed();
    EXPECT_EQ(Statistics()->BackButtonPressedCount(), 1);
    // The finish is sent during the key press, before the match is left. The second count, taken
    // once the next screen is there, shows that tearing down the old one does not repeat it.
    EXPECT_EQ(CountOf("match_finish"), 1);
    EXPECT_NE(StepUntilNewScreen(screen), nullptr);
    EXPECT_EQ(CountOf("match_finish"), 1) << "the old screen's end sends nothing more";
}

TEST_F(GameplayTest, FinishAnalytics_AreSentAtMostOncePerMatch) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Complete(screen));
    EXPECT_EQ(CountOf("match_finish"), 1);
    // After the completion has sent the event, three more ways of ending a match follow: the back
    // key, a direct MatchFinish and quitting. None of them may send it again.
    screen->BackButtonPressed();
    screen->MatchFinish();
    EXPECT_EQ(Statistics()->BackButtonPressedCount(), 0) << "a completed match is not counted as left";
    harness->Quit();
    EXPECT_EQ(CountOf("match_finish"), 1);
}

// The match is open and has reported nothing yet, so quitting has to send the finish itself.
// Together with the test above this shows that the event is held back only when it has already
// gone out.
TEST_F(GameplayTest, Quit_SendsTheFinishOfAnOpenMatch) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    harness->Quit();
    EXPECT_EQ(CountOf("match_finish"), 1);
}

TEST_F(GameplayTest, OnLoaded_WithoutARecordIsAProgrammingError) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    EXPECT_THROW(screen->OnLoaded(std::any()), std::invalid_argument);
    // An any that holds a null pointer has the right type and passes a check of the type alone, so
    // it is tested apart from the empty one.
    EXPECT_THROW(screen->OnLoaded(std::any(std::shared_ptr<GameplayData>())), std::invalid_argument);
    EXPECT_THROW(Gameplay::Switch(Engine::Scene(), nullptr), std::invalid_argument);
}

TEST_F(GameplayTest, AnimateIn_CallsBackBeforeTheShownListeners) {
    CompleteTutorial();
    Gameplay* screen = Open(Record("Apple"));
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> order;
    Gameplay::OnGamePlayShown() += [&order] { order.push_back("shown"); };
    screen->AnimateIn([&order] { order.push_back("completed"); });
    // Both callbacks write to one list, so their order can be compared, and a callback that ran
    // twice would fail as well. No step is taken in between: AnimateIn has to call both before it
    // returns.
    EXPECT_THAT(order, ElementsAre("completed", "shown"));
}

} // namespace
