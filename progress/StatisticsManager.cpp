#include "progress/StatisticsManager.h"

#include "storage/CustomPlayerPrefs.h"

int StatisticsManager::ArtworksCompleteCount() const { return CustomPlayerPrefs::GetInt(ARTWORKS_COMPLETE_COUNT_KEY, 0); }

void StatisticsManager::SetArtworksCompleteCount(int value) {
    if (value <= ArtworksCompleteCount()) return;
    CustomPlayerPrefs::SetInt(ARTWORKS_COMPLETE_COUNT_KEY, value);
}

bool StatisticsManager::IsTutorialComplete() const { return ArtworksCompleteCount() >= _tutorialArtworksCount; }
