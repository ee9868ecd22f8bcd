#include "effect/CEmitterEffect.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "3dlib/CRenderer.h"
#include "effect/CacheLine.h"
#include "effect/EffectLookups.h"
#include "effect/ParticleQuadProjection.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// A new particle starts this much higher than its spread around the position (y grows downwards).
constexpr float kEmitterRiseOffset = 10.0f;
// Particle life is counted in seconds of 60 frames.
constexpr float kEmitterFramesPerSecond = 60.0f;
constexpr float kEmitterMaxAlpha = 255.0f;

// `value` limited to low..high; a value that is not a number counts as `low`.
double EmitterBounded(double value, double low, double high) {
    if (std::isnan(value)) return low;
    return std::clamp(value, low, high);
}

// The whole particles a second of a spawn rate: a rate below 0 or not a
// number starts none.
double WholeSpawnRate(float rate) {
    return std::trunc(EmitterBounded(rate, 0.0, std::numeric_limits<float>::max()));
}

// Drawn tenths below this give whole rates below 2^21, where a float has a
// step of 1/8 or less: n + 0.9 rounds to n + 0.875 at most, below the next
// whole number, so that WholeSpawnRate of the draw is the tenths / 10.
constexpr int64_t kTenthsOfExactWholeRates = int64_t{10} << 21;

// WholeSpawnRate of a draw of `draw`, worked out from the drawn tenths
// where that is exact (0 tenths give +0 either way), without the chain of
// conversions through the float.
double DrawWholeSpawnRate(const RandomRangeDraw& draw) {
    if (draw.GivesFirstBound()) return WholeSpawnRate(draw.GetFirstBound());
    const int64_t tenths = draw.DrawTenths();
    if (tenths >= 0 && tenths < kTenthsOfExactWholeRates)
        return static_cast<double>(static_cast<uint32_t>(tenths) / 10u);
    return WholeSpawnRate(RandomRangeDraw::FromTenths(tenths));
}

// The alpha `alpha` faded by `change` (float(alpha) + change) as a whole
// value within 0..255: EmitterBounded in single precision, which holds the
// same values; a fade that is not a number is 0. Written as two choices that
// hold for a number only, so that a NaN falls to 0 at the first. Where the
// processor has SSE, each choice is its one instruction: maxss a, b gives a
// when a > b and b otherwise (b for a NaN), minss a, b gives a when a < b
// and b otherwise, so that the frame's walk takes no branch for the fade.
// There the conversion, the sum and the choices all work on the first lane
// of one register, the others left as they come, so that no step spreads
// or clears the value.
int32_t EmitterFadedAlpha(int32_t alpha, float change) {
#if defined(__SSE__)
    // The sum is taken in the lane itself (addss), which can read `change`
    // where it lies.
    __m128 faded = _mm_cvtsi32_ss(_mm_setzero_ps(), alpha);
    faded[0] = faded[0] + change;
    const __m128 atLeastZero = _mm_max_ss(faded, _mm_setzero_ps());
    return _mm_cvttss_si32(_mm_min_ss(atLeastZero, _mm_set_ss(kEmitterMaxAlpha)));
#else
    const float faded = static_cast<float>(alpha) + change;
    const float atLeastZero = faded > 0.0f ? faded : 0.0f;
    return static_cast<int32_t>(atLeastZero < kEmitterMaxAlpha ? atLeastZero : kEmitterMaxAlpha);
#endif
}

// The whole degrees of an angle, brought below one turn with its sign kept
// (the degree tables take either sign); 0 for a value that is not finite.
int32_t EmitterWholeDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    return static_cast<int32_t>(std::fmod(degrees, 360.0f));
}

// The camera pitch of the current view in degrees; 0 without a view. Within
// an effect pass the view is the one the pass found.
float EmitterCameraPitch() {
    const CView* view = EffectLiveView();
    return view != nullptr ? view->GetLatitude() : 0.0f;
}

// The turn about the x axis that tips a quad toward a camera at `pitch`
// degrees, and that pitch. Every particle of a frame asks for the same
// camera, so the last answer is kept; it lies outside any function, so that
// asking for it checks no first use. Each turn worked out is numbered, from
// 2 on: a number names the very bits of one turn.
struct EmitterFacingTurn {
    float pitch = 0.0f;
    C3dMatrix turn;  // the identity: the turn for pitch 0
    uint64_t number = 1;
};
EmitterFacingTurn g_lastFacingTurn;

[[gnu::noinline]] void TurnFacingTo(float pitch) {
    g_lastFacingTurn.turn.MakeIdentity();
    g_lastFacingTurn.turn.AppendRotateX(pitch / 180.0f * kPi);
    g_lastFacingTurn.pitch = pitch;
    ++g_lastFacingTurn.number;
}

// The facing turn for `pitch`: the kept one while the pitch stays.
const C3dMatrix& EmitterFacingMatrix(float pitch) {
    if (pitch != g_lastFacingTurn.pitch) TurnFacingTo(pitch);
    return g_lastFacingTurn.turn;
}

using particle_quad::FloatLanes;
using particle_quad::LaneRows;
using particle_quad::RowTimes;
using particle_quad::ViewCorners;
using projection_lanes::HalfLanes;
using projection_lanes::SetHalfLanes;

// The corners of every emitter particle's quad: top-left (-1, 1),
// top-right (1, 1), bottom-left (-1, -1) and bottom-right (1, -1), at local z 1.
//
// particle_quad::CornersInView of these corners, worked out a corner at a
// time with the rows' x, y and z in the lanes: each corner is
// ((x m0 + y m1) + m2) + m3, and as a row times 1 is the row itself and a
// row times -1 its negation, the corner is that sum of the rows and their
// negations, in the same order. The lanes are then turned into a corner in
// each lane. Rows that hold no NaN give the same corners bit for bit; a
// NaN's sign and payload may differ, but the projection puts any corner
// with a NaN at a fixed point whatever its bits.
//
// The sums are taken in two steps: first the corners' shares of the first
// three rows, (x m0 + y m1) + m2, turned into a corner in each lane, then
// the last row's x, y and z added to every corner's.
[[gnu::always_inline]] inline ViewCorners SumEmitterCornerRows(FloatLanes m0, FloatLanes m1, FloatLanes m2) {
    const FloatLanes topLeft = (-m0 + m1) + m2;
    const FloatLanes topRight = (m0 + m1) + m2;
    const FloatLanes bottomLeft = (-m0 + -m1) + m2;
    const FloatLanes bottomRight = (m0 + -m1) + m2;
    const FloatLanes xy01 = __builtin_shufflevector(topLeft, topRight, 0, 4, 1, 5);
    const FloatLanes xy23 = __builtin_shufflevector(bottomLeft, bottomRight, 0, 4, 1, 5);
    const FloatLanes z01 = __builtin_shufflevector(topLeft, topRight, 2, 6, 3, 7);
    const FloatLanes z23 = __builtin_shufflevector(bottomLeft, bottomRight, 2, 6, 3, 7);
    return {{__builtin_shufflevector(xy01, xy23, 0, 1, 4, 5), __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7),
             __builtin_shufflevector(z01, z23, 0, 1, 4, 5)}};
}

[[gnu::always_inline]] inline ViewCorners EmitterCornersFromSums(const ViewCorners& sums, FloatLanes m3) {
    return {{sums.axis[0] + particle_quad::LaneEverywhere<0>(m3),
             sums.axis[1] + particle_quad::LaneEverywhere<1>(m3),
             sums.axis[2] + particle_quad::LaneEverywhere<2>(m3)}};
}

[[gnu::always_inline]] inline ViewCorners EmitterCornersInView(FloatLanes m0, FloatLanes m1, FloatLanes m2,
                                                               FloatLanes m3) {
    return EmitterCornersFromSums(SumEmitterCornerRows(m0, m1, m2), m3);
}

// The texture coordinates of the quad's corners.
constexpr float kEmitterCornerU[4] = {0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kEmitterCornerV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// The specular of every vertex: the renderer's vertex fog writes its own
// into it, so each drawing puts this back.
constexpr uint32_t kEmitterSpecular = TLVERTEX().specular;

// What a frame's drawing needs of the camera: the view and the facing turn
// times the view, in lanes, and, for particles that face the camera, the
// last two rows of the facing matrix that moves them and those rows'
// product with the turn and view. Every particle moved under this camera
// carries those two rows, so their share of its product is worked out once.
//
// Each answer worked out is numbered, from 1 on: a particle's kept corner
// sums name the answer they were worked out under.
//
// For drawing camera-facing particles two at a time, the view's rotation
// rows are also held in both halves of eight lanes (`pairView`); the frame
// view of particles with their own matrix leaves them unset.
struct PairLaneRows {
    projection_lanes::EightLanes row[3];
};

struct EmitterFrameView {
    LaneRows view;
    LaneRows yawThenView;
    PairLaneRows pairView;
    float facingRows[2][3];
    FloatLanes facingProduct[2];
    uint64_t number = 0;
};

// The frame view of the live camera for particles that face it; null
// without a renderer or a view, when nothing is drawn. Every emitter of a
// frame draws under the same camera, so the last answer is kept, with the
// number of the view matrix (CView::GetViewMatrixNumber), the longitude and
// the pitch it was worked out from: the answer changes only when one of them
// does. Matrix numbers are never given twice, so a kept number names the
// very matrix the answer was worked out from, of whichever view.
//
// The kept answer lies outside any function, so that asking for it checks
// no first use.
struct KeptFacingFrameView {
    bool known = false;
    uint64_t viewMatrixNumber = 0;
    float longitude = 0.0f;
    float pitch = 0.0f;
    EmitterFrameView answer;
    uint64_t answersWorkedOut = 0;
};
KeptFacingFrameView g_keptFacingFrameView;

// The frame view worked out again for the view matrix numbered
// `viewMatrixNumber`, `longitude` and `pitch`, and kept. Out of
// FacingFrameView, as most drawings find the kept one: theirs then keeps
// no registers for this.
[[gnu::noinline]] const EmitterFrameView* RenewFacingFrameView(uint64_t viewMatrixNumber, float longitude,
                                                               float pitch) {
    KeptFacingFrameView& kept = g_keptFacingFrameView;
    EmitterFrameView& last = kept.answer;
    kept.known = false;
    if (!particle_quad::LiveViewRows(false, last.view, last.yawThenView)) return nullptr;
    for (size_t i = 0; i < 3; ++i)
        last.pairView.row[i] =
            __builtin_shufflevector(last.view.row[i], last.view.row[i], 0, 1, 2, 3, 0, 1, 2, 3);
    const C3dMatrix& facing = EmitterFacingMatrix(pitch);
    std::memcpy(last.facingRows, facing.m[2], sizeof(last.facingRows));
    last.facingProduct[0] = RowTimes(facing.m[2], last.yawThenView);
    last.facingProduct[1] = RowTimes(facing.m[3], last.yawThenView) + last.yawThenView.row[3];
    kept.viewMatrixNumber = viewMatrixNumber;
    kept.longitude = longitude;
    kept.pitch = pitch;
    last.number = ++kept.answersWorkedOut;
    kept.known = true;
    return &last;
}

const EmitterFrameView* FacingFrameView() {
    const KeptFacingFrameView& kept = g_keptFacingFrameView;
    if (g_renderer == nullptr) return nullptr;
    const CView* view = EffectLiveView();
    if (view == nullptr) return nullptr;
    const uint64_t viewMatrixNumber = view->GetViewMatrixNumber();
    const float longitude = view->GetLongitude();
    const float pitch = view->GetLatitude();
    if (kept.known && viewMatrixNumber == kept.viewMatrixNumber && longitude == kept.longitude &&
        pitch == kept.pitch)
        return &kept.answer;
    return RenewFacingFrameView(viewMatrixNumber, longitude, pitch);
}

// True when the particle's last two matrix rows are, bit for bit, the ones
// whose product the frame holds.
bool CarriesFrameFacing(const C3dMatrix& matrix, const EmitterFrameView& frame) {
    static_assert(sizeof(frame.facingRows) == 2 * sizeof(matrix.m[2]), "two rows of three floats");
    return std::memcmp(matrix.m[2], frame.facingRows, sizeof(frame.facingRows)) == 0;
}

}  // namespace

// What the corners of a camera-facing particle's quad in view space keep
// from one drawn frame to the next: the particle's matrix and the frame
// view decide the corners' shares of the first three rows and the part of
// the last row that does not carry the particle to its position. While a
// particle's matrix is not written (EmitterParticleShape::AreCornersKept)
// and the frame view stays the one they were worked out under (the emitter
// keeps its number for all of them), those are what they were; only the
// position's share is new. A record holds what two particles keep, the
// pair that a drawing step takes (from an even index on): each vector the
// first one's in lanes 0 to 3 and the second one's in lanes 4 to 7, so that
// the step reads each whole. A record fills two cache lines of its own.
struct alignas(64) EmitterFacingCornerPair {
    projection_lanes::EightLanes sums[3]{};
    projection_lanes::EightLanes lastRow{};
};
static_assert(sizeof(EmitterFacingCornerPair) == 128, "the kept corners of a pair fill two cache lines");

namespace {

// Works out what `kept` keeps, in its `half`, for the particle's matrix
// under the frame view: the corners' shares of the first three rows and the
// last row's product, with the product of the last two rows taken from the
// frame when the particle carries the frame's rows. Inlined, so that the
// loop that works out the quads' points calls nothing.
[[gnu::always_inline]] inline void RenewFacingCorners(EmitterFacingCornerPair& kept, size_t half,
                                                      const C3dMatrix& matrix,
                                                      const EmitterFrameView& frame) {
    const LaneRows& turned = frame.yawThenView;
    FloatLanes m2;
    FloatLanes m3;
    if (CarriesFrameFacing(matrix, frame)) {
        m2 = frame.facingProduct[0];
        m3 = frame.facingProduct[1];
    } else {
        m2 = RowTimes(matrix.m[2], turned);
        m3 = RowTimes(matrix.m[3], turned) + turned.row[3];
    }
    const ViewCorners sums =
        SumEmitterCornerRows(RowTimes(matrix.m[0], turned), RowTimes(matrix.m[1], turned), m2);
    for (size_t axis = 0; axis < 3; ++axis) SetHalfLanes(kept.sums[axis], half, sums.axis[axis]);
    SetHalfLanes(kept.lastRow, half, m3);
}

// particle_quad::CarriedThroughView of the particle's position: the
// position is read as one run of four floats, the fourth being the
// velocity's x, which is not used, and each of its three lanes is spread
// over all four; the products and sums are the same, in the same order.
[[gnu::always_inline]] inline FloatLanes PositionRun(const EmitterParticle& particle) {
    static_assert(offsetof(EmitterParticle, vel) == offsetof(EmitterParticle, pos) + sizeof(C3dVector),
                  "the velocity follows the position");
    FloatLanes pos;
    std::memcpy(&pos, reinterpret_cast<const unsigned char*>(&particle) + offsetof(EmitterParticle, pos),
                sizeof(pos));
    return pos;
}

[[gnu::always_inline]] inline FloatLanes PositionThroughView(const EmitterParticle& particle,
                                                             const LaneRows& view) {
    const FloatLanes pos = PositionRun(particle);
    return particle_quad::LaneEverywhere<0>(pos) * view.row[0] +
           particle_quad::LaneEverywhere<1>(pos) * view.row[1] +
           particle_quad::LaneEverywhere<2>(pos) * view.row[2];
}

// What the corners of a camera-facing particle's quad keep, in `kept`'s
// `half`, worked out again unless it was worked out under this frame view
// (kKeptForFrame) and the particle's matrix has not been written since.
template <bool kKeptForFrame>
[[gnu::always_inline]] inline void KeepFacingCorners(EmitterParticle& particle, const C3dMatrix& matrix,
                                                     const EmitterFrameView& frame,
                                                     EmitterFacingCornerPair& kept, size_t half) {
    if (!kKeptForFrame || !particle.shape.AreCornersKept()) {
        RenewFacingCorners(kept, half, matrix, frame);
        particle.shape.MarkCornersKept();
    }
}

// The corners of a camera-facing particle's quad in view space: what
// particle_quad::QuadInView gives. What does not change while the
// particle's matrix and the frame view stay is worked out only when one of
// them has changed, and kept in `kept`'s `half`: kKeptForFrame says
// whether `kept` was worked out under this frame view.
template <bool kKeptForFrame>
[[gnu::always_inline]] inline ViewCorners FacingQuadInView(EmitterParticle& particle, const C3dMatrix& matrix,
                                                           const EmitterFrameView& frame,
                                                           EmitterFacingCornerPair& kept, size_t half) {
    KeepFacingCorners<kKeptForFrame>(particle, matrix, frame, kept, half);
    const ViewCorners sums{
        {HalfLanes(kept.sums[0], half), HalfLanes(kept.sums[1], half), HalfLanes(kept.sums[2], half)}};
    return EmitterCornersFromSums(sums,
                                  HalfLanes(kept.lastRow, half) + PositionThroughView(particle, frame.view));
}

using projection_lanes::EightLanes;

// FacingQuadInView of the two particles from `pair` on, with the matrices
// from `matrices` on and the kept corners of the pair, side by side: the first
// one's corners in lanes 0 to 3 of `x`, `y` and `z` and the second one's in
// lanes 4 to 7. Each lane takes the very steps of the 4-wide form, so that
// the corners are the same bit for bit.
template <bool kKeptForFrame>
[[gnu::always_inline]] inline void FacingQuadPairInView(EmitterParticle* pair, const C3dMatrix* matrices,
                                                        const EmitterFrameView& frame,
                                                        EmitterFacingCornerPair& kept, EightLanes& x,
                                                        EightLanes& y, EightLanes& z) {
    const PairLaneRows& view = frame.pairView;
    KeepFacingCorners<kKeptForFrame>(pair[0], matrices[0], frame, kept, 0);
    KeepFacingCorners<kKeptForFrame>(pair[1], matrices[1], frame, kept, 1);
    const FloatLanes firstPos = PositionRun(pair[0]);
    const FloatLanes secondPos = PositionRun(pair[1]);
    const EightLanes pos = __builtin_shufflevector(firstPos, secondPos, 0, 1, 2, 3, 4, 5, 6, 7);
    // PositionThroughView, with each half's x, y and z spread over its half.
    const EightLanes carried = __builtin_shufflevector(pos, pos, 0, 0, 0, 0, 4, 4, 4, 4) * view.row[0] +
                              __builtin_shufflevector(pos, pos, 1, 1, 1, 1, 5, 5, 5, 5) * view.row[1] +
                              __builtin_shufflevector(pos, pos, 2, 2, 2, 2, 6, 6, 6, 6) * view.row[2];
    const EightLanes m3 = kept.lastRow + carried;
    // EmitterCornersFromSums.
    x = kept.sums[0] + __builtin_shufflevector(m3, m3, 0, 0, 0, 0, 4, 4, 4, 4);
    y = kept.sums[1] + __builtin_shufflevector(m3, m3, 1, 1, 1, 1, 5, 5, 5, 5);
    z = kept.sums[2] + __builtin_shufflevector(m3, m3, 2, 2, 2, 2, 6, 6, 6, 6);
}

// The corners of a particle with its own matrix in view space: what
// particle_quad::QuadInView gives with useOwnMatrix.
[[gnu::always_inline]] inline ViewCorners OwnMatrixQuadInView(const C3dMatrix& matrix, const LaneRows& view) {
    return EmitterCornersInView(RowTimes(matrix.m[0], view), RowTimes(matrix.m[1], view),
                                RowTimes(matrix.m[2], view), RowTimes(matrix.m[3], view) + view.row[3]);
}

// The corners of `particle`'s quad in view space, with its own matrix
// (kOwnMatrix) or facing the camera; for a particle that faces it, `kept`
// holds its kept corners, in the first half: the particle is the first of
// its pair.
template <bool kOwnMatrix, bool kKeptForFrame>
[[gnu::always_inline]] inline ViewCorners ParticleQuadInView(EmitterParticle& particle,
                                                             const C3dMatrix& matrix,
                                                             const EmitterFrameView& frame,
                                                             EmitterFacingCornerPair* kept) {
    if constexpr (kOwnMatrix) {
        return OwnMatrixQuadInView(matrix, frame.view);
    } else {
        return FacingQuadInView<kKeptForFrame>(particle, matrix, frame, *kept, 0);
    }
}

// The quad of `particle` (its colour, texture and blends, its points
// already projected into it) to the renderer, into `place`, the next of the
// places that the drawing took in the renderer's list (CRenderer::
// ExtendOwnBlendList), without the fog that AddPrim would write when the
// renderer fogs vertices: the caller adds it (FogPrimVertices) before the
// quad is drawn. Of particle_quad::StoreVertexColourUV, the colour and
// specular of each corner, in one store of two words, the colour first in
// memory: the texture coordinates are the ones the quads were made with,
// and the quad points at its own four vertices.
[[gnu::always_inline]] inline void PlaceUnfoggedParticleQuad(const EmitterParticle& particle, RPRIM_QUAD& quad,
                                                             RPRIM*& place) {
    static_assert(std::endian::native == std::endian::little, "the low word lies first");
    const uint64_t colourAndSpecular = uint64_t{kEmitterSpecular} << 32 | particle.colour.GetArgb();
    for (TLVERTEX& vertex : quad.quad)
        std::memcpy(&vertex.diffuse, &colourAndSpecular, sizeof(colourAndSpecular));
    quad.texture = particle.texture;
    quad.srcBlend = static_cast<uint32_t>(particle.srcBlend);
    quad.destBlend = static_cast<uint32_t>(particle.destBlend);
    place = &quad;
}

// The particles are sorted and keep their own blending: AddPrim lists them
// in the renderer's own-blend list, whose places the drawing takes at once.
static_assert((CEmitterEffect::kParticleRenderFlags & (RPF_SORTED | RPF_OWNBLEND)) ==
                  (RPF_SORTED | RPF_OWNBLEND),
              "particles go to a list of primitives with their own blending");

// The quad of every particle from `first` up to `end`, the quad and the
// matrix at the same index, its points worked out and then handed to the
// renderer, for particles drawn with their own matrix (kOwnMatrix) or
// facing the camera, with a computed depth (kComputeDepth) or 0: each case
// has a walk of its own, so that no particle asks which it is. Each case is
// a function of its own with what it calls inlined (flatten), so that what
// it reads of the camera and the projection stays in registers; the
// projection is made here for that, as the quads it writes could otherwise
// be where it lies. The quads are handed in the particles' order, and take
// the renderer's fog after all of them are handed. `facingCorners` is used only for
// particles that face the camera, and kKeptForFrame says whether they were
// worked out under `frame`: when not, every one is worked out again,
// without asking whether it holds.
//
// On x86-64 each case is built twice, for the plain instruction set and for
// AVX, and the processor's best one is chosen when the program loads: AVX's
// forms of the same instructions keep their sources, so that the walk takes
// fewer moves between registers. AVX holds no fused multiply-add (that is an
// instruction set of its own), so every product and sum is rounded as in the
// plain build and the vertices are the same bit for bit.
template <bool kOwnMatrix, bool kComputeDepth, bool kKeptForFrame>
#if defined(__x86_64__)
[[gnu::target_clones("avx", "default")]]
#endif
[[gnu::flatten, gnu::noinline]] void
DrawParticleQuads(EmitterParticle* first, const EmitterParticle* end, const C3dMatrix* matrices,
                  const EmitterFrameView& frame, EmitterFacingCornerPair* facingCorners, RPRIM_QUAD* quads) {
    // The callers found a renderer (without one they draw nothing); held
    // here, with whether it fogs vertices, as the quads' stores could
    // otherwise be taken to change them.
    CRenderer& renderer = *g_renderer;
    const particle_quad::CornerProjection projection(renderer);
    const bool fogsVertices = renderer.IsVertexFogCapable();
    // The arrays are walked side by side, each by a pointer of its own.
    const C3dMatrix* matrix = matrices;
    EmitterFacingCornerPair* kept = facingCorners;
    RPRIM_QUAD* quad = quads;
    RPRIM** place = renderer.ExtendOwnBlendList(static_cast<uint32_t>(CEmitterEffect::kParticleRenderFlags),
                                                static_cast<size_t>(end - first));
    // Two particles a step, their quads projected side by side; the
    // particles' depth bias is 0.
    EmitterParticle* particle = first;
    for (; end - particle >= 2; particle += 2, matrix += 2, quad += 2, place += 2) {
        EightLanes x;
        EightLanes y;
        EightLanes z;
        if constexpr (kOwnMatrix) {
            const ViewCorners firstInView = OwnMatrixQuadInView(matrix[0], frame.view);
            const ViewCorners secondInView = OwnMatrixQuadInView(matrix[1], frame.view);
            x = __builtin_shufflevector(firstInView.axis[0], secondInView.axis[0], 0, 1, 2, 3, 4, 5, 6, 7);
            y = __builtin_shufflevector(firstInView.axis[1], secondInView.axis[1], 0, 1, 2, 3, 4, 5, 6, 7);
            z = __builtin_shufflevector(firstInView.axis[2], secondInView.axis[2], 0, 1, 2, 3, 4, 5, 6, 7);
        } else {
            FacingQuadPairInView<kKeptForFrame>(particle, matrix, frame, *kept, x, y, z);
            ++kept;
        }
        projection.ProjectQuadPairUnbiased(x, y, z, kComputeDepth, quad[0].quad, quad[1].quad);
        PlaceUnfoggedParticleQuad(particle[0], quad[0], place[0]);
        PlaceUnfoggedParticleQuad(particle[1], quad[1], place[1]);
    }
    // The last one of an odd number of particles on its own.
    if (particle != end) {
        const ViewCorners inView =
            ParticleQuadInView<kOwnMatrix, kKeptForFrame>(*particle, *matrix, frame, kept);
        projection.ProjectQuadUnbiased(inView, kComputeDepth, quad->quad);
        PlaceUnfoggedParticleQuad(*particle, *quad, *place);
    }
    // The fog of each quad reads and writes its own vertices only, and
    // nothing reads the places before the scene is drawn: the quads take it
    // once they are all placed, in their order, so that the walk above asks
    // nothing about it.
    if (fogsVertices) {
        const RPRIM_QUAD* const fogEnd = quads + (end - first);
        for (RPRIM_QUAD* fogged = quads; fogged != fogEnd; ++fogged) renderer.FogPrimVertices(*fogged);
    }
}

// DrawParticleQuads of particles that face the camera, with or without a
// computed depth: the kept corners that were worked out under `frame` are
// asked whether they hold, the others are worked out again.
template <bool kComputeDepth>
void DrawFacingParticleQuads(EmitterParticle* first, const EmitterParticle* end, const C3dMatrix* matrices,
                             const EmitterFrameView& frame, bool keptForFrame,
                             EmitterFacingCornerPair* facingCorners, RPRIM_QUAD* quads) {
    if (keptForFrame) {
        DrawParticleQuads<false, kComputeDepth, true>(first, end, matrices, frame, facingCorners, quads);
    } else {
        DrawParticleQuads<false, kComputeDepth, false>(first, end, matrices, frame, facingCorners, quads);
    }
}

// DrawParticleQuads of particles drawn with their own matrix, with or
// without a computed depth, under the live view; nothing without a renderer
// or a view. Out of Render, as the view it works out lies on its stack: the
// drawing of particles that face the camera takes no stack of its own.
[[gnu::noinline]] void DrawFixedParticleQuads(EmitterParticle* first, const EmitterParticle* end,
                                              const C3dMatrix* matrices, bool computeDepth,
                                              RPRIM_QUAD* quads) {
    EmitterFrameView frame;
    if (!particle_quad::LiveViewRows(true, frame.view, frame.yawThenView)) return;
    if (computeDepth) {
        DrawParticleQuads<true, true, false>(first, end, matrices, frame, nullptr, quads);
    } else {
        DrawParticleQuads<true, false, false>(first, end, matrices, frame, nullptr, quads);
    }
}

}  // namespace

CEmitterEffect::CEmitterEffect() : CEmitterEffect(kEffectId) {}

// An emitter's check and step read and change its own particles and
// settings, the random source and the view only, as those of the classes
// built on it do.
CEmitterEffect::CEmitterEffect(int32_t effectId) : CEffect(effectId) { MarkSelfContained(); }

CEmitterEffect::~CEmitterEffect() { ReleaseParticles(); }

void CEmitterEffect::Init() { CreateParticles(); }

void CEmitterEffect::CreateParticles() {
    // A second Init must not leave the first particles behind.
    ReleaseParticles();
    m_particleCount = std::clamp(m_particleCount, 0, kMaxParticleCount);
    const auto count = static_cast<size_t>(m_particleCount);
    m_particles.resize(count);
    m_matrices = std::make_unique<C3dMatrix[]>(count);
    m_quads = std::make_unique<RPRIM_QUAD[]>(count);
    // The corners' texture coordinates stay from here on; Render writes the
    // rest of each vertex.
    for (size_t i = 0; i < count; ++i) {
        for (size_t corner = 0; corner < 4; ++corner) {
            m_quads[i].quad[corner].tu = kEmitterCornerU[corner];
            m_quads[i].quad[corner].tv = kEmitterCornerV[corner];
        }
    }
    for (EmitterParticle& particle : m_particles) {
        particle.speed = m_particleSpeed;
        InitParticle(particle);
        m_slots.Add(&particle);
    }
}

void CEmitterEffect::ReleaseParticles() {
    // The entries go first: clearing them marks the records.
    m_slots.Clear();
    m_particles = decltype(m_particles)();
    m_matrices.reset();
    m_quads.reset();
    m_facingCorners.reset();
}

void CEmitterEffect::InitParticle(EmitterParticle& particle) {
    particle.pos = m_pos;
    particle.SetTexture(m_textureName.c_str());
    particle.life = RandomRange(m_lifeRange.first, m_lifeRange.second);
    particle.shape.SetScale(RandomRange(m_sizeRange.first, m_sizeRange.second));
    particle.vel.x = RandomRange(m_velocityMin.x, m_velocityMax.x);
    particle.vel.y = RandomRange(m_velocityMin.y, m_velocityMax.y);
    particle.vel.z = RandomRange(m_velocityMin.z, m_velocityMax.z);
    particle.offset.x = RandomRange(-m_spawnSpread.x, m_spawnSpread.x);
    particle.offset.y = RandomRange(-m_spawnSpread.y, m_spawnSpread.y) - kEmitterRiseOffset;
    particle.offset.z = RandomRange(-m_spawnSpread.z, m_spawnSpread.z);
    particle.colour.SetAlpha(0);
    particle.age = 0;
    if (m_srcBlend != kKeepParticleBlend) particle.srcBlend = m_srcBlend;
    if (m_destBlend != kKeepParticleBlend) particle.destBlend = m_destBlend;
}

bool CEmitterEffect::IsInViewRange() const { return IsInViewRange(GetPlayerPos()); }

bool CEmitterEffect::IsInViewRange(const std::optional<C3dVector>& player) const {
    if (!player.has_value()) return true;
    return SquaredDistanceFrom(*player) < CEffect::kViewRangeSquaredEdge;
}

bool CEmitterEffect::CheckViewRange(const std::optional<C3dVector>& playerPos) {
    if (IsInViewRange(playerPos)) {
        m_isCulled = false;
        m_outOfView = false;
        return false;
    }
    m_outOfView = true;
    if (m_slots.GetUsedCount() == 0) m_isCulled = true;
    return true;
}

// The frame's step: the effect's position and colour, the settings' steps
// for one frame and the particles' turn.
struct CEmitterEffect::FrameStep {
    StepColour colour;
    // The seconds per frame in every lane.
    FloatLanes frameTimeLanes = {};
    // The alpha gained in a frame, and lost in a frame as the gain's
    // negation: adding it gives the difference bit for bit, as a float
    // difference is the sum with the negated second value.
    float alphaStep = 0.0f;
    float alphaLoss = 0.0f;
    // The effect's position and the acceleration of one frame (added to
    // each live particle's velocity), x, y and z in the first three lanes.
    FloatLanes posLanes = {};
    FloatLanes velocityStep = {};
    bool fixedOrientation = false;
    // Radians about x, y and z of a fixed orientation.
    float turnX = 0.0f;
    float turnY = 0.0f;
    float turnZ = 0.0f;
    // The camera-facing turn (EmitterFacingTurn), which no particle's move
    // changes; null with a fixed orientation. Left to CurrentStep, which
    // sets it either way, so that the step is not cleared first.
    const C3dMatrix* facing;
    // The number of that turn; 0 with a fixed orientation.
    uint64_t facingNumber;
};

CEmitterEffect::StepColour CEmitterEffect::MakeStepColour(int32_t red, int32_t green, int32_t blue) {
    StepColour made;
    made.colour = {red, green, blue};
    made.setsWholeColour = red != -1 && green != -1 && blue != -1;
    made.wholeColour = EmitterParticleColour::MakeWholeColour(red, green, blue);
    return made;
}

// Inlined into Process, which keeps the step in registers and on its own stack.
[[gnu::always_inline]] inline CEmitterEffect::FrameStep CEmitterEffect::CurrentStep() {
    // Launchers and the tool write `m_color` directly: the kept step colour
    // is checked against it every frame.
    // The three are compared at once, as they lie side by side in both.
    static_assert(sizeof(m_stepColour.colour) == 3 * sizeof(m_color[0]), "red, green and blue");
    if (std::memcmp(m_stepColour.colour.data(), m_color.data(), sizeof(m_stepColour.colour)) != 0)
        m_stepColour = MakeStepColour(m_color[0], m_color[1], m_color[2]);
    FrameStep step;
    step.colour = m_stepColour;
    step.frameTimeLanes = projection_lanes::AllLanes(m_frameTime);
    step.alphaStep = m_frameTime * kEmitterMaxAlpha;
    step.alphaLoss = -step.alphaStep;
    step.posLanes = FloatLanes{m_pos.x, m_pos.y, m_pos.z, 0.0f};
    step.velocityStep = FloatLanes{m_acceleration.x * m_frameTime, m_acceleration.y * m_frameTime,
                                   m_acceleration.z * m_frameTime, 0.0f};
    step.fixedOrientation = m_fixedOrientation;
    if (m_fixedOrientation) {
        step.turnX = DegToRad(EmitterWholeDegrees(m_orientation.x));
        step.turnY = DegToRad(EmitterWholeDegrees(m_orientation.y));
        step.turnZ = DegToRad(EmitterWholeDegrees(m_orientation.z));
        step.facing = nullptr;
        step.facingNumber = 0;
    } else {
        step.facing = &EmitterFacingMatrix(EmitterCameraPitch());
        step.facingNumber = g_lastFacingTurn.number;
    }
    return step;
}

void CEmitterEffect::Process() {
    AskForParticles();
    if (!m_outOfView) SpawnParticles();
    BeforeParticlesMove();
    // Every particle of the frame moves under the same settings and faces
    // the same camera: what they share is worked out once for all of them.
    const FrameStep step = CurrentStep();
    // A particle's facing mark names the turn it was moved with last.
    if (!step.fixedOrientation && step.facingNumber != m_facingTurnNumber) {
        for (EmitterParticle& particle : m_particles) particle.shape.ForgetFacingTurn();
        m_facingTurnNumber = step.facingNumber;
    }
    MoveParticlesByStep(step);
}

// On x86-64 the walks are built twice, for the plain instruction set and for
// AVX, and the processor's best one is chosen when the program loads, as the
// particles' quads are (see DrawParticleQuads): the same products and sums,
// rounded as in the plain build. Each build has the walks inlined (flatten),
// as a template the walks would be built for the plain set only. The walks
// of particles that face the camera call nothing, so that they keep what
// they hold in registers that no call takes; the walks of a fixed
// orientation, which work out every matrix through calls, are a function
// of their own.
#if defined(__x86_64__)
[[gnu::target_clones("avx", "default")]]
#endif
[[gnu::flatten]] void CEmitterEffect::MoveParticlesByStep(const FrameStep& step) {
    if (step.fixedOrientation) {
        MoveFixedParticlesByStep(step);
    } else if (step.colour.setsWholeColour) {
        UpdateParticles<false, true>(step);
    } else {
        UpdateParticles<false, false>(step);
    }
}

#if defined(__x86_64__)
[[gnu::target_clones("avx", "default")]]
#endif
[[gnu::flatten, gnu::noinline]] void CEmitterEffect::MoveFixedParticlesByStep(const FrameStep& step) {
    if (step.colour.setsWholeColour) {
        UpdateParticles<true, true>(step);
    } else {
        UpdateParticles<true, false>(step);
    }
}

// Inlined into MoveParticlesByStep, once for each case.
template <bool kFixedOrientation, bool kSetsWholeColour>
[[gnu::always_inline]] inline void CEmitterEffect::UpdateParticles(const FrameStep& step) {
    // Held here, as the particles' stores could otherwise be taken to change
    // the array's bounds. A particle's matrix is found from its place only
    // where it is written, which a camera-facing move mostly skips.
    EmitterParticle* const end = m_particles.data() + m_particles.size();
    for (EmitterParticle* particle = m_particles.data(); particle != end; ++particle)
        UpdateParticle<kFixedOrientation, kSetsWholeColour>(*particle, step);
}

void CEmitterEffect::BeforeParticlesMove() {}

// Inlined into Process. A prefetch never faults and changes nothing but
// how soon a line is at hand; each line from the one that holds the first
// particle's start to the one that holds the last particle's end is asked
// for once, for writing, as the frame writes every particle.
[[gnu::always_inline]] inline void CEmitterEffect::AskForParticles() const {
    const auto start = reinterpret_cast<uintptr_t>(m_particles.data());
    const uintptr_t end = start + m_particles.size() * sizeof(EmitterParticle);
    // Four lines a turn, then the rest one at a time: the walk takes fewer
    // steps than lines.
    uintptr_t line = start & ~(kCacheLineSize - 1);
    for (; line + 3 * kCacheLineSize < end; line += 4 * kCacheLineSize) {
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(line + kCacheLineSize), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(line + 2 * kCacheLineSize), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(line + 3 * kCacheLineSize), 1);
    }
    for (; line < end; line += kCacheLineSize) __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

// Inlined into Process.
[[gnu::always_inline]] inline void CEmitterEffect::SpawnParticles() {
    // The rate is drawn as whole particles a second; this frame's share of it
    // starts now, and the fraction is carried over until it makes a whole
    // particle. A negative rate starts nothing.
    if (!m_spawnRateDraw.IsFor(m_spawnRate.first, m_spawnRate.second)) RemakeSpawnRateDraw();
    const double rate = DrawWholeSpawnRate(m_spawnRateDraw);
    // More than every particle at once cannot start anyway.
    const double perFrame = EmitterBounded(static_cast<double>(m_frameTime) * rate, 0.0, kMaxParticleCount);
    auto count = static_cast<int32_t>(perFrame);
    m_spawnCarry += perFrame - count;
    if (m_spawnCarry > 1.0) {
        const auto whole =
            static_cast<int32_t>(std::min(m_spawnCarry, static_cast<double>(kMaxParticleCount)));
        count += whole;
        m_spawnCarry -= whole;
    }
    // The draw and the carry above are made even when every particle is in
    // use, as later frames depend on them; only the starts are skipped then.
    if (count == 0 || static_cast<size_t>(m_slots.GetUsedCount()) >= m_slots.GetSize()) return;
    StartParticles(count);
}

// Out of SpawnParticles, which mostly finds nothing to start: the frame's
// draw then keeps no registers for the starts.
[[gnu::noinline]] void CEmitterEffect::StartParticles(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        EmitterParticle* particle = m_slots.Acquire();
        if (particle == nullptr) break;  // all in use: the rest of this frame's spawns are dropped
        InitParticle(*particle);
    }
}

// Out of SpawnParticles, as the rate's bounds seldom change.
[[gnu::noinline]] void CEmitterEffect::RemakeSpawnRateDraw() {
    m_spawnRateDraw = RandomRangeDraw(m_spawnRate.first, m_spawnRate.second);
}

// Inlined into MoveParticlesByStep's walks over the particles.
template <bool kFixedOrientation, bool kSetsWholeColour>
[[gnu::always_inline]] inline void CEmitterEffect::UpdateParticle(EmitterParticle& particle,
                                                                  const FrameStep& step) {
    // The frames left of the life decide both whether the particle moves
    // and its fade: in until the last second of the life, then out. A life
    // of 0 lasts for ever, fading out. The difference is above 0 exactly
    // when the life's frames are more than the age, as the difference of
    // two unequal floats is never 0 and keeps the sign of the exact one; a
    // NaN is neither. So at 60 frames or more the particle moves and fades
    // in: the usual case, asked first; below, it fades out while it moves.
    const float framesLeft = particle.life * kEmitterFramesPerSecond - static_cast<float>(particle.age);
    if (particle.inUse != 0 && __builtin_expect(framesLeft >= kEmitterFramesPerSecond, 1)) {
        MoveParticle<kFixedOrientation, kSetsWholeColour>(particle, step.alphaStep, step);
    } else if (particle.inUse != 0 && (framesLeft > 0.0f || particle.life == 0.0f)) {
        MoveParticle<kFixedOrientation, kSetsWholeColour>(particle, step.alphaLoss, step);
    } else {
        // A free particle, or one at the end of its life, which is freed,
        // stays at the position. Every particle is one of the slot map's
        // entries.
        particle.pos = C3dVector{step.posLanes[0], step.posLanes[1], step.posLanes[2]};
        m_slots.ReleaseEntry(particle);
    }
    ++particle.age;
}

template <bool kFixedOrientation, bool kSetsWholeColour>
[[gnu::always_inline]] inline void CEmitterEffect::MoveParticle(EmitterParticle& particle, float alphaChange,
                                                                const FrameStep& step) {
    // The colour, and the fade.
    const int32_t alpha = EmitterFadedAlpha(particle.colour.GetAlpha(), alphaChange);
    if constexpr (kSetsWholeColour) {
        particle.colour.SetWholeColourAndAlpha(step.colour.wholeColour, alpha);
    } else {
        const std::array<int32_t, 3>& colour = step.colour.colour;
        particle.colour.SetColorAndAlpha(colour[0], colour[1], colour[2], alpha);
    }

    // Per axis: offset += velocity x speed x frame time, the position is
    // the effect's plus the offset, and velocity += the frame's
    // acceleration. The three axes go side by side in lanes: the particle's
    // position, velocity, offset and life follow one another, so each vector
    // is read and written as a run of four floats whose fourth is the next
    // field's first. The runs are written in that order, so that each run's
    // fourth float is written again by the next; the life, which the
    // offset's run writes over, is written back after it.
    static_assert(
        offsetof(EmitterParticle, vel) == offsetof(EmitterParticle, pos) + sizeof(C3dVector) &&
            offsetof(EmitterParticle, offset) == offsetof(EmitterParticle, vel) + sizeof(C3dVector) &&
            offsetof(EmitterParticle, life) == offsetof(EmitterParticle, offset) + sizeof(C3dVector),
        "position, velocity, offset and life side by side");
    auto* const record = reinterpret_cast<unsigned char*>(&particle);
    FloatLanes velocity;
    FloatLanes lastOffset;
    std::memcpy(&velocity, record + offsetof(EmitterParticle, vel), sizeof(velocity));
    std::memcpy(&lastOffset, record + offsetof(EmitterParticle, offset), sizeof(lastOffset));
    // The speed times the frame time in every lane, each lane the same
    // product.
    const FloatLanes stepTime = projection_lanes::AllLanes(particle.speed) * step.frameTimeLanes;
    const FloatLanes offset = lastOffset + velocity * stepTime;
    const FloatLanes pos = step.posLanes + offset;
    const FloatLanes nextVelocity = velocity + step.velocityStep;
    const float life = particle.life;
    std::memcpy(record + offsetof(EmitterParticle, pos), &pos, sizeof(pos));
    std::memcpy(record + offsetof(EmitterParticle, vel), &nextVelocity, sizeof(nextVelocity));
    std::memcpy(record + offsetof(EmitterParticle, offset), &offset, sizeof(offset));
    particle.life = life;

    if constexpr (kFixedOrientation) {
        C3dMatrix& matrix = m_matrices[IndexOf(particle)];
        particle.shape.ForgetMatrix();
        const float scale = particle.shape.GetScale();
        matrix.MakeScale(scale, scale, 1.0f);
        matrix.AppendRotateX(step.turnX);
        matrix.AppendRotateY(step.turnY);
        matrix.AppendRotateZ(step.turnZ);
        matrix.AppendTranslate(particle.pos);
    } else {
        // With the yaw that the particle's own drawing adds, the quad faces
        // the camera. The facing turn scaled by (scale, scale, 1) before it,
        // written as the rows are copied: the x and y rows times the scale,
        // the z row (times 1) and the translation as they are. The twelve
        // floats are read and stored as three runs of four, so that each
        // run goes whole: the first run (x row, first of y) all scaled, the
        // second (rest of y, first two of z) only in its first two, the
        // third copied. A matrix that holds the turn already is left alone.
        if (particle.shape.HoldsFacingTurn()) return;
        C3dMatrix& matrix = m_matrices[IndexOf(particle)];
        particle.shape.ForgetMatrix();
        FloatLanes facing[3];
        static_assert(sizeof(matrix.m) == sizeof(facing), "a matrix of twelve floats");
        std::memcpy(facing, step.facing->m, sizeof(facing));
        const FloatLanes scale = projection_lanes::AllLanes(particle.shape.GetScale());
        const FloatLanes scaledRun = facing[0] * scale;
        const FloatLanes partlyScaledRun = __builtin_shufflevector(facing[1] * scale, facing[1], 0, 1, 6, 7);
        float* const floats = &matrix.m[0][0];
        std::memcpy(floats, &scaledRun, sizeof(scaledRun));
        std::memcpy(floats + 4, &partlyScaledRun, sizeof(partlyScaledRun));
        std::memcpy(floats + 8, &facing[2], sizeof(facing[2]));
        particle.shape.MarkFacingTurn();
    }
}

void CEmitterEffect::Render() {
    // Free particles are drawn too: their alpha is 0.
    EmitterParticle* const first = m_particles.data();
    const EmitterParticle* const end = first + m_particles.size();
    if (m_fixedOrientation) {
        DrawFixedParticleQuads(first, end, m_matrices.get(), m_depthTest, m_quads.get());
        return;
    }
    const EmitterFrameView* const frame = FacingFrameView();
    if (frame == nullptr) return;
    // Only particles that face the camera keep their corner sums; an
    // emitter turned to face it after its start gets them here, worked out
    // under no frame view yet.
    if (m_facingCorners == nullptr) {
        m_facingCorners = std::make_unique<EmitterFacingCornerPair[]>((m_particles.size() + 1) / 2);
        m_facingCornersFrame = 0;
    }
    // Every particle's kept corners are worked out under this frame view
    // by the drawing below.
    const bool keptForFrame = m_facingCornersFrame == frame->number;
    m_facingCornersFrame = frame->number;
    if (m_depthTest) {
        DrawFacingParticleQuads<true>(first, end, m_matrices.get(), *frame, keptForFrame,
                                      m_facingCorners.get(), m_quads.get());
    } else {
        DrawFacingParticleQuads<false>(first, end, m_matrices.get(), *frame, keptForFrame,
                                       m_facingCorners.get(), m_quads.get());
    }
}

void CEmitterEffect::Release() { ReleaseParticles(); }

bool CEmitterEffect::IsAlive() {
    if (m_finishFrame > 0 && m_frameCount > m_finishFrame) return false;
    return IsOwnerAlive();
}

void CEmitterEffect::ApplyToolInfo() {
    for (EmitterParticle& particle : m_particles) InitParticle(particle);
}

void CEmitterEffect::SetParticleCount(int32_t count) {
    const int32_t bounded = std::clamp(count, 0, kMaxParticleCount);
    if (bounded == m_particleCount) return;
    m_particleCount = bounded;
    Release();
    Init();
}

void CEmitterEffect::SetParticleMatrix(EmitterParticle& particle, const C3dMatrix& matrix) {
    particle.shape.ForgetMatrix();
    m_matrices[IndexOf(particle)] = matrix;
}

void CEmitterEffect::SetParticleSpeed(float speed) {
    if (speed == m_particleSpeed) return;
    m_particleSpeed = speed;
    for (EmitterParticle& particle : m_particles) particle.speed = speed;
}

void CEmitterEffect::StoreTextureName(const char* name) {
    if (name == nullptr) return;
    m_textureName = name;
}
