// Shared pieces of the tween tests: a fixture whose frames also step the tween manager (as
// the game's root does), a probe interval that records what it is shown, a target component
// with a colour and dimensions, and a plain in-memory target for action arithmetic.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/targets/TweenTarget.h"
#include "animation/tweens/TweenFiniteTime.h"
#include "animation/tweens/TweenManager.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"

namespace TweenTest {

// An interval that records its starts, stops, steps and the progress values it is shown,
// with optional hooks to act from inside them.
class ProbeTween : public Tween::TweenInterval {
public:
    explicit ProbeTween(float duration) : TweenInterval(duration) {}

    std::vector<float> updates;
    int starts = 0;
    int stops = 0;
    int steps = 0;
    std::function<void()> onStart;
    std::function<void(float)> onUpdate;

    void Start(Tween::ITarget* target) override {
        ++starts;
        TweenInterval::Start(target);
        if (onStart) onStart();
    }
    void Stop() override {
        ++stops;
        TweenInterval::Stop();
    }
    void Step(float dt) override {
        ++steps;
        TweenInterval::Step(dt);
    }
    void Update(float f) override {
        updates.push_back(f);
        if (onUpdate) onUpdate(f);
    }
    float Last() const { return updates.empty() ? -1.0f : updates.back(); }
};

// A transform target that also has a colour and dimensions of its own.
class ColorTarget : public Tween::TweenTarget {
public:
    Engine::Color color = Engine::Color::White();
    Engine::Vector2 dimensions{0.0f, 0.0f};

    Engine::Color Color() const override { return color; }
    void SetColor(const Engine::Color& value) override { color = value; }
    Engine::Vector2 Dimensions() const override { return dimensions; }
    void SetDimensions(const Engine::Vector2& value) override { dimensions = value; }
};

// A target that is no engine object: stores every value exactly as written (no Euler
// conversion), for checking the arithmetic of actions.
class PlainTarget : public Tween::ITarget {
public:
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 position;
    Engine::Vector3 localPosition;
    Engine::Vector3 rotation;
    Engine::Vector3 localRotation;
    Engine::Color color = Engine::Color::White();
    Engine::Vector2 dimensions;
    bool visible = true;

    Engine::Vector3 Scale() const override { return scale; }
    void SetScale(const Engine::Vector3& v) override { scale = v; }
    Engine::Vector3 Position() const override { return position; }
    void SetPosition(const Engine::Vector3& v) override { position = v; }
    Engine::Vector3 LocalPosition() const override { return localPosition; }
    void SetLocalPosition(const Engine::Vector3& v) override { localPosition = v; }
    Engine::Vector3 Rotation() const override { return rotation; }
    void SetRotation(const Engine::Vector3& v) override { rotation = v; }
    Engine::Vector3 LocalRotation() const override { return localRotation; }
    void SetLocalRotation(const Engine::Vector3& v) override { localRotation = v; }
    Engine::Color Color() const override { return color; }
    void SetColor(const Engine::Color& v) override { color = v; }
    Engine::Vector2 Dimensions() const override { return dimensions; }
    void SetDimensions(const Engine::Vector2& v) override { dimensions = v; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }

    void RunTween(std::shared_ptr<Tween::BaseTween> tween, Tween::TimeMode timeMode = Tween::TimeMode::Default) override {
        Tween::TweenManager::Instance().AddTween(this, std::move(tween), timeMode);
    }
    void StopTween(const Tween::BaseTween* tween) override { Tween::TweenManager::Instance().RemoveTween(this, tween); }
    void StopTween(int tag) override { Tween::TweenManager::Instance().RemoveTween(this, tag); }
    void StopAllTweens() override { Tween::TweenManager::Instance().RemoveTarget(this); }
};

// A headless engine whose frames end with one tween-manager step.
class TweenFixture : public ::testing::Test {
protected:
    Engine::Harness harness;

    void Frame(float dt) {
        harness.Step(1, dt);
        Tween::TweenManager::Instance().Update();
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    template <class T = ColorTarget>
    T* MakeTarget(const std::string& name = "target") {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
};

} // namespace TweenTest
