// Fuzz target for the framework data file "cairn_data" with its segments: any bytes either
// read as the file (segments of registered classes only, anything else skipped) or are
// refused with SerializationException, without a crash; what reads writes out and reads
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/GeoLocationCache.h"
#include "storage/savedata/CairnHostData.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/storages/StorageExceptions.h"

namespace {

// A second segment class beside the game's own, so lists of several classes are read.
class CounterSegment final : public Cairn::CairnHostDataSegmentSingleton<CounterSegment> {
public:
    int Count = 0;
    std::vector<std::string> Names;
    void ResetToDefault() override { Count = 7; }
    void DescribeMembers(Cairn::MemberVisitor& v) override {
        v("count", Count);
        v("names", Names);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    Cairn::CairnHostData::RegisterSegmentClass<Cairn::GeoLocations::GeoLocationCache>();
    Cairn::CairnHostData::RegisterSegmentClass<CounterSegment>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Cairn::ObjectSerializer serializer;
    Cairn::CairnHostData file;
    try {
        serializer.FromBson(std::span<const std::uint8_t>(data, size), file);
    } catch (const Cairn::SerializationException&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = serializer.ToBson(file);
    Cairn::CairnHostData again;
    serializer.FromBson(written, again);
    if (serializer.ToBson(again) != written) std::abort();
    return 0;
}
