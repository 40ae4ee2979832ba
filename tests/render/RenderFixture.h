// Shared set-up of the render tests: a headless harness, optionally an offscreen GL device,
// and small builders for cameras and coloured quads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace RenderTest {

using namespace Engine;

// An orthographic camera at z = -10 looking along +z, showing x and y in [-size, size] and
// clearing to `background`.
inline Camera* MakeOrthographicCamera(const Color& background, float size = 1.0f, const std::string& name = "Camera") {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(100.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    return camera;
}

// A harness per test: render state lives in the runtime, so every test starts clean.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>();
        SetUpDevice();
    }

    // The device, the shader globals, the sorting layers and the screen go with the runtime.
    void TearDown() override { harness.reset(); }

    // A fresh runtime for the next case of a table (the old one goes first).
    void Restart() {
        harness.reset();
        harness = std::make_unique<Harness>();
        SetUpDevice();
    }

    // The drawing device of each runtime the fixture makes; the null device by default.
    virtual void SetUpDevice() {}

    Camera* MakeCamera(const Color& background, float size = 1.0f, const std::string& name = "Camera") {
        return MakeOrthographicCamera(background, size, name);
    }

    // A square of side `size` around `center`, wound clockwise as seen from -z.
    static Mesh* SquareMesh(float size, const Color32& color) {
        Mesh* mesh = Mesh::Create("Square");
        const float h = size * 0.5f;
        mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
        mesh->SetColors32({color, color, color, color});
        mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->SetTriangles({0, 1, 2, 2, 3, 0});
        return mesh;
    }

    // An object drawing `mesh` with `material`, placed at `position`.
    static MeshRenderer* MakeRenderer(Mesh* mesh, Material* material, const Vector3& position, const std::string& name = "Quad") {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    MeshRenderer* MakeQuad(const Color32& color, const Vector3& position, float size = 1.0f,
                           const std::string& shader = "Unlit/VertexColor") {
        return MakeRenderer(SquareMesh(size, color), Material::Create(shader), position);
    }

    // The screen pixel at (x, y), counted from the bottom left.
    static Color32 Pixel(int x, int y) {
        Color32 pixel;
        Graphics::Backend().SetRenderTarget(nullptr);
        Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }

    static Color32 Center() { return Pixel(Graphics::Backend().Width() / 2, Graphics::Backend().Height() / 2); }

    std::unique_ptr<Harness> harness;
};

// The same with an offscreen GL device of 64 x 64 pixels as the screen.
class OffscreenFixture : public RenderFixture {
protected:
    static constexpr int kSize = 64;

    void SetUpDevice() override {
        auto backend = RenderBackend::CreateOffscreen(kSize, kSize);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed for the render tests";
        Graphics::SetBackend(std::move(backend));
    }

};

// Colour bytes equal within a small tolerance (blending rounds differently per device).
inline ::testing::AssertionResult Near(const Color32& actual, const Color32& expected, int tolerance = 2) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                                             << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g)
                                             << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

inline const Color32 kRed{255, 0, 0, 255};
inline const Color32 kGreen{0, 255, 0, 255};
inline const Color32 kBlue{0, 0, 255, 255};
inline const Color32 kBlack{0, 0, 0, 255};

} // namespace RenderTest
