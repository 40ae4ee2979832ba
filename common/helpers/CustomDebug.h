// The one door for development-only log output: every call is a no-op unless the running
// build is a development build, so a release build writes none of these messages. Messages
// every build must show go to the engine's log directly.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {
class Object;
}

// Static gate over the engine's log for development builds.
class CustomDebug {
public:
    // The name of the build symbol of development builds; nothing reads it.
    static const std::string DEFINE_DEBUG;

    CustomDebug() = default;

    // Whether the running build is a development build (the engine's switch).
    static bool Enable() { return Engine::Debug::IsDebugBuild(); }

    // The message's text form: strings as they are, numbers and bools as the engine formats
    // them, exceptions by their what(), types with ToString() by it, a null C string as "Null".
    template <class T>
    static void Log(const T& message, const Engine::Object* context = nullptr) {
        if (!Enable()) return;
        Engine::Debug::Log(TextOf(message), context);
    }
    template <class T>
    static void LogWarning(const T& message, const Engine::Object* context = nullptr) {
        if (!Enable()) return;
        Engine::Debug::LogWarning(TextOf(message), context);
    }
    template <class T>
    static void LogError(const T& message, const Engine::Object* context = nullptr) {
        if (!Enable()) return;
        Engine::Debug::LogError(TextOf(message), context);
    }

    // Hand the format and its arguments to the engine's formatted log ("{0}", "{1:0.00}").
    // A malformed format throws Engine::FormatException, a null one std::invalid_argument,
    // but only in a development build.
    template <class... Args>
    static void LogFormat(const char* format, const Args&... args) {
        if (!Enable()) return;
        Engine::Debug::LogFormat(FormatOf(format), args...);
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (!Enable()) return;
        Engine::Debug::LogFormat(format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(const char* format, const Args&... args) {
        if (!Enable()) return;
        Engine::Debug::LogWarningFormat(FormatOf(format), args...);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        if (!Enable()) return;
        Engine::Debug::LogWarningFormat(format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(const char* format, const Args&... args) {
        if (!Enable()) return;
        Engine::Debug::LogErrorFormat(FormatOf(format), args...);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        if (!Enable()) return;
        Engine::Debug::LogErrorFormat(format, args...);
    }

private:
    template <class T>
    static std::string TextOf(const T& message) {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, std::string>) {
            return message;
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            return std::string(message);
        } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
            return "Null";
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            return message ? std::string(message) : std::string("Null");
        } else if constexpr (std::is_array_v<D>) {
            return std::string(message);
        } else if constexpr (std::is_base_of_v<std::exception, D>) {
            return message.what();
        } else {
            return Engine::Format("{0}", message);
        }
    }

    static std::string_view FormatOf(const char* format) {
        if (!format) throw std::invalid_argument("Value cannot be null. (Parameter 'format')");
        return format;
    }
};
