/*
 * Forwards each call to a named static Java method through CallStatic and turns the active-unit
 * answer into a QKPromoFetcherUnit. One flag in the runtime's service state lets Initialize send
 * its request a single time; the other calls do not check it.
 */
#include "progress/promo/QKPromoFetchManager.h"

#include <optional>

#include "engine/java/JavaValue.h"
#include "engine/runtime/ServiceState.h"
#include "progress/promo/QKPromoFetchSettings.h"

namespace {

struct PromoFetchState {
    bool isInitialized = false;
};

PromoFetchState& PromoState() { return Engine::ServiceState<PromoFetchState>(); }

} // namespace

void QKPromoFetchManager::Initialize() {
    PromoFetchState& state = PromoState();
    if (state.isInitialized) return;
    CallStatic(METHOD_LINKS_REQUEST, {QKPromoFetchSettings::ServerUri(),
                                      Engine::JavaValue::Secret(QKPromoFetchSettings::AuthorizationToken())});
    // Set after the call, so a Java error thrown by CallStatic leaves the flag false and a later
    // Initialize sends the request again.
    state.isInitialized = true;
}

bool QKPromoFetchManager::IsInitialized() { return PromoState().isInitialized; }

QKPromoFetcherUnit QKPromoFetchManager::PromoFetcherActiveUnit(const std::string& placement) {
    const std::optional<std::string> answer = CallStatic<std::optional<std::string>>(METHOD_ACTIVE_UNIT, {placement});
    if (!answer || answer->empty()) return QKPromoFetcherUnit{};
    return QKPromoFetcherUnit::FromJson(*answer);
}

void QKPromoFetchManager::VisitActiveUnit(std::int32_t visitType, const std::string& placement) {
    CallStatic(METHOD_VISIT_ACTIVE_UNIT, {static_cast<int>(visitType), placement});
}
