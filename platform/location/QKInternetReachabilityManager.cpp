#include "platform/location/QKInternetReachabilityManager.h"

#include "engine/runtime/ServiceState.h"
#include "engine/time/Time.h"

namespace {
struct ReachabilityEvents {
    Engine::Event<Engine::NetworkReachability> changed;
};
} // namespace

Engine::Event<Engine::NetworkReachability>& QKInternetReachabilityManager::OnInternetReachabilityChanged() {
    return Engine::ServiceState<ReachabilityEvents>().changed;
}

void QKInternetReachabilityManager::SetInternetReachability(Engine::NetworkReachability value) {
    if (value == _internetReachability) return;
    _internetReachability = value;
    OnInternetReachabilityChanged().Invoke(value);
}

void QKInternetReachabilityManager::Awake() {
    SingletonSceneComponent::Awake();
    _internetReachability = Engine::Application::InternetReachability();
    OnInternetReachabilityChanged().Invoke(_internetReachability);
}

void QKInternetReachabilityManager::Update() {
    _currentReachablilityCheckDuration += Engine::Time::UnscaledDeltaTime();
    if (_currentReachablilityCheckDuration < _secondsForCheckReachability) return;
    _currentReachablilityCheckDuration = 0.0f;
    SetInternetReachability(Engine::Application::InternetReachability());
}
