/*
 * Tests three effects that mark a place: cell markers around a ground skill unit, a flat dark
 * square, and a cage of five tilted chain rings. A test sets owner and position, calls Init to
 * make the particles, Process once a frame, then Render and DrawFrame to get the drawn quads.
 * Expected points are worked out by hand or with the sines and cosines below, and compared with
 * particle corners or projected screen vertices. The last tests launch the effects through the
 * manager, where the frame count or the loss of the owner ends them. Negative y is up throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/C3dMath.h"
#include "world/CWorld.h"
#include "effect/CCellRangeEffect.h"
#include "effect/CEffectMemoryMgr.h"
#include "effect/CEffectMgr.h"
#include "effect/CMapChainEffect.h"
#include "effect/CParticle.h"
#include "effect/CSkill.h"
#include "effect/CSquareRangeEffect.h"
#include "effect/MapEffectFixture.h"

namespace {

using mapeffecttest::DrawnQuad;
using mapeffecttest::MapEffectTest;
using mapeffecttest::Projected;

constexpr double kRangeMarkerTestRadiansPerDegree = 3.14159265358979 / 180.0;
constexpr int32_t kRangeMarkerUnitId = 9001;

// Uses the standard library in double precision, so the expected values don't come from the
// engine's own maths.
double RangeMarkerCos(double degrees) { return std::cos(degrees * kRangeMarkerTestRadiansPerDegree); }
double RangeMarkerSin(double degrees) { return std::sin(degrees * kRangeMarkerTestRadiansPerDegree); }

void RangeMarkerExpectCorner(const TLVERTEX& corner, const std::array<double, 3>& point) {
    EXPECT_NEAR(corner.x, point[0], 1e-3);
    EXPECT_NEAR(corner.y, point[1], 1e-3);
    EXPECT_NEAR(corner.z, point[2], 1e-3);
}

// ---- CCellRangeEffect ----

// A cell range effect at (2, -3, 100) in a world without ground, owned by a
// ground skill unit whose range the test sets.
class CellRangeTest : public MapEffectTest {
protected:
    void AddUnit(int32_t range) {
        // AddSkill hands the unit to the world. The tests take it out by its id with RemoveSkill
        // and don't delete it themselves.
        auto* unit = new CSkill;
        unit->m_id = kRangeMarkerUnitId;
        unit->m_range = range;
        m_world.AddSkill(unit);
    }
    void Launch(CCellRangeEffect& effect, int32_t ownerId) {
        // Owner and position come before Init, because Init already makes the markers from the
        // owner's range.
        effect.m_effectId = CCellRangeEffect::kEffectId;
        effect.SetOwner(ownerId);
        effect.m_pos = C3dVector{2.0f, -3.0f, 100.0f};
        effect.Init();
    }
};

struct CellRangeCountCase {
    const char* name;
    int32_t range;
    size_t markers;
};

TEST_F(CellRangeTest, OneMarkerPerCellOfTheUnitsSquareRowByRow) {
    // A range r gives (2r + 1) squared markers: range 2 gives 5 x 5 = 25, and 100000 is cut to 20,
    // which gives 41 x 41 = 1681. INT32_MIN has no positive counterpart in 32 bits, so negating it
    // would overflow.
    const std::vector<CellRangeCountCase> cases = {
        {"range 0: the unit's own cell", 0, 1u},
        {"range 2: five by five", 2, 25u},
        {"negative range: none", -1, 0u},
        {"the most negative range: none", INT32_MIN, 0u},
        {"a huge range from the server is held to 20 cells", 100000, 41u * 41u},
    };
    for (const CellRangeCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddUnit(c.range);
        CCellRangeEffect effect;
        Launch(effect, kRangeMarkerUnitId);
        ASSERT_EQ(effect.GetMarkers().size(), c.markers);
        if (c.range == 2) {
            // The column runs fastest: marker i has column i % 5 - 2 and row i / 5 - 2. Marker 5
            // therefore starts the second row at (-2, -1), and marker 24 is (2, 2).
            const std::vector<std::array<int32_t, 2>> firstOnes = {{-2, -2}, {-1, -2}, {0, -2},
                                                                   {1, -2},  {2, -2},  {-2, -1}};
            for (size_t i = 0; i < firstOnes.size(); ++i) {
                EXPECT_EQ(effect.GetMarkers()[i]->index, firstOnes[i][0]) << i;
                EXPECT_EQ(effect.GetMarkers()[i]->subIndex, firstOnes[i][1]) << i;
            }
            const CParticle& marker = *effect.GetMarkers()[24];
            EXPECT_EQ(marker.index, 2);
            EXPECT_EQ(marker.subIndex, 2);
            EXPECT_EQ(marker.type, 1);
            EXPECT_EQ(marker.effectId, 1007);
            EXPECT_EQ(marker.GetArgb(), 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(marker.scale, 8.0f);
            EXPECT_EQ(marker.renderFlags, 5);
            EXPECT_EQ(TextureName(&marker), "effect\\torch_violet08.bmp");
        }
        // The next case uses the same unit id, so the markers are given back and the unit is
        // removed first.
        effect.Release();
        ASSERT_TRUE(m_world.RemoveSkill(kRangeMarkerUnitId));
    }
}

TEST_F(CellRangeTest, OwnersThatAreNotUnitsOrMissing) {
    // The player is not a ground skill unit: one marker on its own cell.
    CCellRangeEffect onPlayer;
    Launch(onPlayer, kPlayerAid);
    EXPECT_EQ(onPlayer.GetMarkers().size(), 1u);
    EXPECT_TRUE(onPlayer.IsAlive());
    onPlayer.Release();
    // An owner that is not in the world: no markers, and the effect ends.
    CCellRangeEffect orphan;
    Launch(orphan, 777);
    EXPECT_TRUE(orphan.GetMarkers().empty());
    EXPECT_FALSE(orphan.IsAlive());
    // No owner at all: no markers, and nothing ends it.
    CCellRangeEffect ownerless;
    Launch(ownerless, 0);
    EXPECT_TRUE(ownerless.GetMarkers().empty());
    EXPECT_TRUE(ownerless.IsAlive());
}

TEST_F(CellRangeTest, MarkersStandOnTheirCellsAndTakeTheCaltropLookWhenDrawn) {
    AddUnit(1);
    CCellRangeEffect effect;
    Launch(effect, kRangeMarkerUnitId);
    ASSERT_EQ(effect.GetMarkers().size(), 9u);
    effect.Process();
    // Marker (c, w) at (2 + 5c, -3, 100 + 5w): without ground it keeps the effect's height.
    const CParticle& first = *effect.GetMarkers()[0];
    EXPECT_EQ(first.pos, C3dVector(-3.0f, -3.0f, 95.0f));
    // Marker 5 is the last of the middle row, so c = 1 and w = 0: x = 2 + 5 = 7, z = 100.
    EXPECT_EQ(effect.GetMarkers()[5]->pos, C3dVector(7.0f, -3.0f, 100.0f));
    effect.Render();
    std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 9u);
    // The first frame is drawn at the Init size 8, flipped upside down
    // (pitch 0): corner (-1, 1, 1) -> (-8, -8, -1), with the caltrop picture
    // over inverse source alpha.
    EXPECT_EQ(TextureName(&first), "effect\\makibishi.bmp");
    EXPECT_EQ(drawn[0].textureId, TextureId(first.texture));
    EXPECT_EQ(drawn[0].destBlend, 6u);
    // The marker at (-3, -3, 95) plus (-8, -8, -1) gives (-11, -11, 94); the opposite corner adds
    // (8, 8, -1).
    ExpectScreenVertex(drawn[0].vertices[0], Projected(-11.0f, -11.0f, 94.0f));
    ExpectScreenVertex(drawn[0].vertices[3], Projected(5.0f, 5.0f, 94.0f));
    // From the second frame on at size 2.5.
    effect.Process();
    effect.Render();
    drawn = DrawFrame();
    // Half the size is now 2.5, so the corner is at -3 - 2.5 = -5.5. The marker is still the same
    // object, and its age counts both Process calls.
    ExpectScreenVertex(drawn[0].vertices[0], Projected(-5.5f, -5.5f, 94.0f));
    EXPECT_EQ(first.age, 2);
    effect.Release();
}

// ---- CSquareRangeEffect ----

class SquareRangeTest : public MapEffectTest {};

TEST_F(SquareRangeTest, ADarkSquareThirtyFiveUnitsWideLiesFlatUnderTheOwner) {
    CSquareRangeEffect square;
    square.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
    square.Init();
    ASSERT_EQ(square.GetMarkers().size(), 1u);
    const CParticle& particle = *square.GetMarkers()[0];
    EXPECT_FLOAT_EQ(square.m_squareSize, 7.0f);
    // Seven cells of 5 units are 35 wide, and the scale is half of that.
    EXPECT_FLOAT_EQ(particle.scale, 17.5f);
    EXPECT_EQ(particle.GetArgb(), 0xFF5C5C5Cu);
    EXPECT_EQ(particle.destBlend, 6);
    EXPECT_EQ(particle.renderFlags, 5);
    EXPECT_EQ(TextureName(&particle), "effect\\SquareRange.tga");
    EXPECT_EQ(square.m_duration, 300);
    square.Process();
    square.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 1u);
    // Corner (-1, 1, 1) -> (-17.5, 17.5, 1) -> laid flat (x, -z, y) -> (-17.5, -1, 17.5).
    ExpectScreenVertex(drawn[0].vertices[0], Projected(-17.5f, -1.0f, 117.5f));
    // The square reaches 17.5 to either side of z = 100, from 82.5 to 117.5, and lies one unit
    // above the effect's position.
    ExpectScreenVertex(drawn[0].vertices[3], Projected(17.5f, -1.0f, 82.5f));
    EXPECT_EQ(drawn[0].vertices[0].diffuse, 0xFF5C5C5Cu);
    EXPECT_EQ(drawn[0].destBlend, 6u);
    square.Release();
}

// ---- CMapChainEffect ----

class MapChainTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        m_cage.m_pos = C3dVector{0.0f, 0.0f, 100.0f};
        m_cage.Init();
        // 5 rings x 12 bands x 21 segments = 1260. Segment indexes this list without a check, so a
        // wrong count has to stop the test here.
        ASSERT_EQ(m_cage.GetLinks().size(), 1260u);
    }
    void TearDown() override {
        // The links are given back before the base fixture is taken down.
        m_cage.Release();
        MapEffectTest::TearDown();
    }
    // Segment s of band b of ring r (tilts 25, 50, 95, 120, 165).
    CParticle& Segment(int32_t ring, int32_t band, int32_t s) const {
        // Links lie ring by ring, then band by band: Segment(4, 11, 20) is (4 x 12 + 11) x 21 + 20
        // = 1259, the last one.
        return *m_cage.GetLinks()[static_cast<size_t>((ring * 12 + band) * 21 + s)];
    }
    void Run(int32_t frames) {
        for (int32_t frame = 0; frame < frames; ++frame) m_cage.Process();
    }
    // The outer and inner points at angle a of a ring with tilt t, radius d,
    // half-width e and centre height u.
    static std::array<std::array<double, 3>, 2> ChainPoints(int32_t a, int32_t t, double d, double e,
                                                            double u) {
        // The circle stands upright in a plane turned by t about the vertical axis. The cosine of
        // a moves the point level along (sin t, cos t), the sine moves it in y, and u shifts the
        // whole circle.
        const std::array<double, 3> centre = {d * RangeMarkerSin(t) * RangeMarkerCos(a),
                                              d * RangeMarkerSin(a) + u,
                                              d * RangeMarkerCos(t) * RangeMarkerCos(a)};
        // Level and at right angles to the circle's plane, so the band is 2e wide.
        const std::array<double, 3> across = {e * RangeMarkerCos(t), 0.0, -e * RangeMarkerSin(t)};
        return {{{centre[0] - across[0], centre[1], centre[2] - across[2]},
                 {centre[0] + across[0], centre[1], centre[2] + across[2]}}};
    }

    CMapChainEffect m_cage;
};

TEST_F(MapChainTest, InitLaysFiveRingsOfASteadyAndAPulsingSetOfSixBands) {
    const std::array<int32_t, 5> tilts = {25, 50, 95, 120, 165};
    for (int32_t ring = 0; ring < 5; ++ring) {
        // Bands 0 to 5 are the steady set and 6 to 11 the pulsing one; the first and last of each
        // are checked. Band b and band b + 6 start at the same angle, so the two sets lie over
        // each other.
        for (int32_t band : {0, 5, 6, 11}) {
            SCOPED_TRACE(testing::Message() << "ring " << ring << " band " << band);
            const CParticle& segment = Segment(ring, band, 20);
            EXPECT_EQ(segment.subIndex, band);
            EXPECT_EQ(segment.index, 20);
            EXPECT_EQ(segment.angle, static_cast<float>(60 * (band % 6)));
            // Tilt and sweep are stored as whole numbers, while height and spin are stored as the
            // bits of a float and need bit_cast to be read.
            EXPECT_EQ(static_cast<int32_t>(segment.userData[CMapChainEffect::kTiltSlot]),
                      tilts[static_cast<size_t>(ring)]);
            EXPECT_EQ(segment.destBlend, band < 6 ? 6 : 7);
            EXPECT_EQ(segment.srcBlend, 5);
            EXPECT_FLOAT_EQ(segment.scale, 14.0f);
            EXPECT_FLOAT_EQ(segment.speed, 10.0f);
            EXPECT_EQ(std::bit_cast<float>(segment.userData[CMapChainEffect::kHeightSlot]), -14.0f);
            EXPECT_EQ(std::bit_cast<float>(segment.userData[CMapChainEffect::kSpinSlot]), 1.0f);
            EXPECT_EQ(segment.userData[CMapChainEffect::kSweepSlot], 60u);
            EXPECT_EQ(segment.alpha, 255);
            EXPECT_EQ(segment.renderFlags, 5);
            EXPECT_EQ(TextureName(&segment), "effect\\hero_005.tga");
        }
    }
}

TEST_F(MapChainTest, BandsFollowTheirUprightCircleAndTurnOneDegreeAFrame) {
    Run(1);
    // Ring 0 (tilt 25), band 1: arm angle 60 + 1; segment 4 at 4 x 3 + 61 = 73, segment 3 at 70.
    const CParticle& segment = Segment(0, 1, 4);
    EXPECT_EQ(segment.angle, 61.0f);
    const auto now = ChainPoints(73, 25, 14.0, 10.0, -14.0);
    const auto before = ChainPoints(70, 25, 14.0, 10.0, -14.0);
    // Corners 1 and 3 lie at the segment's own angle, 0 and 2 at the angle of the segment before
    // it, so neighbouring segments join without a gap.
    RangeMarkerExpectCorner(segment.corners[1], now[0]);
    RangeMarkerExpectCorner(segment.corners[3], now[1]);
    RangeMarkerExpectCorner(segment.corners[0], before[0]);
    RangeMarkerExpectCorner(segment.corners[2], before[1]);
    // The lowest point of the circle (a = 270) lies at the effect's height, the top 28 above.
    EXPECT_NEAR(ChainPoints(270, 95, 14.0, 10.0, -14.0)[0][1], -28.0, 1e-9);
    // Segment 0 of every band keeps its own left corners.
    RangeMarkerExpectCorner(Segment(3, 7, 0).corners[0], {-1.0, 1.0, 1.0});
    EXPECT_TRUE(segment.matrix.IsIdentity());  // camera yaw 0
    // Band 5 (arm angle 300) comes round to 0 after 60 frames.
    Run(59);
    // 300 + 60 makes a full 360, which is stored as 0; the next frame goes on from there.
    EXPECT_EQ(Segment(2, 5, 0).angle, 0.0f);
    Run(1);
    EXPECT_EQ(Segment(2, 5, 0).angle, 1.0f);
    const auto wrapped = ChainPoints(3 * 20 + 1, 95, 14.0, 10.0, -14.0);
    RangeMarkerExpectCorner(Segment(2, 5, 20).corners[1], wrapped[0]);
}

struct MapChainPulseCase {
    int32_t frames;
    int32_t alpha;
};

TEST_F(MapChainTest, PulsingSetHoldsFadesStaysDarkAndReturnsEverySixHundredFrames) {
    // From frame 252 the alpha falls by 3 a frame: 255 - 3 x (335 - 251) = 3. From frame 601 it
    // rises by 3: 3 x (685 - 600) = 255. Frames 851 and 852 repeat 251 and 252 one period later.
    const std::vector<MapChainPulseCase> cases = {{1, 255},   {251, 255}, {252, 252}, {335, 3},
                                                  {336, 0},   {600, 0},   {601, 3},   {685, 255},
                                                  {686, 255}, {851, 255}, {852, 252}};
    int32_t done = 0;
    for (const MapChainPulseCase& c : cases) {
        SCOPED_TRACE(c.frames);
        // The cage runs on from case to case, so the frame numbers in the table have to rise.
        Run(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Segment(0, 6, 0).alpha, c.alpha);
        EXPECT_EQ(Segment(4, 11, 20).alpha, c.alpha);
        EXPECT_EQ(Segment(4, 5, 20).alpha, 255);
    }
}

TEST_F(MapChainTest, RenderedFrameDrawsTwentySegmentsPerBandWithTheirSetsBlend) {
    Run(1);
    m_cage.Render();
    const std::vector<DrawnQuad> drawn = DrawFrame();
    // Segment 0 has no segment before it to join to, so a band of 21 gives 20 quads and the cage
    // 1200.
    ASSERT_EQ(drawn.size(), 5u * 12u * 20u);
    // Draws come in link order: ring 0 band 0 segments 1..20 first.
    EXPECT_EQ(drawn[0].destBlend, 6u);
    // Bands 0 to 5 take quads 0 to 119, so quad 120 is the first of band 6.
    EXPECT_EQ(drawn[6 * 20].destBlend, 7u);
    EXPECT_EQ(drawn[0].textureId, TextureId(Segment(0, 0, 1).texture));
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(drawn[0].vertices[1].tu, 1.0f / 21.0f);
    // Segment s ends at s / 21 of the texture, so a band stops at 20 / 21 and not at 1.
    EXPECT_FLOAT_EQ(drawn[19].vertices[1].tu, 20.0f / 21.0f);
    const CParticle& segment = Segment(0, 0, 1);
    for (size_t i = 0; i < 4; ++i) {
        const TLVERTEX& corner = segment.corners[i];
        // Corners are relative to the effect, which stands at z = 100.
        ExpectScreenVertex(drawn[0].vertices[i], Projected(corner.x, corner.y, corner.z + 100.0f));
    }
}

TEST_F(MapChainTest, ToolInfoRetunesEveryBandAndRestartsThePulse) {
    Run(300);
    // The fade has run for 300 - 251 = 49 frames: 255 - 49 x 3 = 108. The retuning thus comes in
    // the middle of a fade.
    ASSERT_EQ(Segment(0, 6, 0).alpha, 108);
    m_cage.SetToolFloat(CMapChainEffect::kToolHalfWidth, 5.0f);
    m_cage.SetToolFloat(CMapChainEffect::kToolRadius, 20.0f);
    m_cage.SetToolInt(CMapChainEffect::kToolAlpha, 200);
    m_cage.SetToolFloat(CMapChainEffect::kToolHeight, -20.0f);
    m_cage.SetToolFloat(CMapChainEffect::kToolSpin, -2.0f);
    m_cage.m_pos = C3dVector{0.0f, 0.0f, 90.0f};
    m_cage.ApplyToolInfo();
    for (const CParticle* segment : {&Segment(0, 0, 3), &Segment(1, 8, 3)}) {
        EXPECT_EQ(segment->age, 0);
        EXPECT_EQ(segment->alpha, 200);
        // Right after the retuning both sets have the pulsing set's blend; the steady set gets 6
        // back when it is drawn.
        EXPECT_EQ(segment->destBlend, 7);
        EXPECT_FLOAT_EQ(segment->pos.z, 90.0f);
    }
    const float angleBefore = Segment(1, 8, 3).angle;
    // A pulse begins by rising 3 a frame up to 255. In a new cage this can't be seen, because the
    // alpha already starts at 255.
    m_cage.Process();
    // The pulse restarted: the pulsing set brightens again; the steady set keeps 200.
    EXPECT_EQ(Segment(1, 8, 3).alpha, 203);
    EXPECT_EQ(Segment(0, 0, 3).alpha, 200);
    // Spin -2 a frame on the tuned circle (radius 20, half-width 5, height -20).
    const auto a = static_cast<int32_t>(9.0f + angleBefore - 2.0f);
    // Segment 3 lies 3 x 3 = 9 degrees along its band, and ring 1 has the tilt 50.
    const auto tuned = ChainPoints(a, 50, 20.0, 5.0, -20.0);
    RangeMarkerExpectCorner(Segment(1, 8, 3).corners[1], tuned[0]);
    // Drawing restores the steady set's blend.
    m_cage.Render();
    EXPECT_EQ(Segment(0, 0, 3).destBlend, 6);
    EXPECT_EQ(Segment(1, 8, 3).destBlend, 7);
    DrawFrame();
    // Tuned alphas outside 0..255 are held to it.
    m_cage.SetToolInt(CMapChainEffect::kToolAlpha, 900);
    m_cage.ApplyToolInfo();
    EXPECT_EQ(Segment(0, 0, 3).alpha, 255);
}

// ---- Through the effect manager ----

class RangeMarkerLaunchTest : public MapEffectTest {
protected:
    void SetUp() override {
        MapEffectTest::SetUp();
        ASSERT_TRUE(CEffectMgr::CreateInstance());
    }
    void TearDown() override {
        // The manager and the effects it still runs go before the base fixture they were launched
        // in.
        CEffectMgr::DestroyInstance();
        MapEffectTest::TearDown();
    }
    static CEffectMgr& Manager() { return *CEffectMgr::GetInstance(); }
};

TEST_F(RangeMarkerLaunchTest, SquareLivesThreeHundredFramesAndMarkersLiveWithTheirUnit) {
    auto* unit = new CSkill;
    unit->m_id = kRangeMarkerUnitId;
    unit->m_range = 1;
    unit->m_pos = C3dVector{0.0f, 0.0f, 50.0f};
    m_world.AddSkill(unit);
    auto* square = dynamic_cast<CSquareRangeEffect*>(
        Manager().LaunchEffect(CEffectMgr::kNoOwner, 991, 0.0f, 0.0f, 40.0f, 0, -1, false));
    auto* cells = dynamic_cast<CCellRangeEffect*>(
        Manager().LaunchEffect(kRangeMarkerUnitId, 1007, 0.0f, 0.0f, 50.0f, 0, -1, false));
    auto* cage = dynamic_cast<CMapChainEffect*>(
        Manager().LaunchEffect(CEffectMgr::kNoOwner, 1024, 0.0f, 0.0f, 60.0f, 0, -1, false));
    ASSERT_NE(square, nullptr);
    ASSERT_NE(cells, nullptr);
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cells->GetMarkers().size(), 9u);
    Manager().ProcessAll();
    Manager().RenderAll();
    EXPECT_EQ(DrawFrame().size(), 1u + 9u + 1200u);
    // Together with the call above this makes 300 frames, the square's whole duration. It is still
    // there after them, and the 301st call drops it.
    for (int32_t frame = 2; frame <= 300; ++frame) Manager().ProcessAll();
    EXPECT_TRUE(Manager().HasEffect(CEffectMgr::kNoOwner, 991));
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(CEffectMgr::kNoOwner, 991));
    EXPECT_TRUE(Manager().HasEffect(kRangeMarkerUnitId, 1007));
    // The manager drops the markers at the next ProcessAll once their unit is gone. The cage has
    // no owner and stays.
    ASSERT_TRUE(m_world.RemoveSkill(kRangeMarkerUnitId));
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(kRangeMarkerUnitId, 1007));
    EXPECT_TRUE(Manager().HasEffect(CEffectMgr::kNoOwner, 1024));
    DrawFrame();
}

TEST_F(RangeMarkerLaunchTest, SquareWithoutAParticleKeepsTheDefaultSixtyFrames) {
    // Without this manager Init gets no particle for the square, and the duration keeps its
    // default of 60 instead of becoming 300. The effect is still launched and ends at the 61st
    // call.
    CEffectMemoryMgr::DestroyInstance();
    CEffect* square = Manager().LaunchEffect(CEffectMgr::kNoOwner, 991, 0.0f, 0.0f, 40.0f, 0, -1, false);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_duration, 60);
    for (int32_t frame = 1; frame <= 60; ++frame) Manager().ProcessAll();
    EXPECT_TRUE(Manager().HasEffect(CEffectMgr::kNoOwner, 991));
    Manager().ProcessAll();
    EXPECT_FALSE(Manager().HasEffect(CEffectMgr::kNoOwner, 991));
    DrawFrame();
    // Puts back the manager that the test took away from its fixture.
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
}

}  // namespace
