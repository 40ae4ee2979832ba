// The identity of the build target for each platform: application id, name, company, the
// engine's project id and the version name.
#pragma once

#include <string>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

// The settings asset "TargetSettings"; set in the editor, empty by default.
class TargetSettings : public ScriptableSingleton<TargetSettings> {
public:
    // The identity of one platform's build.
    struct PlatformSettings {
        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string engineProjectId;
        std::string versionName;

        void Describe(Engine::FieldVisitor& v);
    };
    struct IosSettings : PlatformSettings {};
    struct AndroidSettings : PlatformSettings {};

    IosSettings iosSettings;
    AndroidSettings androidSettings;

    // The Android build's identity, from the asset instance.
    static const std::string& ApplicationIdentifier() { return Instance()->androidSettings.applicationIdentifier; }
    static const std::string& ApplicationName() { return Instance()->androidSettings.applicationName; }
    static const std::string& ApplicationCompany() { return Instance()->androidSettings.applicationCompany; }
    static const std::string& EngineProjectId() { return Instance()->androidSettings.engineProjectId; }
    static const std::string& VersionName() { return Instance()->androidSettings.versionName; }

    void Describe(Engine::FieldVisitor& v) override;
};
