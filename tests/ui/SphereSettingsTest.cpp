// The sphere's settings: the asset in the resources, the defaults when it is missing, the
// easy-match count, and the radius and group count raised to a usable minimum.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScopedDebugBuild.h"
#include "ui/SphereSettings.h"

namespace {

using Engine::LogCapture;
using Engine::LogType;

TEST(SphereSettingsTest, SphereSettings_AssetComesFromTheResourcesWithItsCurves) {
    Engine::Harness harness;
    LogCapture log;
    SphereSettings* settings = SphereSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(log.Count(LogType::Warning), 0u) << "the asset is found";
    EXPECT_FLOAT_EQ(settings->BorderCompleteValue(), 0.98f);
    EXPECT_GT(settings->SphereRadius(), settings->MinSphereRadius() * 2);
    EXPECT_GT(settings->InAnimationTime(), 0.0f);
    EXPECT_GT(settings->DurationReducer(), 0.0f);
    EXPECT_LE(settings->MinResultWaveDuration(), settings->MaxResultWaveDuration());
    // Eases run from 0 to 1; the spin's slow-down from full speed to none.
    EXPECT_FLOAT_EQ(settings->AutocompleteAnimationCurve().Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(settings->ResultRotationAnimationCurve().Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(settings->SpeedReduceCurve().Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(settings->SpeedReduceCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(SphereSettings::Instance(), settings) << "loaded once and kept";
}

TEST(SphereSettingsTest, SphereSettings_MissingAssetGivesTheDefaultsAndUsableMinimums) {
    TestSupport::ScopedDebugBuild debugBuild(true);  // the warning is a development-build line
    Engine::Harness harness;
    // No resource root is left, so the asset is nowhere to be found in this runtime.
    for (const std::string& root : Engine::Resources::Roots()) Engine::Resources::RemoveRoot(root);
    LogCapture log;
    SphereSettings* settings = SphereSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.Contains("No instance of SphereSettings found, using default values"));
    EXPECT_FLOAT_EQ(settings->SphereRotationVelocityCoefficient(), 0.5f);
    EXPECT_FLOAT_EQ(settings->SpherePostRotationVelocityCoefficient(), 0.8f);
    EXPECT_FLOAT_EQ(settings->TimeInGoodAngleForWin(), 0.2f);
    EXPECT_FLOAT_EQ(settings->BorderCompleteValueToStartRotatePixels(), 0.8f);
    EXPECT_FLOAT_EQ(settings->SphereStartScaleCoeff(), 0.3f);
    EXPECT_FLOAT_EQ(settings->TimeToSuccessfulComplete(), 30.0f);
    EXPECT_FLOAT_EQ(settings->ShakeDuration(), 0.2f);
    EXPECT_EQ(settings->ShakeDeltas(), Engine::Vector2(5, 5));
    EXPECT_FLOAT_EQ(settings->DelayAfterComplete(), 1.75f);
    EXPECT_FLOAT_EQ(settings->AutocompleteDuration(), 0.3f);
    EXPECT_EQ(settings->ResultGroupCount(), 1);
    EXPECT_FLOAT_EQ(settings->SphereRadius(), 0.0f);

    // A radius of 0 (the missing asset's) or a group count of 0 would divide by zero.
    LogCapture clamp;
    EXPECT_FLOAT_EQ(settings->UsableSphereRadius(), SphereSettings::MIN_SPHERE_RADIUS);
    settings->resultGroupCount = 0;
    EXPECT_EQ(settings->UsableResultGroupCount(), 1);
    if (Engine::Debug::IsDebugBuild()) {
        EXPECT_TRUE(clamp.Contains("SphereSettings: sphereRadius 0 is below 1, using 1"));
        EXPECT_TRUE(clamp.Contains("SphereSettings: resultGroupCount 0 is below 1, using 1"));
    }
    settings->sphereRadius = 300.0f;
    settings->resultGroupCount = 4;
    EXPECT_FLOAT_EQ(settings->UsableSphereRadius(), 300.0f);
    EXPECT_EQ(settings->UsableResultGroupCount(), 4);
}

TEST(SphereSettingsTest, SphereSettings_EasyMatchCountCoversBothBounds) {
    Engine::Harness harness;
    SphereSettings* settings = SphereSettings::Instance();
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    const Case cases[] = {{2, 4, {2, 3, 4}}, {3, 3, {3}}};
    for (const Case& c : cases) {
        settings->minEasyMatchSequenceCount = c.min;
        settings->maxEasyMatchSequenceCount = c.max;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(settings->GetEasyMatchCount());
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

} // namespace
