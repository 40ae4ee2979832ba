// The framework's Java side (package "org.cairn.foundation") as the Android layer calls it:
// the Java class and interface names, and one typed caller per static method. Each caller
// finds its class when it is called, so a missing class or method reaches the caller as
// AndroidJavaException; a Java null string result reads as none.
//
// The foundation's own class and the log class are driven by CairnFoundation_Android; their
// names and method names live here with the others.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AndroidJavaObject;
class AndroidJavaProxy;
} // namespace Engine

namespace Cairn::Android {

using JavaProxyPtr = std::shared_ptr<Engine::AndroidJavaProxy>;

// "org.cairn.foundation.Foundation": native start, storage folders, settings page, permissions.
struct FoundationJava {
    static constexpr const char* CLASS = "org.cairn.foundation.Foundation";
    static constexpr const char* METHOD_SET_SHARED_FILE_PROVIDER_AUTHORITIES = "setSharedFileProviderAuthorities";
    static constexpr const char* METHOD_START = "start";
    static constexpr const char* METHOD_GET_INTERNAL_STORAGE_PATH = "getInternalStoragePath";
    static constexpr const char* METHOD_GET_EXTERNAL_STORAGE_PATH = "getExternalStoragePath";
    static constexpr const char* METHOD_OPEN_APPLICATION_SETTINGS = "openApplicationSettings";
    static constexpr const char* METHOD_REQUEST_PERMISSIONS = "requestPermissions";
    // The permission reply's handler: `onComplete`(JSON text of per-permission codes).
    static constexpr const char* MESSAGE_HANDLER_INTERFACE = "org.cairn.foundation.EngineMessageHandler";
};

// "org.cairn.foundation.Log": the Java side's log level.
struct LogJava {
    static constexpr const char* CLASS = "org.cairn.foundation.Log";
    static constexpr const char* METHOD_GET_LEVEL = "getLevel";
    static constexpr const char* METHOD_SET_LEVEL = "setLevel";
};

// "org.cairn.foundation.dialogs.ShareDialog": the share sheet and the photo gallery. The
// result proxy answers through the one-value callback interface with a sharing result number;
// the gallery proxy implements GALLERY_CALLBACK_INTERFACE, the permission proxy
// GALLERY_PERMISSIONS_CALLBACK_INTERFACE.
struct ShareDialogJava {
    static constexpr const char* CLASS = "org.cairn.foundation.dialogs.ShareDialog";
    static constexpr const char* METHOD_SHARE_TEXT_AND_IMAGE_DATA = "shareTextAndImageData";
    static constexpr const char* METHOD_SHARE_TEXT_AND_FILE_AT_PATH = "shareTextAndFileAtPath";
    static constexpr const char* METHOD_SAVE_IMAGE_DATA_TO_GALLERY = "saveImageDataToGallery";
    static constexpr const char* METHOD_SAVE_VIDEO_FILE_TO_GALLERY = "saveVideoFileToGallery";
    static constexpr const char* METHOD_SHARE_IMAGE_DATA_TO_INSTAGRAM = "shareImageDataToInstagram";
    static constexpr const char* METHOD_SHARE_VIDEO_FILE_TO_INSTAGRAM = "shareVideoFileToInstagram";
    static constexpr const char* METHOD_CHECK_PERMISSIONS = "checkPermissions";
    static constexpr const char* METHOD_REQUEST_PERMISSIONS = "requestPermissions";
    // `onComplete`(result int, uri string).
    static constexpr const char* GALLERY_CALLBACK_INTERFACE = "org.cairn.foundation.dialogs.GalleryCallback";
    // `onComplete`(status int).
    static constexpr const char* GALLERY_PERMISSIONS_CALLBACK_INTERFACE =
        "org.cairn.foundation.dialogs.GalleryPermissionsCallback";

    static void ShareTextAndImageData(const std::optional<std::string>& caption, const std::string& text,
                                      const std::vector<std::uint8_t>& png, const JavaProxyPtr& resultProxy);
    static void ShareTextAndFileAtPath(const std::optional<std::string>& caption, const std::string& text,
                                       const std::string& path, const std::string& mimeType,
                                       const JavaProxyPtr& resultProxy);
    static void SaveImageDataToGallery(const std::vector<std::uint8_t>& png, const std::string& album,
                                       const std::optional<std::string>& outputPath, const JavaProxyPtr& galleryProxy);
    static void SaveVideoFileToGallery(const std::string& path, const std::string& album,
                                       const JavaProxyPtr& galleryProxy);
    // True when the app took the image or video.
    static bool ShareImageDataToInstagram(const std::vector<std::uint8_t>& png);
    static bool ShareVideoFileToInstagram(const std::string& path);
    static bool CheckPermissions();
    static void RequestPermissions(const JavaProxyPtr& permissionProxy);
};

// "org.cairn.foundation.dialogs.AlertDialog": the native alert; the picked button comes back
// through ALERT_CALLBACK_INTERFACE's `onResult`(result int).
struct AlertDialogJava {
    static constexpr const char* CLASS = "org.cairn.foundation.dialogs.AlertDialog";
    static constexpr const char* METHOD_SHOW = "show";
    static constexpr const char* ALERT_CALLBACK_INTERFACE = "org.cairn.foundation.dialogs.AlertDialogCallback";
    static constexpr const char* ALERT_CALLBACK_METHOD = "onResult";

    static void Show(const std::optional<std::string>& title, const std::string& text, std::int32_t buttons,
                     const JavaProxyPtr& alertCallback);
};

// "org.cairn.foundation.toasts.ToastsManager".
struct ToastsManagerJava {
    static constexpr const char* CLASS = "org.cairn.foundation.toasts.ToastsManager";
    static constexpr const char* METHOD_SHOW_TEXT = "showText";

    static void ShowText(const std::string& text);
};

// "org.cairn.foundation.localnotifications.LocalNotifications".
struct LocalNotificationsJava {
    static constexpr const char* CLASS = "org.cairn.foundation.localnotifications.LocalNotifications";
    static constexpr const char* METHOD_SCHEDULE = "schedule";
    static constexpr const char* METHOD_CANCEL = "cancel";
    static constexpr const char* METHOD_CANCEL_ALL = "cancelAll";
    static constexpr const char* METHOD_COUNT = "count";

    // `fireTimeMillis`: milliseconds since 1970-01-01 00:00:00 UTC, sent as a Java long.
    static void Schedule(const std::string& identifier, const std::string& title, const std::string& text,
                         std::int64_t fireTimeMillis);
    static void Cancel(const std::string& identifier);
    static void CancelAll();
    static std::int32_t Count();
};

// "org.cairn.foundation.video.VideoRecorderHelper".
struct VideoRecorderHelperJava {
    static constexpr const char* CLASS = "org.cairn.foundation.video.VideoRecorderHelper";
    static constexpr const char* METHOD_START_RECORDING = "startRecording";
    static constexpr const char* METHOD_ADD_FRAME_WITH_RAW_IMAGE_DATA = "addFrameWithRawImageData";
    static constexpr const char* METHOD_STOP_RECORDING = "stopRecording";
    static constexpr const char* METHOD_GET_LAST_OUTPUT_PATH = "getLastOutputPath";
    // Sent after the frame size: the Java side's default bitrate, the frame rate and its
    // default key-frame interval.
    static constexpr std::int32_t DEFAULT_BITRATE = -1;
    static constexpr std::int32_t FRAME_RATE = 30;
    static constexpr std::int32_t DEFAULT_KEY_FRAME_INTERVAL = -1;

    // A null path lets the Java side choose the file. True when recording started.
    static bool StartRecording(const std::optional<std::string>& path, std::int32_t width, std::int32_t height);
    // `rgb`: the frame's RGB bytes. True when the frame was taken.
    static bool AddFrameWithRawImageData(const std::vector<std::uint8_t>& rgb, std::int32_t width, std::int32_t height,
                                         std::int32_t frames, std::int32_t framesPerSecond);
    // True when the file was finished.
    static bool StopRecording();
    static std::optional<std::string> GetLastOutputPath();
};

// Objects linked to a scene object by the framework's message utility.
struct EngineMessageJava {
    static constexpr const char* METHOD_SET_SCENE_OBJECT_NAME = "setSceneObjectName";

    // Names the scene object the Java object sends its messages to; none unlinks it.
    static void SetSceneObjectName(Engine::AndroidJavaObject& javaObject, const std::optional<std::string>& name);
};

} // namespace Cairn::Android
