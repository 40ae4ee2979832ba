// The serializer of JSON text: UTF-8 without byte-order mark and without indentation, read
// back with or without a byte-order mark.
#pragma once

#include "storage/serialization/ISerializer.h"
#include "storage/serialization/ObjectJsonSerializerBase.h"

namespace Cairn {

// JSON in both forms. The stream form uses the colour converter; the string form uses only
// the global defaults when writing and SerializerSettings when reading.
class ObjectJsonSerializer : public ObjectJsonSerializerBase, public IStreamSerializer, public IStringSerializer {
public:
    using ObjectJsonSerializerBase::ObjectJsonSerializerBase;

    void Serialize(std::ostream& stream, const ISerializableObject& value) override;
    std::shared_ptr<ISerializableObject> Deserialize(std::istream& stream, const DataType& type) override;
    std::string Serialize(const ISerializableObject& value) override;
    std::shared_ptr<ISerializableObject> Deserialize(const std::string& value, const DataType& type) override;
};

} // namespace Cairn
