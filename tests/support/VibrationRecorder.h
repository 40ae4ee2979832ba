// Records the vibrations the game plays as the types it played them for: a fake of the
// native vibration class, with every type given a preset of its own (its duration is
// 1000 ms plus the type's number), so that each recorded call names its type even where
// the default presets of two types are alike.
#pragma once

#include <memory>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/testing/FakeJavaClass.h"
#include "platform/vibration/QKVibrationManager.h"
#include "platform/vibration/QKVibrationSettings.h"

namespace TestSupport {

// Make it after the runtime (it rewrites the current runtime's vibration settings) and
// before the first vibration; it removes the fake when it goes.
class VibrationRecorder {
public:
    static constexpr const char* JAVA_CLASS = "com.trandle.QKVibrationManager.QKVibrationManager";
    static constexpr long long TYPE_MILLISECONDS = 1000;

    VibrationRecorder() : _java(Engine::FakeJavaClass::Install(JAVA_CLASS)) {
        QKVibrationSettings* settings = QKVibrationSettings::Instance();
        for (AndroidVibrationPreset& preset : settings->vibrationSettingsList)
            preset.milliseconds = TYPE_MILLISECONDS + static_cast<long long>(preset.type);
        settings->SetDefaultAndroidPresets();
    }
    ~VibrationRecorder() { Engine::JavaBridge::UnregisterClass(JAVA_CLASS); }
    VibrationRecorder(const VibrationRecorder&) = delete;
    VibrationRecorder& operator=(const VibrationRecorder&) = delete;

    // The types played so far, in order.
    std::vector<VibrationType> Types() const {
        std::vector<VibrationType> types;
        for (const Engine::FakeJavaCall& call : _java->CallsOf(QKVibrationManager::METHOD_PLAY_VIBRATION))
            types.push_back(static_cast<VibrationType>(call.args.at(0).To<long long>("vibration") - TYPE_MILLISECONDS));
        return types;
    }
    void Clear() { _java->ClearCalls(); }

private:
    std::shared_ptr<Engine::FakeJavaClass> _java;
};

} // namespace TestSupport
