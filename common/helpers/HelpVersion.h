// Help::Version: an application version of two to four numbers ("1.2", "1.2.3.4"), the
// value Help::ToVersion parses; components not given read -1 and order below 0.
#pragma once

#include <compare>
#include <string>

namespace Help {

// Major.Minor[.Build[.Revision]]; Build and Revision are -1 when absent.
struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;

    // The given components joined with '.'.
    std::string ToString() const;

    friend auto operator<=>(const Version&, const Version&) = default;
};

} // namespace Help
