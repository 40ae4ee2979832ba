/*
 * Turns a resource path and a requested type into an object. Load tries a registration, then a
 * template, then the answer it gave before, and only then scans the roots in order for files;
 * LoadAll and LoadAsync go through it too. An asset made from a file is handed to the runtime,
 * while the shared State keeps only weak entries that are tested before use. Reading a file needs
 * a running runtime, but registered objects and templates are found without one. The unloading
 * calls remove entries from the same tables that Load consults.
 */
#include "engine/resources/AssetLocator.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/MeshAssetFormat.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"


namespace Engine {

namespace fs = std::filesystem;

namespace {

// A file extension the loader knows, in the order same-named files are tried.
struct Extension {
    // Lower case and without the dot, as ExtensionIndex compares it.
    const char* text;
    unsigned kinds;
};
// A row's position is its rank in FindCandidates, so "logo.json" is tried before "logo.png" when
// the request allows both.
constexpr Extension kExtensions[] = {
    {"json", kResourceSettings | kResourceText},
    {"txt", kResourceText},
    {"bytes", kResourceText},
    {"csv", kResourceText},
    {"xml", kResourceText},
    {"png", kResourceTexture},
    {"jpg", kResourceTexture},
    {"jpeg", kResourceTexture},
    {"wav", kResourceAudio},
    {"mesh", kResourceMesh},
};
// Every kind but templates, which are looked up by Template::Find and not in the roots.
constexpr unsigned kFileKinds = kResourceSettings | kResourceText | kResourceTexture | kResourceAudio | kResourceMesh;
constexpr unsigned kKindOrder[] = {kResourceSettings, kResourceText, kResourceTexture, kResourceAudio, kResourceMesh};

// Index into kExtensions, or -1.
int ExtensionIndex(const std::string& extension) {
    std::string lower = extension;
    // Takes an unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int i = 0; i < static_cast<int>(std::size(kExtensions)); ++i)
        if (lower == kExtensions[i].text) return i;
    return -1;
}

// A file that may hold the asset at a path.
struct Candidate {
    fs::path file;
    int extension = 0;
};

// An asset loaded from a file. Only a weak view of its life token: the cache must not
// count as a reference, or nothing loaded would ever be unused.
struct Cached {
    std::weak_ptr<detail::LifeToken> life;
    // Not owned. It may dangle once the asset is gone, so go through Alive() before using the
    // object; comparing the address alone is fine.
    Object* object = nullptr;
    fs::path file;
    // A single ResourceKind bit, never a mask: FindCached compares it for equality.
    unsigned kind = 0;

    // The order of the tests matters: `object` is dereferenced only after the token has been
    // locked and still points to it. An object marked for destruction counts as gone already.
    Object* Alive() const {
        auto token = life.lock();
        if (!token || token->object != object || object->IsMarkedForDestroy()) return nullptr;
        return object;
    }
};

struct State {
    // Searched from front to back; the first root with an acceptable asset wins.
    std::vector<std::string> roots = AssetLocator::Folders("Resources");
    // Keyed by resource path. One path can have several entries, since files with different
    // extensions share it and a .json file can give both a settings asset and a text.
    std::unordered_map<std::string, std::vector<Cached>> loaded;
    // The answer given to each (path, requested type), so a repeated load skips the
    // folder scan and always gives what the first one gave.
    std::map<std::pair<std::string, const ResourceType*>, Cached> answers;
    // At most one object per path, whatever its type; a later registration replaces the earlier
    // one.
    std::unordered_map<std::string, Ref<Object>> registered;
};

State& TheState() { return ServiceState<State>(); }

// Whether `path` is a relative resource path of non-empty segments without "." or "..".
bool IsValidPath(const std::string& path, bool allowEmpty) {
    // "Audio/SFX/click" passes. "/click", "Audio/" and "Audio//click" fail on an empty segment,
    // and "../click" on "..", so a path cannot name a folder above its root.
    if (path.empty()) return allowEmpty;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view segment = std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// An empty path that is not allowed fails without a message; other bad paths are logged with the
// name of the operation.
bool CheckPath(const std::string& path, const char* operation, bool allowEmpty = false) {
    if (IsValidPath(path, allowEmpty)) return true;
    if (!path.empty()) Debug::LogError(std::string("Resources.") + operation + ": '" + path + "' is not a valid resource path");
    return false;
}

// Brings different spellings of a folder to one text, so that AddRoot and RemoveRoot can compare
// strings: "data/./res/" becomes "data/res". It works on the text alone and does not touch the
// disk. A lone "/" is kept.
std::string NormaliseFolder(const std::string& folder) {
    std::string text = fs::path(folder).lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Files in one root that may hold `path`, in extension order.
std::vector<Candidate> FindCandidates(const std::string& root, const std::string& path) {
    std::vector<Candidate> out;
    const std::size_t slash = path.rfind('/');
    const std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const fs::path folder = slash == std::string::npos ? fs::path(root) : fs::path(root) / path.substr(0, slash);
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    // A folder that does not exist sets `error` and gives an empty list, which is normal when only
    // some roots have it.
    for (; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        std::string name = file.filename().string();
        std::size_t dot = name.rfind('.');
        // The name is cut at its last dot, so "ui.small.png" answers to "ui.small" and not to
        // "ui". The stem must match in case, while the extension need not.
        if (dot == std::string::npos || name.compare(0, dot, stem) != 0 || dot != stem.size()) continue;
        int extension = ExtensionIndex(name.substr(dot + 1));
        std::error_code typeError;
        if (extension < 0 || !it->is_regular_file(typeError)) continue;
        out.push_back({file, extension});
    }
    // Directory iteration has no defined order; sorting makes the choice repeatable. The file name
    // decides between equal extensions, such as "a.PNG" and "a.png".
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return a.extension != b.extension ? a.extension < b.extension : a.file < b.file;
    });
    return out;
}

// An empty file gives an empty string; only a failure to open or read gives nothing.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return contents;
}

std::string LastSegment(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What reading one file produced.
struct Produced {
    std::unique_ptr<Object> object;
    unsigned kind = 0;
};

// Tries a settings asset first and falls back to text when the request allows it. Failures on the
// settings side are logged only when text is not wanted, because otherwise they just mean the file
// is ordinary JSON. For example, {"a":1} requested as Object has no "$type" and no makeSettings,
// so it quietly becomes a TextAsset.
Produced MakeSettingsOrText(std::string contents, const std::string& path, unsigned wanted, const ResourceType& type) {
    if (wanted & kResourceSettings) {
        JsonFieldReader reader(contents, "Settings asset '" + path + "'");
        if (reader.IsValid() && reader.IsObject()) {
            // A "$type" in the file takes precedence over the requested class. The object made can
            // therefore be of another class than the request, which Load finds out with `accepts`.
            const std::string typeName = reader.TypeName();
            std::unique_ptr<ScriptableObject> made;
            if (!typeName.empty()) {
                made = ScriptableObject::MakeRegistered(typeName);
                if (!made && !(wanted & kResourceText))
                    Debug::LogError("Resources: '" + path + "' names the settings type '" + typeName +
                                    "', which is not registered");
            } else if (type.makeSettings) {
                made = type.makeSettings();
            } else if (!(wanted & kResourceText)) {
                Debug::LogError("Resources: '" + path + "' has no \"$type\" and " + type.name +
                                " is not a class that can be made");
            }
            if (made) {
                made->SetName(LastSegment(path));
                // The result needs no check, as IsValid() was tested above. Fields with a wrong
                // shape are logged by the reader and do not stop the asset from being returned.
                reader.ReadInto(static_cast<ScriptableObject&>(*made));
                return {std::move(made), kResourceSettings};
            }
        } else if (!(wanted & kResourceText)) {
            Debug::LogError("Resources: '" + path + "' is not a settings asset (" +
                            (reader.IsValid() ? std::string("the top level is not an object") : reader.ParseError()) + ")");
        }
    }
    // `contents` is moved only here, after the reader over it has gone out of scope.
    if (wanted & kResourceText) return {std::make_unique<TextAsset>(std::move(contents), LastSegment(path)), kResourceText};
    return {};
}

// A mesh of the file's arrays, named after the name stored in the file.
std::unique_ptr<Mesh> MakeMesh(const MeshAssetData& data) {
    auto mesh = std::make_unique<Mesh>(data.name);
    std::vector<Vector3> positions, normals;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    positions.reserve(data.positions.size());
    for (const auto& p : data.positions) positions.emplace_back(p[0], p[1], p[2]);
    for (const auto& n : data.normals) normals.emplace_back(n[0], n[1], n[2]);
    for (const auto& c : data.colors) colors.emplace_back(c[0], c[1], c[2], c[3]);
    for (const auto& uv : data.uvs) uvs.emplace_back(uv[0], uv[1]);
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors32(std::move(colors));
    mesh->SetUv(std::move(uvs));
    // The conversion to int loses nothing: Parse accepts only indices below the vertex count,
    // which is at most 2^20.
    mesh->SetTriangles(std::vector<int>(data.indices.begin(), data.indices.end()));
    return mesh;
}

// Reads `candidate` as one of the `wanted` kinds; an empty result has been logged.
Produced Produce(const Candidate& candidate, const std::string& path, unsigned wanted, const ResourceType& type) {
    std::optional<std::string> contents = ReadFile(candidate.file);
    if (!contents) {
        Debug::LogError("Resources: cannot read '" + candidate.file.string() + "'");
        return {};
    }
    // For every extension but "json" at most one bit is left, so the branches below exclude each
    // other. A .json file can keep both settings and text, and MakeSettingsOrText chooses.
    const unsigned kinds = kExtensions[candidate.extension].kinds & wanted;
    // Only a view of `contents`, which must stay unmoved until the decoders are done; the last
    // return moves it, after the final use of `bytes`.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents->data()), contents->size());
    if (kinds & kResourceTexture) {
        auto texture = std::make_unique<Texture2D>(0, 0);
        texture->SetName(LastSegment(path));
        if (!texture->LoadImage(bytes)) return {};
        return {std::move(texture), kResourceTexture};
    }
    if (kinds & kResourceAudio) {
        auto clip = AudioClip::DecodeWav(bytes, LastSegment(path));
        if (!clip) return {};
        return {std::move(clip), kResourceAudio};
    }
    if (kinds & kResourceMesh) {
        std::string error;
        std::optional<MeshAssetData> data = MeshAssetData::Parse(bytes, &error);
        if (!data) {
            Debug::LogError("Resources: '" + candidate.file.string() + "' is not a readable mesh (" + error + ")");
            return {};
        }
        return {MakeMesh(*data), kResourceMesh};
    }
    return MakeSettingsOrText(std::move(*contents), path, kinds, type);
}

// Matches file and kind as well as path, because same-named files in other roots or with other
// extensions share the path. Dead entries are passed over and left for Prune.
Object* FindCached(const State& state, const std::string& path, const fs::path& file, unsigned kind) {
    auto it = state.loaded.find(path);
    if (it == state.loaded.end()) return nullptr;
    for (const Cached& entry : it->second)
        if (entry.kind == kind && entry.file == file)
            if (Object* object = entry.Alive()) return object;
    return nullptr;
}

Object* LiveRegistration(const State& state, const std::string& path) {
    auto it = state.registered.find(path);
    if (it == state.registered.end()) return nullptr;
    Object* object = it->second.Get();
    return object && !object->IsMarkedForDestroy() ? object : nullptr;
}

// Drops entries whose asset is gone; answers how many went.
std::size_t Prune(State& state) {
    // Counts only entries of `loaded`, not answers or registrations. UnloadUnusedAssets repeats
    // its pass as long as this number is above zero.
    std::size_t dropped = 0;
    for (auto it = state.loaded.begin(); it != state.loaded.end();) {
        auto& entries = it->second;
        std::size_t before = entries.size();
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Cached& e) { return !e.Alive(); }), entries.end());
        dropped += before - entries.size();
        it = entries.empty() ? state.loaded.erase(it) : std::next(it);
    }
    for (auto it = state.answers.begin(); it != state.answers.end();)
        it = it->second.Alive() ? std::next(it) : state.answers.erase(it);
    // A registration goes only when its reference yields no object. One merely marked for
    // destruction stays here, and LiveRegistration hides it.
    for (auto it = state.registered.begin(); it != state.registered.end();)
        it = it->second.Get() ? std::next(it) : state.registered.erase(it);
    return dropped;
}

} // namespace

// ---------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------

ResourceRequest::ResourceRequest(AsyncOperation operation, Object* asset) : _operation(std::move(operation)), _asset(asset) {}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

Object* Resources::Load(const std::string& path) { return Load(path, ResourceTypeOf<Object>()); }

Object* Resources::Load(const std::string& path, const ResourceType& type) {
    if (!CheckPath(path, "Load")) return nullptr;
    State& state = TheState();

    // A registration hides templates and files only for the types it fits. A texture registered as
    // "ui/logo" does not stop a request for the text "ui/logo" from reaching the files.
    if (Object* object = LiveRegistration(state, path); object && type.accepts(object)) return object;
    if (type.kinds & kResourceTemplate)
        if (Template* found = Template::Find(path); found && type.accepts(found)) return found;

    const unsigned fileKinds = type.kinds & kFileKinds;
    if (!fileKinds) return nullptr;
    // The address can serve as the key because ResourceTypeOf keeps one static description per
    // type.
    const auto answerKey = std::make_pair(path, &type);
    // If the remembered asset has died, the search runs again and the new answer overwrites the
    // old one.
    if (auto it = state.answers.find(answerKey); it != state.answers.end())
        if (Object* object = it->second.Alive()) return object;

    // A copy, because reading a settings file loads its references through Resources and so runs
    // other code in the middle of this loop. A change to `state.roots` there would invalidate
    // iterators into it.
    const std::vector<std::string> roots = state.roots;
    for (const std::string& root : roots) {
        for (const Candidate& candidate : FindCandidates(root, path)) {
            unsigned wanted = kExtensions[candidate.extension].kinds & fileKinds;
            // A file yields one asset per kind; a kind already loaded from it is settled.
            for (unsigned kind : kKindOrder) {
                if (!(wanted & kind)) continue;
                // A cached asset of the right kind but the wrong class clears its bit, so the file
                // is not read again to make a duplicate. If a settings file already gave class A
                // and class B is requested, nothing is left to want and the next candidate is
                // tried.
                if (Object* object = FindCached(state, path, candidate.file, kind)) {
                    if (type.accepts(object)) {
                        state.answers[answerKey] = Cached{object->LifeToken(), object, candidate.file, kind};
                        return object;
                    }
                    wanted &= ~kind;
                }
            }
            if (!wanted) continue;

            Runtime* runtime = Runtime::Instance();
            if (!runtime) throw std::logic_error("Assets need a running engine runtime");
            Produced produced = Produce(candidate, path, wanted, type);
            // A file that cannot be used does not end the search: the next extension, then the
            // next root, gets its turn. Failures are not remembered, so a repeated request reads
            // the file again.
            if (!produced.object) continue;
            // Ownership passes to the runtime here; the entry below holds only a weak token and
            // the address.
            Object* object = runtime->Adopt(std::move(produced.object));
            Cached entry{object->LifeToken(), object, candidate.file, produced.kind};
            // Stored even when the request does not accept the object, so a later request of a
            // fitting type finds it and this file is settled for that kind. The list is looked up
            // only now, since nested loads may have changed the map during Produce.
            state.loaded[path].push_back(entry);
            if (type.accepts(object)) {
                state.answers[answerKey] = std::move(entry);
                return object;
            }
        }
    }
    return nullptr;
}

// Collects the paths first and then sends each through Load, so the order of precedence and the
// caching are the same as for single requests.
std::vector<Object*> Resources::LoadAll(const std::string& folderPath, const ResourceType& type) {
    std::string folder = folderPath;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (!CheckPath(folder, "LoadAll", true)) return {};
    State& state = TheState();
    // The closing slash keeps "ui" from matching "ui2/logo". With an empty folder the prefix is
    // empty and matches every registered path.
    const std::string prefix = folder.empty() ? std::string() : folder + "/";

    // Sorted and free of duplicates: a path present in two roots or with two extensions is loaded
    // once, and the result follows path order.
    std::set<std::string> paths;
    for (const auto& [path, handle] : state.registered)
        if (path.compare(0, prefix.size(), prefix) == 0) paths.insert(path);
    const unsigned fileKinds = type.kinds & kFileKinds;
    if (fileKinds) {
        for (const std::string& root : state.roots) {
            const fs::path base = folder.empty() ? fs::path(root) : fs::path(root) / folder;
            std::error_code error;
            fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error), end;
            for (; !error && it != end; it.increment(error)) {
                std::error_code typeError;
                if (!it->is_regular_file(typeError)) continue;
                const fs::path& file = it->path();
                std::string extension = file.extension().string();
                int index = extension.size() > 1 ? ExtensionIndex(extension.substr(1)) : -1;
                if (index < 0 || !(kExtensions[index].kinds & fileKinds)) continue;
                // With the folder "ui" under root "res", the file "res/ui/icons/a.png" becomes
                // "icons/a" and then the path "ui/icons/a".
                std::string relative = file.lexically_relative(base).replace_extension().generic_string();
                std::string path = prefix + relative;
                // A file whose name cannot form a resource path, such as one with a backslash, is
                // left out without a message.
                if (IsValidPath(path, false)) paths.insert(std::move(path));
            }
        }
    }

    std::vector<Object*> out;
    // Two paths can lead to the same object, for example when it is registered under both; it is
    // listed once.
    for (const std::string& path : paths)
        if (Object* object = Load(path, type); object && std::find(out.begin(), out.end(), object) == out.end())
            out.push_back(object);
    return out;
}

// The load itself happens before this returns; only the completion is put off, to the runtime's
// main-thread queue. Without a runtime the operation completes at once.
ResourceRequest Resources::LoadAsync(const std::string& path, const ResourceType& type) {
    Object* asset = Load(path, type);
    AsyncOperation operation = AsyncOperation::Make();
    if (Runtime* runtime = Runtime::Instance()) runtime->MainThread().Post([operation]() mutable { operation.Complete(); });
    else operation.Complete();
    return ResourceRequest(operation, asset);
}

bool Resources::Register(const std::string& path, Object* object) {
    // Uses IsValidPath and not CheckPath, so that an empty path is logged here as well.
    if (!IsValidPath(path, false)) {
        Debug::LogError("Resources.Register: '" + path + "' is not a valid resource path");
        return false;
    }
    State& state = TheState();
    // Null removes the registration, and succeeds even when there was none.
    if (object) state.registered[path] = Ref<Object>(object);
    else state.registered.erase(path);
    return true;
}

// ---------------------------------------------------------------------------
// Unloading
// ---------------------------------------------------------------------------

AsyncOperation Resources::UnloadUnusedAssets() {
    State& state = TheState();
    Runtime* runtime = Runtime::Instance();
    if (!runtime) {
        Prune(state);
        AsyncOperation done = AsyncOperation::Make();
        done.Complete();
        return done;
    }
    // The runtime frees in one pass, so an asset that only an unused asset referred to
    // (a texture named by a settings file) survives the pass that frees its referrer.
    // Repeat while loaded assets keep going.
    AsyncOperation operation = runtime->UnloadUnusedAssets();
    // Take a settings asset that alone refers to a texture. The first pass frees the settings,
    // Prune reports 1 and a second pass frees the texture; when Prune reports 0 the loop ends. The
    // bound of 16 extra passes limits long chains, and the caller gets the operation of the last
    // pass.
    for (int pass = 0; pass < 16 && Prune(state) > 0; ++pass) operation = runtime->UnloadUnusedAssets();
    return operation;
}

void Resources::UnloadAsset(Object* asset) {
    if (!asset) return;
    if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset) || dynamic_cast<Template*>(asset)) {
        Debug::LogError("Resources.UnloadAsset may only be used on individual assets and can not be used on "
                        "GameObjects, Components or templates", asset);
        return;
    }
    State& state = TheState();
    // The entries are removed before the object is destroyed, so no table still lists it by then.
    // A path's list may be left empty; the next Prune drops it.
    for (auto& [path, entries] : state.loaded)
        entries.erase(std::remove_if(entries.begin(), entries.end(), [asset](const Cached& e) { return e.object == asset; }),
                      entries.end());
    for (auto it = state.answers.begin(); it != state.answers.end();)
        it = it->second.object == asset ? state.answers.erase(it) : std::next(it);
    for (auto it = state.registered.begin(); it != state.registered.end();)
        it = it->second.Get() == asset ? state.registered.erase(it) : std::next(it);
    // Without a runtime only the table entries are removed.
    if (Runtime* runtime = Runtime::Instance()) runtime->DestroyNow(asset);
}

// ---------------------------------------------------------------------------
// Roots
// ---------------------------------------------------------------------------

void Resources::AddRoot(const std::string& folder, RootOrder order) {
    if (folder.empty()) return;
    std::string normal = NormaliseFolder(folder);
    auto& roots = TheState().roots;
    // A folder already listed keeps its place, whatever `order` says. To move it, remove it first.
    if (std::find(roots.begin(), roots.end(), normal) != roots.end()) return;
    // A first root overrides same-named files in the others, but only for new searches: Load keeps
    // returning an earlier answer while that asset lives.
    if (order == RootOrder::First) roots.insert(roots.begin(), std::move(normal));
    else roots.push_back(std::move(normal));
}

// Affects later searches only. Assets already loaded from the folder stay loaded, and their
// remembered answers still hold.
bool Resources::RemoveRoot(const std::string& folder) {
    auto& roots = TheState().roots;
    auto it = std::find(roots.begin(), roots.end(), NormaliseFolder(folder));
    if (it == roots.end()) return false;
    roots.erase(it);
    return true;
}

std::vector<std::string> Resources::Roots() { return TheState().roots; }

} // namespace Engine
