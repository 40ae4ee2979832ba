// What the catalogue reads and writes of the player's progress (the statistics and the
// achievements kept above it): the progress folder registers it at start-up through
// ArtworksLibrary::SetProgress.
#pragma once

#include "engine/time/DateTime.h"

// The player's progress as the catalogue sees it.
class ICatalogueProgress {
public:
    virtual ~ICatalogueProgress() = default;

    // Whether the statistics are there to read and write now; the calls below do nothing
    // (or answer zero) without them.
    virtual bool HasStatistics() = 0;
    virtual bool IsTutorialComplete() = 0;
    virtual int ArtworksCompleteCount() = 0;
    virtual void SetTutorialArtworksCount(int count) = 0;
    virtual Engine::DateTime LastCurrentDate() = 0;
    virtual void SetLastCurrentDate(Engine::DateTime value) = 0;
    // The days-in-a-row achievement: one more day, or the run broken.
    virtual void IncreaseDaysInARow() = 0;
    virtual void ResetDaysInARow() = 0;
};
