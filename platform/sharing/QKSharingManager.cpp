/*
 * Sends shares and Instagram links to the Java sharing class and turns its answers into events.
 * Each share call carries three fresh callback proxies, which raise the events kept in one state
 * object shared by all callers. Completion and dismissal come back through the scheduler, while
 * the service answer is raised inside the Java call, so its subscribers run before that call
 * returns. The text-only share encodes its text by hand as UTF-16 bytes; the share with an image
 * passes the string as it is.
 */
#include "platform/sharing/QKSharingManager.h"

#include <functional>

#include "engine/runtime/ServiceState.h"
#include "platform/bridge/QKAndroidJavaCallback.h"

namespace {

constexpr const char* INSTAGRAM = "instagram";
// The sheet's answers go through the game's scheduler: never inside the Java call.
constexpr float ON_MAIN_LOOP = 0.0f;
// The service answer is handled at once.
constexpr float AT_ONCE = -1.0f;

struct SharingEvents {
    Engine::Event<int> onShareComplete;
    Engine::Event<int> onShareDismiss;
    Engine::Event<bool> onServiceOpened;
};

SharingEvents& Events() { return Engine::ServiceState<SharingEvents>(); }

// Skips the invocation when nobody subscribed, so an answer from the sheet without listeners has
// no effect.
template <class... Args>
void Raise(Engine::Event<Args...>& event, Args... values) {
    if (event.HasSubscribers()) event.Invoke(values...);
}

// The proxies are passed by position: completed, service opened, dismissed. Both ShareAll
// overloads append text and link after them, so a change of order here would raise the wrong
// event. The strings that come with completion and dismissal are dropped, and subscribers get 0.
std::vector<Engine::JavaValue> ShareProxies() {
    return {QKAndroidJavaCallback::ProxyCallback(
                std::function<void(std::string)>([](std::string) { Raise(Events().onShareComplete, 0); }), ON_MAIN_LOOP),
            QKAndroidJavaCallback::ProxyCallback(
                std::function<void(bool)>([](bool opened) { Raise(Events().onServiceOpened, opened); }), AT_ONCE),
            QKAndroidJavaCallback::ProxyCallback(
                std::function<void(std::string)>([](std::string) { Raise(Events().onShareDismiss, 0); }), ON_MAIN_LOOP)};
}

// High byte first, which makes the output big-endian: 0x20AC is written as 20 AC.
void AppendUnit(std::vector<std::uint8_t>& out, std::uint32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
}

} // namespace

Engine::Event<int>& QKSharingManager::OnShareComplete() { return Events().onShareComplete; }
Engine::Event<int>& QKSharingManager::OnShareDismiss() { return Events().onShareDismiss; }
Engine::Event<bool>& QKSharingManager::OnSeriveOpened() { return Events().onServiceOpened; }

void QKSharingManager::Initialize() { CallStatic(METHOD_INIT); }

void QKSharingManager::ShareAll(const std::string& text, const std::string& link) {
    std::vector<Engine::JavaValue> args = ShareProxies();
    args.emplace_back(ToUtf16BigEndian(text));
    args.emplace_back(link);
    CallStatic(METHOD_SHARE, args);
}

void QKSharingManager::ShareAll(const std::string& text, const std::string& link, const std::vector<std::uint8_t>& image) {
    std::vector<Engine::JavaValue> args = ShareProxies();
    args.emplace_back(text);
    args.emplace_back(link);
    args.emplace_back(image);
    CallStatic(METHOD_SHARE, args);
}

bool QKSharingManager::AvaliableService(const std::string& scheme) { return scheme.find(INSTAGRAM) != std::string::npos; }

// A scheme that doesn't contain "instagram" in lower case opens nothing, as the search is
// case-sensitive.
bool QKSharingManager::OpenService(const std::string& scheme) {
    if (AvaliableService(scheme)) OpenInstagramLink(scheme);
    return false;
}

void QKSharingManager::OpenInstagramLink(const std::string& link) { CallStatic(METHOD_INSTAGRAM, {link}); }

void QKSharingManager::ShareService(const std::string&, const std::string&, const std::string&) {}

void QKSharingManager::DismissSharingViewController() {}

std::vector<std::uint8_t> QKSharingManager::ToUtf16BigEndian(const std::string& text) {
    constexpr std::uint32_t REPLACEMENT = 0xFFFD;
    std::vector<std::uint8_t> out;
    // Two bytes of output per byte of input is the upper bound: ASCII and malformed bytes take 2
    // for 1, a four-byte sequence takes 4 for 4.
    out.reserve(text.size() * 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        std::uint32_t code = REPLACEMENT;
        std::size_t length = 1;
        // The smallest code point that needs this sequence length; anything below it is an
        // overlong form and is refused further down.
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
            minimum = 0x10000;
        } else {
            // Marks a byte that can't start a sequence, such as a stray continuation byte; the
            // code stays U+FFFD.
            length = 0;
        }
        if (length > 1) {
            // Checked before the continuation bytes are read, so a sequence cut off at the end of
            // the text never reads past it.
            bool valid = i + length <= size;
            for (std::size_t k = 1; valid && k < length; ++k) {
                if ((bytes[i + k] & 0xC0) != 0x80) valid = false;
                else code = (code << 6) | (bytes[i + k] & 0x3F);
            }
            // Only the lead byte is consumed on failure, and decoding resumes at the next byte. C0
            // 80 decodes to 0, below the minimum 0x80, so it gives U+FFFD twice, once for each
            // byte. Surrogate values are refused because UTF-8 may not encode them.
            if (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                code = REPLACEMENT;
                length = 1;
            }
        } else if (length == 0) {
            length = 1;
        }
        // Code points above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
        // 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            AppendUnit(out, 0xD800 + (code >> 10));
            AppendUnit(out, 0xDC00 + (code & 0x3FF));
        } else {
            AppendUnit(out, code);
        }
        i += length;
    }
    return out;
}
