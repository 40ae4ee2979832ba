/*
 * Loads and keeps the framework's profile asset per runtime, and maintains a profile's identity,
 * name and time stamp. The identifier is generated lazily, while Describe passes the stored fields
 * to a visitor that either reads or writes them.
 */
#include "framework/profiles/CairnAppProfile.h"

#include <array>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/Clock.h"

namespace Cairn::Application {

namespace {

// A version-4 GUID in the 8-4-4-4-12 form of lower-case hexadecimal digits.
std::string NewGuidText() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        // Splits each 32-bit word into four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11.
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    // The high half of byte 6 is the GUID version, forced to 4: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 are the variant, forced to binary 10: 0xFF becomes 0xBF, so that
    // digit is always 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);

    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10; with 32 digits that makes the 36 characters
        // reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(HEX[bytes[i] >> 4]);
        text.push_back(HEX[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace

namespace {
// The profile the current runtime loaded.
struct ProfileSlot {
    Engine::Ref<AppProfile> instance;
};
} // namespace

AppProfile& AppProfile::Instance() {
    Engine::Ref<AppProfile>& instance = Engine::ServiceState<ProfileSlot>().instance;
    // Assigns through a reference into the service state, which keeps the asset loaded. A failed
    // load leaves the slot empty, so the next call tries again.
    if (!instance) instance = Engine::Resources::Load<AppProfile>(ASSET_PATH);
    if (!instance) throw std::runtime_error(Engine::Format("{0} asset is not found", ASSET_PATH));
    return *instance;
}

const std::string& AppProfile::Identifier() const {
    // An empty string means "not made yet"; the field is mutable so that this const read can fill
    // it.
    if (_identifier.empty()) _identifier = NewGuidText();
    return _identifier;
}

void AppProfile::SetName(std::string name) {
    // Must run before the move below, which leaves the parameter without a dependable value.
    Engine::Object::SetName(name);
    _name = std::move(name);
}

void AppProfile::ResetTimestamp() { _timestamp = Engine::Clock::UtcNow().Ticks(); }

std::string AppProfile::GetNameOrIdentifier() const { return _name.empty() ? Identifier() : _name; }

void AppProfile::Describe(Engine::FieldVisitor& visitor) {
    // Visits the raw field, so describing a profile whose identifier was never read does not
    // generate one.
    visitor("_identifier", _identifier);
    visitor("_timestamp", _timestamp);
    visitor("_name", _name);
    visitor("CompanyName", CompanyName);
    visitor("ProductName", ProductName);
    visitor("ProductVersion", ProductVersion);
    visitor("BundleId", BundleId);
    // The object's name follows the profile's, as a write through SetName would leave it.
    if (visitor.IsReading()) Engine::Object::SetName(_name);
}

} // namespace Cairn::Application
