// Implemented by every screen and dialog root of the game: the root plays its own in and
// out animation, and the self-animating scene transitions wait for it to say it is done.
#pragma once

#include <functional>

namespace Cairn {

// A root that animates itself in and out.
class ISelfAnimatible {
public:
    virtual ~ISelfAnimatible() = default;
    // Plays the in animation and calls `onCompleted` once, when it has ended.
    virtual void AnimateIn(std::function<void()> onCompleted) = 0;
    // Plays the out animation and calls `onCompleted` once, when it has ended.
    virtual void AnimateOut(std::function<void()> onCompleted) = 0;
};

} // namespace Cairn
