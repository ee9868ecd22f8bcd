/*
 * Turns keyframe arrays from a byte stream into matrices and texture transforms, and writes most
 * kinds back. Reading runs through one template that is handed a reader for a single record.
 * Evaluation looks for the first key after the wanted frame, takes the key before it as the start,
 * works out the share of the way between them and blends the pair. The search stops at the first
 * later key, which is why frames must ascend. For one matrix of the second format the order is
 * scale, rotation, position: the first overwrites the matrix, the second multiplies onto it and
 * the third replaces its translation. No state is kept between calls.
 */
#include "3dlib/C3dKeyTracks.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// ---- Reading helpers: each reads one whole record or nothing usable.

std::optional<C3dRotKey> ReadRotKey(platform::ByteReader& reader) {
    // The fields are read in stream order in separate statements and tested together afterwards,
    // so one missing value rejects the whole record.
    const std::optional<int32_t> frame = reader.I32();
    const std::optional<float> x = reader.F32();
    const std::optional<float> y = reader.F32();
    const std::optional<float> z = reader.F32();
    const std::optional<float> w = reader.F32();
    if (!frame || !x || !y || !z || !w) return std::nullopt;
    return C3dRotKey{*frame, *x, *y, *z, *w};
}

std::optional<C3dVecKey> ReadVecKey(platform::ByteReader& reader) {
    const std::optional<int32_t> frame = reader.I32();
    const std::optional<float> x = reader.F32();
    const std::optional<float> y = reader.F32();
    const std::optional<float> z = reader.F32();
    // Taken as raw bits and not as a number with a meaning, so WriteKeys can return it unchanged.
    const std::optional<uint32_t> extra = reader.U32();
    if (!frame || !x || !y || !z || !extra) return std::nullopt;
    return C3dVecKey{*frame, *x, *y, *z, *extra};
}

std::optional<C3dScaleKey> ReadScaleKey(platform::ByteReader& reader) {
    const std::optional<int32_t> frame = reader.I32();
    std::array<std::optional<float>, 7> values;
    // Values 0 to 2 are the scale and 3 to 6 the quaternion. All seven are read before the test
    // below looks for a gap.
    for (std::optional<float>& value : values) value = reader.F32();
    if (!frame) return std::nullopt;
    for (const std::optional<float>& value : values) {
        if (!value) return std::nullopt;
    }
    return C3dScaleKey{*frame,     *values[0], *values[1], *values[2],
                       *values[3], *values[4], *values[5], *values[6]};
}

std::optional<C3dTexAnimKey> ReadTexAnimKey(platform::ByteReader& reader) {
    const std::optional<int32_t> frame = reader.I32();
    const std::optional<float> value = reader.F32();
    if (!frame || !value) return std::nullopt;
    return C3dTexAnimKey{*frame, *value};
}

// Reads a signed count and then count records with `readOne`.
template <typename Key, typename ReadOne>
bool ReadCountedKeys(platform::ByteReader& reader, std::vector<Key>& keys, ReadOne readOne) {
    const std::optional<int32_t> count = reader.I32();
    if (!count) return false;
    // A count of 0 or less never enters the loop and still succeeds. No space is reserved from the
    // count, so a count larger than the data fails at the first incomplete record instead of first
    // asking for a huge array.
    for (int32_t index = 0; index < *count; ++index) {
        const std::optional<Key> key = readOne(reader);
        if (!key) return false;
        keys.push_back(*key);
    }
    return true;
}

// The bit pattern is written, not a converted number, so a float comes back exactly as it was,
// including -0.
void WriteF32(platform::ByteWriter& writer, float value) { writer.U32(std::bit_cast<uint32_t>(value)); }
void WriteI32(platform::ByteWriter& writer, int32_t value) { writer.U32(static_cast<uint32_t>(value)); }

// ---- Evaluation helpers.

// The share of the way from frame `from` to frame `to` that `t` lies at. The
// frame difference is taken as an integer; equal frames give 0 instead of a
// division by zero.
float BlendFactor(float t, int32_t from, int32_t to) {
    // The difference of two 32-bit frames can exceed 32 bits, so it is taken in 64.
    const int64_t span = int64_t{to} - int64_t{from};
    if (span == 0) return 0.0f;
    // For t = 15 between frames 10 and 30 this is 5 / 20 = 0.25. The result is not clamped: a t
    // before `from` gives a negative share.
    return (t - static_cast<float>(from)) / static_cast<float>(span);
}

// Written as two weights, so a factor of 0 or 1 gives the end value itself. From 2 to 6 at 0.25 it
// is 1.5 + 1.5 = 3.
float Lerp(float from, float to, float factor) { return from * (1.0f - factor) + to * factor; }

// For unit quaternions this is the cosine of the angle between them. A negative value means that
// the two lie on opposite sides although q and -q are the same rotation, which is why both slerps
// look at the sign.
float Dot(const C3dRotKey& p, const C3dRotKey& q) { return p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w; }

// The sum is not brought back to unit length, and its frame is 0 because a blend is not a key of
// any track.
C3dRotKey Weigh(const C3dRotKey& q0, float w0, const C3dRotKey& q1, float w1) {
    return C3dRotKey{0, w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z,
                     w0 * q0.w + w1 * q1.w};
}

void MakeFromKey(C3dMatrix& out, const C3dRotKey& key) { out.MakeFromQuat(key.x, key.y, key.z, key.w); }

// inOut = inOut x factor.
void Append(C3dMatrix& inOut, const C3dMatrix& factor) {
    // The copy keeps the left operand intact while the product is written into the same matrix.
    const C3dMatrix left = inOut;
    inOut.MakeProduct(left, factor);
}

// The first key from `first` on whose frame lies after `t`; keys.size() when none.
template <typename Key>
size_t FirstKeyAfter(const std::vector<Key>& keys, float t, size_t first) {
    // The comparison is strict, so a key exactly at t counts as reached and becomes the start of
    // the blend. With frames 0, 10 and 20 and t = 10 the answer is index 2, and the blend starts
    // at key 1 with a share of 0.
    for (size_t index = first; index < keys.size(); ++index) {
        if (t < static_cast<float>(keys[index].frame)) return index;
    }
    return keys.size();
}

// The first key from `first` on whose frame lies after the whole frame `frame`.
template <typename Key>
size_t FirstKeyAfter(const std::vector<Key>& keys, int32_t frame, size_t first) {
    // Whole frames are compared as integers, so large frame numbers are not rounded as they can be
    // in the float overload.
    for (size_t index = first; index < keys.size(); ++index) {
        if (frame < keys[index].frame) return index;
    }
    return keys.size();
}

float BlendTexChannel(const std::vector<C3dTexAnimKey>& keys, float t) {
    // The array must not be empty; EvalTexAnim checks this before calling. From the last key's
    // frame on, its value is held.
    const C3dTexAnimKey& last = keys.back();
    if (keys.size() == 1 || t >= static_cast<float>(last.frame)) return last.value;
    // t lies before the last key, so a following key exists.
    const size_t next = FirstKeyAfter(keys, t, 1);
    const C3dTexAnimKey& from = keys[next - 1];
    const C3dTexAnimKey& to = keys[next];
    // Before the first key the search still answers 1, so the line through the first two keys is
    // carried backward. With value 1 at frame 10 and 2 at frame 20, t = 5 has a share of -0.5 and
    // gives 0.5.
    return Lerp(from.value, to.value, BlendFactor(t, from.frame, to.frame));
}

}  // namespace

// ---- Reading

bool ReadRotKeys(platform::ByteReader& reader, std::vector<C3dRotKey>& keys) {
    return ReadCountedKeys(reader, keys, ReadRotKey);
}

bool ReadVecKeys(platform::ByteReader& reader, std::vector<C3dVecKey>& keys) {
    return ReadCountedKeys(reader, keys, ReadVecKey);
}

bool ReadPosKeys(platform::ByteReader& reader, std::vector<C3dPosKey>& keys) {
    return ReadCountedKeys(reader, keys, [](platform::ByteReader& source) -> std::optional<C3dPosKey> {
        // The full record is read although one field is dropped; stopping after z would make the
        // next key begin at the leftover field.
        const std::optional<C3dVecKey> key = ReadVecKey(source);
        if (!key) return std::nullopt;
        return C3dPosKey{key->frame, key->x, key->y, key->z};
    });
}

bool ReadScaleKeys(platform::ByteReader& reader, std::vector<C3dScaleKey>& keys) {
    return ReadCountedKeys(reader, keys, ReadScaleKey);
}

bool ReadTexAnimTrack(platform::ByteReader& reader, C3dTexAnimTrack& track) {
    const std::optional<int32_t> channelCount = reader.I32();
    if (!channelCount) return false;
    for (int32_t channel = 0; channel < *channelCount; ++channel) {
        const std::optional<int32_t> id = reader.I32();
        if (!id) return false;
        // Indexing creates the array on first use, so a channel with no keys stays in the track as
        // an empty array. It is written back with a count of 0 and passed over in evaluation.
        if (!ReadCountedKeys(reader, track[*id], ReadTexAnimKey)) return false;
    }
    return true;
}

// ---- Writing

void WriteKeys(platform::ByteWriter& writer, const std::vector<C3dRotKey>& keys) {
    WriteI32(writer, static_cast<int32_t>(keys.size()));
    for (const C3dRotKey& key : keys) {
        WriteI32(writer, key.frame);
        WriteF32(writer, key.x);
        WriteF32(writer, key.y);
        WriteF32(writer, key.z);
        WriteF32(writer, key.w);
    }
}

void WriteKeys(platform::ByteWriter& writer, const std::vector<C3dVecKey>& keys) {
    WriteI32(writer, static_cast<int32_t>(keys.size()));
    for (const C3dVecKey& key : keys) {
        WriteI32(writer, key.frame);
        WriteF32(writer, key.x);
        WriteF32(writer, key.y);
        WriteF32(writer, key.z);
        writer.U32(key.extra);
    }
}

void WriteKeys(platform::ByteWriter& writer, const C3dTexAnimTrack& track) {
    WriteI32(writer, static_cast<int32_t>(track.size()));
    // The map yields ids in ascending order. Channels that were read in another order come out
    // sorted, and a repeated id comes out as one merged channel.
    for (const auto& [id, keys] : track) {
        WriteI32(writer, id);
        WriteI32(writer, static_cast<int32_t>(keys.size()));
        for (const C3dTexAnimKey& key : keys) {
            WriteI32(writer, key.frame);
            WriteF32(writer, key.value);
        }
    }
}

// ---- Building

void AddPosKey(std::vector<C3dPosKey>& keys, int32_t frame, float x, float y, float z) {
    // Keys go to the end without sorting, so the caller has to add them in ascending frame order.
    // The same holds for the other two builders.
    keys.push_back(C3dPosKey{frame, x, y, z});
}

void AddRotKeyAxisAngle(std::vector<C3dRotKey>& keys, int32_t frame, float ax, float ay, float az,
                        float angle) {
    // A quaternion holds half the angle, here in radians: the axis (0, 0, 1) with an angle of pi
    // gives (0, 0, 1, 0). The result has unit length only if the axis has.
    const float sine = SinF(angle / 2.0f);
    keys.push_back(C3dRotKey{frame, ax * sine, ay * sine, az * sine, CosF(angle / 2.0f)});
}

void AddScaleKey(std::vector<C3dScaleKey>& keys, int32_t frame, float sx, float sy, float sz, float ax,
                 float ay, float az, float angle) {
    const float sine = SinF(angle / 2.0f);
    // The quaternion turns the axes along which the scale acts. BlendScaleKeys blends it, while
    // EvalScaleV1 does not use it.
    keys.push_back(C3dScaleKey{frame, sx, sy, sz, ax * sine, ay * sine, az * sine, CosF(angle / 2.0f)});
}

// ---- First format

void EvalPosV1(const std::vector<C3dPosKey>& keys, int32_t frame, C3dMatrix& out) {
    if (keys.empty()) return;
    if (keys.size() == 1) {
        out.MakeTranslate(keys[0].x, keys[0].y, keys[0].z);
        return;
    }
    // Starting at index 1 guarantees a key before the one found. A frame ahead of the first key
    // therefore uses the first two keys with a negative share.
    const size_t next = FirstKeyAfter(keys, frame, 1);
    // At or after the last key the caller's matrix stays: the last key's
    // position is not held.
    if (next == keys.size()) return;
    const C3dPosKey& from = keys[next - 1];
    const C3dPosKey& to = keys[next];
    const float factor = BlendFactor(static_cast<float>(frame), from.frame, to.frame);
    // With x = 0 at frame 0 and x = 9 at frame 30, frame 10 has a share of one third and gives x =
    // 3.
    out.MakeTranslate(Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor), Lerp(from.z, to.z, factor));
}

void EvalRotV1(const std::vector<C3dRotKey>& keys, int32_t frame, C3dMatrix& out) {
    if (keys.empty()) return;
    if (keys.size() == 1) {
        MakeFromKey(out, keys[0]);
        return;
    }
    const size_t next = FirstKeyAfter(keys, frame, 1);
    // As with positions, the last rotation is not held: from its frame on, the matrix stays as the
    // caller passed it.
    if (next == keys.size()) return;
    const C3dRotKey& from = keys[next - 1];
    const C3dRotKey& to = keys[next];
    // Two keys without rotation need no blend.
    if (from.w == 1.0f && to.w == 1.0f) return;
    const float factor = BlendFactor(static_cast<float>(frame), from.frame, to.frame);
    // A spin count of 0 takes the direct way between the keys, without extra half turns.
    MakeFromKey(out, SlerpV1(factor, from, to, 0));
}

void EvalScaleV1(const std::vector<C3dScaleKey>& keys, int32_t /*frame*/, C3dMatrix& out) {
    // Only a single key scales; a scale track of several keys is not animated.
    if (keys.size() != 1) return;
    out.MakeScale(keys[0].sx, keys[0].sy, keys[0].sz);
}

C3dRotKey SlerpV1(float factor, const C3dRotKey& q0, const C3dRotKey& q1, int32_t spins) {
    const float dot = Dot(q0, q1);
    // The angle comes from the absolute value, so the blend follows the shorter way round. The
    // sign that is lost here is put back through w1 below.
    const float absDot = std::fabs(dot);
    float w0 = 1.0f - factor;
    float w1 = factor;
    // Nearly equal rotations keep the linear weights, because the sine below would be close to 0
    // as a divisor. A dot pushed slightly above 1 by rounding also lands there, so acos never sees
    // a value over 1. Spins have no effect in that case.
    if (1.0 - static_cast<double>(absDot) >= static_cast<double>(1e-6f)) {
        const float theta = static_cast<float>(std::acos(static_cast<double>(absDot)));
        const float sine = SinF(theta);
        // Each spin adds a half turn to the path but not to its ends. At factor 0 the weights are
        // 1 and 0; at factor 1, w0 is the sine of whole half turns, about 0, and w1 is 1 or -1,
        // which is the same rotation.
        const float phi = (static_cast<float>(spins) * kPi + theta) * factor;
        w0 = SinF(theta - phi) / sine;
        w1 = SinF(phi) / sine;
    }
    if (dot < 0.0f) w1 = -w1;
    return Weigh(q0, w0, q1, w1);
}

// ---- Second format

void EvalScaleV2(const std::vector<C3dVecKey>& keys, float t, C3dMatrix& out) {
    if (keys.empty()) {
        out.MakeIdentity();
        return;
    }
    const C3dVecKey& last = keys.back();
    // The last key is held from its frame on, unlike in the first format. A single key applies at
    // all times, even before its own frame.
    if (keys.size() == 1 || t >= static_cast<float>(last.frame)) {
        const C3dVecKey& key = keys.size() == 1 ? keys[0] : last;
        out.MakeScale(key.x, key.y, key.z);
        return;
    }
    // The search starts at 0 here, so that index 0 can report a time before the first key.
    const size_t next = FirstKeyAfter(keys, t, 0);
    // Before the first key the scale grows from 1 at frame 0.
    const C3dVecKey from = next > 0 ? keys[next - 1] : C3dVecKey{0, 1.0f, 1.0f, 1.0f, 0};
    const C3dVecKey& to = keys[next];
    const float factor = BlendFactor(t, from.frame, to.frame);
    // With a first key of scale 3 at frame 10, t = 5 has a share of 0.5 and gives 2.
    out.MakeScale(Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor), Lerp(from.z, to.z, factor));
}

// The base matrix matters only without keys or before the first key. Otherwise the keys replace
// it: they hold the rotation itself, not an offset from the base.
void EvalRotV2(const std::vector<C3dRotKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inOut) {
    if (keys.empty()) {
        Append(inOut, base);
        return;
    }
    C3dMatrix rotation;
    const C3dRotKey& last = keys.back();
    if (keys.size() == 1 || t >= static_cast<float>(last.frame)) {
        MakeFromKey(rotation, keys.size() == 1 ? keys[0] : last);
        Append(inOut, rotation);
        return;
    }
    const size_t next = FirstKeyAfter(keys, t, 0);
    // Before the first key the rotation starts from the base matrix's.
    C3dRotKey from;
    if (next > 0) {
        from = keys[next - 1];
    } else {
        C3dMatrix::MatrixToQuat(base, from);
        // The blend runs from frame 0 to the first key, so the start must carry frame 0 for
        // BlendFactor.
        from.frame = 0;
    }
    const C3dRotKey& to = keys[next];
    MakeFromKey(rotation, SlerpV2(BlendFactor(t, from.frame, to.frame), from, to));
    // The rotation is multiplied onto what the matrix already holds, so a second call on the same
    // matrix would rotate it twice.
    Append(inOut, rotation);
}

void EvalPosV2(const std::vector<C3dVecKey>& keys, float t, const C3dMatrix& base, C3dMatrix& inOut) {
    if (keys.empty()) {
        inOut.SetTranslation(base.GetTranslation());
        return;
    }
    const C3dVecKey& last = keys.back();
    if (keys.size() == 1 || t >= static_cast<float>(last.frame)) {
        const C3dVecKey& key = keys.size() == 1 ? keys[0] : last;
        inOut.SetTranslation(C3dVector(key.x, key.y, key.z));
        return;
    }
    const size_t next = FirstKeyAfter(keys, t, 0);
    C3dVecKey from{0, 0.0f, 0.0f, 0.0f, 0};
    if (next > 0) {
        from = keys[next - 1];
    } else {
        // Before the first key the position moves from the base's translation at frame 0. With
        // base x = 4 and a first key of x = 8 at frame 20, t = 5 has a share of 0.25 and gives 5.
        const C3dVector start = base.GetTranslation();
        from = C3dVecKey{0, start.x, start.y, start.z, 0};
    }
    const C3dVecKey& to = keys[next];
    inOut.SetTranslation(LerpPosition(C3dVector(from.x, from.y, from.z), C3dVector(to.x, to.y, to.z),
                                      BlendFactor(t, from.frame, to.frame)));
}

void EvalTexAnim(const C3dTexAnimTrack& track, float t, C3dTexAnimState& state) {
    // The array is indexed by channel id, so its order must match the kTexAnim constants from 0 to
    // 4.
    float* fields[] = {&state.offsetU, &state.offsetV, &state.scaleU, &state.scaleV, &state.rotation};
    for (int32_t channel = kTexAnimOffsetU; channel <= kTexAnimRotation; ++channel) {
        const auto found = track.find(channel);
        // A missing or empty channel leaves its field alone, so the caller's value, such as a
        // scale of 1, remains. This also keeps empty arrays away from BlendTexChannel.
        if (found == track.end() || found->second.empty()) continue;
        *fields[channel] = BlendTexChannel(found->second, t);
    }
}

// ---- Blends

C3dVector LerpPosition(const C3dVector& from, const C3dVector& to, float factor) {
    return C3dVector(Lerp(from.x, to.x, factor), Lerp(from.y, to.y, factor), Lerp(from.z, to.z, factor));
}

C3dRotKey SlerpV2(float factor, const C3dRotKey& q0, const C3dRotKey& q1) {
    C3dRotKey start = q0;
    float dot = Dot(q0, q1);
    if (dot < 0.0f) {
        // The start is turned to the other side, where SlerpV1 negates the weight of the end
        // instead. The path is equally short, but here the blend arrives at q1 with its own sign.
        start = C3dRotKey{0, -q0.x, -q0.y, -q0.z, -q0.w};
        dot = -dot;
    }
    float w0 = 1.0f - factor;
    float w1 = factor;
    // Inside this branch the dot is at most 0.95, so the sine is well away from 0 and acos gets a
    // valid argument. For a dot of 0 and a factor of 0.5 both weights are about 0.707.
    if (!(dot > 0.95f)) {
        const float theta = static_cast<float>(std::acos(static_cast<double>(dot)));
        const float sine = SinF(theta);
        w0 = SinF((1.0f - factor) * theta) / sine;
        w1 = SinF(theta * factor) / sine;
    }
    // The linear weights shorten the result a little: halfway at a dot of 0.95 its length is about
    // 0.987.
    return Weigh(start, w0, q1, w1);
}

C3dScaleKey BlendScaleKeys(float factor, const C3dScaleKey& from, const C3dScaleKey& to, int32_t spins) {
    // The scales are blended linearly whatever the spin count; extra half turns affect just the
    // orientation of the axes.
    const C3dRotKey orientation = SlerpV1(factor, C3dRotKey{0, from.x, from.y, from.z, from.w},
                                          C3dRotKey{0, to.x, to.y, to.z, to.w}, spins);
    return C3dScaleKey{0,
                       Lerp(from.sx, to.sx, factor),
                       Lerp(from.sy, to.sy, factor),
                       Lerp(from.sz, to.sz, factor),
                       orientation.x,
                       orientation.y,
                       orientation.z,
                       orientation.w};
}
