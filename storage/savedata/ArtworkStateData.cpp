/*
 * Turns an artwork's play state into JSON and back, and fits it to the mesh it belongs to.
 * Progress is indexed by polygon number and History holds such numbers, so PolygonCount is the
 * shared measure: Create sizes a new record with it and Validate adjusts a stored one. ReadJson
 * compares nothing with a mesh, so a record read from a file is sure to have the mesh's length
 * only after Validate. The source of records for missing files sits in the runtime's service
 * state, apart from the records.
 */
#include "storage/savedata/ArtworkStateData.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/CharConv.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/ServiceState.h"
#include "storage/json/JsonArray.h"
#include "storage/json/JsonObject.h"
#include "storage/json/JsonValue.h"

namespace {

using Cairn::Json::JsonArray;
using Cairn::Json::JsonNode;
using Cairn::Json::JsonNodePtr;
using Cairn::Json::JsonObject;
using Cairn::Json::JsonValue;

// A float as the double whose shortest text is the float's own shortest text, so the file
// reads "0.1" rather than "0.100000001490116" and the reader rounds it back to the same
// float.
double TextFaithful(float value) {
    // The float overload of to_chars picks the shortest digits that identify the float: 0.1f
    // becomes "0.1", which then parses to the double 0.1. Widening the float directly would carry
    // its rounding error into the file.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double faithful = value;
    // to_chars writes no terminator, so written.ptr marks the end of the text. If formatting
    // fails, the plainly widened value is returned.
    if (written.ec == std::errc()) Engine::FromChars(buffer, written.ptr, faithful);
    return faithful;
}

JsonNodePtr ProgressNode(const std::vector<float>& progress) {
    auto array = std::make_shared<JsonArray>();
    array->GetCollection().reserve(progress.size());
    for (const float value : progress) array->Add(std::make_shared<JsonValue>(TextFaithful(value)));
    return array;
}

JsonNodePtr HistoryNode(const std::vector<int>& history) {
    auto array = std::make_shared<JsonArray>();
    array->GetCollection().reserve(history.size());
    for (const int value : history) array->Add(std::make_shared<JsonValue>(static_cast<std::int32_t>(value)));
    return array;
}

// An absent element (JSON null) reads as zero.
std::vector<float> ReadProgress(const JsonNode& node) {
    // Built apart from the record, so a conversion that throws midway leaves the record's Progress
    // as it was.
    std::vector<float> progress;
    const JsonArray& array = node.ToArray();
    progress.reserve(array.GetCollection().size());
    for (const JsonNodePtr& item : array) progress.push_back(item ? item->ToSingle() : 0.0f);
    return progress;
}

std::vector<int> ReadHistory(const JsonNode& node) {
    std::vector<int> history;
    const JsonArray& array = node.ToArray();
    history.reserve(array.GetCollection().size());
    for (const JsonNodePtr& item : array) history.push_back(item ? item->ToInt32() : 0);
    return history;
}

// The source the current runtime's game registered.
struct MissingFileSlot {
    ArtworkStateData::MissingFileSource source;
};

ArtworkStateData::MissingFileSource& MissingFiles() { return Engine::ServiceState<MissingFileSlot>().source; }

} // namespace

std::unique_ptr<ArtworkStateData> ArtworkStateData::Create(const std::string& name, const Engine::Mesh* mesh) {
    auto state = std::make_unique<ArtworkStateData>();
    state->name = name;
    state->Progress.assign(mesh ? static_cast<std::size_t>(PolygonCount(*mesh)) : 0, 0.0f);
    return state;
}

// With 8 vertices of ids 0,0,0,0,1,1,1,1 and 12 indices the first run is 4, giving 12 / 6 = 2
// polygons. With 12 vertices of ids 0,0,0,1,1,1 and so on and 12 indices the run is 3, giving 12 /
// 3 = 4, although 12 vertices are also a multiple of 4.
int ArtworkStateData::PolygonCount(const Engine::Mesh& mesh) {
    const std::vector<Engine::Vector3>& ids = mesh.Normals();
    const int vertexCount = mesh.VertexCount();
    bool fourCorners = vertexCount > 0 && vertexCount % 4 == 0;
    // Ids count only when there is one per vertex; their answer then replaces the guess from the
    // vertex count. The test for a positive count also keeps ids[0] in range.
    if (vertexCount > 0 && ids.size() == static_cast<std::size_t>(vertexCount)) {
        const int first = static_cast<int>(ids[0].x);
        int run = 1;
        while (run < vertexCount && static_cast<int>(ids[static_cast<std::size_t>(run)].x) == first) ++run;
        fourCorners = run == 4;
    }
    const int perPolygon = fourCorners ? TRIANGLIES_VERTICLES_COUNT : TRIANGLE_POLYGON_INDICES;
    return static_cast<int>(mesh.Triangles().size()) / perPolygon;
}

void ArtworkStateData::SetMissingFileSource(MissingFileSource source) { MissingFiles() = std::move(source); }

std::unique_ptr<ArtworkStateData> ArtworkStateData::CreateForMissingFile(const std::string& name) {
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    const MissingFileSource& source = MissingFiles();
    return source ? source(name) : nullptr;
}

void ArtworkStateData::Validate(const Engine::Mesh& mesh) {
    const auto polygonCount = static_cast<std::size_t>(PolygonCount(mesh));
    if (Progress.size() != polygonCount) {
        std::vector<float> resized(polygonCount, 0.0f);
        // The smaller length bounds the copy on both sides: growing from 3 to 5 entries leaves two
        // zeros at the end, shrinking from 5 to 3 drops the last two.
        std::copy_n(Progress.begin(), std::min(polygonCount, Progress.size()), resized.begin());
        Progress = std::move(resized);
    }
    // Counted after the resize, so polygons cut off above no longer count as filled. The match is
    // exact: 0.99 is still unfilled.
    const auto filled = static_cast<std::size_t>(std::count(Progress.begin(), Progress.end(), 1.0f));
    // Negative numbers cannot name a polygon either.
    std::erase_if(History, [&](int polygon) { return polygon < 0 || static_cast<std::size_t>(polygon) >= polygonCount; });
    // With Progress {1, 0, 1}, a History of {2, 0} has the right count and keeps its order. A
    // History of {2} is one short, so it is cleared and rebuilt below as {0, 2}, in ascending
    // polygon number.
    if (History.size() != filled) History.clear();
    if (History.empty()) {
        for (std::size_t i = 0; i < Progress.size(); ++i)
            if (Progress[i] == 1.0f) History.push_back(static_cast<int>(i));
    }
}

void ArtworkStateData::WriteJson(JsonObject& root) const {
    // ReadJson skips null members, so an empty name comes back as the default empty string.
    if (name.empty()) {
        root.Set("name", nullptr);
    } else {
        root.Set("name", name);
    }
    root.Set("Progress", ProgressNode(Progress));
    root.Set("Edited", Edited);
    root.Set("History", HistoryNode(History));
    root.Set("Unlocked", Unlocked);
    root.Set("isNew", isNew);
    root.Set("isAvailable", isAvailable);
    root.Set("isComplete", isComplete);
    root.Set("isSelfComplete", isSelfComplete);
    root.Set("isHardArtwork", isHardArtwork);
    root.Set("unlockType", static_cast<std::int32_t>(unlockType));
    root.Set("IsOpen", IsOpen());
    root.Set("IsNew", IsNew());
    root.Set("IsAvailable", IsAvailable());
    root.Set("IsComplete", IsComplete());
    root.Set("IsSelfComplete", IsSelfComplete());
    root.Set("IsHardArtwork", IsHardArtwork());
}

// Members are applied one at a time, so when a conversion throws, those read before it stay
// changed. Both spellings of a flag set one field and the later wins: "isNew" false followed by
// "IsNew" true reads as true, so changing just the first in a file has no effect.
void ArtworkStateData::ReadJson(const JsonObject& root) {
    for (const auto& [key, node] : root) {
        // JSON null leaves the member as the constructor made it.
        if (!node) continue;
        const std::string_view k = key;
        if (k == "name") name = node->ToString();
        else if (k == "Progress") Progress = ReadProgress(*node);
        else if (k == "Edited") Edited = node->ToBoolean();
        else if (k == "History") History = ReadHistory(*node);
        else if (k == "Unlocked" || k == "IsOpen") Unlocked = node->ToBoolean();
        else if (k == "isNew" || k == "IsNew") isNew = node->ToBoolean();
        else if (k == "isAvailable" || k == "IsAvailable") isAvailable = node->ToBoolean();
        else if (k == "isComplete" || k == "IsComplete") isComplete = node->ToBoolean();
        else if (k == "isSelfComplete" || k == "IsSelfComplete") isSelfComplete = node->ToBoolean();
        else if (k == "isHardArtwork" || k == "IsHardArtwork") isHardArtwork = node->ToBoolean();
        else if (k == "unlockType") unlockType = static_cast<ArtworkUnlockType>(node->ToInt32());
        // Members this record does not have are skipped.
    }
}
