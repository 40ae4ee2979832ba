// Speed of the framework's JSON text format beside nlohmann-json and RapidJSON: parsing
// and writing strict JSON documents of 1 KB, 64 KB and 1 MB, generated deterministically
// (with escaped strings, \u escapes, surrogate pairs and raw UTF-8, as saved game text
// has), and typed reads through four-level paths. The Compare benchmarks report ratios of
// mean times as counters ("cairn_vs_rapidjson" of at least 0.6 is the parse goal). Writers
// leave the text in their own growable buffer (the formatter's, RapidJSON's StringBuffer);
// nlohmann-json's dump returns a string.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "storage/json/JsonObject.h"
#include "storage/json/JsonStringFormatter.h"

using namespace Cairn::Json;

namespace {

// A small deterministic generator, so every run and every library sees the same bytes.
class Lcg {
public:
    std::uint32_t Next() {
        _state = _state * 1664525u + 1013904223u;
        return _state >> 8;
    }

private:
    std::uint32_t _state = 20240601u;
};

// An array of records shaped like game data: ids, names, prices, flags, tags, a nested
// position and a free-text note; strict JSON, about `targetBytes` long.
std::string MakeDocument(std::size_t targetBytes) {
    static const char* const WORDS[] = {"red", "green", "blue", "sphere", "puzzle", "artwork", "pack", "gem"};
    static const char* const ESCAPED[] = {
        R"( \"quoted\" text)",         R"(\tC:\\games\\velmora)", R"( caf\u00e9 cr\u00e8me)",
        R"( \u4e2d\u6587 \u65e5\u672c)", R"( \ud83c\udfa8\ud83e\udde9)", " raw caf\xC3\xA9 \xE2\x9C\x93",
        R"(\r\n\u0001\/end)",         "",
    };
    Lcg random;
    std::string text = "[";
    char number[64];
    for (int i = 0; text.size() + 240 < targetBytes || i == 0; ++i) {
        if (i > 0) text += ',';
        text += "{\"id\":" + std::to_string(i);
        text += ",\"name\":\"artwork_" + std::to_string(random.Next() % 100000) + "\"";
        std::snprintf(number, sizeof(number), "%u.%02u", random.Next() % 1000, random.Next() % 100);
        text += ",\"price\":";
        text += number;
        text += ",\"active\":";
        text += (random.Next() % 3) ? "true" : "false";
        text += ",\"tags\":[\"";
        text += WORDS[random.Next() % 8];
        text += "\",\"";
        text += WORDS[random.Next() % 8];
        text += "\"],\"position\":{";
        const char* axes[] = {"\"x\":", ",\"y\":", ",\"z\":"};
        for (const char* axis : axes) {
            std::snprintf(number, sizeof(number), "%s%d.%04u", (random.Next() & 1) ? "-" : "",
                          static_cast<int>(random.Next() % 50), random.Next() % 10000);
            text += axis;
            text += number;
        }
        text += "},\"note\":\"";
        const unsigned words = 2 + random.Next() % 6;
        for (unsigned w = 0; w < words; ++w) {
            if (w) text += (random.Next() % 4) ? " " : "\\n";
            text += WORDS[random.Next() % 8];
        }
        // Quoted words, paths, accents and emoji, escaped as writers escape them or raw.
        text += ESCAPED[random.Next() % (sizeof(ESCAPED) / sizeof(ESCAPED[0]))];
        text += "\",\"count\":" + std::to_string(random.Next() % 1000000) + "}";
    }
    text += "]";
    return text;
}

const std::string& Document(std::int64_t kilobytes) {
    static std::string small = MakeDocument(1024);
    static std::string medium = MakeDocument(64 * 1024);
    static std::string large = MakeDocument(1024 * 1024);
    return kilobytes <= 1 ? small : kilobytes <= 64 ? medium : large;
}

JsonNodePtr ParseCairn(const std::string& text) { return JsonNode::ParseJsonString(text); }

nlohmann::json ParseNlohmann(const std::string& text) { return nlohmann::json::parse(text, nullptr, true, true); }

void ParseRapid(rapidjson::Document& document, const std::string& text) {
    document.Parse<rapidjson::kParseCommentsFlag>(text.data(), text.size());
}

// Each side writes into its own growable output buffer and leaves the text there, as the
// game's state files are written (the file gets the text from the formatter's buffer);
// the result is the text's size.
std::size_t WriteCairn(const JsonNodePtr& node) {
    JsonStringFormatter formatter;
    const std::string_view text = formatter.Write(node, true);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
    return text.size();
}

// Through a std::ostringstream, the formatter's stream interface, into a string.
std::size_t WriteCairnToStream(const JsonNodePtr& node) {
    std::ostringstream out;
    JsonStringFormatter formatter;
    formatter.Serialize(out, node, true);
    const std::string text = std::move(out).str();
    benchmark::DoNotOptimize(text.data());
    return text.size();
}

std::size_t WriteRapid(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
    benchmark::ClobberMemory();
    return buffer.GetSize();
}

void SizeArguments(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(64)->Arg(1024); }

// Mean single-run times of the three libraries over a Compare benchmark: every run counts,
// the slow ones too, as they do in the game.
struct MeanTimes {
    static constexpr int RUNS_IN_A_ROW = 4;

    struct Total {
        double seconds = 0.0;
        int runs = 0;
        double Mean() const { return runs ? seconds / runs : 0.0; }
    };
    Total cairn;
    Total nlohmann;
    Total rapid;

    template <typename F>
    void Measure(Total& total, F&& work) {
        for (int i = 0; i < RUNS_IN_A_ROW; ++i) {
            const auto start = std::chrono::steady_clock::now();
            work();
            total.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++total.runs;
        }
    }

    void Report(benchmark::State& state, std::size_t bytes) const {
        state.counters["cairn_vs_rapidjson"] = rapid.Mean() / cairn.Mean();
        state.counters["cairn_vs_nlohmann"] = nlohmann.Mean() / cairn.Mean();
        state.counters["cairn_MBps"] = static_cast<double>(bytes) / cairn.Mean() / 1e6;
        state.counters["rapidjson_MBps"] = static_cast<double>(bytes) / rapid.Mean() / 1e6;
        state.counters["nlohmann_MBps"] = static_cast<double>(bytes) / nlohmann.Mean() / 1e6;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------------

void BM_ParseCairn(benchmark::State& state) {
    const std::string& text = Document(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ParseCairn(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCairn)->Apply(SizeArguments);

void BM_ParseNlohmann(benchmark::State& state) {
    const std::string& text = Document(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ParseNlohmann(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseNlohmann)->Apply(SizeArguments);

void BM_ParseRapidJson(benchmark::State& state) {
    const std::string& text = Document(state.range(0));
    for (auto _ : state) {
        rapidjson::Document document;
        ParseRapid(document, text);
        benchmark::DoNotOptimize(document.IsArray());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRapidJson)->Apply(SizeArguments);

// All three on the same input. Each iteration runs every library several times in a row,
// so the others' use of the heap and caches leaks little into its number; counters are
// ratios of the mean times over the run (above 1: faster).
void BM_ParseCompare(benchmark::State& state) {
    const std::string& text = Document(state.range(0));
    MeanTimes times;
    for (auto _ : state) {
        times.Measure(times.cairn, [&] { benchmark::DoNotOptimize(ParseCairn(text)); });
        times.Measure(times.nlohmann, [&] { benchmark::DoNotOptimize(ParseNlohmann(text)); });
        times.Measure(times.rapid, [&] {
            rapidjson::Document document;
            ParseRapid(document, text);
            benchmark::DoNotOptimize(document.IsArray());
        });
    }
    times.Report(state, text.size());
}
BENCHMARK(BM_ParseCompare)->Apply(SizeArguments);

// ---------------------------------------------------------------------------------------
// Writing (minified)
// ---------------------------------------------------------------------------------------

void BM_WriteCairn(benchmark::State& state) {
    const JsonNodePtr tree = ParseCairn(Document(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) bytes += WriteCairn(tree);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteCairn)->Apply(SizeArguments);

// The same through a std::ostringstream, the formatter's stream interface.
void BM_WriteCairnStream(benchmark::State& state) {
    const JsonNodePtr tree = ParseCairn(Document(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) bytes += WriteCairnToStream(tree);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteCairnStream)->Apply(SizeArguments);

void BM_WriteNlohmann(benchmark::State& state) {
    const nlohmann::json tree = ParseNlohmann(Document(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = tree.dump();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteNlohmann)->Apply(SizeArguments);

void BM_WriteRapidJson(benchmark::State& state) {
    rapidjson::Document tree;
    ParseRapid(tree, Document(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) bytes += WriteRapid(tree);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteRapidJson)->Apply(SizeArguments);

void BM_WriteCompare(benchmark::State& state) {
    const std::string& source = Document(state.range(0));
    const JsonNodePtr cairnTree = ParseCairn(source);
    const nlohmann::json nlohmannTree = ParseNlohmann(source);
    rapidjson::Document rapidTree;
    ParseRapid(rapidTree, source);
    MeanTimes times;
    for (auto _ : state) {
        times.Measure(times.cairn, [&] { benchmark::DoNotOptimize(WriteCairn(cairnTree)); });
        times.Measure(times.nlohmann, [&] { benchmark::DoNotOptimize(nlohmannTree.dump()); });
        times.Measure(times.rapid, [&] { benchmark::DoNotOptimize(WriteRapid(rapidTree)); });
    }
    times.Report(state, source.size());
}
BENCHMARK(BM_WriteCompare)->Apply(SizeArguments);

// ---------------------------------------------------------------------------------------
// Typed path reads
// ---------------------------------------------------------------------------------------

// 1,000,000 reads per iteration of `OptInt32FromPath` four levels deep, over objects of
// eight entries per level, cycling through sixteen paths (hits and misses).
void BM_PathReads(benchmark::State& state) {
    static const char* const LEVEL[] = {"player", "progress", "artworks", "settings", "stats", "achievements", "gems", "ads"};
    JsonObject root;
    std::vector<std::string> paths;
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) {
            for (int c = 0; c < 8; ++c) {
                for (int d = 0; d < 8; ++d) {
                    const std::string path = std::string(LEVEL[a]) + "." + LEVEL[b] + "/" + LEVEL[c] + "." + LEVEL[d];
                    root.SetInt32ToPath(path, a * 1000 + b * 100 + c * 10 + d);
                }
            }
        }
    }
    for (int i = 0; i < 15; ++i) {
        paths.push_back(std::string(LEVEL[i % 8]) + "/" + LEVEL[(i * 3) % 8] + "." + LEVEL[(i * 5) % 8] + "." + LEVEL[(i * 7) % 8]);
    }
    paths.push_back("player.progress.missing.value");
    constexpr int READS = 1000000;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < READS; ++i) sum += root.OptInt32FromPath(paths[i & 15], -1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * READS);
}
BENCHMARK(BM_PathReads)->Unit(benchmark::kMillisecond);
