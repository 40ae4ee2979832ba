#include "storage/serialization/ObjectJsonSerializerBase.h"

#include "storage/serialization/EngineColorConverter.h"

namespace Cairn {

ObjectSerializer ObjectJsonSerializerBase::CreateDefaultSerializer(const JsonSerializerSettings* settings) const {
    JsonSerializerSettings effective;
    if (settings) effective = *settings;
    else if (SerializerSettings) effective = *SerializerSettings;
    effective.Converters.push_back(std::make_shared<EngineColorConverter>());
    return ObjectSerializer::FromSettings(&effective);
}

} // namespace Cairn
