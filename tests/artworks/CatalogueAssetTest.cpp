// The game's own catalogue "Library/ArtworksLibrary" over the artworks the build generates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "artworks/catalogue/AssetLink.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "progress/StatisticsManager.h"

namespace {

// The generated artworks are found under the asset roots.
class CatalogueAssetTest : public ArtworksTesting::CatalogueFixture {};

// Holds the generated meshes to the layout of four vertices and two triangles per piece, with the
// piece's number stored in the normals.
TEST_F(CatalogueAssetTest, EveryArtworkHasAQuadLayoutMesh) {
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    ASSERT_GE(library->TotalArtworks(), 20);
    std::set<std::string> names;
    std::map<ArtworkType, int> types;
    for (ArtworkData* artwork : library->GetArtworks()) {
        SCOPED_TRACE(artwork->Name());
        ASSERT_TRUE(artwork->MeshExist());
        std::string lower = artwork->Name();
        // The parameter is unsigned char because std::tolower is undefined for the negative values
        // a plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // insert reports false when the lowered name is already there, so "Cat" after "cat" fails.
        EXPECT_TRUE(names.insert(lower).second) << "names are unique ignoring case";
        EXPECT_EQ(artwork->Mesh()->Name(), artwork->Name());
        // Category is an index from zero, so a value equal to the count is already out of range.
        EXPECT_LT(artwork->Category, library->TotalCategories());
        ++types[artwork->Type()];

        const Engine::Mesh& mesh = *artwork->Mesh();
        // With 40 vertices this gives 10 pieces, and the index list must then hold 60 entries, two
        // triangles of three for each piece.
        const int pieces = mesh.VertexCount() / 4;
        EXPECT_EQ(mesh.VertexCount() % 4, 0);
        EXPECT_GT(pieces, 0);
        EXPECT_LE(pieces, 2500);
        ASSERT_EQ(mesh.Triangles().size(), static_cast<std::size_t>(pieces) * 6);
        // Asserted, not just expected, because the loop below indexes the normals by vertex
        // number.
        ASSERT_EQ(mesh.Normals().size(), static_cast<std::size_t>(mesh.VertexCount()));
        // The x of a normal is the piece number counted from 1: vertices 0 to 3 hold 1, vertices 4
        // to 7 hold 2. A piece's vertices must therefore stay together and in order.
        for (int v = 0; v < mesh.VertexCount(); ++v) ASSERT_EQ(mesh.Normals()[v].x, static_cast<float>(v / 4 + 1));
    }
    // A type that no artwork has is created here with a count of 0, so it fails the comparison
    // instead of being passed over.
    for (ArtworkType type : {ArtworkType::Free, ArtworkType::UserGenerated, ArtworkType::Subscribe, ArtworkType::Video,
                             ArtworkType::Like})
        EXPECT_GE(types[type], 2) << "type " << static_cast<int>(type);
    // A bundle's list and the artwork's own Bundle field must agree, so an artwork listed by two
    // differently named bundles fails.
    for (BundleData* bundle : library->GetBundles())
        for (const std::string& name : bundle->Artworks) {
            ASSERT_NE(library->GetArtworkByName(name), nullptr) << name;
            EXPECT_EQ(library->GetArtworkByName(name)->Bundle, bundle->Name);
        }
}

TEST_F(CatalogueAssetTest, TutorialRecordsStartInsideTheirLimits) {
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    const std::vector<TutorialData>& tutorials = library->TutorialDatas();
    ASSERT_EQ(tutorials.size(), 3u);
    for (int stage = 0; stage < 3; ++stage) {
        const TutorialData& t = tutorials[stage];
        SCOPED_TRACE(t.workName);
        // A record's place in the list equals the number of completed artworks it asks for: 0, 1,
        // 2.
        EXPECT_EQ(t.completeArtworkCount, stage);
        ASSERT_NE(library->GetArtworkByName(t.workName), nullptr);
        // The rotation as the sphere reads it back.
        const Engine::Vector3 e = Engine::Quaternion::Euler(t.tutorialStartRotation).EulerAngles();
        // Stage 0 is measured about the vertical axis, stage 1 about the horizontal one.
        const float a = stage == 0 ? e.y : e.x;
        if (stage < 2) {
            // Angles read back run from 0 to 360, so a negative lower limit is compared as 360
            // plus the limit. With limits of -40 and 40, say, a reading of 350 stands for -10 and
            // passes because it is at least 320, while 200 fails both halves.
            EXPECT_TRUE((a <= t.maxAngles && a < 180) || (a > 180 && a >= 360 + t.minAngles)) << a;
        } else {
            // Neither of stage 2's pushes applies, so neither of its fixed stops is near.
            EXPECT_FALSE(e.y < t.maxAngles && e.x < 180) << e.x << ", " << e.y;
            EXPECT_FALSE(e.y > t.minAngles && e.x > 180) << e.x << ", " << e.y;
            EXPECT_NEAR(e.z, 289.4, 0.5);
        }
        // The stage turns the sphere about one axis square to the view (up, right, the
        // falling diagonal); those turns reach a picture-aligned rotation (forward kept or
        // reversed) only when the start's forward axis is square to that axis too.
        const Engine::Vector3 axis = stage == 0 ? Engine::Vector3::Up() : stage == 1 ? Engine::Vector3::Right()
                                                                        : Engine::Vector3(1, -1, 0).Normalized();
        const Engine::Vector3 forward = Engine::Quaternion::Euler(t.tutorialStartRotation) * Engine::Vector3::Forward();
        // Both vectors have length 1, so the dot product is the sine of how far the pair is from
        // square. The bound, about 0.0087, allows half a degree to either side.
        EXPECT_LT(std::fabs(Engine::Vector3::Dot(forward, axis)), std::sin(0.5f * Engine::Mathf::Deg2Rad)) << "off the arc";
    }
}

TEST_F(CatalogueAssetTest, FirstRunOffersTheTutorialThenThreePacks) {
    ArtworksLibrary* library = ArtworksLibrary::Instance();
    ASSERT_NE(library, nullptr);
    library->Initialize();
    int filled = 0;
    // Counts the packs that hold an artwork, since an entry in the dictionary may be empty.
    for (const auto& [number, artworks] : library->ArtworksByPackDict()) filled += artworks.empty() ? 0 : 1;
    EXPECT_GE(filled, 3);

    const std::vector<std::string>& order = library->CachedArtworksLibraryWorkspace().CurrentArtworksSequence();
    ASSERT_GE(order.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(order[i], library->TutorialDatas()[i].workName);
    auto tutorial = library->GetTutorialGameplayData();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->ArtworkData->Name(), "tutorial_apple");
}

TEST_F(CatalogueAssetTest, GuidMapOfTheBuildResolvesToTheGeneratedMeshes) {
    const std::string guidsPath = Engine::Application::StreamingAssetsPath() + "/guids";
    const auto text = Engine::Files::ReadAllText(guidsPath);
    ASSERT_TRUE(text.has_value()) << guidsPath;
    // Checked on the raw text because ParseText trims carriage returns and its result would hide
    // them.
    EXPECT_EQ(text->find('\r'), std::string::npos);
    const GUIDMapper::ParseResult parsed = GUIDMapper::ParseText(*text);
    // The parser keeps the first line of a repeated GUID, so a duplicate would leave the later
    // asset out of reach by GUID.
    EXPECT_EQ(parsed.duplicates, 0u);
    std::string catGuid, catalogueGuid;
    // Searched by path, so the test needs no fixed GUIDs and holds when the build assigns others.
    for (const auto& [guid, path] : parsed.map) {
        EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;
        if (path == "Assets/Resources/Artworks/cat.mesh") catGuid = guid;
        if (path == "Assets/Resources/Library/ArtworksLibrary.json") catalogueGuid = guid;
    }
    ASSERT_FALSE(catGuid.empty());
    ASSERT_FALSE(catalogueGuid.empty());

    AssetLink cat("", catGuid);
    EXPECT_EQ(cat.Name(), "cat");
    // GetAsset returns the base object type; the cast also proves that the GUID led to a mesh and
    // not to another kind of asset.
    auto* mesh = dynamic_cast<Engine::Mesh*>(cat.GetAsset());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "cat");
    AssetLink catalogue("", catalogueGuid);
    // Has to equal the name the game loads its catalogue under, so the extension must be gone.
    EXPECT_EQ(catalogue.ResourcePath(), "Library/ArtworksLibrary");
}

} // namespace
