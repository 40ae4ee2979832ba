// The framework's older file store: named files in the app's internal storage folder, each
// with up to three copies (active, backup "_old", temporary "_tmp"). A save writes the
// temporary copy and, once it is complete and synced, the active copy becomes the backup
// and the temporary one the active; a load reads the active copy and falls back to the
// backup. Content is raw binary records, XML streams, XML documents or JSON trees (the
// binary JSON format by default).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "storage/json/JsonFormatter.h"
#include "storage/json/JsonNode.h"
#include "storage/serialization/XmlStreams.h"

namespace Cairn {

// Which copy of a named file.
enum class StorageScope : std::int32_t {
    Active = 0, // the name itself
    Backup = 1, // "_old" before the extension
    Temp = 2,   // "_tmp" before the extension
};

// A data class stored as a raw binary record.
class IBinarySerializable {
public:
    virtual ~IBinarySerializable() = default;
    virtual void Serialize(std::ostream& writer) = 0;
    // `version` is -1: the files carry none.
    virtual void Deserialize(std::istream& reader, int version) = 0;
};

// A data class stored as an XML stream.
class IXmlSerializable {
public:
    virtual ~IXmlSerializable() = default;
    virtual void Serialize(XmlWriter& writer) = 0;
    // `version` is -1: the files carry none.
    virtual void Deserialize(XmlReader& reader, int version) = 0;
};

// A data class stored as an XML document.
class IXmlDocumentSerializable {
public:
    virtual ~IXmlDocumentSerializable() = default;
    virtual void Serialize(XmlDocument& xml) = 0;
    virtual void Deserialize(const XmlDocument& xml) = 0;
};

// A data class that writes itself into a JSON tree and reads itself back.
class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    virtual void Serialize(Json::JsonNode& node) = 0;
    virtual void Deserialize(const Json::JsonNode& node) = 0;
};

// One copy of a named file opened through the store. A stream made by Create collects what
// is written and, on Close, writes it to the temporary copy, syncs it and activates it;
// one made by Open holds the copy's bytes for reading.
class StorageFileStream : public std::iostream {
public:
    ~StorageFileStream() override;

    // Empties (or creates) the temporary copy of `name` and opens a stream that activates
    // on Close. IOException when the copy cannot be made.
    static std::unique_ptr<StorageFileStream> Create(const std::string& name);
    // Reads copy `scope` of `name`. IOException when it cannot be read.
    static std::unique_ptr<StorageFileStream> Open(const std::string& name, StorageScope scope);

    // For a written stream: the bytes go to the temporary copy, which is synced, then the
    // copies are activated (IOException on a failed step, nothing activated then). A second
    // Close does nothing.
    void Close();
    // Closes a written stream without writing or activating anything.
    void Abandon();

    const std::string& FileName() const { return _filename; }

private:
    StorageFileStream(std::string filename, bool activateOnClose);

    std::stringbuf _buffer;
    std::string _filename;
    bool _activateOnClose;
    bool _closed = false;
};

// The static store. `name` is always the store name; scopes pick its copies. File-system
// errors of the copy, move and delete operations and of saves raise IOException; a failed
// save never activates.
class Storage {
public:
    using StreamAction = std::function<void(StorageFileStream&)>;
    using ErrorCallback = std::function<void(const std::exception&)>;

    Storage() = delete;

    // The copy's file name: player.dat gives player.dat, player_old.dat, player_tmp.dat; a
    // name without extension, save, gives save_old and save_tmp. The folder part stays.
    // NotSupportedException "StorageScope '{0}' is not supported." for any other scope.
    static std::string GetFileName(const std::string& name, StorageScope scope);
    // The copy's path under the foundation's internal storage folder (a rooted name
    // replaces the folder).
    static std::string GetFilePath(const std::string& name, StorageScope scope);

    // The active or the backup copy exists.
    static bool FileExists(const std::string& name);
    static bool FileExists(const std::string& name, StorageScope scope);

    // Active to active (with `overwrite`), then the source's backup over the destination's,
    // or the destination's backup deleted when the source has none.
    static void Copy(const std::string& srcName, const std::string& dstName, bool overwrite);
    static void Copy(const std::string& srcName, StorageScope srcScope, const std::string& dstName, StorageScope dstScope, bool overwrite);
    // Active to active (IOException when the destination's active copy exists), the
    // destination's backup deleted, then the source's backup moved over.
    static void Move(const std::string& srcName, const std::string& dstName);
    // False when the source is missing or the destination exists without `overwrite`.
    static bool Move(const std::string& srcName, StorageScope srcScope, const std::string& dstName, StorageScope dstScope, bool overwrite);
    // The active and the backup copy, each when present; a temporary copy stays.
    static void Delete(const std::string& name);
    static void Delete(const std::string& name, StorageScope scope);
    // The active copy becomes the backup, the temporary one the active.
    static void Activate(const std::string& name);

    // Writes a new version through `action`. When `action` raises, nothing is activated
    // and the error passes on.
    static void Save(const std::string& name, const StreamAction& action);
    // Reads one copy: 0 loaded, 1 missing (silently), 2 failed (logged; `onError` gets the
    // error; the file is left as it is). NotSupportedException passes to the caller.
    static int Load(const std::string& name, StorageScope scope, const StreamAction& action, const ErrorCallback& onError);
    // The active copy, else the backup. True when a copy was read, or when neither copy
    // exists; false when a copy failed and no other could be read in its place (a broken
    // active copy without a backup included).
    static bool Load(const std::string& name, const StreamAction& action, const ErrorCallback& onFailedToLoadActive,
                     const ErrorCallback& onFailedToLoadBackup);

    // Binary record content; a null instance deletes the file on save, loads nothing.
    static void SaveBinary(const std::string& name, IBinarySerializable* instance);
    static bool LoadBinary(const std::string& name, IBinarySerializable* instance, const ErrorCallback& onFailedToLoadActive,
                           const ErrorCallback& onFailedToLoadBackup);

    // XML stream content (XmlWriter's layout); a null instance deletes the file on save,
    // loads nothing. The writer is closed (open elements ended) before the copy is
    // activated; a writer error, or a document without a root element, activates nothing.
    static void SaveXml(const std::string& name, IXmlSerializable* instance);
    static bool LoadXml(const std::string& name, IXmlSerializable* instance, const ErrorCallback& onFailedToLoadActive,
                        const ErrorCallback& onFailedToLoadBackup);
    // XML document content: the instance fills a new document before any file is touched,
    // which is then written (WriteXmlDocument's layout). Loading reads the document whole
    // (refusing a document type declaration) before the instance reads it.
    static void SaveXmlDocument(const std::string& name, IXmlDocumentSerializable* instance);
    static bool LoadXmlDocument(const std::string& name, IXmlDocumentSerializable* instance, const ErrorCallback& onFailedToLoadActive,
                                const ErrorCallback& onFailedToLoadBackup);

    // Always a new binary JSON formatter, whatever the arguments.
    static std::unique_ptr<Json::IJsonFormatter> GetJsonFormatter(const std::string& name, bool fallbackToBin);
    // Writes the tree with `formatter` (null: the binary one); a null node deletes the file.
    static void SaveJson(const std::string& name, const Json::JsonNodePtr& node, Json::IJsonFormatter* formatter = nullptr);
    // Merges the stored object into `node` (null: nothing happens, false). A stored root of
    // another kind counts as a failed copy. Answers as Load.
    static bool LoadJson(const std::string& name, Json::JsonNode* node, Json::IJsonFormatter* formatter,
                         const ErrorCallback& onFailedToLoadActive, const ErrorCallback& onFailedToLoadBackup);
    static bool LoadJson(const std::string& name, Json::JsonNode* node, const ErrorCallback& onFailedToLoadActive,
                         const ErrorCallback& onFailedToLoadBackup);
    // The stored tree of the active copy, else of the backup, else null.
    static Json::JsonNodePtr LoadJson(const std::string& name, Json::IJsonFormatter* formatter = nullptr);
};

} // namespace Cairn
