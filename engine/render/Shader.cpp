/*
 * Turns shader text into Shader objects, finds them by name, and holds property ids, global values
 * and global keywords for the whole process. Find answers from the cache or loads a file from the
 * search paths; that path and CreateFromSource both build a Shader, whose constructor runs Parse.
 * Parse splits the text into common, vertex and fragment parts and offers each line to
 * ParseDirective, which fills the render state, keywords and properties. StageSource later joins
 * the parts into one stage's GLSL for a chosen set of keywords. The shared state takes no lock, so
 * calls must not overlap between threads.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Property names and their ids; ids are indices into `names`, starting at 1.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // Entry 0 is a filler: it makes the first real id 1 and is what IDToName answers for an
    // unknown id.
    std::vector<std::string> names{std::string()};
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// Values and keywords every material sees unless it sets its own.
struct Globals {
    std::unordered_map<int, Vector4> values;
    std::vector<std::string> keywords;
    // Raised whenever the keyword list changes, so a reader can compare one number instead of the
    // list.
    std::uint64_t keywordRevision = 1;
};

Globals& GlobalState() {
    static Globals globals;
    return globals;
}

// Shaders by name; the cache owns them so they outlive any one runtime.
struct ShaderCache {
    std::unordered_map<std::string, std::unique_ptr<Shader>> shaders;
    // Names already logged as missing, so a lookup repeated each frame logs one error.
    std::unordered_set<std::string> reportedMissing;
    // Searched in order, so a file in an earlier folder hides one of the same name in a later
    // folder.
    std::vector<std::string> searchPaths{std::string(VELMORA_SOURCE_DIR) + "/assets/Shaders"};
};

ShaderCache& Cache() {
    static ShaderCache cache;
    return cache;
}

// The result is a view into the caller's text, as are those from Words, so that text must outlive
// them. The casts to unsigned char are needed because isspace is undefined for negative char
// values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts the text only when all of it is a number: "1.5f" stops at the f and fails. from_chars
// ignores the locale, so the decimal sign is a point everywhere.
bool ParseFloat(std::string_view text, float& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseInt(std::string_view text, int& out) {
    // from_chars takes a minus sign but no plus sign, so a leading plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Reads a plain number, a queue name, or a name with an offset. "Transparent+10" splits at the
// plus into the lower-case name "transparent" and 10, giving that queue's value plus 10;
// "Geometry-5" takes 5 away. An unknown name or an unreadable offset answers false.
bool ParseQueue(std::string_view text, int& queue) {
    static const std::pair<const char*, int> kNamed[] = {{"background", RenderQueue::Background},
                                                         {"geometry", RenderQueue::Geometry},
                                                         {"alphatest", RenderQueue::AlphaTest},
                                                         {"transparent", RenderQueue::Transparent},
                                                         {"overlay", RenderQueue::Overlay}};
    if (ParseInt(text, queue)) return true;
    std::size_t split = text.find_first_of("+-");
    std::string base = Lower(text.substr(0, split));
    for (const auto& [name, value] : kNamed) {
        if (base != name) continue;
        int offset = 0;
        if (split != std::string_view::npos) {
            std::string_view rest = text.substr(split + 1);
            if (!ParseInt(rest, offset)) return false;
            if (text[split] == '-') offset = -offset;
        }
        queue = value + offset;
        return true;
    }
    return false;
}

bool ParseBlendFactor(std::string_view text, BlendFactor& out) {
    static const std::pair<const char*, BlendFactor> kFactors[] = {
        {"zero", BlendFactor::Zero},         {"one", BlendFactor::One},
        {"srccolor", BlendFactor::SrcColor}, {"oneminussrccolor", BlendFactor::OneMinusSrcColor},
        {"srcalpha", BlendFactor::SrcAlpha}, {"oneminussrcalpha", BlendFactor::OneMinusSrcAlpha},
        {"dstcolor", BlendFactor::DstColor}, {"oneminusdstcolor", BlendFactor::OneMinusDstColor},
        {"dstalpha", BlendFactor::DstAlpha}, {"oneminusdstalpha", BlendFactor::OneMinusDstAlpha}};
    std::string lower = Lower(text);
    for (const auto& [name, factor] : kFactors)
        if (lower == name) {
            out = factor;
            return true;
        }
    return false;
}

// An unknown name leaves out as it was, so ParseDirective can pass a field of the render state
// directly; ParseSwitch works the same way.
bool ParseCompare(std::string_view text, CompareFunction& out) {
    static const std::pair<const char*, CompareFunction> kFunctions[] = {
        {"never", CompareFunction::Never},       {"less", CompareFunction::Less},
        {"equal", CompareFunction::Equal},       {"lequal", CompareFunction::LessEqual},
        {"greater", CompareFunction::Greater},   {"notequal", CompareFunction::NotEqual},
        {"gequal", CompareFunction::GreaterEqual}, {"always", CompareFunction::Always}};
    std::string lower = Lower(text);
    for (const auto& [name, function] : kFunctions)
        if (lower == name) {
            out = function;
            return true;
        }
    return false;
}

bool ParseSwitch(std::string_view text, bool& out) {
    std::string lower = Lower(text);
    if (lower == "on") out = true;
    else if (lower == "off") out = false;
    else return false;
    return true;
}

std::unique_ptr<Shader> LoadFromSearchPaths(const std::string& name) {
    for (const std::string& folder : Cache().searchPaths) {
        std::ifstream file(folder + "/" + name + ".glsl", std::ios::binary);
        if (!file) continue;
        std::stringstream text;
        text << file.rdbuf();
        return std::make_unique<Shader>(name, text.str());
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Lookup and registration
// ---------------------------------------------------------------------------

Shader::Shader(std::string name, std::string_view source) : Object(std::move(name)) { Parse(source); }

// A missing shader is looked for on disk again at each call, so adding a folder or a file later is
// enough; only the error is held back after the first time. Storing the loaded shader replaces a
// dead entry of the same name and frees it.
Shader* Shader::Find(const std::string& name) {
    ShaderCache& cache = Cache();
    auto it = cache.shaders.find(name);
    // A shader destroyed through its handles reads dead here and is loaded again.
    if (it != cache.shaders.end() && it->second->LifeToken()->object) return it->second.get();
    std::unique_ptr<Shader> loaded = LoadFromSearchPaths(name);
    if (!loaded) {
        if (cache.reportedMissing.insert(name).second) Debug::LogError("Shader not found: \"" + name + "\"");
        return nullptr;
    }
    Shader* raw = loaded.get();
    cache.shaders[name] = std::move(loaded);
    return raw;
}

// Replaces a cached shader of the same name, which destroys the old object, so a raw pointer kept
// from before must not be used afterwards. Clearing the name from the missing list lets a later
// failure be logged again.
Shader* Shader::CreateFromSource(const std::string& name, std::string_view source) {
    auto shader = std::make_unique<Shader>(name, source);
    Shader* raw = shader.get();
    Cache().shaders[name] = std::move(shader);
    Cache().reportedMissing.erase(name);
    return raw;
}

void Shader::AddSearchPath(const std::string& folder) {
    auto& paths = Cache().searchPaths;
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(folder);
}

// Gives the same id for the same name for the life of the process; nothing removes a name, so ids
// may be stored. The first name registered gets 1, the next 2.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& names = Names();
    std::string key(name);
    auto it = names.ids.find(key);
    if (it != names.ids.end()) return it->second;
    int id = static_cast<int>(names.names.size());
    names.names.push_back(key);
    names.ids.emplace(std::move(key), id);
    return id;
}

// Zero, negative and unknown ids answer entry 0. The reference points into a vector that may move
// when PropertyToID adds a name, so copy the string to keep it.
const std::string& Shader::IDToName(int id) {
    const PropertyNames& names = Names();
    return id > 0 && id < static_cast<int>(names.names.size()) ? names.names[id] : names.names[0];
}

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------

void Shader::SetGlobalFloat(int id, float value) { GlobalState().values[id] = Vector4(value, value, value, value); }

// SetGlobalFloat fills all four components, so x is the float. A global set as a vector gives its
// x, and an unset id gives 0.
float Shader::GetGlobalFloat(int id) {
    Vector4 value;
    return TryGetGlobal(id, value) ? value.x : 0.0f;
}

void Shader::SetGlobalVector(int id, const Vector4& value) { GlobalState().values[id] = value; }

Vector4 Shader::GetGlobalVector(int id) {
    Vector4 value;
    return TryGetGlobal(id, value) ? value : Vector4();
}

bool Shader::TryGetGlobal(int id, Vector4& out) {
    const auto& values = GlobalState().values;
    auto it = values.find(id);
    if (it == values.end()) return false;
    out = it->second;
    return true;
}

void Shader::EnableKeyword(const std::string& keyword) {
    Globals& globals = GlobalState();
    if (std::find(globals.keywords.begin(), globals.keywords.end(), keyword) != globals.keywords.end()) return;
    globals.keywords.push_back(keyword);
    ++globals.keywordRevision;
}

void Shader::DisableKeyword(const std::string& keyword) {
    Globals& globals = GlobalState();
    auto it = std::find(globals.keywords.begin(), globals.keywords.end(), keyword);
    if (it == globals.keywords.end()) return;
    globals.keywords.erase(it);
    ++globals.keywordRevision;
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    const auto& keywords = GlobalState().keywords;
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::uint64_t Shader::GlobalKeywordRevision() { return GlobalState().keywordRevision; }

// Clears global values, keywords and the list of reported names; cached shaders, property ids and
// search paths stay. The revision is raised and not set back to 1, as an old number could
// otherwise match a new state.
void Shader::ResetGlobals() {
    Globals& globals = GlobalState();
    globals.values.clear();
    globals.keywords.clear();
    ++globals.keywordRevision;
    Cache().reportedMissing.clear();
}

// ---------------------------------------------------------------------------
// The asset
// ---------------------------------------------------------------------------

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& property : _properties)
        if (property.id == id) return &property;
    return nullptr;
}

// The index found here is also the bit number in StageSource's keyword mask; -1 means the shader
// does not declare the keyword.
int Shader::KeywordIndex(std::string_view keyword) const {
    for (std::size_t i = 0; i < _keywords.size(); ++i)
        if (_keywords[i] == keyword) return static_cast<int>(i);
    return -1;
}

void Shader::Parse(std::string_view source) {
    enum class Section { Common, Vertex, Fragment } section = Section::Common;
    std::string* target = &_common;
    int lineNumber = 0;
    std::size_t position = 0;
    // Equality is allowed so that an empty source, or the empty line after a final line break,
    // still gets one pass. On the last line position becomes size + 1, which ends the loop when a
    // continue skips the break below.
    while (position <= source.size()) {
        std::size_t end = source.find('\n', position);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(position, end - position);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        position = end + 1;

        std::string_view trimmed = Trim(line);
        if (trimmed == "#vertex" || trimmed == "#fragment") {
            section = trimmed == "#vertex" ? Section::Vertex : Section::Fragment;
            target = section == Section::Vertex ? &_vertex : &_fragment;
            (section == Section::Vertex ? _vertexLine : _fragmentLine) = lineNumber + 1;
            if (!target->empty()) Debug::LogWarning("Shader \"" + Name() + "\": stage declared twice; the later one wins");
            target->clear();
            continue;
        }
        // Directive lines stay as empty lines so compiler messages keep the file's numbering.
        if (ParseDirective(trimmed, lineNumber)) {
            target->append("\n");
            continue;
        }
        target->append(line);
        target->append("\n");
        if (end == source.size()) break;
    }
    if (!IsSupported()) Debug::LogError("Shader \"" + Name() + "\" needs both a #vertex and a #fragment section");
}

// Answers true when the line was a directive, even one that could not be read, so that Parse
// blanks it out and the GLSL compiler never sees it. Other lines, such as #define, answer false
// and pass through as code.
bool Shader::ParseDirective(std::string_view line, int lineNumber) {
    static const char* kDirectives[] = {"#queue", "#blend", "#zwrite", "#ztest", "#cull", "#batching", "#keywords", "#property"};
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) return false;
    bool known = false;
    for (const char* directive : kDirectives) known = known || words[0] == directive;
    if (!known) return false;

    auto fail = [&] {
        Debug::LogWarning("Shader \"" + Name() + "\" line " + std::to_string(lineNumber) + ": cannot read \"" +
                          std::string(line) + "\"; ignored");
        return true;
    };
    const std::string_view directive = words[0];
    if (directive == "#queue") {
        if (words.size() != 2 || !ParseQueue(words[1], _state.queue)) return fail();
    } else if (directive == "#blend") {
        if (words.size() == 2 && Lower(words[1]) == "off") {
            _state.blend = false;
        } else {
            // Both factors are read into locals first, so a bad second factor leaves the blend
            // state unchanged.
            BlendFactor src, dst;
            if (words.size() != 3 || !ParseBlendFactor(words[1], src) || !ParseBlendFactor(words[2], dst)) return fail();
            _state.blend = true;
            _state.srcBlend = src;
            _state.dstBlend = dst;
        }
    } else if (directive == "#zwrite") {
        if (words.size() != 2 || !ParseSwitch(words[1], _state.zWrite)) return fail();
    } else if (directive == "#ztest") {
        if (words.size() != 2 || !ParseCompare(words[1], _state.zTest)) return fail();
    } else if (directive == "#cull") {
        std::string mode = words.size() == 2 ? Lower(words[1]) : std::string();
        if (mode == "off") _state.cull = CullMode::Off;
        else if (mode == "back") _state.cull = CullMode::Back;
        else if (mode == "front") _state.cull = CullMode::Front;
        else return fail();
    } else if (directive == "#batching") {
        if (words.size() != 2 || !ParseSwitch(words[1], _state.batching)) return fail();
    } else if (directive == "#keywords") {
        for (std::size_t i = 1; i < words.size(); ++i)
            if (KeywordIndex(words[i]) < 0) {
                // The mask in StageSource has 64 bits, one for each keyword.
                if (_keywords.size() == 64) return fail();
                _keywords.emplace_back(words[i]);
            }
    } else if (directive == "#property") {
        if (words.size() < 3) return fail();
        ShaderProperty property;
        property.name = std::string(words[1]);
        property.id = PropertyToID(property.name);
        std::string type = Lower(words[2]);
        if (type == "texture") {
            property.type = ShaderPropertyType::Texture;
            property.defaultTexture = words.size() > 3 ? Lower(words[3]) : "white";
        } else {
            if (type == "float") property.type = ShaderPropertyType::Float;
            else if (type == "int") property.type = ShaderPropertyType::Int;
            else if (type == "color") property.type = ShaderPropertyType::Color;
            else if (type == "vector") property.type = ShaderPropertyType::Vector;
            else return fail();
            float values[4] = {0, 0, 0, 0};
            // Words from index 3 on are the default, at most four of them. "#property _X Vector 1
            // 2" gives (1, 2, 0, 0), while a lone 3 gives (3, 3, 3, 3).
            for (std::size_t i = 3; i < words.size() && i < 7; ++i)
                if (!ParseFloat(words[i], values[i - 3])) return fail();
            // A single number fills every component, so a float reads the same through any accessor.
            if (words.size() == 4) values[1] = values[2] = values[3] = values[0];
            property.defaultValue = Vector4(values[0], values[1], values[2], values[3]);
        }
        // A later line for the same name replaces the earlier property in its place, so ids are
        // unique in the list and FindProperty can stop at the first match.
        auto existing = std::find_if(_properties.begin(), _properties.end(),
                                     [&](const ShaderProperty& p) { return p.id == property.id; });
        if (existing != _properties.end()) *existing = std::move(property);
        else _properties.push_back(std::move(property));
    }
    return true;
}

// Builds the text of one stage: the version line first, as GLSL requires, then the defines,
// precision, common text and stage text. The #line directives set the numbering back to the lines
// of the source, so compiler messages point there.
std::string Shader::StageSource(bool vertexStage, std::uint64_t keywordMask) const {
    std::string text = "#version 300 es\n";
    text += vertexStage ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    // Bit i stands for _keywords[i]: with FOG and GLOW declared in that order, a mask of 2 defines
    // only GLOW.
    for (std::size_t i = 0; i < _keywords.size(); ++i)
        if (keywordMask & (std::uint64_t{1} << i)) text += "#define " + _keywords[i] + " 1\n";
    text += "precision highp float;\nprecision highp int;\n";
    text += "#line " + std::to_string(_commonLine) + "\n";
    text += _common;
    text += "#line " + std::to_string(vertexStage ? _vertexLine : _fragmentLine) + "\n";
    text += vertexStage ? _vertex : _fragment;
    return text;
}

} // namespace Engine
