// The Android flavour of the app profile: the version code and the authority of the
// provider through which the Java side shares the game's files.
#pragma once

#include <string>

#include "framework/profiles/AppProfile.h"

// A profile of an Android build.
class AndroidAppProfile : public AppProfile {
public:
    // The authority of the shared-files provider: the bundle id followed by
    // ".cairn.sharedfilesprovider". Also written to the engine's log.
    std::string GetSharedFilesProviderAuthorities() const;

    void Describe(Engine::FieldVisitor& visitor) override;

    int BundleVersionCode = 1;

protected:
    AndroidAppProfile() = default;
};
