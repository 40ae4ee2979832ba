// Line and trail renderers: strips that face the camera with their widths and colours, and
// trails that keep, age and drop the points their object passed.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace RenderTest {
namespace {

using RenderLine = RenderFixture;
using RenderLinePixels = OffscreenFixture;

TEST_F(RenderLinePixels, Line_DrawsAStripOfItsWidthAndBlendsItsColours) {
    MakeCamera(Color::Black());
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetSharedMaterial(Material::Create("Sprites/Default"));
    // The view is two units across on 64 pixels, 32 pixels a unit, so these two points span it
    // from edge to edge.
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    line->SetStartColor(Color::Red());
    line->SetEndColor(Color::Blue());
    harness->Step();
    // The samples sit just inside the ends. Column 2 has its centre at 2.5 of 64, about 4 percent
    // along, which leaves red near 245; hence the limit of 230 and not 255.
    Color32 left = Pixel(2, 32), right = Pixel(61, 32), middle = Center();
    EXPECT_GT(left.r, 230);
    EXPECT_GT(right.b, 230);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
    // Half a unit wide: an eighth of the view above and below the middle.
    EXPECT_TRUE(Near(Pixel(32, 32 + 6), middle, 8));
    // A width of 0.5 is 16 pixels, 8 on each side of the middle: 6 rows up is still inside the
    // strip and 10 rows up is outside.
    EXPECT_TRUE(Near(Pixel(32, 32 + 10), kBlack));
}

TEST_F(RenderLinePixels, Line_LocalPositionsFollowTheObject) {
    MakeCamera(Color::Black());
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetSharedMaterial(Material::Create("Sprites/Default"));
    line->SetUseWorldSpace(false);
    line->SetPositions({{0, -1, 0}, {0, 1, 0}});
    line->SetWidthMultiplier(0.25f);
    // Half a unit to the right is 16 pixels, which moves the strip from column 32 to column 48.
    // Positions read as world space would leave it in the centre.
    line->GetTransform()->SetPosition(Vector3(0.5f, 0, 0));
    harness->Step();
    EXPECT_TRUE(Near(Pixel(48, 32), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(Center(), kBlack));
}

TEST_F(RenderLine, Trail_KeepsPointsAsTheObjectMovesAndDropsOldOnes) {
    MakeCamera(Color::Black());
    auto* trail = GameObject::Create("Finger")->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(Material::Create("Sprites/Default"));
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.1f);
    Transform* transform = trail->GetTransform();
    // Each step of 0.2 exceeds the minimum distance, so every frame adds a point. After ten frames
    // of 0.05 seconds the oldest is 0.45 old, still under the lifetime of 0.5.
    for (int i = 0; i < 10; ++i) {
        transform->SetPosition(Vector3(i * 0.2f, 0, 0));
        harness->Step(1, 0.05f);
    }
    EXPECT_EQ(trail->PositionCount(), 10);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1.8f, 0, 0)) << "the newest point comes first";
    EXPECT_EQ(Graphics::Stats().drawn, 1);

    // Small steps below the minimum distance add nothing.
    transform->SetPosition(Vector3(1.85f, 0, 0));
    // The oldest point is now 0.52 old and goes, while the second, at 0.47, stays. The object has
    // moved only 0.05 since the newest point, half of the minimum.
    harness->Step(1, 0.07f);
    EXPECT_EQ(trail->PositionCount(), 10 - 1) << "one point aged out, none added";

    trail->SetEmitting(false);
    // Twelve frames make 0.6 seconds, longer than the lifetime, so even the newest point has
    // expired.
    harness->Step(12, 0.05f);
    EXPECT_EQ(trail->PositionCount(), 0) << "without emitting every point fades away";
    EXPECT_EQ(Graphics::Stats().drawn, 0);

    trail->SetEmitting(true);
    harness->Step(1, 0.05f);
    // The frame before gives the trail something to record, and the count is read without another
    // frame, so clearing has to act at once.
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

// Trails made and destroyed in any order: those left keep recording every frame.
TEST_F(RenderLine, Trail_OthersKeepRecordingWhenOneIsDestroyed) {
    MakeCamera(Color::Black());
    std::vector<TrailRenderer*> trails;
    for (int i = 0; i < 3; ++i) {
        auto* trail = GameObject::Create("Finger")->AddComponent<TrailRenderer>();
        trail->SetSharedMaterial(Material::Create("Sprites/Default"));
        trail->SetMinVertexDistance(0.1f);
        trails.push_back(trail);
    }
    // The vector still holds this pointer after the object is gone, so the code below touches
    // entries 1 and 2 only.
    Object::Destroy(trails[0]->GetGameObject());
    // This frame carries out the destruction and gives the two remaining trails their first point
    // at the origin; four moves of 0.2 then bring them to five.
    harness->Step();
    for (int i = 1; i <= 4; ++i) {
        for (TrailRenderer* trail : {trails[1], trails[2]}) trail->GetTransform()->SetPosition(Vector3(i * 0.2f, 0, 0));
        harness->Step();
    }
    EXPECT_EQ(trails[1]->PositionCount(), 5);
    EXPECT_EQ(trails[2]->PositionCount(), 5);
}

} // namespace
} // namespace RenderTest
