/*
 * Reads a map's world file into member fields and lists, with the version bytes deciding which
 * fields are present. Load checks the signature and version, fills in defaults, then runs the
 * header, object and quad tree readers over one shared ByteReader. Each reader starts where the
 * previous one stopped, so their order is the file's layout and a wrong field size shifts
 * everything after it. The readers return false when data runs short, and Load or ReadObjects
 * turns that into a message. The light colours go to the global environment only after everything
 * else has succeeded.
 */
#include "resource/C3dWorldRes.h"

#include <cstring>
#include <optional>
#include <type_traits>

#include "3dlib/SceneLight.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"
#include "world/CMapEnvironment.h"

namespace {

// An array of four characters without a closing zero, so sizeof gives exactly the number of bytes
// to match.
constexpr char kWorldSignature[4] = {'V', 'R', 'S', 'W'};
constexpr uint8_t kNewestMajorVersion = 2;
constexpr uint8_t kNewestMinorVersionOfMajor2 = 2;

constexpr size_t kShortNameSize = 40;
constexpr size_t kLongNameSize = 80;
// The names of an old-form sound are copied with at most 79 characters.
constexpr size_t kOldSoundNameLimit = 79;
// These records are stepped over by size alone, so this number must equal the full record length
// or the next object type is read from the wrong place.
constexpr size_t kLightSourceRecordSize = 108;
constexpr float kOldSoundCycle = 4.0f;
constexpr float kMaxAnimationSpeed = 100.0f;

constexpr int32_t kModelType = 1;
constexpr int32_t kLightSourceType = 2;
constexpr int32_t kSoundType = 3;
constexpr int32_t kEffectType = 4;

constexpr const char* kInvalidFormatText = "Invalid Format";
constexpr const char* kWorldUnsupportedVersionText = "C3dWorldRes :: Unsupported Version";
constexpr const char* kWorldDamagedFileText = "C3dWorldRes :: Damaged File : ";
constexpr const char* kUnknownObjectText = "C3dWorldRes :: Unknown Object Type ";

C3dWorldRes g_worldPrototype;

// A text field of `size` bytes: the text up to its first zero, at most `limit`
// characters. Nothing when the field is cut short.
std::optional<std::string> ReadName(platform::ByteReader& reader, size_t size, size_t limit) {
    // The whole field is consumed however short its text is, which keeps the reader aligned on the
    // next field.
    const uint8_t* field = reader.Bytes(size);
    if (field == nullptr) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(field);
    // strnlen stops at the limit, so a field filled to its last byte without a zero still gives a
    // bounded string.
    return std::string(text, strnlen(text, limit));
}

std::optional<std::string> ReadName(platform::ByteReader& reader, size_t size) {
    return ReadName(reader, size, size);
}

bool WorldReadVector(platform::ByteReader& reader, C3dVector& out) {
    const std::optional<float> x = reader.F32();
    const std::optional<float> y = reader.F32();
    const std::optional<float> z = reader.F32();
    // Testing z is enough: each value needs four bytes, so once one read runs short the later ones
    // do too. With 10 bytes left, x and y are read and z fails.
    if (!z) return false;
    out = C3dVector(*x, *y, *z);
    return true;
}

bool ReadColour(platform::ByteReader& reader, std::array<float, 3>& out) {
    C3dVector colour;
    if (!WorldReadVector(reader, colour)) return false;
    out = {colour.x, colour.y, colour.z};
    return true;
}

// Reads an int32 or a float32 into `out`; false, leaving it, at the end of the data.
template <typename Value>
bool ReadValue(platform::ByteReader& reader, Value& out) {
    // The type of the destination picks the file encoding, so changing a member between float and
    // int32_t also changes how its four bytes are interpreted.
    std::optional<Value> value;
    if constexpr (std::is_same_v<Value, float>) {
        value = reader.F32();
    } else {
        value = reader.I32();
    }
    if (!value) return false;
    out = *value;
    return true;
}

}  // namespace

// Gives a new empty object; nothing loaded into this one is copied.
std::unique_ptr<CRes> C3dWorldRes::Clone() { return std::make_unique<C3dWorldRes>(); }

bool C3dWorldRes::Load(const std::string& name) {
    // The record readers append to the lists, so a second Load on the same object would otherwise
    // add to the earlier map's objects.
    Reset();
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint32_t size = file.GetSize();
    const uint8_t* image = file.Advance(size);
    // A null image is paired with length 0, so the reader is never told that bytes lie behind a
    // null pointer.
    platform::ByteReader reader(image, image != nullptr ? size : 0);

    if (!reader.Matches(kWorldSignature, sizeof kWorldSignature)) {
        ErrorMsg(kInvalidFormatText, platform::MB_OK);
        return false;
    }

    const std::optional<uint8_t> major = reader.U8();
    const std::optional<uint8_t> minor = reader.U8();
    if (!minor) {
        ErrorMsg(kWorldDamagedFileText + name, platform::MB_OK);
        return false;
    }
    // Any minor is accepted below major 2, while major 2 stops at minor 2: 1.9 and 2.2 pass, 2.3
    // and 3.0 do not.
    const bool supported = *major < kNewestMajorVersion ||
                           (*major == kNewestMajorVersion && *minor <= kNewestMinorVersionOfMajor2);
    if (!supported) {
        ErrorMsg(kWorldUnsupportedVersionText, platform::MB_OK);
        return false;
    }
    // Must be stored before the body is read, because IsAtLeast and the record readers choose
    // their layout from these members.
    m_majorVersion = *major;
    m_minorVersion = *minor;

    // Older files omit some header fields, and this object may hold values from an earlier load,
    // so the defaults go in before the header overwrites them.
    SetDefaults();
    // No Reset is needed on this failure: the header reader adds nothing to the lists, which were
    // emptied at the start.
    if (!ReadHeader(reader)) {
        ErrorMsg(kWorldDamagedFileText + name, platform::MB_OK);
        return false;
    }
    // Needs the final angles, so it follows the header; files without light fields get the
    // direction of the default angles.
    ComputeLightDirection();
    // ReadObjects reports its own failures: an unknown type has its own text.
    if (!ReadObjects(reader, name)) {
        // Drops the objects that were read before the bad one, so callers don't see half a map.
        Reset();
        return false;
    }
    if (IsAtLeast(2, 1) && !ReadQuadTree(reader)) {
        Reset();
        ErrorMsg(kWorldDamagedFileText + name, platform::MB_OK);
        return false;
    }
    // Comes last because it writes to globals, which a failed load must leave alone.
    ApplyLightToMapEnvironment();
    return true;
}

void C3dWorldRes::Reset() {
    m_models.clear();
    m_effects.clear();
    m_sounds.clear();
    m_quadTree.clear();
}

bool C3dWorldRes::IsAtLeast(uint8_t major, uint8_t minor) const {
    // The minor counts only when the majors are equal: 2.0 is at least 1.8, but 1.9 is not at
    // least 2.1.
    return m_majorVersion > major || (m_majorVersion == major && m_minorVersion >= minor);
}

// These values repeat the member initialisers in the class, so the two sets must be changed
// together. The light direction is absent because it is derived from the angles later.
void C3dWorldRes::SetDefaults() {
    m_groundFileName.clear();
    m_attributeFileName.clear();
    m_fourthName.clear();
    m_waterLevel = 0.0f;
    m_waterType = 0;
    m_waveHeight = 1.0f;
    m_waveSpeed = 2.0f;
    m_wavePitch = 50.0f;
    m_waterAnimationSpeed = 3;
    m_lightLongitude = 45;
    m_lightLatitude = 45;
    m_diffuse = {1.0f, 1.0f, 1.0f};
    m_ambient = {0.3f, 0.3f, 0.3f};
    m_groundExtent = {-500, 500, -500, 500};
    m_renderFlag = 0;
}

bool C3dWorldRes::ReadHeader(platform::ByteReader& reader) {
    // This byte exists in exactly version 2.2 and comes ahead of the names; reading it for another
    // version would shift every name by one.
    if (m_majorVersion == 2 && m_minorVersion == 2) {
        const std::optional<uint8_t> flag = reader.U8();
        if (!flag) return false;
        m_renderFlag = *flag;
    }
    // The first name field is not kept.
    if (!ReadName(reader, kShortNameSize)) return false;
    std::optional<std::string> groundName = ReadName(reader, kShortNameSize);
    if (!groundName) return false;
    m_groundFileName = std::move(*groundName);
    // Before 1.4 this field is absent and the next 40 bytes already belong to the fourth name.
    if (IsAtLeast(1, 4)) {
        std::optional<std::string> attributeName = ReadName(reader, kShortNameSize);
        if (!attributeName) return false;
        m_attributeFileName = std::move(*attributeName);
    }
    std::optional<std::string> fourthName = ReadName(reader, kShortNameSize);
    if (!fourthName) return false;
    m_fourthName = std::move(*fourthName);

    if (!ReadWater(reader) || !ReadLight(reader)) return false;
    // A value before the extent, read and not used.
    if (IsAtLeast(1, 7) && !reader.Skip(4)) return false;
    if (IsAtLeast(1, 6)) {
        for (int32_t& bound : m_groundExtent) {
            if (!ReadValue(reader, bound)) return false;
        }
    }
    return true;
}

bool C3dWorldRes::ReadWater(platform::ByteReader& reader) {
    // Each version step appends fields: 4 bytes from 1.3, 16 more from 1.8 and 4 more from 1.9, so
    // a 1.9 file holds 24 bytes here.
    if (IsAtLeast(1, 3) && !ReadValue(reader, m_waterLevel)) return false;
    if (IsAtLeast(1, 8)) {
        if (!ReadValue(reader, m_waterType) || !ReadValue(reader, m_waveHeight) ||
            !ReadValue(reader, m_waveSpeed) || !ReadValue(reader, m_wavePitch)) {
            return false;
        }
    }
    if (IsAtLeast(1, 9) && !ReadValue(reader, m_waterAnimationSpeed)) return false;
    return true;
}

bool C3dWorldRes::ReadLight(platform::ByteReader& reader) {
    if (!IsAtLeast(1, 5)) return true;
    // The && chain evaluates left to right, which fixes the file order: two int32 angles, then
    // three floats for each colour, 32 bytes in all.
    return ReadValue(reader, m_lightLongitude) && ReadValue(reader, m_lightLatitude) &&
           ReadColour(reader, m_diffuse) && ReadColour(reader, m_ambient);
}

bool C3dWorldRes::ReadObjects(platform::ByteReader& reader, const std::string& name) {
    int32_t count = 0;
    // Zero is a valid count. Nothing is reserved from this number, so an oversized one simply
    // fails when the data runs out.
    if (!ReadValue(reader, count) || count < 0) {
        ErrorMsg(kWorldDamagedFileText + name, platform::MB_OK);
        return false;
    }
    for (int32_t index = 0; index < count; ++index) {
        int32_t type = 0;
        if (!ReadValue(reader, type)) {
            ErrorMsg(kWorldDamagedFileText + name, platform::MB_OK);
            return false;
        }
        bool read = false;
        switch (type) {
            case kModelType:
                read = ReadModel(reader);
                break;
            case kLightSourceType:
                // Light source objects are passed over and leave no entry in any list.
                read = reader.Skip(kLightSourceRecordSize);
                break;
            case kSoundType:
                read = ReadSound(reader);
                break;
            case kEffectType:
                read = ReadEffect(reader);
                break;
            default:
                // The size of an unknown record is not known, so every later
                // record would be read from the wrong place: stop here.
                ErrorMsg(kUnknownObjectText + std::to_string(type) + " : " + name, platform::MB_OK);
                return false;
        }
        if (!read) {
            ErrorMsg(kWorldDamagedFileText + name, platform::MB_OK);
            return false;
        }
    }
    return true;
}

bool C3dWorldRes::ReadModel(platform::ByteReader& reader) {
    RSW_MODEL model;
    // Older records start directly at the file name, 196 bytes against 248, and keep the struct's
    // default animation values.
    if (IsAtLeast(1, 3)) {
        std::optional<std::string> modelName = ReadName(reader, kShortNameSize);
        if (!modelName || !ReadValue(reader, model.animationType) ||
            !ReadValue(reader, model.animationSpeed) || !ReadValue(reader, model.furtherValue)) {
            return false;
        }
        model.name = std::move(*modelName);
        // NaN fails the first test as well.
        if (!(model.animationSpeed > 0.0f) || model.animationSpeed > kMaxAnimationSpeed) {
            // Speeds outside the range above 0 up to 100 become normal speed: 0, -2 and 150 turn
            // into 1, while 100 stays.
            model.animationSpeed = 1.0f;
        }
    }
    std::optional<std::string> fileName = ReadName(reader, kLongNameSize);
    // Read only if the file name was, so testing nodeName alone covers both strings.
    std::optional<std::string> nodeName = fileName ? ReadName(reader, kLongNameSize) : std::nullopt;
    if (!nodeName || !WorldReadVector(reader, model.position) || !WorldReadVector(reader, model.rotation) ||
        !WorldReadVector(reader, model.scale)) {
        return false;
    }
    model.modelFileName = std::move(*fileName);
    model.nodeName = std::move(*nodeName);
    // Appended only once every field has been read, so the list holds complete records.
    m_models.push_back(std::move(model));
    return true;
}

bool C3dWorldRes::ReadSound(platform::ByteReader& reader) {
    const bool oldForm = m_majorVersion < 2;
    // The limit shortens only the kept text; both forms still take 80 bytes per name from the
    // file.
    const size_t limit = oldForm ? kOldSoundNameLimit : kLongNameSize;
    RSW_SOUND sound;
    std::optional<std::string> soundName = ReadName(reader, kLongNameSize, limit);
    std::optional<std::string> waveName = soundName ? ReadName(reader, kLongNameSize, limit) : std::nullopt;
    if (!waveName || !WorldReadVector(reader, sound.position) || !ReadValue(reader, sound.volume) ||
        !ReadValue(reader, sound.width) || !ReadValue(reader, sound.height) ||
        !ReadValue(reader, sound.range)) {
        return false;
    }
    if (oldForm) {
        // Old records end after the range, at 188 bytes; reading a cycle here would swallow the
        // next object's type.
        sound.cycle = kOldSoundCycle;
    } else if (!ReadValue(reader, sound.cycle)) {
        return false;
    }
    sound.name = std::move(*soundName);
    sound.waveFileName = std::move(*waveName);
    m_sounds.push_back(std::move(sound));
    return true;
}

bool C3dWorldRes::ReadEffect(platform::ByteReader& reader) {
    RSW_EFFECT effect;
    std::optional<std::string> effectName = ReadName(reader, kLongNameSize);
    if (!effectName || !WorldReadVector(reader, effect.position) || !ReadValue(reader, effect.effectId) ||
        !ReadValue(reader, effect.emissionInterval)) {
        return false;
    }
    // Four int32 values close the record, bringing it to 116 bytes.
    for (int32_t& param : effect.params) {
        if (!ReadValue(reader, param)) return false;
    }
    effect.name = std::move(*effectName);
    m_effects.push_back(std::move(effect));
    return true;
}

bool C3dWorldRes::ReadQuadTree(platform::ByteReader& reader) {
    // Filled locally and moved in at the end, so HasQuadTree is true only for a complete tree. The
    // file has no node count: 1 + 4 + 16 + 64 + 256 + 1024 gives 1365 nodes of 48 bytes.
    std::vector<RSW_QUADNODE> nodes;
    nodes.reserve(kQuadTreeNodeCount);
    for (int32_t index = 0; index < kQuadTreeNodeCount; ++index) {
        RSW_QUADNODE& node = nodes.emplace_back();
        if (!WorldReadVector(reader, node.maximum) || !WorldReadVector(reader, node.minimum) ||
            !WorldReadVector(reader, node.halfSize) || !WorldReadVector(reader, node.centre)) {
            return false;
        }
    }
    m_quadTree = std::move(nodes);
    return true;
}

void C3dWorldRes::ComputeLightDirection() {
    // The up vector turned about x by the latitude, then about y by the longitude.
    const float longitude = static_cast<float>(m_lightLongitude) / 180.0f * kPi;
    const float latitude = static_cast<float>(m_lightLatitude) / 180.0f * kPi;
    // The result has unit length. Latitude 0 gives straight up (0, 1, 0) whatever the longitude;
    // the default 45 and 45 give about (0.5, 0.707, 0.5).
    m_lightDirection =
        C3dVector(SinF(latitude) * SinF(longitude), CosF(latitude), SinF(latitude) * CosF(longitude));
}

// Const because it changes only globals, which are shared by all worlds: the latest successful
// load decides their colours.
void C3dWorldRes::ApplyLightToMapEnvironment() const {
    g_mapEnvironment.m_diffuse = m_diffuse;
    g_mapEnvironment.m_mapDiffuse = m_diffuse;
    g_sceneLight.m_ambient = m_ambient;
}

// The cache receives the address of a file-level object, which lives until the program ends.
void RegisterWorldResType(CResourceCache& cache) { cache.RegisterType("rsw", "", &g_worldPrototype); }
