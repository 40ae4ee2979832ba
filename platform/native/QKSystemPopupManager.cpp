#include "platform/native/QKSystemPopupManager.h"

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include "engine/localization/LocalizationManager.h"
#include "engine/runtime/ServiceState.h"

namespace {

struct SystemPopupState {
    std::map<std::string, QKSystemPopupManager::Callback> sendersCallback;
    bool initialized = false;
};

SystemPopupState& State() { return Engine::ServiceState<SystemPopupState>(); }

// A version-4 GUID in the 8-4-4-4-12 form of lower-case hexadecimal digits.
std::string NewGuidText() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(HEX[bytes[i] >> 4]);
        text.push_back(HEX[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace

void QKSystemPopupManager::ShowPopupWithoutButtons(const std::string&, const std::string&) { State().initialized = true; }

void QKSystemPopupManager::HidePopupWithoutButtons() { State().initialized = true; }

void QKSystemPopupManager::ShowPopUp(const std::string&, const std::string&, const std::string&, Callback) {
    State().initialized = true;
}

void QKSystemPopupManager::ShowPopUpWithTwoButtons(const std::string&, const std::string&, const std::string&,
                                                   const std::string&, Callback, Callback, bool) {
    State().initialized = true;
}

std::string QKSystemPopupManager::CheckText(const std::string& value) {
    if (value.empty()) return {};
    return Engine::LocalizationManager::TextOrKey(value);
}

std::string QKSystemPopupManager::CheckCallback(Callback callback) {
    if (!callback) return {};
    std::map<std::string, Callback>& callbacks = State().sendersCallback;
    std::string key = NewGuidText();
    // A repeated GUID would drop a waiting callback; draw again in that (unheard-of) case.
    while (callbacks.count(key) != 0) key = NewGuidText();
    callbacks.emplace(key, std::move(callback));
    return key;
}

void QKSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    if (callbackName.empty()) return;
    std::map<std::string, Callback>& callbacks = State().sendersCallback;
    const auto found = callbacks.find(callbackName);
    if (found == callbacks.end()) return;
    // Forgotten before it runs, so a callback that answers again with its own key finds none.
    Callback callback = std::move(found->second);
    callbacks.erase(found);
    if (callback) callback();
}

bool QKSystemPopupManager::Initialized() { return State().initialized; }

std::size_t QKSystemPopupManager::PendingCallbacks() { return State().sendersCallback.size(); }
