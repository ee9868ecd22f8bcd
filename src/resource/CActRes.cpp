#include "resource/CActRes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/ErrorMsg.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

namespace {

constexpr uint16_t kVersionWithEvents = 0x0200;  // clips of 32 bytes, event ids, converted offsets
constexpr uint16_t kVersionWithEventNames = 0x0201;
constexpr uint16_t kVersionWithDelays = 0x0202;
constexpr uint16_t kVersionWithAttachPoints = 0x0203;
constexpr uint16_t kVersionWithTwoZooms = 0x0204;
constexpr uint16_t kVersionWithImageSize = 0x0205;
constexpr uint16_t kNewestVersion = 0x0205;

constexpr size_t kHeaderReservedBytes = 10;
constexpr size_t kEventNameBytes = 40;
constexpr size_t kAttachPointBytes = 16;
// The fewest bytes a motion takes: two rectangles and the clip count.
constexpr size_t kMinMotionBytes = 36;

// The size of one clip record in a file of `version`.
size_t ClipRecordBytes(uint16_t version) {
    if (version < kVersionWithEvents) return 16;
    if (version < kVersionWithTwoZooms) return 32;
    if (version < kVersionWithImageSize) return 36;
    return 44;
}

// Stores a read value; false when the read ran past the end.
template <typename T>
bool Take(std::optional<T> value, T& out) {
    if (!value) return false;
    out = *value;
    return true;
}

// A count that must be non-negative and whose records, `recordBytes` each,
// must fit in what is left of the file.
bool TakeCount(platform::ByteReader& reader, size_t recordBytes, int32_t& count) {
    if (!Take(reader.I32(), count)) return false;
    return count >= 0 && static_cast<size_t>(count) <= reader.Remaining() / recordBytes;
}

// The name after its last folder separator or drive colon. The game's code
// page is stepped character by character, so that the second byte of a
// double-byte character is never taken for a '\'.
std::string BaseName(const std::string& name) {
    const uint32_t codePage = platform::GetServices().codePage;
    size_t start = 0;
    for (size_t at = 0; at < name.size(); at = platform::NextCharOffset(codePage, name, at)) {
        const char character = name[at];
        if (character == '\\' || character == '/' || character == ':') start = at + 1;
    }
    return name.substr(start);
}

// The sprite file of an action file: the name with its last four characters
// (the dot and the extension) replaced by ".spr".
std::string CompanionSpriteName(const std::string& name) {
    const size_t keep = name.size() >= 4 ? name.size() - 4 : name.size();
    return name.substr(0, keep) + ".spr";
}

// A file that is an action file but cannot be read to its end.
void ReportIllegalFormat(const std::string& name) {
    ErrorMsg("Illegal file format", platform::MB_OK);
    ErrorMsg(name, platform::MB_OK);
}

// One offset of AdjustClipOffset, in single precision and truncated toward
// zero. A zero zoom or a result outside 32 bits keeps the offset.
int32_t ConvertOffset(int32_t offset, int32_t size, float zoom) {
    if (zoom == 0.0f) return offset;
    const float half = static_cast<float>(size / 2 + size % 2);
    const float converted = (static_cast<float>(offset) - half * zoom) / zoom;
    if (!std::isfinite(converted) || converted >= 2147483648.0f || converted < -2147483648.0f) return offset;
    return static_cast<int32_t>(converted);
}

// The one prototype the cache clones.
CActRes g_actPrototype;

}  // namespace

// What a load has read so far; it replaces the resource's content only when
// the whole file was read.
struct CActRes::ParsedFile {
    std::vector<std::vector<CMotion>> actions;
    int32_t maxClipCount = 0;
    std::vector<std::string> eventNames;
    std::vector<float> delays;

    // The companion sprite, asked of the resource cache once, on first need.
    const CSprRes* Sprite(const std::string& spriteName) {
        if (!spriteFetched) {
            sprite = dynamic_cast<const CSprRes*>(CResourceCache::GetInstance().GetResStr(spriteName));
            spriteFetched = true;
        }
        return sprite;
    }

private:
    const CSprRes* sprite = nullptr;
    bool spriteFetched = false;
};

std::unique_ptr<CRes> CActRes::Clone() { return std::make_unique<CActRes>(); }

bool CActRes::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) {
        ErrorMsg("Cannot find File : " + name, platform::MB_OK);
        return false;
    }
    m_fileName = BaseName(name);
    platform::ByteReader reader(file.Advance(0), file.GetSize());

    const uint8_t* magic = reader.Bytes(2);
    if (magic == nullptr || magic[0] != 'A' || magic[1] != 'C') {
        ReportIllegalFormat(name);
        return false;
    }
    const std::optional<uint16_t> version = reader.U16();
    const std::optional<uint16_t> actionCount = reader.U16();
    if (!version || !actionCount || !reader.Skip(kHeaderReservedBytes)) {
        ReportIllegalFormat(name);
        return false;
    }
    if (*version > kNewestVersion) {
        ErrorMsg("Unsupported Version. Content may be corrupted", platform::MB_OK);
        return false;
    }

    ParsedFile parsed;
    parsed.maxClipCount = m_maxClipCount;
    if (!ReadBody(reader, *version, *actionCount, CompanionSpriteName(name), parsed)) {
        ReportIllegalFormat(name);
        return false;
    }

    Reset();
    m_actions = std::move(parsed.actions);
    m_maxClipCount = parsed.maxClipCount;
    m_eventNames = std::move(parsed.eventNames);
    m_delays.resize(*actionCount, kDefaultDelay);
    std::copy(parsed.delays.begin(), parsed.delays.end(), m_delays.begin());
    return true;
}

bool CActRes::ReadBody(platform::ByteReader& reader, uint16_t version, uint16_t actionCount,
                       const std::string& spriteName, ParsedFile& parsed) {
    parsed.actions.resize(actionCount);
    for (std::vector<CMotion>& action : parsed.actions) {
        int32_t motionCount = 0;
        if (!TakeCount(reader, kMinMotionBytes, motionCount)) return false;
        action.resize(static_cast<size_t>(motionCount));
        for (CMotion& motion : action) {
            if (!ReadMotion(reader, version, spriteName, parsed, motion)) return false;
        }
    }
    if (version >= kVersionWithEventNames) {
        int32_t nameCount = 0;
        if (!TakeCount(reader, kEventNameBytes, nameCount)) return false;
        for (int32_t i = 0; i < nameCount; ++i) {
            const char* text = reinterpret_cast<const char*>(reader.Bytes(kEventNameBytes));
            parsed.eventNames.emplace_back(text, strnlen(text, kEventNameBytes));
        }
    }
    if (version >= kVersionWithDelays) {
        parsed.delays.resize(actionCount);
        for (float& delay : parsed.delays) {
            if (!Take(reader.F32(), delay)) return false;
        }
    }
    return true;
}

bool CActRes::ReadMotion(platform::ByteReader& reader, uint16_t version, const std::string& spriteName,
                         ParsedFile& parsed, CMotion& motion) {
    for (int32_t& value : motion.rect1) {
        if (!Take(reader.I32(), value)) return false;
    }
    for (int32_t& value : motion.rect2) {
        if (!Take(reader.I32(), value)) return false;
    }
    int32_t clipCount = 0;
    if (!TakeCount(reader, ClipRecordBytes(version), clipCount)) return false;
    motion.clipCount = clipCount;
    motion.eventId = -1;
    motion.attachCount = 0;
    parsed.maxClipCount = std::max(parsed.maxClipCount, clipCount);

    // Records beyond the first kMaxClips are read and dropped.
    motion.clips.reserve(static_cast<size_t>(std::min(clipCount, CMotion::kMaxClips)));
    for (int32_t i = 0; i < clipCount; ++i) {
        CSprClip clip;
        int32_t width = 0;
        int32_t height = 0;
        if (!ReadClip(reader, version, clip, width, height)) return false;
        if (i >= CMotion::kMaxClips) continue;
        if (version >= kVersionWithEvents && clip.spriteIndex != -1) {
            if (version >= kVersionWithImageSize) {
                AdjustClipOffset(clip, width, height, 0, 0);
            } else {
                const CSprRes* sprite = parsed.Sprite(spriteName);
                const CSprImage* image =
                    sprite ? sprite->GetImage(clip.spriteType, clip.spriteIndex) : nullptr;
                if (image)
                    AdjustClipOffset(clip, image->width, image->height, image->halvedX, image->halvedY);
            }
        }
        motion.clips.push_back(clip);
    }

    if (version >= kVersionWithEvents) {
        if (!Take(reader.I32(), motion.eventId)) return false;
        // Event ids of the first version that has them are not used.
        if (version == kVersionWithEvents) motion.eventId = -1;
    }
    if (version >= kVersionWithAttachPoints) {
        int32_t attachCount = 0;
        if (!TakeCount(reader, kAttachPointBytes, attachCount)) return false;
        motion.attachCount = attachCount;
        motion.attachPoints.resize(static_cast<size_t>(attachCount));
        for (CAttachPoint& point : motion.attachPoints) {
            if (!reader.Skip(4) || !Take(reader.I32(), point.x) || !Take(reader.I32(), point.y) ||
                !Take(reader.I32(), point.attr)) {
                return false;
            }
        }
    }
    return true;
}

bool CActRes::ReadClip(platform::ByteReader& reader, uint16_t version, CSprClip& clip, int32_t& width,
                       int32_t& height) {
    if (!Take(reader.I32(), clip.x) || !Take(reader.I32(), clip.y) || !Take(reader.I32(), clip.spriteIndex) ||
        !Take(reader.U32(), clip.flags)) {
        return false;
    }
    if (version < kVersionWithEvents) return true;

    const uint8_t* colour = reader.Bytes(clip.colour.size());
    if (colour == nullptr) return false;
    std::copy_n(colour, clip.colour.size(), clip.colour.begin());
    if (version >= kVersionWithTwoZooms) {
        if (!Take(reader.F32(), clip.zoomX) || !Take(reader.F32(), clip.zoomY)) return false;
    } else {
        if (!Take(reader.F32(), clip.zoomX)) return false;
        clip.zoomY = clip.zoomX;
    }
    if (!Take(reader.I32(), clip.angle) || !Take(reader.I32(), clip.spriteType)) return false;
    if (version >= kVersionWithImageSize) {
        if (!Take(reader.I32(), width) || !Take(reader.I32(), height)) return false;
    }
    return true;
}

void CActRes::Reset() {
    m_actions.clear();
    m_eventNames.clear();
}

const std::vector<CMotion>& CActRes::EmptyAction() {
    static const std::vector<CMotion> emptyAction;
    return emptyAction;
}

const CMotion& CActRes::EmptyMotion() {
    static const CMotion emptyMotion = [] {
        CMotion empty;
        empty.eventId = 0;
        return empty;
    }();
    return emptyMotion;
}

void CActRes::ClearFirstClipMirror(int32_t action, int32_t motion) {
    if (static_cast<uint32_t>(action) >= m_actions.size()) return;
    std::vector<CMotion>& motions = m_actions[static_cast<size_t>(action)];
    if (static_cast<uint32_t>(motion) >= motions.size()) return;
    std::vector<CSprClip>& clips = motions[static_cast<size_t>(motion)].clips;
    if (clips.empty()) return;
    clips[0].flags &= ~1u;  // bit 0: drawn mirrored
}

float CActRes::GetDelay(int32_t action) const {
    if (static_cast<uint32_t>(action) >= m_delays.size()) return kDefaultDelay;
    return m_delays[static_cast<size_t>(action)];
}

const std::string& CActRes::GetEventName(int32_t index) const {
    static const std::string emptyName;
    if (static_cast<uint32_t>(index) >= m_eventNames.size()) return emptyName;
    return m_eventNames[static_cast<size_t>(index)];
}

void CActRes::AdjustClipOffset(CSprClip& clip, int32_t width, int32_t height, int32_t halvedX,
                               int32_t halvedY) {
    const int32_t drawnWidth = halvedX ? width * 2 : width;
    const int32_t drawnHeight = halvedY ? height * 2 : height;
    clip.x = ConvertOffset(clip.x, drawnWidth, clip.zoomX);
    clip.y = ConvertOffset(clip.y, drawnHeight, clip.zoomY);
}

void RegisterActResType(CResourceCache& cache) { cache.RegisterType("act", "sprite\\", &g_actPrototype); }
