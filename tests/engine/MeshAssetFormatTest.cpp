#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/render/Mesh.h"
#include "engine/resources/MeshAssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::MeshAssetData;

// One quad in the artwork layout.
MeshAssetData Quad() {
    MeshAssetData data;
    data.name = "quad";
    data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    data.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    data.colors = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    data.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    data.indices = {0, 2, 1, 2, 3, 1};
    return data;
}

void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(MeshAssetFormat, RoundTripKeepsEveryArray) {
    const MeshAssetData quad = Quad();
    const std::vector<std::uint8_t> bytes = quad.Serialize();
    EXPECT_EQ(bytes.size(), MeshAssetData::HEADER_SIZE + 4 * 36 + 6 * 4 + 4);
    const auto read = MeshAssetData::Parse(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->name, "quad");
    EXPECT_EQ(read->positions, quad.positions);
    EXPECT_EQ(read->normals, quad.normals);
    EXPECT_EQ(read->colors, quad.colors);
    EXPECT_EQ(read->uvs, quad.uvs);
    EXPECT_EQ(read->indices, quad.indices);
}

TEST(MeshAssetFormat, DamagedFilesAreRefusedBeforeAnythingIsAllocated) {
    const std::vector<std::uint8_t> good = Quad().Serialize();
    const std::size_t indicesAt = MeshAssetData::HEADER_SIZE + 4 * 36;
    struct Case {
        const char* label;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const float nan = std::nanf("");
    std::uint32_t nanBits;
    std::memcpy(&nanBits, &nan, 4);
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }},
        {"short header", [](auto& b) { b.resize(MeshAssetData::HEADER_SIZE - 1); }},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }},
        {"unknown version", [](auto& b) { SetU32(b, 4, 2); }},
        {"cut short", [](auto& b) { b.pop_back(); }},
        {"trailing byte", [](auto& b) { b.push_back(0); }},
        {"vertex count beyond the file", [](auto& b) { SetU32(b, 8, 5); }},
        {"huge vertex count", [](auto& b) { SetU32(b, 8, 0xFFFFFFFFu); }},
        {"huge index count", [](auto& b) { SetU32(b, 12, 0xFFFFFFF0u); }},
        {"huge name", [](auto& b) { SetU32(b, 16, 0x7FFFFFFFu); }},
        {"index count not a multiple of three", [](auto& b) { SetU32(b, 12, 5); }},
        {"index at the vertex count", [&](auto& b) { SetU32(b, indicesAt + 8, 4); }},
        {"index far beyond", [&](auto& b) { SetU32(b, indicesAt, 0xFFFFFFFFu); }},
        {"position not finite", [&](auto& b) { SetU32(b, MeshAssetData::HEADER_SIZE, nanBits); }},
        {"NUL in the name", [](auto& b) { b.back() = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(MeshAssetData::Parse(bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(MeshAssetFormat, ResourcesLoadMeshFilesAsMeshes) {
    Engine::Harness harness;
    const std::filesystem::path root = harness.DataFolder() / "meshes";
    std::filesystem::create_directories(root / "Artworks");
    const std::vector<std::uint8_t> bytes = Quad().Serialize();
    ASSERT_TRUE(Engine::Files::WriteAllBytes((root / "Artworks/quad.mesh").string(), bytes));
    ASSERT_TRUE(Engine::Files::WriteAllBytes((root / "Artworks/broken.mesh").string(),
                                             std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3)));
    Engine::Resources::AddRoot(root.string());

    auto* mesh = Engine::Resources::Load<Engine::Mesh>("Artworks/quad");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "quad");
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh->Normals()[3], Engine::Vector3(1, 0, 0));
    EXPECT_EQ(mesh->Uv()[3], Engine::Vector2(1, 1));
    EXPECT_EQ(mesh->Colors32()[0].r, 255);

    Engine::LogCapture log;
    EXPECT_EQ(Engine::Resources::Load<Engine::Mesh>("Artworks/broken"), nullptr);
    EXPECT_TRUE(log.Contains("is not a readable mesh"));
    Engine::Resources::RemoveRoot(root.string());
}

} // namespace
