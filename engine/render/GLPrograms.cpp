/*
 * Compiles and links a shader variant when it is first asked for, and keeps the outcome, good or
 * bad, under the shader's instance id and keyword mask. Get looks a variant up and runs Build on a
 * miss; Build compiles both stages, links them and sorts the active uniforms into built-ins,
 * samplers, values that describe a texture, and plain values. A failure is kept as a record as
 * well, so later requests get null without another build. Building and deleting need the GL
 * context current, and CollectGarbage drops the programs of destroyed shaders.
 */
#include "engine/render/GLPrograms.h"

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/GLErrors.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {

// Indexed by GLBuiltin, so the order must follow that enum. The assertion below compares only the
// counts: two swapped names would still compile and send each value to the other's uniform.
const char* kBuiltinNames[] = {"_ObjectToWorld", "_MatrixV", "_MatrixP", "_MatrixVP", "_MatrixMVP",
                               "_WorldSpaceCameraPos", "_Time", "_ScreenParams"};
static_assert(sizeof(kBuiltinNames) / sizeof(kBuiltinNames[0]) == static_cast<int>(GLBuiltin::Count));

// The keywords of a variant by name, for messages: "(keywords A B)" or "(no keywords)".
std::string VariantName(const Shader& shader, std::uint64_t mask) {
    // Bit i of the mask stands for keyword i of the shader: with keywords A, B and C, mask 5 (bits
    // 0 and 2) gives "(keywords A C)".
    std::string names;
    const auto& keywords = shader.Keywords();
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (mask & (std::uint64_t{1} << i)) names += (names.empty() ? "" : " ") + keywords[i];
    return names.empty() ? "(no keywords)" : "(keywords " + names + ")";
}

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and may be 0. At least one byte is kept so there is a
    // buffer to pass, and the loop below trims the zero and trailing newlines.
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Gives a shader object the caller must delete, or 0 once the failure is logged and the object
// deleted.
GLuint Compile(GLenum stage, const std::string& source, const Shader& shader, std::uint64_t mask) {
    GLuint object = glCreateShader(stage);
    const char* text = source.c_str();
    // GL copies the text during this call, so `source` need not outlive it.
    glShaderSource(object, 1, &text, nullptr);
    glCompileShader(object);
    GLint ok = GL_FALSE;
    glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("Shader \"" + shader.Name() + "\" " + VariantName(shader, mask) + ": the " +
                        (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile:\n" + InfoLog(object, false));
        glDeleteShader(object);
        return 0;
    }
    return object;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

GLProgramCache::~GLProgramCache() {
    // After Abandon the map is empty; nothing of a lost context is deleted.
    for (auto& [key, program] : _programs)
        if (program->program) glDeleteProgram(program->program);
}

// The pointer stays good while other variants are added, since the map holds each program through
// its own allocation; CollectGarbage or Abandon may end it.
GLProgram* GLProgramCache::Get(const Shader& shader, std::uint64_t keywordMask) {
    Key key{shader.GetInstanceID(), keywordMask};
    auto it = _programs.find(key);
    if (it == _programs.end()) it = _programs.emplace(key, Build(shader, keywordMask)).first;
    GLProgram* program = it->second.get();
    return program->failed ? nullptr : program;
}

std::unique_ptr<GLProgram> GLProgramCache::Build(const Shader& shader, std::uint64_t mask) {
    auto result = std::make_unique<GLProgram>();
    result->shaderLife = shader.LifeToken();
    // The array has no initial values, and location 0 is a real one. GL ignores writes to -1, the
    // mark of a built-in this variant does not use.
    for (int& location : result->builtins) location = -1;
    // Failed until the link succeeds, so each early return below hands back a record that Get
    // answers with null.
    result->failed = true;

    GLuint vertex = Compile(GL_VERTEX_SHADER, shader.StageSource(true, mask), shader, mask);
    // Skipped when the vertex stage failed, so that variant logs one stage's errors.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, shader.StageSource(false, mask), shader, mask) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return result;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Slots must be bound before linking, as they take effect at the link. Mesh vertex arrays use
    // the same numbers, so one array serves every variant.
    glBindAttribLocation(program, GLAttribute::Position, "a_Position");
    glBindAttribLocation(program, GLAttribute::Color, "a_Color");
    glBindAttribLocation(program, GLAttribute::TexCoord0, "a_TexCoord0");
    glBindAttribLocation(program, GLAttribute::TexCoord1, "a_TexCoord1");
    glBindAttribLocation(program, GLAttribute::Normal, "a_Normal");
    glBindAttribLocation(program, GLAttribute::Tangent, "a_Tangent");
    glLinkProgram(program);
    // Only marks the stages for deletion: they live on while attached and go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("Shader \"" + shader.Name() + "\" " + VariantName(shader, mask) + " does not link:\n" +
                        InfoLog(program, true));
        glDeleteProgram(program);
        return result;
    }
    result->program = program;
    result->failed = false;

    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string buffer(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    int nextUnit = 0;
    glUseProgram(program);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), longest, &length, &size, &type, buffer.data());
        std::string name(buffer.data(), static_cast<std::size_t>(length));
        // GL reports an array by its first element: "_Weights[0]" becomes "_Weights", the name a
        // property id is made from.
        if (EndsWith(name, "[0]")) name.resize(name.size() - 3);
        GLint location = glGetUniformLocation(program, name.c_str());
        // Members of uniform blocks are listed as active but have no location to set.
        if (location < 0) continue;
        bool builtin = false;
        for (int b = 0; b < static_cast<int>(GLBuiltin::Count); ++b)
            if (name == kBuiltinNames[b]) {
                result->builtins[b] = location;
                builtin = true;
            }
        if (builtin) continue;
        GLProgram::Uniform uniform;
        uniform.location = location;
        uniform.glType = type;
        if (type == GL_SAMPLER_2D) {
            uniform.kind = GLProgram::Uniform::Kind::Sampler;
            uniform.textureUnit = nextUnit++;
            uniform.propertyId = Shader::PropertyToID(name);
            // Needs the program in use, hence glUseProgram above. The unit is stored in the
            // program, so it is set once here and not on each draw.
            glUniform1i(location, uniform.textureUnit);
        } else if (EndsWith(name, "_ST") && type == GL_FLOAT_VEC4) {
            uniform.kind = GLProgram::Uniform::Kind::ScaleOffset;
            // The id is that of the texture: "_MainTex_ST" loses 3 characters and gives
            // "_MainTex", as "_MainTex_TexelSize" does below by losing 10.
            uniform.propertyId = Shader::PropertyToID(std::string_view(name).substr(0, name.size() - 3));
        } else if (EndsWith(name, "_TexelSize") && type == GL_FLOAT_VEC4) {
            uniform.kind = GLProgram::Uniform::Kind::TexelSize;
            uniform.propertyId = Shader::PropertyToID(std::string_view(name).substr(0, name.size() - 10));
        } else {
            uniform.propertyId = Shader::PropertyToID(name);
        }
        result->uniforms.push_back(uniform);
    }
    // Texel sizes read the unit of the sampler they describe.
    for (GLProgram::Uniform& uniform : result->uniforms)
        if (uniform.kind == GLProgram::Uniform::Kind::TexelSize)
            for (const GLProgram::Uniform& sampler : result->uniforms)
                if (sampler.kind == GLProgram::Uniform::Kind::Sampler && sampler.propertyId == uniform.propertyId)
                    uniform.textureUnit = sampler.textureUnit;
    // A build leaves no program in use, so a caller must bind the one it wants after Get.
    glUseProgram(0);
    if (!CheckGLErrors("building shader", &shader)) Debug::LogError("  in the variant " + VariantName(shader, mask), &shader);
    return result;
}

void GLProgramCache::CollectGarbage() {
    for (auto it = _programs.begin(); it != _programs.end();) {
        auto life = it->second->shaderLife.lock();
        // A held token does not prove the shader exists; its object pointer must be set too.
        if (life && life->object) {
            ++it;
            continue;
        }
        if (it->second->program) glDeleteProgram(it->second->program);
        it = _programs.erase(it);
    }
}

} // namespace Engine
