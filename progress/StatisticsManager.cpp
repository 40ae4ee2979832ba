#include "progress/StatisticsManager.h"

#include "storage/CustomPlayerPrefs.h"

int StatisticsManager::ArtworksCompleteCount() const { return CustomPlayerPrefs::GetInt(ARTWORKS_COMPLETE_COUNT_KEY, 0); }

void StatisticsManager::SetArtworksCompleteCount(int value) {
    if (value <= ArtworksCompleteCount()) return;
    CustomPlayerPrefs::SetInt(ARTWORKS_COMPLETE_COUNT_KEY, value);
}

bool StatisticsManager::IsTutorialComplete() const { return ArtworksCompleteCount() >= _tutorialArtworksCount; }

Engine::DateTime StatisticsManager::LastCurrentDate() const {
    return CustomPlayerPrefs::GetDateTime(LAST_CURRENT_DATE_KEY, Engine::DateTime::MinValue());
}

void StatisticsManager::SetLastCurrentDate(Engine::DateTime value) { CustomPlayerPrefs::SetDateTime(LAST_CURRENT_DATE_KEY, value); }
