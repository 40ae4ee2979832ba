// Fuzz target for the Play Games readers. The whole input is read as a player, a score and an
// achievement record, as arrays of the last two, and as the saved-games text (any text, no
// crash). A record that is read keeps its fields in range (percentages within 0..100 for
// steps that are), and a saved-games text that is read writes a text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/playgames/PlayGamesRecords.h"
#include "platform/playgames/QKAchievementGPGS.h"
#include "platform/playgames/QKSavedGamesGPGS.h"

namespace {

void CheckAchievement(const QKNativeAchievement& native) {
    const int state = static_cast<int>(native.state);
    const int type = static_cast<int>(native.type);
    if (state < 0 || state > 2 || type < 0 || type > 1) std::abort();
    const double percent = QKAchievementGPGS::CalculatePercentCompleted(native);
    if (native.type == QKAchievementType::Standart && percent != 0.0 && percent != 100.0) std::abort();
    if (native.totalSteps <= 0 && native.type == QKAchievementType::Incremental && percent != 0.0) std::abort();
    if (native.currentSteps >= 0 && native.currentSteps <= native.totalSteps && (percent < 0.0 || percent > 100.0))
        std::abort();
    (void)native.LastReportedDate();
    (void)native.ToString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const std::optional<QKNativeUserProfile> player = QKNativeUserProfile::FromJson(input)) (void)player->ToString();
    if (const std::optional<QKNativeScore> score = QKNativeScore::FromJson(input)) {
        (void)score->Date();
        (void)score->ToString();
    }
    if (const std::optional<std::vector<QKNativeScore>> scores = QKNativeScore::ArrayFromJson(input))
        for (const QKNativeScore& score : *scores) (void)score.Date();
    if (const std::optional<QKNativeAchievement> achievement = QKNativeAchievement::FromJson(input))
        CheckAchievement(*achievement);
    if (const std::optional<std::vector<QKNativeAchievement>> achievements = QKNativeAchievement::ArrayFromJson(input))
        for (const QKNativeAchievement& achievement : *achievements) CheckAchievement(achievement);

    if (const std::optional<QKSavedProgress> progress = QKSavedGamesGPGS::FromJson(input)) {
        for (const auto& [key, value] : *progress) {
            (void)QKSavedGamesGPGS::ValueAsInt(value);
            (void)QKSavedGamesGPGS::ValueAsString(value);
        }
        const std::string written = QKSavedGamesGPGS::ToJson(*progress);
        const std::optional<QKSavedProgress> again = QKSavedGamesGPGS::FromJson(written);
        if (!again || QKSavedGamesGPGS::ToJson(*again) != written) std::abort();
    }
    return 0;
}
