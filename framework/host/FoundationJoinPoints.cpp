// Delivery and posting of the foundation's join points.
#include "framework/host/FoundationJoinPoints.h"

#include <any>

namespace Cairn {

// The eight lifecycle and session deliveries ignore their arguments and forward to the one method
// of their interface.
void OnAppLaunchJPD::invokeListener(IOnAppLaunchJP& aspect, const AdviceArgs&) const { aspect.OnAppLaunch(); }
void OnAppPauseJPD::invokeListener(IOnAppPauseJP& aspect, const AdviceArgs&) const { aspect.OnAppPause(); }
void OnAppResumeJPD::invokeListener(IOnAppResumeJP& aspect, const AdviceArgs&) const { aspect.OnAppResume(); }
void OnAppQuitJPD::invokeListener(IOnAppQuitJP& aspect, const AdviceArgs&) const { aspect.OnAppQuit(); }
void OnSeanceStartJPD::invokeListener(IOnSeanceStartJP& aspect, const AdviceArgs&) const { aspect.OnSeanceStart(); }
void OnSeancePauseJPD::invokeListener(IOnSeancePauseJP& aspect, const AdviceArgs&) const { aspect.OnSeancePause(); }
void OnSeanceResumeJPD::invokeListener(IOnSeanceResumeJP& aspect, const AdviceArgs&) const {
    aspect.OnSeanceResume();
}
void OnSeanceCompleteJPD::invokeListener(IOnSeanceCompleteJP& aspect, const AdviceArgs&) const {
    aspect.OnSeanceComplete();
}

void OnDeviceGeoRefreshJPD::invokeListener(IOnDeviceGeoRefreshJP& aspect, const AdviceArgs& args) const {
    // The positions and types must match what OnDeviceGeoRefreshJPA packs; any_cast throws
    // std::bad_any_cast on another type. The string is bound by reference to the one held in args,
    // so an aspect that needs it later should copy it.
    aspect.OnDeviceGeoRefresh(std::any_cast<const std::string&>(args.at(0)), std::any_cast<bool>(args.at(1)),
                              std::any_cast<bool>(args.at(2)));
}

// The scope is not read; its type alone ties the call to a foundation advice scope. The interface
// given as template argument selects the join point, so it must be the one the matching definition
// delivers.
void OnAppLaunchJPA::OnAppLaunch(const JoinPointsFoundationAdvicesScope&) { AOP::ProcessAdvice<IOnAppLaunchJP>(); }
void OnAppPauseJPA::OnAppPause(const JoinPointsFoundationAdvicesScope&) { AOP::ProcessAdvice<IOnAppPauseJP>(); }
void OnAppResumeJPA::OnAppResume(const JoinPointsFoundationAdvicesScope&) { AOP::ProcessAdvice<IOnAppResumeJP>(); }
void OnAppQuitJPA::OnAppQuit(const JoinPointsFoundationAdvicesScope&) { AOP::ProcessAdvice<IOnAppQuitJP>(); }
void OnSeanceStartJPA::OnSeanceStart(const JoinPointsFoundationAdvicesScope&) {
    AOP::ProcessAdvice<IOnSeanceStartJP>();
}
void OnSeancePauseJPA::OnSeancePause(const JoinPointsFoundationAdvicesScope&) {
    AOP::ProcessAdvice<IOnSeancePauseJP>();
}
void OnSeanceResumeJPA::OnSeanceResume(const JoinPointsFoundationAdvicesScope&) {
    AOP::ProcessAdvice<IOnSeanceResumeJP>();
}
void OnSeanceCompleteJPA::OnSeanceComplete(const JoinPointsFoundationAdvicesScope&) {
    AOP::ProcessAdvice<IOnSeanceCompleteJP>();
}

void OnDeviceGeoRefreshJPA::OnDeviceGeoRefresh(const JoinPointsFoundationAdvicesScope&, const std::string& geo,
                                               bool changed, bool actual) {
    // Each std::any holds its own copy, geo as a std::string. For example "DE", true, false
    // arrives as argument 0 geo, 1 changed and 2 actual; swapping the two flags would still
    // compile and cast, but reverse their meaning.
    AOP::ProcessAdvice<IOnDeviceGeoRefreshJP>(AdviceArgs{std::any(geo), std::any(changed), std::any(actual)});
}

} // namespace Cairn
