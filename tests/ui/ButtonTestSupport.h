// Shared pieces of the button tests: a headless engine with a camera that maps one screen
// pixel to one world unit, the standard input for touches, the game's sound manager, and
// touches injected at world points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/core/SoundManager.h"

namespace ButtonTesting {

class ButtonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The headless screen is 1920 pixels high: one pixel per world unit.
        camera->SetOrthographicSize(960.0f);
        Engine::GameObject::Create("Input")->AddComponent<Engine::StandardInput>();
        RegisterGameAudioAssets();
        sound = CreateGameSoundManager();
        Engine::AudioSystem::Instance()->SetOutput(std::make_unique<Engine::NullAudioOutput>());
    }
    void TearDown() override {
        Game::DefaultButtonSfxs().clear();
        Engine::Application::SetOpenUrlHandler({});
    }

    static Engine::Vector2 ScreenOf(float x, float y) { return Engine::Vector2(540.0f + x, 960.0f + y); }

    // Queues a touch at a world point; Step() applies what was queued.
    static void Touch(int id, Engine::TouchPhase phase, float x = 0, float y = 0) {
        Engine::Input::InjectTouch(id, phase, ScreenOf(x, y));
    }
    void TouchAndStep(int id, Engine::TouchPhase phase, float x = 0, float y = 0) {
        Touch(id, phase, x, y);
        harness.Step();
    }
    // A whole tap at a world point, one frame down and one frame up.
    void Tap(int id, float x = 0, float y = 0) {
        TouchAndStep(id, Engine::TouchPhase::Began, x, y);
        TouchAndStep(id, Engine::TouchPhase::Ended, x, y);
    }

    // A short silent clip registered under a resource path.
    static Engine::AudioClip* Clip(const std::string& path) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(path, 4800, 1, Engine::AudioSystem::kSampleRate);
        Engine::Resources::Register(path, clip);
        return clip;
    }

    // The names of the effects the sound manager plays now.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& clip : sound->ActiveSfx()) {
            if (clip) names.push_back(clip->Name());
        }
        return names;
    }

    Engine::Harness harness;
    SoundManager* sound = nullptr;
};

} // namespace ButtonTesting
