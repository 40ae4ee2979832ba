// Light-map textures of materials: "_Lightmap" wins over "_AO" for reading and writing, and a
// material with neither is left alone.
#include <gtest/gtest.h>

#include <string>

#include "common/extensions/MaterialExtension.h"
#include "engine/render/AssetCreation.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Harness.h"

namespace {

// Each test builds a material from a small shader source that declares just the texture properties
// under test, then writes and reads through MaterialExtension. The results are checked against the
// material's own GetTexture, which shows which property was really touched.
class MaterialExtensionTest : public ::testing::Test {
protected:
    Engine::Material* MaterialWith(const std::string& name, const std::string& properties) {
        // The property lines go before the two stage sections, so each one must end with its own
        // newline.
        const std::string source = properties + "#vertex\nvoid main() {}\n#fragment\nvoid main() {}\n";
        return Engine::Material::Create(Engine::Shader::CreateFromSource("Test/" + name, source));
    }

    Engine::Harness harness;
    // Members are initialised in declaration order, so the harness is already up when this texture
    // is created.
    Engine::Texture2D* baked = Engine::CreateAsset<Engine::Texture2D>(2, 2);
};

TEST_F(MaterialExtensionTest, BothProperties_TheLightmapOneIsUsed) {
    Engine::Material* mat = MaterialWith("Both", "#property _Lightmap texture white\n#property _AO texture white\n");
    MaterialExtension::SetLightmapTexture(mat, baked);
    EXPECT_EQ(mat->GetTexture("_Lightmap"), baked);
    // Only one property is written; the other keeps its white default.
    EXPECT_NE(mat->GetTexture("_AO"), baked);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(mat), baked);
    EXPECT_TRUE(MaterialExtension::IsAOMaterial(mat));
}

TEST_F(MaterialExtensionTest, OnlyAmbientOcclusion_TheAOPropertyIsUsed) {
    Engine::Material* mat = MaterialWith("AO", "#property _AO texture white\n");
    MaterialExtension::SetLightmapTexture(mat, baked);
    EXPECT_EQ(mat->GetTexture("_AO"), baked);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(mat), baked);
}

TEST_F(MaterialExtensionTest, NeitherProperty_ReadsNullAndWritesNothing) {
    Engine::Material* mat = MaterialWith("Plain", "#property _Color color 1 1 1 1\n");
    MaterialExtension::SetLightmapTexture(mat, baked);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(mat), nullptr);
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(mat));
    // The write did not add the property either: asking for the undeclared name still gives null.
    EXPECT_EQ(mat->GetTexture("_Lightmap"), nullptr);
}

} // namespace
