// The settings asset of the plugin set's local notifications: the icon they show.
#pragma once

#include <string>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

// Reached through QKNotificationSettings::Instance() (the asset "QKNotificationSettings");
// the defaults below stand when the asset is missing. Main thread only.
class QKNotificationSettings : public ScriptableSingleton<QKNotificationSettings> {
public:
    // The icon's file name in the Java side's resources, with or without its extension.
    std::string iconFileName;

    static const std::string& IconFileName() { return Instance()->iconFileName; }

    void Describe(Engine::FieldVisitor& v) override;
};
