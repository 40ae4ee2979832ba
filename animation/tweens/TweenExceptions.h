// The programming errors the tween library throws: a missing argument, a bad argument value
// and a curve tag that the curve collection does not hold.
#pragma once

#include <stdexcept>
#include <string>

namespace Tween {

// A required argument was null; ParamName() names it.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// An argument had a value the constructor cannot work with.
class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A named member (here: a tween curve by tag) does not exist.
class MissingMemberException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tween
