// Fuzz target for the binary JSON reader and writer: any input must either read or raise
// one of the format's errors, without a crash and without an allocation sized by a forged
// count or length, and whatever reads must write out and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "storage/json/JsonBinaryFormatter.h"
#include "storage/json/JsonExceptions.h"

using namespace Cairn::Json;

namespace {

std::string Write(const JsonNodePtr& node) {
    std::ostringstream out;
    JsonBinaryFormatter().Serialize(out, node);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    JsonNodePtr node;
    std::size_t consumed = 0;
    try {
        node = JsonBinaryFormatter().Deserialize(bytes, &consumed);
    } catch (const EndOfStreamException&) {
        return 0;
    } catch (const FormatException&) {
        return 0;
    } catch (const DuplicateKeyException&) {
        return 0;
    }
    if (consumed > size) std::abort();
    // Every value the reader makes can be written, and a written tree reads back the same.
    const std::string once = Write(node);
    std::size_t again = 0;
    if (Write(JsonBinaryFormatter().Deserialize(once, &again)) != once || again != once.size()) std::abort();
    return 0;
}
