// Camera conversions between world, viewport and screen points, and the camera lists.
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace RenderTest {
namespace {

using RenderCamera = RenderFixture;

// A table over both projections: every conversion must undo its inverse.
TEST_F(RenderCamera, Conversions_RoundTripForBothProjections) {
    // The portrait shape gives an aspect of 1080 / 1920 = 0.5625, so a conversion that mixed up
    // width and height would not come back to the same point.
    Screen::SetResolutionForTests(1080, 1920, Rect(0, 0, 1080, 1920));
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = MakeCamera(Color::Black(), 5.0f);
        camera->SetOrthographic(orthographic);
        camera->GetTransform()->SetPosition(Vector3(1, 2, -10));
        // Turning about all three axes keeps the view off the world axes, so a swapped axis or a
        // wrong sign cannot cancel out.
        camera->GetTransform()->SetEulerAngles(Vector3(10, 20, 5));
        const Vector3 world(0.5f, -1.25f, 3.0f);
        Vector3 screen = camera->WorldToScreenPoint(world);
        Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
        Vector3 viewport = camera->ScreenToViewportPoint(screen);
        EXPECT_EQ(camera->ViewportToScreenPoint(viewport), screen);
        Ray ray = camera->ScreenPointToRay(screen);
        // The ray passes through the world point.
        Vector3 toPoint = world - ray.origin;
        // For a direction of unit length, the size of this cross product is the distance from the
        // point to the ray's line.
        EXPECT_NEAR(Vector3::Cross(toPoint, ray.direction).Magnitude(), 0.0f, 1e-3f);
        // Each pass makes its own camera, so the one just used is switched off before the next is
        // created.
        camera->GetGameObject()->SetActive(false);
    }
}

TEST_F(RenderCamera, Orthographic_ScreenCornersMeetTheViewEdges) {
    Screen::SetResolutionForTests(1000, 2000, Rect(0, 0, 1000, 2000));
    Camera* camera = MakeCamera(Color::Black(), 10.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    // The half height is 10 and the half width 10 * 0.5 = 5. A depth of 10 from the camera at z =
    // -10 lands on z = 0.
    Vector3 topRight = camera->ScreenToWorldPoint(Vector3(1000, 2000, 10));
    EXPECT_NEAR(topRight.x, 5.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 10.0f, 1e-4f);
    EXPECT_NEAR(topRight.z, 0.0f, 1e-4f);
    Vector3 center = camera->WorldToScreenPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(center.x, 500.0f, 1e-3f);
    EXPECT_NEAR(center.y, 1000.0f, 1e-3f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f) << "z is the distance in front of the camera";
}

TEST_F(RenderCamera, Viewport_RectPlacesScreenPoints) {
    Screen::SetResolutionForTests(200, 100, Rect(0, 0, 200, 100));
    Camera* camera = MakeCamera(Color::Black());
    // The right half of a 200 x 100 screen starts at x = 100 and is 100 x 100 pixels, so the
    // aspect is 1 rather than the screen's 2.
    camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(camera->PixelRect(), Rect(100, 0, 100, 100));
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    // Screen points include the rect's offset: x = 100 + 0.5 * 100 = 150 and y = 0.5 * 100 = 50.
    EXPECT_EQ(camera->ViewportToScreenPoint(Vector3(0.5f, 0.5f, 0)), Vector3(150, 50, 0));
}

TEST_F(RenderCamera, Lists_MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera(Color::Black(), 1.0f, "Other");
    Camera* main = MakeCamera(Color::Black(), 1.0f, "Main");
    // Both cameras are enabled here, but neither has the tag yet.
    EXPECT_EQ(Camera::Main(), nullptr);
    main->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCamerasCount(), 2);
    // The tag stays on the object; disabling the component alone takes the camera out of both the
    // main lookup and the list.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

} // namespace
} // namespace RenderTest
