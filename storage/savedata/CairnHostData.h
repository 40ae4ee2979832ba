// The framework data file "cairn_data": one shared storage file holding a list of typed
// segments, each owned by a framework service (for this game, the geolocation cache). It is
// saved with every other loaded storage file at each LatePause.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "storage/json/JsonConverter.h"
#include "storage/savedata/CairnHostDataSegment.h"
#include "storage/serialization/DataType.h"
#include "storage/storages/StorageFileSingleton.h"

namespace Cairn {

// The framework data file, reached through CairnHostData::Instance(). Main thread only.
//
// Which class a stored segment becomes is decided only by a fixed registry of segment
// classes (RegisterSegmentClass), never by the file alone: an element whose "$type" names
// no registered segment class is skipped on reading, logged, and dropped at the next save.
class CairnHostData final : public StorageFileSingleton<CairnHostData> {
public:
    using Segments = std::vector<std::shared_ptr<CairnHostDataSegment>>;

    // The file id, also the file name without its "bson" extension.
    static constexpr const char* FILE_ID = "cairn_data";

    // Reads "$dataSegments": each object element whose "$type" names a registered segment
    // class becomes a segment of that class; other elements are skipped (an unregistered
    // name is logged). An element without a "$type" text, or a value that is not an array,
    // fails the read of the whole file. Never writes: the list is written by the default
    // rules, with item type names.
    class DataSegmentsCollectionJsonConverter final : public JsonConverter {
    public:
        // Not used (CanWrite is false); throws std::logic_error.
        void WriteJson(nlohmann::ordered_json& writer, const void* value, const ObjectSerializer& serializer) const override;
        void ReadJson(const nlohmann::ordered_json& reader, const std::type_info& type, void* value,
                      const ObjectSerializer& serializer) const override;
        // True for the segment list (and for the list that may be absent).
        bool CanConvert(const std::type_info& type) const override;
        bool CanWrite() const override { return false; }
    };

    CairnHostData() = default;

    // Creates the list when there is none and appends `segment` (a null segment is ignored).
    void RegisterDataSegment(std::shared_ptr<CairnHostDataSegment> segment);
    // A copy of the list, or none while there is no list.
    std::optional<Segments> GetDataSegments() const;

    // The first segment of the list that is a T, or null (also while there is no list).
    template <class T>
    std::shared_ptr<T> FindDataSegment() const;
    // FindDataSegment<T>; when that gives none, a new T reset to its defaults is appended
    // and returned. Registers T as a segment class.
    template <class T>
    std::shared_ptr<T> GetOrCreateDataSegment();

    // Resets every segment of the list, in order; nothing while there is no list.
    void ResetToDefault() override;
    void DescribeMembers(MemberVisitor& v) override;

    // Makes T (a segment class with a parameterless constructor) known to the reader of the
    // file. Segment classes register themselves when they are first used; a class whose
    // stored segment must survive a run that never touches it registers at start-up too.
    template <class T>
    static void RegisterSegmentClass();
    // The registered segment class that "$type" text names ("Full.Name" or "Full.Name,
    // Module" of this program's module), or null.
    static const DataType* FindSegmentClass(std::string_view typeName);

protected:
    // "cairn_data" on the platform file system, scope Native, previous copy kept.
    StorageFileDefinitionPtr GetFileDefinition() const override;

private:
    static void RegisterSegmentClass(const DataType& type);

    std::optional<Segments> _dataSegments;
};

template <class T>
void CairnHostData::RegisterSegmentClass() {
    static_assert(std::is_base_of_v<CairnHostDataSegment, T>, "a segment class derives from CairnHostDataSegment");
    // Once per class; later calls cost nothing.
    static const bool registered = [] {
        RegisterSegmentClass(DataType::Of<T>());
        return true;
    }();
    (void)registered;
}

template <class T>
std::shared_ptr<T> CairnHostData::FindDataSegment() const {
    if (!_dataSegments) return nullptr;
    for (const auto& segment : *_dataSegments) {
        if (auto typed = std::dynamic_pointer_cast<T>(segment)) return typed;
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> CairnHostData::GetOrCreateDataSegment() {
    RegisterSegmentClass<T>();
    if (auto found = FindDataSegment<T>()) return found;
    auto created = std::make_shared<T>();
    created->ResetToDefault();
    RegisterDataSegment(created);
    return created;
}

} // namespace Cairn

#include "storage/savedata/CairnHostDataSegmentSingleton.h"
