// Vibration through the native plugin set: the gates in front of the Java call, the presets
// the call carries, a settings list with a repeated or a missing type, and the second haptic
// door gated by the player's haptic switch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../storage/StorageEngineFixture.h"
#include "engine/java/JavaBridge.h"
#include "engine/testing/FakeJavaClass.h"
#include "engine/testing/LogCapture.h"
#include "framework/haptics/Haptic.h"
#include "platform/vibration/Haptic.h"
#include "platform/vibration/QKVibrationManager.h"
#include "platform/vibration/QKVibrationSettings.h"
#include "storage/savedata/Player.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "support/ScopedDebugBuild.h"

namespace {

using Engine::JavaType;

// The fake below is installed under this class name, so calls the manager makes on that class are
// recorded there and can be counted.
constexpr const char* JAVA_CLASS = "com.trandle.QKVibrationManager.QKVibrationManager";

// Every type, None first.
const VibrationType ALL_TYPES[] = {
    VibrationType::None, VibrationType::Standard, VibrationType::Alert, VibrationType::Peek, VibrationType::Pop,
    VibrationType::Cancel, VibrationType::TryAgain, VibrationType::Failed, VibrationType::NotificationSuccess,
    VibrationType::NotificationWarning, VibrationType::NotificationError, VibrationType::ImpactLight,
    VibrationType::ImpactMedium, VibrationType::ImpactHeavy, VibrationType::Selection,
};

// The settings' preset entry of `type` in the list (the first one).
AndroidVibrationPreset& ListEntry(VibrationType type) {
    // The result refers into the live settings list, so tests change a preset by assigning through
    // it. Appending to the list or replacing it may leave such a reference dangling, so none is
    // kept across those steps.
    for (AndroidVibrationPreset& preset : QKVibrationSettings::Instance()->vibrationSettingsList)
        if (preset.type == type) return preset;
    // A missing entry fails the test through an exception, as there is no object to return a
    // reference to.
    throw std::logic_error("no list entry");
}

class QKVibrationManagerTest : public StorageTesting::StorageEngineFixture {
protected:
    // This body runs before the members are destroyed and before the storage fixture is torn down.
    // Bridge state is static and would otherwise carry over into the next test.
    ~QKVibrationManagerTest() override { Engine::JavaBridge::Reset(); }

    // How many vibrations reached the Java side.
    std::size_t Played() const { return java->CallCount(QKVibrationManager::METHOD_PLAY_VIBRATION); }

    // The last vibration's three arguments; they must be (long, int, boolean).
    struct Sent {
        long long milliseconds;
        int amplitude;
        bool lowAmplitude;
        // The defaulted comparison covers all three fields, so one EXPECT_EQ checks the whole
        // call.
        bool operator==(const Sent&) const = default;
    };
    // Throws when no vibration was sent or when the argument count is not three, since the
    // indexing below needs exactly those. A wrong argument type is recorded as a failure first,
    // and the conversion is still attempted.
    Sent LastSent() const {
        const auto args = java->LastArgs(QKVibrationManager::METHOD_PLAY_VIBRATION);
        if (!args || args->size() != 3) throw std::logic_error("no vibration with three arguments");
        // The type tags are checked apart from the values because the numbers cannot show a
        // mix-up: 15 reads the same whether it was sent as an int or as a long.
        EXPECT_EQ((*args)[0].Type(), JavaType::Long);
        EXPECT_EQ((*args)[1].Type(), JavaType::Int);
        EXPECT_EQ((*args)[2].Type(), JavaType::Bool);
        return {(*args)[0].To<long long>("ms"), (*args)[1].To<int>("amplitude"), (*args)[2].To<bool>("low")};
    }

    TestSupport::ScopedDebugBuild debug;
    // Installed while each test's fixture is being constructed, after the storage fixture, so the
    // fake is in place before a test body makes its first call.
    std::shared_ptr<Engine::FakeJavaClass> java = Engine::FakeJavaClass::Install(JAVA_CLASS);
};

TEST_F(QKVibrationManagerTest, PlayVibration_SendsThePresetOfTheType_AsLongIntAndBoolean) {
    struct Case { VibrationType type; Sent sent; };
    const Case cases[] = {
        {VibrationType::ImpactMedium, {15, 100, false}},
        {VibrationType::ImpactLight, {10, 25, true}},
        {VibrationType::ImpactHeavy, {35, 200, false}},
        {VibrationType::Cancel, {50, 70, false}},
    };
    // All cases share one fake, so each compares the call count with its own starting value. The
    // ASSERT matters: had a type sent nothing, LastSent would return the arguments of the case
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::size_t before = Played();
        QKVibrationManager::PlayVibration(c.type);
        ASSERT_EQ(Played(), before + 1);
        EXPECT_EQ(LastSent(), c.sent);
    }
}

TEST_F(QKVibrationManagerTest, PlayVibration_StopsAtEachGate) {
    struct Case {
        const char* name;
        // Closes exactly one gate. The lambdas capture nothing and act on the shared settings and
        // preferences, which is why the loop has to reopen everything for the next case.
        std::function<void()> close;
    };
    const Case cases[] = {
        {"\"Vibration\" stored as 0", [] { CustomPlayerPrefs::SetInt(QKVibrationManager::VIBRATION_KEY, 0); }},
        {"the player's switch set off", [] { QKVibrationManager::SetIsVibrationEnabled(false); }},
        {"the master switch off", [] { QKVibrationSettings::Instance()->isVibrationOn = false; }},
        {"every preset disabled",
         [] {
             QKVibrationSettings* settings = QKVibrationSettings::Instance();
             for (AndroidVibrationPreset& preset : settings->vibrationSettingsList) preset.disabled = true;
             // The control play in the loop has already used the preset map, and the map does not
             // follow later edits of the list. Rebuilding it here is what makes the disabled flags
             // count; without this call the old enabled presets would still play.
             settings->SetDefaultAndroidPresets();
         }},
    };
    QKVibrationSettings* settings = QKVibrationSettings::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases leave the switch stored as off. Deleting the key brings back the
        // default, which is on.
        CustomPlayerPrefs::DeleteKey(QKVibrationManager::VIBRATION_KEY);
        settings->isVibrationOn = true;
        // The list is restored before the map is rebuilt from it; in the other order the map would
        // keep what the previous case left.
        settings->vibrationSettingsList = QKVibrationSettings::DefaultList();
        settings->SetDefaultAndroidPresets();
        const std::size_t before = Played();
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
        // A control play: with everything open one vibration must arrive, so the silence checked
        // below can be put down to the gate that was closed and not to one left shut earlier.
        ASSERT_EQ(Played(), before + 1) << "every gate open";
        c.close();
        // None is silent even with open gates, so the other fourteen types carry the proof. The
        // total must stay at before + 1, the control play alone.
        for (VibrationType type : ALL_TYPES) QKVibrationManager::PlayVibration(type);
        EXPECT_EQ(Played(), before + 1);
    }
}

TEST_F(QKVibrationManagerTest, ADisabledPreset_PlaysNothing_WhileTheOthersPlay) {
    // The flag is set before the first play, so the map built at that play already holds it and no
    // explicit rebuild is needed.
    ListEntry(VibrationType::ImpactMedium).disabled = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    EXPECT_EQ(Played(), 0u);
    QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
    EXPECT_EQ(Played(), 1u);
}

TEST_F(QKVibrationManagerTest, None_PlaysNothing_AndLeavesTheMapUnbuilt) {
    // If None triggered the build, the map would hold the default amplitude 100 and the edit to 7
    // below would come too late.
    QKVibrationManager::PlayVibration(VibrationType::None);
    EXPECT_EQ(Played(), 0u);
    // The map is built from the list as it is at the first lookup, and kept from then on.
    ListEntry(VibrationType::ImpactMedium).amplitude = 7;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // The play above built the map with amplitude 7, so this edit reaches the list but not the
    // map. The second play therefore sends 7 again, along with the untouched 15 milliseconds.
    ListEntry(VibrationType::ImpactMedium).amplitude = 9;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    EXPECT_EQ(LastSent(), (Sent{15, 7, false}));
}

TEST_F(QKVibrationManagerTest, TheDefaultList_HasOnePresetForEveryTypeButNone) {
    QKVibrationSettings* settings = QKVibrationSettings::Instance();
    // The capture starts before the presets are first looked up, because a repeated type is
    // reported while the map is being built.
    Engine::LogCapture log;
    EXPECT_EQ(settings->vibrationSettingsList.size(), 14u);
    for (VibrationType type : ALL_TYPES) {
        SCOPED_TRACE(static_cast<int>(type));
        // A map cannot show a repeated type, since it holds one entry either way. The list size of
        // 14 and the absence of warnings close that gap.
        EXPECT_EQ(settings->DefaultAndroidPresets().count(type), type == VibrationType::None ? 0u : 1u);
    }
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(QKVibrationManagerTest, ASecondPresetOfOneType_IsIgnoredWithAWarning_TheFirstStands) {
    QKVibrationSettings* settings = QKVibrationSettings::Instance();
    // The appended numbers differ from the default entry's 15 and 100, so the arguments sent
    // reveal which of the two entries was used.
    settings->vibrationSettingsList.push_back({VibrationType::ImpactMedium, 99, 1, true, false});
    Engine::LogCapture log;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    EXPECT_EQ(LastSent(), (Sent{15, 100, false}));
    EXPECT_TRUE(log.Contains("second vibration preset for ImpactMedium"));
}

TEST_F(QKVibrationManagerTest, ATypeWithoutAPreset_PlaysNothingWithAWarning) {
    auto& list = QKVibrationSettings::Instance()->vibrationSettingsList;
    // Erased before the first lookup, so the map is built without this type. An erase after a play
    // would leave the kept map unchanged.
    std::erase_if(list, [](const AndroidVibrationPreset& preset) { return preset.type == VibrationType::Selection; });
    Engine::LogCapture log;
    QKVibrationManager::PlayVibration(VibrationType::Selection);
    EXPECT_EQ(Played(), 0u);
    EXPECT_TRUE(log.Contains("no vibration preset for Selection"));
    QKVibrationManager::PlayVibration(VibrationType::Pop);
    EXPECT_EQ(Played(), 1u) << "the other types still play";
}

TEST_F(QKVibrationManagerTest, TheSwitch_DefaultsOn_AndIsStoredAsThePreference) {
    EXPECT_TRUE(QKVibrationManager::IsVibrationEnabled());
    QKVibrationManager::SetIsVibrationEnabled(false);
    EXPECT_FALSE(QKVibrationManager::IsVibrationEnabled());
    // The fallback -1 tells a stored 0 from a key that was never written; a fallback of 0 would
    // pass in both cases.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(QKVibrationManager::VIBRATION_KEY, -1), 0);
    QKVibrationManager::SetIsVibrationEnabled(true);
    EXPECT_EQ(CustomPlayerPrefs::GetInt(QKVibrationManager::VIBRATION_KEY, -1), 1);
    EXPECT_TRUE(QKVibrationManager::IsAnyVibrationAvailable());
    // The two queries differ: with the switch on, the general one answers true while the one for a
    // single type answers false for ImpactMedium, a type that does play.
    EXPECT_FALSE(QKVibrationManager::IsVibrationAvailable(VibrationType::ImpactMedium));
}

// ---------------------------------------------------------------------------
// The second door: Korrimond::Haptic
// ---------------------------------------------------------------------------

TEST_F(QKVibrationManagerTest, KorrimondHaptic_ReachesTheFrameworkOnlyWhileTheHapticSwitchIsOn) {
    struct Case { void (*operation)(); const char* request; };
    const Case cases[] = {
        {&Korrimond::Haptic::DoLight, "DoHaptic(Light)"},     {&Korrimond::Haptic::DoMedium, "DoHaptic(Medium)"},
        {&Korrimond::Haptic::DoHeavy, "DoHaptic(Heavy)"},     {&Korrimond::Haptic::DoWarning, "DoHaptic(Warning)"},
        {&Korrimond::Haptic::DoError, "DoHaptic(Error)"},     {&Korrimond::Haptic::DoSuccess, "DoHaptic(Success)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The switch is set both ways within each case, since the value left by the previous case
        // is on. The request counter is static too and is therefore compared with a value read
        // just before.
        Player::Instance().TapticEnabled = false;
        const int before = Cairn::Haptic::RequestCount();
        c.operation();
        EXPECT_EQ(Cairn::Haptic::RequestCount(), before) << "switch off";
        Player::Instance().TapticEnabled = true;
        c.operation();
        EXPECT_EQ(Cairn::Haptic::RequestCount(), before + 1);
        EXPECT_EQ(Cairn::Haptic::LastRequest(), c.request);
    }
    // The requests above were counted although the framework reports haptics as unavailable, so
    // the counter shows what was asked for, not what the device did.
    EXPECT_FALSE(Cairn::Haptic::IsAvailable());
    EXPECT_EQ(Played(), 0u) << "this door never vibrates through the plugin set";
}

} // namespace
