#pragma once

#include <cmath>
#include <cstdint>

// The arithmetic the whole 3D scene shares. Everything is single precision.
// Angles given to the matrix builders and to SinF/CosF are radians; the
// table lookups SinDeg, CosDeg and DegToRad take whole degrees.

// The value of pi the program uses everywhere: the float 3.141592 (bit
// pattern 0x40490FD8), not the float nearest to pi. Degrees become radians
// as degrees / 180 * kPi in single precision.
inline constexpr float kPi = 3.141592f;

// Sine, cosine and square root rounded to float.
float SinF(float angle);
float CosF(float angle);
// The square root is inline: vector lengths and normals are taken for every
// vertex and face of a map as it loads.
inline float SqrtF(float value) { return static_cast<float>(std::sqrt(static_cast<double>(value))); }

// Fills the whole-degree tables (radians, sine, cosine and their negated
// forms for 0..360). Start-up calls it once before any world is loaded.
void InitDegreeTables();

// The whole-degree tables, entries 0..360, that InitDegreeTables fills. The
// sine and cosine lookups are inline: effects read them for every point of
// their rings and bands on every frame.
namespace degree_tables {

inline constexpr int32_t kCount = 361;

struct Tables {
    float radians[kCount] = {};
    float sine[kCount] = {};
    float cosine[kCount] = {};
    float negatedRadians[kCount] = {};
    float negatedSine[kCount] = {};
};

// Zero until InitDegreeTables runs.
extern Tables g_tables;

// Degrees beyond +-360 keep their remainder with the sign of the degree.
inline int32_t Reduce(int32_t deg) {
    if (deg > 360 || deg < -360) return deg % 360;
    return deg;
}

// Index of a degree in the tables: its magnitude.
inline int32_t Index(int32_t deg) { return deg < 0 ? -deg : deg; }

}  // namespace degree_tables

// Table lookups for whole degrees. A degree beyond +-360 is first reduced to
// deg % 360 with the sign of deg (725 gives 5, -725 gives -5; +-360 stay).
// A negative degree reads the negated radians and negated sine tables and
// the plain cosine table, so DegToRad(-d) == -DegToRad(d),
// SinDeg(-d) == -SinDeg(d) and CosDeg(-d) == CosDeg(d).
float DegToRad(int32_t deg);
inline float SinDeg(int32_t deg) {
    deg = degree_tables::Reduce(deg);
    const degree_tables::Tables& tables = degree_tables::g_tables;
    return deg < 0 ? tables.negatedSine[degree_tables::Index(deg)] : tables.sine[deg];
}

inline float CosDeg(int32_t deg) {
    deg = degree_tables::Reduce(deg);
    return degree_tables::g_tables.cosine[degree_tables::Index(deg)];
}

// Three floats: a point, a direction, a scale factor or an r, g, b colour.
struct C3dVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    C3dVector() = default;
    C3dVector(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    C3dVector operator+(const C3dVector& other) const { return {x + other.x, y + other.y, z + other.z}; }
    C3dVector operator-(const C3dVector& other) const { return {x - other.x, y - other.y, z - other.z}; }
    C3dVector operator-() const { return {-x, -y, -z}; }
    C3dVector operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    C3dVector& operator+=(const C3dVector& other);
    C3dVector& operator-=(const C3dVector& other);
    bool operator==(const C3dVector& other) const = default;

    float Dot(const C3dVector& other) const { return x * other.x + y * other.y + z * other.z; }
    C3dVector Cross(const C3dVector& other) const {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    float Length() const { return SqrtF(Dot(*this)); }
    // This vector scaled to length 1. A zero vector (or one whose length is
    // not finite) gives the zero vector instead of dividing by zero.
    C3dVector Normalized() const {
        const float length = Length();
        if (!(length > 0.0f) || !std::isfinite(length)) return {};
        return *this * (1.0f / length);
    }
};

// A rotation key record as the model files store it: a frame and a
// quaternion x, y, z, w with the scalar last (20 bytes in the files). The
// default key is frame 0 with the identity rotation.
struct C3dRotKey {
    int32_t frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// A quaternion with the scalar first, as the quaternion helpers below use it.
struct C3dQuat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// An affine transform of twelve floats in this memory order: the linear part
// in three rows (m[0] = m00 m01 m02, m[1] = m10 m11 m12, m[2] = m20 m21 m22)
// and the translation row m[3] = tx ty tz. Points are row vectors multiplied
// on the left:
//   x' = x*m00 + y*m10 + z*m20 + tx   (and likewise for y' and z').
// The product A x B applies A first and then B; every Append operation
// post-multiplies (this = this x X) and every Prepend operation
// pre-multiplies (this = X x this). A new matrix is the identity.
class C3dMatrix {
public:
    C3dMatrix();

    // The shared identity that builders copy.
    static const C3dMatrix& Identity();

    // Builders: each overwrites the whole matrix.
    void MakeIdentity();
    void MakeTranslate(float x, float y, float z);
    void MakeScale(float sx, float sy, float sz);
    void MakeRotateX(float angle);
    void MakeRotateY(float angle);
    void MakeRotateZ(float angle);
    // The same rotations from a sine and cosine already at hand (such as the
    // degree tables' SinDeg and CosDeg of a whole degree).
    void MakeRotateX(float sine, float cosine);
    void MakeRotateY(float sine, float cosine);
    // this = a x b. Written element by element: this must be neither a nor b
    // (pass a copy to update a matrix in place).
    void MakeProduct(const C3dMatrix& a, const C3dMatrix& b);
    // The inverse of an affine matrix by the cofactor formula. The
    // determinant is not checked: a singular matrix gives non-finite
    // elements, as callers of the original arithmetic expect.
    void MakeInverse(const C3dMatrix& source);
    // The rotation of the quaternion (x, y, z, w), used as given (not
    // normalised); translation 0.
    void MakeFromQuat(float x, float y, float z, float w);
    // MakeFromQuat of (axis * sin(angle / 2), cos(angle / 2)); the axis is
    // not normalised; translation 0.
    void MakeAxisRotation(const C3dVector& axis, float angle);
    // The same rotation with `position` as the translation row.
    void MakeAxisRotation(const C3dVector& axis, float angle, const C3dVector& position);
    // A view matrix: z = normalised (target - eye), x = normalised (up x z),
    // y = normalised (z x x) as the columns of the linear part, translation
    // (-x.eye, -y.eye, -z.eye).
    void MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up);
    // An orthonormal frame whose rows are a side axis x, an up axis y and the
    // viewing axis z = normalised direction, built with world up (0, 1, 0);
    // a direction straight up or down takes the side axis (1, 0, 0). The
    // second form first rolls by `roll` radians about the viewing axis and
    // puts `position` in the translation row.
    void MakeLookAlong(const C3dVector& direction);
    void MakeLookAlong(const C3dVector& direction, const C3dVector& position, float roll);
    // The inverse of a matrix whose rows are orthogonal (not necessarily of
    // length 1): the transpose divided by the squared row lengths, the
    // translation mapped accordingly. A zero row gives a zero column.
    void MakeOrthogonalInverse(const C3dMatrix& source);

    // this = this x X.
    void AppendTranslate(const C3dVector& offset);
    void AppendScale(float sx, float sy, float sz);
    void AppendRotateX(float angle);
    void AppendRotateY(float angle);
    void AppendRotateZ(float angle);
    // AppendRotateY from a sine and cosine already at hand.
    void AppendRotateY(float sine, float cosine);
    // this = X x this.
    void PrependScale(float sx, float sy, float sz);
    void PrependTranslate(const C3dVector& offset);

    // Divides every element of column c (the translation row included) by the
    // length of row c of the linear part, for c = 0, 1, 2. A zero row leaves
    // its column unchanged.
    void DivideColumnsByRowLengths();

    // True when the matrix is the identity within 0.00001 per element.
    bool IsIdentity() const;

    // A point (linear part and translation) and a direction (linear part
    // only) through this matrix; inline, as effects transform every point
    // of their rings and cones.
    C3dVector TransformPoint(const C3dVector& point) const {
        return TransformNormal(point) + GetTranslation();
    }
    C3dVector TransformNormal(const C3dVector& direction) const {
        return {direction.x * m[0][0] + direction.y * m[1][0] + direction.z * m[2][0],
                direction.x * m[0][1] + direction.y * m[1][1] + direction.z * m[2][1],
                direction.x * m[0][2] + direction.y * m[1][2] + direction.z * m[2][2]};
    }

    C3dVector GetTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void SetTranslation(const C3dVector& translation);
    // Column 2 of the linear part: (m02, m12, m22).
    C3dVector GetColumn2() const { return {m[0][2], m[1][2], m[2][2]}; }

    // Fills a rotation key (frame 0) from the linear part:
    // w = sqrt(trace + 1) / 2, x = (m21 - m12) / 4w, y = (m02 - m20) / 4w,
    // z = (m10 - m01) / 4w. For a matrix made by MakeFromQuat(q) this gives
    // the conjugate of q, which the keyframe code relies on. A matrix whose
    // trace + 1 is not positive takes the largest-component conversion with
    // the same sign convention instead of dividing by zero.
    static void MatrixToQuat(const C3dMatrix& source, C3dRotKey& key);

    bool operator==(const C3dMatrix& other) const;

    // Rows 0..2: the linear part; row 3: the translation.
    float m[4][3];
};

// Quaternion helpers (scalar first).
// From three angles in radians: a about Z, b about Y, c about X.
C3dQuat QuatFromAngles(float a, float b, float c);
// The Hamilton product p * q.
C3dQuat QuatMultiply(const C3dQuat& p, const C3dQuat& q);
float QuatDot(const C3dQuat& p, const C3dQuat& q);
// Angle 0 gives (1, 0, 0, 0).
C3dQuat QuatFromAxisAngle(const C3dVector& axis, float angle);
// angle = 2 acos w; a rotation by 0 (or 2 pi) gives the axis (0, 0, 0).
void QuatToAxisAngle(const C3dQuat& q, C3dVector& axis, float& angle);
// The rotation in column form: the transpose of MakeFromQuat; translation 0.
C3dMatrix QuatToColumnMatrix(const C3dQuat& q);
// From the linear part, picking the largest of 4w^2, 4x^2, 4y^2, 4z^2, with
// the sign convention of C3dMatrix::MatrixToQuat; the result is negated when
// its w is negative.
C3dQuat QuatFromMatrix(const C3dMatrix& source);
// Spherical blend from p (factor 0) to q (factor 1); linear when
// 1 - |dot| <= 0.00001; q is negated when the dot is negative.
C3dQuat QuatSlerp(const C3dQuat& p, const C3dQuat& q, double factor);
