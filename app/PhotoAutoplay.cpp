/*
 * Polls the import page once a step and leaves Waiting a single time, for MatchStarted or Failed,
 * with a deadline counted from construction.
 */
#include "app/PhotoAutoplay.h"

#include <utility>

#include "artworks/photo/PhotoImportPage.h"
#include "engine/render/Mesh.h"

namespace Velmora {

PhotoAutoplay::PhotoAutoplay(std::string path) : _path(std::move(path)), _deadline(std::chrono::steady_clock::now() + TIME_LIMIT) {}

PhotoAutoplay::Stage PhotoAutoplay::Fail(std::string why) {
    _failure = std::move(why);
    _stage = Stage::Failed;
    return _stage;
}

PhotoAutoplay::Stage PhotoAutoplay::FailOn(const PhotoImportPage& page, std::string otherwise) {
    // The page has written its problem to the log when it showed it.
    _failureLogged = !page.Problem().empty();
    return Fail(_failureLogged ? page.Problem() : std::move(otherwise));
}

PhotoAutoplay::Stage PhotoAutoplay::Step() {
    if (_stage != Stage::Waiting) return _stage;
    // No page yet is not a failure: the null checks let the step fall through to the deadline, so
    // waiting goes on up to TIME_LIMIT.
    PhotoImportPage* page = PhotoImportPage::Current();
    if (page && page->PictureFailed()) return FailOn(*page, "the picture '" + _path + "' cannot be read");
    // A finished preview is looked at before the deadline, so a puzzle ready on the very frame
    // time runs out still starts its match.
    if (page && page->Shot() && !page->IsGenerating()) {
        const Engine::Mesh* mesh = page->PreviewMesh();
        if (!mesh || mesh->VertexCount() == 0) return FailOn(*page, "no puzzle was made from the picture '" + _path + "'");
        if (!page->StartGameplay()) return FailOn(*page, "the photo match could not start");
        _stage = Stage::MatchStarted;
        return _stage;
    }
    if (std::chrono::steady_clock::now() >= _deadline) return Fail("the photo import page made no puzzle in time");
    return _stage;
}

} // namespace Velmora
