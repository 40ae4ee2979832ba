/*
 * Wipes preferences and files, carrying a short list of preferences across the wipe and a list of
 * undeletable files over to a later run. Erase reads whatever must survive before it clears the
 * preference store, writes it back, then deletes files and records the ones that resisted.
 * RemoveLeftovers takes up that record and shortens it. The record lives in the same store that
 * Erase clears, so the order of reading, clearing and writing matters.
 */
#include "app/PersonalDataEraser.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/host/CairnFoundation.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "storage/storages/StorageFilesDataManager.h"

namespace Velmora {

namespace {

// A preference as it was stored: the store keeps each value's type, and reading it as
// another type gives the default, so two different defaults tell the type apart.
using StoredValue = std::variant<int, float, std::string>;

// Each type is probed with two defaults: a stored int 7 answers 7 to both reads and is kept as an
// int, while a stored float answers INT_MIN and then INT_MAX and falls through to the float probe.
// What fails both probes is taken as a string.
std::optional<StoredValue> ReadStored(const char* key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const int low = Engine::PlayerPrefs::GetInt(key, INT_MIN);
    if (low == Engine::PlayerPrefs::GetInt(key, INT_MAX)) return StoredValue(low);
    const float negative = Engine::PlayerPrefs::GetFloat(key, -1.0f);
    if (negative == Engine::PlayerPrefs::GetFloat(key, 1.0f)) return StoredValue(negative);
    return StoredValue(Engine::PlayerPrefs::GetString(key));
}

void WriteStored(const char* key, const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) Engine::PlayerPrefs::SetInt(key, *number);
    else if (const float* real = std::get_if<float>(&value)) Engine::PlayerPrefs::SetFloat(key, *real);
    else Engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// The player's files in `folder`: storage files and state files, or (photos) all of them.
std::vector<std::string> FilesIn(const std::string& folder, bool all) {
    std::vector<std::string> files;
    if (folder.empty() || !Engine::Files::DirectoryExists(folder)) return files;
    const std::optional<std::vector<std::string>> listed = Engine::Files::ListFiles(folder);
    if (!listed) return files;
    for (const std::string& file : *listed) {
        // extension() is the part from the last dot and is compared with its case, so "a.sav"
        // matches but "a.sav.tmp" does not.
        const std::string extension = std::filesystem::path(file).extension().string();
        if (all || extension == ".sav" || extension == ".bson") files.push_back(file);
    }
    return files;
}

std::string InternalFolder() {
    try {
        if (Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance()) return foundation->InternalStoragePath();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("PersonalDataEraser: no internal storage folder: ") + error.what());
    }
    return {};
}

} // namespace

void PersonalDataEraser::Erase() {
    std::vector<std::pair<const char*, StoredValue>> kept;
    for (const char* key : KEPT_KEYS)
        if (std::optional<StoredValue> value = ReadStored(key)) kept.emplace_back(key, std::move(*value));
    // Read before DeleteAll, because the list's own key is not among KEPT_KEYS and would be lost
    // with the rest.
    const std::vector<std::string> earlier = PendingFiles();
    Engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : kept) WriteStored(key, value);
    CustomPlayerPrefs::Save();

    Cairn::StorageFilesDataManager::Instance().UnloadAndDeleteAllFiles();

    std::vector<std::string> files = earlier;
    const std::string folder = InternalFolder();
    for (const std::string& file : FilesIn(folder, false)) files.push_back(file);
    // Without this check an empty folder would make the path just "Photos", relative to the
    // working directory, and every file there would be listed for removal.
    if (!folder.empty())
        for (const std::string& file : FilesIn((std::filesystem::path(folder) / PHOTOS_FOLDER).string(), true)) files.push_back(file);
    SetPendingFiles(RemoveFiles(files));
}

void PersonalDataEraser::RemoveLeftovers() {
    const std::vector<std::string> files = PendingFiles();
    if (files.empty()) return;
    SetPendingFiles(RemoveFiles(files));
}

std::vector<std::string> PersonalDataEraser::PendingFiles() {
    std::vector<std::string> files;
    std::istringstream lines(CustomPlayerPrefs::GetString(PENDING_FILES_KEY));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) files.push_back(line);
    return files;
}

std::vector<std::string> PersonalDataEraser::RemoveFiles(const std::vector<std::string>& files) {
    std::vector<std::string> left;
    for (const std::string& file : files) {
        if (Engine::Files::Delete(file)) continue;
        Engine::Debug::LogError("PersonalDataEraser: could not remove '" + file + "' (" + Engine::Files::LastError() +
                                "); it is removed at the next start");
        left.push_back(file);
    }
    return left;
}

// An empty list drops the key instead of storing an empty text; otherwise each path ends in a
// newline, the form PendingFiles splits again. The new list replaces the old one, so callers pass
// every file still left.
void PersonalDataEraser::SetPendingFiles(const std::vector<std::string>& files) {
    if (files.empty()) {
        if (CustomPlayerPrefs::HasKey(PENDING_FILES_KEY)) CustomPlayerPrefs::DeleteKey(PENDING_FILES_KEY);
        return;
    }
    std::string text;
    for (const std::string& file : files) text += file + "\n";
    CustomPlayerPrefs::SetString(PENDING_FILES_KEY, text, true);
}

} // namespace Velmora
