// The system share sheet through the native plugin set's sharing class: a text with a link,
// optionally with an image; static events tell when the sheet completed, was dismissed or
// opened a service. Instagram links open through the same class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/bridge/QKAndroidJavaSingletone.h"

// The wrapper of "com.trandle.QKSharingManager.QKSharingManager"; static, main thread only.
// Errors of the Java side reach the caller as Engine::AndroidJavaException.
class QKSharingManager : public QKAndroidJavaSingletone<QKSharingManager> {
public:
    static constexpr const char* METHOD_INIT = "QKSharingManagerInit";
    static constexpr const char* METHOD_SHARE = "QKSharingManagerShare";
    static constexpr const char* METHOD_INSTAGRAM = "QKSharingOpenInstagramLink";

    QKSharingManager() = delete;

    // Raised with 0 on a later step of the main loop when the sheet completed (whatever the
    // service that took the share).
    static Engine::Event<int>& OnShareComplete();
    // Raised with 0 on a later step of the main loop when the sheet was dismissed.
    static Engine::Event<int>& OnShareDismiss();
    // Raised at once, inside the Java call, when the sheet opened a service.
    static Engine::Event<bool>& OnSeriveOpened();

    static void Initialize();
    // The text goes as its UTF-16 big-endian bytes without a byte-order mark.
    static void ShareAll(const std::string& text, const std::string& link);
    // The text goes as a string, the image's bytes after the link.
    static void ShareAll(const std::string& text, const std::string& link, const std::vector<std::uint8_t>& image);

    // True when the scheme names Instagram.
    static bool AvaliableService(const std::string& scheme);
    // Opens an Instagram scheme as a link; answers false in every case.
    static bool OpenService(const std::string& scheme);
    static void OpenInstagramLink(const std::string& link);
    // Not offered by the sharing class: both do nothing.
    static void ShareService(const std::string& activity, const std::string& text, const std::string& link);
    static void DismissSharingViewController();

    // UTF-8 text as UTF-16 big-endian bytes, no byte-order mark; a malformed byte becomes
    // U+FFFD.
    static std::vector<std::uint8_t> ToUtf16BigEndian(const std::string& text);
};
