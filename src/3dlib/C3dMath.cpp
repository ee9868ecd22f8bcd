/*
 * Builds, combines and inverts affine 4x3 matrices, converts between them and quaternions, and
 * fills the whole-degree lookup tables. Builders overwrite a matrix, while the Append and Prepend
 * methods edit it in place, as shortcuts for a full product with one simple transform.
 * MatrixToQuat and QuatFromMatrix use the opposite sign convention to MakeFromQuat, so a round
 * trip through them gives the conjugate rotation. The degree tables are the one piece of changing
 * shared state, and lookups read zeros until InitDegreeTables has run.
 */
#include "3dlib/C3dMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kIdentityTolerance = 0.00001f;
// Compared with 1 - dot in QuatSlerp; at or below it the sine of the angle is too near zero to
// divide by.
constexpr double kSlerpLinearLimit = 0.00001;

// One row of a product: `row` times the linear part of `b`, written out so
// that the compiler needs no loop for it.
inline void RowTimesLinearPart(const float (&row)[3], const C3dMatrix& b, float (&out)[3]) {
    out[0] = row[0] * b.m[0][0] + row[1] * b.m[1][0] + row[2] * b.m[2][0];
    out[1] = row[0] * b.m[0][1] + row[1] * b.m[1][1] + row[2] * b.m[2][1];
    out[2] = row[0] * b.m[0][2] + row[1] * b.m[1][2] + row[2] * b.m[2][2];
}

C3dVector Row(const C3dMatrix& matrix, int row) {
    return {matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]};
}

}  // namespace

degree_tables::Tables degree_tables::g_tables;

float SinF(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

float CosF(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

// Runs to 360 inclusive because Reduce leaves +-360 unreduced. Cosine needs no negated table,
// since cos(-d) equals cos(d).
void InitDegreeTables() {
    degree_tables::Tables& tables = degree_tables::g_tables;
    for (int32_t i = 0; i < degree_tables::kCount; ++i) {
        // Dividing before multiplying fixes the rounding: entry 180 is 1.0f * kPi, exactly kPi.
        // Another order could change the last bits.
        const float radians = static_cast<float>(i) / 180.0f * kPi;
        tables.radians[i] = radians;
        tables.sine[i] = SinF(radians);
        tables.cosine[i] = CosF(radians);
        tables.negatedRadians[i] = -radians;
        tables.negatedSine[i] = -tables.sine[i];
    }
}

float DegToRad(int32_t deg) {
    // Reducing first keeps the index inside the 361 entries: -400 becomes -40 and reads
    // negatedRadians[40].
    deg = degree_tables::Reduce(deg);
    const degree_tables::Tables& tables = degree_tables::g_tables;
    return deg < 0 ? tables.negatedRadians[degree_tables::Index(deg)] : tables.radians[deg];
}

C3dVector& C3dVector::operator+=(const C3dVector& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

C3dVector& C3dVector::operator-=(const C3dVector& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

// The elements are spelled out here rather than copied from Identity(), because the static matrix
// in Identity() is itself built by this constructor.
C3dMatrix::C3dMatrix() : m{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}} {}

const C3dMatrix& C3dMatrix::Identity() {
    static const C3dMatrix identity;
    return identity;
}

void C3dMatrix::MakeIdentity() { *this = Identity(); }

void C3dMatrix::MakeTranslate(float x, float y, float z) {
    MakeIdentity();
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

void C3dMatrix::MakeScale(float sx, float sy, float sz) {
    MakeIdentity();
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

void C3dMatrix::MakeRotateX(float angle) { MakeRotateX(SinF(angle), CosF(angle)); }

// The sine comes first; both arguments are floats, so swapping them would still compile. At a
// quarter turn (s = 1, c = 0) row 1 becomes (0, 0, 1), so +y turns to +z.
void C3dMatrix::MakeRotateX(float s, float c) {
    MakeIdentity();
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

void C3dMatrix::MakeRotateY(float angle) { MakeRotateY(SinF(angle), CosF(angle)); }

// The signs are mirrored against the X and Z builders so that the turn stays cyclic: a quarter
// turn takes +z to +x, and +x to -z.
void C3dMatrix::MakeRotateY(float s, float c) {
    MakeIdentity();
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
}

// A quarter turn takes +x to +y.
void C3dMatrix::MakeRotateZ(float angle) {
    const float s = SinF(angle);
    const float c = CosF(angle);
    MakeIdentity();
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void C3dMatrix::MakeProduct(const C3dMatrix& a, const C3dMatrix& b) {
    // Built row by row in a local array and stored at the end, so that the
    // compiler need not reload a and b after every store in case they share
    // this matrix's memory.
    float product[4][3];
    for (int row = 0; row < 4; ++row) RowTimesLinearPart(a.m[row], b, product[row]);
    // Row 3 is a point with an implied fourth element of 1, so it also picks up b's translation;
    // rows 0..2 have an implied 0 and do not.
    for (int column = 0; column < 3; ++column) product[3][column] += b.m[3][column];
    std::memcpy(m, product, sizeof(product));
}

// Divides the adjugate by the determinant, then maps the translation back through the inverted
// linear part. For a scale of (2, 4, 5) with tx = 6, the determinant is 40, adjugate[0][0] is 20,
// so m00 becomes 0.5 and tx becomes -3. The result is stored last, so source may be this matrix.
void C3dMatrix::MakeInverse(const C3dMatrix& source) {
    const float(&s)[4][3] = source.m;
    // Cofactors of the linear part, already transposed into the adjugate.
    float adjugate[3][3];
    adjugate[0][0] = s[1][1] * s[2][2] - s[1][2] * s[2][1];
    adjugate[0][1] = s[0][2] * s[2][1] - s[0][1] * s[2][2];
    adjugate[0][2] = s[0][1] * s[1][2] - s[0][2] * s[1][1];
    adjugate[1][0] = s[1][2] * s[2][0] - s[1][0] * s[2][2];
    adjugate[1][1] = s[0][0] * s[2][2] - s[0][2] * s[2][0];
    adjugate[1][2] = s[0][2] * s[1][0] - s[0][0] * s[1][2];
    adjugate[2][0] = s[1][0] * s[2][1] - s[1][1] * s[2][0];
    adjugate[2][1] = s[0][1] * s[2][0] - s[0][0] * s[2][1];
    adjugate[2][2] = s[0][0] * s[1][1] - s[0][1] * s[1][0];
    // Expands along the first row of the source, reusing the first adjugate column, which already
    // holds the matching cofactors.
    const float determinant = s[0][0] * adjugate[0][0] + s[0][1] * adjugate[1][0] + s[0][2] * adjugate[2][0];
    const float factor = 1.0f / determinant;

    C3dMatrix result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) result.m[row][column] = adjugate[row][column] * factor;
    }
    for (int column = 0; column < 3; ++column) {
        result.m[3][column] =
            -(s[3][0] * result.m[0][column] + s[3][1] * result.m[1][column] + s[3][2] * result.m[2][column]);
    }
    *this = result;
}

// Laid out for row vectors, so it agrees with the MakeRotate builders: (0, 0, 0.7071, 0.7071)
// gives m01 = 1 and m10 = -1, a quarter turn about z. The result is a pure rotation only when the
// quaternion has length 1.
void C3dMatrix::MakeFromQuat(float x, float y, float z, float w) {
    m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    m[0][1] = 2.0f * (x * y + w * z);
    m[0][2] = 2.0f * (x * z - w * y);
    m[1][0] = 2.0f * (x * y - w * z);
    m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    m[1][2] = 2.0f * (y * z + w * x);
    m[2][0] = 2.0f * (x * z + w * y);
    m[2][1] = 2.0f * (y * z - w * x);
    m[2][2] = 1.0f - 2.0f * (x * x + y * y);
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
    m[3][2] = 0.0f;
}

void C3dMatrix::MakeAxisRotation(const C3dVector& axis, float angle) {
    const float s = SinF(angle * 0.5f);
    MakeFromQuat(axis.x * s, axis.y * s, axis.z * s, CosF(angle * 0.5f));
}

void C3dMatrix::MakeAxisRotation(const C3dVector& axis, float angle, const C3dVector& position) {
    MakeAxisRotation(axis, angle);
    // Must come after the rotation is built, as MakeFromQuat clears the translation row.
    SetTranslation(position);
}

// Storing the axes as columns makes this a world-to-view transform: the eye lands on the origin
// and the target on (0, 0, distance). The up vector must not be parallel to the line of sight,
// because the x axis is their cross product.
void C3dMatrix::MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up) {
    const C3dVector zAxis = (target - eye).Normalized();
    const C3dVector xAxis = up.Cross(zAxis).Normalized();
    const C3dVector yAxis = zAxis.Cross(xAxis).Normalized();
    const C3dVector axes[3] = {xAxis, yAxis, zAxis};
    for (int column = 0; column < 3; ++column) {
        m[0][column] = axes[column].x;
        m[1][column] = axes[column].y;
        m[2][column] = axes[column].z;
        m[3][column] = -axes[column].Dot(eye);
    }
}

// Storing the axes as rows makes this a local-to-world transform, the reverse of MakeLookAt: local
// (0, 0, 1) comes out as the normalised direction.
void C3dMatrix::MakeLookAlong(const C3dVector& direction) {
    const C3dVector worldUp(0.0f, 1.0f, 0.0f);
    const C3dVector zAxis = direction.Normalized();
    C3dVector xAxis = worldUp.Cross(zAxis).Normalized();
    // Straight up or down the cross product vanishes and Normalized returns zero, so a fixed side
    // axis steps in. For direction (0, 1, 0) the rows become (1, 0, 0), (0, 0, -1) and (0, 1, 0).
    if (xAxis == C3dVector()) xAxis = C3dVector(1.0f, 0.0f, 0.0f);
    const C3dVector yAxis = zAxis.Cross(xAxis);
    const C3dVector axes[3] = {xAxis, yAxis, zAxis};
    for (int row = 0; row < 3; ++row) {
        m[row][0] = axes[row].x;
        m[row][1] = axes[row].y;
        m[row][2] = axes[row].z;
    }
    SetTranslation(C3dVector());
}

void C3dMatrix::MakeLookAlong(const C3dVector& direction, const C3dVector& position, float roll) {
    C3dMatrix frame;
    frame.MakeLookAlong(direction);
    C3dMatrix rollMatrix;
    rollMatrix.MakeRotateZ(roll);
    // The roll is the left factor, so it acts first, about the local z axis, before the frame
    // turns that axis to the viewing direction. The product overwrites row 3, so the position is
    // set afterwards.
    MakeProduct(rollMatrix, frame);
    SetTranslation(position);
}

// Needs no determinant, but is a true inverse only while the rows are mutually perpendicular. Row
// (0, 2, 0) has squared length 4 and becomes the column (0, 0.5, 0). The result is stored last, so
// source may be this matrix.
void C3dMatrix::MakeOrthogonalInverse(const C3dMatrix& source) {
    C3dMatrix result;
    for (int row = 0; row < 3; ++row) {
        const C3dVector axis = Row(source, row);
        const float lengthSq = axis.Dot(axis);
        const float factor = lengthSq > 0.0f ? 1.0f / lengthSq : 0.0f;
        result.m[0][row] = axis.x * factor;
        result.m[1][row] = axis.y * factor;
        result.m[2][row] = axis.z * factor;
    }
    for (int column = 0; column < 3; ++column) {
        result.m[3][column] = -(source.m[3][0] * result.m[0][column] + source.m[3][1] * result.m[1][column] +
                                source.m[3][2] * result.m[2][column]);
    }
    *this = result;
}

void C3dMatrix::AppendTranslate(const C3dVector& offset) {
    m[3][0] += offset.x;
    m[3][1] += offset.y;
    m[3][2] += offset.z;
}

// Scales whole columns, translation included, as the scale acts after this transform. PrependScale
// scales rows 0..2 and leaves the translation alone.
void C3dMatrix::AppendScale(float sx, float sy, float sz) {
    for (float(&row)[3] : m) {
        row[0] *= sx;
        row[1] *= sy;
        row[2] *= sz;
    }
}

void C3dMatrix::AppendRotateX(float angle) {
    const float s = SinF(angle);
    const float c = CosF(angle);
    // Multiplies each row by the MakeRotateX matrix, which changes only columns 1 and 2. Both old
    // values are saved first because each new one needs both.
    for (float(&row)[3] : m) {
        const float r1 = row[1];
        const float r2 = row[2];
        row[1] = r1 * c - r2 * s;
        row[2] = r1 * s + r2 * c;
    }
}

void C3dMatrix::AppendRotateY(float angle) { AppendRotateY(SinF(angle), CosF(angle)); }

void C3dMatrix::AppendRotateY(float s, float c) {
    for (float(&row)[3] : m) {
        const float r0 = row[0];
        const float r2 = row[2];
        row[0] = r0 * c + r2 * s;
        row[2] = r2 * c - r0 * s;
    }
}

void C3dMatrix::AppendRotateZ(float angle) {
    const float s = SinF(angle);
    const float c = CosF(angle);
    for (float(&row)[3] : m) {
        const float r0 = row[0];
        const float r1 = row[1];
        row[0] = r0 * c - r1 * s;
        row[1] = r0 * s + r1 * c;
    }
}

void C3dMatrix::PrependScale(float sx, float sy, float sz) {
    const float factors[3] = {sx, sy, sz};
    for (int row = 0; row < 3; ++row) {
        for (float& element : m[row]) element *= factors[row];
    }
}

// The offset is in local coordinates, so it passes through the linear part before joining the
// translation: with scale 2 and tx = 1, an offset of 3 along x gives tx = 7.
void C3dMatrix::PrependTranslate(const C3dVector& offset) { SetTranslation(TransformPoint(offset)); }

void C3dMatrix::DivideColumnsByRowLengths() {
    float lengths[3];
    // All lengths are measured before any division, since dividing a column alters every row.
    for (int row = 0; row < 3; ++row) lengths[row] = Row(*this, row).Length();
    for (int column = 0; column < 3; ++column) {
        if (!(lengths[column] > 0.0f)) continue;
        for (float(&row)[3] : m) row[column] /= lengths[column];
    }
}

bool C3dMatrix::IsIdentity() const {
    const C3dMatrix& identity = Identity();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Written as a negated <= so that a NaN element fails the test instead of passing as
            // identity.
            if (!(std::fabs(m[row][column] - identity.m[row][column]) <= kIdentityTolerance)) return false;
        }
    }
    return true;
}

void C3dMatrix::SetTranslation(const C3dVector& translation) {
    m[3][0] = translation.x;
    m[3][1] = translation.y;
    m[3][2] = translation.z;
}

// A quarter turn from MakeRotateZ has trace + 1 = 2, so w = 0.7071, the divisor is 2.828 and z =
// (-1 - 1) / 2.828 = -0.7071, the conjugate of the quaternion MakeFromQuat would need.
void C3dMatrix::MatrixToQuat(const C3dMatrix& source, C3dRotKey& key) {
    const float(&s)[4][3] = source.m;
    key.frame = 0;
    const float traceOne = s[0][0] + 1.0f + s[1][1] + s[2][2];
    if (!(traceOne > 0.0f)) {
        // No real w: take the conversion that divides by the largest component.
        const C3dQuat quat = QuatFromMatrix(source);
        key.x = quat.x;
        key.y = quat.y;
        key.z = quat.z;
        key.w = quat.w;
        return;
    }
    const float w = SqrtF(traceOne) * 0.5f;
    const float divisor = 4.0f * w;
    key.w = w;
    key.x = (s[2][1] - s[1][2]) / divisor;
    key.y = (s[0][2] - s[2][0]) / divisor;
    key.z = (s[1][0] - s[0][1]) / divisor;
}

bool C3dMatrix::operator==(const C3dMatrix& other) const {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Exact comparison without tolerance, unlike IsIdentity; a NaN element makes a matrix
            // unequal even to itself.
            if (m[row][column] != other.m[row][column]) return false;
        }
    }
    return true;
}

// The expanded product Z * Y * X of three half-angle quaternions, so the turn c about X acts first
// and a about Z last.
C3dQuat QuatFromAngles(float a, float b, float c) {
    const float ca = CosF(a * 0.5f);
    const float sa = SinF(a * 0.5f);
    const float cb = CosF(b * 0.5f);
    const float sb = SinF(b * 0.5f);
    const float cc = CosF(c * 0.5f);
    const float sc = SinF(c * 0.5f);
    return {cc * cb * ca + sc * sb * sa, sc * cb * ca - cc * sb * sa, cc * sb * ca + sc * cb * sa,
            cc * cb * sa - sc * sb * ca};
}

// Order matters: for unit quaternions p * q turns by q first and then p, so its MakeFromQuat
// matrix is that of q times that of p, in reverse order.
C3dQuat QuatMultiply(const C3dQuat& p, const C3dQuat& q) {
    return {p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
            p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x, p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w};
}

float QuatDot(const C3dQuat& p, const C3dQuat& q) { return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z; }

C3dQuat QuatFromAxisAngle(const C3dVector& axis, float angle) {
    const float s = SinF(angle * 0.5f);
    return {CosF(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

void QuatToAxisAngle(const C3dQuat& q, C3dVector& axis, float& angle) {
    // An unnormalised w beyond +-1 has no arc cosine; hold it to the range.
    const float w = std::clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * static_cast<float>(std::acos(static_cast<double>(w)));
    // The sine of the half angle, taken from w alone, so the axis has length 1 only if q has. For
    // w = 0.5 the angle is 2.094 and s is 0.866.
    const float s = SqrtF(1.0f - w * w);
    if (!(s > 0.0f)) {
        axis = C3dVector();
        return;
    }
    axis = C3dVector(q.x / s, q.y / s, q.z / s);
}

// The transpose undoes the sign change in QuatFromMatrix, so a unit q passed through both comes
// back as q or, when its w is negative, as -q.
C3dMatrix QuatToColumnMatrix(const C3dQuat& q) {
    C3dMatrix rows;
    rows.MakeFromQuat(q.x, q.y, q.z, q.w);
    C3dMatrix columns;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) columns.m[row][column] = rows.m[column][row];
    }
    return columns;
}

C3dQuat QuatFromMatrix(const C3dMatrix& source) {
    const float(&s)[4][3] = source.m;
    const float fourWSq = 1.0f + s[0][0] + s[1][1] + s[2][2];
    const float fourXSq = 1.0f + s[0][0] - s[1][1] - s[2][2];
    const float fourYSq = 1.0f - s[0][0] + s[1][1] - s[2][2];
    const float fourZSq = 1.0f - s[0][0] - s[1][1] + s[2][2];
    // The four sums always add up to 4, whatever the matrix, so apart from rounding the largest is
    // at least 1 and the divisor at least 2. A half turn about z gives 0, 0, 0, 4 and so (0, 0, 0,
    // 1).
    const float largest = std::max({fourWSq, fourXSq, fourYSq, fourZSq});
    // Only a matrix far from any rotation (or with NaN) gets here.
    if (!(largest > 0.0f)) return C3dQuat();

    const float component = SqrtF(largest) * 0.5f;
    const float divisor = 4.0f * component;
    C3dQuat result;
    // The exact comparisons are sound because largest is a copy of one of the four; ties go to w,
    // then x, then y.
    if (largest == fourWSq) {
        result = {component, (s[2][1] - s[1][2]) / divisor, (s[0][2] - s[2][0]) / divisor,
                  (s[1][0] - s[0][1]) / divisor};
    } else if (largest == fourXSq) {
        result = {(s[2][1] - s[1][2]) / divisor, component, (s[0][1] + s[1][0]) / divisor,
                  (s[0][2] + s[2][0]) / divisor};
    } else if (largest == fourYSq) {
        result = {(s[0][2] - s[2][0]) / divisor, (s[0][1] + s[1][0]) / divisor, component,
                  (s[1][2] + s[2][1]) / divisor};
    } else {
        result = {(s[1][0] - s[0][1]) / divisor, (s[0][2] + s[2][0]) / divisor, (s[1][2] + s[2][1]) / divisor,
                  component};
    }
    // q and -q are the same rotation; this picks the one with non-negative w.
    if (result.w < 0.0f) result = {-result.w, -result.x, -result.y, -result.z};
    return result;
}

C3dQuat QuatSlerp(const C3dQuat& p, const C3dQuat& q, double factor) {
    double dot = QuatDot(p, q);
    C3dQuat to = q;
    // Negating q keeps the rotation but blends along the shorter arc. At factor 1 the result is
    // then -q.
    if (dot < 0.0) {
        dot = -dot;
        to = {-q.w, -q.x, -q.y, -q.z};
    }
    double fromScale = 1.0 - factor;
    double toScale = factor;
    // Equal quaternions would otherwise give 0 / 0, and a dot rounded above 1 would have no arc
    // cosine. With dot = 0.5 and factor 0.5, both scales are 0.5 / 0.866 = 0.577.
    if (1.0 - dot > kSlerpLinearLimit) {
        const double omega = std::acos(dot);
        const double sinOmega = std::sin(omega);
        fromScale = std::sin((1.0 - factor) * omega) / sinOmega;
        toScale = std::sin(factor * omega) / sinOmega;
    }
    const auto blend = [&](float a, float b) {
        return static_cast<float>(fromScale * static_cast<double>(a) + toScale * static_cast<double>(b));
    };
    return {blend(p.w, to.w), blend(p.x, to.x), blend(p.y, to.y), blend(p.z, to.z)};
}
