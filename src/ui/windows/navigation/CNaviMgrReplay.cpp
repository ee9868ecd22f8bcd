/*
 * Saves the guide's state into a replay chunk, restores it from one, and builds and plays the
 * single guide events. Objects and links are written as descriptions by value and looked up again
 * in the map records on reading, so no pointer enters the data. ReadReplayChunk resets the guide,
 * applies each record in stored order and lets the end record open the window. Writer and reader
 * have to agree on ids, field order and widths, and the guide record has to precede the walk ends,
 * which are interpreted through it.
 */
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "net/UIReplayRecorder.h"
#include "platform/ByteStream.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"

// The guide in replays: the snapshot chunk (records of u16 id, u32 payload
// length and the payload) and the 2222 events of a guide start (910), a
// loaded target list (911) and a shown map position (912).

namespace {

constexpr int32_t kDropDownListWnd = 26;
// Fits both layouts: a chunk record starts with a u16 and a u32, an event with three u16 values,
// and each makes 6 bytes.
constexpr size_t kRecordHeaderSize = 6;
constexpr size_t kEventMapNameSize = 24;
constexpr size_t kEventGapSize = 6;

// These numbers are stored in the chunk, so changing one makes recorded chunks read differently.
enum ChunkRecord : uint16_t {
    kStart = 8000,
    kEnd = 8001,
    kZido = 8002,
    kScroll = 8003,
    kPlane = 8004,
    kAirship = 8005,
    kTargetEntry = 8006,
    kSelected = 8007,
    kGuide = 8008,
    kSpareA = 8009,
    kSpareB = 8010,
    kCompact = 8011,
    kViewMode = 8012,
    kGuideState = 8013,
    kSearchKind = 8014,
    kSearchText = 8015,
    kPictureKind = 8016,
    kShowWalk = 8017,
    kRouteCost = 8018,
    kRouteActive = 8019,
    kStepIndex = 8020,
    kWalkEnds = 8021,
    kRouteStep = 8022,
    kWindowless = 8023,
};

// The length counts the payload alone. An empty record thus takes 6 bytes, a byte record 7 and an
// integer record 10.
void Record(platform::ByteWriter& out, uint16_t id, const std::vector<uint8_t>& payload) {
    out.U16(id);
    out.U32(static_cast<uint32_t>(payload.size()));
    out.Append(payload);
}

void RecordByte(platform::ByteWriter& out, uint16_t id, bool value) {
    Record(out, id, {static_cast<uint8_t>(value ? 1 : 0)});
}

void RecordInt(platform::ByteWriter& out, uint16_t id, int32_t value) {
    platform::ByteWriter payload;
    payload.U32(static_cast<uint32_t>(value));
    Record(out, id, payload.Bytes());
}

// The length goes in front as a u16, hence the cut at 0xFFFF bytes. No terminating zero is
// written.
void ShortText(platform::ByteWriter& out, const char* text) {
    const size_t length = std::min<size_t>(std::strlen(text), 0xFFFF);
    out.U16(static_cast<uint16_t>(length));
    out.Append(std::vector<uint8_t>(text, text + length));
}

std::optional<std::string> ReadShortText(platform::ByteReader& in) {
    const std::optional<uint16_t> length = in.U16();
    if (!length) return std::nullopt;
    // Null means that fewer bytes are left than the length promises, and the text is then rejected
    // whole instead of shortened.
    const uint8_t* bytes = in.Bytes(*length);
    if (bytes == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes), *length);
}

// The seven fields that every object description starts with.
struct ObjectHead {
    int32_t type = 0;
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string name;
    std::string secondName;
    std::string ownerName;
};

// Reads in exactly the order in which DescribeObject writes. Each field is read only if the one
// before it succeeded, so a cut payload gives nullopt and never a half-filled head.
std::optional<ObjectHead> ReadObjectHead(platform::ByteReader& in) {
    ObjectHead head;
    const std::optional<int32_t> type = in.I32();
    const std::optional<int32_t> id = type ? in.I32() : std::nullopt;
    const std::optional<int32_t> x = id ? in.I32() : std::nullopt;
    const std::optional<int32_t> y = x ? in.I32() : std::nullopt;
    std::optional<std::string> name = y ? ReadShortText(in) : std::nullopt;
    std::optional<std::string> secondName = name ? ReadShortText(in) : std::nullopt;
    std::optional<std::string> ownerName = secondName ? ReadShortText(in) : std::nullopt;
    // The chain makes this one test enough: ownerName can only be set if the six fields before it
    // are, which allows the plain dereferences below.
    if (!ownerName) return std::nullopt;
    head.type = *type;
    head.id = *id;
    head.x = *x;
    head.y = *y;
    head.name = std::move(*name);
    head.secondName = std::move(*secondName);
    head.ownerName = std::move(*ownerName);
    return head;
}

// The payload copied into the low bytes of a field, at most its width.
int32_t PayloadInt(const uint8_t* payload, size_t length, int32_t old) {
    uint8_t bytes[4];
    // Starting from the old value lets a short payload replace only the bytes it has. An empty
    // payload leaves the field as it was, and bytes beyond the fourth are ignored.
    std::memcpy(bytes, &old, sizeof(bytes));
    std::memcpy(bytes, payload, std::min<size_t>(length, sizeof(bytes)));
    int32_t value = 0;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// An empty payload keeps the old value; otherwise only the first byte counts.
bool PayloadBool(const uint8_t* payload, size_t length, bool old) { return length == 0 ? old : payload[0] != 0; }

// Pads with zeros or cuts to the field size. A name of 24 bytes or more fills the 24-byte field
// and leaves no zero at its end.
void FixedName(platform::ByteWriter& out, const std::string& name, size_t size) {
    std::vector<uint8_t> field(size, 0);
    std::memcpy(field.data(), name.data(), std::min(name.size(), size));
    out.Append(field);
}

// Without a zero in the field the whole width is the name, which matches what FixedName writes for
// long names.
std::string ReadFixedName(const uint8_t* bytes, size_t size) {
    const void* zero = std::memchr(bytes, 0, size);
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : size;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

// ---- Descriptions ----

std::vector<uint8_t> CNaviMgr::DescribeObject(const CNavi_Object& object) const {
    platform::ByteWriter out;
    out.U32(static_cast<uint32_t>(object.GetType()));
    out.U32(static_cast<uint32_t>(object.GetId()));
    out.U32(static_cast<uint32_t>(object.GetPos().x));
    out.U32(static_cast<uint32_t>(object.GetPos().y));
    ShortText(out, object.GetName());
    ShortText(out, object.GetSecondName());
    const NAVI_MAP_RECORD* owner = object.GetOwnerMap();
    // An object without an owner map still writes an empty text, so that the field count stays the
    // same for the reader.
    ShortText(out, owner != nullptr ? owner->GetName() : "");
    return out.Bytes();
}

std::vector<uint8_t> CNaviMgr::DescribeLink(const CNavi_Link& link) const {
    platform::ByteWriter out;
    // The object part comes first, so ReadObjectHead can read a link too and leaves the reader at
    // the destination fields.
    out.Append(DescribeObject(link));
    out.U32(static_cast<uint32_t>(link.GetDestPos().x));
    out.U32(static_cast<uint32_t>(link.GetDestPos().y));
    ShortText(out, link.GetDestMapName());
    return out.Bytes();
}

// An empty result means there is nothing to store, and WriteReplayChunk then leaves the record
// out. Cell coordinates are not part of the description; a guide's goal cell comes back from the
// end of the stored walk.
std::vector<uint8_t> CNaviMgr::DescribeTarget(const NAVI_TARGET& target) const {
    if (!target.HasObject()) return {};
    platform::ByteWriter out;
    out.U32(static_cast<uint32_t>(target.kind));
    if (target.kind == kNaviTargetCell || target.kind == kNaviTargetMap) {
        const char* name = target.ObjectName();
        // The name has no length in front, because it runs to the end of the record.
        out.Append(std::vector<uint8_t>(name, name + std::strlen(name)));
    } else if ((target.kind == kNaviTargetNpc || target.kind == kNaviTargetMonster) && target.object != nullptr) {
        out.Append(DescribeObject(*target.object));
    }
    return out.Bytes();
}

// Inverse of DescribeTarget. Maps and objects are looked up by name in the current data, so the
// result points at existing records and owns nothing.
NAVI_TARGET CNaviMgr::ParseTargetDescription(const uint8_t* payload, size_t length) const {
    NAVI_TARGET target;
    platform::ByteReader in(payload, length);
    const std::optional<int32_t> kind = in.I32();
    if (!kind) return target;
    const uint8_t* rest = payload + in.Position();
    const size_t restLength = in.Remaining();
    if (*kind == kNaviTargetCell || *kind == kNaviTargetMap) {
        const std::string name(reinterpret_cast<const char*>(rest), restLength);
        target.map = FindMapByName(name.c_str());
        // A map name that isn't found gives a cell target with a null map.
        target.kind = target.map != nullptr ? *kind : kNaviTargetCell;
        return target;
    }
    target.kind = *kind;
    target.object = ParseObjectDescription(rest, restLength);
    return target;
}

// Finds the existing object that fits a description, or null if the payload is cut, the type is
// outside 100 to 198 and 300 to 398, or the owner map is unknown.
CNavi_Object* CNaviMgr::ParseObjectDescription(const uint8_t* payload, size_t length) const {
    platform::ByteReader in(payload, length);
    const std::optional<ObjectHead> head = ReadObjectHead(in);
    if (!head) return nullptr;
    const bool npcType = head->type >= 100 && head->type <= 198;
    if (!npcType && !(head->type >= 300 && head->type <= 398)) return nullptr;
    const NAVI_MAP_RECORD* owner = FindMapByName(head->ownerName.c_str());
    if (owner == nullptr) return nullptr;
    // Types 100 to 104 are found by cell and then have to match by name as well, so another NPC
    // now on that cell isn't taken for the recorded one. The other types are found by name on the
    // owner map.
    if (head->type <= 104) {
        CNavi_Object* npc = owner->FindNpcAt(head->x, head->y);
        return npc != nullptr && head->name == npc->GetName() ? npc : nullptr;
    }
    return owner->FindMonsterByName(head->name.c_str());
}

// Accepts types 199 to 299 only, and both the owner and the destination map have to be known;
// otherwise the link is dropped.
CNavi_Link* CNaviMgr::ParseLinkDescription(const uint8_t* payload, size_t length) const {
    platform::ByteReader in(payload, length);
    const std::optional<ObjectHead> head = ReadObjectHead(in);
    const std::optional<int32_t> destX = head ? in.I32() : std::nullopt;
    const std::optional<int32_t> destY = destX ? in.I32() : std::nullopt;
    const std::optional<std::string> destName = destY ? ReadShortText(in) : std::nullopt;
    if (!destName || head->type < 199 || head->type > 299) return nullptr;
    NAVI_MAP_RECORD* owner = FindMapByName(head->ownerName.c_str());
    NAVI_MAP_RECORD* dest = FindMapByName(destName->c_str());
    if (owner == nullptr || dest == nullptr) return nullptr;
    // A temporary that serves only as the search key; the link returned is the one that the owner
    // map's lookup finds.
    const CNavi_Link wanted(head->type, head->id, head->name.c_str(), head->secondName.c_str(), head->x, head->y,
                            owner, dest, *destX, *destY);
    return owner->FindSameLink(wanted);
}

// ---- The snapshot ----

std::vector<uint8_t> CNaviMgr::WriteReplayChunk() {
    platform::ByteWriter out;
    Record(out, kStart, {});
    RecordByte(out, kZido, m_useZido);
    RecordByte(out, kScroll, m_useScroll);
    RecordByte(out, kPlane, m_usePlane);
    RecordInt(out, kAirship, m_airshipKind);
    // Steps are stored in walking order and the reader appends them in that order. A null step is
    // left out.
    for (size_t i = 0; i < m_route.size(); ++i) {
        if (const CNavi_Link* step = GetRouteStep(static_cast<int32_t>(i))) Record(out, kRouteStep, DescribeLink(*step));
    }
    RecordInt(out, kSpareA, m_spareA);
    RecordInt(out, kSpareB, m_spareB);
    RecordByte(out, kCompact, m_compactWindow);
    RecordInt(out, kGuideState, m_guideState);
    RecordInt(out, kSearchKind, m_searchKind);
    RecordInt(out, kPictureKind, m_pictureKind);
    RecordByte(out, kShowWalk, m_showWalkPath);
    RecordInt(out, kRouteCost, m_routeCost);
    RecordByte(out, kRouteActive, m_routeActive);
    RecordInt(out, kStepIndex, m_stepIndex);
    RecordByte(out, kWindowless, m_windowless);
    RecordInt(out, kViewMode, m_viewMode);
    // No record is written for an empty text, so the reader keeps what ResetGuide left.
    if (!m_searchText.empty()) Record(out, kSearchText, std::vector<uint8_t>(m_searchText.begin(), m_searchText.end()));
    for (const NAVI_TARGET& target : m_targetList) {
        const std::vector<uint8_t> description = DescribeTarget(target);
        if (!description.empty()) Record(out, kTargetEntry, description);
    }
    if (const std::vector<uint8_t> selected = DescribeTarget(m_selected); !selected.empty()) {
        Record(out, kSelected, selected);
    }
    // Has to stay ahead of the walk ends, because RestoreGoalFromPath returns at once while
    // m_guide has no object.
    if (const std::vector<uint8_t> guide = DescribeTarget(m_guide); !guide.empty()) Record(out, kGuide, guide);
    const std::vector<PATH_CELL>& cells = m_walkPath.GetCells();
    // Just the two ends are stored, 16 bytes in all, not the cells between them. With fewer than
    // two cells there is no record and the reader doesn't set a goal.
    if (cells.size() >= 2) {
        platform::ByteWriter ends;
        ends.U32(static_cast<uint32_t>(cells.front().x));
        ends.U32(static_cast<uint32_t>(cells.front().y));
        ends.U32(static_cast<uint32_t>(cells.back().x));
        ends.U32(static_cast<uint32_t>(cells.back().y));
        Record(out, kWalkEnds, ends.Bytes());
    }
    Record(out, kEnd, {});
    return out.Bytes();
}

// Sets the goal by the kind of guide. An NPC gives its own cell, a monster or map gives the map
// with -1, -1 for no fixed cell, and only a cell target takes its coordinates from the payload.
void CNaviMgr::RestoreGoalFromPath(const uint8_t* payload, size_t length) {
    if (!m_guide.HasObject()) return;
    switch (m_guide.kind) {
        case kNaviTargetNpc:
            SetGoal(m_guide.object->GetOwnerMap(), m_guide.object->GetPos().x, m_guide.object->GetPos().y);
            break;
        case kNaviTargetMonster:
            SetGoal(m_guide.object->GetOwnerMap(), -1, -1);
            break;
        case kNaviTargetMap:
            SetGoal(m_guide.map, -1, -1);
            break;
        case kNaviTargetCell: {
            platform::ByteReader in(payload, length);
            // Skips the x and y of the first cell. With ends (10, 20) and (55, 60) the goal
            // becomes (55, 60).
            in.Skip(8);
            const std::optional<int32_t> x = in.I32();
            const std::optional<int32_t> y = x ? in.I32() : std::nullopt;
            if (y) SetGoal(m_guide.map, *x, *y);
            break;
        }
        default:
            return;
    }
    // Reached by all four kinds, since it has to run after the goal is set; an unknown kind
    // returns above without it.
    SyncWithWorld();
}

// Runs when the end record is read, as it needs the fields restored before it. A view mode other
// than 1 or 2 opens no window.
void CNaviMgr::FinishReplayChunk() {
    if (m_viewMode == 1) {
        // The chunk holds no picture or sprite names, so they are derived again from the restored
        // selection before the window is made.
        LoadTargetPicture();
        g_windowMgr.MakeWindow(kNavigationWndId);
    } else if (m_viewMode == 2) {
        ReportResult(EvaluateRoute(), kReportChat);
        if (!m_windowless) g_windowMgr.MakeWindow(kNavigationWndId);
    }
}

// Returns the number of bytes read, or -1 if the chunk doesn't open with a start record. The
// window is closed and the guide reset before that test, so a rejected chunk clears the old guide
// too.
int32_t CNaviMgr::ReadReplayChunk(const std::vector<uint8_t>& bytes) {
    g_windowMgr.DeleteWindow(kNavigationWndId);
    // Target entries and route steps are appended below, so the former guide has to be dropped
    // first.
    ResetGuide(true);
    platform::ByteReader in(bytes.data(), bytes.size());
    const std::optional<uint16_t> first = in.U16();
    // Only the header of the start record is consumed, so its payload has to stay empty; otherwise
    // the loop would read it as records.
    if (!first || *first != kStart || !in.U32()) return -1;
    while (!in.AtEnd()) {
        const std::optional<uint16_t> id = in.U16();
        const std::optional<uint32_t> length = id ? in.U32() : std::nullopt;
        if (!length) break;
        // A record that runs past the chunk ends the read there.
        const uint8_t* payload = in.Bytes(*length);
        // Records applied so far stay in force, but without an end record FinishReplayChunk
        // doesn't run.
        if (payload == nullptr) break;
        const size_t size = *length;
        switch (*id) {
            case kZido: m_useZido = PayloadBool(payload, size, m_useZido); break;
            case kScroll: m_useScroll = PayloadBool(payload, size, m_useScroll); break;
            case kPlane: m_usePlane = PayloadBool(payload, size, m_usePlane); break;
            case kAirship: m_airshipKind = PayloadInt(payload, size, m_airshipKind); break;
            case kSpareA: m_spareA = PayloadInt(payload, size, m_spareA); break;
            case kSpareB: m_spareB = PayloadInt(payload, size, m_spareB); break;
            case kCompact: m_compactWindow = PayloadBool(payload, size, m_compactWindow); break;
            case kViewMode: m_viewMode = PayloadInt(payload, size, m_viewMode); break;
            case kGuideState: m_guideState = PayloadInt(payload, size, m_guideState); break;
            case kSearchKind: m_searchKind = PayloadInt(payload, size, m_searchKind); break;
            case kPictureKind: m_pictureKind = PayloadInt(payload, size, m_pictureKind); break;
            case kShowWalk: m_showWalkPath = PayloadBool(payload, size, m_showWalkPath); break;
            case kRouteCost: m_routeCost = PayloadInt(payload, size, m_routeCost); break;
            case kRouteActive: m_routeActive = PayloadBool(payload, size, m_routeActive); break;
            case kStepIndex: m_stepIndex = PayloadInt(payload, size, m_stepIndex); break;
            case kWindowless: m_windowless = PayloadBool(payload, size, m_windowless); break;
            case kSearchText: m_searchText.assign(reinterpret_cast<const char*>(payload), size); break;
            case kTargetEntry: {
                const NAVI_TARGET target = ParseTargetDescription(payload, size);
                // An entry whose map or object isn't found is left out, so the restored list can
                // be shorter than the recorded one.
                if (target.HasObject()) m_targetList.push_back(target);
                break;
            }
            case kSelected: m_selected = ParseTargetDescription(payload, size); break;
            case kGuide: m_guide = ParseTargetDescription(payload, size); break;
            case kWalkEnds: RestoreGoalFromPath(payload, size); break;
            case kRouteStep:
                if (CNavi_Link* step = ParseLinkDescription(payload, size)) m_route.push_back(step);
                break;
            case kEnd:
                FinishReplayChunk();
                // Bytes after the end record are not read; the position tells the caller where
                // they begin.
                return static_cast<int32_t>(in.Position());
            // The payload is already consumed at this point, so a record with an unknown id is
            // skipped and the next one is read correctly.
            default:
                break;
        }
    }
    return static_cast<int32_t>(in.Position());
}

// ---- Events ----

std::vector<uint8_t> CNaviMgr::MakeGuideStartRecord(const std::string& mapName, int32_t kind, int32_t options,
                                                    bool hidden, int32_t x, int32_t y, int32_t id) {
    // Writes 54 bytes: 6 of header, 24 of map name, 6 of gap and 18 of values. PlayReplayEvent
    // reads the same layout, so the two have to change together.
    platform::ByteWriter out;
    out.U16(kReplayUIPacketId);
    out.U16(kReplayGuideStart);
    out.U16(kReplayGuideStartLength);
    FixedName(out, mapName, kEventMapNameSize);
    out.Zeros(kEventGapSize);
    out.U32(static_cast<uint32_t>(kind));
    // Only the low 8 bits of the options are kept.
    out.U8(static_cast<uint8_t>(options));
    out.U8(hidden ? 1 : 0);
    out.U32(static_cast<uint32_t>(x));
    out.U32(static_cast<uint32_t>(y));
    out.U32(static_cast<uint32_t>(id));
    return out.Bytes();
}

// Shares header, name and gap with the guide start and ends in two coordinates, which makes 44
// bytes.
std::vector<uint8_t> CNaviMgr::MakeMapPosRecord(const std::string& mapName, int32_t x, int32_t y) {
    platform::ByteWriter out;
    out.U16(kReplayUIPacketId);
    out.U16(kReplayMapPos);
    out.U16(kReplayMapPosLength);
    FixedName(out, mapName, kEventMapNameSize);
    out.Zeros(kEventGapSize);
    out.U32(static_cast<uint32_t>(x));
    out.U32(static_cast<uint32_t>(y));
    return out.Bytes();
}

// Returns false for a foreign packet id, an unknown kind or a packet that is too short; otherwise
// the result is that of the call the event leads to.
bool CNaviMgr::PlayReplayEvent(const uint8_t* packet, size_t length) {
    platform::ByteReader in(packet, length);
    const std::optional<uint16_t> id = in.U16();
    const std::optional<uint16_t> kind = id ? in.U16() : std::nullopt;
    if (!kind || *id != kReplayUIPacketId) return false;
    if (*kind == kReplayTargetList) {
        if (length < kRecordHeaderSize) return false;
        g_windowMgr.DeleteWindow(kDropDownListWnd);
        // Everything after the 6-byte header is the list itself.
        return LoadTargetListBytes(std::vector<uint8_t>(packet + kRecordHeaderSize, packet + length));
    }
    // An unknown kind gets the map position length here, which has no effect because the next line
    // rejects it. The lengths have to cover 54 and 44 bytes, as the values below are dereferenced
    // without a test of their own.
    const size_t needed = *kind == kReplayGuideStart ? kReplayGuideStartLength : kReplayMapPosLength;
    if ((*kind != kReplayGuideStart && *kind != kReplayMapPos) || length < needed) return false;
    const std::string mapName = ReadFixedName(packet + kRecordHeaderSize, kEventMapNameSize);
    // The values begin at byte 36, after the header (6), the name (24) and the gap (6).
    platform::ByteReader values(packet + kRecordHeaderSize + kEventMapNameSize + kEventGapSize,
                                length - kRecordHeaderSize - kEventMapNameSize - kEventGapSize);
    if (*kind == kReplayMapPos) {
        const int32_t x = *values.I32();
        const int32_t y = *values.I32();
        return GuideToMapPos(mapName, x, y);
    }
    // These reads follow the order of MakeGuideStartRecord: two 32-bit values would not line up if
    // the single bytes for options and hidden were read elsewhere.
    const int32_t targetKind = *values.I32();
    const uint8_t options = *values.U8();
    const bool hidden = *values.U8() != 0;
    const int32_t x = *values.I32();
    const int32_t y = *values.I32();
    const int32_t targetId = *values.I32();
    return StartNavigation(mapName, targetKind, options, hidden, x, y, targetId);
}
