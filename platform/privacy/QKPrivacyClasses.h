// The classes the consent flow reaches by name: the SDK wrappers that take the consent flag
// and the analytics wrapper whose events, instance id and start it follows. They live in
// higher folders, so they register here under their class names at start-up; the flow asks
// for a name and skips one nobody registered. Nothing is ever resolved from data.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace QKPrivacyClasses {

// A consent receiver's static SetUserConsent (one bool).
using SetUserConsentMethod = std::function<void(bool)>;

// The analytics wrapper's static operations the flow uses.
struct AnalyticsClass {
    // LogEvent with one string argument: a plain event.
    std::function<void(const std::string&)> logEvent;
    // FetchInstanceId taking a string callback.
    std::function<void(std::function<void(std::string)>)> fetchInstanceId;
    // The static event raised once the wrapper has started (OnInitialize).
    std::function<Engine::Event<>&()> onInitialize;
};

// Binds `className` to its SetUserConsent, replacing an earlier binding; an empty method
// removes it. The bindings belong to the runtime.
void RegisterConsentReceiver(const std::string& className, SetUserConsentMethod method);
// The SetUserConsent bound to `className`; null when none.
const SetUserConsentMethod* FindConsentReceiver(const std::string& className);

// Binds `className` to its analytics operations, replacing an earlier binding. A binding
// missing any of the three operations removes the name instead.
void RegisterAnalyticsClass(const std::string& className, AnalyticsClass operations);
// The operations bound to `className`; null when none.
const AnalyticsClass* FindAnalyticsClass(const std::string& className);

} // namespace QKPrivacyClasses
