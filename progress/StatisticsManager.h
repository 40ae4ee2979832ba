// The statistics service: the player's counters, each kept in one stored preference. This
// holds the counters the sphere reads; the other counters, the analytics door and the
// match pacing join the same class.
#pragma once

#include "engine/time/DateTime.h"
#include "framework/SingletonSceneComponent.h"

// The statistics manager component (made on demand under "AutoSingletons").
class StatisticsManager : public SingletonSceneComponent<StatisticsManager> {
public:
    static constexpr const char* ARTWORKS_COMPLETE_COUNT_KEY = "artworks_complete_count";
    static constexpr const char* LAST_CURRENT_DATE_KEY = "last_current_date";
    // Tutorial records the catalogue holds when it has not said otherwise: one per tutorial
    // stage of the sphere (horizontal, vertical and diagonal drags).
    static constexpr int DEFAULT_TUTORIAL_ARTWORKS_COUNT = 3;

    // Artworks the player has completed (preference "artworks_complete_count", default 0);
    // 0, 1 and 2 are the sphere's tutorial stages. The setter ignores values not above the
    // stored one.
    int ArtworksCompleteCount() const;
    void SetArtworksCompleteCount(int value);

    // The last start-up's local date and time (preference "last_current_date", default the
    // smallest date); the catalogue reads and sets it at each start-up.
    Engine::DateTime LastCurrentDate() const;
    void SetLastCurrentDate(Engine::DateTime value);

    // ArtworksCompleteCount is at least the number of tutorial records of the catalogue.
    bool IsTutorialComplete() const;
    // The catalogue's count of tutorial records, handed over when it loads.
    int TutorialArtworksCount() const { return _tutorialArtworksCount; }
    void SetTutorialArtworksCount(int count) { _tutorialArtworksCount = count < 0 ? 0 : count; }

private:
    int _tutorialArtworksCount = DEFAULT_TUTORIAL_ARTWORKS_COUNT;
};
