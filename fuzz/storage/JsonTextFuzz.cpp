// Fuzz target for the lenient JSON text reader and the writer: any input must either
// parse or raise one of the model's errors, and whatever parses must write out and read
// back, the text settling after one round trip. Built by hand, outside the project build:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//       fuzz/storage/JsonTextFuzz.cpp storage/{JsonArena,JsonArray,JsonNode,JsonNumberText,\
//       JsonObject,JsonOrderedMap,JsonStringFormatter,JsonValue}.cpp -o json_text_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "storage/JsonExceptions.h"
#include "storage/JsonStringFormatter.h"

using namespace Cairn::Json;

namespace {

std::string Write(const JsonNodePtr& node, bool minify) {
    std::ostringstream out;
    JsonStringFormatter().Serialize(out, node, minify);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonNodePtr node;
    try {
        node = JsonNode::ParseJsonString(text);
    } catch (const FormatException&) {
        return 0;
    } catch (const DuplicateKeyException&) {
        return 0;
    }
    std::string minified;
    try {
        minified = Write(node, true);
    } catch (const InvalidCastException&) {
        return 0; // an Empty value (an unquoted token that read as no text)
    }
    const std::string pretty = Write(node, false);
    // Reals written with 7 or 15 digits may read back as another value, so the check is
    // that a second round trip is stable, not that the first one is exact.
    const std::string again = Write(JsonNode::ParseJsonString(minified), true);
    if (Write(JsonNode::ParseJsonString(again), true) != again) std::abort();
    if (Write(JsonNode::ParseJsonString(pretty), true) != again) std::abort();
    return 0;
}
