// Merged draws: renderers that share a material and draw small meshes go to the device as one
// draw, with the same pixels as drawn one by one, the data streams untouched, and the
// engine's draw order kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"

namespace RenderTest {
namespace {

// Writes its data streams out as colour: normal x and z, uv y and uv2 x.
constexpr const char* kDataShader = R"(
#queue Geometry
#cull back
uniform mat4 _MatrixMVP;
#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
in vec2 a_TexCoord1;
in vec3 a_Normal;
out vec4 v_Data;
void main() {
    v_Data = vec4(a_Normal.x, a_Normal.z, a_TexCoord0.y, a_TexCoord1.x);
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
#fragment
in vec4 v_Data;
out vec4 fragColor;
void main() { fragColor = v_Data; }
)";

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.25 gives 63.75 + 0.5, so 64. The
// input has to lie in 0 to 1 to fit a byte.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); }

// The camera shows one world unit per pixel: squares with whole-numbered corners cover whole
// pixels, so merged and single draws have no edge to round differently.
class RenderBatch : public OffscreenFixture {
protected:
    // The size passed is half the view's height, so kSize units cover kSize pixels.
    Camera* PixelCamera() { return MakeCamera(Color(0, 0, 0, 1), kSize / 2.0f); }

    // A square of `size` world units with the same data on every vertex.
    static Mesh* DataSquare(float size, const Vector3& normal, float uvY, float uv2X) {
        // With equal values on the four vertices, interpolation gives the same colour all over the
        // square, and any pixel inside it can be checked. The 0.5 entries fill the uv parts that
        // the data shader does not read.
        Mesh* mesh = SquareMesh(size, kRed);
        mesh->SetNormals(std::vector<Vector3>(4, normal));
        mesh->SetUv(std::vector<Vector2>(4, Vector2(0.5f, uvY)));
        mesh->SetUv2(std::vector<Vector2>(4, Vector2(uv2X, 0.5f)));
        return mesh;
    }

    // Pixels that differ by more than 1 in 255 in any channel.
    static int Differing(const std::vector<Color32>& a, const std::vector<Color32>& b) {
        // The channels are promoted to int before subtracting, so a negative difference reaches
        // std::abs intact. A pixel counts once, however many of its channels differ.
        int count = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (std::abs(a[i].r - b[i].r) > 1 || std::abs(a[i].g - b[i].g) > 1 || std::abs(a[i].b - b[i].b) > 1 ||
                std::abs(a[i].a - b[i].a) > 1)
                ++count;
        return count;
    }

    // Steps the engine once and returns the whole image. The counts in Graphics::Stats() read
    // after it therefore belong to this frame, until the next call.
    std::vector<Color32> Frame() {
        harness->Step();
        std::vector<Color32> pixels(kSize * kSize);
        Graphics::Backend().SetRenderTarget(nullptr);
        Graphics::Backend().ReadPixels(0, 0, kSize, kSize, pixels.data());
        return pixels;
    }
};

// A scene with opaque squares at several depths (some turned, some mirrored), squares
// carrying data streams, and overlapping transparent squares over two sorting layers, two
// orders in a layer and an interleaved second material.
TEST_F(RenderBatch, MergedDrawsMatchSingleDrawsPixelForPixel) {
    PixelCamera();
    Material* opaque = Material::Create("Unlit/VertexColor");
    for (int i = 0; i < 48; ++i) {
        const float x = static_cast<float>(i % 8) * 7.0f - 28.0f, y = static_cast<float>(i / 8) * 5.0f - 30.0f;
        // The last square, i = 47, gets 228, 59 and 235, so no channel wraps around.
        const Color32 color(static_cast<std::uint8_t>(40 + i * 4), static_cast<std::uint8_t>(200 - i * 3), static_cast<std::uint8_t>(i * 5), 255);
        // Sides of 6 and 4 around whole-numbered centres put the corners on whole pixels. Rows are
        // 5 apart and a large square has small ones above and below it, so their edges meet at 3 +
        // 2 = 5 without overlapping.
        MeshRenderer* r = MakeRenderer(SquareMesh(i % 3 == 0 ? 6.0f : 4.0f, color), opaque, Vector3(x + 3, y + 3, static_cast<float>(i % 5)));
        // Quarter turns keep the corners on whole pixels; another angle would give slanted edges
        // that could round differently.
        if (i % 4 == 1) r->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
        // A scale of -1 reverses the order in which the triangles' corners run, so one merged draw
        // holds pieces of both windings.
        if (i % 7 == 2) r->GetTransform()->SetLocalScale(Vector3(-1, 1, 1));
    }
    Material* data = Material::Create(Shader::CreateFromSource("Test/DataStreams", kDataShader));
    for (int i = 0; i < 8; ++i) {
        MeshRenderer* r = MakeRenderer(DataSquare(2.0f, Vector3(0.1f * i, 0.5f, 0.9f - 0.1f * i), 0.05f * i, 1.0f - 0.1f * i), data,
                                       Vector3(-27.0f + 7.0f * i, 27.0f, 0.5f));
        // The turn must move the corners but leave the normals alone, since the shader shows them
        // as colour.
        r->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90.0f * i));
    }
    const int front = SortingLayer::Add("Front");
    Material* glass = Material::Create("Sprites/Default");
    // Same shader as glass but a separate material, so its squares cannot join the glass draws and
    // they interrupt the runs of them.
    Material* tint = Material::Create("Sprites/Default");
    tint->SetColor(Color(1, 1, 0.5f, 1));
    for (int i = 0; i < 24; ++i) {
        const Color32 color(static_cast<std::uint8_t>(255 - i * 8), static_cast<std::uint8_t>(i * 10), 128, static_cast<std::uint8_t>(90 + i * 5));
        // The squares are 8 wide but only 5 and 3 units apart, so they overlap. Being translucent,
        // they would blend to other colours if merging changed their order.
        MeshRenderer* r = MakeRenderer(SquareMesh(8.0f, color), i % 5 == 3 ? tint : glass,
                                       Vector3(static_cast<float>(i % 6) * 5.0f - 16.0f, static_cast<float>(i / 6) * 3.0f + 4.0f, static_cast<float>(i % 3)));
        // Order 1 draws after order 0 within a layer, and the Front layer set below takes out the
        // last column, so the draw order differs from the order of creation.
        r->SetSortingOrder(i % 4 == 0 ? 1 : 0);
        if (i % 6 == 5) r->SetSortingLayerID(front);
    }

    Graphics::SetBatching(true);
    const std::vector<Color32> merged = Frame();
    // The count is taken before the unmerged frame is drawn, which replaces the statistics.
    const int mergedCalls = Graphics::Stats().drawCalls;
    WriteScreenshot(Graphics::Backend(), "/tmp/velmora-batch-merged.png");
    Graphics::SetBatching(false);
    const std::vector<Color32> single = Frame();
    const int singleCalls = Graphics::Stats().drawCalls;
    // The switch is global to Graphics, so it is turned on again for whatever runs next.
    Graphics::SetBatching(true);

    EXPECT_EQ(singleCalls, 48 + 8 + 24);
    // The 24 translucent squares drawn singly would already reach this limit, so passing needs
    // merging among them as well as among the opaque ones.
    EXPECT_LT(mergedCalls, 24);
    int different = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const Color32 a = merged[i], b = single[i];
        if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || std::abs(a.a - b.a) > 1) ++different;
    }
    EXPECT_EQ(different, 0);
    // The scene is not blank: most of it is covered.
    int covered = 0;
    // Adds 1 for a pixel with any colour in it. Two blank images would be equal too, so the
    // comparison above needs this check beside it.
    for (const Color32& p : merged) covered += (p.r | p.g | p.b) != 0;
    EXPECT_GT(covered, kSize * kSize / 3);
}

// Normals, uv and uv2 carry data: however a merged square is turned, scaled or mirrored, the
// shader reads them as the mesh holds them.
TEST_F(RenderBatch, DataStreamsReachTheShaderUnchanged) {
    PixelCamera();
    Material* data = Material::Create(Shader::CreateFromSource("Test/DataStreams", kDataShader));
    struct Case {
        Vector3 rotation;
        Vector3 scale;
        Vector3 normal;
        float uvY, uv2X;
    };
    // The mirrored case is drawn with back faces culled, so its reversed triangles must still come
    // out facing the camera although they share a draw with unmirrored ones. The values stay in 0
    // to 1 because they are written out as colour.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0.2f, 0.5f, 0.8f}, 0.3f, 0.6f},
        {{0, 0, 90}, {1, 1, 1}, {0.9f, 0.1f, 0.4f}, 0.7f, 0.1f},
        {{0, 0, 45}, {2, 1, 1}, {0.5f, 0.5f, 0.0f}, 1.0f, 0.5f},
        {{0, 0, 0}, {-1, 1, 1}, {0.0f, 1.0f, 1.0f}, 0.25f, 0.75f},
        {{0, 0, 180}, {1.5f, 1.5f, 1}, {0.6f, 0.3f, 0.2f}, 0.0f, 1.0f},
    };
    std::vector<Vector3> centers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Centres run from -24 to 24 in steps of 12. The widest piece, 8 by 4 turned by 45
        // degrees, is about 8.5 across, so no square covers another's centre.
        const Vector3 center(-24.0f + 12.0f * static_cast<float>(i), 0, 0);
        MeshRenderer* r = MakeRenderer(DataSquare(4.0f, c.normal, c.uvY, c.uv2X), data, center);
        r->GetTransform()->SetRotation(Quaternion::Euler(c.rotation));
        r->GetTransform()->SetLocalScale(c.scale);
        centers.push_back(center);
    }
    Frame();
    EXPECT_EQ(Graphics::Stats().drawn, static_cast<int>(std::size(cases)));
    // All five squares must be in a single draw; drawn separately, they would say nothing about
    // merged data.
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The channels follow the shader's order: normal x, normal z, uv y, uv2 x. The mirrored
        // case, with 0, 1, 0.25 and 0.75, is expected as 0, 255, 64 and 191.
        const Color32 expected(Byte(c.normal.x), Byte(c.normal.z), Byte(c.uvY), Byte(c.uv2X));
        // World x = 0 is the middle of the image, hence the added kSize / 2.
        EXPECT_TRUE(Near(Pixel(static_cast<int>(centers[i].x) + kSize / 2, kSize / 2), expected, 1));
    }
}

// The device keeps a merged draw's data from one frame to the next. Whatever changes between
// two frames, the next merged frame shows it, the frame after it too, and both are the
// pixels of the same scene drawn one by one.
TEST_F(RenderBatch, ChangesBetweenFramesShowInTheNextMergedFrame) {
    // The changes are plain function pointers, whose lambdas cannot capture, so whatever a change
    // needs to reach is passed in here.
    struct Pieces {
        std::vector<MeshRenderer*> renderers;
        Material* material = nullptr;
        // A renderer on an object without a mesh filter.
        MeshRenderer* bare = nullptr;
    };
    struct Case {
        const char* name;
        void (*change)(Pieces& pieces);
    };
    // The changes cover transforms, mesh contents, the links between objects, materials, and what
    // is shown at all. Pieces moved or added go to places that the grid leaves empty, so they show
    // as new pixels.
    const Case cases[] = {
        {"a piece moved", [](Pieces& p) { p.renderers[3]->GetTransform()->SetPosition(Vector3(-1, -21, 0)); }},
        {"a piece stretched", [](Pieces& p) { p.renderers[4]->GetTransform()->SetLocalScale(Vector3(2, 1, 1)); }},
        {"a piece mirrored and stretched", [](Pieces& p) { p.renderers[5]->GetTransform()->SetLocalScale(Vector3(-2, 1, 1)); }},
        {"a mesh recoloured in place",
         [](Pieces& p) { p.renderers[2]->GetComponent<MeshFilter>()->SharedMesh()->SetColors32(std::vector<Color32>(4, kBlue)); }},
        {"a mesh's corner moved in place",
         [](Pieces& p) {
             const Vector3 corner(3, 3, 0);
             // One vertex, index 2, is rewritten inside the same mesh object. The filter still
             // points to the same mesh, so comparing pointers would not reveal the change.
             p.renderers[6]->GetComponent<MeshFilter>()->SharedMesh()->UpdateVertices(2, std::span<const Vector3>(&corner, 1));
         }},
        {"another mesh", [](Pieces& p) { p.renderers[7]->GetComponent<MeshFilter>()->SetSharedMesh(SquareMesh(6.0f, kGreen)); }},
        {"the filter's own copy recoloured",
         [](Pieces& p) { p.renderers[4]->GetComponent<MeshFilter>()->Mesh()->SetColors32(std::vector<Color32>(4, kGreen)); }},
        {"a filter destroyed", [](Pieces& p) { Object::Destroy(p.renderers[3]->GetComponent<MeshFilter>()); }},
        {"a filter added to a renderer without one",
         [](Pieces& p) { p.bare->GetGameObject()->AddComponent<MeshFilter>()->SetSharedMesh(SquareMesh(4.0f, kGreen)); }},
        {"two pieces' meshes swapped",
         [](Pieces& p) {
             // The swap leaves the same meshes in the same merged draw and alters just which piece
             // has which. Pieces 0 and 9 have different colours, so it shows.
             MeshFilter* a = p.renderers[0]->GetComponent<MeshFilter>();
             MeshFilter* b = p.renderers[9]->GetComponent<MeshFilter>();
             Mesh* mesh = a->SharedMesh();
             a->SetSharedMesh(b->SharedMesh());
             b->SetSharedMesh(mesh);
         }},
        {"another material",
         [](Pieces& p) {
             // The new material takes this piece out of the shared draw, so the draw kept from
             // earlier frames must lose it while the piece still appears by itself.
             Material* tinted = Material::Create("Unlit/VertexColor");
             tinted->SetColor(Color(0.5f, 1, 1, 1));
             p.renderers[8]->SetSharedMaterial(tinted);
         }},
        {"the shared material recoloured", [](Pieces& p) { p.material->SetColor(Color(1, 0.5f, 1, 1)); }},
        {"a renderer's own material recoloured", [](Pieces& p) { p.renderers[6]->Material()->SetColor(Color(0.5f, 0.5f, 1, 1)); }},
        {"a list of materials given",
         [](Pieces& p) {
             Material* tinted = Material::Create("Unlit/VertexColor");
             tinted->SetColor(Color(1, 1, 0.25f, 1));
             p.renderers[2]->SetSharedMaterials({tinted});
         }},
        {"a renderer disabled", [](Pieces& p) { p.renderers[1]->SetEnabled(false); }},
        {"an object deactivated", [](Pieces& p) { p.renderers[10]->GetGameObject()->SetActive(false); }},
        {"an object destroyed", [](Pieces& p) { Object::Destroy(p.renderers[11]->GetGameObject()); }},
        {"a mesh destroyed", [](Pieces& p) { Object::Destroy(p.renderers[0]->GetComponent<MeshFilter>()->SharedMesh()); }},
        {"a piece added", [](Pieces& p) { MakeRenderer(SquareMesh(4.0f, kGreen), p.material, Vector3(20, 20, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh scene, since the changes destroy or alter objects that the
        // next case needs.
        Restart();
        PixelCamera();
        Pieces pieces;
        pieces.material = Material::Create("Unlit/VertexColor");
        for (int i = 0; i < 12; ++i) {
            const Color32 color(static_cast<std::uint8_t>(60 + i * 15), static_cast<std::uint8_t>(200 - i * 12), 90, 255);
            pieces.renderers.push_back(MakeRenderer(SquareMesh(4.0f, color), pieces.material,
                                                    Vector3(static_cast<float>(i % 4) * 9.0f - 15.0f, static_cast<float>(i / 4) * 9.0f - 11.0f, 0)));
        }
        GameObject* bare = GameObject::Create("Bare");
        bare->GetTransform()->SetPosition(Vector3(20, -20, 0));
        // With no mesh to draw, this renderer adds nothing to the merged draw until a case gives
        // its object a filter.
        pieces.bare = bare->AddComponent<MeshRenderer>();
        pieces.bare->SetSharedMaterial(pieces.material);
        Graphics::SetBatching(true);
        Frame();
        // The second frame is the one kept for comparison: by then the merged draw has been made
        // once, and the change that follows meets data already held by the device.
        const std::vector<Color32> before = Frame();
        EXPECT_EQ(Graphics::Stats().drawCalls, 1);

        c.change(pieces);
        const std::vector<Color32> next = Frame();
        // A second frame after the change catches an update that reaches one frame and is lost or
        // undone in the following one.
        const std::vector<Color32> after = Frame();
        Graphics::SetBatching(false);
        // The unmerged frame comes from the changed scene and serves as the reference for both
        // merged frames.
        const std::vector<Color32> single = Frame();
        Graphics::SetBatching(true);

        // If a change left the image as it was, stale data would pass the comparisons below.
        EXPECT_GT(Differing(next, before), 0) << "the change shows";
        EXPECT_EQ(Differing(next, single), 0);
        EXPECT_EQ(Differing(after, single), 0);
    }
}

using RenderBatchGrouping = RenderFixture;

// Which neighbours share one draw, counted on the null device: one material, one main
// texture, one stream layout, small meshes, a shader that allows it, and
// nothing of another material between them in the draw order.
TEST_F(RenderBatchGrouping, NeighboursMergeOnlyWhenEverythingTheyDrawWithMatches) {
    struct Case {
        const char* name;
        void (*build)(RenderBatchGrouping& self, Material* shared);
        int drawCalls;
    };
    const Case cases[] = {
        {"three squares, one material",
         [](RenderBatchGrouping&, Material* m) {
             for (int i = 0; i < 3; ++i) MakeRenderer(SquareMesh(0.2f, kRed), m, Vector3(0.3f * i - 0.3f, 0, 0));
         },
         1},
        {"two materials",
         [](RenderBatchGrouping&, Material* m) {
             MakeRenderer(SquareMesh(0.2f, kRed), m, Vector3());
             // The same shader and default settings are not enough: merging goes by the material
             // object, so a second one costs a second draw.
             MakeRenderer(SquareMesh(0.2f, kRed), Material::Create("Unlit/VertexColor"), Vector3(0.3f, 0, 0));
         },
         2},
        {"a shader that refuses merging",
         [](RenderBatchGrouping&, Material*) {
             Material* solo = Material::Create(Shader::CreateFromSource(
                 "Test/Solo", "#batching off\nuniform mat4 _MatrixMVP;\n#vertex\nin vec3 a_Position;\nvoid main() { gl_Position = _MatrixMVP * "
                              "vec4(a_Position, 1.0); }\n#fragment\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"));
             // These squares match in all other respects, so the three draws come from the
             // shader's "#batching off" line.
             for (int i = 0; i < 3; ++i) MakeRenderer(SquareMesh(0.2f, kRed), solo, Vector3(0.3f * i - 0.3f, 0, 0));
         },
         3},
        {"a mesh too large to merge",
         [](RenderBatchGrouping&, Material* m) {
             MakeRenderer(SquareMesh(0.2f, kRed), m, Vector3());
             Mesh* big = Mesh::Create("Big");
             // One vertex over the limit, although the single triangle uses just the first three:
             // the number of vertices decides, not how much is drawn.
             std::vector<Vector3> vertices(RenderPipeline::kBatchMeshVertices + 1, Vector3(0.1f, 0.1f, 0));
             vertices[0] = Vector3(-0.1f, -0.1f, 0);
             vertices[1] = Vector3(-0.1f, 0.1f, 0);
             big->SetVertices(std::move(vertices));
             big->SetTriangles({0, 1, 2});
             MakeRenderer(big, m, Vector3(0.3f, 0, 0));
         },
         2},
        {"one square with uv, one without",
         [](RenderBatchGrouping&, Material* m) {
             MakeRenderer(SquareMesh(0.2f, kRed), m, Vector3());
             Mesh* bare = SquareMesh(0.2f, kRed);
             // Without uvs this mesh has fewer data streams than its neighbour, and one draw can
             // have only one layout.
             bare->SetUv(std::vector<Vector2>{});
             MakeRenderer(bare, m, Vector3(0.3f, 0, 0));
         },
         2},
        {"another material between them in the order",
         [](RenderBatchGrouping&, Material* m) {
             Material* other = Material::Create("Sprites/Default");
             Material* glass = Material::Create("Sprites/Default");
             // The orders 0, 1 and 2 give glass, other, glass at the same spot. Joining the two
             // glass squares would move one of them past the square between them, so all three
             // stay separate.
             for (int i = 0; i < 3; ++i) MakeRenderer(SquareMesh(0.2f, kRed), i == 1 ? other : glass, Vector3())->SetSortingOrder(i);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeCamera(Color::Black());
        // The shared material is made after Restart, so it belongs to the scene in which the case
        // builds its squares.
        c.build(*this, Material::Create("Unlit/VertexColor"));
        harness->Step();
        EXPECT_EQ(Graphics::Stats().drawCalls, c.drawCalls);
    }
}

} // namespace
} // namespace RenderTest
