// The desktop's autoplay of the photo import page (--photo PATH --autoplay): it waits for the
// page to read the picture and show its first preview at the page's level, then starts the
// match, which the match autoplay plays on from there.
#pragma once

#include <chrono>
#include <string>

class PhotoImportPage;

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
    // The failure is the page's own problem, which the page has already written to the log.
    bool FailureLogged() const { return _failureLogged; }

private:
    Stage Fail(std::string why);
    // Fails with the page's problem when it shows one, else with `otherwise`.
    Stage FailOn(const PhotoImportPage& page, std::string otherwise);

    std::string _path;
    Stage _stage = Stage::Waiting;
    std::string _failure;
    bool _failureLogged = false;
    std::chrono::steady_clock::time_point _deadline;
};

} // namespace Velmora
