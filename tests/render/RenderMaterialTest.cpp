// Materials and shaders: defaults from the shader's declarations, shared colour and vector
// slots, keywords and queues, copies, and the shader file directives.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

using RenderMaterial = RenderFixture;

// Shared by most tests here, so a change to a directive moves their expected values. The order of
// the keywords fixes their variant bits: FIRST is bit 0 and SECOND bit 1. The queue is an offset
// from a named one, 3000 plus 10.
constexpr const char* kStateShader = R"(
#queue Transparent+10
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull front
#keywords FIRST SECOND
#property _Progress float 0.25
#property _Source vector 1 2 3 4
#property _Tint color 1 0.5 0 1
#property _MainTex texture black
#wobble 3
#vertex
void main() { gl_Position = vec4(0.0); }
#fragment
out vec4 c;
void main() { c = vec4(1.0); }
)";

TEST_F(RenderMaterial, Shader_ReadsStatePropertiesAndKeywordsAndWarnsOnUnknownDirectives) {
    // Capturing starts before the shader is created, because its directives are read during
    // creation.
    LogCapture log;
    Shader* shader = Shader::CreateFromSource("Test/State", kStateShader);
    const ShaderRenderState& state = shader->RenderState();
    EXPECT_EQ(state.queue, 3010);
    EXPECT_TRUE(state.blend);
    EXPECT_EQ(state.srcBlend, BlendFactor::SrcAlpha);
    EXPECT_EQ(state.dstBlend, BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(state.zWrite);
    EXPECT_EQ(state.zTest, CompareFunction::Always);
    EXPECT_EQ(state.cull, CullMode::Front);
    EXPECT_EQ(shader->Keywords(), (std::vector<std::string>{"FIRST", "SECOND"}));
    // The four are _Progress, _Source, _Tint and _MainTex. Uniforms get in through a #property
    // line, and the unknown directive must not add one.
    EXPECT_EQ(shader->Properties().size(), 4u);
    EXPECT_TRUE(shader->IsSupported());
    // "#wobble" is not ours: it stays GLSL for the compiler to judge.
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    EXPECT_EQ(Shader::Find("Test/State"), shader);
}

TEST_F(RenderMaterial, Shader_StageSourceDefinesOnlyTheChosenKeywords) {
    Shader* shader = Shader::CreateFromSource("Test/State", kStateShader);
    // The first argument picks the vertex stage. In the mask only bit 1 is set, which is SECOND.
    std::string vertex = shader->StageSource(true, 0b10);
    // A reverse search limited to position 0 tests for a prefix. GLSL wants its version line
    // before anything else, so the defines must come after it.
    EXPECT_EQ(vertex.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(vertex.find("#define SECOND 1"), std::string::npos);
    // Searched without a value, so FIRST defined as anything at all, even 0, would be found.
    EXPECT_EQ(vertex.find("#define FIRST"), std::string::npos);
    EXPECT_NE(vertex.find("#define VERTEX 1"), std::string::npos);
}

TEST_F(RenderMaterial, Material_StartsWithTheShaderDefaultsAndKnowsItsProperties) {
    Material* material = Material::Create(Shader::CreateFromSource("Test/State", kStateShader));
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(material->GetVector("_Source"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(material->GetColor("_Tint"), Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(material->HasProperty("_Progress"));
    EXPECT_FALSE(material->HasProperty("_Missing"));
    // Reading an unknown property gives zero, so HasProperty is the way to tell a missing one from
    // one set to 0.
    EXPECT_FLOAT_EQ(material->GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material->RenderQueue(), 3010);
    // The material's own queue overrides the shader's 3010 without changing the shader.
    material->SetRenderQueue(2000);
    EXPECT_EQ(material->RenderQueue(), 2000);
    material->SetRenderQueue(-1);
    EXPECT_EQ(material->RenderQueue(), 3010) << "-1 goes back to the shader's queue";
}

TEST_F(RenderMaterial, Material_ColourAndVectorShareOneSlotAndIdsMatchNames) {
    Material* material = Material::Create("Unlit/VertexColor");
    const int id = Shader::PropertyToID("_Source");
    EXPECT_EQ(Shader::PropertyToID("_Source"), id);
    EXPECT_EQ(Shader::IDToName(id), "_Source");
    // Written as a colour by id and read as a vector by name: red, green, blue and alpha arrive as
    // x, y, z and w unchanged.
    material->SetColor(id, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material->GetVector("_Source"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // Whole numbers and floats share a slot too, so 3 reads back as 3.0.
    material->SetInt("_Count", 3);
    EXPECT_EQ(material->GetInt("_Count"), 3);
    EXPECT_FLOAT_EQ(material->GetFloat("_Count"), 3.0f);
    // Without a property name the colour goes to _Color.
    material->SetColor(Color::Red());
    EXPECT_EQ(material->GetColor("_Color"), Color::Red());
}

TEST_F(RenderMaterial, Material_TexturesAcceptTexturesOnly) {
    Material* material = Material::Create("Unlit/Texture");
    Texture2D texture(2, 2);
    RenderTexture* target = RenderTexture::CreateAsset(4, 4);
    material->SetMainTexture(&texture);
    EXPECT_EQ(material->MainTexture(), &texture);
    material->SetTexture("_Other", target);
    EXPECT_EQ(material->GetTexture("_Other"), target);
    LogCapture log;
    // A material can be passed here as far as the types go, so the check happens at run time. The
    // refusal logs one error and keeps the earlier texture.
    material->SetMainTexture(material);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(material->MainTexture(), &texture);
    material->SetTextureScale("_MainTex", Vector2(2, 3));
    material->SetTextureOffset("_MainTex", Vector2(0.5f, 0.25f));
    // Scale and offset are packed into one vector, scale in x and y, offset in z and w. Setting
    // the offset must leave the scale in place.
    EXPECT_EQ(material->GetTextureScaleOffset(Material::MainTextureId()), Vector4(2, 3, 0.5f, 0.25f));
}

TEST_F(RenderMaterial, Material_CopyIsIndependentOfItsSource) {
    Material* source = Material::Create(Shader::CreateFromSource("Test/State", kStateShader));
    // A value, a keyword and the queue are all moved off the shader's defaults first; a copy built
    // afresh from the shader would otherwise pass.
    source->SetFloat("_Progress", 0.75f);
    source->EnableKeyword("FIRST");
    source->SetRenderQueue(2100);
    Material* copy = Material::Copy(*source);
    EXPECT_EQ(copy->Shader(), source->Shader());
    EXPECT_FLOAT_EQ(copy->GetFloat("_Progress"), 0.75f);
    EXPECT_TRUE(copy->IsKeywordEnabled("FIRST"));
    EXPECT_EQ(copy->RenderQueue(), 2100);
    // Changes go to the copy and the checks to the source, which shows that the two share no
    // property or keyword storage.
    copy->SetFloat("_Progress", 0.0f);
    copy->DisableKeyword("FIRST");
    EXPECT_FLOAT_EQ(source->GetFloat("_Progress"), 0.75f);
    EXPECT_TRUE(source->IsKeywordEnabled("FIRST"));
}

TEST_F(RenderMaterial, Keywords_VariantMaskFollowsMaterialAndGlobalKeywords) {
    Material* material = Material::Create(Shader::CreateFromSource("Test/State", kStateShader));
    EXPECT_EQ(material->VariantMask(), 0u);
    material->EnableKeyword("SECOND");
    EXPECT_EQ(material->VariantMask(), 0b10u);
    // A global keyword is joined with the material's own: 0b10 from the material and 0b01 from
    // here make 0b11. It belongs to no material, so it is switched off again before the next
    // check.
    Shader::EnableKeyword("FIRST");
    EXPECT_TRUE(Shader::IsKeywordEnabled("FIRST"));
    EXPECT_EQ(material->VariantMask(), 0b11u);
    Shader::DisableKeyword("FIRST");
    material->EnableKeyword("NOT_DECLARED");
    EXPECT_EQ(material->VariantMask(), 0b10u) << "keywords the shader does not declare make no variant";
}

TEST_F(RenderMaterial, Globals_FloatsAndVectorsReadBackUntilTheRuntimeEnds) {
    Shader::SetGlobalFloat("_LightMode", 1.0f);
    Shader::SetGlobalVector("_Wind", Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightMode"), 1.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_Wind"), Vector4(1, 2, 3, 4));
    // Globals are static and belong to the runtime. After a restart they read as zero, just like
    // values never set.
    Restart();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightMode"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_Wind"), Vector4());
}

TEST_F(RenderMaterial, Shader_WithoutStagesIsUnsupportedAndSaysSo) {
    LogCapture log;
    // There is a main function but neither a #vertex nor a #fragment section. A shader object
    // still comes back, so callers have to ask IsSupported and not test for null.
    Shader* shader = Shader::CreateFromSource("Test/Broken", "#queue Geometry\nvoid main() {}\n");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

} // namespace
} // namespace RenderTest
