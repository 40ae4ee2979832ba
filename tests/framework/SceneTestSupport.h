// Shared pieces of the scene, transition, dialog and wait-screen tests: a headless engine
// with a core object (Game with its input source, the scene and dialog managers), roots
// that animate themselves in and out on demand and write what happens to them into one
// ordered log, and helpers that open and close scenes the way the game does.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneScreen.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"

namespace SceneTesting {

using Log = std::vector<std::string>;

// The one log the test roots write to; cleared by the fixture.
inline Log& Events() {
    static Log log;
    return log;
}

inline std::string DataText(const std::any& data) {
    if (const std::string* text = std::any_cast<std::string>(&data)) return *text;
    return data.has_value() ? "?" : "none";
}

// How a test root answers AnimateIn and AnimateOut.
enum class Animation { Instant, Manual };

// The self-animating part shared by the test screen and the test dialog: with Instant it
// calls back inside the call, with Manual the test calls FinishIn or FinishOut.
class AnimatedPart : public Cairn::ISelfAnimatible {
public:
    Animation mode = Animation::Instant;
    std::function<void()> pendingIn, pendingOut;

    void AnimateIn(std::function<void()> onCompleted) override {
        Events().push_back("AnimateIn:" + Label());
        if (mode == Animation::Instant) onCompleted();
        else pendingIn = std::move(onCompleted);
    }
    void AnimateOut(std::function<void()> onCompleted) override {
        Events().push_back("AnimateOut:" + Label());
        if (mode == Animation::Instant) onCompleted();
        else pendingOut = std::move(onCompleted);
    }
    void FinishIn() { std::exchange(pendingIn, {})(); }
    void FinishOut() { std::exchange(pendingOut, {})(); }

protected:
    virtual std::string Label() const = 0;
};

// A full-screen root: logs its data, the back key, and passes the key on when asked to.
class TestScreen : public Cairn::SceneScreen, public AnimatedPart {
public:
    bool passBackKey = false;

    void OnLoaded(const std::any& data) override {
        Events().push_back("OnLoaded:" + Label() + ":" + DataText(data));
    }
    void BackButtonPressed() override {
        Events().push_back("Back:" + Label());
        if (passBackKey) ExitFromTheNextScene();
    }

protected:
    std::string Label() const override { return GetGameObject()->GetScene().Name(); }
};

// A dialog root: logs when it is shown and before it goes.
class TestDialog : public Cairn::Dialog, public AnimatedPart {
public:
    void OnLoaded(const std::any& data) override {
        Dialog::OnLoaded(data);
        Events().push_back("OnLoaded:" + Label() + ":" + DataText(data));
    }
    void OnShown() override { Events().push_back("OnShown:" + Label()); }
    void OnBeforeDestroy() override { Events().push_back("OnBeforeDestroy:" + Label()); }

protected:
    std::string Label() const override { return GetGameObject()->GetScene().Name(); }
};

// A dialog request of the kind every dialog of the game uses.
using GameDialogIntention =
    Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;

// A fresh engine per test with a launched core object and the test scenes registered:
// "Gameplay", "Result" (screens) and "MessageDialog", "HintDialog" (dialogs).
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        Events().clear();
        screenMode = dialogMode = Animation::Instant;
        RegisterScreen("Gameplay");
        RegisterScreen("Result");
        RegisterDialog("MessageDialog");
        RegisterDialog("HintDialog");
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        scenes = Cairn::SceneManager::Instance();
        dialogs = Cairn::DialogManager::Instance();
        // The root registers one frame after waking; the managers start on the next.
        harness.Step(2);
    }

    void RegisterScreen(const std::string& name) {
        harness.RegisterScene(name, [name](Engine::Scene) {
            Engine::GameObject* root = Engine::GameObject::Create(name + "Root");
            root->AddComponent<TestScreen>()->mode = screenMode;
        });
    }
    void RegisterDialog(const std::string& name) {
        harness.RegisterScene(name, [name](Engine::Scene) {
            Engine::GameObject* root = Engine::GameObject::Create(name + "Root");
            root->AddComponent<TestDialog>()->mode = dialogMode;
        });
    }

    // Opens `name` with a self-animating transition; the load completes over two frames.
    std::shared_ptr<Cairn::SelfAnimatibleInTransition> Open(const std::string& name, std::any data = {}) {
        auto transition = std::make_shared<Cairn::SelfAnimatibleInTransition>(name, std::move(data));
        scenes->LoadScene(transition);
        return transition;
    }
    // Opens `name` and steps until its scene carries its numbered name.
    std::string OpenAndWait(const std::string& name, std::any data = {}) {
        auto transition = Open(name, std::move(data));
        harness.StepUntil([&] { return transition->SceneRenamed; }, 10);
        return transition->SceneName;
    }
    // Closes the loaded scene `numbered` with a self-animating transition.
    std::shared_ptr<Cairn::SelfAnimatibleOutTransition> Close(const std::string& numbered) {
        auto transition = std::make_shared<Cairn::SelfAnimatibleOutTransition>(Engine::SceneManager::GetSceneByName(numbered));
        scenes->UnloadScene(transition);
        return transition;
    }

    template <class T>
    T* RootOf(const std::string& numbered) {
        Engine::Scene scene = Engine::SceneManager::GetSceneByName(numbered);
        for (T* root : Engine::GameObject::FindObjectsOfType<T>(true))
            if (root->GetGameObject()->GetScene() == scene) return root;
        return nullptr;
    }
    bool IsLoaded(const std::string& name) { return Engine::SceneManager::GetSceneByName(name).IsLoaded(); }

    // One frame with the Escape key held down in it.
    void PressBack() {
        Engine::Input::InjectKey(Engine::KeyCode::Escape, true);
        harness.Step();
        Engine::Input::InjectKey(Engine::KeyCode::Escape, false);
        harness.Step();
    }

    Log TakeEvents() { return std::exchange(Events(), {}); }

    static inline Animation screenMode = Animation::Instant;
    static inline Animation dialogMode = Animation::Instant;

    Engine::Harness harness;
    Game* game = nullptr;
    Cairn::SceneManager* scenes = nullptr;
    Cairn::DialogManager* dialogs = nullptr;
};

} // namespace SceneTesting
