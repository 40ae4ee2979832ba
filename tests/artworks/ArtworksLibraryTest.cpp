/*
 * Runs the artwork library on small catalogues and checks packs, the seeding of state files, the
 * day streak, the play order and edits to the lists. A typical case builds a catalogue with
 * MakeCatalogue, calls Initialize and reads the outcome from the workspace, the state files or the
 * statistics. Completion travels through the ResultScreen event: Initialize subscribes a handler,
 * and invoking the event moves a name from the play order to the completed list. Progress is
 * stored outside the library object, so the cases about a later run call RestartApp and build the
 * same catalogue again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/ArtworksLibraryWorkspace.h"
#include "engine/io/FileSystem.h"
#include "engine/time/Clock.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/StatisticsManager.h"
#include "screens/ResultScreen.h"
#include "storage/savedata/ArtworkStateData.h"
#include "storage/storages/CustomPlayerPrefs.h"

namespace {

// The counter of an achievement in the achievements file.
int AchievementValue(AchievementType type) {
    return AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(type)->currentValue;
}

using ArtworksTesting::ArtworkSpec;
using Sequence = std::vector<std::string>;

class ArtworksLibraryTest : public ArtworksTesting::CatalogueFixture {};

// The names run from art0 to art(count - 1), and the other fields keep their defaults, which the
// expectations below treat as available, free and outside any bundle.
std::vector<ArtworkSpec> Available(int count) {
    std::vector<ArtworkSpec> specs;
    for (int i = 0; i < count; ++i) specs.push_back({"art" + std::to_string(i)});
    return specs;
}

// ---- packs ------------------------------------------------------------------------------

TEST_F(ArtworksLibraryTest, PacksCloseAfterArtworkInPackCountedArtworks) {
    struct Case {
        const char* label;
        std::vector<ArtworkSpec> artworks;
        std::map<int, Sequence> packs;
    };
    // A pack closes on its third counted artwork. With six, art5 closes pack 1 and pack 2 is
    // opened with nothing left to put in it. In the bundled case a, b and c are the counted three,
    // so pack 0 holds five names and d starts pack 1.
    const std::vector<Case> cases = {
        {"five available", Available(5), {{0, {"art0", "art1", "art2"}}, {1, {"art3", "art4"}}}},
        {"six available leave an empty last pack", Available(6),
         {{0, {"art0", "art1", "art2"}}, {1, {"art3", "art4", "art5"}}, {2, {}}}},
        {"bundled and unavailable artworks ride along uncounted",
         {{"a"}, {"bundled", true, ArtworkType::Free, "Autumn"}, {"b"}, {"hidden", false}, {"c"}, {"d"}},
         {{0, {"a", "bundled", "b", "hidden", "c"}}, {1, {"d"}}}},
        {"no artworks", {}, {{0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The fixture is built once for the whole loop, so preferences left by one case would
        // otherwise reach the next.
        CustomPlayerPrefs::DeleteAll();
        ArtworksLibrary* library = MakeCatalogue(c.artworks);
        std::map<int, Sequence> packs;
        // Whole maps of names are compared, so a missing pack or an extra empty one fails as well
        // as a wrong artwork.
        for (const auto& [number, artworks] : library->ArtworksByPackDict()) packs[number] = Names(artworks);
        EXPECT_EQ(packs, c.packs);
    }
}

// ---- first run --------------------------------------------------------------------------

TEST_F(ArtworksLibraryTest, FirstRunSeedsEveryStateAndLaterRunsKeepThem) {
    // The three records cover the seeding outcomes: free and available starts open, Like starts
    // closed although it is available, and an unavailable Video starts closed and unavailable.
    ArtworksLibrary* library = MakeCatalogue({{"free"}, {"liked", true, ArtworkType::Like}, {"video", false, ArtworkType::Video}});
    // A liked artwork's old file says open and complete; seeding resets it.
    ArtworkStateData old;
    // The file has to exist before the first Initialize, because only the first run overwrites
    // states that are already there.
    old.name = "liked";
    old.SetIsOpen(true);
    old.SetIsComplete(true);
    ASSERT_TRUE(old.Save());

    library->Initialize();
    EXPECT_TRUE(CustomPlayerPrefs::HasKey(ArtworksLibrary::INITIALIZED_KEY));
    for (const char* name : {"free", "liked", "video"}) EXPECT_TRUE(ArtworkStateData::IsExists(name)) << name;
    // The states are loaded by name instead of through the library's records, so the checks see
    // what seeding saved and not just what it cached.
    const auto free = ArtworkStateData::Load("free");
    const auto liked = ArtworkStateData::Load("liked");
    const auto video = ArtworkStateData::Load("video");
    ASSERT_TRUE(free && liked && video);
    EXPECT_TRUE(free->IsOpen());
    EXPECT_TRUE(free->IsAvailable());
    EXPECT_FALSE(liked->IsOpen());
    EXPECT_FALSE(liked->IsComplete());
    EXPECT_FALSE(video->IsOpen());
    EXPECT_FALSE(video->IsAvailable());

    // A later run keeps what the player reached.
    library->GetArtworkByName("liked")->CachedStateData().SetIsOpen(true);
    // The opened state has to be saved before the restart, as the check below reads it through the
    // records of a new catalogue.
    library->GetArtworkByName("liked")->CachedStateData().Save();
    RestartApp();
    library = MakeCatalogue({{"free"}, {"liked", true, ArtworkType::Like}, {"video", false, ArtworkType::Video}});
    library->Initialize();
    EXPECT_TRUE(library->GetArtworkByName("liked")->CachedStateData().IsOpen());
}

// ---- days in a row ----------------------------------------------------------------------

TEST_F(ArtworksLibraryTest, DaysInARowComparesCalendarDates) {
    struct Case {
        Engine::DateTime last;
        Engine::DateTime now;
        int expected; // the achievement's progress, starting from 5
    };
    using Engine::DateTime;
    // Only calendar dates count, not elapsed hours: 22:00 to 08:00 is ten hours but a new day, so
    // 5 becomes 6, while 08:00 to 23:00 is fifteen hours on one day and stays 5. From 14 January
    // to 15 February the day number grows by one, yet 32 days have passed, so the streak goes to
    // 0.
    const std::vector<Case> cases = {
        {DateTime(2026, 3, 14, 22, 0, 0), DateTime(2026, 3, 15, 8, 0, 0), 6},
        {DateTime(2026, 3, 14, 8, 0, 0), DateTime(2026, 3, 17, 8, 0, 0), 0},
        {DateTime(2026, 3, 14, 8, 0, 0), DateTime(2026, 3, 14, 23, 0, 0), 5},
        {DateTime(2026, 1, 31, 23, 0, 0), DateTime(2026, 2, 1, 1, 0, 0), 6},
        {DateTime(2026, 12, 31, 12, 0, 0), DateTime(2027, 1, 1, 12, 0, 0), 6},
        {DateTime(2026, 1, 14, 12, 0, 0), DateTime(2026, 2, 15, 12, 0, 0), 0},
        {DateTime(2026, 3, 15, 12, 0, 0), DateTime(2026, 3, 14, 12, 0, 0), 5}, // clock put back
    };
    ArtworksLibrary* library = MakeCatalogue(Available(2));
    library->Initialize(); // the first run seeds and counts nothing
    // The clock is declared before the scope that installs it and is therefore destroyed after it,
    // so the installed clock stays valid for the whole scope.
    Engine::ManualClock clock;
    Engine::ScopedClock scoped(clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.ToString() + " -> " + c.now.ToString());
        // Level 0, far from its next level: an increase adds one, a reset goes back to 0.
        AchievementStatus& days = *AchievementsManager::Instance()->GetAchievementStatusForCurrentAchievement(AchievementType::DaysInARow);
        days.currentAchievementLevel = 0;
        days.previousLevelValue = 0;
        days.currentValue = 5;
        days.nextValue = 100;
        StatisticsManager::Instance()->SetLastCurrentDate(c.last);
        // The ticks are those of the case and only the kind becomes Local, which lets the stored
        // date be compared with c.now directly.
        clock.SetUtcNow(Engine::DateTime(c.now.Ticks(), Engine::DateTimeKind::Local));
        // Both dates must be in place before this call: it compares the stored one with the clock
        // and then replaces it.
        library->Initialize();
        EXPECT_EQ(AchievementValue(AchievementType::DaysInARow), c.expected);
        // The new date is stored in every case, even when the clock was put back and the streak
        // stayed at 5.
        EXPECT_EQ(StatisticsManager::Instance()->LastCurrentDate(), c.now);
    }
}

// ---- play order -------------------------------------------------------------------------

TEST_F(ArtworksLibraryTest, PlayOrderResetPutsTutorialArtworksFirst) {
    struct Case {
        const char* label;
        std::vector<ArtworkSpec> artworks;
        std::vector<std::string> tutorials;
        Sequence expected;
    };
    // The tutorial artworks lead in the order of their records, then the other available artworks
    // follow in catalogue order. An unavailable artwork gets in only as a tutorial: T leads its
    // case, while X is left out of the last one.
    const std::vector<Case> cases = {
        {"tutorials in tutorial order", {{"A"}, {"B"}, {"C"}, {"D"}}, {"C", "A"}, {"C", "A", "B", "D"}},
        {"a tutorial named twice stands once", {{"A"}, {"B"}, {"C"}}, {"B", "B"}, {"B", "A", "C"}},
        {"unavailable tutorial artwork still leads", {{"A"}, {"T", false}, {"B"}}, {"T"}, {"T", "A", "B"}},
        {"no tutorials keep catalogue order", {{"A"}, {"X", false}, {"B"}}, {}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<TutorialData> tutorials;
        for (const std::string& name : c.tutorials) tutorials.push_back({name});
        MakeCatalogue(c.artworks, tutorials);
        ArtworksLibraryWorkspace& workspace = ArtworksLibraryWorkspace::Instance();
        // Both values are set beforehand to show how far the reset reaches: the completed list is
        // emptied, the closed-on-result flag survives.
        workspace.CompletedArtworksByPlayer() = {"old"};
        workspace.SetIsAppClosedOnResult(true);
        workspace.ResetToDefault();
        EXPECT_EQ(workspace.CurrentArtworksSequence(), c.expected);
        EXPECT_TRUE(workspace.CompletedArtworksByPlayer().empty());
        EXPECT_TRUE(workspace.IsAppClosedOnResult());
    }
}

TEST_F(ArtworksLibraryTest, TutorialMatchesComeFirstThenThePlayOrderWhichIsStored) {
    std::vector<TutorialData> tutorials = {{"T0", 0, {10, 20, 30}, -15, 15}, {"T1", 1, {0, 40, 0}, -20, 20}};
    ArtworksLibrary* library = MakeCatalogue({{"A"}, {"T0"}, {"B"}, {"T1"}}, tutorials);
    library->Initialize();
    StatisticsManager* statistics = StatisticsManager::Instance();

    // The completed count picks the tutorial record: 0 gives T0, 1 gives T1, and 2, one past the
    // last record, gives no match.
    auto tutorial = library->GetTutorialGameplayData();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->ArtworkData->Name(), "T0");
    EXPECT_TRUE(tutorial->Tutorial);
    EXPECT_EQ(tutorial->tutorialStartRotation, Engine::Vector3(10, 20, 30));
    EXPECT_EQ(tutorial->minAngleOnTutorial, -15);
    EXPECT_EQ(tutorial->maxAngleOnTutorial, 15);
    ASSERT_NE(tutorial->ArtworkStateData, nullptr);
    // Addresses are compared, not contents: the match must hold a state object other than the one
    // cached by the artwork record.
    EXPECT_NE(tutorial->ArtworkStateData.get(), &tutorial->ArtworkData->CachedStateData()) << "a fresh state";

    // Each tutorial takes two steps: the event moves its name out of the play order, and the count
    // set after it selects the next stage.
    ResultScreen::OnArtworkCompleteFully().Invoke();
    statistics->SetArtworksCompleteCount(1);
    tutorial = library->GetTutorialGameplayData();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->ArtworkData->Name(), "T1");
    ResultScreen::OnArtworkCompleteFully().Invoke();
    statistics->SetArtworksCompleteCount(2);
    EXPECT_EQ(library->GetTutorialGameplayData(), nullptr) << "the tutorial is complete";

    auto next = library->GetFirstArtworkFromSequence();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ArtworkData->Name(), "A");
    EXPECT_FALSE(next->Tutorial);
    // The order began as T0, T1, A, B and lost one name per event. Fetching the next match does
    // not take A out; only completion does.
    EXPECT_EQ(ArtworksLibraryWorkspace::Instance().CurrentArtworksSequence(), (Sequence{"A", "B"}));
    EXPECT_EQ(ArtworksLibraryWorkspace::Instance().CompletedArtworksByPlayer(), (Sequence{"T0", "T1"}));

    // The handler saved the play order: a new run reads it back.
    RestartApp();
    // The old library pointer is replaced after the restart, and the stored lists are read back
    // without a call to Initialize.
    library = MakeCatalogue({{"A"}, {"T0"}, {"B"}, {"T1"}}, tutorials);
    EXPECT_EQ(library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence(), (Sequence{"A", "B"}));
    EXPECT_EQ(library->CachedArtworksLibraryWorkspace().CompletedArtworksByPlayer(), (Sequence{"T0", "T1"}));
}

TEST_F(ArtworksLibraryTest, TutorialRecordWithoutItsArtworkGivesNoMatch) {
    ArtworksLibrary* library = MakeCatalogue({{"A"}}, {{"missing", 0}, {"A", 1}});
    library->Initialize();
    // The count is 0, so the record of "missing" is chosen. Its artwork is not in the catalogue,
    // and the result is null instead of a step on to the record of A.
    EXPECT_EQ(library->GetTutorialGameplayData(), nullptr);
}

// ---- completion -------------------------------------------------------------------------

TEST_F(ArtworksLibraryTest, CompletionTakesThePlayedArtworkByName) {
    ArtworksLibrary* library = MakeCatalogue({{"A"}, {"B"}, {"C"}});
    library->Initialize();
    // These are references into the workspace, so the checks below see each completion without
    // fetching the lists again.
    Sequence& sequence = library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    Sequence& completed = library->CachedArtworksLibraryWorkspace().CompletedArtworksByPlayer();
    // B stands twice to show that one completion removes one entry, the earliest: A, B, C, B
    // becomes A, C, B.
    sequence = {"A", "B", "C", "B"};

    // A gallery pick of B: the played artwork goes, not the first of the order.
    library->SetPlayedArtwork("B");
    ResultScreen::OnArtworkCompleteFully().Invoke();
    EXPECT_EQ(sequence, (Sequence{"A", "C", "B"}));
    EXPECT_EQ(completed, (Sequence{"B"}));

    // The second B once more: listed once.
    library->CompleteArtwork("B", false);
    EXPECT_EQ(sequence, (Sequence{"A", "C"}));
    EXPECT_EQ(completed, (Sequence{"B"}));

    // Skipped: out of the order, not in the completed list.
    library->SetPlayedArtwork("C");
    library->CompleteFirstArtwork(true);
    EXPECT_EQ(sequence, (Sequence{"A"}));
    EXPECT_EQ(completed, (Sequence{"B"}));

    // Nothing named as played: the first of the order.
    library->CompleteFirstArtwork(false);
    EXPECT_TRUE(sequence.empty());
    // A is appended behind B, so the completed list keeps the order in which artworks were
    // finished.
    EXPECT_EQ(completed, (Sequence{"B", "A"}));
    library->CompleteFirstArtwork(false); // empty order: nothing changes
    EXPECT_EQ(completed, (Sequence{"B", "A"}));
}

TEST_F(ArtworksLibraryTest, InitializeTwiceStillCompletesOnce) {
    ArtworksLibrary* library = MakeCatalogue({{"A"}, {"B"}, {"C"}});
    library->Initialize();
    library->Initialize();
    library->Initialize();
    // A second subscription would run the handler twice for one event and take B out as well,
    // leaving only C.
    EXPECT_EQ(ResultScreen::OnArtworkCompleteFully().Count(), 1u);
    ResultScreen::OnArtworkCompleteFully().Invoke();
    EXPECT_EQ(library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence(), (Sequence{"B", "C"}));
}

TEST_F(ArtworksLibraryTest, FirstAvailableArtworkDropsStaleNamesAndRefillsOnce) {
    ArtworksLibrary* library = MakeCatalogue({{"A"}, {"B"}, {"hidden", false}});
    Sequence& sequence = library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    sequence = {"removed_in_update", "b"};
    ArtworkData* first = library->GetFirstAvailableArtwork();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "B") << "found ignoring letter case";
    // The lookup itself edits the order: names unknown to the catalogue are dropped from the
    // front, while the found entry stays there in its stored spelling.
    EXPECT_EQ(sequence, (Sequence{"b"}));

    sequence.clear();
    ASSERT_NE(library->GetFirstAvailableArtwork(), nullptr);
    // A copy is sorted because the check is about which names come back, not about their order,
    // and the workspace list must not be changed by it.
    Sequence refilled = sequence;
    std::sort(refilled.begin(), refilled.end());
    EXPECT_EQ(refilled, (Sequence{"A", "B"})) << "only artworks available on start";

    // Nothing available on start, or only stale names: none, and no endless refill.
    library = MakeCatalogue({{"hidden", false}});
    // The list is taken from the new library and not through the earlier reference, which was
    // obtained from the previous one.
    library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence() = {"gone"};
    EXPECT_EQ(library->GetFirstAvailableArtwork(), nullptr);
    EXPECT_EQ(library->GetFirstArtworkFromSequence(), nullptr);
}

} // namespace

// ---- editing the catalogue -------------------------------------------------------------

namespace {

// Adds nothing to the fixture; the class only gives the editing tests a suite name of their own.
class ArtworksLibraryEditingTest : public ArtworksTesting::CatalogueFixture {};

// The record has no mesh to borrow a name from, so the name must be given. The caller owns the
// result until it is moved into the library.
std::unique_ptr<ArtworkData> Record(const std::string& name, int category = 0) {
    auto artwork = std::make_unique<ArtworkData>(name, nullptr);
    artwork->Category = category;
    return artwork;
}

} // namespace

TEST_F(ArtworksLibraryEditingTest, InsertAndMoveClampTheirIndicesAndMoveOnlyHeldRecords) {
    ArtworksLibrary* library = MakeCatalogue(Available(3));
    library->InsertArtwork(1, Record("inserted"));
    // The index -5 is clamped to the front and 99 to the end, while 1 puts "inserted" between art0
    // and art1.
    library->InsertArtwork(-5, Record("first"));
    library->InsertArtwork(99, Record("last"));
    EXPECT_EQ(Names(library->GetArtworks()), (Sequence{"first", "art0", "inserted", "art1", "art2", "last"}));

    // The target index counts in the list without the moved record: taking "first" out leaves
    // art0, inserted, art1, art2, last, and index 3 there lies between art1 and art2. Counted in
    // the full list it would land before art1.
    library->MoveArtworkTo(library->GetArtworkByName("first"), 3);
    EXPECT_EQ(Names(library->GetArtworks()), (Sequence{"art0", "inserted", "art1", "first", "art2", "last"}));
    library->MoveArtworkTo(library->GetArtworkByName("art0"), 99);
    EXPECT_EQ(Names(library->GetArtworks()), (Sequence{"inserted", "art1", "first", "art2", "last", "art0"}));

    // The test keeps ownership and passes a raw pointer, so a library that took the record in
    // would end up sharing it with this unique_ptr.
    const std::unique_ptr<ArtworkData> stranger = Record("stranger");
    library->MoveArtworkTo(stranger.get(), 0);
    library->MoveArtworkTo(nullptr, 0);
    EXPECT_EQ(library->TotalArtworks(), 6);
    EXPECT_EQ(library->GetArtworkByName("stranger"), nullptr);
}

TEST_F(ArtworksLibraryEditingTest, CategoriesMoveWithinTheShortenedListAndRemoveTheirArtworks) {
    ArtworksLibrary* library = MakeCatalogue({});
    for (const char* name : {"a", "b", "c", "d"}) library->AddCategory(name);
    // A name already present is ignored, which keeps the list at four entries and the indices used
    // below at 0 to 3.
    library->AddCategory("b");
    EXPECT_EQ(library->GetCategories(), (Sequence{"a", "b", "c", "d"}));
    // Removing a leaves b, c, d, and index 2 of that shorter list is the place before d.
    library->MoveCategoryTo(0, 2);
    EXPECT_EQ(library->GetCategories(), (Sequence{"b", "c", "a", "d"}));
    library->MoveCategoryTo(3, 0);
    EXPECT_EQ(library->GetCategories(), (Sequence{"d", "b", "c", "a"}));
    // A source index outside the list changes nothing; it is not clamped to the last category.
    library->MoveCategoryTo(7, 0);
    EXPECT_EQ(library->GetCategories(), (Sequence{"d", "b", "c", "a"}));

    // The two records of category 1 stand on either side of "two", so a removal that stopped at
    // its first match would leave "three" behind.
    library->AddArtwork(Record("one", 1));
    library->AddArtwork(Record("two", 2));
    library->AddArtwork(Record("three", 1));
    library->RemoveAllArtworksOfCategory(1);
    EXPECT_EQ(Names(library->GetArtworks()), (Sequence{"two"}));

    library->AddBundle();
    EXPECT_EQ(library->TotalBundles(), 1);
}

TEST_F(ArtworksLibraryEditingTest, DeleteAllDatasRemovesEveryStateFileEvenOfUncachedArtworks) {
    ArtworksLibrary* library = MakeCatalogue(Available(2));
    // The returned state is not needed: asking for it is enough to put the file on disk, as the
    // next check shows. Initialize was not called, so no seeding has written it.
    library->GetArtworkByName("art0")->CachedStateData();
    ASSERT_TRUE(ArtworkStateData::IsExists("art0"));
    library->DeleteAllDatas();
    EXPECT_FALSE(ArtworkStateData::IsExists("art0"));
    EXPECT_FALSE(ArtworkStateData::IsExists("art1"));
}
