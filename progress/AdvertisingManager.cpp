#include "progress/AdvertisingManager.h"

#include <cstdlib>
#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"

namespace {

struct DesktopAdState {
    ShowVideoStatus videoAnswer = ShowVideoStatus::Success;
};
DesktopAdState& State() { return Engine::ServiceState<DesktopAdState>(); }

struct StatusName {
    const char* name;
    ShowVideoStatus status;
};
constexpr StatusName STATUS_NAMES[] = {
    {"None", ShowVideoStatus::None},
    {"Success", ShowVideoStatus::Success},
    {"NoInternetAvailable", ShowVideoStatus::NoInternetAvailable},
    {"NoVideoAvailable", ShowVideoStatus::NoVideoAvailable},
    {"VideoCancelled", ShowVideoStatus::VideoCancelled},
    {"InitializeFailed", ShowVideoStatus::InitializeFailed},
};

} // namespace

void AdvertisingManager::ShowVideo(std::function<void(ShowVideoStatus)> callback, VideoRewardType rewardType) {
    lastVideoType = rewardType;
    if (!callback) return;
    const ShowVideoStatus answer = State().videoAnswer;
    // A network answers later, from its own callback; the desktop answer keeps that shape,
    // so nobody is called back inside their own request.
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime) {
        callback(answer);
        return;
    }
    runtime->MainThread().Post([callback = std::move(callback), answer] { callback(answer); });
}

void AdvertisingManager::ShowInterstitial(std::function<void()> onFinish) {
    if (onFinish) onFinish();
}

ShowVideoStatus AdvertisingManager::DesktopVideoAnswer() { return State().videoAnswer; }

void AdvertisingManager::SetDesktopVideoAnswer(ShowVideoStatus status) { State().videoAnswer = status; }

bool AdvertisingManager::ParseVideoStatus(const std::string& text, ShowVideoStatus& out) {
    for (const StatusName& entry : STATUS_NAMES) {
        if (text == entry.name || text == std::to_string(static_cast<int>(entry.status))) {
            out = entry.status;
            return true;
        }
    }
    return false;
}
