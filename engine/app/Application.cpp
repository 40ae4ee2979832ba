// Desktop answers for the application facts. Folders are worked out from the runtime and the
// XDG variables on every read (the runtime may change between tests) and made when missing;
// the machine-derived identifier and the network check (the routing tables) are cached.
#include "engine/app/Application.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/NetworkRoutes.h"
#include "engine/app/Sha256.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/resources/AssetLocator.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/Time.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif
#ifndef VELMORA_IDENTIFIER
#define VELMORA_IDENTIFIER "org.velmora.game"
#endif

namespace Engine {

namespace {

constexpr auto kReachabilityRefresh = std::chrono::seconds(1);
constexpr const char* kDeviceIdFile = "device_id";

// Overrides, handlers and cached facts.
struct ApplicationState {
    std::mutex mutex;
    std::set<std::string> failedFolders;
    std::string streamingAssetsOverride;
    std::optional<RuntimePlatform> platform;
    std::optional<NetworkReachability> reachabilityOverride;
    std::optional<NetworkReachability> reachabilityCache;
    std::chrono::steady_clock::time_point reachabilityCheckedAt;
    std::function<void(const std::string&)> openUrlHandler;
    std::optional<AdvertisingIdentifierAnswer> advertisingAnswer;
    std::filesystem::path machineIdPath;
    std::string deviceId;
    bool runInBackground = false;
};

ApplicationState& State() { return ServiceState<ApplicationState>(); }

// ---------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::filesystem::temp_directory_path().string();
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rules ignore
// relative ones), else the fallback under the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* homeFallback) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return std::filesystem::path(HomeFolder()) / homeFallback;
}

std::filesystem::path ChosenDataFolder() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->DataFolder() : std::filesystem::path();
}

// Makes the folder when it is missing (it may have been removed since the last read); a
// failure is logged once per path and the path is still returned, so the caller's own file
// operation reports the concrete problem.
std::string Ensure(const std::filesystem::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    std::error_code error;
    std::filesystem::create_directories(text, error);
    if (error) {
        ApplicationState& state = State();
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            first = state.failedFolders.insert(text).second;
        }
        if (first) Debug::LogError("Application: could not create the folder '" + text + "': " + error.message());
    }
    return text;
}

// ---------------------------------------------------------------------------
// Network
// ---------------------------------------------------------------------------

// The whole text of a kernel table; none when it cannot be read. /proc files report no size,
// so they are read to their end rather than by length.
std::optional<std::string> ReadProcTable(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// Without readable routing tables (a system other than Linux): whether a non-loopback
// interface with a routable address is up.
NetworkReachability CheckInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (entry->ifa_addr->sa_family == AF_INET) {
            reachable = true;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            // A link-local address alone reaches no further than the cable.
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            reachable = !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr);
        }
    }
    freeifaddrs(list);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// A default route out of the machine means the local network leads somewhere; no host is
// ever asked.
NetworkReachability CheckRoutes() {
    const std::optional<std::string> ipv4 = ReadProcTable("/proc/net/route");
    const std::optional<std::string> ipv6 = ReadProcTable("/proc/net/ipv6_route");
    if (!ipv4 && !ipv6) return CheckInterfaces();
    return HasDefaultRoute(ipv4.value_or(std::string()), ipv6.value_or(std::string()))
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

// ---------------------------------------------------------------------------
// Links
// ---------------------------------------------------------------------------

// The scheme of `url` in lower case, or empty when it has none or the URL holds control
// characters (a newline could smuggle a second argument into a log or a handler).
std::string AcceptedScheme(const std::string& url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return {};
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool valid = std::isalpha(static_cast<unsigned char>(c)) ||
                     (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!valid) return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (scheme == "http" || scheme == "https" || scheme == "market") return scheme;
    return {};
}

bool IsHeadless() {
    const char* headless = std::getenv("VELMORA_HEADLESS");
    return headless && *headless && std::string_view(headless) != "0";
}

// Starts xdg-open with the URL as its one argument, in a grandchild that belongs to no one
// (so it never becomes a zombie and is never waited for). Only the short-lived middle child
// is reaped, and it exits right after its own fork. Everything the children run after the
// fork is async-signal-safe.
bool LaunchOpener(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t middle = fork();
    if (middle < 0) {
        Debug::LogError(std::string("Application.OpenURL: fork failed: ") + std::strerror(errno));
        return false;
    }
    if (middle == 0) {
        setsid();
        pid_t opener = fork();
        if (opener != 0) _exit(opener < 0 ? 1 : 0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
        }
        // The game's files and sockets stay with the game.
        close_range(3, ~0U, 0);
        execvp(program, argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    Debug::LogError("Application.OpenURL: could not start xdg-open");
    return false;
}

// ---------------------------------------------------------------------------
// Device identifier
// ---------------------------------------------------------------------------

std::string Trimmed(std::string text) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    return text;
}

bool IsHexId(const std::string& text) {
    if (text.size() != 32) return false;
    bool allZero = true;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        if (c != '0') allZero = false;
    }
    return !allZero;
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    const std::optional<std::string> text = Files::ReadAllText(path.string());
    if (!text) return {};
    return Trimmed(text->substr(0, text->find('\n')));
}

std::string RandomHexId() {
    std::random_device source;
    Sha256::Digest bytes{};
    for (std::size_t i = 0; i < 16; i += 4) {
        unsigned value = source();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
    }
    return Sha256::Hex(bytes, 16);
}

// The stored random id, made and written (synced, through a temporary file, so a crash
// never leaves half an id) when there is none.
std::string StoredDeviceId() {
    const std::string file = (std::filesystem::path(Application::PersistentDataPath()) / kDeviceIdFile).string();
    std::string stored = ReadFirstLine(file);
    for (char& c : stored) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (IsHexId(stored)) return stored;
    std::string made = RandomHexId();
    if (!Files::WriteAtomically(file, made + "\n")) {
        Debug::LogWarning("Application: could not store the device identifier in '" + file + "' (" + Files::LastError() +
                          "); it will change at the next start");
    }
    return made;
}

} // namespace

// ---------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------

std::string Application::PersistentDataPath() {
    std::filesystem::path chosen = ChosenDataFolder();
    if (!chosen.empty()) return Ensure(chosen);
    return Ensure(XdgFolder("XDG_DATA_HOME", ".local/share") / "velmora");
}

std::string Application::StreamingAssetsPath() {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.streamingAssetsOverride.empty()) return state.streamingAssetsOverride;
    return AssetLocator::StreamingAssetsRoot().generic_string();
}

void Application::SetStreamingAssetsPath(std::string path) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    state.streamingAssetsOverride = std::move(path);
}

std::string Application::TemporaryCachePath() {
    std::filesystem::path chosen = ChosenDataFolder();
    if (!chosen.empty()) return Ensure(chosen / "cache");
    return Ensure(XdgFolder("XDG_CACHE_HOME", ".cache") / "velmora");
}

bool Application::PrepareDataFolder(const std::filesystem::path& folder, std::string& problem) {
    problem.clear();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        problem = "cannot be made: " + (error ? error.message() : std::string("it is not a folder"));
        return false;
    }
    const std::string probe = (folder / ".velmora-write-probe").string();
    if (!Files::WriteAllText(probe, "probe")) {
        problem = "cannot be written: " + Files::LastError();
        return false;
    }
    Files::Delete(probe);
    return true;
}

std::string Application::InternalStoragePath() {
    return Ensure(std::filesystem::path(PersistentDataPath()) / "internal");
}

std::string Application::ExternalStoragePath() {
    return Ensure(std::filesystem::path(PersistentDataPath()) / "external");
}

// ---------------------------------------------------------------------------
// Build facts and platform
// ---------------------------------------------------------------------------

std::string Application::Version() { return VELMORA_VERSION; }
std::string Application::Identifier() { return VELMORA_IDENTIFIER; }
std::string Application::ProductName() { return "Velmora"; }
bool Application::IsDevelopmentBuild() { return Debug::IsDebugBuild(); }

RuntimePlatform Application::Platform() {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.platform) return *state.platform;
#if defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::SetPlatformForTests(RuntimePlatform platform) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.platform = platform;
}

bool Application::IsMobilePlatform() {
    RuntimePlatform platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

// ---------------------------------------------------------------------------
// Network
// ---------------------------------------------------------------------------

NetworkReachability Application::InternetReachability() {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.reachabilityOverride) return *state.reachabilityOverride;
    auto now = std::chrono::steady_clock::now();
    if (!state.reachabilityCache || now - state.reachabilityCheckedAt >= kReachabilityRefresh) {
        state.reachabilityCache = CheckRoutes();
        state.reachabilityCheckedAt = now;
    }
    return *state.reachabilityCache;
}

void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.reachabilityOverride = reachability;
}

// ---------------------------------------------------------------------------
// Requests to the system
// ---------------------------------------------------------------------------

bool Application::OpenURL(const std::string& url) {
    if (AcceptedScheme(url).empty()) {
        std::size_t colon = url.find(':');
        std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, std::min<std::size_t>(colon, 32));
        for (char& c : scheme)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Debug::LogError("Application.OpenURL: refused a URL with the scheme '" + scheme +
                        "'; only http, https and market links are opened");
        return false;
    }
    std::function<void(const std::string&)> handler;
    {
        ApplicationState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        handler = state.openUrlHandler;
    }
    if (handler) {
        handler(url);
        return true;
    }
    if (IsHeadless()) {
        Debug::Log("Application.OpenURL: headless run, not opening " + url);
        return true;
    }
    return LaunchOpener(url);
}

void Application::SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.openUrlHandler = std::move(handler);
}

void Application::Quit() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime || runtime->IsQuitting() || runtime->HasQuit()) return;
    // Quitting destroys every object, so inside a frame it must not happen under the code that
    // asked for it: the queue runs it at the very start of the next frame. Runtime::Quit is idempotent.
    if (!runtime->InFrame()) {
        runtime->Quit();
        return;
    }
    runtime->MainThread().Post([] {
        if (Runtime* current = Runtime::Instance()) current->Quit();
    });
}

bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback) {
    if (!callback) return false;
    Runtime* runtime = Runtime::Instance();
    if (!runtime || runtime->HasQuit()) return false;
    AdvertisingIdentifierAnswer answer{"", false, "not supported"};
    {
        ApplicationState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.advertisingAnswer) answer = *state.advertisingAnswer;
    }
    runtime->MainThread().Post([callback = std::move(callback), answer = std::move(answer)] {
        callback(answer.id, answer.trackingEnabled, answer.error);
    });
    return true;
}

void Application::SetAdvertisingIdentifierForTests(std::optional<AdvertisingIdentifierAnswer> answer) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.advertisingAnswer = std::move(answer);
}

// ---------------------------------------------------------------------------
// Device
// ---------------------------------------------------------------------------

std::string Application::DeviceUniqueIdentifier() {
    ApplicationState& state = State();
    std::filesystem::path machineIdPath;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.deviceId.empty()) return state.deviceId;
        machineIdPath = state.machineIdPath;
    }
    std::string machineId;
    if (!machineIdPath.empty()) {
        machineId = ReadFirstLine(machineIdPath);
    } else {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            machineId = ReadFirstLine(path);
            if (IsHexId(machineId)) break;
        }
    }
    for (char& c : machineId) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string id = IsHexId(machineId) ? Sha256::Hex(Sha256::Hmac(Identifier(), machineId), 16) : StoredDeviceId();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.deviceId.empty()) state.deviceId = id; // two first callers racing agree on the first
    return state.deviceId;
}

void Application::SetMachineIdPathForTests(std::filesystem::path path) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.machineIdPath = std::move(path);
    state.deviceId.clear();
}

Engine::SystemLanguage Application::SystemLanguage() {
    std::string locale = CurrentLocaleName();
    return SystemLanguageFromLocale(locale.empty() ? "C" : locale);
}

std::string Application::SystemLanguageCode() {
    std::string locale = CurrentLocaleName();
    return LanguageCodeFromLocale(locale.empty() ? "C" : locale);
}

// ---------------------------------------------------------------------------
// Frame pacing and background behaviour
// ---------------------------------------------------------------------------

int Application::TargetFrameRate() { return Time::TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { Time::SetTargetFrameRate(framesPerSecond); }

bool Application::RunInBackground() {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.runInBackground;
}

void Application::SetRunInBackground(bool run) {
    ApplicationState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.runInBackground = run;
}


} // namespace Engine
