/*
 * Turns sandbox paths into paths under the internal storage folder and runs single-file operations
 * on them through one lazily made provider. Each file operation first passes its path through
 * GetAbsolutePath, so the provider sees only joined paths that passed the check there. Exceptions
 * end in the operation's own catch block, where they are logged and become an empty result.
 */
#include "storage/storages/IOHelper.h"

#include <exception>
#include <filesystem>

#include "engine/core/Log.h"
#include "framework/host/CairnFoundation.h"

std::unique_ptr<Cairn::CommonFileSystemDataProvider> IOHelper::_dataProvider;

Cairn::CommonFileSystemDataProvider& IOHelper::DefaultDataProvider() {
    if (!_dataProvider) _dataProvider = std::make_unique<Cairn::CommonFileSystemDataProvider>();
    return *_dataProvider;
}

std::optional<std::string> IOHelper::GetAbsolutePath(const std::string& sandboxPath) {
    const std::filesystem::path relative = std::filesystem::path(sandboxPath).lexically_normal();
    // The test runs on the normalised text, without looking at the disk, so ".." steps are already
    // folded: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused, "a/.."
    // becomes "." and is refused. The root-name test catches Windows forms such as "C:x", which
    // count as relative yet would replace the storage folder in the join below.
    const bool inside = !sandboxPath.empty() && sandboxPath.find('\0') == std::string::npos && relative.is_relative() &&
                        !relative.has_root_name() && !relative.empty() && relative != "." &&
                        *relative.begin() != "..";
    if (!inside) {
        Engine::Debug::LogError("IOHelper: refused the path '" + sandboxPath + "', which is not inside the storage folder");
        return std::nullopt;
    }
    return (std::filesystem::path(Cairn::CairnFoundation::Instance()->InternalStoragePath()) / relative).string();
}

std::unique_ptr<Cairn::FileInputStream> IOHelper::OpenFile(const std::string& sandboxPath) {
    // Leaves before GetAbsolutePath, so an empty path is not logged as a refused one.
    if (sandboxPath.empty()) return nullptr;
    try {
        const std::optional<std::string> path = GetAbsolutePath(sandboxPath);
        if (!path || !DefaultDataProvider().FileExists(*path)) return nullptr;
        return DefaultDataProvider().OpenFile(*path);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
        return nullptr;
    }
}

std::unique_ptr<Cairn::FileOutputStream> IOHelper::CreateFile(const std::string& sandboxPath) {
    if (sandboxPath.empty()) return nullptr;
    try {
        const std::optional<std::string> path = GetAbsolutePath(sandboxPath);
        if (!path) return nullptr;
        const std::string folder = std::filesystem::path(*path).parent_path().string();
        // Opening a file for writing does not make its folders, so they must come first:
        // "a/b/c.png" needs "a/b".
        if (!folder.empty()) DefaultDataProvider().CreateDirectory(folder);
        return DefaultDataProvider().CreateFile(*path);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
        return nullptr;
    }
}

bool IOHelper::FileExists(const std::string& sandboxPath) {
    if (sandboxPath.empty()) return false;
    try {
        const std::optional<std::string> path = GetAbsolutePath(sandboxPath);
        return path && DefaultDataProvider().FileExists(*path);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
        return false;
    }
}

void IOHelper::DeleteFile(const std::string& sandboxPath) {
    if (sandboxPath.empty()) return;
    try {
        if (const std::optional<std::string> path = GetAbsolutePath(sandboxPath)) DefaultDataProvider().DeleteFile(*path);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
    }
}
