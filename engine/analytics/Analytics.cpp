/*
 * Both forms of CustomEvent raise one shared event, gated by a flag kept beside it in the service
 * state.
 */
#include "engine/analytics/Analytics.h"

#include "engine/runtime/ServiceState.h"

namespace Engine {
namespace {

struct AnalyticsState {
    bool enabled = true;
    Event<const std::string&, const AnalyticsParameters*> customEvent;
};
AnalyticsState& State() { return ServiceState<AnalyticsState>(); }

} // namespace

bool Analytics::Enabled() { return State().enabled; }

void Analytics::SetEnabled(bool enabled) { State().enabled = enabled; }

void Analytics::CustomEvent(const std::string& name) {
    if (State().enabled) State().customEvent.Invoke(name, nullptr);
}

void Analytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Listeners get a pointer to the caller's own list, so one that keeps the parameters must copy
    // them. An empty list still arrives as a non-null pointer.
    if (State().enabled) State().customEvent.Invoke(name, &parameters);
}

Event<const std::string&, const AnalyticsParameters*>& Analytics::OnCustomEvent() { return State().customEvent; }

} // namespace Engine
