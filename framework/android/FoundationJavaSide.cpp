/*
 * Forwards typed C++ calls to the framework's Java classes by class and method name. The static
 * Java methods are reached through a class handle made for the single call, so no handle is kept
 * between calls; only the scene object name goes to an existing Java object. Quick answers come
 * back as return values, while sharing, gallery, permission and alert outcomes arrive through the
 * proxy passed as the last argument.
 */
#include "framework/android/FoundationJavaSide.h"

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaObject.h"
#include "engine/java/AndroidJavaProxy.h"

namespace Cairn::Android {

void ShareDialogJava::ShareTextAndImageData(const std::optional<std::string>& caption, const std::string& text,
                                            const std::vector<std::uint8_t>& png, const JavaProxyPtr& resultProxy) {
    // CallStatic accepts any argument list, so the compiler cannot check it against the Java
    // method: the order and kinds here must be kept in step with the Java side by hand.
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SHARE_TEXT_AND_IMAGE_DATA, caption, text, png, resultProxy);
}

void ShareDialogJava::ShareTextAndFileAtPath(const std::optional<std::string>& caption, const std::string& text,
                                             const std::string& path, const std::string& mimeType,
                                             const JavaProxyPtr& resultProxy) {
    // Takes a path and a MIME type where the image variant takes the bytes themselves; the outcome
    // still goes to resultProxy.
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SHARE_TEXT_AND_FILE_AT_PATH, caption, text, path, mimeType,
                                               resultProxy);
}

void ShareDialogJava::SaveImageDataToGallery(const std::vector<std::uint8_t>& png, const std::string& album,
                                             const std::optional<std::string>& outputPath,
                                             const JavaProxyPtr& galleryProxy) {
    // An absent outputPath is passed on as it is, not replaced by an empty string, so the two stay
    // distinct.
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SAVE_IMAGE_DATA_TO_GALLERY, png, album, outputPath, galleryProxy);
}

void ShareDialogJava::SaveVideoFileToGallery(const std::string& path, const std::string& album,
                                             const JavaProxyPtr& galleryProxy) {
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SAVE_VIDEO_FILE_TO_GALLERY, path, album, galleryProxy);
}

bool ShareDialogJava::ShareImageDataToInstagram(const std::vector<std::uint8_t>& png) {
    // No proxy is involved here: the Java method's boolean is the whole answer.
    return Engine::AndroidJavaClass(CLASS).CallStatic<bool>(METHOD_SHARE_IMAGE_DATA_TO_INSTAGRAM, png);
}

bool ShareDialogJava::ShareVideoFileToInstagram(const std::string& path) {
    return Engine::AndroidJavaClass(CLASS).CallStatic<bool>(METHOD_SHARE_VIDEO_FILE_TO_INSTAGRAM, path);
}

bool ShareDialogJava::CheckPermissions() {
    // Answers directly, unlike RequestPermissions, whose status comes through its proxy.
    return Engine::AndroidJavaClass(CLASS).CallStatic<bool>(METHOD_CHECK_PERMISSIONS);
}

void ShareDialogJava::RequestPermissions(const JavaProxyPtr& permissionProxy) {
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_REQUEST_PERMISSIONS, permissionProxy);
}

void AlertDialogJava::Show(const std::optional<std::string>& title, const std::string& text, std::int32_t buttons,
                           const JavaProxyPtr& alertCallback) {
    // The picked button is not returned; it reaches alertCallback through its own interface
    // method, onResult.
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SHOW, title, text, static_cast<int>(buttons), alertCallback);
}

void ToastsManagerJava::ShowText(const std::string& text) {
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SHOW_TEXT, text);
}

void LocalNotificationsJava::Schedule(const std::string& identifier, const std::string& title,
                                      const std::string& text, std::int64_t fireTimeMillis) {
    // Milliseconds since 1970 need 64 bits: a 32-bit int would run out after about 25 days, at
    // 2147483647. The cast settles on long long because std::int64_t is plain long on some
    // platforms.
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_SCHEDULE, identifier, title, text,
                                               static_cast<long long>(fireTimeMillis));
}

void LocalNotificationsJava::Cancel(const std::string& identifier) {
    // The identifier must be the one given to Schedule, as nothing else ties the two calls
    // together.
    Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_CANCEL, identifier);
}

void LocalNotificationsJava::CancelAll() { Engine::AndroidJavaClass(CLASS).CallStatic(METHOD_CANCEL_ALL); }

std::int32_t LocalNotificationsJava::Count() { return Engine::AndroidJavaClass(CLASS).CallStatic<int>(METHOD_COUNT); }

bool VideoRecorderHelperJava::StartRecording(const std::optional<std::string>& path, std::int32_t width,
                                             std::int32_t height) {
    // The three constants follow the size in a fixed order: a 1280 by 720 recording sends path,
    // 1280, 720, -1, 30, -1. Swapping two of them would still compile, as they are all ints.
    return Engine::AndroidJavaClass(CLASS).CallStatic<bool>(METHOD_START_RECORDING, path, static_cast<int>(width),
                                                            static_cast<int>(height), DEFAULT_BITRATE, FRAME_RATE,
                                                            DEFAULT_KEY_FRAME_INTERVAL);
}

bool VideoRecorderHelperJava::AddFrameWithRawImageData(const std::vector<std::uint8_t>& rgb, std::int32_t width,
                                                       std::int32_t height, std::int32_t frames,
                                                       std::int32_t framesPerSecond) {
    // The size travels with the bytes because a plain byte array carries no dimensions. The frame
    // rate here is the caller's own value, not FRAME_RATE.
    return Engine::AndroidJavaClass(CLASS).CallStatic<bool>(METHOD_ADD_FRAME_WITH_RAW_IMAGE_DATA, rgb,
                                                            static_cast<int>(width), static_cast<int>(height),
                                                            static_cast<int>(frames), static_cast<int>(framesPerSecond));
}

bool VideoRecorderHelperJava::StopRecording() {
    return Engine::AndroidJavaClass(CLASS).CallStatic<bool>(METHOD_STOP_RECORDING);
}

std::optional<std::string> VideoRecorderHelperJava::GetLastOutputPath() {
    // The string call keeps a Java null apart from an empty path, so callers must test for a value
    // first.
    return Engine::AndroidJavaClass(CLASS).CallStaticString(METHOD_GET_LAST_OUTPUT_PATH);
}

void EngineMessageJava::SetSceneObjectName(Engine::AndroidJavaObject& javaObject,
                                           const std::optional<std::string>& name) {
    // An instance call on the object passed in, so no class is looked up; an absent name arrives
    // as null and unlinks it.
    javaObject.Call(METHOD_SET_SCENE_OBJECT_NAME, name);
}

} // namespace Cairn::Android
