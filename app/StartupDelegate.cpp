#include "app/StartupDelegate.h"

#include <memory>

#include "engine/app/Application.h"
#include "framework/CairnFoundation.h"
#include "framework/CairnHostBuilder.h"

namespace Velmora {

namespace {

constexpr int TARGET_FRAME_RATE = 60;

} // namespace

void StartupDelegate::OnLaunch() {
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    std::unique_ptr<Cairn::CairnHostBuilder> host = Cairn::CairnFoundation::CreateHost();
    host->BuildAndRun();
}

} // namespace Velmora
