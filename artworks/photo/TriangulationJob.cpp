/*
 * Runs the generator on the job's own records and turns a false result into a failure message,
 * using the cancel request to choose the wording.
 */
#include "artworks/photo/TriangulationJob.h"

#include "artworks/photo/PuzzleGenerator.h"

namespace PhotoImport {

// Must happen here: the base destructor runs only after _input and _output are destroyed, while a
// worker could still be using them.
TriangulationJob::~TriangulationJob() { Dispose(); }

PuzzleMeshData TriangulationJob::TakeOutput() {
    PuzzleMeshData taken = std::move(_output);
    _output = PuzzleMeshData{};
    return taken;
}

void TriangulationJob::ThreadFunction() {
    if (!PuzzleGenerator::GenerateMeshAsync(_input, _output, &CancelFlag()))
        ReportFailure(CancelRequested() ? "cancelled" : "the picture gave no mesh");
}

} // namespace PhotoImport
