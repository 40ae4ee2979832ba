/*
 * Forwards AppsFlyer calls to the Java side and makes sure consent is given before the start.
 * SetUserConsent has to come before Initialize, which otherwise logs an error, quits the
 * application and does not start the SDK.
 */
#include "progress/attribution/QKAppsflyerManager.h"

#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "progress/attribution/QKAppsflyerSettings.h"

namespace {

struct AppsflyerState {
    bool isConsentSpecified = false;
};

AppsflyerState& Appsflyer() { return Engine::ServiceState<AppsflyerState>(); }

} // namespace

void QKAppsflyerManager::SetUserConsent(bool consent) {
    CallStatic(METHOD_SET_CONSENT, {consent});
    // Records that an answer was given, not which one: a refusal also lets Initialize go on.
    Appsflyer().isConsentSpecified = true;
}

bool QKAppsflyerManager::IsConsentSpecified() { return Appsflyer().isConsentSpecified; }

void QKAppsflyerManager::Initialize() {
    if (!Appsflyer().isConsentSpecified) {
        Engine::Debug::LogError("You should call SetUserConsent method before Initialize!");
        Engine::Application::Quit();
        return;
    }
    CallStatic(METHOD_INIT, {Engine::JavaValue::Secret(QKAppsflyerSettings::DevKey()), QKAppsflyerSettings::EnableDebug()});
}

void QKAppsflyerManager::LogEvent(const std::string& eventName, const std::optional<std::string>& value) {
    // A missing value is sent as an empty string, so the event always carries exactly one
    // parameter.
    LogRichEvent(eventName, AttributionParameters{{EVENT_VALUE_PARAMETER, value.value_or(std::string())}});
}

void QKAppsflyerManager::LogRichEvent(const std::string& eventName, const std::optional<AttributionParameters>& parameters) {
    // The Java arguments are the name, count, keys and values, in that order; without parameters
    // they are the name, 0, null and null.
    std::vector<Engine::JavaValue> args{eventName};
    for (Engine::JavaValue& arg : AttributionParameterArgs(parameters)) args.push_back(std::move(arg));
    CallStatic(METHOD_LOG_RICH_EVENT, args);
}

std::string QKAppsflyerManager::QKAppsFlyerGetAppsFlyerUID() { return CallStatic<std::string>(METHOD_GET_USER_ID); }
