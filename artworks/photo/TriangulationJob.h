// The worker-thread job of the photo import page: one long-lived worker that runs the
// puzzle generator on the job's Input each time the page signals it.
//
// How the page drives it (every call on the main thread):
//   1. Make it once, on the first generation request, and Start() it: the worker begins
//      and waits.
//   2. With no run pending (never signalled, or IsDone() true): fill Input() (the picture's
//      colours, width, height, and the slider's value as LOD), then Go(). Go clears the
//      done flag and refuses (false) while a run is pending.
//   3. Poll IsDone() once per frame. Once true: when Failed() is false, TakeOutput() hands
//      over the mesh record (the job keeps a fresh one for the next run) and
//      PuzzleGenerator::ApplyMeshData writes it into the page's mesh; when Failed() is true
//      the run made nothing (an empty or unreadable picture, an exception on the worker,
//      written to the error log) and FailureMessage() says why, for the page to show.
//      A failed run leaves Output() as it was before the run.
//   4. Destroy the job (or Dispose() it) when the page goes away: a running generation is
//      cancelled at its next stage and the worker joined before the job's memory is freed.
#pragma once

#include "artworks/photo/PictureData.h"
#include "artworks/photo/PuzzleMeshData.h"
#include "engine/core/ThreadedJob.h"

namespace PhotoImport {

// Runs PuzzleGenerator::GenerateMeshAsync(Input, Output) on its worker.
class TriangulationJob : public Engine::ThreadedJob {
public:
    // Fresh Input and Output.
    TriangulationJob() = default;
    // Cancels a running generation and joins the worker before the records go.
    ~TriangulationJob() override;

    // The picture of the next run; write only while no run is pending.
    PictureData& Input() { return _input; }
    // The record of the last run; read only after IsDone().
    const PuzzleMeshData& Output() const { return _output; }
    // Hands over the last run's record and leaves a fresh one; only after IsDone().
    PuzzleMeshData TakeOutput();

protected:
    void ThreadFunction() override;

private:
    PictureData _input;
    PuzzleMeshData _output;
};

} // namespace PhotoImport
