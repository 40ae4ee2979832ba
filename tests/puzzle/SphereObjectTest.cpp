// The sphere of one match: pieces from an artwork mesh, their scatter, the arrival, the fill
// per axis, drags with inertia and the tutorial's limits, the good-angle hold, the snap and
// the completion with its events, sounds and haptics in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "SphereTestSupport.h"
#include "animation/targets/TransformTargetExtension.h"
#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"
#include "screens/ResultScreen.h"

namespace {

using namespace SphereTesting;
using Engine::Quaternion;

// Angle between two rotations, in degrees.
float Apart(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

// Most tests here start from StartCollecting and then set the sphere's rotation by hand, so that
// the expected angles depend on nothing but the step under test.
class SphereObjectTest : public SphereFixture {
protected:
    // A match whose arrival is over at once, with the spin switched off.
    void StartCollecting(bool tutorial = false, int stage = 0) {
        // The spin must be zeroed before the match starts, as it would otherwise add its own turn
        // to the rotations the tests set.
        settings->sphereRotation = Vector3();
        if (tutorial) StartTutorial(stage);
        else StartOrdinary();
        sphere->FinishInAnimation();
        // Tweens left over from the arrival would keep writing to the transform, so they are
        // stopped before the rotation and scale are set to neutral.
        Tween::TransformTargetExtension::StopAllTweens(sphere->SphereTransform());
        sphere->SphereTransform()->SetRotation(Quaternion::Identity());
        sphere->SphereTransform()->SetLocalScale(Vector3(1, 1, 1));
    }

    // Steps one frame at a time, noting each sound when it first shows among the active
    // effects, until the predicate holds.
    bool StepNotingSounds(const std::function<bool()>& until, int maxFrames = 600) {
        // Sounds are read after each single frame, so an effect that ends between two larger steps
        // is not missed. Running out of frames returns false, which the callers assert on.
        for (int i = 0; i < maxFrames; ++i) {
            harness.Step();
            // Only the first sighting is kept, so a sound played twice appears once, and sounds
            // that begin in the same frame are listed in the order Sounds() gives them.
            for (const std::string& name : Sounds())
                if (std::find(sounds.begin(), sounds.end(), name) == sounds.end()) sounds.push_back(name);
            if (until()) return true;
        }
        return false;
    }

    // The list is kept between calls, so a test that waits in several stages still gets one
    // sequence of sounds.
    std::vector<std::string> sounds;
};

// ---------------------------------------------------------------------------------------
// Pieces and their scatter
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_ArtworkMeshBecomesNamedPiecesScatteredInDepth) {
    // Four columns by three rows of quads give twelve records, one for each polygon.
    std::vector<PolygonData> records = RecordsOf(QuadArtwork(4, 3));
    ASSERT_EQ(records.size(), 12u);
    std::reverse(records.begin(), records.end());  // the match adds them in random order
    AddPieces(records);
    ASSERT_EQ(sphere->Count(), 12);

    std::set<std::string> names;
    // The set drops duplicates, so its size of 12 proves that no two pieces share a name, even
    // though they were added in reverse.
    for (const auto& piece : sphere->Polygons()) {
        names.insert(piece->GetGameObject()->Name());
        EXPECT_EQ(piece->GetTransform()->Parent(), sphere->SphereTransform());
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(names.count("Pixel001") && names.count("Pixel012"));
    // Incentres at 50, 150, 250, 350 across and 50, 150, 250 up.
    EXPECT_EQ(sphere->ColumnIndexes(), (std::vector<int>{50, 150, 250, 350}));
    // Twelve pieces leave only four column and three row values: equal coordinates are merged, and
    // the lists ascend although the records came reversed.
    EXPECT_EQ(sphere->RowsIndexes(), (std::vector<int>{50, 150, 250}));

    StartOrdinary();
    const float r = settings->UsableSphereRadius();
    for (const auto& piece : sphere->Polygons()) {
        Engine::Transform* t = piece->GetTransform();
        const Vector3 local = t->LocalPosition();
        const float d = Vector2(local.x, local.y).Magnitude();
        // Inside the radius this is r - d, so the depth shrinks towards the rim: with r 500 and d
        // 100 a piece may lie up to 400 deep. The lower bound keeps pieces near or past the rim
        // from being flattened. std::clamp needs 2 * MinSphereRadius() to be no larger than r.
        const float limit = std::clamp((1 - d / r) * r, 2 * settings->MinSphereRadius(), r);
        EXPECT_LE(std::fabs(local.z), limit + 1e-3f) << piece->GetGameObject()->Name();
        EXPECT_NE(local.z, 0.0f) << "no piece lies in the picture plane";
        EXPECT_EQ(Vector2(local.x, local.y), piece->PolygonIndex()) << "x and y stay at the incentre";
        EXPECT_EQ(piece->Position(), local) << "the world position at placing, the sphere at the origin";
        EXPECT_EQ(piece->Gesture(), gesture);
    }

    // The lowest row's world y plus half a piece: pieces are 100 high, rows start at 50.
    sphere->SphereTransform()->SetRotation(Quaternion::Identity());
    // The lowest row is measured in world space, so any rotation or scale left from the start of
    // the arrival would change the result.
    sphere->SphereTransform()->SetLocalScale(Vector3(1, 1, 1));
    EXPECT_NEAR(sphere->GetYPositionOfLowerArt(), 100.0f, 1e-3f);
}

// The width of three counts the minus sign, so -3 becomes "-03" while -120 is already long enough.
// Longer numbers are written in full and never cut.
TEST_F(SphereObjectTest, Sphere_PieceNamesWriteTheIndexWithThreeDigitsAtLeast) {
    const PolygonData record = RecordsOf(QuadArtwork(1, 1)).front();
    const struct {
        int idx;
        const char* name;
    } cases[] = {{0, "Pixel000"},     {7, "Pixel007"},       {42, "Pixel042"},     {999, "Pixel999"},
                 {1000, "Pixel1000"}, {12345, "Pixel12345"}, {-3, "Pixel-03"},     {-120, "Pixel-120"},
                 {2147483647, "Pixel2147483647"}};
    for (const auto& c : cases) {
        PolygonData piece = record;
        piece.Idx = c.idx;
        EXPECT_EQ(sphere->AddPolygon(piece, 2.0f, sphere->SphereTransform(), 1.0f, nullptr, true, -1)->GetGameObject()->Name(), c.name);
    }
}

TEST_F(SphereObjectTest, Sphere_PiecesFarFromTheCentreStayNearThePictureAndNoneLiesInIt) {
    settings->minSphereRadius = 20.0f;
    // Outside the radius in the picture plane: the depth limit is 2 * minSphereRadius.
    AddPieces({Square(1, Vector2(600, 0)), Square(2, Vector2(-480, -300))});
    StartOrdinary();
    // The first piece is 600 from the centre and the second about 566. With r below those
    // distances r - d is negative, and the clamp raises it to 2 * 20 = 40.
    for (const auto& piece : sphere->Polygons()) EXPECT_LE(std::fabs(piece->GetTransform()->LocalPosition().z), 40.0f);

    // With no pieces placing does nothing and the lowest row is 0.
    SphereObject* empty = Engine::GameObject::Create("Empty")->AddComponent<SphereObject>();
    // The component gets a turning transform of its own, so the fixture's populated sphere plays
    // no part in the empty case.
    empty->sphereTransform = Engine::GameObject::Create("Turning")->GetTransform();
    empty->PlacePolygonsInSphere();
    EXPECT_EQ(empty->GetYPositionOfLowerArt(), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Fill, snap and the Euler convention
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_FillPerAxisFollowsTheAngle) {
    struct Case {
        float angle, fill;
    };
    // The expected fill is |1 - (angle mod 180) / 90|: a half turn looks as good as none, and a
    // quarter turn is worst. For 135 that is |1 - 1.5| = 0.5, and for 350 it is |1 - 170 / 90| = 8
    // / 9.
    const Case cases[] = {{0, 1}, {180, 1}, {360, 1}, {90, 0}, {270, 0}, {45, 0.5f}, {135, 0.5f}, {22.5f, 0.75f}, {350, 8.0f / 9}};
    for (const Case& c : cases) EXPECT_NEAR(SphereObject::GetAxisFill(c.angle), c.fill, 1e-5f) << c.angle;

    // Every frame publishes the fill read from the sphere's world rotation.
    std::vector<Vector3> published;
    // Subscribed before the match starts, so the count of three below also shows that starting and
    // finishing the arrival publish nothing by themselves.
    SphereObject::OnProgressChanged().Add([&](float, Vector3 fill) { published.push_back(fill); });
    StartCollecting();
    // 45 is half way to the worst angle, 0 is perfect and 90 is the worst, hence fills of 0.5, 1
    // and 0 on the three axes.
    TurnTo(Vector3(45, 0, 90));
    harness.Step(3);
    ASSERT_EQ(published.size(), 3u) << "once per frame";
    EXPECT_NEAR(published.back().x, 0.5f, 1e-4f);
    EXPECT_NEAR(published.back().y, 1.0f, 1e-4f);
    EXPECT_NEAR(published.back().z, 0.0f, 1e-4f);
    EXPECT_EQ(sphere->CurrentProgress(), published.back());
}

TEST_F(SphereObjectTest, Sphere_SnapTakesTheNearestHalfTurnAndMirrorsABackView) {
    struct Case {
        Vector3 euler;
        Vector3 target;
        bool mirrored;
        float zTurn;
    };
    // x and y go to the nearest multiple of 180 while z is carried over. Only y decides the
    // mirroring: an odd number of half turns shows the back, and zTurn is then 360 - z. For (1,
    // 179, 30), y / 180 rounds to 1, so the picture is mirrored and turns by 330. A z of 0 gives
    // 360, which is not wrapped to 0.
    const Case cases[] = {
        {{179, 1, 30}, {180, 0, 30}, false, 30},
        {{1, 179, 30}, {0, 180, 30}, true, 330},
        // Exact halves go to the even neighbour: 1.5 gives 2 (360, the front), 0.5 gives 0.
        {{90, 270, 10}, {0, 360, 10}, false, 10},
        {{0, 90, 200}, {0, 0, 200}, false, 200},
        {{350, 185, 0}, {360, 180, 0}, true, 360},
    };
    for (const Case& c : cases) {
        SphereObject::Snap snap = SphereObject::GetSnap(c.euler);
        EXPECT_EQ(snap.target, c.target) << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
        EXPECT_EQ(snap.mirrored, c.mirrored) << c.euler.y;
        EXPECT_FLOAT_EQ(snap.zTurn, c.zTurn) << c.euler.y;
    }
    struct Quarter {
        float angle, nearest;
    };
    // Quarter turns round the same way, with exact halves going to the even multiple: 45 / 90 =
    // 0.5 gives 0, and 135 / 90 = 1.5 gives 2, so 180. Negative angles keep their sign.
    for (const Quarter& q : {Quarter{44, 0}, Quarter{46, 90}, Quarter{45, 0}, Quarter{135, 180}, Quarter{-50, -90}})
        EXPECT_EQ(SphereObject::GetNearestDiscreteAngleForCurrent(q.angle), q.nearest) << q.angle;
}

TEST_F(SphereObjectTest, Sphere_EulerReadBackDecidesWhatTheSnapSees) {
    // The engine reads x back within [-90, 90]: a turn set as (179, 1, 30) reads as
    // (1, 181, 210), which is a back view.
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    // (x, y, z) and (180 - x, y + 180, z + 180) describe the same rotation. With x 179 the second
    // form is (1, 181, 210), the one whose x lies within the range that is read back.
    const Case cases[] = {{{179, 1, 30}, {1, 181, 210}}, {{1, 179, 30}, {1, 179, 30}}, {{100, 0, 0}, {80, 180, 180}}};
    for (const Case& c : cases) {
        Vector3 read = Quaternion::Euler(c.set).EulerAngles();
        EXPECT_NEAR(read.x, c.read.x, 1e-3f);
        EXPECT_NEAR(read.y, c.read.y, 1e-3f);
        EXPECT_NEAR(read.z, c.read.z, 1e-3f);
    }

    AddPieces({Square(1, Vector2(100, 0))});
    StartCollecting();
    TurnTo(Vector3(179, 1, 30));
    // The snap works on the angles read back, not on those set. Given (179, 1, 30) directly,
    // GetSnap would not mirror, because a y of 1 is nearest to 0.
    sphere->Autocomplete();
    EXPECT_EQ(sphere->puzzleRoot->LocalScale().x, -1.0f) << "the snap saw the back";
    // The z read back is 210, and a mirrored view turns by 360 - 210 = 150.
    EXPECT_NEAR(sphere->puzzleRoot->LocalEulerAngles().z, 150.0f, 1e-2f);
}

// ---------------------------------------------------------------------------------------
// Arrival
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_TutorialArrivalTurnsToTheStartAndOpensInput) {
    AddPieces(RecordsOf(QuadArtwork(2, 2)));
    // Input is switched off first, so finding it on later proves that the tutorial arrival opened
    // it.
    game->SetActiveTouch(false);
    StartTutorial(0, Vector3(10, 20, 99));
    EXPECT_EQ(sphere->SphereTransform()->LocalScale(), Vector3(0.3f, 0.3f, 0.3f));
    ASSERT_NE(sphere->RotationChecker(), nullptr);
    // The checker exists from the start of a tutorial match but must not hold the sphere to its
    // limits while the arrival is still turning it.
    EXPECT_FALSE(sphere->RotationChecker()->IsInitialized());

    harness.StepUntil([&] { return sphere->IsInitialized(); }, 120);
    EXPECT_TRUE(game->ActiveTouch());
    EXPECT_TRUE(sphere->RotationChecker()->IsInitialized());
    EXPECT_EQ(vibrations.Types(), std::vector<VibrationType>{VibrationType::ImpactLight});
    // The resting pose is read after 120 more frames, so the check does not depend on the turn and
    // the scaling being over in the very frame that input opens.
    harness.Step(120);
    EXPECT_LT(Apart(sphere->SphereTransform()->Rotation(), Quaternion::Euler(10, 20, 0)), 0.01f) << "z of the start is not used";
    EXPECT_EQ(sphere->SphereTransform()->LocalScale(), Vector3(1, 1, 1));
    // ShowTrial360 comes last and belongs to the tutorial: the ordinary arrival raises the same
    // events without it.
    EXPECT_EQ(events, (std::vector<std::string>{"State:Initializing", "State:Arriving", "State:Collecting", "PictureAppear",
                                                "ShowTrial360"}));
}

TEST_F(SphereObjectTest, Sphere_OrdinaryArrivalSpinsSlowsDownAndThenCollects) {
    // This stored count is also what the tutorial tests use as the stage. 5 lies beyond stages 0
    // to 2, which have their own drag rules.
    CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, 5);
    AddPieces(RecordsOf(QuadArtwork(2, 2)));
    game->SetActiveTouch(false);
    StartOrdinary();
    EXPECT_TRUE(sphere->IsSphereShowing());
    // Taken after the start and before the next frame, so the difference is the spin of a single
    // frame without any touch.
    Quaternion before = sphere->SphereTransform()->Rotation();
    harness.Step();
    EXPECT_GT(Apart(before, sphere->SphereTransform()->Rotation()), 0.5f) << "it spins on its own";

    // Stopping must be seen before showing ends. Two separate waits fix that order, and each fails
    // by itself if its phase never comes.
    ASSERT_TRUE(harness.StepUntil([&] { return sphere->IsSphereStopping(); }, 200));
    ASSERT_TRUE(harness.StepUntil([&] { return !sphere->IsSphereShowing(); }, 200));
    EXPECT_LT(sphere->SphereRotationCoeff(), 0.1f) << "slowed down along the curve";
    before = sphere->SphereTransform()->Rotation();
    harness.Step();
    // The coefficient may still be a little above 0 when the arrival ends, so the rotation itself
    // is compared over one more frame to show that the spin no longer applies.
    EXPECT_LT(Apart(before, sphere->SphereTransform()->Rotation()), 1e-3f) << "the spin is over";
    ASSERT_TRUE(harness.StepUntil([&] { return sphere->IsInitialized(); }, 200));
    EXPECT_FALSE(game->ActiveTouch()) << "the ordinary arrival leaves input to the match screen";
    EXPECT_EQ(events, (std::vector<std::string>{"State:Initializing", "State:Arriving", "State:Collecting", "PictureAppear"}));
    EXPECT_TRUE(vibrations.Types().empty());
}

// ---------------------------------------------------------------------------------------
// Drags and inertia
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_SyntheticDragTurnsTheSphereAndStartsThePlayClock) {
    StartCollecting();
    harness.Step(5);
    EXPECT_EQ(sphere->CurrentPlayTime(), 0.0f) << "no clock before the first drag";
    const Vector2 centre(540, 960);
    // Each touch phase gets a frame of its own. The sphere therefore sees two separate steps, (20,
    // 0) and then (0, 30), and not one diagonal step.
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, centre);
    harness.Step();
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Moved, centre + Vector2(20, 0));
    harness.Step();
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Moved, centre + Vector2(20, 30));
    harness.Step();
    // A swipe is a whole drag from press to release, so the two moves count as one.
    EXPECT_EQ(sphere->SwipeCount(), 1);
    // 20 pixels right turn about up by -10 degrees, then 30 up about right by 15.
    Quaternion expected = Quaternion::AngleAxis(15, Vector3::Right()) * Quaternion::AngleAxis(-10, Vector3::Up());
    // Half a degree goes to each pixel. The later turn stands on the left of the product because
    // both turns are about fixed world axes. Swapping the factors would describe a different
    // rotation.
    EXPECT_LT(Apart(sphere->SphereTransform()->Rotation(), expected), 0.01f);
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, centre + Vector2(20, 30));
    harness.Step();
    EXPECT_TRUE(sphere->IsCanceled()) << "a last step of 30 starts the inertia";
    EXPECT_GT(sphere->CurrentPlayTime(), 0.0f);
    // HideTrial360 follows the first drag in an ordinary match too, where the hint was never
    // shown.
    EXPECT_EQ(events, (std::vector<std::string>{"State:Initializing", "State:Arriving", "State:Collecting", "TransformStarted",
                                                "HideTrial360"}));

    // The inertia keeps turning for one second of curve time, then stops.
    Quaternion atRelease = sphere->SphereTransform()->Rotation();
    harness.Step();
    EXPECT_GT(Apart(atRelease, sphere->SphereTransform()->Rotation()), 0.1f);
    ASSERT_TRUE(harness.StepUntil([&] { return !sphere->IsCanceled(); }, 80));
}

TEST_F(SphereObjectTest, Sphere_MouseDragTurnsTheSphereLikeAFinger) {
    // The mouse reaches the drag code only as a simulated touch, so this has to be on before the
    // button goes down.
    Engine::Input::SetSimulateTouchWithMouse(true);
    StartCollecting();
    const Vector2 centre(540, 960);
    // The pointer is put in place before the press. Otherwise the first step would also contain
    // the jump from wherever it was.
    Engine::Input::InjectMousePosition(centre);
    Engine::Input::InjectMouseButton(0, true);
    harness.Step();
    for (float x : {20.0f, 40.0f, 60.0f}) {
        Engine::Input::InjectMousePosition(centre + Vector2(x, 0));
        harness.Step();
    }
    Engine::Input::InjectMouseButton(0, false);
    harness.Step();
    // 60 pixels right: -30 degrees about up, plus what the inertia of the last step adds.
    const float turned = Apart(sphere->SphereTransform()->Rotation(), Quaternion::Identity());
    // Only a lower bound is checked, since the inertia may already have added to the 30 degrees in
    // the release frame.
    EXPECT_GE(turned, 30.0f - 0.01f);
    const Vector3 forward = sphere->SphereTransform()->Rotation() * Vector3::Forward();
    // Turning forward by -30 degrees about up gives x = sin(-30) = -0.5. The limit of -0.4 leaves
    // a margin.
    EXPECT_LT(forward.x, -0.4f) << "a drag to the right turns the front to the left";
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "about the up axis only";
    EXPECT_EQ(sphere->SwipeCount(), 1);
    EXPECT_TRUE(sphere->IsCanceled()) << "a last step of 20 starts the inertia";
}

// IsCanceled is true while the inertia runs, despite its name. The comparison is strict and made
// for each axis by its absolute value: (10, 10) starts nothing although its length is about 14,
// while 10.5 on a single axis is enough.
TEST_F(SphereObjectTest, Sphere_InertiaStartsOnlyAboveTenOnEitherAxis) {
    StartCollecting();
    struct Case {
        Vector2 lastStep;
        bool inertia;
    };
    const Case cases[] = {{{10, 10}, false}, {{-10, 10}, false}, {{10.5f, 0}, true}, {{0, -10.5f}, true}, {{3, 40}, true}};
    for (const Case& c : cases) {
        // The flag is cleared by hand because a drag end that starts no inertia could otherwise
        // pass or fail on the result of the case before it.
        sphere->SetIsCanceled(false);
        sphere->ApplyDragEnd(c.lastStep);
        EXPECT_EQ(sphere->IsCanceled(), c.inertia) << c.lastStep.x << ", " << c.lastStep.y;
    }
    // A new drag stops a running inertia.
    sphere->ApplyDragEnd(Vector2(50, 0));
    sphere->TransformGesture_TransformStarted(gesture);
    EXPECT_FALSE(sphere->IsCanceled());
}

TEST_F(SphereObjectTest, Sphere_TutorialDragStepsFollowTheStage) {
    // Degrees of turn for each pixel dragged. A step clamped to 50 therefore turns the sphere by
    // at most 25 degrees.
    const float k = 0.5f;
    struct Case {
        const char* what;
        int stage;
        Vector2 delta;
        Quaternion expected;
    };
    const Vector3 diagonal(-1, 1, 0);
    // Stages 0 and 1 ignore the other axis: (100, 30) counts as 50 pixels across in stage 0, so
    // -25 degrees. Stage 2 needs both components to have the same sign, and both of its turning
    // steps come to 40 pixels, or 20 degrees, in opposite directions.
    const Case cases[] = {
        {"stage 0: horizontal only, clamped to 50", 0, {100, 30}, Quaternion::AngleAxis(-50 * k, Vector3::Up())},
        {"stage 1: vertical only, clamped to 50", 1, {30, -80}, Quaternion::AngleAxis(-50 * k, Vector3::Right())},
        {"stage 2: a horizontal step turns nothing", 2, {40, 0}, Quaternion::Identity()},
        {"stage 2: a vertical step turns nothing", 2, {0, 40}, Quaternion::Identity()},
        {"stage 2: up-left does not count", 2, {-20, 30}, Quaternion::Identity()},
        {"stage 2: down-left turns about the diagonal", 2, {-20, -30}, Quaternion::AngleAxis(40 * k, diagonal)},
        {"stage 2: up-right turns the other way", 2, {30, 20}, Quaternion::AngleAxis(-40 * k, diagonal)},
        {"a later stage of a tutorial match: nothing", 3, {30, 20}, Quaternion::Identity()},
    };
    StartCollecting(true, 0);
    for (const Case& c : cases) {
        // The stage is read from the stored count at each step, so writing the count moves a
        // running match to another stage without restarting it.
        CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, c.stage);
        sphere->SphereTransform()->SetRotation(Quaternion::Identity());
        sphere->ApplyDragStep(c.delta);
        EXPECT_LT(Apart(sphere->SphereTransform()->Rotation(), c.expected), 0.01f) << c.what;
    }
    // A drag end in a tutorial match starts no inertia.
    sphere->ApplyDragEnd(Vector2(80, 80));
    EXPECT_FALSE(sphere->IsCanceled());
}

TEST_F(SphereObjectTest, Sphere_PiecesSwingToAQuarterTurnAsThePictureNears) {
    AddPieces({Square(1, Vector2(100, 0)), Square(2, Vector2(-100, 0))});
    StartCollecting();
    // Mean fill 0.9 is halfway from the border 0.8 to 1: half of the way from 30 to 0.
    TurnTo(Vector3(9, 9, 0));
    // No frame is stepped in this test, so the fill has to be refreshed by hand before the drag
    // step uses it. The fill at 9 degrees is 1 - 9 / 90 = 0.9 on x and y. The z fill of 1 does not
    // enter the mean, which would otherwise be 0.933 and leave the pieces at 10 degrees.
    sphere->UpdateFillProgress();
    for (const auto& piece : sphere->Polygons()) piece->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    // A zero step leaves the sphere where it is but still runs the swing of the pieces. The
    // nearest quarter turn to 30 is 0, and (0.9 - 0.8) / (1 - 0.8) = 0.5 of the way leaves 15.
    sphere->ApplyDragStep(Vector2());
    EXPECT_TRUE(sphere->IsRotatingPixels());
    for (const auto& piece : sphere->Polygons()) {
        EXPECT_TRUE(piece->SynchonizeZ());
        EXPECT_NEAR(piece->GetTransform()->LocalEulerAngles().z, 15.0f, 0.05f);
    }
    // Below the border the pieces let go of their own z again.
    TurnTo(Vector3(40, 40, 0));
    // At 40 degrees the fill is 1 - 40 / 90, about 0.56, well below the border of 0.8.
    sphere->UpdateFillProgress();
    sphere->ApplyDragStep(Vector2());
    EXPECT_FALSE(sphere->IsRotatingPixels());
    for (const auto& piece : sphere->Polygons()) EXPECT_FALSE(piece->SynchonizeZ());
}

// ---------------------------------------------------------------------------------------
// Tutorial limits
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_TutorialLimitsPushBackAndStopBeyondTheElasticBand) {
    StartCollecting(true, 0);
    SphereRotationChecker* checker = sphere->RotationChecker();
    ASSERT_NE(checker, nullptr);
    Engine::Transform* turning = sphere->SphereTransform();
    // The push is 50 degrees a second, so its size depends on the time passed to Check.
    const float dt = 0.1f;  // a push of 5 degrees
    struct Case {
        const char* what;
        int stage;
        Vector3 start;
        Quaternion expected;
        bool stopped;
    };
    const Vector3 diagonal(1, -1, 0);
    // The limits are 45 either way and the elastic band ends at 55. A start of 50 is only pushed,
    // to 45. A start of 60 is first set to 55 and then pushed to 50 in the same call. Angles below
    // zero are written from 360: 300 is -60, held at -55 and pushed to -50, which is 310.
    const Case cases[] = {
        {"stage 0: within the limit", 0, {0, 30, 0}, Quaternion::Euler(0, 30, 0), false},
        {"stage 0: past the upper limit, pushed back", 0, {0, 50, 0}, Quaternion::Euler(0, 45, 0), false},
        {"stage 0: past the band, held at 55 and pushed", 0, {0, 60, 0}, Quaternion::Euler(0, 50, 0), true},
        {"stage 0: past the lower limit, pushed back", 0, {0, 310, 0}, Quaternion::Euler(0, 315, 0), false},
        {"stage 0: past the lower band, held at -55 and pushed", 0, {0, 300, 0}, Quaternion::Euler(0, 310, 0), true},
        {"stage 1: past the upper limit, pushed back", 1, {50, 0, 0}, Quaternion::Euler(45, 0, 0), false},
        {"stage 1: past the band, held at 55 and pushed", 1, {60, 0, 0}, Quaternion::Euler(50, 0, 0), true},
        {"stage 1: past the lower band, held at -55 and pushed", 1, {300, 0, 0}, Quaternion::Euler(310, 0, 0), true},
        {"stage 3: no limits", 3, {0, 120, 0}, Quaternion::Euler(0, 120, 0), false},
    };
    for (const Case& c : cases) {
        turning->SetLocalRotation(Quaternion::Euler(c.start));
        // The inertia is marked as running before each case, so the check below tells a hard stop,
        // which ends it, from a mere push, which leaves it running.
        sphere->SetIsCanceled(true);
        checker->Check(c.stage, dt);
        EXPECT_LT(Apart(turning->Rotation(), c.expected), 0.02f) << c.what;
        EXPECT_EQ(sphere->IsCanceled(), !c.stopped) << c.what << ": a stop ends the inertia";
    }

    // Before any rotation passed its checks, stage 2 stops at its own fixed angles: with max
    // 240, a sphere at (10, 200, 0) is held at (23, 225, 289.4) and in the same frame pushed
    // about the diagonal.
    checker->Initialize(240, 100, turning, sphere);
    turning->SetLocalRotation(Quaternion::Euler(10, 200, 0));
    checker->Check(2, dt);
    // These angles are used only while no passing rotation is known to fall back on. The y of 225
    // is 15 inside the maximum of 240.
    Quaternion held = Quaternion::Euler(23, 225, 289.4f);
    // The push stands on the left because it turns about a fixed world axis, after the hold has
    // been applied.
    EXPECT_LT(Apart(turning->Rotation(), Quaternion::AngleAxis(-5, diagonal) * held), 0.02f);

    // Once a rotation passed, a stage-2 stop holds the sphere at the limit on the arc its
    // diagonal turns move it along (where the picture stays within reach), then pushes it.
    checker->Initialize(300, 60, turning, sphere);
    // This rotation has to pass the limits: it is the one the later stops are measured from.
    const Quaternion start = Quaternion::Euler(30, 324.7f, 0);
    const Vector3 axis = diagonal.Normalized();
    // Turning about an axis leaves the component along that axis unchanged. Equal values therefore
    // mean that the held rotation still lies on the circle that diagonal drags trace from `start`.
    // The axis is normalised so that the value is a plain cosine.
    const auto arc = [&](const Quaternion& q) { return Vector3::Dot(q * Vector3::Forward(), axis); };
    turning->SetLocalRotation(start);
    // This call does more than check: it lets `start` pass, after which the stops are taken from
    // its arc and not from the fixed angles.
    checker->Check(2, dt);
    EXPECT_LT(Apart(turning->Rotation(), start), 0.01f) << "within the limits";
    for (const float turn : {60.0f, -130.0f}) {
        turning->SetLocalRotation(Quaternion::AngleAxis(turn, axis) * start);
        sphere->SetIsCanceled(true);
        checker->Check(2, dt);
        // Check holds and pushes in one call. Turning back by the 5 degrees of the push recovers
        // the held rotation, whose y can then be compared with the limit.
        const Quaternion unpushed = Quaternion::AngleAxis(turn > 0 ? 5.0f : -5.0f, axis) * turning->Rotation();
        EXPECT_NEAR(arc(turning->Rotation()), arc(start), 1e-4f) << turn;
        // The hold lies 15 inside each limit: 300 - 15 = 285 on the upper side and 60 + 15 = 75 on
        // the lower.
        EXPECT_NEAR(unpushed.EulerAngles().y, turn > 0 ? 285.0f : 75.0f, 0.05f) << turn;
        EXPECT_FALSE(sphere->IsCanceled()) << turn << ": a stop ends the inertia";
        // Back to a passing rotation, so the second turn starts from the same state as the first
        // and not from the pushed one.
        turning->SetLocalRotation(start);
        checker->Check(2, dt);
    }

    // The checker works only between the end of the arrival and the result.
    checker->SetIsComplete(true);
    // At stage 0 this angle lies past the band and would be held at 55. It stays at 60 only
    // because the checker is marked complete. The frame is stepped normally here, since it is the
    // checker's own update that must stay idle.
    turning->SetLocalRotation(Quaternion::Euler(0, 60, 0));
    CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, 0);
    harness.Step();
    EXPECT_LT(Apart(turning->Rotation(), Quaternion::Euler(0, 60, 0)), 0.01f);
}

// ---------------------------------------------------------------------------------------
// Good angle
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_GoodAngleMustBeHeldLongerThanTheLimit) {
    // A sphere at rest has a fill of exactly 1, so with this border the test also shows that the
    // comparison includes equality.
    settings->borderCompleteValue = 1.0f;  // the border itself counts as good
    StartCollecting();
    TurnTo(Vector3());
    sphere->UpdateFillProgress();
    // 0.1 + 0.1 is exactly the 0.2 s limit: not yet.
    sphere->CheckRotation(0.1f);
    // The time must exceed the limit, not just reach it. 0.1f + 0.1f is exactly 0.2f, so no
    // rounding decides this case.
    sphere->CheckRotation(0.1f);
    EXPECT_TRUE(sphere->IsInGoodAngle());
    EXPECT_FALSE(sphere->IsPictureCompleted());
    // Leaving for one frame starts the count again.
    TurnTo(Vector3(3, 0, 0));
    sphere->UpdateFillProgress();
    // At 3 degrees the x fill is about 0.967, below the border of 1. The time held goes back to 0
    // and is not merely paused.
    sphere->CheckRotation(0.1f);
    EXPECT_FALSE(sphere->IsInGoodAngle());
    EXPECT_EQ(sphere->CurrentTimeInGoodAngle(), 0.0f);
    TurnTo(Vector3());
    sphere->UpdateFillProgress();
    sphere->CheckRotation(0.1f);
    sphere->CheckRotation(0.1f);
    EXPECT_FALSE(sphere->IsPictureCompleted());
    // This makes 0.25 s since the count began again. The 0.2 s held before the interruption does
    // not count.
    sphere->CheckRotation(0.05f);
    EXPECT_TRUE(sphere->IsPictureCompleted()) << "held past the limit";

    // From here on the fill is not read and drags no longer turn the sphere; the
    // autocomplete follows once the 0.1 s timer has run out.
    game->SetActiveTouch(true);
    // If the fill were still read, a y of 30 would lower it to about 0.67. It is expected to stay
    // at 1 on all axes below.
    TurnTo(Vector3(0, 30, 0));
    sphere->ApplyDragStep(Vector2(40, 0));
    EXPECT_LT(Apart(sphere->SphereTransform()->Rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    // Ten frames of 0.02 s make 0.2 s, enough for the 0.1 s timer to run out and the autocomplete
    // to begin.
    harness.Step(10, 0.02f);
    EXPECT_EQ(sphere->CurrentProgress(), Vector3(1, 1, 1));
    EXPECT_EQ(sphere->CurrentSphereState(), SphereState::AutoComplete);
    EXPECT_FALSE(game->ActiveTouch());
}

TEST_F(SphereObjectTest, Sphere_FillBelowTheBorderNeverCompletes) {
    StartCollecting();
    TurnTo(Vector3(2, 0, 0));  // x fill 0.978
    // 60 frames of 0.1 s are 6 s, thirty times the 0.2 s hold, so time alone cannot complete the
    // picture.
    harness.Step(60, 0.1f);
    EXPECT_NEAR(sphere->CurrentProgress().x, 0.9778f, 1e-3f);
    EXPECT_FALSE(sphere->IsInGoodAngle());
    EXPECT_FALSE(sphere->IsPictureCompleted());
}

// ---------------------------------------------------------------------------------------
// Completion
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_CompletionRunsItsEventsSoundsAndHapticsInOrder) {
    // A play time or swipe count is never negative, so -1 would show that the event was not
    // raised.
    float reportedTime = -1;
    int reportedSwipes = -1;
    SphereObject::OnTargetAchieved().Add([&](float time, int swipes) {
        reportedTime = time;
        reportedSwipes = swipes;
    });
    std::vector<PolygonData> records = RecordsOf(QuadArtwork(3, 3));
    AddPieces(records);
    StartCollecting();
    // Calling the handler directly counts one swipe and starts the play clock without turning
    // anything. Both values are reported at the end.
    sphere->TransformGesture_TransformStarted(gesture);
    // Pieces swinging with the sphere near the picture keep their own z, here 80 degrees.
    for (const auto& piece : sphere->Polygons()) {
        // With this flag on, the pieces keep the z set here. 80 is used because its nearest
        // quarter turn is 90 and not 0, which makes the final check tell the two apart.
        piece->SetSynchonizeZ(true);
        piece->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 80));
    }
    // The events of the start are dropped, so the list below begins with the completion.
    events.clear();
    TurnTo(Vector3(1, 179, 30));  // a back view near the picture

    ASSERT_TRUE(StepNotingSounds([&] { return sphere->CurrentSphereState() == SphereState::AutoComplete; }, 60));
    EXPECT_EQ(sphere->puzzleRoot->LocalScale().x, -1.0f);
    // The view is a back view with z 30, so the mirrored picture first turns to 360 - 30 = 330. It
    // then turns on to 0 during the completion.
    EXPECT_NEAR(sphere->puzzleRoot->LocalEulerAngles().z, 330.0f, 0.01f);
    // Both conditions are needed: the result animation also counts as not started before it
    // begins, so on its own the first would hold too early.
    ASSERT_TRUE(StepNotingSounds([&] { return !sphere->IsResultAnimationStarted() && sphere->IsComplete(); }, 600));

    // State:AfterDeparturing comes before State:Departuring, whatever the names suggest.
    // TargetAchieved is raised before the collect animation starts, so its listeners run while the
    // pieces have yet to move.
    const std::vector<std::string> expected = {
        "State:AutoComplete",  "AutoCompleteStarted", "State:AfterDeparturing", "Collect:PrepareShake", "FlashNeed",
        "DestroyHelpButton",   "State:Departuring",   "TargetAchieved",         "Collect:Start",        "Collect:Wave",
        "Collect:Finish",      "ResultAnimationEnded"};
    EXPECT_EQ(events, expected);
    // StepNotingSounds lists each name once, so this fixes the order in which the sounds first
    // appear, not how often they play.
    EXPECT_EQ(sounds, (std::vector<std::string>{"poly_fuse_v3", "corvatto_transition_whoosh", "poly_fuse_v2"}));
    EXPECT_EQ(vibrations.Types(), (std::vector<VibrationType>{VibrationType::ImpactHeavy, VibrationType::TryAgain}));
    EXPECT_EQ(reportedSwipes, 1);
    EXPECT_GT(reportedTime, 0.0f);

    // The sphere ends at the half turn with no twist, the picture turned back to 0, every
    // piece on its quarter turn, and the gesture off.
    EXPECT_LT(Apart(sphere->SphereTransform()->Rotation(), Quaternion::Euler(0, 180, 0)), 0.05f);
    // The angle reads back between 0 and 360, so a value just short of a full turn would look far
    // from 0. DeltaAngle gives the short way round.
    EXPECT_NEAR(std::fabs(Engine::Mathf::DeltaAngle(sphere->puzzleRoot->LocalEulerAngles().z, 0.0f)), 0.0f, 0.05f);
    for (const auto& piece : sphere->Polygons()) {
        // The pieces started at 80, and their nearest quarter turn is 90. Any additional rotation
        // has to be used up as well.
        EXPECT_NEAR(std::fabs(Engine::Mathf::DeltaAngle(piece->GetTransform()->LocalEulerAngles().z, 90.0f)), 0.0f, 0.05f);
        EXPECT_EQ(piece->AdditionalRotationZValue(), 0.0f);
    }
    EXPECT_FALSE(gesture->IsActiveAndEnabled());
    EXPECT_EQ(collect->State(), CollectAnimationState::Finish);
    EXPECT_FLOAT_EQ(collect->DelayAfterCompleteAnimation(), settings->DelayAfterComplete());
    // The fill is no longer read once the picture completed.
    const int published = progressEvents;
    harness.Step(3);
    EXPECT_EQ(progressEvents, published);
}

TEST_F(SphereObjectTest, Sphere_GroupsTakeThePiecesInTurn) {
    std::vector<PolygonData> records;
    for (int i = 1; i <= 7; ++i) records.push_back(Square(i, Vector2(100.0f * i, 0)));
    AddPieces(records);
    settings->resultGroupCount = 3;
    PolygonGroups groups = sphere->DividePolygonsOnGroups();
    ASSERT_EQ(groups.size(), 3u);
    // Translates the pieces of a group back to their places in the sphere's list, so the expected
    // values can be written as plain indexes.
    auto positions = [&](const std::vector<Engine::Ref<Polygon>>& group) {
        std::vector<int> at;
        for (const auto& piece : group) {
            auto it = std::find(sphere->Polygons().begin(), sphere->Polygons().end(), piece);
            at.push_back(static_cast<int>(it - sphere->Polygons().begin()));
        }
        return at;
    };
    // Piece i goes to group i mod 3. Seven pieces therefore split into 3, 2 and 2, and the group
    // sizes never differ by more than one.
    EXPECT_EQ(positions(groups[0]), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(positions(groups[1]), (std::vector<int>{1, 4}));
    EXPECT_EQ(positions(groups[2]), (std::vector<int>{2, 5}));

    // A count of 0 would divide by zero: one group of every piece, with a warning.
    settings->resultGroupCount = 0;
    Engine::LogCapture log;
    groups = sphere->DividePolygonsOnGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 7u);
    // The warning is only expected in a debug build, whereas the fallback to one group has to work
    // in every build.
    if (Engine::Debug::IsDebugBuild()) {
        EXPECT_TRUE(log.Contains("resultGroupCount 0 is below 1"));
    }

    SphereObject* empty = Engine::GameObject::Create("Empty")->AddComponent<SphereObject>();
    settings->resultGroupCount = 3;
    groups = empty->DividePolygonsOnGroups();
    // The groups exist even when there is nothing to put in them, so code that walks them needs no
    // special case for an empty sphere.
    EXPECT_EQ(groups.size(), 3u);
    for (const auto& group : groups) EXPECT_TRUE(group.empty());
}

TEST_F(SphereObjectTest, Sphere_ZeroRadiusAndACentredPieceDivideByNothing) {
    // Both radii are zeroed before the pieces are placed, since the depth of a piece is worked out
    // by dividing by the radius.
    settings->sphereRadius = 0.0f;
    settings->minSphereRadius = 0.0f;
    AddPieces({Square(1, Vector2(0, 0)), Square(2, Vector2(200, 0)), Square(3, Vector2(-50, 80))});
    Engine::LogCapture log;
    StartCollecting();
    for (const auto& piece : sphere->Polygons()) {
        const Vector3 p = piece->GetTransform()->LocalPosition();
        EXPECT_TRUE(std::isfinite(p.z)) << piece->GetGameObject()->Name();
        // The zero radius is raised to MIN_SPHERE_RADIUS, which then also bounds the depth. The
        // small margin allows for rounding.
        EXPECT_LE(std::fabs(p.z), SphereSettings::MIN_SPHERE_RADIUS + 1e-4f);
    }
    // The sphere itself stays out of it (it would complete at this angle); the pieces go
    // back into the picture plane for the wave.
    sphere->SetEnabled(false);
    // Depth left over from the scatter would remain in the positions, while the wave is checked by
    // x and y against the incentres.
    for (const auto& piece : sphere->Polygons()) {
        Vector3 p = piece->GetTransform()->LocalPosition();
        piece->GetTransform()->SetLocalPosition(Vector3(p.x, p.y, 0));
    }
    // The wave: the piece at the centre stays, the others move out and come back.
    auto groups = std::make_shared<PolygonGroups>(sphere->DividePolygonsOnGroups());
    // The groups are held through a shared pointer, so the test can still look at the list after
    // the animation has emptied it.
    ResultCollectData data{groups, sphere->SphereTransform(), {}};
    bool ended = false;
    collect->StartCoroutine(collect->PlayCollectAnimation(data, [&] { ended = true; }));
    // Three frames in, the wave is under way. A direction from the centre is undefined for the
    // piece lying on it, and a division by its zero distance would show up here as a value that is
    // not finite.
    harness.Step(3);
    for (const auto& piece : sphere->Polygons()) {
        const Vector3 p = piece->GetTransform()->Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << piece->GetGameObject()->Name();
    }
    ASSERT_TRUE(harness.StepUntil([&] { return ended; }, 200));
    harness.Step(2);
    for (const auto& piece : sphere->Polygons()) {
        Vector3 p = piece->GetTransform()->LocalPosition();
        // PolygonIndex is the piece's own incentre, so this shows that the way out and the way
        // back cancel for all three pieces, wherever they started.
        EXPECT_NEAR((Vector2(p.x, p.y) - piece->PolygonIndex()).Magnitude(), 0.0f, 0.01f) << "back at its place";
    }
    EXPECT_TRUE(groups->empty()) << "the caller's groups are emptied";

    // The blow-up leaves a piece at the centre where it is and sends the others to 0.9 of
    // the (raised) radius.
    Polygon* centred = nullptr;
    for (const auto& piece : sphere->Polygons())
        if (piece->PolygonIndex() == Vector2(0, 0)) centred = piece.Get();
    ASSERT_NE(centred, nullptr);
    // Set to exactly zero, because the check after the blow-up compares for equality without a
    // tolerance.
    centred->GetTransform()->SetLocalPosition(Vector3());
    std::vector<Engine::Ref<Polygon>> all(sphere->Polygons().begin(), sphere->Polygons().end());
    collect->BlowUpGroup(all);
    harness.Step(90);
    EXPECT_EQ(centred->GetTransform()->LocalPosition(), Vector3());
    for (const auto& piece : all) {
        if (piece.Get() != centred) {
            // The raised radius is 1, and 0.9 of it is 0.9. The pieces start 200 and about 94 from
            // the centre, so they are pulled inwards to this distance.
            EXPECT_NEAR(piece->GetTransform()->LocalPosition().Magnitude(), 0.9f, 0.01f);
        }
    }
    if (Engine::Debug::IsDebugBuild()) {
        EXPECT_TRUE(log.Contains("sphereRadius 0 is below 1"));
    }
}

TEST_F(SphereObjectTest, Sphere_CompletionAnimationTurnTimesAndStates) {
    struct Case {
        float z, seconds;
    };
    settings->minAutocompleteRotateDuration = 0.1f;
    settings->maxAutocompleteRotateDuration = 0.8f;
    // The time grows with the shorter way round: min(z, 360 - z) / 180 * 0.8, but at least 0.1.
    // Both 90 and 270 take 0.4 s. For 350 the way is 10 degrees, about 0.04 s, which is raised to
    // 0.1.
    for (const Case& c : {Case{0, 0.1f}, Case{90, 0.4f}, Case{180, 0.8f}, Case{270, 0.4f}, Case{350, 0.1f}})
        EXPECT_NEAR(collect->AutocompleteRotateDuration(c.z), c.seconds, 1e-5f) << c.z;

    collect->PlayShake();
    // The second call finds the shake already prepared and raises no further event.
    collect->PlayShake();
    EXPECT_EQ(events, (std::vector<std::string>{"Collect:PrepareShake"}));

    // With no groups nothing moves, yet the sequence waits its full time.
    events.clear();
    bool ended = false;
    collect->StartCoroutine(collect->PlayCollectAnimation(ResultCollectData{std::make_shared<PolygonGroups>(), nullptr, {}},
                                                          [&] { ended = true; }));
    const float wait = settings->PolygonShiftDuration() + settings->MaxResultWaveDuration();
    // The cast drops any part frame, and two more are taken off so that this stops just short of
    // the end. The four frames that follow pass it by up to two, which leaves room for rounding in
    // the summed time.
    harness.Step(static_cast<int>(wait / 0.02f) - 2, 0.02f);
    EXPECT_FALSE(ended);
    harness.Step(4, 0.02f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(events, (std::vector<std::string>{"Collect:Start", "Collect:Wave", "Collect:Finish"}));
}

// ---------------------------------------------------------------------------------------
// Properties and the result screen's events
// ---------------------------------------------------------------------------------------

TEST_F(SphereObjectTest, Sphere_PropertiesAndResultScreenHandlers) {
    struct Case {
        float set, read;
    };
    // Values outside the range are cut off and not wrapped: -5 becomes 0 rather than 355, and 400
    // becomes 360 rather than 40.
    for (const Case& c : {Case{-5, 0}, Case{400, 360}, Case{70, 70}}) {
        sphere->SetOffsetDeltaZ(c.set);
        EXPECT_EQ(sphere->OffsetDeltaZ(), c.read) << c.set;
    }
    sphere->SetCurrentSphereState(SphereState::Collecting);
    // Setting the state it already has raises no second event, so listeners see changes only.
    sphere->SetCurrentSphereState(SphereState::Collecting);
    EXPECT_EQ(events, (std::vector<std::string>{"State:Collecting"}));

    // The close button cuts the delay after the completion animation.
    collect->SetDefaultValues();
    ResultScreen::OnCloseButtonPressed().Invoke();
    EXPECT_EQ(collect->DelayAfterCompleteAnimation(), 0.0f);
    EXPECT_TRUE(sphere->IsBrakeResultAnimation());

    // The album's drive-in slides the sphere by the screen width over the canvas scale.
    ResultScreen::OnResultScreenDriveIn().Invoke(0.2f, 2.0f);
    harness.Step(20);
    // 1080 / 2 is 540 canvas units, and the slide goes 1.2 times that far, to -648, so the sphere
    // is well clear of the screen's edge.
    EXPECT_NEAR(sphere->GetTransform()->LocalPosition().x, -1080.0f / 2.0f * 1.2f, 0.01f);
    ResultScreen::OnResultScreenDriveOff().Invoke(0.2f, 2.0f);
    harness.Step(20);
    // Driving off brings the sphere back to 0 and not to a position relative to where it was, so
    // the two events cancel out.
    EXPECT_NEAR(sphere->GetTransform()->LocalPosition().x, 0.0f, 0.01f);

    // A disabled sphere no longer listens.
    sphere->SetEnabled(false);
    // The delay is set back to its default first. If the disabled sphere still heard the button,
    // it would fall to 0 again.
    collect->SetDefaultValues();
    ResultScreen::OnCloseButtonPressed().Invoke();
    EXPECT_GT(collect->DelayAfterCompleteAnimation(), 0.0f);
}

} // namespace
