// The achievements file, "AchievementsStatusWorkspace_FileId" in the internal storage folder:
// one stored status per achievement definition, in the order of the definitions when the file
// was made. Saved with every loaded file at each pause; nothing here saves it on its own.
#pragma once

#include <memory>
#include <vector>

#include "progress/achievements/AchievementInfo.h"
#include "progress/achievements/AchievementStatus.h"
#include "storage/storages/StorageFileSingleton.h"

// The file's object, reached through AchievementsStatusWorkspace::Instance(). Main thread only.
class AchievementsStatusWorkspace final : public Cairn::StorageFileSingleton<AchievementsStatusWorkspace> {
public:
    // The stored statuses; shared with the rows of the achievements screen. Never holds null
    // once loaded.
    std::vector<std::shared_ptr<AchievementStatus>> achievementsStatus;

    // The first status of `type`, or null.
    std::shared_ptr<AchievementStatus> AchievementStatusForType(AchievementType type) const;
    // Appends a status of the definition's kind at level 0 (see MakeStatus) and returns it.
    std::shared_ptr<AchievementStatus> AddAchievementStatus(const AchievementInfo& info);

    // One increase of `status`, defined by `info`: the counter grows by one, and when it
    // reaches the next threshold the level grows by one, the old threshold becomes the
    // previous one, the reward grows by the definition's gems and the next threshold is the
    // new level's. Answers whether a level was reached (at most one per call). Raises nothing.
    static bool UpdateAchievement(AchievementStatus& status, const AchievementInfo& info);
    // Drops the progress within the current level: the counter goes back to the threshold of
    // the level last reached, or to 0 at level 0. Level, thresholds and reward stay.
    static void ResetAchievement(AchievementStatus& status, const AchievementInfo& info);
    // A status of the definition's kind at level 0, its next value the threshold of level 0.
    static std::shared_ptr<AchievementStatus> MakeStatus(const AchievementInfo& info);

    // One fresh status per definition of the achievements settings, in their order.
    void ResetToDefault() override;
    void DescribeMembers(Cairn::MemberVisitor& v) override;

protected:
    // Drops null entries a file may hold.
    void OnAfterLoad() override;
};
