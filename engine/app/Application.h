// What the game knows about the application and the device it runs on: its folders, build
// facts, platform, network, language and identifiers, and the few things it may ask of the
// system (open a link, quit, the advertising identifier). Desktop answers by default; tests
// override the platform, the network and the link opener.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/SystemLanguage.h"

namespace Engine {

// The platform the game runs on; the numbering follows the original engine's.
enum class RuntimePlatform {
    OSXPlayer = 1,
    WindowsPlayer = 2,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
};

// How the device reaches the internet.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The answer to an advertising-identifier request.
struct AdvertisingIdentifierAnswer {
    std::string id;
    bool trackingEnabled = false;
    std::string error;
};

// Receives the advertising identifier (empty when there is none), whether ad tracking is
// allowed, and an error text (empty on success).
using AdvertisingIdentifierCallback =
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

// Static application facts. Folder, platform and identifier reads are safe from any thread;
// OpenURL, Quit and the advertising request are made on the main thread.
class Application {
public:
    // --- folders (each is created on first use; UTF-8 paths without a trailing slash) ---

    // The runtime's data folder when one was chosen (--data-dir, or a test harness's folder),
    // else "$XDG_DATA_HOME/velmora", else "~/.local/share/velmora".
    static std::string PersistentDataPath();
    // The read-only folder of files shipped beside the game: the build's assets/StreamingAssets.
    static std::string StreamingAssetsPath();
    // Points StreamingAssetsPath elsewhere; an empty path restores the build's folder.
    static void SetStreamingAssetsPath(std::string path);
    // Scratch space the system may clear: "cache" under a chosen data folder, else
    // "$XDG_CACHE_HOME/velmora", else "~/.cache/velmora".
    static std::string TemporaryCachePath();
    // The app's private and shared storage: on the desktop the subfolders "internal" and
    // "external" of the persistent data path.
    static std::string InternalStoragePath();
    static std::string ExternalStoragePath();
    // Makes `folder` when it is missing and proves it writable by writing and removing a
    // probe file in it. False, with what went wrong in `problem`, when either fails: a data
    // folder the game cannot write would lose every save.
    static bool PrepareDataFolder(const std::filesystem::path& folder, std::string& problem);

    // --- build facts ---

    static std::string Version();
    static std::string Identifier();
    static std::string ProductName();
    // Follows Debug::IsDebugBuild.
    static bool IsDevelopmentBuild();

    // --- platform ---

    static RuntimePlatform Platform();
    static void SetPlatformForTests(RuntimePlatform platform);
    static bool IsMobilePlatform();
    static bool IsEditor() { return false; }

    // --- network ---

    // On the desktop: reachable over the local network while the routing tables hold a default
    // route that is up and not through the loopback interface (see NetworkRoutes.h), else not
    // reachable; where the tables cannot be read, while a non-loopback interface with an
    // address is up. Checked at most once a second; no host is ever probed. An override, when
    // set, answers instead (the tests' hook).
    static NetworkReachability InternetReachability();
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // --- requests to the system ---

    // Opens a web or store link. Only the schemes http, https and market are accepted (any
    // case); anything else, or a URL with control characters, logs an error and does nothing.
    // On the desktop xdg-open is started without a shell, detached, and never waited for;
    // a headless run (VELMORA_HEADLESS set) only logs the link. A handler, when set, receives
    // every accepted URL instead. Answers whether the link went out: false when it was
    // refused or the opener could not be started (a headless run and a handler count as sent).
    static bool OpenURL(const std::string& url);
    // Replaces the system opener (tests record with it); an empty function restores it.
    static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);

    // Asks the runtime to quit. The quit happens on the main loop before the next frame runs
    // any game code, never in the middle of the calling frame. Without a runtime it does nothing.
    static void Quit();

    // Answers on the main loop at the next frame, never inside the call. The desktop has no
    // advertising identifier and answers ("", false, "not supported"). False, and nothing is
    // answered, without a callback or without a runtime.
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback);
    // The answer requests get instead of the platform's; none restores the platform's.
    static void SetAdvertisingIdentifierForTests(std::optional<AdvertisingIdentifierAnswer> answer);

    // --- device ---

    // 32 lower-case hex digits, stable per machine: the machine id keyed by the application's
    // identifier (the machine id itself never leaves), or, without a readable machine id, a
    // random id kept in the file "device_id" of the persistent data path.
    static std::string DeviceUniqueIdentifier();
    // Where the machine id is read from; empty restores the system's files. Forgets the
    // identifier worked out so far.
    static void SetMachineIdPathForTests(std::filesystem::path path);

    // The language of the locale (LC_ALL, LC_MESSAGES, LANG); an unset locale is "C", English.
    static Engine::SystemLanguage SystemLanguage();
    // Its ISO 639-1 code ("en", "pt", "zh"); empty when the locale names no language.
    static std::string SystemLanguageCode();

    // --- frame pacing and background behaviour ---

    // Forwarded to Time; -1 means as fast as the platform allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
};

} // namespace Engine
