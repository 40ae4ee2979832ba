// The desktop's vibration class: registered with the desktop's Java side under the plugin
// set's class name, it keeps what the game asked to play and plays nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/desktop/DesktopVibration.h"
#include "platform/vibration/QKVibrationManager.h"

namespace {

using QKDesktop::DesktopVibration;

// Plays vibrations through the game's manager and reads back what the registered desktop object
// recorded, then hands a separate, unregistered object calls it must refuse. The fixture resets
// the bridge while the harness is still alive.
class DesktopVibrationTest : public ::testing::Test {
protected:
    ~DesktopVibrationTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

TEST_F(DesktopVibrationTest, RegisteredByTheDesktopSide_RecordsEachVibrationTheGamePlays) {
    QKDesktop::RegisterDesktopJavaSide({});
    // The cast reaches the recording side of the very object the manager's calls end in; a newly
    // made one would stay at zero.
    auto desktop = std::dynamic_pointer_cast<DesktopVibration>(Engine::JavaBridge::FindClass(DesktopVibration::JAVA_CLASS));
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->PlayCount(), 0u);
    EXPECT_FALSE(desktop->Last());

    QKVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
    EXPECT_EQ(desktop->PlayCount(), 2u);
    // Only the latest vibration is kept in full, so these values are those of ImpactLight;
    // ImpactHeavy shows in the count alone.
    EXPECT_EQ(desktop->Last(), (DesktopVibration::Vibration{10, 25, true}));
}

TEST_F(DesktopVibrationTest, OtherMethodsAndArgumentKinds_FailAsJavaWould) {
    DesktopVibration desktop;
    EXPECT_THROW(desktop.CallStatic("QKVibrationManagerCancel", {}), Engine::AndroidJavaException);
    EXPECT_THROW(desktop.CallStatic(QKVibrationManager::METHOD_PLAY_VIBRATION, {15, 100, false}), Engine::AndroidJavaException)
        << "milliseconds travel as a long";
    // A refused call must leave no record.
    EXPECT_EQ(desktop.PlayCount(), 0u);
}

} // namespace
