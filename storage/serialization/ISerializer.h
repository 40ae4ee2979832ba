// The serializer protocols the storages pick from: a stream form for files, a string form
// for key-value entries. A serializer may offer both.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "storage/serialization/DataType.h"
#include "storage/serialization/MemberVisitor.h"

namespace Cairn {

// Marker of every serializer.
class ISerializer {
public:
    virtual ~ISerializer() = default;
};

// Objects to and from a byte stream. Failures throw (IOException from the stream,
// SerializationException for the data); the caller owns and closes the stream.
class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(std::ostream& stream, const ISerializableObject& value) = 0;
    // A new object of `type` read from the rest of the stream.
    virtual std::shared_ptr<ISerializableObject> Deserialize(std::istream& stream, const DataType& type) = 0;
};

// Objects to and from text. Failures throw SerializationException.
class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const ISerializableObject& value) = 0;
    virtual std::shared_ptr<ISerializableObject> Deserialize(const std::string& value, const DataType& type) = 0;
};

} // namespace Cairn
