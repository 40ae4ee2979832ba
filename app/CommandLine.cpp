/*
 * Turns the program's argument words into a CommandLine record and supplies the usage text.
 * ParseCommandLine goes through the words once from left to right, storing each option as it is
 * recognised and stopping at the first bad one with a message for the caller. PicturesDirFor is
 * meant for afterwards, since it decides from the filled record. Nothing here prints or acts on an
 * option.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/desktop/DesktopActivity.h"
#include "progress/AdvertisingManager.h"

namespace Velmora {

// Returns a string literal: it stays valid for the whole run and must not be freed.
const char* Usage() {
    return "usage: velmora [--headless] [--frames N] [--autoplay] [--screenshot PATH] [--data-dir DIR]\n"
           "               [--video-answer Success|NoInternetAvailable|NoVideoAvailable|VideoCancelled]\n"
           "               [--photo PATH] [--java-log] [--eea yes|no]\n"
           "               [--popup-answer positive|negative|neutral]\n"
           "               [--pictures-dir DIR] [--until-playable]\n"
           "               [--play-games-test-player] [--debug-overlay] [--dev-menu]   (development builds)\n"
           "               [--test-screen appsflyer|facebook|ironsource|tapdaq]   (development builds)\n";
}

// An explicit folder wins over the run mode. With data folder "save", --headless gives
// "save/Pictures", while --headless --pictures-dir shots gives "shots". An empty result means that
// no folder was chosen. The path is only built here, not created on disk.
std::string PicturesDirFor(const CommandLine& options, const std::string& dataFolder) {
    if (!options.picturesDir.empty()) return options.picturesDir;
    if (options.headless || options.autoplay) return (std::filesystem::path(dataFolder) / "Pictures").string();
    return {};
}

// On false, `error` holds the reason and `out` keeps whatever was stored before the bad word. A
// repeated option overwrites the earlier one: --frames 10 --frames 20 leaves 20. --help does not
// end the parse, so a bad word after it still fails.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Captures `i` by reference: taking the value also moves the loop past it, so it is not
        // read as an option next. The word is taken as it stands, even with leading dashes. On
        // null the error is already set, so callers just return false.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--until-playable") {
            out.untilPlayable = true;
        } else if (arg == "--play-games-test-player") {
            if (!Engine::Debug::IsDebugBuild()) {
                error = "--play-games-test-player is there in development builds only";
                return false;
            }
            out.playGamesTestPlayer = true;
        } else if (arg == "--java-log") {
            out.javaLog = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--frames") {
            const char* text = value("--frames");
            if (!text) return false;
            int frames = 0;
            auto [end, ec] = std::from_chars(text, text + std::strlen(text), frames);
            // Each test catches a different input: "abc" or a number too large for int sets `ec`,
            // "12x" parses as 12 but stops at the x, and "0" or "-5" parses whole but is not
            // positive.
            if (ec != std::errc() || *end != '\0' || frames <= 0) {
                error = "--frames needs a positive whole number, not '" + std::string(text) + "'";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--screenshot") {
            const char* text = value("--screenshot");
            if (!text) return false;
            out.screenshot = text;
        } else if (arg == "--video-answer") {
            const char* text = value("--video-answer");
            if (!text) return false;
            ShowVideoStatus status = ShowVideoStatus::None;
            if (!AdvertisingManager::ParseVideoStatus(text, status) || status == ShowVideoStatus::None) {
                error = "--video-answer needs a video status, not '" + std::string(text) + "'";
                return false;
            }
            // A failed start of the ad network is the ad layer's own finding; no answer of the
            // device can cause it.
            if (status == ShowVideoStatus::InitializeFailed) {
                error = "--video-answer InitializeFailed is not an answer the device gives: use Success, "
                        "NoInternetAvailable, NoVideoAvailable or VideoCancelled";
                return false;
            }
            // The word itself is stored; `status` served only to check it.
            out.videoAnswer = text;
        } else if (arg == "--popup-answer") {
            const char* text = value("--popup-answer");
            if (!text) return false;
            const std::optional<Engine::PopupButton> answer = QKDesktop::DesktopActivity::ParsePopupAnswer(text);
            if (!answer) {
                error = "--popup-answer needs positive, negative or neutral, not '" + std::string(text) + "'";
                return false;
            }
            out.popupAnswer = *answer;
        } else if (arg == "--data-dir") {
            const char* text = value("--data-dir");
            if (!text) return false;
            out.dataDir = text;
        } else if (arg == "--eea") {
            const char* text = value("--eea");
            if (!text) return false;
            // Wrapped in string_view to compare the characters, not the pointers. Case matters:
            // "Yes" is refused.
            if (std::string_view(text) != "yes" && std::string_view(text) != "no") {
                error = "--eea needs yes or no, not '" + std::string(text) + "'";
                return false;
            }
            out.eea = std::string_view(text) == "yes";
        } else if (arg == "--pictures-dir") {
            const char* text = value("--pictures-dir");
            if (!text) return false;
            // PicturesDirFor reads an empty folder as "not given", so an empty value would
            // silently fall back to the default choice.
            if (!*text) {
                error = "--pictures-dir needs a folder";
                return false;
            }
            out.picturesDir = text;
        } else if (arg == "--debug-overlay") {
            out.debugOverlay = true;
        } else if (arg == "--dev-menu") {
            out.devMenu = true;
        } else if (arg == "--test-screen") {
            const char* text = value("--test-screen");
            if (!text) return false;
            out.testScreen = text;
        } else if (arg == "--photo") {
            const char* text = value("--photo");
            if (!text) return false;
            out.photo = text;
        } else {
            // Options are matched as whole words, so "--frames=5" ends here too, as does a bare
            // word that no option took as its value.
            error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}

} // namespace Velmora
