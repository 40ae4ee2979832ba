// CommonUtility's text member: emptying a reused string builder.
#pragma once

#include <string>

namespace CommonUtility {

// Empties the builder; does nothing when it is already empty (its buffer is kept either way).
inline void Clear(std::string& sb) {
    if (!sb.empty()) sb.clear();
}

} // namespace CommonUtility
