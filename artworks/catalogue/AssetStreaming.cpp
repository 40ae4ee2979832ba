/*
 * Checks that a path names a permitted local file, then reads that file at once or over frames.
 * StreamingAssetPath runs LocalPathOf once and keeps the answer, with an empty string standing for
 * a refusal, and both load methods test it before reading. The request in _loadedWWW is the loaded
 * state, and _generation tells a late completion whether the object still exists and was not
 * unloaded meanwhile.
 */
#include "artworks/catalogue/AssetStreaming.h"

#include <filesystem>

#include "artworks/catalogue/AsyncOperationExtension.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "common/helpers/CustomDebug.h"
#include "common/helpers/PathUtils.h"
#include "engine/app/Application.h"
#include "engine/io/FileSystem.h"

namespace {

// `path` with links and "." / ".." resolved as far as it exists.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    return std::filesystem::path(Engine::Files::ResolvedPath(path.string()));
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path components, not characters. Against root "/data", "/data/a/b.txt" gives
    // "a/b.txt" and passes, "/data2/x" gives "../data2/x" and fails, and the root itself gives "."
    // and fails.
    const auto relative = path.lexically_relative(root);
    if (relative.empty()) return false;
    const auto first = *relative.begin();
    return first != ".." && first != ".";
}

} // namespace

AssetStreaming::AssetStreaming(std::string fullPath) : _fullPath(std::move(fullPath)) {
    if (!_fullPath.empty()) {
        const std::string withoutExtension = PathUtils::RemovePathExtension(_fullPath);
        const auto slash = withoutExtension.find_last_of('/');
        _name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
    }
}

AssetStreaming::~AssetStreaming() = default;

std::optional<std::string> AssetStreaming::LocalPathOf(const std::string& fullPath, const std::string& streamingRoot,
                                                       const std::vector<std::string>& roots) {
    const auto at = fullPath.find(STREAMING_ASSETS_FOLDER);
    if (at != std::string::npos)
        return GUIDMapper::ConfineUnder(streamingRoot, std::string_view(fullPath).substr(at + std::char_traits<char>::length(STREAMING_ASSETS_FOLDER)));
    std::string path = fullPath;
    if (path.rfind(PathUtils::WWW_FILE_PREFIX, 0) == 0) path.erase(0, 7);
    if (path.empty() || path.find("://") != std::string::npos || path.find('\0') != std::string::npos) return std::nullopt;
    const std::filesystem::path local(path);
    if (!local.is_absolute()) return std::nullopt;
    // Inside works on the text alone, so links and ".." have to be resolved first, on the roots as
    // well. The resolved form is also what is returned, so the path that is read is the one that
    // was checked.
    const std::filesystem::path resolved = Resolved(local);
    for (const std::string& root : roots)
        if (!root.empty() && Inside(resolved, Resolved(root))) return resolved.string();
    return std::nullopt;
}

const std::string& AssetStreaming::StreamingAssetPath() const {
    if (!_streamingAssetPath) {
        const std::string streaming = Engine::Application::StreamingAssetsPath();
        _streamingAssetPath =
            LocalPathOf(_fullPath, streaming, {Engine::Application::PersistentDataPath(), streaming}).value_or("");
        if (_streamingAssetPath->empty())
            CustomDebug::LogError("AssetStreaming Error path refused : " + _fullPath);
    }
    return *_streamingAssetPath;
}

void AssetStreaming::Load() {
    if (IsLoaded() || StreamingAssetPath().empty()) return;
    auto request = Engine::FileRequest::ReadNow(StreamingAssetPath());
    if (!request->Error().empty()) {
        CustomDebug::LogError("AssetStreaming Error WWW :: " + request->Error());
        return;
    }
    _loadedWWW = std::move(request);
}

void AssetStreaming::LoadAsync(std::function<void()> callback) {
    if (IsLoaded()) return;
    // A refused path never starts a read, but the caller still hears that the attempt is over.
    if (StreamingAssetPath().empty()) {
        if (callback) callback();
        return;
    }
    const std::weak_ptr<int> generation = _generation;
    const int started = *_generation;
    auto request = Engine::FileRequest::Read(StreamingAssetPath());
    _loadedWWW = request;
    AsyncOperationExtension::StartCoroutine(request->Operation(), [this, request, generation, started, callback] {
        const auto alive = generation.lock();
        // Leaves before `this` is used, since the object may be gone by the time the read ends.
        if (!alive) return;
        // After an Unload the number differs, so the error of the abandoned read is not logged,
        // though the callback still runs.
        if (*alive == started && !request->Error().empty()) {
            CustomDebug::LogError("AssetStreaming Error WWW :: " + request->Error());
            if (_loadedWWW == request) _loadedWWW.reset();
        }
        if (callback) callback();
    });
}

const Engine::FileRequest* AssetStreaming::GetWWW() {
    if (!IsLoaded()) Load();
    // Needs no second IsLoaded test: a failed or refused load leaves the pointer null.
    return _loadedWWW.get();
}

void AssetStreaming::GetWWWAsync(std::function<void(const Engine::FileRequest*)> callback) {
    if (!callback) return;
    if (IsLoaded()) return callback(_loadedWWW.get());
    LoadAsync([this, callback] { callback(_loadedWWW.get()); });
}
