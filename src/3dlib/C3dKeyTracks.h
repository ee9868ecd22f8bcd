#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "3dlib/C3dMath.h"
#include "platform/ByteStream.h"

// Keyframe tracks of the static model nodes: the key records (their layout is
// also the layout in the model files), reading, building and writing track
// arrays, and evaluating a track at a frame.
//
// A track is an array of keys in file order; evaluation assumes ascending
// frames and does not sort. The first model format evaluates at a whole frame
// number (the V1 functions), the second at a fractional frame and against a
// base matrix (the V2 functions). C3dRotKey (frame; x, y, z, w, 20 bytes)
// lives in C3dMath.h and serves both formats.

// Position key of the first format (16 bytes): frame; x, y, z.
struct C3dPosKey {
    int32_t frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Scale key of the first format (32 bytes): frame; the scale along three
// axes; the orientation of those axes as a quaternion x, y, z, w.
struct C3dScaleKey {
    int32_t frame = 0;
    float sx = 1.0f;
    float sy = 1.0f;
    float sz = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// Scale or position key of the second format (20 bytes): frame; x, y, z;
// one more 32-bit field that evaluation ignores (kept so writing gives the
// bytes back).
struct C3dVecKey {
    int32_t frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t extra = 0;
};

// A texture-animation key (8 bytes): frame; value.
struct C3dTexAnimKey {
    int32_t frame = 0;
    float value = 0.0f;
};

// Texture-animation channels of one texture slot, by channel id. Ids 0..4
// are offset U, offset V, scale U, scale V and rotation (radians); other ids
// are kept and never evaluated.
using C3dTexAnimTrack = std::map<int32_t, std::vector<C3dTexAnimKey>>;

inline constexpr int32_t kTexAnimOffsetU = 0;
inline constexpr int32_t kTexAnimOffsetV = 1;
inline constexpr int32_t kTexAnimScaleU = 2;
inline constexpr int32_t kTexAnimScaleV = 3;
inline constexpr int32_t kTexAnimRotation = 4;

// The evaluated texture transform of one texture slot.
struct C3dTexAnimState {
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    float rotation = 0.0f;
};

// ---- Reading. Each appends to `keys` in file order and answers false when
// the data ends inside the track (what was read completely stays appended).
// A count of 0 or less reads nothing more.

// A signed 32-bit count, then count 20-byte rotation keys.
bool ReadRotKeys(platform::ByteReader& reader, std::vector<C3dRotKey>& keys);
// A signed 32-bit count, then count 20-byte keys of the second format.
bool ReadVecKeys(platform::ByteReader& reader, std::vector<C3dVecKey>& keys);
// A signed 32-bit count, then count 20-byte records whose fifth field is dropped.
bool ReadPosKeys(platform::ByteReader& reader, std::vector<C3dPosKey>& keys);
// A signed 32-bit count, then count 32-byte scale keys.
bool ReadScaleKeys(platform::ByteReader& reader, std::vector<C3dScaleKey>& keys);
// A signed 32-bit channel count; per channel a channel id, a key count and
// that many 8-byte keys, appended to the array of that id (a repeated id
// appends to the same array).
bool ReadTexAnimTrack(platform::ByteReader& reader, C3dTexAnimTrack& track);

// ---- Writing, in the reading layout: the count, then the records.
void WriteKeys(platform::ByteWriter& writer, const std::vector<C3dRotKey>& keys);
void WriteKeys(platform::ByteWriter& writer, const std::vector<C3dVecKey>& keys);
void WriteKeys(platform::ByteWriter& writer, const C3dTexAnimTrack& track);

// ---- Building (for a first-format node that has no keys of a kind).
void AddPosKey(std::vector<C3dPosKey>& keys, int32_t frame, float x, float y, float z);
// Appends (frame; axis * sin(angle / 2), cos(angle / 2)); the axis is used as given.
void AddRotKeyAxisAngle(std::vector<C3dRotKey>& keys, int32_t frame, float ax, float ay, float az,
                        float angle);
// Appends (frame; sx, sy, sz; axis * sin(angle / 2), cos(angle / 2)).
void AddScaleKey(std::vector<C3dScaleKey>& keys, int32_t frame, float sx, float sy, float sz, float ax,
                 float ay, float az, float angle);

// ---- Evaluation of the first format at a whole frame. Each writes a
// translation, rotation or scale matrix into `out`, or leaves it as the
// caller passed it (normally the identity).

// No key: nothing. One key: its translation. Otherwise the blend of the two
// keys around the frame; at or after the last key's frame nothing is written
// (the last key's value is not held).
void EvalPosV1(const std::vector<C3dPosKey>& keys, int32_t frame, C3dMatrix& out);
// No key: nothing. One key: its rotation. Otherwise the SlerpV1 blend of the
// keys around the frame; nothing at or after the last key, and nothing when
// both neighbouring keys have w exactly 1.
void EvalRotV1(const std::vector<C3dRotKey>& keys, int32_t frame, C3dMatrix& out);
// No key: nothing. One key: its scale (the orientation is not applied). Two
// or more keys: nothing.
void EvalScaleV1(const std::vector<C3dScaleKey>& keys, int32_t frame, C3dMatrix& out);

// The first format's quaternion blend: linear for nearly equal rotations,
// otherwise spherical with `spins` extra half turns; the sign of q1 follows
// the dot product. Not normalised; frame 0.
C3dRotKey SlerpV1(float factor, const C3dRotKey& q0, const C3dRotKey& q1, int32_t spins);

// ---- Evaluation of the second format at a fractional frame.

// Writes the scale matrix at t into `out` (identity for no key).
void EvalScaleV2(const std::vector<C3dVecKey>& keys, float t, C3dMatrix& out);
// inOut = inOut x (the rotation at t). Without keys inOut = inOut x base.
void EvalRotV2(const std::vector<C3dRotKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inOut);
// Overwrites only the translation row of inOut (base's translation without keys).
void EvalPosV2(const std::vector<C3dVecKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inOut);
// Overwrites the fields of `state` whose channels 0..4 exist in the track.
void EvalTexAnim(const C3dTexAnimTrack& track, float t, C3dTexAnimState& state);

// ---- Blends kept with the tracks.
C3dVector LerpPosition(const C3dVector& from, const C3dVector& to, float factor);
// The second format's quaternion blend: q0 is negated for a negative dot;
// linear above a dot of 0.95, else spherical. Not normalised; frame 0.
C3dRotKey SlerpV2(float factor, const C3dRotKey& q0, const C3dRotKey& q1);
// Lerps the scale and blends the orientation with SlerpV1 and `spins`.
C3dScaleKey BlendScaleKeys(float factor, const C3dScaleKey& from, const C3dScaleKey& to, int32_t spins);
