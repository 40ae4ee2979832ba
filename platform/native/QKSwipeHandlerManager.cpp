#include "platform/native/QKSwipeHandlerManager.h"

void QKSwipeHandlerManager::Update() {}

std::string QKSwipeHandlerManager::PopHistory() { return {}; }
