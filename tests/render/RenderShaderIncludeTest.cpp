// Shaders sharing their common parts through #include: the included text takes the line's
// place, and a bad include is reported without taking the shader's other lines with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"
#include "engine/render/Shader.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

// This text has no vertex stage, so a shader built from it is supported only if the include brings
// one in, and that stage has to write v_Uv.
constexpr const char* kFragment = "#fragment\nin vec2 v_Uv;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(v_Uv, 0.0, 1.0); }\n";

struct IncludeCase {
    const char* name;
    std::string include;
    bool supported;
    // The text is matched as a part of the log. It must not be null, because the test reads its
    // first character to see whether it is empty.
    const char* error;  // empty: none expected
};

// GoogleTest finds this by argument type, so it has to stay in the same namespace as the struct.
// Failures then print the case's name instead of its raw bytes.
void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.name; }

class RenderShaderInclude : public RenderFixture, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(RenderShaderInclude, Include_TakesTheFilesPlaceOrReportsWhyNot) {
    const IncludeCase& c = GetParam();
    LogCapture log;
    // The queue line stands before the include and the fragment stage after it, so a failed
    // include that swallowed its neighbours would lose the Transparent queue.
    Shader* shader = Shader::CreateFromSource("Test/Include", "#queue Transparent\n" + c.include + "\n" + kFragment);
    EXPECT_EQ(shader->IsSupported(), c.supported);
    EXPECT_EQ(shader->RenderQueueValue(), RenderQueue::Transparent) << "the lines around the include stay";
    if (*c.error) {
        EXPECT_TRUE(log.Contains(c.error)) << "missing \"" << c.error << "\"";
    } else {
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, RenderShaderInclude,
    ::testing::Values(IncludeCase{"shared_vertex_stage", "#include \"Include/SpriteVertex.glsl\"", true, ""},
                      IncludeCase{"missing_file", "#include \"Include/NoSuch.glsl\"", false, "include \"Include/NoSuch.glsl\" not found"},
                      IncludeCase{"unquoted", "#include Include/SpriteVertex.glsl", false, "cannot read \"#include Include/SpriteVertex.glsl\""},
                      IncludeCase{"outside_the_folders", "#include \"../Shaders/Include/SpriteVertex.glsl\"", false, "cannot read"}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

class RenderShaderIncludeFiles : public RenderFixture {};

TEST_F(RenderShaderIncludeFiles, ShaderInclude_ASelfIncludingFileStopsAtTheDepthLimit) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-shader-include";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the shader reads it.
    std::ofstream(folder / "Loop.glsl") << "#include \"Loop.glsl\"\n";
    Shader::AddSearchPath(folder.string());
    LogCapture log;
    Shader::CreateFromSource("Test/Loop", std::string("#include \"Loop.glsl\"\n") + kFragment);
    // The file holds nothing but its own include, so once the nesting is cut off no vertex stage
    // has been found, and that is the second error.
    EXPECT_EQ(log.Count(LogType::Error), 2u) << "the depth limit, then the missing vertex stage";
    EXPECT_TRUE(log.Contains("includes nest deeper than 8"));
    std::filesystem::remove_all(folder);
}

TEST_F(RenderShaderIncludeFiles, ShaderInclude_TheBuiltInSpriteUiAndTextShadersShareTheVertexStage) {
    LogCapture log;
    // The capture is already open here, so an include that fails while one of these shaders is
    // being loaded counts as an error below.
    for (const char* name : {"Sprites/Default", "UI/Default", "GUI/Text"}) {
        Shader* shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

} // namespace
} // namespace RenderTest
