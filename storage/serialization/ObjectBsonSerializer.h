// The serializer of the platform storage files: one BSON document per object, or the same
// bytes as Base64 text.
#pragma once

#include "storage/serialization/ISerializer.h"
#include "storage/serialization/ObjectJsonSerializerBase.h"

namespace Cairn {

// BSON in both forms; the colour converter takes part in both.
class ObjectBsonSerializer : public ObjectJsonSerializerBase, public IStreamSerializer, public IStringSerializer {
public:
    using ObjectJsonSerializerBase::ObjectJsonSerializerBase;

    // Writes the value as one BSON document and flushes the stream.
    void Serialize(std::ostream& stream, const ISerializableObject& value) override;
    // Reads one BSON document (the whole rest of the stream).
    std::shared_ptr<ISerializableObject> Deserialize(std::istream& stream, const DataType& type) override;
    // The document's bytes in standard Base64, without line breaks.
    std::string Serialize(const ISerializableObject& value) override;
    std::shared_ptr<ISerializableObject> Deserialize(const std::string& value, const DataType& type) override;
};

} // namespace Cairn
