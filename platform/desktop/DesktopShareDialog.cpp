/*
 * Serves the share dialog's Java calls by saving media as files under the pictures folder and by
 * declining what a computer cannot share. CallStatic picks a branch by method name, and a save
 * finds its callback proxy before any file is touched. The target folder comes from
 * PicturesDirectory and AlbumFolderName, the name from FileStem, and PlaceNewFile settles on a
 * name that is still free. Images are first written to a temporary file and then moved; videos are
 * copied straight to the final name. Callback results go through AnswerLater, so game code is not
 * re-entered during the call.
 */
#include "platform/desktop/DesktopShareDialog.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaProxy.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/DateTime.h"
#include "framework/android/AndroidCallbackProxy.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/sharing/Sharing.h"

namespace QKDesktop {

namespace {

namespace fs = std::filesystem;
using Cairn::Android::ShareDialogJava;
using ProxyPtr = std::shared_ptr<Engine::AndroidJavaProxy>;

constexpr const char* USER_DIRS_KEY = "XDG_PICTURES_DIR=";

int Number(Cairn::SharingResult result) { return static_cast<int>(result); }

// An index past the end and an argument that holds no proxy end in the same exception. Callers
// rely on the throw: once this returns, `args` is known to reach at least to `index`, so lower
// positions can be read without a size check.
ProxyPtr ProxyAt(const std::string& method, const std::vector<Engine::JavaValue>& args, std::size_t index) {
    ProxyPtr proxy = index < args.size() ? args[index].AsProxy() : nullptr;
    if (!proxy) throw Engine::AndroidJavaException("java.lang.NullPointerException: " + method + " needs a callback");
    return proxy;
}

// Sends `values` to the proxy's "onComplete" on the main loop, after the Java call returned.
void AnswerLater(const std::string& method, ProxyPtr proxy, std::vector<Engine::JavaValue> values) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    if (!runtime || runtime->HasQuit()) {
        Engine::Debug::LogWarning("DesktopShareDialog: " + method + " is not answered: no running runtime");
        return;
    }
    // The closure owns the proxy and the values, since the caller's copies are gone by the time it
    // runs. It is mutable so that the values can be moved out of it, which suits a task that runs
    // once.
    runtime->MainThread().Post([proxy = std::move(proxy), values = std::move(values)]() mutable {
        Engine::GuardedCall("DesktopShareDialog callback",
                            [&] { proxy->Invoke(Cairn::Android::CALLBACK_PROXY_METHOD, std::move(values)); });
    });
}

// Looks at the eight signature bytes only and decodes nothing. The size test comes first so that
// memcmp never reads past a shorter or empty buffer.
bool IsPng(const std::vector<std::uint8_t>& data) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// "<album>_<yyyyMMdd>_<HHmmss>" in local time.
std::string FileStem(const std::string& albumFolder) {
    // The clock is read once, so date and time belong to the same instant even around midnight.
    // For album "Trip" on 5 March 2024 at 09:07:02 the stem is "Trip_20240305_090702".
    const Engine::DateTime now = Engine::DateTime::Now();
    return albumFolder + "_" + std::to_string(now.Year()) + TwoDigits(now.Month()) + TwoDigits(now.Day()) + "_" +
           TwoDigits(now.Hour()) + TwoDigits(now.Minute()) + TwoDigits(now.Second());
}

// The first free name of "<stem>[_<n>]<extension>" in `folder` that `place` can put a file
// at without replacing one (`place` fails when something is there already). The file's path,
// or none with the reason logged.
template <class Place>
std::optional<std::string> PlaceNewFile(const fs::path& folder, const std::string& stem, const std::string& extension,
                                        Place&& place) {
    if (!Engine::Files::CreateDirectory(folder.string())) {
        Engine::Debug::LogError("DesktopShareDialog: cannot make \"" + folder.string() + "\": " +
                                Engine::Files::LastError());
        return std::nullopt;
    }
    // Two saves within one second share a stem, so the names tried are "stem.png", "stem_1.png"
    // and so on up to "stem_999.png".
    for (int n = 0; n < 1000; ++n) {
        const std::string path = (folder / (stem + (n == 0 ? "" : "_" + std::to_string(n)) + extension)).string();
        // Trying first and asking afterwards leaves no gap between a check and the write. If the
        // attempt fails and the path exists, the name was taken and the next number is tried; if
        // nothing is there, the failure has another cause that a new name would not cure, so the
        // search ends.
        if (place(path)) return path;
        if (Engine::Files::Exists(path)) continue;
        Engine::Debug::LogError("DesktopShareDialog: cannot write \"" + path + "\": " + Engine::Files::LastError());
        return std::nullopt;
    }
    Engine::Debug::LogError("DesktopShareDialog: no free file name for \"" + stem + extension + "\" in \"" +
                            folder.string() + "\"");
    return std::nullopt;
}

// Writes `bytes` as a new file; the whole file appears at once under its name.
std::optional<std::string> WriteNewFile(const fs::path& folder, const std::string& stem, const std::string& extension,
                                        const std::vector<std::uint8_t>& bytes) {
    // The bytes go to a temporary path first, so a write that breaks off halfway leaves no
    // truncated picture under the final name.
    const std::string partial = Engine::Files::TempPathFor((folder / (stem + extension)).string());
    if (!Engine::Files::CreateDirectory(folder.string()) || !Engine::Files::WriteAllBytes(partial, bytes)) {
        Engine::Debug::LogError("DesktopShareDialog: cannot write \"" + partial + "\": " + Engine::Files::LastError());
        Engine::Files::Delete(partial);
        return std::nullopt;
    }
    std::optional<std::string> saved = PlaceNewFile(
        folder, stem, extension, [&](const std::string& path) { return Engine::Files::Move(partial, path); });
    // A successful move has already taken the temporary file away; only a failed placement leaves
    // one to remove.
    if (!saved) Engine::Files::Delete(partial);
    return saved;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file, "$HOME" expanded; none when absent.
std::optional<std::string> PicturesDirFromUserDirs(const fs::path& file, const std::string& home) {
    if (!Engine::Files::Exists(file.string())) return std::nullopt;
    const std::optional<std::string> text = Engine::Files::ReadAllText(file.string());
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        // Blank lines, "#" comments and the other folders' entries all fail this test, as the key
        // has to be the first thing after the indentation.
        if (start == std::string::npos || line.compare(start, std::strlen(USER_DIRS_KEY), USER_DIRS_KEY) != 0)
            continue;
        std::string value = line.substr(start + std::strlen(USER_DIRS_KEY));
        // Takes the text between the first two quotes and ignores what follows; a line without its
        // closing quote is skipped.
        if (value.size() >= 2 && value.front() == '"') {
            const std::size_t end = value.find('"', 1);
            if (end == std::string::npos) continue;
            value = value.substr(1, end - 1);
        }
        // "$HOME" is five characters long, so with home "/home/u" the value "$HOME/Bilder" becomes
        // "/home/u/Bilder".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only absolute paths are meant; "$HOME" alone means the folder is switched off.
        if (value.empty() || value.front() != '/' || (fs::path(value) / "").lexically_normal() == (fs::path(home) / "").lexically_normal())
            continue;
        // The loop goes on after a match, so the last usable line wins, as it would if a shell
        // read the file.
        found = value;
    }
    return found;
}

} // namespace

std::string DesktopShareDialog::UserPicturesDirectory() {
    const char* homeVariable = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the paths built below would be relative to the
    // working directory.
    if (!homeVariable || !*homeVariable)
        return (fs::path(Engine::Application::PersistentDataPath()) / "Pictures").string();
    const std::string home = homeVariable;
    const char* configVariable = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of "~/.config". The pointer is tested before
    // its first character is read.
    const fs::path config = configVariable && *configVariable == '/' ? fs::path(configVariable) : fs::path(home) / ".config";
    if (std::optional<std::string> dir = PicturesDirFromUserDirs(config / "user-dirs.dirs", home)) return *dir;
    return (fs::path(home) / "Pictures").string();
}

std::string DesktopShareDialog::PicturesDirectory() const {
    return _picturesDir.empty() ? UserPicturesDirectory() : _picturesDir;
}

// Keeps an album from naming a place outside the pictures folder: "a/b" becomes "a_b", and ".." is
// replaced altogether. The cast to unsigned char matters for UTF-8 names, whose bytes from 0x80 up
// could be negative as plain char and would then pass for control characters.
std::string DesktopShareDialog::AlbumFolderName(const std::string& album) {
    std::string name = album;
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    if (name.empty() || name == "." || name == "..") return DEFAULT_ALBUM;
    return name;
}

std::string DesktopShareDialog::FileUri(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

Engine::JavaValue DesktopShareDialog::CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) {
    using Cairn::SharingResult;
    if (method == ShareDialogJava::METHOD_SHARE_TEXT_AND_IMAGE_DATA) {
        AnswerLater(method, ProxyAt(method, args, 3), {Number(SharingResult::NotSupported)});
        return {};
    }
    if (method == ShareDialogJava::METHOD_SHARE_TEXT_AND_FILE_AT_PATH) {
        AnswerLater(method, ProxyAt(method, args, 4), {Number(SharingResult::NotSupported)});
        return {};
    }
    if (method == ShareDialogJava::METHOD_SHARE_IMAGE_DATA_TO_INSTAGRAM ||
        method == ShareDialogJava::METHOD_SHARE_VIDEO_FILE_TO_INSTAGRAM)
        return false;
    if (method == ShareDialogJava::METHOD_CHECK_PERMISSIONS) return true;
    if (method == ShareDialogJava::METHOD_REQUEST_PERMISSIONS) {
        AnswerLater(method, ProxyAt(method, args, 0), {static_cast<int>(Cairn::GalleryPermissionStatus::Granted)});
        return {};
    }
    const bool image = method == ShareDialogJava::METHOD_SAVE_IMAGE_DATA_TO_GALLERY;
    if (image || method == ShareDialogJava::METHOD_SAVE_VIDEO_FILE_TO_GALLERY) {
        // The image call carries an extra output path before its proxy, hence index 3 rather than
        // 2. Resolving the proxy here means that a call without one throws before a folder or file
        // is made.
        const ProxyPtr proxy = ProxyAt(method, args, image ? 3 : 2);
        const std::string album = AlbumFolderName(args.size() > 1 ? args[1].AsString() : std::string());
        const fs::path folder = fs::path(PicturesDirectory()) / album;
        std::optional<std::string> saved;
        if (image) {
            const std::vector<std::uint8_t> bytes = args[0].AsByteArray();
            if (IsPng(bytes))
                saved = WriteNewFile(folder, FileStem(album), ".png", bytes);
            else
                Engine::Debug::LogError("DesktopShareDialog: " + method + " was given no PNG picture");
        } else {
            // The source is checked before PlaceNewFile so that a missing video is logged as such
            // and no album folder is created for it. The extension keeps its dot, "clip.mp4"
            // giving ".mp4", and is empty for a name without one.
            const std::string source = args[0].AsString();
            if (Engine::Files::Exists(source))
                saved = PlaceNewFile(folder, FileStem(album), fs::path(source).extension().string(),
                                     [&](const std::string& path) { return Engine::Files::Copy(source, path); });
            else
                Engine::Debug::LogError("DesktopShareDialog: there is no video file \"" + source + "\"");
        }
        if (saved) {
            std::string problem;
            // The uri needs an absolute path, while the configured folder may be relative. If the
            // path cannot be resolved, the saved path is used as it is, because the file has been
            // written and the answer is still Ok.
            const std::optional<std::string> absolute = Engine::Files::CanonicalPath(*saved, problem);
            AnswerLater(method, proxy, {Number(SharingResult::Ok), FileUri(absolute.value_or(*saved))});
        } else {
            // The null second value keeps the callback at two arguments for both outcomes.
            AnswerLater(method, proxy, {Number(SharingResult::Failed), Engine::JavaValue()});
        }
        return {};
    }
    throw Engine::AndroidJavaException::NoSuchMethod(method);
}

} // namespace QKDesktop
