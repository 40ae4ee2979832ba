/*
 * Derives the provider authority from the bundle id, which must be set beforehand, and adds the
 * version code to the inherited persisted fields.
 */
#include "framework/profiles/AndroidAppProfile.h"

#include "engine/core/Log.h"
#include "engine/resources/FieldVisitor.h"

std::string AndroidAppProfile::GetSharedFilesProviderAuthorities() const {
    std::string authority = BundleId + ".cairn.sharedfilesprovider";
    Engine::Debug::Log(authority);
    return authority;
}

void AndroidAppProfile::Describe(Engine::FieldVisitor& visitor) {
    AppProfile::Describe(visitor);
    visitor("BundleVersionCode", BundleVersionCode);
}
