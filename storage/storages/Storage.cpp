/*
 * Saves and loads named files through callbacks, so the binary, XML and JSON methods differ only
 * in the action they hand to Save or Load. On a save the action fills a memory stream; closing
 * that stream writes the temporary copy and calls back into Storage::Activate, which rotates the
 * copies by moving them. On a load the action gets the active copy's bytes and, if that fails,
 * runs again on the backup's. The store holds no state beyond the files, and all saves of one name
 * use the same temporary copy, so two of them must not overlap.
 */
#include "storage/storages/Storage.h"

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "framework/host/CairnFoundation.h"
#include "storage/json/JsonBinaryFormatter.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

namespace {

// Reads the engine's last error at the moment of the call, so it belongs directly after the failed
// operation, before another file call can replace that error. Because it does not return, callers
// go on to use the result without a further check.
[[noreturn]] void Fail(const std::string& what) { throw IOException(what + ": " + Engine::Files::LastError()); }

// A missing file counts as deleted; only a refused deletion throws.
void DeleteIfPresent(const std::string& path) {
    if (Engine::Files::Exists(path) && !Engine::Files::Delete(path)) Fail("delete '" + path + "'");
}

// Moves `from` to `to`; IOException when `to` exists or the move fails.
void MoveFile(const std::string& from, const std::string& to) {
    if (!Engine::Files::Move(from, to)) Fail("move '" + from + "' -> '" + to + "'");
}

void CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    if (overwrite) DeleteIfPresent(to);
    if (!Engine::Files::Copy(from, to)) Fail("copy '" + from + "' -> '" + to + "'");
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

} // namespace

// --- file streams ----------------------------------------------------------------------------

StorageFileStream::StorageFileStream(std::string filename, bool activateOnClose)
    : std::iostream(nullptr), _filename(std::move(filename)), _activateOnClose(activateOnClose) {
    // The buffer is a member and does not exist yet when the base is constructed, hence the null
    // there. Setting it here also clears the bad state that a null buffer puts the stream in.
    rdbuf(&_buffer);
}

// Destroying a written stream does not save it: without Close the collected bytes are dropped and
// the active copy stays as it was.
StorageFileStream::~StorageFileStream() = default;

// The file is created and closed at once, and the content stays in memory until Close. A folder or
// file that cannot be made therefore fails here, before the caller's action has run.
std::unique_ptr<StorageFileStream> StorageFileStream::Create(const std::string& name) {
    const std::string path = Storage::GetFilePath(name, StorageScope::Temp);
    const std::string folder = FolderOf(path);
    if (!folder.empty() && !Engine::Files::CreateDirectory(folder)) Fail("create folder '" + folder + "'");
    std::optional<Engine::FileWriter> writer = Engine::Files::CreateOrTruncate(path);
    if (!writer || !writer->Close()) Fail("create '" + path + "'");
    return std::unique_ptr<StorageFileStream>(new StorageFileStream(name, true));
}

// The whole copy is read into memory, so no file stays open while the caller parses. Close on such
// a stream only marks it closed, since it is made with activation off.
std::unique_ptr<StorageFileStream> StorageFileStream::Open(const std::string& name, StorageScope scope) {
    const std::string path = Storage::GetFilePath(name, scope);
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) Fail("read '" + path + "'");
    auto stream = std::unique_ptr<StorageFileStream>(new StorageFileStream(name, false));
    stream->_buffer.str(std::string(bytes->begin(), bytes->end()));
    return stream;
}

void StorageFileStream::Close() {
    if (_closed) return;
    // Marked before the work starts, so a Close that throws is not repeated by a second call.
    _closed = true;
    if (!_activateOnClose) return;
    _activateOnClose = false;
    const std::string path = Storage::GetFilePath(_filename, StorageScope::Temp);
    const std::string bytes = _buffer.str();
    std::optional<Engine::FileWriter> writer = Engine::Files::CreateOrTruncate(path);
    if (!writer) Fail("create '" + path + "'");
    // The bytes must be synced before Activate runs. Otherwise a crash could leave the active name
    // on a file whose content never reached the disk.
    if (!writer->Write(std::string_view(bytes)) || !writer->Sync() || !writer->Close()) Fail("write '" + path + "'");
    Storage::Activate(_filename);
    const std::string folder = FolderOf(path);
    // Syncing the file covers its bytes; the renames made by Activate are folder entries and need
    // the folder synced.
    if (!folder.empty()) Engine::Files::FsyncDirectory(folder);
}

void StorageFileStream::Abandon() {
    _closed = true;
    _activateOnClose = false;
}

// --- names and paths -------------------------------------------------------------------------

std::string Storage::GetFileName(const std::string& name, StorageScope scope) {
    const char* suffix = nullptr;
    switch (scope) {
    case StorageScope::Active: return name;
    case StorageScope::Backup: suffix = "_old"; break;
    case StorageScope::Temp: suffix = "_tmp"; break;
    default:
        throw NotSupportedException(Engine::Format("StorageScope '{0}' is not supported.", static_cast<std::int32_t>(scope)));
    }
    // A dot counts as the start of an extension only within the last path element. For
    // "saves.v1/player" the slash is at 8 and the dot at 5, before the element start 9, so the
    // suffix goes to the end: "saves.v1/player_old". With "player.dat" the split is at 6, giving
    // "player_old.dat".
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t elementStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    const std::size_t split = dot == std::string::npos || dot < elementStart ? name.size() : dot;
    return name.substr(0, split) + suffix + name.substr(split);
}

std::string Storage::GetFilePath(const std::string& name, StorageScope scope) {
    const std::string fileName = GetFileName(name, scope);
    // The store's paths are built here, so the foundation instance must exist before the first
    // call.
    return (std::filesystem::path(CairnFoundation::Instance()->InternalStoragePath()) / fileName).string();
}

// A temporary copy alone does not count: it may be the rest of a save that never finished.
bool Storage::FileExists(const std::string& name) { return FileExists(name, StorageScope::Active) || FileExists(name, StorageScope::Backup); }

bool Storage::FileExists(const std::string& name, StorageScope scope) { return Engine::Files::Exists(GetFilePath(name, scope)); }

// --- copies, moves, deletes ------------------------------------------------------------------

void Storage::Copy(const std::string& srcName, const std::string& dstName, bool overwrite) {
    Copy(srcName, StorageScope::Active, dstName, StorageScope::Active, overwrite);
    // The destination's backup has to match its new active copy. A leftover one would hold another
    // file's content, and Load would fall back to it if the active copy broke.
    if (FileExists(srcName, StorageScope::Backup))
        Copy(srcName, StorageScope::Backup, dstName, StorageScope::Backup, true);
    else
        Delete(dstName, StorageScope::Backup);
}

void Storage::Copy(const std::string& srcName, StorageScope srcScope, const std::string& dstName, StorageScope dstScope, bool overwrite) {
    CopyFile(GetFilePath(srcName, srcScope), GetFilePath(dstName, dstScope), overwrite);
}

void Storage::Move(const std::string& srcName, const std::string& dstName) {
    // Goes first because it refuses an existing destination; the destination's backup is deleted
    // only once this move has succeeded.
    MoveFile(GetFilePath(srcName, StorageScope::Active), GetFilePath(dstName, StorageScope::Active));
    Delete(dstName, StorageScope::Backup);
    if (FileExists(srcName, StorageScope::Backup))
        MoveFile(GetFilePath(srcName, StorageScope::Backup), GetFilePath(dstName, StorageScope::Backup));
}

bool Storage::Move(const std::string& srcName, StorageScope srcScope, const std::string& dstName, StorageScope dstScope, bool overwrite) {
    const std::string from = GetFilePath(srcName, srcScope);
    const std::string to = GetFilePath(dstName, dstScope);
    // Checked before the destination is touched, so a missing source never costs the destination
    // its file. Activate depends on this when there is no active copy yet.
    if (!Engine::Files::Exists(from)) return false;
    if (Engine::Files::Exists(to)) {
        if (!overwrite) return false;
        DeleteIfPresent(to);
    }
    MoveFile(from, to);
    return true;
}

void Storage::Delete(const std::string& name) {
    Delete(name, StorageScope::Active);
    Delete(name, StorageScope::Backup);
}

void Storage::Delete(const std::string& name, StorageScope scope) { DeleteIfPresent(GetFilePath(name, scope)); }

void Storage::Activate(const std::string& name) {
    // The order keeps a complete version on disk: the old backup goes while the active copy is
    // still in place, and if the second move fails the previous version is readable as the backup.
    // Without an active copy this move returns false and an existing backup stays.
    Move(name, StorageScope::Active, name, StorageScope::Backup, true);
    Move(name, StorageScope::Temp, name, StorageScope::Active, true);
}

// --- saving and loading ----------------------------------------------------------------------

void Storage::Save(const std::string& name, const StreamAction& action) {
    std::unique_ptr<StorageFileStream> stream = StorageFileStream::Create(name);
    try {
        action(*stream);
    } catch (...) {
        stream->Abandon();
        throw;
    }
    // Streams record a write error in their state and by default do not throw, so it is checked
    // here; otherwise incomplete content would be activated.
    if (stream->fail()) {
        stream->Abandon();
        throw IOException("writing '" + name + "' failed");
    }
    stream->Close();
}

// The action reports an unreadable copy by throwing; the stream's state is not looked at after it
// returns.
int Storage::Load(const std::string& name, StorageScope scope, const StreamAction& action, const ErrorCallback& onError) {
    if (!FileExists(name, scope)) return 1;
    try {
        std::unique_ptr<StorageFileStream> stream = StorageFileStream::Open(name, scope);
        action(*stream);
        stream->Close();
    } catch (const NotSupportedException&) {
        // Passed on apart from other errors, so that an unsupported case is not logged as
        // corruption and does not set off the fallback to the backup.
        throw;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(Engine::Format("File '{0}' is corrupted. Take a look to the next message for more information", name));
        Engine::Debug::LogException(error);
        if (onError) onError(error);
        return 2;
    }
    Engine::Debug::Log(Engine::Format("File '{0}' is loaded", name));
    return 0;
}

bool Storage::Load(const std::string& name, const StreamAction& action, const ErrorCallback& onFailedToLoadActive,
                   const ErrorCallback& onFailedToLoadBackup) {
    // Results combine as follows: active 2 and backup 0 give true, active 2 and backup 1 give
    // false, active 1 and backup 2 give false, and 1 with 1 gives true although the action never
    // ran. True therefore does not prove that data was read.
    const int active = Load(name, StorageScope::Active, action, onFailedToLoadActive);
    if (active == 0) return true;
    const int backup = Load(name, StorageScope::Backup, action, onFailedToLoadBackup);
    if (backup == 0) return true;
    // Nothing to read is no failure; a broken copy with nothing in its place is.
    return backup == 1 && active == 1;
}

void Storage::SaveBinary(const std::string& name, IBinarySerializable* instance) {
    if (!instance) {
        Delete(name);
        return;
    }
    Save(name, [instance](StorageFileStream& stream) { instance->Serialize(stream); });
}

bool Storage::LoadBinary(const std::string& name, IBinarySerializable* instance, const ErrorCallback& onFailedToLoadActive,
                         const ErrorCallback& onFailedToLoadBackup) {
    if (!instance) return false;
    // Deserialize can run twice on the same instance: when the active copy throws partway, the
    // backup is read into what that attempt left. It has to overwrite every field it owns.
    return Load(
        name, [instance](StorageFileStream& stream) { instance->Deserialize(stream, -1); }, onFailedToLoadActive, onFailedToLoadBackup);
}

void Storage::SaveXml(const std::string& name, IXmlSerializable* instance) {
    if (!instance) {
        Delete(name);
        return;
    }
    Save(name, [instance](StorageFileStream& stream) {
        XmlWriter writer(stream);
        instance->Serialize(writer);
        writer.Close();
    });
}

bool Storage::LoadXml(const std::string& name, IXmlSerializable* instance, const ErrorCallback& onFailedToLoadActive,
                      const ErrorCallback& onFailedToLoadBackup) {
    if (!instance) return false;
    return Load(
        name,
        [instance](StorageFileStream& stream) {
            XmlReader reader(stream);
            instance->Deserialize(reader, -1);
        },
        onFailedToLoadActive, onFailedToLoadBackup);
}

void Storage::SaveXmlDocument(const std::string& name, IXmlDocumentSerializable* instance) {
    if (!instance) {
        Delete(name);
        return;
    }
    XmlDocument xml;
    instance->Serialize(xml);
    Save(name, [&xml](StorageFileStream& stream) { WriteXmlDocument(stream, xml); });
}

bool Storage::LoadXmlDocument(const std::string& name, IXmlDocumentSerializable* instance, const ErrorCallback& onFailedToLoadActive,
                              const ErrorCallback& onFailedToLoadBackup) {
    if (!instance) return false;
    return Load(
        name,
        [instance](StorageFileStream& stream) {
            // Each attempt gets its own document, and the instance sees it only after a full
            // parse, so a malformed active copy leaves nothing behind in the instance.
            XmlDocument xml;
            ReadXmlDocument(stream, xml);
            // Only marks the stream closed; the Close in Load then returns at once.
            stream.Close();
            instance->Deserialize(xml);
        },
        onFailedToLoadActive, onFailedToLoadBackup);
}

std::unique_ptr<Json::IJsonFormatter> Storage::GetJsonFormatter(const std::string&, bool) {
    return std::make_unique<Json::JsonBinaryFormatter>();
}

void Storage::SaveJson(const std::string& name, const Json::JsonNodePtr& node, Json::IJsonFormatter* formatter) {
    if (!node) {
        Delete(name);
        return;
    }
    std::unique_ptr<Json::IJsonFormatter> fallback;
    // `fallback` owns the default formatter and is declared outside the condition so that it
    // outlives the Save call, which uses the raw pointer.
    if (!formatter) formatter = (fallback = GetJsonFormatter(name, true)).get();
    Save(name, [&](StorageFileStream& stream) { formatter->Serialize(stream, node); });
}

bool Storage::LoadJson(const std::string& name, Json::JsonNode* node, Json::IJsonFormatter* formatter,
                       const ErrorCallback& onFailedToLoadActive, const ErrorCallback& onFailedToLoadBackup) {
    if (!node) return false;
    std::unique_ptr<Json::IJsonFormatter> fallback;
    if (!formatter) formatter = (fallback = GetJsonFormatter(name, true)).get();
    return Load(
        name,
        [&](StorageFileStream& stream) {
            // The tree is parsed completely before `node` is touched, so a copy that does not
            // parse adds nothing and the backup is merged into an unchanged node.
            Json::JsonNodePtr root = formatter->Deserialize(stream);
            if (root) node->AddRange(*root);
        },
        onFailedToLoadActive, onFailedToLoadBackup);
}

bool Storage::LoadJson(const std::string& name, Json::JsonNode* node, const ErrorCallback& onFailedToLoadActive,
                       const ErrorCallback& onFailedToLoadBackup) {
    return LoadJson(name, node, nullptr, onFailedToLoadActive, onFailedToLoadBackup);
}

// Load's answer is dropped here, so null stands for a missing file as well as for copies that
// failed to load.
Json::JsonNodePtr Storage::LoadJson(const std::string& name, Json::IJsonFormatter* formatter) {
    std::unique_ptr<Json::IJsonFormatter> fallback;
    if (!formatter) formatter = (fallback = GetJsonFormatter(name, true)).get();
    Json::JsonNodePtr root;
    Load(
        name,
        [&](StorageFileStream& stream) {
            // When Deserialize throws, the assignment below does not happen, so the result is
            // cleared beforehand and no earlier tree can be returned.
            root = nullptr;
            root = formatter->Deserialize(stream);
        },
        [&](const std::exception&) { root = nullptr; }, [&](const std::exception&) { root = nullptr; });
    return root;
}

} // namespace Cairn
