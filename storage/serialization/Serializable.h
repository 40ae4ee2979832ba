// Records kept one per file as JSON text, "<name>.sav", directly in the app's internal
// storage folder: written through a temporary file and an atomic rename, read with the
// framework's JSON text format.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "storage/json/JsonNode.h"
#include "storage/json/JsonObject.h"

// The non-template steps behind Serializable<T>.
namespace SerializableFiles {

// Whether `name` may name a state file: not empty, no path separator or NUL, and not a
// "." or ".." segment, so the file always lies directly in the storage folder.
bool IsValidName(std::string_view name);

// The file of `name`: the internal storage path, "/", the name and ".sav". None, after an
// error line, for a refused name or when the storage folder cannot be had.
std::optional<std::string> PathOf(std::string_view name);

bool Exists(const std::string& path);

// Writes the minified JSON text of `root` to `path` atomically: a crash or failure leaves
// the previous file or the new one, never a torn one. Logs and answers false on failure.
bool WriteAtomically(const std::string& path, const std::shared_ptr<Cairn::Json::JsonObject>& root);

// The JSON object in the file; never null. The text is read strictly: one complete JSON
// value and nothing after it but blanks. Throws on a missing or unreadable file, bad or cut
// text and a file that holds another kind of JSON value.
std::shared_ptr<Cairn::Json::JsonObject> ReadObject(const std::string& path);

// Deletes the file; a missing one is no failure.
void Delete(const std::string& path);

// Logs a failure to read the file of `name`, then sets the file aside (Files::SetAside) so
// that the fresh record that takes its place never writes over it.
void LogLoadFailure(std::string_view name, const std::string& path, const std::exception* failure);

} // namespace SerializableFiles

// Base of a record that lives in its own ".sav" file. T derives from Serializable<T>, is
// default-constructible and provides:
//   void WriteJson(Cairn::Json::JsonObject& root) const;   // members in file order
//   void ReadJson(const Cairn::Json::JsonObject& root);    // throws on a member of the wrong type
//   static std::unique_ptr<T> CreateForMissingFile(const std::string& name);  // or null
template <class T>
class Serializable {
public:
    // Writes this record as the file of `name`; false (logged) when the name is refused or
    // the write fails. The previous file stays intact on failure.
    bool Save(const std::string& name) const {
        const std::optional<std::string> path = SerializableFiles::PathOf(name);
        if (!path) return false;
        auto root = std::make_shared<Cairn::Json::JsonObject>();
        static_cast<const T&>(*this).WriteJson(*root);
        return SerializableFiles::WriteAtomically(*path, root);
    }

    // The record in the file of `name`. When no file exists yet, T::CreateForMissingFile
    // gives the fresh record, which is saved first and then read back; when it gives none
    // nothing is written and the answer is none. A refused name answers none. An unreadable,
    // cut or corrupt file, or one holding something else than an object, is logged, set
    // aside and answers none.
    static std::unique_ptr<T> Load(const std::string& name) {
        const std::optional<std::string> path = SerializableFiles::PathOf(name);
        if (!path) return nullptr;
        try {
            if (!SerializableFiles::Exists(*path)) {
                std::unique_ptr<T> fresh = T::CreateForMissingFile(name);
                if (!fresh) return nullptr;
                fresh->Save(name);
            }
            const std::shared_ptr<Cairn::Json::JsonObject> root = SerializableFiles::ReadObject(*path);
            auto record = std::make_unique<T>();
            record->ReadJson(*root);
            return record;
        } catch (const std::exception& failure) {
            SerializableFiles::LogLoadFailure(name, *path, &failure);
        } catch (...) {
            SerializableFiles::LogLoadFailure(name, *path, nullptr);
        }
        return nullptr;
    }

    // Deletes the file of `name`; a missing file is no failure, a refused name is logged.
    static void Delete(const std::string& name) {
        if (const std::optional<std::string> path = SerializableFiles::PathOf(name)) SerializableFiles::Delete(*path);
    }

    // Whether the file of `name` exists; false for a refused name.
    static bool IsExists(const std::string& name) {
        const std::optional<std::string> path = SerializableFiles::PathOf(name);
        return path && SerializableFiles::Exists(*path);
    }

protected:
    Serializable() = default;
    ~Serializable() = default;
};
