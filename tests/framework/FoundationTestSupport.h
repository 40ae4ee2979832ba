// Shared pieces of the foundation tests: a headless engine on a stopped clock, a recorder
// that hears the foundation's ten events and its eight join points in one ordered list,
// and helpers that run the start stages the way the host builder does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/time/Clock.h"
#include "framework/aop/AopManager.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/CairnHostBuilder.h"
#include "framework/host/FoundationJoinPoints.h"

namespace FoundationTesting {

using Calls = std::vector<std::string>;

// An aspect of the process-wide bus that writes each foundation join point it hears.
class JoinPointRecorder final : public Cairn::IAopAspect,
                                public Cairn::IOnAppLaunchJP,
                                public Cairn::IOnAppPauseJP,
                                public Cairn::IOnAppResumeJP,
                                public Cairn::IOnAppQuitJP,
                                public Cairn::IOnSeanceStartJP,
                                public Cairn::IOnSeancePauseJP,
                                public Cairn::IOnSeanceResumeJP,
                                public Cairn::IOnSeanceCompleteJP {
public:
    explicit JoinPointRecorder(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}

    std::string Id() const override { return "FoundationTestRecorder"; }
    void OnRegister() override {}
    void OnAppLaunch() override { _calls->push_back("IOnAppLaunchJP"); }
    void OnAppPause() override { _calls->push_back("IOnAppPauseJP"); }
    void OnAppResume() override { _calls->push_back("IOnAppResumeJP"); }
    void OnAppQuit() override { _calls->push_back("IOnAppQuitJP"); }
    void OnSeanceStart() override { _calls->push_back("IOnSeanceStartJP"); }
    void OnSeancePause() override { _calls->push_back("IOnSeancePauseJP"); }
    void OnSeanceResume() override { _calls->push_back("IOnSeanceResumeJP"); }
    void OnSeanceComplete() override { _calls->push_back("IOnSeanceCompleteJP"); }

private:
    std::shared_ptr<Calls> _calls;
};

// A fresh engine per test, with the wall clock stopped at a known UTC instant.
class FoundationFixture : public ::testing::Test {
protected:
    FoundationFixture() {
        // The bus is one per process: initialise it once with the foundation's join points,
        // then let each test's recorder take the previous one's place.
        Cairn::AopManager& bus = Cairn::AopManager::Instance();
        if (!bus.IsInitialized()) {
            bus.Initialize({}, {std::make_shared<Cairn::OnAppLaunchJPD>(), std::make_shared<Cairn::OnAppPauseJPD>(),
                                std::make_shared<Cairn::OnAppResumeJPD>(), std::make_shared<Cairn::OnAppQuitJPD>(),
                                std::make_shared<Cairn::OnSeanceStartJPD>(), std::make_shared<Cairn::OnSeancePauseJPD>(),
                                std::make_shared<Cairn::OnSeanceResumeJPD>(),
                                std::make_shared<Cairn::OnSeanceCompleteJPD>()});
        }
        bus.RegisterAspect(std::make_shared<JoinPointRecorder>(calls), true);
    }

    ~FoundationFixture() override {
        // The recorder stays on the bus until the next test replaces it; it must not keep
        // writing what the engine's teardown raises into a list nobody reads.
        harness.reset();
        calls->clear();
        Engine::JavaBridge::Reset();
    }

    // Subscribes the recorder to all ten events of `foundation`.
    void Listen(Cairn::CairnFoundation& foundation) {
        auto add = [this](Engine::Event<>& event, const char* name) {
            event += Engine::Event<>::DelegateType::Keyed(this, [calls = calls, name] { calls->push_back(name); });
        };
        add(foundation.Launch(), "Launch");
        add(foundation.EarlyResume(), "EarlyResume");
        add(foundation.Resume(), "Resume");
        add(foundation.Pause(), "Pause");
        add(foundation.LatePause(), "LatePause");
        add(foundation.Quit(), "Quit");
        add(foundation.SeanceStart(), "SeanceStart");
        add(foundation.SeancePause(), "SeancePause");
        add(foundation.SeanceResume(), "SeanceResume");
        add(foundation.SeanceComplete(), "SeanceComplete");
    }

    // Stage 1 through a host builder, as the app delegate starts it.
    Cairn::CairnFoundation& StartNative() {
        Cairn::CairnFoundation::CreateHost();
        return *Cairn::CairnFoundation::Instance();
    }

    // All three stages, listening from before stage 3, and the recorded launch cleared.
    Cairn::CairnFoundation& LaunchListening() {
        Cairn::CairnFoundation& foundation = StartNative();
        Listen(foundation);
        foundation.RunStage2();
        foundation.RunStage3();
        return foundation;
    }

    Calls TakeCalls() { return std::exchange(*calls, {}); }

    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    Engine::ManualClock clock{Engine::DateTime(2024, 5, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::ScopedClock scopedClock{clock};
    std::unique_ptr<Engine::Harness> harness = std::make_unique<Engine::Harness>();
};

// The calls of a launch: Launch and the first resume, which starts the session.
inline const Calls LAUNCH_CALLS{"Launch", "IOnAppLaunchJP", "EarlyResume", "Resume",
                                "IOnAppResumeJP", "SeanceStart", "IOnSeanceStartJP"};
// The calls of an engine pause while running.
inline const Calls PAUSE_CALLS{"SeancePause", "IOnSeancePauseJP", "Pause", "IOnAppPauseJP", "LatePause"};

} // namespace FoundationTesting
