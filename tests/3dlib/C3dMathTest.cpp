/*
 * Checks the degree tables, vectors, 4x3 matrices and quaternions of the 3D math library against
 * hand-worked results, or against a second way of reaching the same result. The matrix tests fix
 * one convention: points are row vectors, so the left matrix of a product acts first and an Append
 * call adds a step after those already there. Quaternions read back from a matrix are the
 * conjugates of those that MakeFromQuat takes, so tests that rebuild a matrix negate x, y and z
 * first. The degree tables are shared state and must be filled before a lookup, which the fixture
 * sees to; the matrix and quaternion tests work in radians and do without it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "3dlib/C3dMath.h"

namespace {

// Absolute limit per component. Checks that chain several float operations on larger numbers pass
// 1e-4 instead, because rounding errors grow with both.
constexpr float kC3dMathTolerance = 1e-5f;

void C3dMathExpectNear(const C3dVector& actual, const C3dVector& expected, float tolerance = kC3dMathTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares the three rotation and scale rows and then row 3, the translation. The row and column
// are streamed into the message because all twelve checks share one source line.
void C3dMathExpectNear(const C3dMatrix& actual, const C3dMatrix& expected, float tolerance = kC3dMathTolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance)
                << "element " << row << ", " << column;
        }
    }
}

// A matrix with every element different, so that a wrong element order shows.
C3dMatrix Scrambled() {
    // The uneven scale sits between rotations about different axes, so the rows end up neither
    // perpendicular nor of equal length. A shortcut that holds only for pure rotations, such as
    // transposing to invert, therefore fails on this matrix.
    C3dMatrix matrix;
    matrix.MakeTranslate(3.0f, -2.0f, 5.0f);
    matrix.AppendRotateX(0.3f);
    matrix.AppendScale(1.5f, 0.5f, 2.0f);
    matrix.AppendRotateZ(-0.8f);
    matrix.AppendRotateY(1.1f);
    return matrix;
}

class DegreeTablesTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests below can read
    // the tables in any order.
    static void SetUpTestSuite() { InitDegreeTables(); }
};

TEST_F(DegreeTablesTest, PiIsTheSinglePrecisionConstantOfTheProgram) {
    // Comparing bits pins the exact float. The pattern is three steps below the float nearest to
    // pi, 0x40490FDB, so swapping in a more accurate constant fails here.
    EXPECT_EQ(std::bit_cast<uint32_t>(kPi), 0x40490FD8u);
    EXPECT_EQ(std::bit_cast<uint32_t>(DegToRad(180)), 0x40490FD8u);
    EXPECT_EQ(DegToRad(0), 0.0f);
}

TEST_F(DegreeTablesTest, NegativeAndReducedDegreesReadTheRightEntries) {
    struct Case {
        float actual;
        float expected;
    };
    // Degrees are reduced by whole turns with the sign kept: 725 - 2 * 360 = 5, and -725 gives -5.
    // INT_MIN is -5965232 * 360 - 128, hence -128, and INT_MAX leaves 127. INT_MIN also guards the
    // order of steps: it has no positive counterpart in int, so it must be reduced before its sign
    // is changed.
    const Case cases[] = {
        {CosDeg(-1), CosDeg(1)},      {SinDeg(-1), -SinDeg(1)},        {DegToRad(-1), -DegToRad(1)},
        {CosDeg(-90), CosDeg(90)},    {SinDeg(-90), -SinDeg(90)},      {DegToRad(-90), -DegToRad(90)},
        {SinDeg(725), SinDeg(5)},     {CosDeg(-725), CosDeg(5)},       {SinDeg(-725), -SinDeg(5)},
        {DegToRad(725), DegToRad(5)}, {DegToRad(-725), -DegToRad(5)},  {SinDeg(361), SinDeg(1)},
        {CosDeg(720), CosDeg(0)},     {SinDeg(INT_MIN), SinDeg(-128)}, {CosDeg(INT_MAX), CosDeg(127)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Exact equality is meant: both sides should come from the same table entry, at most with
        // the sign changed, so no rounding can separate them.
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
    }
}

TEST_F(DegreeTablesTest, TablesKeepTheirTinyNonZeroValues) {
    // With 3.141592 in place of pi these entries are not 0.
    EXPECT_GT(CosDeg(90), 1e-7f);
    // kPi is about 6.3e-7 less than pi, so the angle for 90 degrees falls short by half of that
    // and its cosine is about 3.1e-7.
    EXPECT_LT(CosDeg(90), 1e-6f);
    EXPECT_GT(SinDeg(180), 3e-7f);
    EXPECT_LT(SinDeg(180), 1e-6f);
    // Over a full turn the shortfall doubles to about 1.26e-6. The angle ends just before the full
    // circle, so the sine is slightly negative, and positive for -360.
    EXPECT_NEAR(SinDeg(360), -1.26e-6f, 0.05e-6f);
    EXPECT_NEAR(SinDeg(-360), 1.26e-6f, 0.05e-6f);
    EXPECT_NEAR(SinDeg(30), 0.5f, 1e-6f);
    EXPECT_NEAR(CosDeg(60), 0.5f, 1e-6f);
    EXPECT_EQ(SinDeg(90), 1.0f);
}

TEST(C3dMatrixTest, ElementsLieInRowOrderWithTheTranslationLast) {
    // ASSERT rather than EXPECT, because the memcpy below copies 48 bytes and must not run if the
    // matrix has another size.
    ASSERT_EQ(sizeof(C3dMatrix), 12 * sizeof(float));
    C3dMatrix matrix;
    matrix.MakeScale(2.0f, 3.0f, 4.0f);
    matrix.AppendTranslate(C3dVector(7.0f, 8.0f, 9.0f));
    float raw[12];
    std::memcpy(raw, &matrix, sizeof raw);
    // The scale lies on the diagonal at indices 0, 4 and 8, and the translation fills 9 to 11. The
    // translation was appended after the scale, so it stays 7, 8, 9 instead of becoming 14, 24,
    // 36.
    const float expected[12] = {2, 0, 0, 0, 3, 0, 0, 0, 4, 7, 8, 9};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(raw[i], expected[i]) << "element " << i;
}

TEST(C3dMatrixTest, RotationsTurnPointsTheAgreedWay) {
    const float quarter = kPi / 2.0f;
    C3dMatrix matrix;
    matrix.MakeRotateY(quarter);
    // A positive angle takes x to -z about Y, x to y about Z, and y to z about X. Transposed
    // rotation matrices would flip the sign of each result.
    C3dMathExpectNear(matrix.TransformPoint(C3dVector(1, 0, 0)), C3dVector(0, 0, -1));
    matrix.MakeRotateZ(quarter);
    C3dMathExpectNear(matrix.TransformPoint(C3dVector(1, 0, 0)), C3dVector(0, 1, 0));
    matrix.MakeRotateX(quarter);
    C3dMathExpectNear(matrix.TransformPoint(C3dVector(0, 1, 0)), C3dVector(0, 0, 1));
}

TEST(C3dMatrixTest, ProductAppliesTheLeftMatrixFirst) {
    C3dMatrix translate;
    translate.MakeTranslate(1.0f, 0.0f, 0.0f);
    C3dMatrix scale;
    scale.MakeScale(2.0f, 2.0f, 2.0f);
    C3dMatrix product;
    product.MakeProduct(translate, scale);
    // The origin moves to (1, 0, 0) and is then doubled to (2, 0, 0). In the other order, scaling
    // leaves the origin in place and only the move shows, giving (1, 0, 0).
    C3dMathExpectNear(product.TransformPoint(C3dVector()), C3dVector(2, 0, 0));
    product.MakeProduct(scale, translate);
    C3dMathExpectNear(product.TransformPoint(C3dVector()), C3dVector(1, 0, 0));
}

TEST(C3dMatrixTest, ProductTransformsLikeBothMatricesInTurn) {
    const C3dMatrix a = Scrambled();
    C3dMatrix b;
    // The axis is not of unit length. That does not matter here, since both sides of the
    // comparison use the same b.
    b.MakeAxisRotation(C3dVector(0.3f, 0.5f, -0.2f), 0.9f, C3dVector(-1.0f, 4.0f, 2.0f));
    C3dMatrix product;
    product.MakeProduct(a, b);
    const C3dVector point(0.7f, -1.3f, 2.2f);
    C3dMathExpectNear(product.TransformPoint(point), b.TransformPoint(a.TransformPoint(point)), 1e-4f);
    C3dMathExpectNear(product.TransformNormal(point), b.TransformNormal(a.TransformNormal(point)), 1e-4f);
}

TEST(C3dMatrixTest, ChainedAppendsApplyInTheOrderWritten) {
    C3dMatrix matrix;
    matrix.MakeTranslate(1.0f, 0.0f, 0.0f);
    matrix.AppendScale(2.0f, 3.0f, 4.0f);
    matrix.AppendRotateY(kPi / 2.0f);
    matrix.AppendTranslate(C3dVector(0.0f, 10.0f, 0.0f));
    // (0, 1, 1) -> (1, 1, 1) -> (2, 3, 4) -> rotated (4, 3, -2) -> (4, 13, -2).
    C3dMathExpectNear(matrix.TransformPoint(C3dVector(0, 1, 1)), C3dVector(4, 13, -2), 1e-4f);
}

// Each Append/Prepend operation equals the product with the matrix it names.
TEST(C3dMatrixTest, AppendAndPrependEqualTheirProducts) {
    // One row per operation: apply runs it on an existing matrix, make builds the same step alone,
    // and prepend tells on which side of the product that step belongs. Lambdas without captures
    // convert to these plain function pointers, so a row's lambdas cannot use local variables.
    struct Case {
        const char* name;
        void (*apply)(C3dMatrix&);
        void (*make)(C3dMatrix&);
        bool prepend;
    };
    const Case cases[] = {
        {"AppendRotateX", [](C3dMatrix& m) { m.AppendRotateX(0.7f); },
         [](C3dMatrix& m) { m.MakeRotateX(0.7f); }, false},
        {"AppendRotateY", [](C3dMatrix& m) { m.AppendRotateY(0.7f); },
         [](C3dMatrix& m) { m.MakeRotateY(0.7f); }, false},
        {"AppendRotateZ", [](C3dMatrix& m) { m.AppendRotateZ(0.7f); },
         [](C3dMatrix& m) { m.MakeRotateZ(0.7f); }, false},
        {"AppendScale", [](C3dMatrix& m) { m.AppendScale(2, 3, 4); },
         [](C3dMatrix& m) { m.MakeScale(2, 3, 4); }, false},
        {"AppendTranslate", [](C3dMatrix& m) { m.AppendTranslate(C3dVector(1, 2, 3)); },
         [](C3dMatrix& m) { m.MakeTranslate(1, 2, 3); }, false},
        {"PrependScale", [](C3dMatrix& m) { m.PrependScale(2, 3, 4); },
         [](C3dMatrix& m) { m.MakeScale(2, 3, 4); }, true},
        {"PrependTranslate", [](C3dMatrix& m) { m.PrependTranslate(C3dVector(1, 2, 3)); },
         [](C3dMatrix& m) { m.MakeTranslate(1, 2, 3); }, true},
    };
    for (const Case& c : cases) {
        // Adds the operation's name to any failure below, which would otherwise look the same for
        // every row.
        SCOPED_TRACE(c.name);
        C3dMatrix operation;
        c.make(operation);
        // On an identity matrix, appending and prepending give the same result. A failure here
        // means the step itself is wrong, while one only in the second comparison points to the
        // side it is applied on.
        C3dMatrix onIdentity;
        c.apply(onIdentity);
        C3dMathExpectNear(onIdentity, operation);

        const C3dMatrix start = Scrambled();
        C3dMatrix applied = start;
        c.apply(applied);
        C3dMatrix expected;
        // A prepended step acts before the existing matrix, so it is the left factor. Swapping the
        // factors would show, because the scrambled start does not commute with these steps.
        if (c.prepend) {
            expected.MakeProduct(operation, start);
        } else {
            expected.MakeProduct(start, operation);
        }
        C3dMathExpectNear(applied, expected, 1e-4f);
    }
}

TEST(C3dMatrixTest, InverseUndoesTheMatrix) {
    const C3dMatrix matrix = Scrambled();
    C3dMatrix inverse;
    inverse.MakeInverse(matrix);
    C3dMatrix product;
    product.MakeProduct(matrix, inverse);
    // IsIdentity covers the translation row too, so the inverse has to undo the move as well as
    // the turn and scale.
    EXPECT_TRUE(product.IsIdentity());
    C3dMathExpectNear(inverse.TransformPoint(matrix.TransformPoint(C3dVector(1, 2, 3))), C3dVector(1, 2, 3), 1e-4f);
}

TEST(C3dMatrixTest, InverseOfASingularMatrixIsNotFinite) {
    C3dMatrix matrix;
    // Scaling x by 0 makes the determinant 0, so no inverse exists. The test pins that this shows
    // up as infinity or NaN in the result, not as a fallback matrix; a caller that may pass such a
    // matrix has to look for it.
    matrix.MakeScale(0.0f, 1.0f, 1.0f);
    C3dMatrix inverse;
    inverse.MakeInverse(matrix);
    EXPECT_FALSE(std::isfinite(inverse.m[0][0]));
}

TEST(C3dMatrixTest, OrthogonalInverseUndoesScaledRotations) {
    C3dMatrix matrix;
    // The scale comes before the rotations, so the rows stay perpendicular with lengths 2, 4 and
    // 0.5. Such a matrix can be inverted from its transpose and squared row lengths. An uneven
    // scale after the rotations would break that precondition.
    matrix.MakeScale(2.0f, 4.0f, 0.5f);
    matrix.AppendRotateY(0.6f);
    matrix.AppendRotateX(-0.4f);
    matrix.AppendTranslate(C3dVector(5, -6, 7));
    C3dMatrix inverse;
    inverse.MakeOrthogonalInverse(matrix);
    C3dMatrix product;
    product.MakeProduct(matrix, inverse);
    EXPECT_TRUE(product.IsIdentity());
}

TEST(C3dMatrixTest, QuaternionBuildersMatchTheAxisRotations) {
    const float angle = 0.9f;
    // A unit quaternion holds the sine of half the angle along its axis and the cosine of half the
    // angle in w. MakeFromQuat takes x, y, z, w, whereas C3dQuat lists w first.
    const float s = std::sin(angle / 2.0f);
    const float c = std::cos(angle / 2.0f);
    C3dMatrix fromQuat;
    C3dMatrix fromAxis;
    C3dMatrix expected;

    fromQuat.MakeFromQuat(s, 0, 0, c);
    fromAxis.MakeAxisRotation(C3dVector(1, 0, 0), angle);
    expected.MakeRotateX(angle);
    C3dMathExpectNear(fromQuat, expected);
    C3dMathExpectNear(fromAxis, expected);

    fromQuat.MakeFromQuat(0, s, 0, c);
    fromAxis.MakeAxisRotation(C3dVector(0, 1, 0), angle);
    expected.MakeRotateY(angle);
    C3dMathExpectNear(fromQuat, expected);
    C3dMathExpectNear(fromAxis, expected);

    fromQuat.MakeFromQuat(0, 0, s, c);
    fromAxis.MakeAxisRotation(C3dVector(0, 0, 1), angle);
    expected.MakeRotateZ(angle);
    C3dMathExpectNear(fromQuat, expected);
    C3dMathExpectNear(fromAxis, expected);
}

TEST(C3dMatrixTest, QuaternionIsUsedWithoutNormalising) {
    C3dMatrix matrix;
    matrix.MakeFromQuat(1.0f, 0.0f, 0.0f, 1.0f);
    // With x = w = 1 the element is 1 - 2 * x * x = -1, and its neighbours are plus and minus 2 *
    // x * w = 2. Normalising first would give 0, 1 and -1, so callers must supply unit quaternions
    // to get a pure rotation.
    EXPECT_EQ(matrix.m[1][1], -1.0f);
    EXPECT_EQ(matrix.m[1][2], 2.0f);
    EXPECT_EQ(matrix.m[2][1], -2.0f);
}

TEST(C3dMatrixTest, LookAtMapsTheEyeToTheOriginAndTheTargetOntoZ) {
    C3dMatrix view;
    const C3dVector eye(10, 0, 0);
    view.MakeLookAt(eye, C3dVector(0, 0, 0), C3dVector(0, 1, 0));
    C3dMathExpectNear(view.TransformPoint(eye), C3dVector(0, 0, 0));
    // Forward is the unit vector from eye to target, (-1, 0, 0) here. The target is 10 units along
    // it, so things in front of the eye get positive z.
    C3dMathExpectNear(view.TransformPoint(C3dVector(0, 0, 0)), C3dVector(0, 0, 10));
    // The side axis is up x forward: (0, 0, 1) here.
    C3dMathExpectNear(view.TransformPoint(C3dVector(10, 0, 1)), C3dVector(1, 0, 0));
    C3dMathExpectNear(view.TransformPoint(C3dVector(10, 1, 0)), C3dVector(0, 1, 0));
}

TEST(C3dMatrixTest, LookAtWithTheEyeOnTheTargetStaysFinite) {
    C3dMatrix view;
    // Equal points leave no viewing direction. The test asks only for finite elements and promises
    // no particular orientation.
    view.MakeLookAt(C3dVector(1, 2, 3), C3dVector(1, 2, 3), C3dVector(0, 1, 0));
    for (const auto& row : view.m) {
        for (float element : row) EXPECT_TRUE(std::isfinite(element));
    }
}

TEST(C3dMatrixTest, LookAlongPointsTheLocalZAxisAlongTheDirection) {
    C3dMatrix frame;
    // The length of the direction must not matter, and the omitted position and roll must default
    // to zero, or the result would not be the identity.
    frame.MakeLookAlong(C3dVector(0, 0, 5));
    EXPECT_TRUE(frame.IsIdentity());

    frame.MakeLookAlong(C3dVector(3, 0, 4));
    C3dMathExpectNear(frame.TransformNormal(C3dVector(0, 0, 1)), C3dVector(0.6f, 0, 0.8f));
    // Only perpendicularity is checked for the side axis, so its sign stays open in this case.
    EXPECT_NEAR(frame.TransformNormal(C3dVector(1, 0, 0)).Dot(C3dVector(0.6f, 0, 0.8f)), 0.0f, kC3dMathTolerance);

    // Straight down: the fixed side axis.
    frame.MakeLookAlong(C3dVector(0, 2, 0));
    // This direction is parallel to the y axis, and the cross product of parallel vectors is zero,
    // so it cannot supply a side axis.
    C3dMathExpectNear(frame.TransformNormal(C3dVector(0, 0, 1)), C3dVector(0, 1, 0));
    C3dMathExpectNear(frame.TransformNormal(C3dVector(1, 0, 0)), C3dVector(1, 0, 0));

    // Rolled by a quarter turn and placed.
    frame.MakeLookAlong(C3dVector(0, 0, 1), C3dVector(5, 6, 7), kPi / 2.0f);
    // The roll turns about the local z axis, so that axis keeps its direction and only the
    // position is added. Local x turns to (0, 1, 0) first, which gives (5, 7, 7).
    C3dMathExpectNear(frame.TransformPoint(C3dVector(0, 0, 1)), C3dVector(5, 6, 8));
    C3dMathExpectNear(frame.TransformPoint(C3dVector(1, 0, 0)), C3dVector(5, 7, 7));
}

TEST(C3dMatrixTest, DivideColumnsByRowLengthsRemovesAUniformScale) {
    C3dMatrix matrix;
    matrix.MakeScale(2.0f, 2.0f, 2.0f);
    matrix.AppendRotateY(0.5f);
    matrix.AppendTranslate(C3dVector(2, 4, 6));
    matrix.DivideColumnsByRowLengths();
    C3dMatrix expected;
    expected.MakeRotateY(0.5f);
    // The translation row is divided along with the rest: every row has length 2, so (2, 4, 6)
    // becomes (1, 2, 3).
    expected.AppendTranslate(C3dVector(1, 2, 3));
    C3dMathExpectNear(matrix, expected);

    // A zero row leaves its column as it is instead of dividing by zero.
    matrix.MakeScale(0.0f, 1.0f, 1.0f);
    matrix.DivideColumnsByRowLengths();
    EXPECT_EQ(matrix.m[0][0], 0.0f);
    EXPECT_EQ(matrix.m[1][1], 1.0f);
}

TEST(C3dMatrixTest, IsIdentityAllowsOneHundredThousandthPerElement) {
    EXPECT_TRUE(C3dMatrix().IsIdentity());
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            C3dMatrix matrix;
            matrix.m[row][column] += 0.000009f;
            EXPECT_TRUE(matrix.IsIdentity()) << row << ", " << column;
            // The element is now about 0.000021 below its identity value. Going past the limit on
            // the negative side shows that the size of the difference counts, not just its sign.
            matrix.m[row][column] -= 0.00003f;
            EXPECT_FALSE(matrix.IsIdentity()) << row << ", " << column;
        }
    }
    C3dMatrix notANumber;
    // Comparisons with NaN are false, so a check that only rejects differences above the limit
    // would let NaN through.
    notANumber.m[3][1] = std::nanf("");
    EXPECT_FALSE(notANumber.IsIdentity());
}

TEST(C3dMatrixTest, MatrixToQuatGivesTheConjugateOfTheBuildingQuaternion) {
    const float length = std::sqrt(0.2f * 0.2f + 0.3f * 0.3f + 0.4f * 0.4f + 0.5f * 0.5f);
    // The components are scaled to unit length because MakeFromQuat does not do it, and the values
    // read back could not match otherwise.
    const float x = 0.2f / length, y = 0.3f / length, z = 0.4f / length, w = 0.5f / length;
    C3dMatrix matrix;
    matrix.MakeFromQuat(x, y, z, w);
    C3dRotKey key;
    // A nonzero start value proves that MatrixToQuat writes the frame itself and does not leave
    // the caller's number in place.
    key.frame = 42;
    C3dMatrix::MatrixToQuat(matrix, key);
    EXPECT_EQ(key.frame, 0);
    EXPECT_NEAR(key.x, -x, kC3dMathTolerance);
    EXPECT_NEAR(key.y, -y, kC3dMathTolerance);
    EXPECT_NEAR(key.z, -z, kC3dMathTolerance);
    EXPECT_NEAR(key.w, w, kC3dMathTolerance);
}

TEST(C3dMatrixTest, MatrixToQuatOfAHalfTurnStaysFinite) {
    // trace + 1 is 0 for a half turn: the largest component is taken instead.
    C3dMatrix matrix;
    matrix.MakeRotateY(kPi);
    C3dRotKey key;
    C3dMatrix::MatrixToQuat(matrix, key);
    EXPECT_NEAR(key.w, 0.0f, kC3dMathTolerance);
    // With w at 0, y = 1 and y = -1 describe the same half turn, so only the size is checked. The
    // rebuilt matrix confirms the rotation.
    EXPECT_NEAR(std::fabs(key.y), 1.0f, kC3dMathTolerance);
    C3dMatrix rebuilt;
    rebuilt.MakeFromQuat(-key.x, -key.y, -key.z, key.w);  // conjugate back
    C3dMathExpectNear(rebuilt, matrix);
}

TEST(C3dQuatTest, FromMatrixUsesTheMatrixToQuatConventionForEveryLargestComponent) {
    const struct {
        C3dVector axis;
        float angle;
    } cases[] = {
        {{0, 0, 1}, 0.4f},           // w largest
        {{1, 0, 0}, 3.0f},           // x largest
        {{0, 1, 0}, 3.0f},           // y largest
        {{0, 0, 1}, -3.0f},          // z largest, w negative before the sign fix
        {{0.6f, 0.0f, 0.8f}, 2.5f},  // mixed
    };
    for (const auto& c : cases) {
        C3dMatrix matrix;
        matrix.MakeAxisRotation(c.axis, c.angle);
        const C3dQuat quat = QuatFromMatrix(matrix);
        // A quaternion and its negation are the same rotation; keeping w at or above zero settles
        // which of the two is returned.
        EXPECT_GE(quat.w, 0.0f);
        C3dMatrix rebuilt;
        rebuilt.MakeFromQuat(-quat.x, -quat.y, -quat.z, quat.w);
        C3dMathExpectNear(rebuilt, matrix);
    }
}

TEST(C3dQuatTest, AxisAngleConversions) {
    const C3dQuat none = QuatFromAxisAngle(C3dVector(0, 1, 0), 0.0f);
    EXPECT_EQ(none.w, 1.0f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);

    C3dVector axis;
    // Starts at a value the conversion should not return, so a result of 0 shows that the output
    // was written.
    float angle = -1.0f;
    QuatToAxisAngle(none, axis, angle);
    EXPECT_EQ(angle, 0.0f);
    // No rotation yields a zero axis, so callers cannot count on a unit vector when the angle is
    // 0.
    EXPECT_EQ(axis, C3dVector());

    QuatToAxisAngle(QuatFromAxisAngle(C3dVector(0.6f, 0.0f, 0.8f), 1.2f), axis, angle);
    EXPECT_NEAR(angle, 1.2f, kC3dMathTolerance);
    C3dMathExpectNear(axis, C3dVector(0.6f, 0.0f, 0.8f));

    // An unnormalised w beyond 1 still gives numbers.
    QuatToAxisAngle(C3dQuat{1.5f, 0.0f, 0.0f, 0.0f}, axis, angle);
    // The arc cosine of 1.5 is NaN. An angle of 0 is what results when w is limited to 1 first.
    EXPECT_EQ(angle, 0.0f);
}

TEST(C3dQuatTest, ProductComposesRotations) {
    const C3dQuat sum = QuatMultiply(QuatFromAxisAngle(C3dVector(0, 0, 1), 0.3f),
                                     QuatFromAxisAngle(C3dVector(0, 0, 1), 0.5f));
    const C3dQuat expected = QuatFromAxisAngle(C3dVector(0, 0, 1), 0.8f);
    // Unit quaternions have a dot product of 1 only when they are equal, sign included; the
    // negated twin would give -1.
    EXPECT_NEAR(QuatDot(sum, expected), 1.0f, kC3dMathTolerance);
    // i * j = k.
    const C3dQuat k = QuatMultiply(C3dQuat{0, 1, 0, 0}, C3dQuat{0, 0, 1, 0});
    // Turns about one axis commute, so the sum above cannot reveal the operand order. This product
    // can: j * i would give z = -1.
    EXPECT_EQ(k.w, 0.0f);
    EXPECT_EQ(k.z, 1.0f);
}

TEST(C3dQuatTest, FromAnglesTurnsAboutZYX) {
    // Using one angle at a time shows which argument belongs to which axis. It does not pin the
    // order in which several nonzero angles combine.
    const float a = 0.7f;
    const struct {
        C3dQuat actual;
        C3dVector axis;
    } cases[] = {
        {QuatFromAngles(a, 0, 0), {0, 0, 1}},
        {QuatFromAngles(0, a, 0), {0, 1, 0}},
        {QuatFromAngles(0, 0, a), {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const C3dQuat expected = QuatFromAxisAngle(c.axis, a);
        EXPECT_NEAR(c.actual.w, expected.w, kC3dMathTolerance);
        EXPECT_NEAR(c.actual.x, expected.x, kC3dMathTolerance);
        EXPECT_NEAR(c.actual.y, expected.y, kC3dMathTolerance);
        EXPECT_NEAR(c.actual.z, expected.z, kC3dMathTolerance);
    }
}

TEST(C3dQuatTest, ColumnMatrixIsTheTransposeOfMakeFromQuat) {
    // Components of one half make the products and sums exact in float, giving elements of 0 or
    // -1, so the comparison below needs no tolerance.
    const C3dQuat q{0.5f, 0.5f, -0.5f, 0.5f};
    const C3dMatrix columns = QuatToColumnMatrix(q);
    C3dMatrix rows;
    rows.MakeFromQuat(q.x, q.y, q.z, q.w);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(columns.m[r][c], rows.m[c][r]);
    }
    EXPECT_EQ(columns.GetTranslation(), C3dVector());
}

TEST(C3dQuatTest, SlerpBlendsAlongTheShorterArc) {
    const C3dQuat identity;
    const C3dQuat quarter = QuatFromAxisAngle(C3dVector(0, 0, 1), kPi / 2.0f);
    const C3dQuat half = QuatSlerp(identity, quarter, 0.5);
    const C3dQuat eighth = QuatFromAxisAngle(C3dVector(0, 0, 1), kPi / 4.0f);
    EXPECT_NEAR(QuatDot(half, eighth), 1.0f, kC3dMathTolerance);

    // A negated end is the same rotation: the blend takes the short way.
    const C3dQuat negated{-quarter.w, -quarter.x, -quarter.y, -quarter.z};
    // The dot product of the ends is about -0.707, and the negative sign is what marks the long
    // way round. Expecting +1 also fixes the sign of the result: it stays on the side of the first
    // argument.
    EXPECT_NEAR(QuatDot(QuatSlerp(identity, negated, 0.5), eighth), 1.0f, kC3dMathTolerance);

    // Nearly equal ends blend linearly (no division by a vanishing sine).
    const C3dQuat same = QuatSlerp(quarter, quarter, 0.3);
    EXPECT_NEAR(same.w, quarter.w, kC3dMathTolerance);
    EXPECT_NEAR(same.z, quarter.z, kC3dMathTolerance);
}

TEST(C3dVectorTest, NormalizedOfZeroIsZero) {
    // Dividing by a length of 0 would give NaN, so the zero vector has to come back unchanged.
    EXPECT_EQ(C3dVector().Normalized(), C3dVector());
    const C3dVector unit = C3dVector(3, 0, 4).Normalized();
    EXPECT_NEAR(unit.x, 0.6f, kC3dMathTolerance);
    EXPECT_NEAR(unit.z, 0.8f, kC3dMathTolerance);
    EXPECT_EQ(C3dVector(1, 0, 0).Cross(C3dVector(0, 1, 0)), C3dVector(0, 0, 1));
}

TEST(C3dMatrixTest, ColumnTwoHoldsTheZOfTheTurnedAxes) {
    const C3dMatrix matrix = Scrambled();
    const C3dVector column = matrix.GetColumn2();
    // With row vectors, the z of a turned axis is the element in column 2 of that axis's row.
    // Multiplying by 1 and adding zeros does not round, so exact equality holds.
    EXPECT_EQ(column.x, matrix.TransformNormal(C3dVector(1, 0, 0)).z);
    EXPECT_EQ(column.y, matrix.TransformNormal(C3dVector(0, 1, 0)).z);
    EXPECT_EQ(column.z, matrix.TransformNormal(C3dVector(0, 0, 1)).z);
}

}  // namespace
