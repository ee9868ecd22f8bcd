/*
 * Checks how animation keys are read from bytes, written back, built and evaluated at a frame. Two
 * formats are covered: the V1 functions take whole frames, the V2 functions take a float time and,
 * for rotation and position, a base matrix that stands in for missing keys. The evaluators work on
 * a matrix the caller passes in, and they differ in whether they replace it, change part of it or
 * leave it alone. Many tests therefore start from a matrix that is not the identity, so that an
 * untouched result can be told from a written one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "3dlib/C3dKeyTracks.h"

namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const C3dMatrix& actual, const C3dMatrix& expected, float tolerance = kTolerance) {
    // Four rows of three columns: the upper three rows hold rotation and scale, the last one the
    // translation.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance)
                << "element " << row << ", " << column;
        }
    }
}

C3dMatrix Translation(float x, float y, float z) {
    C3dMatrix matrix;
    matrix.MakeTranslate(x, y, z);
    return matrix;
}

C3dMatrix Scale(float x, float y, float z) {
    C3dMatrix matrix;
    matrix.MakeScale(x, y, z);
    return matrix;
}

C3dMatrix FromQuat(float x, float y, float z, float w) {
    C3dMatrix matrix;
    matrix.MakeFromQuat(x, y, z, w);
    return matrix;
}

C3dMatrix Product(const C3dMatrix& a, const C3dMatrix& b) {
    C3dMatrix product;
    product.MakeProduct(a, b);
    return product;
}

// A matrix that is neither identity nor a pure rotation, as a base or a
// caller's starting matrix.
C3dMatrix Placed() {
    C3dMatrix matrix;
    matrix.MakeRotateY(0.7f);
    matrix.AppendTranslate(C3dVector(4.0f, -1.0f, 2.5f));
    return matrix;
}

float Length(const C3dRotKey& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// A quaternion about z whose dot product with the identity rotation is `dot`.
C3dRotKey AboutZWithDot(int32_t frame, float dot) {
    // The identity rotation is (0, 0, 0, 1), so the dot product is simply w. z is chosen to give
    // unit length: a dot of 0.96 gives z = 0.28.
    return C3dRotKey{frame, 0.0f, 0.0f, std::sqrt(1.0f - dot * dot), dot};
}

platform::ByteReader ReaderOf(const std::vector<uint8_t>& bytes) {
    return platform::ByteReader(bytes.data(), bytes.size());
}

// ---- Reading and writing

TEST(C3dKeyTracksTest, RotationAndVectorKeysReadBackWhatWasWritten) {
    const std::vector<C3dRotKey> rotations = {{3, 0.1f, 0.2f, 0.3f, 0.9f}, {-7, 1.0f, 0.0f, 0.0f, 0.0f}};
    const std::vector<C3dVecKey> vectors = {{10, 1.5f, -2.0f, 3.0f, 0xDEADBEEF}};
    platform::ByteWriter writer;
    WriteKeys(writer, rotations);
    WriteKeys(writer, vectors);
    // Each track is a four-byte count followed by keys of five four-byte fields, 68 bytes in all.
    ASSERT_EQ(writer.Size(), 4 + 2 * 20 + 4 + 20u);

    platform::ByteReader reader = ReaderOf(writer.Bytes());
    std::vector<C3dRotKey> readRotations = {{1, 0, 0, 0, 1}};  // reading appends
    std::vector<C3dVecKey> readVectors;
    ASSERT_TRUE(ReadRotKeys(reader, readRotations));
    ASSERT_TRUE(ReadVecKeys(reader, readVectors));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(readRotations.size(), 3u);
    // The key that was there before stays at index 0, and the two that were read follow it. Code
    // that reuses a vector has to clear it first.
    EXPECT_EQ(readRotations[0].frame, 1);
    EXPECT_EQ(readRotations[2].frame, -7);
    EXPECT_EQ(readRotations[1].z, 0.3f);
    EXPECT_EQ(readRotations[1].w, 0.9f);
    ASSERT_EQ(readVectors.size(), 1u);
    EXPECT_EQ(readVectors[0].y, -2.0f);
    EXPECT_EQ(readVectors[0].extra, 0xDEADBEEFu);
}

TEST(C3dKeyTracksTest, PositionKeysDropTheFifthFieldAndScaleKeysTake32Bytes) {
    platform::ByteWriter writer;
    // Written with five fields and read back as position keys. The reader has to consume the fifth
    // field although it drops it, or the scale count after it would be read from the wrong place.
    WriteKeys(writer, std::vector<C3dVecKey>{{4, 1.0f, 2.0f, 3.0f, 99}});
    writer.U32(1);  // one scale key
    // Frame 8, the scale 2, 3, 4 and the quaternion 0, 0, 0, 1, with the floats given as bit
    // patterns: eight words, 32 bytes.
    for (uint32_t value : {8u, 0x40000000u, 0x40400000u, 0x40800000u, 0u, 0u, 0u, 0x3F800000u}) {
        writer.U32(value);
    }
    platform::ByteReader reader = ReaderOf(writer.Bytes());
    std::vector<C3dPosKey> positions;
    std::vector<C3dScaleKey> scales;
    ASSERT_TRUE(ReadPosKeys(reader, positions));
    ASSERT_TRUE(ReadScaleKeys(reader, scales));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].frame, 4);
    EXPECT_EQ(positions[0].z, 3.0f);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0].frame, 8);
    EXPECT_EQ(scales[0].sx, 2.0f);
    EXPECT_EQ(scales[0].sz, 4.0f);
    EXPECT_EQ(scales[0].w, 1.0f);
}

TEST(C3dKeyTracksTest, ANegativeCountReadsNothingAndShortDataFails) {
    platform::ByteWriter negative;
    // The count is taken as signed. Read as unsigned, -3 would announce over four billion keys.
    negative.U32(static_cast<uint32_t>(-3));
    platform::ByteReader reader = ReaderOf(negative.Bytes());
    std::vector<C3dRotKey> keys;
    EXPECT_TRUE(ReadRotKeys(reader, keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(reader.AtEnd());

    // Two keys announced, one and a half present: the whole one stays.
    platform::ByteWriter shortTrack;
    WriteKeys(shortTrack, std::vector<C3dRotKey>{{1, 0, 0, 0, 1}, {2, 0, 0, 0, 1}});
    // 44 bytes become 34: the count, one key of 20 bytes and 10 bytes of the second. A failed read
    // can thus leave keys in the vector, so callers have to look at the result and not at the
    // size.
    shortTrack.Bytes().resize(shortTrack.Size() - 10);
    platform::ByteReader shortReader = ReaderOf(shortTrack.Bytes());
    EXPECT_FALSE(ReadRotKeys(shortReader, keys));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].frame, 1);

    // Here even the count is missing, which is a failure and not an empty track.
    platform::ByteReader empty(nullptr, 0);
    std::vector<C3dVecKey> vectors;
    EXPECT_FALSE(ReadVecKeys(empty, vectors));
}

TEST(C3dKeyTracksTest, TextureAnimationChannelsWithARepeatedIdShareOneArray) {
    platform::ByteWriter writer;
    writer.U32(3);  // channels
    // Id 4 comes twice. Its second key is appended to the first array instead of replacing it, so
    // three channels in the data become two in the track.
    for (const auto& [id, frame] : std::vector<std::pair<int32_t, int32_t>>{{4, 0}, {9, 1}, {4, 5}}) {
        writer.U32(static_cast<uint32_t>(id));
        writer.U32(1);
        writer.U32(static_cast<uint32_t>(frame));
        writer.U32(0x3F800000);  // 1.0
    }
    platform::ByteReader reader = ReaderOf(writer.Bytes());
    C3dTexAnimTrack track;
    ASSERT_TRUE(ReadTexAnimTrack(reader, track));
    ASSERT_EQ(track.size(), 2u);
    ASSERT_EQ(track[4].size(), 2u);
    EXPECT_EQ(track[4][1].frame, 5);
    EXPECT_EQ(track[9].size(), 1u);

    platform::ByteWriter rewritten;
    // Writing works from the merged track, so the new data holds two channels, with both keys of
    // id 4 under one of them.
    WriteKeys(rewritten, track);
    platform::ByteReader again = ReaderOf(rewritten.Bytes());
    C3dTexAnimTrack copy;
    ASSERT_TRUE(ReadTexAnimTrack(again, copy));
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[4].size(), 2u);
    EXPECT_EQ(copy[4][0].value, 1.0f);
}

// ---- Building

TEST(C3dKeyTracksTest, AxisAngleKeysHoldTheHalfAngleSineAndCosine) {
    std::vector<C3dRotKey> rotations;
    // The half angle is 90 degrees, with sine 1 and cosine 0. The axis is multiplied by the sine
    // as it stands, so y is 2 and the key is not a unit quaternion; callers have to pass a unit
    // axis to get one.
    AddRotKeyAxisAngle(rotations, 7, 0.0f, 2.0f, 0.0f, kPi);  // the axis is not normalised
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0].frame, 7);
    EXPECT_NEAR(rotations[0].y, 2.0f, kTolerance);
    EXPECT_NEAR(rotations[0].w, 0.0f, kTolerance);

    std::vector<C3dScaleKey> scales;
    // The last four values are an axis and an angle, not a quaternion: angle 0 turns the axis (1,
    // 0, 0) into x = 0 and w = 1.
    AddScaleKey(scales, 0, 2.0f, 3.0f, 4.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0].sy, 3.0f);
    EXPECT_EQ(scales[0].x, 0.0f);
    EXPECT_EQ(scales[0].w, 1.0f);

    std::vector<C3dPosKey> positions;
    AddPosKey(positions, 5, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(positions.back().frame, 5);
    EXPECT_EQ(positions.back().y, 2.0f);
}

// ---- First format

TEST(C3dKeyTracksTest, PositionV1BlendsBetweenKeysAndHoldsNothingAtTheLastKey) {
    const std::vector<C3dPosKey> keys = {{0, 0.0f, 0.0f, 0.0f}, {100, 10.0f, 20.0f, -30.0f}};
    struct Case {
        int32_t frame;
        C3dMatrix expected;
    };
    const Case cases[] = {
        {50, Translation(5.0f, 10.0f, -15.0f)},
        {0, Translation(0.0f, 0.0f, 0.0f)},
        {-50, Translation(-5.0f, -10.0f, 15.0f)},  // before the first key: along the first two keys
        {100, Placed()},                           // at the last key: the caller's matrix stays
        {250, Placed()},
    };
    for (const Case& test : cases) {
        C3dMatrix out = Placed();
        EvalPosV1(keys, test.frame, out);
        ExpectNear(out, test.expected);
    }

    C3dMatrix single;
    // A single key applies at any frame, even before its own.
    EvalPosV1({{30, 1.0f, 2.0f, 3.0f}}, 0, single);
    ExpectNear(single, Translation(1.0f, 2.0f, 3.0f));
    C3dMatrix none = Placed();
    EvalPosV1({}, 10, none);
    ExpectNear(none, Placed());
}

TEST(C3dKeyTracksTest, RotationV1WithBothNeighboursAtWOneGivesIdentity) {
    // Neither key is the identity, since x and y are not 0. The w values of 1 alone decide, and
    // the other components are ignored.
    const std::vector<C3dRotKey> keys = {{0, 0.5f, 0.0f, 0.0f, 1.0f}, {10, 0.0f, 0.7f, 0.0f, 1.0f}};
    C3dMatrix out;
    EvalRotV1(keys, 5, out);
    EXPECT_TRUE(out.IsIdentity());
}

TEST(C3dKeyTracksTest, RotationV1BlendsSphericallyAndStopsAtTheLastKey) {
    // A quaternion holds half the angle, so pi / 4 stands for 90 degrees; halfway between the keys
    // that half is halved again.
    const float half = kPi / 4.0f;  // 90 degrees about z
    const std::vector<C3dRotKey> keys = {{0, 0, 0, 0, 1}, {10, 0, 0, std::sin(half), std::cos(half)}};
    C3dMatrix out;
    EvalRotV1(keys, 5, out);
    ExpectNear(out, FromQuat(0.0f, 0.0f, std::sin(half / 2.0f), std::cos(half / 2.0f)));

    C3dMatrix atEnd;
    EvalRotV1(keys, 10, atEnd);
    EXPECT_TRUE(atEnd.IsIdentity());

    C3dMatrix single;
    EvalRotV1({keys[1]}, 99, single);
    ExpectNear(single, FromQuat(0.0f, 0.0f, std::sin(half), std::cos(half)));
}

TEST(C3dKeyTracksTest, ScaleV1ScalesOnlyWithASingleKey) {
    C3dMatrix one;
    // The orientation of a single key is not applied.
    EvalScaleV1({{0, 2.0f, 3.0f, 4.0f, 0.0f, 0.7071f, 0.0f, 0.7071f}}, 0, one);
    ExpectNear(one, Scale(2.0f, 3.0f, 4.0f));

    C3dMatrix two;
    // With two keys the matrix is left alone, even at a frame between them.
    EvalScaleV1({{0, 2.0f, 2.0f, 2.0f, 0, 0, 0, 1}, {10, 4.0f, 4.0f, 4.0f, 0, 0, 0, 1}}, 5, two);
    EXPECT_TRUE(two.IsIdentity());
}

TEST(C3dKeyTracksTest, SlerpV1OfOppositeSignsOfOneRotationKeepsTheRotation) {
    // q and -q are the same rotation: the blend flips the second key's sign.
    const C3dRotKey result = SlerpV1(0.3f, {0, 0, 0, 0, 1}, {0, 0, 0, 0, -1}, 0);
    EXPECT_NEAR(result.w, 1.0f, kTolerance);
    EXPECT_EQ(result.frame, 0);
}

TEST(C3dKeyTracksTest, ScaleKeyBlendLerpsTheScale) {
    const C3dScaleKey blended =
        BlendScaleKeys(0.25f, {0, 1.0f, 2.0f, 3.0f, 0, 0, 0, 1}, {0, 5.0f, 6.0f, 7.0f, 0, 0, 0, 1}, 0);
    EXPECT_FLOAT_EQ(blended.sx, 2.0f);
    EXPECT_FLOAT_EQ(blended.sz, 4.0f);
    EXPECT_NEAR(blended.w, 1.0f, kTolerance);
}

// ---- Second format

TEST(C3dKeyTracksTest, ScaleV2GrowsFromOneBeforeTheFirstKeyAndHoldsTheLast) {
    const std::vector<C3dVecKey> keys = {{10, 3.0f, 5.0f, 7.0f, 0}, {20, 5.0f, 5.0f, 5.0f, 0}};
    struct Case {
        float t;
        C3dMatrix expected;
    };
    const Case cases[] = {
        {5.0f, Scale(2.0f, 3.0f, 4.0f)},   // halfway from scale 1 at frame 0
        {15.0f, Scale(4.0f, 5.0f, 6.0f)},  // halfway between the keys
        {20.0f, Scale(5.0f, 5.0f, 5.0f)},
        {80.0f, Scale(5.0f, 5.0f, 5.0f)},
    };
    for (const Case& test : cases) {
        C3dMatrix out = Placed();
        EvalScaleV2(keys, test.t, out);
        ExpectNear(out, test.expected);
    }
    C3dMatrix none = Placed();
    EvalScaleV2({}, 3.0f, none);
    EXPECT_TRUE(none.IsIdentity());

    // Before a first key at frame 0 the implied start shares its frame: factor 0.
    C3dMatrix equal;
    EvalScaleV2({{0, 2.0f, 2.0f, 2.0f, 0}, {10, 4.0f, 4.0f, 4.0f, 0}}, -5.0f, equal);
    EXPECT_TRUE(equal.IsIdentity());
}

TEST(C3dKeyTracksTest, RotationV2WithoutKeysAppendsTheWholeBase) {
    const C3dMatrix scale = Scale(2.0f, 3.0f, 4.0f);
    C3dMatrix out = scale;
    EvalRotV2({}, 1.0f, Placed(), out);
    // The base goes on the right of what the matrix already holds, with its translation as well as
    // its rotation.
    ExpectNear(out, Product(scale, Placed()));
}

// With two or more keys, the base's rotation acts as a key at frame 0: time 4 on the way to frame
// 10 gives the factor 0.4. With one key the base is not used. Past the last key nothing is
// appended, so the rotation does not hold there as the scale does.
TEST(C3dKeyTracksTest, RotationV2StartsFromTheBaseRotationBeforeTheFirstKey) {
    C3dMatrix base;
    base.MakeRotateZ(0.6f);
    C3dRotKey baseKey;
    C3dMatrix::MatrixToQuat(base, baseKey);
    const C3dRotKey target{10, 0.0f, 0.0f, std::sin(0.5f), std::cos(0.5f)};

    C3dMatrix out;
    EvalRotV2({target}, 0.0f, base, out);  // one key: that key
    ExpectNear(out, FromQuat(target.x, target.y, target.z, target.w));

    C3dMatrix before;
    EvalRotV2({target, {20, 0, 0, 0, 1}}, 4.0f, base, before);
    const C3dRotKey expected = SlerpV2(0.4f, baseKey, target);
    ExpectNear(before, FromQuat(expected.x, expected.y, expected.z, expected.w));

    C3dMatrix after = Scale(2.0f, 2.0f, 2.0f);
    EvalRotV2({target, {20, 0, 0, 0, 1}}, 25.0f, base, after);
    ExpectNear(after, Scale(2.0f, 2.0f, 2.0f));
}

TEST(C3dKeyTracksTest, SlerpV2BlendsLinearlyAboveDot095AndSphericallyBelow) {
    const C3dRotKey identity{0, 0, 0, 0, 1};
    const C3dRotKey linear = SlerpV2(0.5f, identity, AboutZWithDot(0, 0.96f));
    const C3dRotKey linearExpected{0, 0.0f, 0.0f, std::sqrt(1.0f - 0.96f * 0.96f) / 2.0f, 0.98f};
    EXPECT_NEAR(linear.z, linearExpected.z, kTolerance);
    EXPECT_NEAR(linear.w, linearExpected.w, kTolerance);
    EXPECT_LT(Length(linear), 0.999f);

    const C3dRotKey spherical = SlerpV2(0.5f, identity, AboutZWithDot(0, 0.94f));
    EXPECT_NEAR(Length(spherical), 1.0f, 1e-4f);
    // Halfway: half of the angle.
    EXPECT_NEAR(spherical.w, std::cos(std::acos(0.94f) / 2.0f), 1e-4f);

    // A negative dot turns the start around first.
    const C3dRotKey flipped = SlerpV2(0.0f, {0, 0, 0, 0, -1}, identity);
    EXPECT_NEAR(flipped.w, 1.0f, kTolerance);
}

// The scale in the upper rows has to survive, because position is written into a matrix that
// already holds scale and rotation. Without keys the base's translation is used.
TEST(C3dKeyTracksTest, PositionV2WritesOnlyTheTranslationRow) {
    const C3dMatrix scale = Scale(2.0f, 3.0f, 4.0f);
    C3dMatrix none = scale;
    EvalPosV2({}, 5.0f, Placed(), none);
    C3dMatrix expected = scale;
    expected.SetTranslation(Placed().GetTranslation());
    ExpectNear(none, expected);

    // Before the first key the position moves from the base's translation.
    const std::vector<C3dVecKey> keys = {{10, 14.0f, 9.0f, 12.5f, 0}, {20, 0.0f, 0.0f, 0.0f, 0}};
    C3dMatrix before = scale;
    EvalPosV2(keys, 5.0f, Placed(), before);
    // Halfway from the base's (4, -1, 2.5) at frame 0 to the first key (14, 9, 12.5) at frame 10.
    expected.SetTranslation(C3dVector(9.0f, 4.0f, 7.5f));
    ExpectNear(before, expected);

    C3dMatrix after = scale;
    EvalPosV2(keys, 30.0f, Placed(), after);
    expected.SetTranslation(C3dVector(0.0f, 0.0f, 0.0f));
    ExpectNear(after, expected);
}

TEST(C3dKeyTracksTest, PositionV2BeforeAFirstKeyAtFrameZeroStaysAtTheBase) {
    // The implied start (frame 0) and the first key share a frame: the blend
    // takes factor 0 instead of dividing by zero.
    const std::vector<C3dVecKey> keys = {{0, 1.0f, 1.0f, 1.0f, 0}, {10, 5.0f, 5.0f, 5.0f, 0}};
    C3dMatrix out;
    EvalPosV2(keys, -5.0f, Placed(), out);
    const C3dVector translation = out.GetTranslation();
    const C3dVector base = Placed().GetTranslation();
    EXPECT_FLOAT_EQ(translation.x, base.x);
    EXPECT_FLOAT_EQ(translation.y, base.y);
    EXPECT_FLOAT_EQ(translation.z, base.z);
}

TEST(C3dKeyTracksTest, TextureChannelsHoldTheLastKeyAndExtrapolateBeforeTheFirst) {
    C3dTexAnimTrack track;
    track[kTexAnimOffsetU] = {{0, 0.0f}, {10, 1.0f}};
    track[kTexAnimScaleV] = {{3, 2.5f}};
    track[7] = {{0, 9.0f}, {1, 9.0f}};  // not a channel that is evaluated
    // Time 20 holds the last value, while -10 runs back along the line through both keys to -1.
    // The one-key channel gives 2.5 at each of these times.
    const std::vector<std::pair<float, float>> offsets = {{20.0f, 1.0f}, {-10.0f, -1.0f}, {5.0f, 0.5f}};
    for (const auto& [t, expected] : offsets) {
        C3dTexAnimState state;
        EvalTexAnim(track, t, state);
        EXPECT_FLOAT_EQ(state.offsetU, expected) << "t " << t;
        EXPECT_FLOAT_EQ(state.scaleV, 2.5f);
        // Channels without keys keep the state's defaults, 0 for offset and rotation and 1 for
        // scale, and the keys under id 7 change nothing.
        EXPECT_EQ(state.offsetV, 0.0f);
        EXPECT_EQ(state.scaleU, 1.0f);
        EXPECT_EQ(state.rotation, 0.0f);
    }
}

}  // namespace
