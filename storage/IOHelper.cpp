/*
 * Turns sandbox paths into absolute ones and hands the file work to one lazily made provider. The
 * four file operations share a shape: an empty path returns early, the path is resolved inside the
 * try block, and a std::exception is logged and becomes a null, false or plain return.
 */
#include "storage/IOHelper.h"

#include <exception>
#include <filesystem>

#include "engine/core/Log.h"
#include "framework/CairnFoundation.h"

std::unique_ptr<Cairn::CommonFileSystemDataProvider> IOHelper::_dataProvider;

Cairn::CommonFileSystemDataProvider& IOHelper::DefaultDataProvider() {
    if (!_dataProvider) _dataProvider = std::make_unique<Cairn::CommonFileSystemDataProvider>();
    return *_dataProvider;
}

std::string IOHelper::GetAbsolutePath(const std::string& sandboxPath) {
    return (std::filesystem::path(Cairn::CairnFoundation::Instance()->InternalStoragePath()) / sandboxPath).string();
}

std::unique_ptr<Cairn::FileInputStream> IOHelper::OpenFile(const std::string& sandboxPath) {
    if (sandboxPath.empty()) return nullptr;
    try {
        const std::string path = GetAbsolutePath(sandboxPath);
        // An absent file gives null here, before any attempt to open it.
        if (!DefaultDataProvider().FileExists(path)) return nullptr;
        return DefaultDataProvider().OpenFile(path);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
        return nullptr;
    }
}

std::unique_ptr<Cairn::FileOutputStream> IOHelper::CreateFile(const std::string& sandboxPath) {
    if (sandboxPath.empty()) return nullptr;
    try {
        const std::string path = GetAbsolutePath(sandboxPath);
        const std::string folder = std::filesystem::path(path).parent_path().string();
        // For "photos/a.png" this is the storage folder plus "photos", made before the file that
        // goes in it. The parent is empty only when the joined path has no folder part, such as a
        // bare "a.png".
        if (!folder.empty()) DefaultDataProvider().CreateDirectory(folder);
        return DefaultDataProvider().CreateFile(path);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
        return nullptr;
    }
}

bool IOHelper::FileExists(const std::string& sandboxPath) {
    if (sandboxPath.empty()) return false;
    try {
        return DefaultDataProvider().FileExists(GetAbsolutePath(sandboxPath));
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
        return false;
    }
}

void IOHelper::DeleteFile(const std::string& sandboxPath) {
    // Joined with the storage path, an empty string would name the storage folder itself.
    if (sandboxPath.empty()) return;
    try {
        DefaultDataProvider().DeleteFile(GetAbsolutePath(sandboxPath));
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(failure.what());
    }
}
