// The engine's key-value preferences: ints, floats and strings under string keys, held in
// memory and written as one JSON file ("prefs.json") in the data folder when saved. The
// engine opens the store at start-up and saves it on pause and quit.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Static store of typed preference values. Main thread only. A value keeps the type it
// was set with: reading it as another type answers the default, as the original engine
// does. Setting a key that exists with the same type neither allocates nor touches the
// disk, so a value may be set every frame.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to FILE_NAME in the open folder (made if missing), atomically, and
    // only when something changed since the last save or load. True when the file is up to
    // date. A failed write is logged as an error and the store stays marked changed, so the
    // next Save tries again. Before Open the values live in memory only and Save answers
    // false.
    static bool Save();

    // Closes any open store (saving it), then loads the one in `folder`; values set while
    // no store was open are dropped. A missing file
    // gives an empty store. A file that cannot be read or parsed (torn by a crash, edited
    // by hand) gives an empty store and one error line, and answers false; the file is set
    // aside (Files::SetAside) before anything is written over it, and while that fails Save
    // refuses to write.
    static bool Open(const std::string& folder);
    // Saves, then forgets every value and the folder.
    static void Close();

    static bool IsOpen();
    // The file the store saves to; empty while closed.
    static std::string FilePath();
};

} // namespace Engine
