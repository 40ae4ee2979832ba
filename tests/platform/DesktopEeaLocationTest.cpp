// The desktop's EEA class behind the EEA request: it answers with the location chosen on the
// command line half a second of unscaled time after the request, never inside the call, and
// its reads follow what it answered.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/java/JavaBridge.h"
#include "engine/runtime/Harness.h"
#include "engine/time/Time.h"
#include "platform/desktop/DesktopJavaSide.h"
#include "platform/location/QKEeaLocationManager.h"

namespace {

class DesktopEeaLocationTest : public ::testing::TestWithParam<bool> {
protected:
    ~DesktopEeaLocationTest() override { Engine::JavaBridge::Reset(); }

    Engine::Harness harness;
};

TEST_P(DesktopEeaLocationTest, AnswersTheChosenLocationHalfASecondAfterTheRequest) {
    const bool inEea = GetParam();
    QKDesktop::DesktopJavaOptions options;
    options.inEea = inEea;
    QKDesktop::RegisterDesktopJavaSide(options);
    Engine::Time::SetTimeScale(0.0f);

    EXPECT_FALSE(QKEeaLocationManager::IsLocationReceived());
    EXPECT_TRUE(QKEeaLocationManager::IsLocationInEeaOrUnknown());
    std::vector<bool> answers;
    QKEeaLocationManager::RequestIsEeaLocation([&](bool answer) { answers.push_back(answer); });
    EXPECT_TRUE(answers.empty());
    harness.Step(3, 0.125f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(QKEeaLocationManager::IsLocationReceived());
    harness.Step(1, 0.125f);
    EXPECT_EQ(answers, (std::vector<bool>{inEea}));
    EXPECT_TRUE(QKEeaLocationManager::IsLocationReceived());
    EXPECT_EQ(QKEeaLocationManager::IsLocationInEeaOrUnknown(), inEea);

    // A second request gets its own answer, just as late.
    QKEeaLocationManager::RequestIsEeaLocation([&](bool answer) { answers.push_back(answer); });
    harness.Step(3, 0.125f);
    EXPECT_EQ(answers.size(), 1u);
    harness.Step(1, 0.125f);
    EXPECT_EQ(answers, (std::vector<bool>{inEea, inEea}));
}

INSTANTIATE_TEST_SUITE_P(EeaYesAndNo, DesktopEeaLocationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

} // namespace
