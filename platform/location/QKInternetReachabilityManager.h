// Follows the engine's internet reachability: a manager component that polls it every three
// seconds of unscaled time and raises OnInternetReachabilityChanged when it changes. It polls
// only while a scene object carries it (the core object does); nothing makes one on demand.
#pragma once

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/app/Application.h"
#include "engine/core/Event.h"

// The reachability watch; main thread only.
class QKInternetReachabilityManager : public SingletonSceneComponent<QKInternetReachabilityManager> {
public:
    // Raised with the new value when the stored reachability changes, and once with the
    // engine's value when a manager is created. The event belongs to the runtime: it keeps
    // its subscribers while no manager exists.
    static Engine::Event<Engine::NetworkReachability>& OnInternetReachabilityChanged();

    // The last value seen.
    Engine::NetworkReachability InternetReachability() const { return _internetReachability; }
    // Stores `value` and raises the event, only when it differs from the stored one.
    void SetInternetReachability(Engine::NetworkReachability value);

    // The poll period in seconds.
    float SecondsForCheckReachability() const { return _secondsForCheckReachability; }

protected:
    void Awake() override;
    // Adds the unscaled frame time; once the sum reaches the period it starts again from 0
    // (a long frame never owes the next poll) and the engine's value is stored.
    void Update() override;

private:
    float _secondsForCheckReachability = 3.0f;
    Engine::NetworkReachability _internetReachability = Engine::NetworkReachability::NotReachable;
    float _currentReachablilityCheckDuration = 0.0f;
};
