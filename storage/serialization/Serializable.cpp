/*
 * Turns a record name into a path and moves JSON objects between memory and the file at that path.
 * PathOf runs first and is the gate: its result goes to the other functions, which take the path
 * as it comes and do not check it again. Nothing is kept between calls. WriteAtomically and Delete
 * log their failures, whereas ReadObject throws, so that its caller can hand the exception to
 * LogLoadFailure, which logs it and moves the file out of the way.
 */
#include "storage/serialization/Serializable.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "framework/host/CairnFoundation.h"
#include "storage/json/JsonStringFormatter.h"

namespace SerializableFiles {

bool IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    // Dots inside a longer name pass, so "a..b" becomes "a..b.sav".
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> PathOf(std::string_view name) {
    if (!IsValidName(name)) {
        Engine::Debug::LogError("Refused the state file name '" + std::string(name) +
                                "': a name must not be empty, hold a path separator or be '.' or '..'");
        return std::nullopt;
    }
    try {
        Cairn::CairnFoundation* foundation = Cairn::CairnFoundation::Instance();
        return foundation->InternalStoragePath() + "/" + std::string(name) + ".sav";
    } catch (const std::exception& failure) {
        Engine::Debug::LogError("No storage folder for the state file '" + std::string(name) + "'");
        Engine::Debug::LogException(failure);
        return std::nullopt;
    }
}

bool Exists(const std::string& path) { return Engine::Files::Exists(path); }

bool WriteAtomically(const std::string& path, const std::shared_ptr<Cairn::Json::JsonObject>& root) {
    // The text is only a view, so the formatter stands outside the try block to be still alive
    // when the file is written.
    Cairn::Json::JsonStringFormatter formatter;
    std::string_view text;
    try {
        text = formatter.Write(root, true);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError("Failed to serialize object to file " + path);
        Engine::Debug::LogException(failure);
        return false;
    }
    if (!Engine::Files::WriteAtomically(path, text)) {
        Engine::Debug::LogError("Failed to save file " + path + ": " + Engine::Files::LastError());
        return false;
    }
    return true;
}

std::shared_ptr<Cairn::Json::JsonObject> ReadObject(const std::string& path) {
    const std::optional<std::string> text = Engine::Files::ReadAllText(path);
    if (!text) throw std::runtime_error("Failed to load file " + path + ": " + Engine::Files::LastError());
    // The framework's reader is lenient (it closes what the input leaves open and ignores
    // what follows the value), so a cut or padded file would read as a partial record.
    if (!nlohmann::json::accept(*text)) throw std::runtime_error("The file " + path + " is not one complete JSON value");
    // The cast gives null for an array, a string or another kind of value, all of which are
    // complete JSON and so pass the check above.
    auto root = std::dynamic_pointer_cast<Cairn::Json::JsonObject>(Cairn::Json::JsonStringFormatter().Deserialize(*text));
    if (!root) throw std::runtime_error("The file " + path + " does not hold a JSON object");
    return root;
}

void Delete(const std::string& path) {
    if (!Engine::Files::Delete(path)) Engine::Debug::LogError("Failed to delete file " + path + ": " + Engine::Files::LastError());
}

void LogLoadFailure(std::string_view name, const std::string& path, const std::exception* failure) {
    if (failure) {
        Engine::Debug::LogException(*failure);
    } else {
        Engine::Debug::LogError("Failed to load the state file '" + std::string(name) + "'");
    }
    // There may be no file, for instance when saving a fresh record failed and the read then found
    // nothing.
    if (!Engine::Files::Exists(path)) return;
    if (const std::optional<std::string> moved = Engine::Files::SetAside(path)) {
        Engine::Debug::LogWarning("Set the unreadable file " + path + " aside as " + *moved);
    } else {
        Engine::Debug::LogError("Could not set the unreadable file " + path + " aside: " + Engine::Files::LastError());
    }
}

} // namespace SerializableFiles
