// The load-wait runner: finish callbacks once each wait is over, and a list that holds only
// the routines still running, so a long run of loads does not pile up handles.
#include <gtest/gtest.h>

#include "artworks/catalogue/AsyncOperationExtension.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Harness.h"

namespace {

Engine::Routine FramesThenEnd(int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
}

class AsyncOperationExtensionTest : public ::testing::Test {
protected:
    Engine::Harness harness;
};

TEST_F(AsyncOperationExtensionTest, FinishedWaitsLeaveTheListAndCallBackOnce) {
    int finished = 0;
    Engine::AsyncOperation pending = Engine::AsyncOperation::Make();
    const Engine::Coroutine waiting = AsyncOperationExtension::StartCoroutine(pending, [&finished] { ++finished; });
    const Engine::Coroutine stepping = AsyncOperationExtension::StartCoroutine(FramesThenEnd(3), [&finished] { ++finished; });
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(stepping);
    EXPECT_EQ(AsyncOperationExtension::AllCoroutines().size(), 2u);

    harness.Step(5);
    EXPECT_EQ(finished, 1) << "the stepped routine ended";
    EXPECT_EQ(AsyncOperationExtension::AllCoroutines().size(), 1u);

    pending.Complete();
    harness.Step(2);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(AsyncOperationExtension::AllCoroutines().empty());

    // A wait that is over before it starts calls back at once and is never listed.
    Engine::AsyncOperation done = Engine::AsyncOperation::Make();
    done.Complete();
    AsyncOperationExtension::StartCoroutine(done, [&finished] { ++finished; });
    EXPECT_EQ(finished, 3);
    EXPECT_TRUE(AsyncOperationExtension::AllCoroutines().empty());
}

TEST_F(AsyncOperationExtensionTest, StoppedWaitsLeaveTheListWithoutCallingBack) {
    int finished = 0;
    const Engine::Coroutine waiting = AsyncOperationExtension::StartCoroutine(FramesThenEnd(10), [&finished] { ++finished; });
    AsyncOperationExtension::StopCoroutine(waiting);
    EXPECT_TRUE(AsyncOperationExtension::AllCoroutines().empty());
    harness.Step(12);
    EXPECT_EQ(finished, 0);
}

} // namespace
