// The consent flow's start: from Initialize to the AppInitializationAvailable answer for a
// player whose consent is stored and who has a consent-server id, with a server that answers
// the state request at once (the advertising id comes at the next frame, the state check at
// the one after). Frames are stepped as the game would, so this is the cost of those frames
// with the flow in them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/JavaBridge.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/Harness.h"
#include "engine/java/JavaClassHandler.h"
#include "platform/privacy/QKConsentServer.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "platform/privacy/QKPrivacySettings.h"

namespace {

// The activity class: popups are taken and never answered (none shows on this path).
class SilentActivity final : public Engine::JavaClassHandler {
public:
    Engine::JavaValue CallStatic(const std::string&, const std::vector<Engine::JavaValue>&) override { return {}; }
};

void BM_ConsentStartDecision(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<Engine::Harness>();
        Engine::JavaBridge::RegisterClass("com.trandle.QKActivity.QKActivity", std::make_shared<SilentActivity>());
        Engine::Application::SetAdvertisingIdentifierForTests(Engine::AdvertisingIdentifierAnswer{"ad-id", true, ""});
        auto* settings = Engine::ScriptableObject::CreateInstance<QKPrivacySettings>();
        Engine::JsonFieldReader(R"({"productionServerUri": "https://consent.test/api", "developmentServerUri":
                                    "https://consent.test/api", "appID": "app", "productionSecretKey": "k"})",
                                "bench settings")
            .ReadInto(*settings);
        Engine::Resources::Register(QKPrivacySettings::FileName(), settings);
        QKConsentServer::SetTransportForTests([](const QKConsentServer::Request&, QKConsentServer::ReplyHandler handler) {
            handler(QKConsentServer::Reply{true, 200, R"({"targeting":true,"userStatus":"ACTIVE"})", ""});
        });
        QKPrivacyManager::SetUserId("user-1");
        QKPrivacyManager::SetWasPrivacyPopupsShown(true);
        QKPrivacyManager::SetWasIdfaSavedOnServer(true);
        QKPrivacyManager::SetSavedIdfa("ad-id");
        QKPrivacyManager* manager = QKPrivacyManager::Instance();
        state.ResumeTiming();

        bool started = false;
        manager->Initialize([&started](PrivacyPluginResponse) { started = true; });
        while (!started && frames < 1000000) {
            harness->Step();
            ++frames;
        }

        state.PauseTiming();
        Engine::Application::SetAdvertisingIdentifierForTests(std::nullopt);
        Engine::JavaBridge::Reset();
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ConsentStartDecision);

} // namespace
