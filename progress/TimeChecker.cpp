#include "progress/TimeChecker.h"

#include <utility>

#include "progress/StatisticsManager.h"

Engine::Routine TimeChecker::CheckServerTime(std::function<void()> callback) {
    // No time service is configured: the check finds no time.
    if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetCurrentTimeState(TimeState::Undefined);
    if (callback) callback();
    co_return;
}

Engine::DateTime TimeChecker::CurrentTime() { return Engine::DateTime::Now(); }
