#include "storage/serialization/ObjectJsonSerializer.h"

#include "storage/serialization/SerializerStreams.h"

namespace Cairn {

namespace {

std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view WithoutByteOrderMark(const std::vector<std::uint8_t>& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

} // namespace

void ObjectJsonSerializer::Serialize(std::ostream& stream, const ISerializableObject& value) {
    const std::string text = CreateDefaultSerializer(nullptr).ToJsonText(value);
    SerializerStreams::Write(stream, AsBytes(text));
}

std::shared_ptr<ISerializableObject> ObjectJsonSerializer::Deserialize(std::istream& stream, const DataType& type) {
    const std::vector<std::uint8_t> bytes = SerializerStreams::ReadToEnd(stream);
    return CreateDefaultSerializer(nullptr).FromJsonText(WithoutByteOrderMark(bytes), type);
}

std::string ObjectJsonSerializer::Serialize(const ISerializableObject& value) {
    return ObjectSerializer::FromSettings(nullptr).ToJsonText(value);
}

std::shared_ptr<ISerializableObject> ObjectJsonSerializer::Deserialize(const std::string& value, const DataType& type) {
    return ObjectSerializer::FromSettings(SerializerSettings.get()).FromJsonText(value, type);
}

} // namespace Cairn
