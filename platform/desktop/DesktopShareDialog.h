// The desktop's share dialog class of the framework's Java side: a computer has no share sheet
// and no photo-sharing app, but it has a pictures folder, which stands in for the gallery.
#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace QKDesktop {

// "org.cairn.foundation.dialogs.ShareDialog" on the desktop. Main thread only. Every answer
// through a proxy comes on the main loop after the Java call returned (without a running
// runtime it is not sent).
//   "shareTextAndImageData", "shareTextAndFileAtPath": the result proxy gets NotSupported.
//   "shareImageDataToInstagram", "shareVideoFileToInstagram": false (the app is absent).
//   "checkPermissions": true; "requestPermissions": the proxy gets Granted.
//   "saveImageDataToGallery"(png, album, output path, proxy): writes the PNG bytes into the
//     album's folder under the pictures folder, as a new file "<album>_<date>_<time>.png"
//     (with "_<n>" before the extension when that name is taken); the proxy gets Ok and the
//     file's "file://" uri, or Failed and null when the bytes are not a PNG or the file cannot
//     be written. The output path is the phone's choice and is ignored here.
//   "saveVideoFileToGallery"(path, album, proxy): copies the file the same way, keeping its
//     extension; Failed when it cannot be read.
// The album name becomes one folder name: path separators and control characters become "_",
// and an empty name, "." or ".." becomes DEFAULT_ALBUM.
// Other methods throw NoSuchMethodError; a proxy that is missing throws NullPointerException.
class DesktopShareDialog : public Engine::JavaClassHandler {
public:
    static constexpr const char* JAVA_CLASS = "org.cairn.foundation.dialogs.ShareDialog";
    static constexpr const char* DEFAULT_ALBUM = "Album";

    // `picturesDir` empty: the user's pictures folder (see UserPicturesDirectory).
    explicit DesktopShareDialog(std::string picturesDir) : _picturesDir(std::move(picturesDir)) {}

    Engine::JavaValue CallStatic(const std::string& method, const std::vector<Engine::JavaValue>& args) override;

    // The folder pictures are saved under: the one given, else the user's.
    std::string PicturesDirectory() const;

    // XDG_PICTURES_DIR from "$XDG_CONFIG_HOME/user-dirs.dirs" (else "~/.config/user-dirs.dirs"),
    // with "$HOME" expanded; else "~/Pictures". Without a home folder: "Pictures" under the
    // engine's persistent data path.
    static std::string UserPicturesDirectory();

    // The folder name an album is saved in.
    static std::string AlbumFolderName(const std::string& album);

    // "file://" and the absolute path, with every byte outside the unreserved characters and
    // "/" percent-encoded.
    static std::string FileUri(const std::string& absolutePath);

private:
    std::string _picturesDir;
};

} // namespace QKDesktop
