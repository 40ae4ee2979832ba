// The base of modal please-wait scenes: any code shows a waiter scene by its root class and
// hides it again by the same class, with at most one scene per class at a time.
#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneNameAttribute.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SceneTransition.h"

namespace Cairn {

// Thrown for a use the framework does not support (a waiter class without a scene name).
class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A waiter root; subclasses carry a SceneNameAttribute naming their scene.
class WaitScreen : public SceneScreen {
public:
    // An active waiter: WaitScreen::Intention<> is the entry itself,
    // WaitScreen::Intention<TWaiter, TIn, TOut> builds one for a waiter class.
    template <class TWaiter = void, class TIn = void, class TOut = void>
    class Intention;

    WaitScreen() { DisableAnimator = true; }

    // Opens the scene of TWaiter with a TIn unless a TWaiter is active already; a waiter
    // that was asked to hide and has not closed yet stays instead. Answers whether a waiter
    // is active now: a load the scene manager refuses (an unknown scene, no manager) records
    // nothing and answers false at once, so a later Show tries again. Throws
    // NotImplementedException when TWaiter names no scene; nothing is recorded then.
    template <class TWaiter, class TIn, class TOut>
    static bool Show();
    // Asks the first active waiter of class T to close; it does once its scene is open.
    template <class T>
    static void Hide();

protected:
    // The screen set-up, then plane distance -30: in front of the screens.
    void Start() override;
    // Closes the waiters asked to hide whose scene is open.
    void Update() override;

private:
    static std::vector<std::shared_ptr<Intention<>>>& ActiveWaiters();
};

// One active waiter of the registry.
template <>
class WaitScreen::Intention<void, void, void> {
public:
    virtual ~Intention() = default;

    // The waiter's root class.
    std::type_index Type = typeid(void);
    // Opens the waiter scene.
    std::shared_ptr<SceneTransition> InTransition;
    // Closes it; bound to the numbered scene once the in transition has finished.
    std::shared_ptr<SceneTransition> OutTransition;
    // A hide was asked for.
    bool Closing = false;

protected:
    Intention() = default;
    // Binds the out transition to the scene the in transition completed with.
    void BindOutOnOpen();
};

// The entry for a waiter class TWaiter, opened with a TIn and closed with a TOut.
template <class TWaiter, class TIn, class TOut>
class WaitScreen::Intention : public WaitScreen::Intention<> {
public:
    // Throws NotImplementedException when TWaiter carries no scene name.
    Intention() {
        Type = typeid(TWaiter);
        InTransition = std::make_shared<TIn>();
        OutTransition = std::make_shared<TOut>();
        std::optional<SceneNameAttribute> attribute = FindSceneNameAttribute<TWaiter>();
        if (!attribute || attribute->SceneName.empty())
            throw NotImplementedException("WaitScreen: Use SceneName attribute on child class!");
        InTransition->SceneName = attribute->SceneName;
        BindOutOnOpen();
    }
};

template <class TWaiter, class TIn, class TOut>
bool WaitScreen::Show() {
    for (const std::shared_ptr<Intention<>>& waiter : ActiveWaiters()) {
        if (waiter->Type != typeid(TWaiter)) continue;
        // Shown again before the hide took effect: the caller gets its waiter after all.
        waiter->Closing = false;
        return true;
    }
    auto waiter = std::make_shared<Intention<TWaiter, TIn, TOut>>();
    SceneManager* scenes = SceneManager::Instance();
    if (!scenes || !scenes->LoadScene(waiter->InTransition)) return false;
    ActiveWaiters().push_back(std::move(waiter));
    return true;
}

template <class T>
void WaitScreen::Hide() {
    for (const std::shared_ptr<Intention<>>& waiter : ActiveWaiters()) {
        if (waiter->Type != typeid(T)) continue;
        waiter->Closing = true;
        return;
    }
}

} // namespace Cairn
