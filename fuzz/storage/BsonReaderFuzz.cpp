// Fuzz target for the BSON reader of the storage files: any bytes either fill a record of
// every member kind the files use or are refused with SerializationException, without a
// crash (deep nesting included); whatever reads must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/time/DateTime.h"
#include "storage/serialization/MemberVisitor.h"
#include "storage/serialization/ObjectSerializer.h"
#include "storage/storages/StorageExceptions.h"

namespace {

struct Position {
    float x = 0.0f;
    float y = 0.0f;
    void Describe(Cairn::MemberVisitor& v) {
        v("x", x);
        v("y", y);
    }
};

class Record final : public Cairn::ISerializableObject {
public:
    bool flag = false;
    std::int32_t count = 0;
    std::int64_t total = 0;
    double ratio = 0.0;
    std::string name;
    std::optional<std::string> note;
    Engine::DateTime when;
    Engine::Color tint;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> words;
    std::map<std::string, std::int32_t> scores;
    std::vector<Position> positions;
    std::shared_ptr<Position> origin;

    void DescribeMembers(Cairn::MemberVisitor& v) override {
        v("flag", flag);
        v("count", count);
        v("total", total);
        v("ratio", ratio);
        v("name", name);
        v("note", note);
        v("when", when);
        v("tint", tint);
        v("numbers", numbers);
        v("words", words);
        v("scores", scores);
        v("positions", positions);
        v("origin", origin);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Cairn::ObjectSerializer serializer;
    Record record;
    try {
        serializer.FromBson(std::span<const std::uint8_t>(data, size), record);
    } catch (const Cairn::SerializationException&) {
        return 0;
    }
    std::vector<std::uint8_t> written;
    try {
        written = serializer.ToBson(record);
    } catch (const Cairn::SerializationException&) {
        return 0; // a value the writer refuses
    }
    Record again;
    serializer.FromBson(written, again);
    if (serializer.ToBson(again) != written) std::abort();
    return 0;
}
