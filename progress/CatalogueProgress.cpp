/*
 * Answers the catalogue's questions about progress by passing each one to the statistics or
 * achievements manager. It keeps no state and looks the manager up on every call, so it never
 * holds a stale pointer. When the manager is null, reads give a neutral value and writes are
 * dropped silently.
 */
#include "progress/CatalogueProgress.h"

#include <memory>

#include "artworks/catalogue/ArtworksLibrary.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/StatisticsManager.h"

// The library becomes the owner of the new object.
void CatalogueProgress::Register() { ArtworksLibrary::SetProgress(std::make_unique<CatalogueProgress>()); }

bool CatalogueProgress::HasStatistics() { return StatisticsManager::Instance() != nullptr; }

bool CatalogueProgress::IsTutorialComplete() {
    const StatisticsManager* statistics = StatisticsManager::Instance();
    return statistics && statistics->IsTutorialComplete();
}

int CatalogueProgress::ArtworksCompleteCount() {
    const StatisticsManager* statistics = StatisticsManager::Instance();
    // Zero also stands for no manager; HasStatistics tells the two apart.
    return statistics ? statistics->ArtworksCompleteCount() : 0;
}

void CatalogueProgress::SetTutorialArtworksCount(int count) {
    if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetTutorialArtworksCount(count);
}

Engine::DateTime CatalogueProgress::LastCurrentDate() {
    const StatisticsManager* statistics = StatisticsManager::Instance();
    // The earliest date stands for no manager, so the result is still a valid date that compares
    // before real ones.
    return statistics ? statistics->LastCurrentDate() : Engine::DateTime::MinValue();
}

void CatalogueProgress::SetLastCurrentDate(Engine::DateTime value) {
    if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetLastCurrentDate(value);
}

void CatalogueProgress::IncreaseDaysInARow() {
    if (AchievementsManager* achievements = AchievementsManager::Instance()) achievements->IncreaseAchievement(AchievementType::DaysInARow);
}

void CatalogueProgress::ResetDaysInARow() {
    if (AchievementsManager* achievements = AchievementsManager::Instance())
        achievements->ResetAchievementCurrentValue(AchievementType::DaysInARow);
}
