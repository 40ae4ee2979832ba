// The errors the storage layer and its serializers raise. Storages catch the first two and
// log them (an input/output failure and a value that cannot be read or written are told
// apart in their messages); the rest are programming errors that reach the caller.
#pragma once

#include <stdexcept>
#include <string>

namespace Cairn {

// A step on the medium failed: a file that cannot be opened, written, synced or moved.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input that does not fit the data class, or a value the object serializer cannot handle.
class SerializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A backup mode, replica type or operation that the code does not know.
class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An object of another class than the one asked for.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bad argument to a constructor or operation; names the parameter.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"), _paramName(std::move(paramName)) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Cairn
