// Fuzz target for the country-code lookup's answer readers and the promotion unit reader:
// any text a lookup service or the Java side may answer. No reader throws; a code read from
// the plain-text format is the last two bytes of the trimmed answer; a normalised code keeps
// its length and has no lower-case letter; the promotion type is always one of its kinds; and
// no log line ever holds a long answer whole (only a short prefix in development builds,
// only its length in release builds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/runtime/Harness.h"
#include "platform/geolocation/CountryCodeRules.h"
#include "platform/geolocation/GeoLocationProviders.h"
#include "progress/promo/QKPromoFetcherUnit.h"

namespace {

using namespace Cairn::GeoLocations;

std::unique_ptr<Engine::Harness>& Engine_() {
    static std::unique_ptr<Engine::Harness> harness;
    return harness;
}

// Longer than any log line's own text: a line that holds an input this long holds it whole
// from the answer.
constexpr std::size_t LEAK_CHECK_SIZE = 200;

// The input of the run in progress, and whether a log line held it whole.
std::string& Current() {
    static std::string current;
    return current;
}
bool& Leaked() {
    static bool leaked = false;
    return leaked;
}

void CheckCode(const std::optional<std::string>& code) {
    if (!code) return;
    const std::string normalized = CountryCodeNormalizer().Normalize(*code);
    if (normalized.size() != code->size()) std::abort();
    for (char c : normalized)
        if (c >= 'a' && c <= 'z') std::abort();
    if (CountryCodeValidator().IsValid(code) != (code->size() == 2)) std::abort();
}

void CheckLogged(std::string_view text, bool development) {
    const std::string logged = LoggedResponse(text);
    if (!development) {
        if (logged != "(" + std::to_string(text.size()) + " bytes)") std::abort();
        return;
    }
    if (text.size() <= LOGGED_RESPONSE_PREFIX) {
        if (logged != text) std::abort();
        return;
    }
    if (logged.size() < 3 || logged.size() > LOGGED_RESPONSE_PREFIX + 3 || logged.substr(logged.size() - 3) != "...") std::abort();
    if (text.substr(0, logged.size() - 3) != std::string_view(logged).substr(0, logged.size() - 3)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetSink([](Engine::LogType, const std::string& message, const Engine::Object*) {
        if (Current().size() > LEAK_CHECK_SIZE && message.find(Current()) != std::string::npos) Leaked() = true;
    });
    Engine_() = std::make_unique<Engine::Harness>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Current() = std::string(text);
    Leaked() = false;
    const bool development = size > 0 && (data[0] & 1) != 0;
    Engine::Debug::SetDebugBuild(development);

    CheckCode(GeoLocationProviderNo1().ParseCountryCode(text));
    CheckCode(GeoLocationProviderNo2().ParseCountryCode(text));
    CheckCode(GeoLocationProviderNo3().ParseCountryCode(text));
    const std::optional<std::string> plain = GeoLocationProviderNo4().ParseCountryCode(text);
    CheckCode(plain);
    if (plain) {
        std::string_view trimmed = text;
        while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' ' || trimmed.back() == '\t'))
            trimmed.remove_suffix(1);
        if (plain->size() != 2 || trimmed.size() <= 3 || trimmed.substr(trimmed.size() - 2) != *plain) std::abort();
    }
    CheckLogged(text, development);
    if (Leaked()) std::abort();

    const QKPromoFetcherUnit unit = QKPromoFetcherUnit::FromJson(text);
    const auto type = static_cast<std::int32_t>(unit.promoType);
    if (type < 0 || type > 2) std::abort();
    return 0;
}
