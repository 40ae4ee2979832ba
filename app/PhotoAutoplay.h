// The desktop's autoplay of the photo import page (--photo PATH --autoplay): it waits for the
// page to read the picture and show its first preview at the page's level, then starts the
// match, which the match autoplay plays on from there.
#pragma once

#include <chrono>
#include <string>

namespace Velmora {

// Stepped once per frame after the runtime's step; main thread only.
class PhotoAutoplay {
public:
    enum class Stage { Waiting, MatchStarted, Failed };

    // How long the page may take to open, read the picture and make its puzzle.
    static constexpr std::chrono::seconds TIME_LIMIT{120};

    explicit PhotoAutoplay(std::string path);

    // Looks at the page and moves on: Failed (with Failure() saying why) when the picture
    // cannot be read, no puzzle was made, the puzzle could not be saved, or the time is up;
    // MatchStarted once the match has been asked for.
    Stage Step();
    Stage Current() const { return _stage; }
    const std::string& Failure() const { return _failure; }

private:
    Stage Fail(std::string why);

    std::string _path;
    Stage _stage = Stage::Waiting;
    std::string _failure;
    std::chrono::steady_clock::time_point _deadline;
};

} // namespace Velmora
