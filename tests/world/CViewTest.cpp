/*
 * Checks the camera in CView by moving its destination, calling Update, and comparing the eased
 * values, matrices and global sprite factors with numbers worked out by hand. Update computes the
 * state that Render then draws from, so the tests set destinations first, update next and render
 * last. Shaking also needs a Render between updates, because a shake step is taken only after a
 * drawn frame. The frustum tests call the plane and box functions without a view. The drawing
 * tests hang a small flat quad tree on a recording ground and count what Render asks of the
 * ground, the model instances and the objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dActor.h"
#include "3dlib/C3dGround15.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CSceneQuadNode.h"
#include "world/CView.h"
#include "world/CWorld.h"
#include "actor/CGameObject.h"
#include "actor/CPlayer.h"
#include "mode/CGameMode.h"
#include "resource/C3dAttr.h"
#include "support/GraphicsFixture.h"
#include "support/ScopedServices.h"
#include "support/ScriptedRandom.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviTestSupport.h"

namespace {

// An absolute tolerance. Checks on orbit positions, which multiply sines by a distance of 300,
// pass a looser one such as 1e-2.
constexpr float kTolerance = 1e-4f;

// Compares component by component with non-fatal checks, so one call can report up to three
// differences. A failure is reported at the lines in here, not at the caller.
void ExpectNear(const C3dVector& actual, const C3dVector& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The process-wide values the view writes, put back after each test.
struct SavedViewGlobals {
    // The default initialisers copy the globals at the moment the object is constructed, so it has
    // to exist before a test writes to them. A new global needs both a field here and a line in
    // Restore.
    float tiltA = SpriteTiltA;
    float tiltB = SpriteTiltB;
    float depthA = DepthOffsetA;
    float depthB = DepthOffsetB;
    int32_t instantFollow = InstantFollowFlag;
    int32_t tracking = TrackingFlag;
    int32_t trackedX = TrackedCellX;
    int32_t trackedY = TrackedCellY;
    CellCursorState cursor = CellCursor;

    void Restore() const {
        SpriteTiltA = tiltA;
        SpriteTiltB = tiltB;
        DepthOffsetA = depthA;
        DepthOffsetB = depthB;
        InstantFollowFlag = instantFollow;
        TrackingFlag = tracking;
        TrackedCellX = trackedX;
        TrackedCellY = trackedY;
        CellCursor = cursor;
    }
};

class CViewTest : public testkit::GraphicsFixture {
protected:
    // The base fixture comes first, and Reset comes last: m_view was already constructed as a
    // member before SetUp ran, so this gives it its starting state with the degree tables filled
    // and the scripted random source installed.
    void SetUp() override {
        GraphicsFixture::SetUp();
        InitDegreeTables();
        platform::Services services;
        services.random = &m_random;
        m_randomServices = std::make_unique<testkit::ScopedServices>(services);
        m_view.Reset();
    }

    // Undoes SetUp in reverse: the service override goes first, while m_random is still alive,
    // then the globals are put back, and the graphics fixture is taken down last.
    void TearDown() override {
        m_randomServices.reset();
        m_saved.Restore();
        GraphicsFixture::TearDown();
    }

    // Filled while the fixture is constructed, which is before SetUp, so the values put back are
    // those from before the test touched anything.
    SavedViewGlobals m_saved;
    // Rand() % 5 - 2 of 2 is 0: no jitter unless a test scripts other values.
    testkit::ScriptedRandom m_random{2};
    // Held by pointer so that the override can begin in SetUp and end in TearDown instead of
    // lasting as long as the fixture. It refers to m_random, which is declared above it and so is
    // destroyed after it.
    std::unique_ptr<testkit::ScopedServices> m_randomServices;
    CView m_view;
};

// No Update runs here, so only the two destinations have moved before the second Reset. Exact
// comparison is fine because the values are assigned, not eased.
TEST_F(CViewTest, ResetPutsTheCameraBehindAndAboveTheOrigin) {
    m_view.SetDestLatitude(-70.0f);
    m_view.SetDestDistance(900.0f);
    m_view.Reset();
    EXPECT_EQ(m_view.GetLatitude(), -45.0f);
    EXPECT_EQ(m_view.GetDestLatitude(), -45.0f);
    EXPECT_EQ(m_view.GetLongitude(), 0.0f);
    EXPECT_EQ(m_view.GetDestLongitude(), 0.0f);
    EXPECT_EQ(m_view.GetDistance(), 300.0f);
    EXPECT_EQ(m_view.GetDestDistance(), 300.0f);
    EXPECT_EQ(m_view.GetTarget(), C3dVector());
    EXPECT_EQ(m_view.GetUp(), C3dVector(0.0f, 1.0f, 0.0f));
}

// One update covers a tenth of the shorter signed way round, and the results are kept within 0 to
// 360. Toward 350 the difference from 0 is -10, so the step is -1 and the camera stands at 359.
TEST_F(CViewTest, LongitudeTurnsTheShortWayAndStaysInRange) {
    struct Case {
        float destination;
        float storedDestination;
        float afterFirstUpdate;
    };
    // Destinations outside a full turn are wrapped: 370 is stored as 10 and gives a step of +1,
    // while -400 is stored as 320, which is -40 the short way, so the step is -4 and the result
    // 356. The pair 179 and 180 marks where the direction flips: +17.9 against -18.
    const Case cases[] = {
        {350.0f, 350.0f, 359.0f},                            // 10 degrees down through 0
        {-30.0f, 330.0f, 357.0f}, {180.0f, 180.0f, 342.0f},  // exactly half a turn goes the negative way
        {179.0f, 179.0f, 17.9f},  {370.0f, 10.0f, 1.0f},    {-400.0f, 320.0f, 356.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        // Puts the longitude back to 0, the starting point that the expected values in the table
        // assume.
        m_view.Reset();
        m_view.SetDestLongitude(c.destination);
        m_view.Update();
        EXPECT_NEAR(m_view.GetDestLongitude(), c.storedDestination, kTolerance);
        EXPECT_NEAR(m_view.GetLongitude(), c.afterFirstUpdate, kTolerance);
    }
}

// Starts from a longitude other than 0, so the wrap has to work on the difference and not on the
// destination alone: 350 - 10 = 340 becomes -20, and a tenth of that takes 10 to 8.
TEST_F(CViewTest, FromTenTowardThreeFiftyTheCameraTurnsThroughZero) {
    m_view.SetDestLongitude(100.0f);
    m_view.Update();
    // Fatal on failure, because the second step is only meaningful from exactly 10.
    ASSERT_EQ(m_view.GetLongitude(), 10.0f);
    m_view.SetDestLongitude(350.0f);
    m_view.Update();
    EXPECT_NEAR(m_view.GetLongitude(), 8.0f, kTolerance);
}

// The tenth is taken of what remains, not of the whole way. Latitude has 20 degrees to go and
// moves 2, then 18 and moves 1.8; distance has 100 to go and moves 10, then 90 and moves 9.
TEST_F(CViewTest, LatitudeAndDistanceEaseByATenth) {
    m_view.SetDestLatitude(-65.0f);
    m_view.SetDestDistance(400.0f);
    m_view.Update();
    EXPECT_NEAR(m_view.GetLatitude(), -47.0f, kTolerance);
    EXPECT_NEAR(m_view.GetDistance(), 310.0f, kTolerance);
    m_view.Update();
    EXPECT_NEAR(m_view.GetLatitude(), -48.8f, kTolerance);
    EXPECT_NEAR(m_view.GetDistance(), 319.0f, kTolerance);
}

// Without an Update in between, the current longitude must still be 0 while the destinations
// already hold the sums.
TEST_F(CViewTest, AddOperationsMoveTheDestinationOnly) {
    m_view.AddLongitude(15.0f);
    m_view.AddLatitude(-5.0f);
    m_view.AddDistance(50.0f);
    EXPECT_EQ(m_view.GetDestLongitude(), 15.0f);
    EXPECT_EQ(m_view.GetDestLatitude(), -50.0f);
    EXPECT_EQ(m_view.GetDestDistance(), 350.0f);
    EXPECT_EQ(m_view.GetLongitude(), 0.0f);
}

TEST_F(CViewTest, SpriteFactorsFollowLatitudeDistanceAndScreenHeight) {
    // Latitude -45 at the standard distance on a 480-line screen: the base values.
    m_view.Update();
    // The tangent of 45 degrees is 1, so both tilts equal the base value here and a mix-up of the
    // two would not show. The second half of the test, away from 45 degrees, tells them apart.
    EXPECT_NEAR(SpriteTiltA, 0.16f, 1e-5f);
    EXPECT_NEAR(SpriteTiltB, 0.16f, 1e-5f);
    EXPECT_NEAR(DepthOffsetA, 9e-6f, 1e-10f);
    EXPECT_NEAR(DepthOffsetB, 3.6e-5f, 1e-10f);

    // Latitude -46.5 reads the table at 46 degrees; distance 330.
    m_view.SetDestLatitude(-60.0f);
    // One update from 300 toward 600 gives 330, and one from -45 toward -60 gives -46.5, whose
    // fraction is dropped for the table lookup.
    m_view.SetDestDistance(600.0f);
    m_view.Update();
    // The tangent multiplies the first tilt and divides the second, so they move in opposite
    // directions. Both depth offsets shrink with distance by 300 / 330, but only the first also
    // follows the sine of the latitude.
    const double tan46 = std::tan(46.0 * 3.14159265358979 / 180.0);
    const double sinRatio = std::sin(46.0 * 3.14159265358979 / 180.0) / std::sin(3.14159265358979 / 4.0);
    EXPECT_NEAR(SpriteTiltA, 0.16 * tan46, 1e-5);
    EXPECT_NEAR(SpriteTiltB, 0.16 / tan46, 1e-5);
    EXPECT_NEAR(DepthOffsetA, 300.0 / 330.0 * sinRatio * 9e-6, 1e-10);
    EXPECT_NEAR(DepthOffsetB, 300.0 / 330.0 * 3.6e-5, 1e-10);
}

// 960 lines are twice the 480 of the base case, so both tilts are halved from 0.16 to 0.08.
TEST_F(CViewTest, SpriteTiltsDivideByTheScreenHeightRatio) {
    g_renderer->SetScreenSize(1200, 960);
    m_view.Update();
    EXPECT_NEAR(SpriteTiltA, 0.08f, 1e-5f);
    EXPECT_NEAR(SpriteTiltB, 0.08f, 1e-5f);
}

TEST_F(CViewTest, ALevelCameraKeepsTheTiltItCannotDivideBy) {
    m_view.SetDestLatitude(0.0f);
    // Easing by a tenth leaves about -45 * 0.9^40 = -0.67 degrees, which reads as whole degree 0
    // in the table.
    for (int i = 0; i < 40; ++i) m_view.Update();
    ASSERT_GT(m_view.GetLatitude(), -1.0f);
    // tan(0) is 0, so the first tilt is 0; the second would divide by sin(0).
    EXPECT_EQ(SpriteTiltA, 0.0f);
    // The second tilt is left at the value from the last update that still read at least one whole
    // degree. That value is large, since it was divided by a small tangent, so it must lie above
    // the base 0.16.
    EXPECT_TRUE(std::isfinite(SpriteTiltB));
    EXPECT_GT(SpriteTiltB, 0.16f);
}

// At latitude -45 the distance of 300 splits evenly into height and depth: 300 * sin(45) =
// 212.132.
TEST_F(CViewTest, EyeOrbitsTheTargetAndTheViewMatrixLooksAtIt) {
    m_view.Update();
    // Latitude -45 lifts the eye (y points down) and keeps it behind the target.
    ExpectNear(m_view.GetEye(), C3dVector(0.0f, -212.132f, -212.132f), 1e-2f);
    // In view space the eye is the origin and the target lies straight ahead on +z at the camera
    // distance. The inverse matrix has to bring that point back to the target in the world.
    ExpectNear(m_view.GetViewMatrix().TransformPoint(m_view.GetEye()), C3dVector());
    ExpectNear(m_view.GetViewMatrix().TransformPoint(m_view.GetTarget()), C3dVector(0.0f, 0.0f, 300.0f),
               1e-2f);
    ExpectNear(m_view.GetInverseViewMatrix().TransformPoint(C3dVector(0.0f, 0.0f, 300.0f)),
               m_view.GetTarget(), 1e-2f);
    // The direction is of unit length and runs from the eye to the target: forward, and down,
    // which is +y here.
    C3dVector direction;
    m_view.GetViewDirection(direction);
    ExpectNear(direction, C3dVector(0.0f, 0.70711f, 0.70711f));

    // A quarter turn of longitude carries the eye to the other side in x.
    m_view.SetDestLongitude(90.0f);
    // Enough updates for the easing to settle. Float rounding can stop it just short of 90, so the
    // checks that follow allow a margin.
    for (int i = 0; i < 300; ++i) m_view.Update();
    EXPECT_NEAR(m_view.GetLongitude(), 90.0f, 1e-2f);
    ExpectNear(m_view.GetEye(), C3dVector(-212.132f, -212.132f, 0.0f), 0.1f);
    // Turning must not change the radius of the orbit.
    EXPECT_NEAR((m_view.GetEye() - m_view.GetTarget()).Length(), 300.0f, 1e-2f);
}

// The numbers let two matrices be told apart without comparing their elements. They have to differ
// across views as well as across updates of one view.
TEST_F(CViewTest, EveryNewViewMatrixHasANumberOfItsOwn) {
    const uint64_t unset = m_view.GetViewMatrixNumber();
    m_view.SetDestLatitude(-60.0f);
    m_view.AddDistance(50.0f);
    EXPECT_EQ(m_view.GetViewMatrixNumber(), unset) << "moving the destination leaves the matrix";

    // While the eye eases towards the new destination, every update sets
    // another matrix.
    std::vector<uint64_t> numbers{unset};
    for (int i = 0; i < 3; ++i) {
        m_view.Update();
        numbers.push_back(m_view.GetViewMatrixNumber());
    }
    // A second view, set once, is named apart from the first.
    CView other;
    // The second view's number is taken before its first update too, so even two views that have
    // not yet set a matrix must differ.
    numbers.push_back(other.GetViewMatrixNumber());
    other.Update();
    numbers.push_back(other.GetViewMatrixNumber());
    // Compares each pair once. Entries 0 to 3 belong to the first view and entries 4 and 5 to the
    // second.
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (size_t j = i + 1; j < numbers.size(); ++j) EXPECT_NE(numbers[i], numbers[j]) << i << " and " << j;
    }
    // Entry 3 is the first view's last number; updating the second view must not have changed it.
    EXPECT_EQ(m_view.GetViewMatrixNumber(), numbers[3]) << "asking again gives the same number";
}

// The number changes with the content of the matrix, not with the count of updates, so an
// unchanged number means an unchanged matrix.
TEST_F(CViewTest, AViewAtRestKeepsItsMatrixNumber) {
    // Reset puts the destination where the view stands: once the first
    // update has set the matrix, later updates set the very same one.
    m_view.Reset();
    m_view.Update();
    const C3dMatrix settled = m_view.GetViewMatrix();
    const uint64_t number = m_view.GetViewMatrixNumber();
    for (int i = 0; i < 3; ++i) {
        m_view.Update();
        EXPECT_TRUE(m_view.GetViewMatrix() == settled);
        EXPECT_EQ(m_view.GetViewMatrixNumber(), number) << "update " << i;
    }
    // A turn sets another matrix, with a number not given before.
    m_view.SetDestLongitude(90.0f);
    m_view.Update();
    EXPECT_FALSE(m_view.GetViewMatrix() == settled);
    EXPECT_NE(m_view.GetViewMatrixNumber(), number);
    // Numbers grow, so a later matrix of a view has a larger number than an earlier one.
    EXPECT_GT(m_view.GetViewMatrixNumber(), number);
}

// The arguments 0 and 1 select fixed durations of 650 and 200 milliseconds; 2 and 800 are taken as
// milliseconds directly.
TEST_F(CViewTest, ShakeDurations) {
    struct Case {
        int32_t argument;
        int32_t duration;
    };
    const Case cases[] = {{0, 650}, {1, 200}, {800, 800}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        m_view.Reset();
        m_view.Update();
        // The destinations are moved away from the current values so that the end of the shake is
        // visible: the view then jumps onto them instead of easing.
        m_view.SetDestDistance(500.0f);
        m_view.SetDestLatitude(-60.0f);
        m_view.StartShake(1, c.argument, 1.0f, 0.24f, 0.2f);
        EXPECT_EQ(m_view.GetShakeDuration(), c.duration);

        // One millisecond before the end the shake is still running, and distance has eased only a
        // tenth of the way, from 300 to about 320.
        m_clock.AdvanceMilliseconds(c.duration - 1);
        m_view.Update();
        EXPECT_TRUE(m_view.IsShaking());
        EXPECT_NE(m_view.GetDistance(), 500.0f);

        // Reaching the duration exactly already ends the shake. Distance, latitude and target then
        // equal their destinations exactly, which easing alone would not give after so few
        // updates.
        m_clock.AdvanceMilliseconds(1);
        m_view.Update();
        EXPECT_FALSE(m_view.IsShaking());
        EXPECT_EQ(m_view.GetDistance(), 500.0f);
        EXPECT_EQ(m_view.GetLatitude(), -60.0f);
        EXPECT_EQ(m_view.GetTarget(), m_view.GetDestTarget());
    }
}

TEST_F(CViewTest, ShakeMovesOncePerDrawnFrameAndSwingsBack) {
    m_view.Update();
    m_view.StartShake(1, 800, 1.0f, 0.24f, 0.2f);

    // No frame drawn: no shake step and no random numbers.
    m_view.Update();
    // Random numbers are used up only by a shake step, so the draw count shows whether a step was
    // taken.
    EXPECT_EQ(m_random.Draws(), 0u);
    EXPECT_EQ(m_view.GetDistance(), 300.0f);

    m_view.Render();
    m_view.Update();
    // One step draws four numbers, in the order x, z, distance, latitude. The fixture's script
    // makes them all zero jitter.
    EXPECT_EQ(m_random.Draws(), 4u);
    // At longitude 0 the sideways amplitude of 1 goes wholly into x. The view was at rest, so
    // easing adds nothing and distance and latitude move by exactly 0.24 and 0.2.
    ExpectNear(m_view.GetTarget(), C3dVector(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(m_view.GetDistance(), 300.24f, kTolerance);
    EXPECT_NEAR(m_view.GetLatitude(), -44.8f, kTolerance);
    // After a step each amplitude changes sign, which makes the next step swing the other way.
    EXPECT_EQ(m_view.GetShakeSideways(), -1.0f);
    EXPECT_EQ(m_view.GetShakeDistance(), -0.24f);
    EXPECT_EQ(m_view.GetShakeLatitude(), -0.2f);

    // The next drawn frame: eased back by a tenth, then the reversed step.
    m_view.Update();
    // An update without a Render before it eases the view but takes no step, so the count stays at
    // 4.
    EXPECT_EQ(m_random.Draws(), 4u);
    // Read after that easing, at about 300.216. The next step eases by -0.0216 and then adds the
    // reversed -0.24, giving about 299.954.
    const float distanceBefore = m_view.GetDistance();
    m_view.Render();
    m_view.Update();
    EXPECT_NEAR(m_view.GetDistance(), distanceBefore + (300.0f - distanceBefore) * 0.1f - 0.24f, kTolerance);
    EXPECT_EQ(m_view.GetShakeDistance(), 0.24f);
}

TEST_F(CViewTest, ShakeJitterAddsRandomTenthsAndFifteenths) {
    // Rand % 5 - 2 for 4, 0, 3, 1: +2 (x), -2 (z), +1 (distance), -1 (latitude).
    testkit::ScriptedRandom random{4, 0, 3, 1};
    platform::Services services;
    services.random = &random;
    // Takes the place of the fixture's random source until the end of the test body. The turning
    // updates below draw nothing, so the four scripted values are still unused when the shake step
    // comes.
    testkit::ScopedServices installed(services);

    m_view.SetDestLongitude(90.0f);
    for (int i = 0; i < 300; ++i) m_view.Update();
    // Makes the present longitude the destination, so the update that shakes does not also turn
    // the camera.
    m_view.SetDestLongitude(m_view.GetLongitude());
    const float longitude = m_view.GetLongitude();
    ASSERT_GE(longitude, 89.0f);
    const C3dVector target = m_view.GetTarget();

    // Distance and latitude amplitudes of 0 leave only the jitter in those two values: +1 / 10 and
    // -1 / 15. Sideways, the jitter is added to the amplitude: 0.5 + 0.2 = 0.7 for x and 0.5 - 0.2
    // = 0.3 for z.
    m_view.StartShake(1, 0, 0.5f, 0.0f, 0.0f);
    m_view.Render();
    m_view.Update();
    // Whole degrees of the longitude: 89 or 90.
    const float radians = std::floor(longitude) * kPi / 180.0f;
    EXPECT_NEAR(m_view.GetTarget().x, target.x + std::cos(radians) * 0.7f, 1e-3f);
    EXPECT_NEAR(m_view.GetTarget().z, target.z - std::sin(radians) * 0.3f, 1e-3f);
    EXPECT_NEAR(m_view.GetDistance(), 300.1f, kTolerance);
    EXPECT_NEAR(m_view.GetLatitude(), -45.0f - 1.0f / 15.0f, kTolerance);
}

// Amplitudes can be stored without starting a shake; it takes StartShake to set the state and the
// duration.
TEST_F(CViewTest, SetShakeAmplitudesLeavesTheShakeState) {
    m_view.SetShakeAmplitudes(3.0f, 2.0f, 1.0f);
    EXPECT_FALSE(m_view.IsShaking());
    EXPECT_EQ(m_view.GetShakeSideways(), 3.0f);
    EXPECT_EQ(m_view.GetShakeDistance(), 2.0f);
    EXPECT_EQ(m_view.GetShakeLatitude(), 1.0f);
}

// Frustum planes of a camera at the origin looking along +z with a 90 degree
// field of view both ways (a = b = 1).
TEST(FrustumTest, BoxesAgainstTheSixPlanes) {
    // With both factors 1 the side planes are x = z and y = z and their mirror images, so a point
    // is in view sideways while |x| and |y| stay below its depth.
    const std::array<FrustumPlane, 6> planes = MakeFrustumPlanes(C3dMatrix(), 1.0f, 1.0f);
    struct Case {
        C3dVector centre;
        C3dVector half;
        FrustumSide side;
    };
    // A box is judged by the distance s of its centre from a plane against its reach r along the
    // plane's normal. For the box at y = 103, s is 3 / sqrt(2) = 2.1 outside and r is 10 / sqrt(2)
    // = 7.1, so it crosses. At x = 200, s is 70.7 outside, well beyond r.
    const Case cases[] = {
        {{0, 0, 100}, {5, 5, 5}, FrustumSide::Inside},
        {{0, 0, 5}, {1, 1, 1}, FrustumSide::Outside},         // before the near plane
        {{0, 0, 11}, {1, 1, 1}, FrustumSide::Crossing},       // touches the near plane (s = r)
        {{0, 0, 1600}, {10, 10, 10}, FrustumSide::Outside},   // beyond the far plane
        {{0, 0, 1495}, {10, 10, 10}, FrustumSide::Crossing},  // through the far plane
        {{200, 0, 100}, {5, 5, 5}, FrustumSide::Outside},     // right of the view
        {{-200, 0, 100}, {5, 5, 5}, FrustumSide::Outside},
        {{0, 103, 100}, {5, 5, 5}, FrustumSide::Crossing},  // through the bottom plane
        {{0, -200, 100}, {5, 5, 5}, FrustumSide::Outside},
        {{0, 0, -100}, {5, 5, 5}, FrustumSide::Outside},  // behind the eye
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << ", " << c.centre.y << ", " << c.centre.z);
        // Both functions must agree. The oriented box gets only its centre and extents and keeps
        // its default axes, so it describes the same box.
        EXPECT_EQ(ClassifyAxisBox(planes, c.centre, c.half), c.side);
        C3dOrientedBox box;
        box.centre = c.centre;
        box.e0 = c.half.x;
        box.e1 = c.half.y;
        box.e2 = c.half.z;
        EXPECT_EQ(ClassifyOrientedBox(planes, box), c.side);
    }
}

TEST(FrustumTest, PlanesFollowTheViewMatrixAndOrientedBoxesTurn) {
    // Eye at (0, 0, -100) looking at the origin: the origin is 100 ahead.
    C3dMatrix view;
    view.MakeLookAt(C3dVector(0, 0, -100), C3dVector(), C3dVector(0, 1, 0));
    const std::array<FrustumPlane, 6> planes = MakeFrustumPlanes(view, 1.0f, 1.0f);
    EXPECT_EQ(ClassifyAxisBox(planes, C3dVector(), C3dVector(5, 5, 5)), FrustumSide::Inside);
    // This box lies 4 to 6 units in front of the eye, which is nearer than the near plane.
    EXPECT_EQ(ClassifyAxisBox(planes, C3dVector(0, 0, -95), C3dVector(1, 1, 1)), FrustumSide::Outside);

    // A long thin box just inside the right plane (x < view z): along z it
    // fits; turned so that its long axis runs toward +x and the eye, one end
    // reaches across.
    C3dOrientedBox box;
    // At depth 100 the centre is 10 / sqrt(2) = 7.1 inside the right plane. Unturned, the box
    // reaches (1 + 5) / sqrt(2) = 4.2 toward it and fits.
    box.centre = C3dVector(90.0f, 0.0f, 0.0f);
    box.e0 = 1.0f;
    box.e1 = 1.0f;
    box.e2 = 5.0f;
    EXPECT_EQ(ClassifyOrientedBox(planes, box), FrustumSide::Inside);
    // The square root of one half keeps the turned axes at unit length. The long axis then runs
    // along the plane's normal, so the box reaches its full 30 units toward a plane 7.1 away.
    const float d = std::sqrt(0.5f);
    box.a0 = C3dVector(d, 0.0f, d);
    box.a2 = C3dVector(d, 0.0f, -d);
    box.e2 = 30.0f;
    EXPECT_EQ(ClassifyOrientedBox(planes, box), FrustumSide::Crossing);
}

// ---------------------------------------------------------------------------
// Drawing the world

// A ground that records what the camera asks it to draw.
class RecordingGround : public C3dGround15 {
public:
    struct TileCall {
        TileRect rect;
        bool clip;
    };
    struct GridCall {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };

    // The recording overrides do not call the base class, so nothing is drawn and a test sees just
    // the requests, in the order they came.
    void DrawTiles(const C3dMatrix& /*view*/, const TileRect& rect, bool clip) override {
        tiles.push_back({rect, clip});
    }
    void DrawGrid(const C3dMatrix& /*view*/, int32_t cx, int32_t cy, uint32_t colour) override {
        grids.push_back({cx, cy, colour});
    }
    void EndFrame() override { ++endFrames; }
    // Only the cell and the colour are kept; the texture and its coordinates are dropped.
    void DrawCellTextureUV(const C3dMatrix& /*view*/, int32_t cx, int32_t cy, uint32_t colour,
                           CTexture* /*texture*/, const QuadUV& /*uv*/) override {
        cellTextures.push_back({cx, cy, colour});
    }

    std::vector<TileCall> tiles;
    std::vector<GridCall> grids;
    std::vector<GridCall> cellTextures;
    int32_t endFrames = 0;
};

// A model instance that counts its updates and draws.
class CountingActor : public C3dActor {
public:
    // The oriented box and the lower and upper bounds describe the same cube, so code that reads
    // either of them sees the same extent.
    CountingActor(const C3dVector& centre, float half) {
        m_box.centre = centre;
        m_box.e0 = half;
        m_box.e1 = half;
        m_box.e2 = half;
        m_lowerBound = centre - C3dVector(half, half, half);
        m_upperBound = centre + C3dVector(half, half, half);
        // A stamp that matches no frame number, so the first Render does not take the instance for
        // one already handled.
        m_frameStamp = -1;
    }
    void Animate() override { ++animations; }
    // Keeps the cull flag of each draw, so the length of the list is also the number of draws.
    void Render(const C3dMatrix& /*view*/, bool cull) override { renders.push_back(cull); }

    int32_t animations = 0;
    std::vector<bool> renders;
};

class RecordingObject : public CGameObject {
public:
    // The log is held by reference and written only in Render. The objects stay in the world until
    // TearDown, after a test's local log is gone, so nothing may render them once the test body
    // has ended.
    RecordingObject(std::vector<int32_t>& log, int32_t id) : m_log(log), m_id(id) {}
    void Render(const C3dMatrix& /*viewMatrix*/) override { m_log.push_back(m_id); }

private:
    std::vector<int32_t>& m_log;
    int32_t m_id;
};

// Walks depth first and appends to what is already in the list. The pointers stay valid only as
// long as the tree does.
void CollectLeaves(CSceneQuadNode& node, std::vector<CSceneQuadNode*>& out) {
    if (node.IsLeaf()) {
        out.push_back(&node);
        return;
    }
    for (auto& child : node.children) CollectLeaves(*child, out);
}

// Every node gets a flat y range of -1 .. 1.
void FlattenHeights(CSceneQuadNode& node) {
    // The same range is stored twice, as limits and as centre with half size, and both must be
    // kept in step: the frustum test reads the centre and half size.
    node.boxMin.y = -1.0f;
    node.boxMax.y = 1.0f;
    node.centre.y = 0.0f;
    node.halfSize.y = 1.0f;
    if (node.IsLeaf()) return;
    for (auto& child : node.children) FlattenHeights(*child);
}

// Adds a world with a quad tree to the view fixture, so that Render has something to draw.
class CViewRenderTest : public CViewTest {
protected:
    void SetUp() override {
        CViewTest::SetUp();
        CNaviMgr::CreateInstance();
        m_world = std::make_unique<CWorld>(&m_gameMode);
        // A tree over x and z from -160 to 160 (leaves 10 units wide) on the
        // recording ground, flat at height 0.
        CSceneQuadNode& root = m_world->GetSceneRoot();
        root.Init();
        root.boxMin = C3dVector(-160.0f, 0.0f, -160.0f);
        root.boxMax = C3dVector(160.0f, 0.0f, 160.0f);
        // Halving 320 units down to leaves of 10 takes five levels, which gives 32 x 32 = 1024
        // leaves.
        root.Build(0);
        root.ground = &m_ground;
        for (auto& child : root.children) child->AssignGround(&m_ground, 1);
        // Done after the tree is built and the ground assigned, so that these heights are the ones
        // that remain for the visibility tests.
        FlattenHeights(root);
        CollectLeaves(root, m_leaves);
        m_view.SetWorld(m_world.get());
        // Sets the view matrix, which LeavesOf reads before a test calls Render.
        m_view.Update();
    }

    // Objects and tree nodes go before the world, and the world before the navigation manager.
    // From here on the pointers in m_leaves and the world pointer in m_view are stale and must not
    // be used.
    void TearDown() override {
        m_world->ClearObjects();
        m_world->GetSceneRoot().DestroyChildren();
        m_world.reset();
        CNaviMgr::DestroyInstance();
        CViewTest::TearDown();
    }

    // The leaves of one kind against the camera's planes as Update left them.
    std::vector<CSceneQuadNode*> LeavesOf(FrustumSide side) const {
        // Works out the expected visibility separately from Render, with the view's current matrix
        // and the renderer's current field of view. Another Update would make the result out of
        // date.
        const std::array<FrustumPlane, 6> planes = MakeFrustumPlanes(
            m_view.GetViewMatrix(), g_renderer->GetCotHalfFovAspect(), g_renderer->GetCotHalfFov());
        std::vector<CSceneQuadNode*> found;
        for (CSceneQuadNode* leaf : m_leaves) {
            if (ClassifyAxisBox(planes, leaf->centre, leaf->halfSize) == side) found.push_back(leaf);
        }
        return found;
    }

    size_t CountTiles(bool clip) const {
        size_t count = 0;
        for (const auto& call : m_ground.tiles) count += call.clip == clip ? 1 : 0;
        return count;
    }

    // The world gets pointers to the game mode and the ground, so both are declared before it and
    // are destroyed after it.
    CGameMode m_gameMode;
    RecordingGround m_ground;
    std::unique_ptr<CWorld> m_world;
    std::vector<CSceneQuadNode*> m_leaves;
};

TEST_F(CViewRenderTest, GroundTilesOfVisibleLeavesAreDrawnWithClippingWhereTheyCross) {
    const std::vector<CSceneQuadNode*> inside = LeavesOf(FrustumSide::Inside);
    const std::vector<CSceneQuadNode*> crossing = LeavesOf(FrustumSide::Crossing);
    ASSERT_FALSE(inside.empty());
    ASSERT_FALSE(crossing.empty());
    // Some leaves must lie out of view, or the counts below could not show that Render leaves them
    // out.
    ASSERT_LT(inside.size() + crossing.size(), m_leaves.size());

    m_view.Render();
    // Crossing leaves first, with clipping, then the inside ones without.
    EXPECT_EQ(CountTiles(true), crossing.size());
    EXPECT_EQ(CountTiles(false), inside.size());
    ASSERT_EQ(m_ground.tiles.size(), inside.size() + crossing.size());
    EXPECT_TRUE(m_ground.tiles.front().clip);
    EXPECT_FALSE(m_ground.tiles.back().clip);
    for (const auto& call : m_ground.tiles) {
        EXPECT_LE(call.rect.x0, call.rect.x1);
        EXPECT_LE(call.rect.y0, call.rect.y1);
    }
    EXPECT_EQ(m_ground.endFrames, 1);
    // Render empties both lists before it returns, so leaves of one frame are not carried into the
    // next.
    EXPECT_TRUE(m_view.GetInsideLeaves().empty());
    EXPECT_TRUE(m_view.GetCrossingLeaves().empty());
}

TEST_F(CViewRenderTest, AnInstanceInSeveralInsideLeavesIsUpdatedPerLeafAndDrawnOnce) {
    // On the split lines at the origin: entered into four leaves around the
    // point the camera looks at.
    CountingActor actor(C3dVector(0.0f, 0.0f, 0.0f), 0.5f);
    CSceneQuadNode& root = m_world->GetSceneRoot();
    for (auto& child : root.children) child->Insert(&actor, 1);
    // Gives the nodes the y range from SetUp again after the insertions, so the leaves are judged
    // by the same boxes as in the other tests.
    FlattenHeights(root);

    m_view.Render();
    // The cube spans -0.5 to 0.5 in x and z and so lies in one leaf of each quarter. Animate runs
    // once for each of these leaves, while drawing is held to one by the frame stamp.
    EXPECT_EQ(actor.animations, 4);
    ASSERT_EQ(actor.renders.size(), 1u);
    // In a leaf that is wholly inside, the instance is drawn without culling.
    EXPECT_FALSE(actor.renders[0]);
    EXPECT_EQ(actor.m_frameStamp, static_cast<int32_t>(g_renderer->GetFrameCount()));

    // The same frame again: updated again, not drawn again.
    m_view.Render();
    EXPECT_EQ(actor.animations, 8);
    EXPECT_EQ(actor.renders.size(), 1u);

    // The next presented frame draws it again.
    g_renderer->Flip(false);
    m_view.Render();
    EXPECT_EQ(actor.renders.size(), 2u);
}

TEST_F(CViewRenderTest, InstancesInCrossingLeavesAreTestedOneByOne) {
    const std::vector<CSceneQuadNode*> crossing = LeavesOf(FrustumSide::Crossing);
    ASSERT_GE(crossing.size(), 1u);
    CSceneQuadNode& leaf = *crossing.front();

    const C3dVector centre = leaf.centre;
    // A cube 80 units wide on a leaf 10 units wide, and the leaf itself already crosses the
    // frustum's edge.
    CountingActor straddling(centre, 40.0f);                       // reaches across the frustum's edge
    CountingActor farAway(C3dVector(0.0f, 0.0f, -5000.0f), 1.0f);  // behind the eye
    // Put straight into the leaf's list instead of through Insert, so an instance can sit in this
    // leaf although its box lies elsewhere.
    leaf.instances.push_back(&straddling);
    leaf.instances.push_back(&farAway);
    // Listed twice in the same leaf: handled once.
    leaf.instances.push_back(&farAway);

    m_view.Render();
    ASSERT_EQ(straddling.renders.size(), 1u);
    // From a crossing leaf the instance is drawn with culling on.
    EXPECT_TRUE(straddling.renders[0]);
    EXPECT_EQ(straddling.animations, 1);
    EXPECT_TRUE(farAway.renders.empty());
    // An instance out of view in a crossing leaf is still animated and stamped; only the drawing
    // is left out.
    EXPECT_EQ(farAway.animations, 1);
    EXPECT_EQ(farAway.m_frameStamp, static_cast<int32_t>(g_renderer->GetFrameCount()));
    // The actors are locals, so the leaf must drop its pointers before they go out of scope.
    leaf.instances.clear();
}

TEST_F(CViewRenderTest, InstancesInInvisibleLeavesAreLeftAlone) {
    const std::vector<CSceneQuadNode*> outside = LeavesOf(FrustumSide::Outside);
    ASSERT_FALSE(outside.empty());
    CountingActor actor(outside.front()->centre, 1.0f);
    outside.front()->instances.push_back(&actor);
    m_view.Render();
    // A leaf out of view is not visited at all, so its instances are not even animated, unlike an
    // unseen instance in a crossing leaf.
    EXPECT_EQ(actor.animations, 0);
    EXPECT_TRUE(actor.renders.empty());
    outside.front()->instances.clear();
}

TEST_F(CViewRenderTest, CellCursorAndTrackedCellGrids) {
    struct Case {
        int32_t hidden;
        int32_t tracking;
        int32_t trackedX;
        int32_t trackedY;
        std::vector<RecordingGround::GridCall> expected;
    };
    // The cursor cell is drawn while hidden is 0, and the tracked cell while tracking is on and
    // both its coordinates are non-zero. When both are drawn, the cursor comes first.
    const std::vector<Case> cases = {
        {1, 0, 4, 5, {}},
        {0, 0, 4, 5, {{7, 8, 0xAA55FFFF}}},
        {1, 1, 4, 5, {{4, 5, 0xFEFF0000}}},
        {0, 1, 4, 5, {{7, 8, 0xAA55FFFF}, {4, 5, 0xFEFF0000}}},
        {1, 1, 0, 5, {}},  // a marked cell needs both coordinates
        {1, 1, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hidden << c.tracking << c.trackedX << c.trackedY);
        // The ground keeps adding to its list across renders, so each case starts from an empty
        // one.
        m_ground.grids.clear();
        CellCursor = CellCursorState{};
        CellCursor.x = 7;
        CellCursor.y = 8;
        CellCursor.hidden = c.hidden;
        TrackingFlag = c.tracking;
        TrackedCellX = c.trackedX;
        TrackedCellY = c.trackedY;
        m_view.Render();
        ASSERT_EQ(m_ground.grids.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(m_ground.grids[i].x, c.expected[i].x);
            EXPECT_EQ(m_ground.grids[i].y, c.expected[i].y);
            EXPECT_EQ(m_ground.grids[i].colour, c.expected[i].colour);
        }
    }
}

TEST_F(CViewRenderTest, ObjectsAreDrawnInListOrderAndTheMarksOncePerFrame) {
    std::vector<int32_t> log;
    m_world->AddObject(new RecordingObject(log, 1));
    m_world->AddObject(new RecordingObject(log, 2));
    m_world->AddObject(new RecordingObject(log, 3));
    // A guide whose goal (3, 4) lies on the map the player is on.
    navitest::FixedPlayerSource player;
    // Sends the goal mark to the recording ground, where the test can count it.
    player.ground = &m_ground;
    CNaviMgr& navi = *CNaviMgr::GetInstance();
    navi.SetPlayerSource(&player);
    navi.AddMap(new NAVI_MAP_RECORD(0, "marsh", "", 10, 10, kNaviFieldMapType));
    navi.SetGoal(navi.FindMapByName("marsh"), 3, 4);
    navi.m_goalMarkerOn = true;
    // The mark is drawn on the map the player is on, so the current map name must match the map of
    // the goal.
    GetClientState().m_curMapName = "marsh";
    m_view.Render();
    EXPECT_EQ(log, (std::vector<int32_t>{1, 2, 3}));
    // One mark for one Render, although three objects were drawn.
    ASSERT_EQ(m_ground.cellTextures.size(), 1u);
    EXPECT_EQ(m_ground.cellTextures[0].x, 3);
    EXPECT_EQ(m_ground.cellTextures[0].y, 4);
    // The client state and the navigation manager outlive this test body, so the name is cleared
    // and the local player source is detached.
    GetClientState().m_curMapName.clear();
    navi.SetPlayerSource(nullptr);
}

TEST_F(CViewRenderTest, TheTargetFollowsThePlayer) {
    m_world->CreatePlayer();
    CPlayer* player = m_world->GetPlayer();
    ASSERT_NE(player, nullptr);
    player->m_pos = C3dVector(100.0f, -20.0f, 50.0f);

    // The destination takes the player's position at once, while the target eases a tenth of the
    // way from the origin: 100, -20, 50 becomes 10, -2, 5.
    m_view.Update();
    EXPECT_EQ(m_view.GetDestTarget(), player->m_pos);
    ExpectNear(m_view.GetTarget(), C3dVector(10.0f, -2.0f, 5.0f));

    // With the flag on, the target jumps onto the player in a single update. TearDown puts the
    // flag back.
    InstantFollowFlag = 1;
    m_view.Update();
    EXPECT_EQ(m_view.GetTarget(), player->m_pos);
    // The eye keeps its distance from the new target.
    EXPECT_NEAR((m_view.GetEye() - m_view.GetTarget()).Length(), 300.0f, 1e-2f);
}

TEST_F(CViewRenderTest, AnEyeUnderAHillIsLiftedToTheGround) {
    // A 128 x 128 grid of 5-unit cells centred on the origin, with a hill
    // of height -300 (y points down) everywhere behind the target.
    C3dAttr attr;
    attr.Create(128, 128);
    for (int32_t y = 0; y < 128; ++y) {
        for (int32_t x = 0; x < 128; ++x) {
            // 128 cells of 5 units cover -320 to 320, so row 64 starts at z = 0 and the hill fills
            // negative z. The eye at z = -212.132 stands over row 21, on the hill.
            const float height = y < 64 ? -300.0f : 0.0f;
            attr.GetCell(x, y)->heights = {height, height, height, height};
        }
    }
    m_world->GetSceneRoot().attr = &attr;
    m_view.Update();
    // The orbit would put the eye at y = -212.132, which is below the hill's -300 since y points
    // down. Only the height is corrected; z stays as the orbit gave it.
    EXPECT_NEAR(m_view.GetEye().y, -300.0f, kTolerance);
    EXPECT_NEAR(m_view.GetEye().z, -212.132f, 1e-2f);
    // The view still looks at the target.
    ExpectNear(m_view.GetViewMatrix().TransformPoint(m_view.GetEye()), C3dVector(), 1e-3f);

    // Over flat ground at 0 the eye stays where the orbit puts it.
    for (int32_t y = 0; y < 64; ++y) {
        // Rows from 64 on are already flat, so levelling the first 64 is enough.
        for (int32_t x = 0; x < 128; ++x) attr.GetCell(x, y)->heights = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // The lift does not last: the eye is worked out from the orbit again in this update and comes
    // back down.
    m_view.Update();
    EXPECT_NEAR(m_view.GetEye().y, -212.132f, 1e-2f);
    // The attribute grid is a local, while the world lives until TearDown, so the root must let go
    // of it here.
    m_world->GetSceneRoot().attr = nullptr;
}

}  // namespace
