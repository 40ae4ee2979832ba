// The photo triangulation job as the import page drives it: start, fill the input, go, poll
// until done, take the output; a picture that gives nothing reported as a failed run; and a
// job destroyed while its worker is generating. Also built under ThreadSanitizer.
#include <gtest/gtest.h>

#include <memory>

#include "artworks/photo/TriangulationJob.h"
#include "engine/testing/LogCapture.h"
#include "support/BoundedWait.h"

namespace {

using PhotoImport::TriangulationJob;
using TestSupport::WaitUntil;

// A picture with a few hard edges.
void FillPicture(PhotoImport::PictureData& input, int side, float lod) {
    input.Width = input.Height = side;
    input.LOD = lod;
    input.Colors.resize(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            input.Colors[static_cast<std::size_t>(y) * side + x] =
                ((x / 37 + y / 53) % 2) ? Engine::Color32(220, 180, 40, 255) : Engine::Color32(20, 40, 90, 255);
}

TEST(TriangulationJob, RunsTheGeneratorOncePerGoAndHandsOverItsOutput) {
    TriangulationJob job;
    job.Start();
    FillPicture(job.Input(), 500, 0.0f);
    ASSERT_TRUE(job.Go());
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    ASSERT_FALSE(job.Failed()) << job.FailureMessage();
    EXPECT_EQ(job.Input().Width, 404) << "the worker leaves the squared, resized picture in the input";
    const PhotoImport::PuzzleMeshData coarse = job.TakeOutput();
    EXPECT_FALSE(coarse.Empty());
    EXPECT_TRUE(job.Output().Empty()) << "a fresh record waits for the next run";

    job.Input().LOD = 1.0f;
    ASSERT_TRUE(job.Go());
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    ASSERT_FALSE(job.Failed());
    EXPECT_GT(job.Output().Vertices.size(), coarse.Vertices.size());
}

TEST(TriangulationJob, APictureThatGivesNoMeshEndsDoneAndFailed) {
    TriangulationJob job;
    job.Start();
    Engine::LogCapture capture;
    ASSERT_TRUE(job.Go()); // the input is still empty
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    EXPECT_TRUE(job.Failed());
    EXPECT_FALSE(job.FailureMessage().empty());
    EXPECT_TRUE(job.Output().Empty());
    EXPECT_TRUE(capture.Contains("Photo Import: Can't generate mesh from an empty texture!"));

    FillPicture(job.Input(), 404, 0.5f);
    ASSERT_TRUE(job.Go());
    ASSERT_TRUE(WaitUntil([&] { return job.IsDone(); }));
    EXPECT_FALSE(job.Failed()) << "the next run starts clean";
}

TEST(TriangulationJob, DestroyingTheJobWhileItGeneratesIsSafe) {
    // Each job is destroyed at a different moment of its run; the sanitizers catch a worker
    // that writes into the freed records.
    for (int round = 0; round < 8; ++round) {
        auto job = std::make_unique<TriangulationJob>();
        job->Start();
        FillPicture(job->Input(), 900, 1.0f);
        ASSERT_TRUE(job->Go());
        for (int spin = 0; spin < round * 2000; ++spin) (void)job->IsDone();
        job.reset();
    }
    TriangulationJob never; // made and gone without a start
}

} // namespace
