/*
 * Stores segments of different classes in one file and rebuilds each from the class name written
 * beside it. On reading, DescribeMembers hands the list to the converter, which looks up each
 * "$type" with FindSegmentClass and lets the serializer build the object. Writing goes through the
 * default rules instead. The class registry is shared by the whole process while the list belongs
 * to the instance, so a class has to be registered before the file is read for its segment to be
 * kept.
 */
#include "storage/savedata/CairnHostData.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/storages/PlatformFileSystemStorageFileDefinition.h"
#include "storage/storages/StorageExceptions.h"

namespace Cairn {

namespace {

// Segment classes by full name. Filled by code only; descriptions live for the process.
std::map<std::string, const DataType*, std::less<>>& SegmentClasses() {
    // A function-local static is built on first use, so registration works even during static
    // initialization. The transparent std::less<> lets find take a string_view without building a
    // std::string.
    static std::map<std::string, const DataType*, std::less<>> classes;
    return classes;
}

// Strips spaces only, not tabs or line breaks. The result views the caller's characters and is
// valid no longer than they are.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The options of "$dataSegments": each item names its class, an absent list is left out,
// and the list is read by the converter.
const MemberOptions& DataSegmentsOptions() {
    // The options are given the converter's address, so the converter is static too and declared
    // first, which makes it outlive them.
    static const CairnHostData::DataSegmentsCollectionJsonConverter converter;
    static const MemberOptions options{&converter, true, true};
    return options;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Segment list
// ---------------------------------------------------------------------------------------

void CairnHostData::RegisterDataSegment(std::shared_ptr<CairnHostDataSegment> segment) {
    if (!segment) return;
    // No list and an empty list are different states; the first segment turns one into the other.
    // Duplicates are not filtered: a second segment of the same class is appended, and
    // FindDataSegment keeps returning the first.
    if (!_dataSegments) _dataSegments.emplace();
    _dataSegments->push_back(std::move(segment));
}

// The vector is copied but the segments are shared: changing a segment through the copy changes
// the stored one, while adding to the copy does not.
std::optional<CairnHostData::Segments> CairnHostData::GetDataSegments() const { return _dataSegments; }

void CairnHostData::ResetToDefault() {
    if (!_dataSegments) return;
    // No null check is needed, because RegisterDataSegment and the converter both keep null
    // segments out of the list.
    for (const auto& segment : *_dataSegments) segment->ResetToDefault();
}

void CairnHostData::DescribeMembers(MemberVisitor& v) {
    if (v.IsReading()) {
        // Absent from the file: the list stays none.
        v("$dataSegments", _dataSegments, DataSegmentsOptions());
    } else if (_dataSegments) {
        // Writing passes the plain vector where reading passes the optional, which is why
        // CanConvert accepts both types. With no list, the member is not visited at all.
        v("$dataSegments", *_dataSegments, DataSegmentsOptions());
    }
    StorageFileSingleton<CairnHostData>::DescribeMembers(v);
}

StorageFileDefinitionPtr CairnHostData::GetFileDefinition() const {
    return std::make_shared<PlatformFileSystemStorageFileDefinition>(FILE_ID, &DataType::Of<CairnHostData>(),
                                                                     FileSystemStorageScope::Native, BackupMode::KeepPreviousCopy);
}

// ---------------------------------------------------------------------------------------
// Segment classes
// ---------------------------------------------------------------------------------------

void CairnHostData::RegisterSegmentClass(const DataType& type) { SegmentClasses().insert_or_assign(type.FullName(), &type); }

const DataType* CairnHostData::FindSegmentClass(std::string_view typeName) {
    const std::size_t comma = typeName.find(',');
    const std::string_view fullName = Trimmed(typeName.substr(0, comma));
    // Everything after the first comma is compared as the module name, so a further
    // comma-separated part makes the lookup fail. Without a comma, the whole text is the class
    // name and no module is checked.
    if (comma != std::string_view::npos && Trimmed(typeName.substr(comma + 1)) != DataType::MODULE_NAME) return nullptr;
    const auto& classes = SegmentClasses();
    const auto found = classes.find(fullName);
    return found == classes.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------
// DataSegmentsCollectionJsonConverter
// ---------------------------------------------------------------------------------------

void CairnHostData::DataSegmentsCollectionJsonConverter::WriteJson(nlohmann::ordered_json&, const void*,
                                                                   const ObjectSerializer&) const {
    throw std::logic_error("DataSegmentsCollectionJsonConverter does not write; the segment list is written by the default rules.");
}

bool CairnHostData::DataSegmentsCollectionJsonConverter::CanConvert(const std::type_info& type) const {
    return type == typeid(Segments) || type == typeid(std::optional<Segments>);
}

void CairnHostData::DataSegmentsCollectionJsonConverter::ReadJson(const nlohmann::ordered_json& reader, const std::type_info& type,
                                                                  void* value, const ObjectSerializer& serializer) const {
    // The void pointer carries no type of its own, so this test is what makes the casts at the end
    // valid.
    if (!CanConvert(type)) throw SerializationException("DataSegmentsCollectionJsonConverter cannot read into this type.");
    if (!reader.is_array()) throw SerializationException("The data segments of the framework data file must be an array.");
    // Filled locally and moved out at the end, so an exception partway leaves the caller's list
    // untouched.
    Segments segments;
    for (const auto& element : reader) {
        if (!element.is_object()) continue;
        const auto typeName = element.find("$type");
        if (typeName == element.end() || !typeName->is_string()) {
            throw SerializationException("A data segment of the framework data file has no \"$type\".");
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        const DataType* segmentClass = FindSegmentClass(name);
        if (!segmentClass) {
            Engine::Debug::LogError("CairnHostData: skipped the data segment of unknown type '" + name + "'.");
            continue;
        }
        // A null result, or an object that is no segment, is dropped here.
        auto segment = std::dynamic_pointer_cast<CairnHostDataSegment>(serializer.FromJsonTree(element, *segmentClass));
        if (segment) segments.push_back(std::move(segment));
    }
    // An empty JSON array gives a present list with no segments, not an absent one.
    if (type == typeid(Segments)) {
        *static_cast<Segments*>(value) = std::move(segments);
    } else {
        *static_cast<std::optional<Segments>*>(value) = std::move(segments);
    }
}

} // namespace Cairn
