/*
 * Translates one answer into either the Java side's video outcome or the engine's reachability
 * override; a status touches at most one of the two.
 */
#include "app/DesktopVideoAnswer.h"

#include "engine/app/Application.h"
#include "progress/AdvertisingManager.h"

namespace Velmora {

void ApplyVideoAnswer(const std::string& answer, QKDesktop::DesktopJavaOptions& javaSide) {
    ShowVideoStatus status = ShowVideoStatus::Success;
    // An empty answer skips the parser and keeps the default above, so it still sets Rewarded
    // instead of leaving videoOutcome as it came.
    if (!answer.empty() && !AdvertisingManager::ParseVideoStatus(answer, status)) return;
    if (status == ShowVideoStatus::Success) javaSide.videoOutcome = QKDesktop::DesktopVideoOutcome::Rewarded;
    if (status == ShowVideoStatus::VideoCancelled) javaSide.videoOutcome = QKDesktop::DesktopVideoOutcome::Cancelled;
    if (status == ShowVideoStatus::NoVideoAvailable) javaSide.videoOutcome = QKDesktop::DesktopVideoOutcome::NotAvailable;
    if (status == ShowVideoStatus::NoInternetAvailable)
        Engine::Application::SetInternetReachabilityOverride(Engine::NetworkReachability::NotReachable);
}

} // namespace Velmora
