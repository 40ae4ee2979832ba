// The arguments of the UI toolkit's sender-and-arguments events; none carry data yet.
#pragma once

// Empty event arguments, passed as EventArgs::Empty.
struct EventArgs {
    static const EventArgs Empty;
};

inline const EventArgs EventArgs::Empty{};
