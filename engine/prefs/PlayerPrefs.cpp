/*
 * Keeps typed preferences in one in-memory map and moves them to and from a JSON file with a
 * section per type. Setters go through Put and getters through Find, both on the store that
 * State() returns, and they never touch the disk. Open reads the file through Parse, Save writes
 * it through Serialize, and Close saves and then resets the store. The dirty flag links the two
 * halves: changes set it, and Save writes only when it is set.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace Engine {

namespace {

// Lets the map be searched with a string_view, so lookups build no std::string.
struct KeyHash {
    using is_transparent = void;
    // Stored std::string keys convert to string_view here, so a stored key and a looked-up view
    // with the same characters hash alike.
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// The one store behind the static facade.
struct Store {
    // One map for all three types, so a key holds one value of one type at a time; the variant's
    // alternative is that type.
    ValueMap values;
    std::string folder;
    // Values can be set and read while this is false, but Save then refuses.
    bool open = false;
    // Set by Put, DeleteKey and DeleteAll. A failed save leaves it set, so the change is not
    // forgotten.
    bool dirty = false;
    // The file on disk could not be read and is still in place: it must be set aside
    // before a save may write over it.
    bool unreadableInPlace = false;
};

// The store is built on the first call, so it exists even when a preference is used during static
// initialisation. Nothing locks it.
Store& State() {
    static Store store;
    return store;
}

// The JSON members of the three typed sections.
constexpr std::string_view SECTION_INT = "int";
constexpr std::string_view SECTION_FLOAT = "float";
constexpr std::string_view SECTION_STRING = "string";

// JSON has no NaN or infinities, so those floats are written as these words.
constexpr const char* WORD_NAN = "NaN";
constexpr const char* WORD_INFINITY = "Infinity";
constexpr const char* WORD_NEGATIVE_INFINITY = "-Infinity";

std::string PathIn(const std::string& folder) { return (std::filesystem::path(folder) / PlayerPrefs::FILE_NAME).string(); }

// Moves the unreadable file out of the way; true when nothing unreadable is left at `path`.
bool SetAsideUnreadable(Store& store, const std::string& path) {
    // Save comes through here before every write; once the file has been moved, the cleared flag
    // makes this a no-op.
    if (!store.unreadableInPlace) {
        return true;
    }
    const std::optional<std::string> moved = Files::SetAside(path);
    if (!moved) {
        Debug::LogError("PlayerPrefs: could not set the unreadable " + path + " aside: " + Files::LastError() +
                        "; it is not written over");
        // The flag stays set, so the next Save with changes tries the move again.
        return false;
    }
    Debug::LogWarning("PlayerPrefs: set the unreadable " + path + " aside as " + *moved);
    store.unreadableInPlace = false;
    return true;
}

template <class T>
T* Find(std::string_view key) {
    // Null means either that the key is missing or that it holds another type. The pointer leads
    // into the map, so it is good only until that entry is changed or erased.
    ValueMap& values = State().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Stores `value` under `key`, marking the store changed only when something did change.
template <class T, class V>
void Put(std::string_view key, V&& value, bool (*same)(const T&, const V&)) {
    // V can differ from T: for strings it is string_view, so an unchanged value is compared
    // without building a std::string.
    Store& store = State();
    const auto it = store.values.find(key);
    if (it == store.values.end()) {
        // The type is named because a string_view does not convert implicitly to std::string;
        // in_place_type constructs the string from it directly.
        store.values.emplace(std::string(key), Value(std::in_place_type<T>, std::forward<V>(value)));
        store.dirty = true;
        return;
    }
    if (T* held = std::get_if<T>(&it->second)) {
        if (!same(*held, value)) {
            *held = std::forward<V>(value);
            store.dirty = true;
        }
        return;
    }
    // The key held another type. This counts as a change even for equal numbers: int 1 replaced by
    // float 1 moves to another section of the file.
    it->second.template emplace<T>(std::forward<V>(value));
    store.dirty = true;
}

// 0.1f, for instance, is written as 0.10000000149011612, which narrows back to the same float.
nlohmann::json FloatToJson(float value) {
    // The JSON library would print a non-finite number as null, which FloatFromJson refuses on the
    // next load.
    if (std::isnan(value)) {
        return WORD_NAN;
    }
    if (std::isinf(value)) {
        return value > 0 ? WORD_INFINITY : WORD_NEGATIVE_INFINITY;
    }
    // Every float is exactly a double, and doubles are printed so that they read back
    // bit for bit.
    return static_cast<double>(value);
}

bool FloatFromJson(const nlohmann::json& json, float& value) {
    // Whole numbers count too, so a hand-written 2 loads as 2.0f.
    if (json.is_number()) {
        const double number = json.get<double>();
        // Casting a double beyond float's range is undefined, so 1e39 is refused first. The
        // negated comparison would also catch a NaN.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
            return false;
        }
        value = static_cast<float>(number);
        return true;
    }
    if (json.is_string()) {
        const std::string& word = json.get_ref<const std::string&>();
        if (word == WORD_NAN) {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (word == WORD_INFINITY) {
            value = std::numeric_limits<float>::infinity();
        } else if (word == WORD_NEGATIVE_INFINITY) {
            value = -std::numeric_limits<float>::infinity();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

bool IntFromJson(const nlohmann::json& json, int& value) {
    // Unsigned must be tested first, because is_number_integer is true for unsigned numbers as
    // well: 18446744073709551615 read as int64 would turn into -1 and pass the range check. The
    // parser stores 5 as unsigned and -5 as signed; 1.0 is a float and matches neither branch.
    if (json.is_number_unsigned()) {
        const std::uint64_t number = json.get<std::uint64_t>();
        // The largest accepted value is 2147483647; 2147483648 is refused rather than wrapped.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const std::int64_t number = json.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    return false;
}

// Reads the file's text into `values`; on failure answers why and leaves `values` empty.
bool Parse(const std::string& text, ValueMap& values, std::string& problem) {
    values.clear();
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // The order decides when a key stands in several sections: the later section replaces the
    // earlier, so a string beats a float and a float beats an int. Other members of the root are
    // ignored and are gone after the next written save.
    for (const std::string_view section : {SECTION_INT, SECTION_FLOAT, SECTION_STRING}) {
        const auto member = root.find(std::string(section));
        // A missing section simply adds no values.
        if (member == root.end()) {
            continue;
        }
        if (!member->is_object()) {
            problem = "section \"" + std::string(section) + "\" is not an object";
            return false;
        }
        for (const auto& [key, json] : member->items()) {
            bool ok = false;
            if (section == SECTION_INT) {
                int value = 0;
                ok = IntFromJson(json, value);
                // Stored before ok is looked at; a refused value does not survive, since the
                // failure branch below empties the map.
                values.insert_or_assign(key, Value(value));
            } else if (section == SECTION_FLOAT) {
                float value = 0;
                ok = FloatFromJson(json, value);
                values.insert_or_assign(key, Value(value));
            } else if (json.is_string()) {
                ok = true;
                values.insert_or_assign(key, Value(json.get<std::string>()));
            }
            if (!ok) {
                problem = "bad " + std::string(section) + " value for key \"" + key + "\"";
                // One bad entry refuses the whole file, so entries already read must go too.
                values.clear();
                return false;
            }
        }
    }
    return true;
}

// The three sections are written even when empty, on one line: a single int gives
// {"float":{},"int":{"level":3},"string":{}}. The library sorts object members by name, so the
// text does not depend on the hash map's order.
std::string Serialize(const ValueMap& values) {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            floats[key] = FloatToJson(*real);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json root = nlohmann::json::object();
    root[std::string(SECTION_INT)] = std::move(ints);
    root[std::string(SECTION_FLOAT)] = std::move(floats);
    root[std::string(SECTION_STRING)] = std::move(strings);
    // Keys and strings that are not valid UTF-8 are written with replacement characters
    // rather than making the whole save fail.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SameInt(const int& a, const int& b) { return a == b; }
// Bitwise, so that NaN counts as unchanged and -0 as a change.
bool SameFloat(const float& a, const float& b) {
    // With == a NaN set every frame would mark the store changed each time and make every Save
    // write.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameString(const std::string& a, const std::string_view& b) { return a == b; }

} // namespace

// V is given explicitly, so Put takes a plain rvalue reference and the named parameter binds to it
// only through std::move.
void PlayerPrefs::SetInt(std::string_view key, int value) { Put<int, int>(key, std::move(value), SameInt); }

// After SetFloat("x", 2), GetInt("x", 7) answers 7: no conversion is tried.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Put<float, float>(key, std::move(value), SameFloat); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put<std::string, std::string_view>(key, std::move(value), SameString);
}

// Returns a copy, so the result outlives later changes to the key.
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

// Looks at the key alone, so it can be true while a getter of another type still answers its
// default.
bool PlayerPrefs::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = State();
    const auto it = store.values.find(key);
    if (it != store.values.end()) {
        store.values.erase(it);
        store.dirty = true;
    }
}

// The file keeps its old values until the next Save; an already empty store is not marked changed.
void PlayerPrefs::DeleteAll() {
    Store& store = State();
    if (!store.values.empty()) {
        store.values.clear();
        store.dirty = true;
    }
}

bool PlayerPrefs::Save() {
    Store& store = State();
    if (!store.open) {
        return false;
    }
    // Succeeds without touching the disk, so a new store that was never changed leaves no file
    // behind.
    if (!store.dirty) {
        return true;
    }
    const std::string path = PathIn(store.folder);
    if (!SetAsideUnreadable(store, path)) {
        return false;
    }
    // The write is tried only once the folder exists.
    if (!Files::CreateDirectory(store.folder) || !Files::WriteAtomically(path, Serialize(store.values))) {
        Debug::LogError("PlayerPrefs: could not save " + path + ": " + Files::LastError());
        return false;
    }
    store.dirty = false;
    return true;
}

bool PlayerPrefs::Open(const std::string& folder) {
    // Must come first: it saves the previous store under its own folder before the folder is
    // replaced. It runs even when the new folder is then refused.
    Close();
    if (folder.empty()) {
        Debug::LogError("PlayerPrefs: cannot open preferences without a data folder");
        return false;
    }
    Store& store = State();
    store.folder = folder;
    // Set before the file is read, so after a failed load the store is still open, and later
    // changes can be saved although Open answered false.
    store.open = true;
    store.dirty = false;

    const std::string path = PathIn(folder);
    if (!Files::Exists(path)) {
        return true;
    }
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
        Debug::LogError("PlayerPrefs: could not read " + path + ": " + Files::LastError() +
                        "; starting with empty preferences");
        // Set before the move is tried. If the move fails, the flag remains and holds back Save,
        // which is why the result below can be ignored.
        store.unreadableInPlace = true;
        SetAsideUnreadable(store, path);
        return false;
    }
    std::string problem;
    // Loading leaves dirty false, so Save writes nothing until a value differs from the file.
    if (!Parse(*text, store.values, problem)) {
        Debug::LogError("PlayerPrefs: " + path + " is damaged (" + problem + "); starting with empty preferences");
        store.unreadableInPlace = true;
        SetAsideUnreadable(store, path);
        return false;
    }
    return true;
}

void PlayerPrefs::Close() {
    Store& store = State();
    // Values set while no store was open have no folder to go to and are dropped below.
    if (store.open) {
        Save();
    }
    store.values.clear();
    store.folder.clear();
    store.open = false;
    store.dirty = false;
    // The flag speaks of the file in the old folder, so it must not carry over to the next one.
    store.unreadableInPlace = false;
}

bool PlayerPrefs::IsOpen() { return State().open; }

std::string PlayerPrefs::FilePath() {
    const Store& store = State();
    return store.open ? PathIn(store.folder) : std::string();
}

} // namespace Engine
