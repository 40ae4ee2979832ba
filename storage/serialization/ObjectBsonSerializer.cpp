#include "storage/serialization/ObjectBsonSerializer.h"

#include "storage/serialization/Base64.h"
#include "storage/serialization/SerializerStreams.h"

namespace Cairn {

void ObjectBsonSerializer::Serialize(std::ostream& stream, const ISerializableObject& value) {
    const std::vector<std::uint8_t> bytes = CreateDefaultSerializer(nullptr).ToBson(value);
    SerializerStreams::Write(stream, bytes);
}

std::shared_ptr<ISerializableObject> ObjectBsonSerializer::Deserialize(std::istream& stream, const DataType& type) {
    const std::vector<std::uint8_t> bytes = SerializerStreams::ReadToEnd(stream);
    return CreateDefaultSerializer(nullptr).FromBson(bytes, type);
}

std::string ObjectBsonSerializer::Serialize(const ISerializableObject& value) {
    return Base64::Encode(CreateDefaultSerializer(nullptr).ToBson(value));
}

std::shared_ptr<ISerializableObject> ObjectBsonSerializer::Deserialize(const std::string& value, const DataType& type) {
    const std::vector<std::uint8_t> bytes = Base64::Decode(value);
    return CreateDefaultSerializer(nullptr).FromBson(bytes, type);
}

} // namespace Cairn
