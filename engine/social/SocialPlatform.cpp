/*
 * Stores one shared owner of the social platform; Active lends a plain pointer, usable only while
 * that or another owner remains.
 */
#include "engine/social/SocialPlatform.h"

#include <utility>

#include "engine/runtime/ServiceState.h"

namespace Engine {

namespace {

struct SocialState {
    std::shared_ptr<ISocialPlatform> active;
};

} // namespace

void Social::SetActive(std::shared_ptr<ISocialPlatform> platform) {
    ServiceState<SocialState>().active = std::move(platform);
}

ISocialPlatform* Social::Active() { return ServiceState<SocialState>().active.get(); }

} // namespace Engine
