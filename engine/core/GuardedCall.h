// Calls into game code that must not stop the caller when they fail: lifecycle calls,
// routines, queued main-thread actions, scheduled tasks. The failure is logged and the
// caller goes on.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

class Object;

// Runs `call`. A std::exception it throws is logged through Debug::LogException (with
// `context`); anything else thrown is logged as the error "<where>: a value that is not an
// exception was thrown". Answers whether the call returned normally.
template <class F>
bool GuardedCall(const char* where, F&& call, const Object* context = nullptr) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& exception) {
        Debug::LogException(exception, context);
    } catch (...) {
        Debug::LogError(std::string(where) + ": a value that is not an exception was thrown", context);
    }
    return false;
}

} // namespace Engine
