// The player's progress as the catalogue reads and writes it: the statistics manager (made
// on demand) and the days-in-a-row achievement.
#pragma once

#include "artworks/catalogue/ICatalogueProgress.h"

// The catalogue's view of the statistics and the achievements.
class CatalogueProgress : public ICatalogueProgress {
public:
    // Hands the catalogue this progress (ArtworksLibrary::SetProgress). Called at start-up.
    static void Register();

    bool HasStatistics() override;
    bool IsTutorialComplete() override;
    int ArtworksCompleteCount() override;
    void SetTutorialArtworksCount(int count) override;
    Engine::DateTime LastCurrentDate() override;
    void SetLastCurrentDate(Engine::DateTime value) override;
    void IncreaseDaysInARow() override;
    void ResetDaysInARow() override;
};
