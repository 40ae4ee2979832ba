// Fuzz target for the settings-asset loader: any text fills a record of every field kind
// the loader supports (the fields it cannot read keep their defaults, problems are logged),
// or is refused as a whole, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/JsonFieldReader.h"

namespace {

enum class Shade { Light, Dark, Auto };
constexpr Engine::EnumName SHADE_NAMES[] = {{"Light", Shade::Light}, {"Dark", Shade::Dark}, {"Auto", Shade::Auto}};
// The unnamed argument serves for its type alone: it selects this table by overload, and its value
// is not read.
std::span<const Engine::EnumName> EnumNames(Shade) { return SHADE_NAMES; }

// Everything holds this both as a single member and as list elements, and it carries a list
// itself, so lists can nest two deep: waves, then offsets inside each.
struct Wave {
    float duration = 1.0f;
    int count = 2;
    std::vector<Engine::Vector2> offsets;
    void Describe(Engine::FieldVisitor& v) {
        v("duration", duration);
        v("count", count);
        v("offsets", offsets);
    }
};

// The integer fields differ in width: 300 fits groups but not small, which ends at 255. The
// elements of flags are proxies, so unlike those of numbers they cannot be bound to a plain
// reference.
struct Everything {
    bool enabled = true;
    int groups = 3;
    std::uint8_t small = 1;
    std::int64_t big = 0;
    double border = 0.25;
    std::string title = "day";
    Shade shade = Shade::Auto;
    Engine::Vector3 rotation;
    Engine::Vector4 plane;
    Engine::Quaternion turn;
    Engine::Color tint;
    Engine::Color32 mark;
    Engine::Rect area;
    Engine::AnimationCurve curve;
    Wave wave;
    std::vector<Wave> waves;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::vector<Engine::AnimationCurve> curves;
    void Describe(Engine::FieldVisitor& v) {
        v("enabled", enabled);
        v("groups", groups);
        v("small", small);
        v("big", big);
        v("border", border);
        v("title", title);
        v("shade", shade);
        v("rotation", rotation);
        v("plane", plane);
        v("turn", turn);
        v("tint", tint);
        v("mark", mark);
        v("area", area);
        v("curve", curve);
        v("wave", wave);
        v("waves", waves);
        v("numbers", numbers);
        v("flags", flags);
        v("names", names);
        v("curves", curves);
    }
};

} // namespace

// libFuzzer runs this once before the first input, so the sink that drops messages serves the
// whole process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&, const Engine::Object*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::JsonFieldReader reader(text, "fuzz");
    Everything record;
    // The order matters: a refused text ends the condition at ReadInto, and a curve of length zero
    // is not evaluated. The result is dropped because only running the evaluation counts.
    if (reader.ReadInto(record) && record.curve.Length() > 0) (void)record.curve.Evaluate(0.5f);
    (void)reader.TypeName();
    return 0;
}
