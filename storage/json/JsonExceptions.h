// The errors the JSON document model and its formatters raise on misuse and bad input.
// They mirror the platform's cast, format, overflow, duplicate-key and encoding errors, so callers
// that care can tell a bad cast from unreadable text; all derive from std::exception.
#pragma once

#include <stdexcept>
#include <string>

namespace Cairn::Json {

// A node read as a kind it cannot give (a value without default, an object as an array, ...).
class InvalidCastException : public std::runtime_error {
public:
    InvalidCastException() : std::runtime_error("Specified cast is not valid.") {}
    using std::runtime_error::runtime_error;
};

// Text that is not in the expected shape: a number, a path, or JSON structure.
class FormatException : public std::runtime_error {
public:
    FormatException() : std::runtime_error("One of the identified items was in an invalid format.") {}
    using std::runtime_error::runtime_error;
};

// A number that does not fit the type it is read as.
class OverflowException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// JsonObject::Add with a key the object already holds.
class DuplicateKeyException : public std::invalid_argument {
public:
    explicit DuplicateKeyException(const std::string& key)
        : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}
};

// A text that cannot be encoded as UTF-8: ill-formed bytes or an unpaired surrogate.
class EncodingException : public std::invalid_argument {
public:
    explicit EncodingException(const std::string& message) : std::invalid_argument(message) {}
};

} // namespace Cairn::Json
