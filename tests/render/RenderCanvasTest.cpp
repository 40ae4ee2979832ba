// Canvases and UI images: scaling to the screen, placing in front of a camera, hierarchy
// order, filled images and raw images.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RectTransform.h"

namespace RenderTest {
namespace {

using RenderCanvas = RenderFixture;
using RenderCanvasPixels = OffscreenFixture;

// An element stretched over its parent's rect.
template <class T>
T* Stretched(Transform* parent, const Color& color) {
    GameObject* object = GameObject::CreateUI("Element");
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetParent(parent, false);
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1));
    // The size delta is added to the area between the anchors. With the anchors on the parent's
    // corners, zero makes the element exactly as large as the parent.
    rect->SetSizeDelta(Vector2(0, 0));
    T* element = object->AddComponent<T>();
    element->SetColor(color);
    return element;
}

// The camera decides the mode: a null one gives an overlay canvas, any other a canvas placed in
// front of that camera. With the fixture's cameras at z = -10, the plane distance of 5 puts it at
// z = -5.
Canvas* MakeCanvas(Camera* camera) {
    GameObject* object = GameObject::CreateUI("Canvas");
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(camera ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    return canvas;
}

TEST_F(RenderCanvas, Scaler_FollowsTheReferenceResolutionByMatchMode) {
    struct Case {
        const char* name;
        ScreenMatchMode mode;
        // 0 follows the width ratio and 1 the height ratio; the Expand and Shrink rows just pass
        // 0.
        float match;
        float width, height;
        float expected;
    };
    // Against the 1080 x 1920 reference, a 2160 x 1920 screen has a width ratio of 2 and a height
    // ratio of 1. Halfway on a log scale is 2^0.5 * 1^0.5 = 1.4142, not the plain average of 1.5.
    const Case cases[] = {
        {"half size, match width", ScreenMatchMode::MatchWidthOrHeight, 0, 540, 960, 0.5f},
        {"wider screen, match width", ScreenMatchMode::MatchWidthOrHeight, 0, 2160, 1920, 2.0f},
        {"wider screen, match height", ScreenMatchMode::MatchWidthOrHeight, 1, 2160, 1920, 1.0f},
        {"wider screen, halfway on a log scale", ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160, 1920, 1.41421356f},
        {"expand takes the smaller ratio", ScreenMatchMode::Expand, 0, 2160, 1920, 1.0f},
        {"shrink takes the larger ratio", ScreenMatchMode::Shrink, 0, 2160, 1920, 2.0f},
    };
    auto* scaler = GameObject::CreateUI("Canvas")->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(1080, 1920));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.width, c.height), c.expected, 1e-4f);
    }
    // In this mode the set factor comes back as it is; the reference resolution from above no
    // longer counts.
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(3);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(100, 100), 3.0f);
}

TEST_F(RenderCanvas, ScreenSpaceCamera_CoversTheViewAtThePlaneDistance) {
    Screen::SetResolutionForTests(1080, 1920, Rect(0, 0, 1080, 1920));
    Camera* camera = MakeCamera(Color::Black(), 8.0f);
    Canvas* canvas = MakeCanvas(camera);
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(540, 960));
    // The scale, size and position of the canvas are read only after a step has run with the
    // camera and scaler in place.
    harness->Step();
    auto* rect = static_cast<RectTransform*>(canvas->GetTransform());
    // 1080 / 540 and 1920 / 960 are both 2, so the canvas keeps the reference size of 540 x 960
    // units.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(rect->SizeDelta(), Vector2(540, 960));
    EXPECT_EQ(rect->Position(), Vector3(0, 0, -5));
    // 960 canvas units high make the 16 world units of the view.
    EXPECT_NEAR(rect->LossyScale().y * 960, 16.0f, 1e-4f);
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corner 2 is the top right one, so it must meet the viewport's (1, 1).
    EXPECT_NEAR(camera->WorldToViewportPoint(corners[2]).x, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint(corners[2]).y, 1.0f, 1e-4f);
}

TEST_F(RenderCanvasPixels, Images_DrawInHierarchyOrderOverTheCamera) {
    Camera* camera = MakeCamera(Color::Black());
    Canvas* canvas = MakeCanvas(camera);
    Stretched<Image>(canvas->GetTransform(), Color::Red());
    Image* front = Stretched<Image>(canvas->GetTransform(), Color::Blue());
    harness->Step();
    EXPECT_TRUE(Near(Center(), kBlue)) << "the later sibling lies on top";
    // Siblings draw from first to last, so moving the blue image to the front of the list puts it
    // beneath the red one.
    front->GetTransform()->SetAsFirstSibling();
    harness->Step();
    EXPECT_TRUE(Near(Center(), kRed));
}

TEST_F(RenderCanvasPixels, Image_FillAmountFillsFromItsOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning depends on the method: for Horizontal 0 is the left and 1 the right edge,
        // for Vertical 1 is the top.
        int origin;
        float amount;
        // Screen pixels counted from the bottom left, one inside the filled part and one outside
        // it.
        Vector2 filled, empty;
    };
    // The image covers all 64 x 64 pixels. A quarter from the right fills x from 48 to 64, so 56
    // is green and 40 is not. The quarter turn from the bottom sweeps the lower left quadrant, and
    // half of Radial90 covers 45 degrees, the part above the diagonal.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, {16, 32}, {48, 32}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {56, 32}, {40, 32}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, {32, 48}, {32, 16}},
        {"a quarter turn clockwise from the bottom", FillMethod::Radial360, 0, 0.25f, {20, 20}, {44, 20}},
        {"radial 90 clockwise from the bottom-left corner, starting upwards", FillMethod::Radial90, 0, 0.5f, {10, 50}, {50, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime drops the previous case's canvas, whose green could otherwise cover the
        // pixel expected to be empty.
        Restart();
        Camera* camera = MakeCamera(Color::Black());
        Image* image = Stretched<Image>(MakeCanvas(camera)->GetTransform(), Color::Green());
        image->SetType(ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        harness->Step();
        EXPECT_TRUE(Near(Pixel(static_cast<int>(c.filled.x), static_cast<int>(c.filled.y)), kGreen));
        EXPECT_TRUE(Near(Pixel(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y)), kBlack));
    }
}

TEST_F(RenderCanvasPixels, RawImage_ShowsARenderTexture) {
    Camera* source = MakeCamera(Color(1, 0, 0, 1), 1.0f, "Source");
    RenderTexture* target = RenderTexture::CreateAsset(8, 8, 0);
    source->SetTargetTexture(target);
    Camera* camera = MakeCamera(Color::Black());
    // The higher depth draws this camera after the source, so the texture already holds the red
    // clear colour when the image samples it. Its own background is black, so red can come only
    // from the texture.
    camera->SetDepth(1);
    auto* image = Stretched<RawImage>(MakeCanvas(camera)->GetTransform(), Color::White());
    image->SetTexture(target);
    harness->Step();
    EXPECT_TRUE(Near(Center(), kRed));
}

TEST_F(RenderCanvasPixels, Overlay_DrawsOverEveryCamera) {
    MakeCamera(Color::Black());
    // With a side of 2 the quad fills the camera's view from -1 to 1, so any pixel the overlay
    // leaves free shows red.
    MakeQuad(kRed, Vector3(), 2.0f);
    Canvas* overlay = MakeCanvas(nullptr);
    Image* image = Stretched<Image>(overlay->GetTransform(), Color::Blue());
    auto* rect = static_cast<RectTransform*>(image->GetTransform());
    // Pulling the right anchor in to the middle leaves the image on the left 32 columns: x = 16
    // lies under it and x = 48 beside it.
    rect->SetAnchorMax(Vector2(0.5f, 1));
    harness->Step();
    EXPECT_TRUE(Near(Pixel(16, 32), kBlue));
    EXPECT_TRUE(Near(Pixel(48, 32), kRed));
}

} // namespace
} // namespace RenderTest
