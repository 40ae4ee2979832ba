/*
 * Keeps two maps per runtime, from class name to consent receiver and from class name to analytics
 * operations; the Register functions fill them and the Find functions read them.
 */
#include "platform/privacy/QKPrivacyClasses.h"

#include <map>
#include <utility>

#include "engine/runtime/ServiceState.h"

namespace QKPrivacyClasses {

namespace {

struct Registry {
    std::map<std::string, SetUserConsentMethod, std::less<>> receivers;
    std::map<std::string, AnalyticsClass, std::less<>> analytics;
};

Registry& State() { return Engine::ServiceState<Registry>(); }

} // namespace

void RegisterConsentReceiver(const std::string& className, SetUserConsentMethod method) {
    if (!method) {
        State().receivers.erase(className);
        return;
    }
    State().receivers[className] = std::move(method);
}

const SetUserConsentMethod* FindConsentReceiver(const std::string& className) {
    const Registry& registry = State();
    const auto found = registry.receivers.find(className);
    // The pointer leads into the map's own node: adding other names leaves it valid, removing this
    // name ends it.
    return found == registry.receivers.end() ? nullptr : &found->second;
}

void RegisterAnalyticsClass(const std::string& className, AnalyticsClass operations) {
    // All three or nothing, so whoever finds a class may call each operation without testing it
    // first.
    if (!operations.logEvent || !operations.fetchInstanceId || !operations.onInitialize) {
        State().analytics.erase(className);
        return;
    }
    State().analytics[className] = std::move(operations);
}

const AnalyticsClass* FindAnalyticsClass(const std::string& className) {
    const Registry& registry = State();
    const auto found = registry.analytics.find(className);
    return found == registry.analytics.end() ? nullptr : &found->second;
}

} // namespace QKPrivacyClasses
