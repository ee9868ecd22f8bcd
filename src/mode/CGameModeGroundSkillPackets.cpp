// Ground skill units (traps, fields, walls, graffiti) the map server places,
// and skills an actor uses on a ground cell.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "world/CWorld.h"
#include "actor/ActorRecords.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/SkillEffectLaunch.h"
#include "effect/CEffect.h"
#include "effect/CEffectMgr.h"
#include "effect/CGraffiSkill.h"
#include "effect/CMorEffect.h"
#include "effect/CSkill.h"
#include "effect/EffectLengthTable.h"
#include "effect/EffectLookups.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "resource/C3dAttr.h"

namespace {

// Shows what happens on the ground: skill units that the server places on cells, and the visuals
// and sounds of a skill used on a cell. Five generations of the placement packet go through one
// handler, which finds the UnitLayout by id, lets ReadUnitPlacement bring the fields into one
// SKILL_UNIT_RECORD and then creates or updates a CSkill or CGraffiSkill in m_world. OnGroundSkill
// informs the caster first; unless that is a monster, it goes on to the mode's own message and to
// PlayGroundSkillExtras. The caster may be null all along that path. Both handlers refuse a cell
// off the map before they change anything.
constexpr PacketHandlerEntry kGroundSkillPacketHandlers[] = {
    {0x011F, &CGameMode::OnGroundUnitPlaced}, {0x01C9, &CGameMode::OnGroundUnitPlaced},
    {0x08C7, &CGameMode::OnGroundUnitPlaced}, {0x099F, &CGameMode::OnGroundUnitPlaced},
    {0x09CA, &CGameMode::OnGroundUnitPlaced}, {0x0117, &CGameMode::OnGroundSkill},
};

// ---- Unit placement ----

// The five generations of the unit placement packet.
enum class UnitGeneration : uint8_t { Fixed16, Fixed97, Variable8C7, Variable99F, Variable9CA };

// One row per packet id. The minimum length covers every field ahead of the text, and the
// generation tells ReadUnitPlacement which fields those are.
struct UnitLayout {
    uint16_t id;
    UnitGeneration generation;
    size_t minLength;
    // A graffiti packet shorter than this is ignored.
    int32_t minGraffitiLength;
};

// The lengths are sums of the fields: 0x011F has 2 + 4 + 4 + 2 + 2 + 1 + 1 = 16 bytes, and 0x01C9
// adds a flag byte and 80 bytes of text for 97. In the variable rows the graffiti minimum is one
// more than the plain one, so graffiti has at least one byte of text.
constexpr UnitLayout kUnitLayouts[] = {
    {0x011F, UnitGeneration::Fixed16, 16, 0},      {0x01C9, UnitGeneration::Fixed97, 97, 0},
    {0x08C7, UnitGeneration::Variable8C7, 19, 20}, {0x099F, UnitGeneration::Variable99F, 22, 23},
    {0x09CA, UnitGeneration::Variable9CA, 23, 24},
};

constexpr size_t kFixedGraffitiTextSize = 80;
constexpr int32_t kGraffitiType = 176;
// Units of the 8-bit type generations below this type are not shown.
constexpr int32_t kFirstShownUnitType = 45;

// Messages of the unit objects.
constexpr int32_t kUnitMsgUnitId = 22;
constexpr int32_t kUnitMsgGraffitiText = 117;

// What one placement packet says.
struct UnitPlacement {
    SKILL_UNIT_RECORD record;
    // Taken from a flag byte in the 97-byte packet and from the unit type in the variable ones.
    // The 16-byte packet leaves it false.
    bool graffiti = false;
    std::string text;
};

const UnitLayout* FindUnitLayout(uint16_t id) {
    for (const UnitLayout& layout : kUnitLayouts)
        if (layout.id == id) return &layout;
    return nullptr;
}

bool IsVariableGeneration(UnitGeneration generation) {
    return generation != UnitGeneration::Fixed16 && generation != UnitGeneration::Fixed97;
}

// These two generations send the type in 32 bits and the others in 8. This decides both how the
// type is read and which range test applies to it.
bool HasWideUnitType(UnitGeneration generation) {
    return generation == UnitGeneration::Variable99F || generation == UnitGeneration::Variable9CA;
}

// The fields of a placement packet; nothing for a short packet, a variable
// packet whose length word lies, or a graffiti packet below its length.
std::optional<UnitPlacement> ReadUnitPlacement(const UnitLayout& layout, const uint8_t* packet,
                                               int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, layout.minLength);
    if (!reader) return std::nullopt;
    const bool variable = IsVariableGeneration(layout.generation);
    // The length word exists in the variable packets only. Reading it also moves the reader on to
    // the unit id, so it cannot be skipped for them.
    if (variable && reader->U16() != static_cast<uint32_t>(length)) return std::nullopt;
    UnitPlacement placement;
    SKILL_UNIT_RECORD& record = placement.record;
    record.unitId = static_cast<int32_t>(reader->U32());
    record.creatorId = static_cast<int32_t>(reader->U32());
    record.cellX = reader->I16();
    record.cellY = reader->I16();
    record.type = HasWideUnitType(layout.generation) ? static_cast<int32_t>(reader->U32()) : reader->U8();
    if (!variable) {
        reader->U8();  // the visible byte of the fixed generations is not used
        // Units of the fixed generations always count as visible, whatever their byte said.
        record.visible = 1;
        if (layout.generation == UnitGeneration::Fixed97) {
            placement.graffiti = reader->U8() == 1;
            // Read whether or not the flag was set; the handler uses the text for graffiti alone.
            placement.text = reader->Text(kFixedGraffitiTextSize);
        }
        return placement;
    }
    record.range = reader->U8();
    record.visible = reader->U8();
    if (layout.generation == UnitGeneration::Variable9CA) record.level = reader->U8();
    placement.graffiti = record.type == kGraffitiType;
    // Stands before RestText so that graffiti without any text is refused.
    if (placement.graffiti && length < layout.minGraffitiLength) return std::nullopt;
    placement.text = reader->RestText();
    return placement;
}

// Whether a unit of the 32-bit type generations may be created.
bool IsCreatableWideUnitType(int32_t type) {
    // The gaps are deliberate parts of the test: 1000 and everything from 3999 to 20020 is turned
    // down. A 32-bit type with its top bit set has become negative and fails all three ranges.
    return (type >= 45 && type <= 999) || (type >= 1001 && type <= 3998) || (type >= 20021 && type <= 31999);
}

void LogRefusedGroundSkillPacket(uint16_t id, int32_t length) {
    std::fprintf(stderr, "ground skill packet 0x%04X of %d bytes refused\n", id, length);
}

// ---- Skills used on a cell ----

constexpr size_t kGroundSkillLength = 18;
constexpr int32_t kActorMsgGroundSkill = 38;
constexpr int32_t kGroundModeMsgSkillVisual = 86;
constexpr int32_t kGroundModeMsgCameraEffect = 122;

constexpr float kGroundArrowSpeed = 18.0f;
constexpr int32_t kGroundCasterEffect = 886;

// The eight neighbours of the target cell, in the order the arrows fly.
constexpr int32_t kArrowNeighbours[8][2] = {{1, 0},  {1, 1},   {1, -1}, {-1, 0},
                                            {-1, 1}, {-1, -1}, {0, 1},  {0, -1}};

// The effect of skill 2317 by the caster's angle on screen: each band ends
// before its bound.
struct AngleBandEffect {
    float bound;
    int32_t effectId;
};
// The bounds must rise, because the search takes the first band whose bound lies above the angle.
// Most bands are 45 degrees wide; the first runs from 0 to 23 and shares its effect with the
// stretch from 337 to 360, as both belong to one direction.
constexpr AngleBandEffect kOverbrandBands[] = {{23.0f, 1682},  {67.0f, 1681},  {112.0f, 1680},
                                               {157.0f, 1679}, {202.0f, 1686}, {247.0f, 1685},
                                               {292.0f, 1684}, {337.0f, 1683}};
constexpr int32_t kOverbrandLastBandEffect = 1682;

void PlayGroundSkillWave(const char* waveName) {
    // Without a sound manager the skill simply stays silent.
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayWave(waveName, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}

// An effect of the manager at a world point, owned by nobody.
CEffect* LaunchGroundEffectAt(int32_t effectId, const C3dVector& point) {
    // Null when there is no manager, so callers test the result before they set a delay or scale.
    CEffectMgr* effects = CEffectMgr::GetInstance();
    if (effects == nullptr) return nullptr;
    return effects->LaunchEffect(CEffectMgr::kNoOwner, effectId, point.x, point.y, point.z, 0, -1, false);
}

void LaunchGroundEffectOnCaster(CGameActor* caster, int32_t effectId) {
    if (caster != nullptr) caster->LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
}

// An angle of 10 gives 1682, exactly 23 already gives 1681, and 340 passes all bounds and gives
// 1682 again. Outside 0 to 360 the answer is 0.
int32_t OverbrandEffectOfAngle(float angle) {
    if (angle < 0.0f) return 0;
    for (const AngleBandEffect& band : kOverbrandBands)
        if (angle < band.bound) return band.effectId;
    return angle <= 360.0f ? kOverbrandLastBandEffect : 0;
}

}  // namespace

PacketHandlerList GroundSkillPacketHandlers() { return kGroundSkillPacketHandlers; }

// ---- Unit placement ----

void CGameMode::OnGroundUnitPlaced(const uint8_t* packet, int32_t length) {
    // The id is needed to choose a layout, so its two bytes are checked here, ahead of the
    // reader's own length check.
    if (packet == nullptr || length < 2) return CountDroppedPacket();
    // Low byte first: the bytes C7 08 make 0x08C7.
    const auto id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
    const UnitLayout* layout = FindUnitLayout(id);
    if (layout == nullptr) return CountDroppedPacket();
    std::optional<UnitPlacement> placement = ReadUnitPlacement(*layout, packet, length);
    if (!placement) {
        LogRefusedGroundSkillPacket(id, length);
        return CountDroppedPacket();
    }
    SKILL_UNIT_RECORD& record = placement->record;
    if (!IsCellOnMap(record.cellX, record.cellY)) {
        std::fprintf(stderr, "ground unit %d refused: a cell off the map\n", record.unitId);
        return CountDroppedPacket();
    }

    if (placement->graffiti) {
        if (m_world == nullptr) return;
        // Graffiti takes a path of its own: it always gets a new object, and it neither enters
        // m_groundUnitIds nor passes the type tests below.
        auto* graffiti = new CGraffiSkill();
        m_world->AddSkill(graffiti);
        graffiti->SendMsg(nullptr, kUnitMsgUnitId, record.unitId, 0, 0, 0);
        // The text belongs to the local placement, so the pointer is good only during this call.
        graffiti->SendMsg(nullptr, kUnitMsgGraffitiText, reinterpret_cast<intptr_t>(placement->text.c_str()),
                          record.cellX, record.cellY, 0);
        return;
    }

    if (!IsVariableGeneration(layout->generation)) {
        m_groundUnitIds.push_back(record.unitId);
    } else {
        // A hidden unit of somebody else leaves the list (its record stays
        // hidden); a visible one joins it.
        const bool byPlayer = record.creatorId == GetClientState().m_aid;
        // A hidden unit created by the player matches neither branch and leaves the list as it is.
        if (record.visible != 0) {
            m_groundUnitIds.push_back(record.unitId);
        } else if (!byPlayer) {
            const auto found = std::find(m_groundUnitIds.begin(), m_groundUnitIds.end(), record.unitId);
            if (found != m_groundUnitIds.end()) m_groundUnitIds.erase(found);
        }
    }

    // The id list above is kept up even without a world; just the unit object needs one.
    if (m_world == nullptr) return;
    CSkill* unit = m_world->GetSkillByID(static_cast<uint32_t>(record.unitId));
    if (unit == nullptr) {
        // The type is tested only when an object would have to be created. A unit that already
        // exists gets the new record whatever its type.
        const bool creatable = HasWideUnitType(layout->generation) ? IsCreatableWideUnitType(record.type)
                                                                   : record.type >= kFirstShownUnitType;
        if (!creatable) return;
        unit = new CSkill();
        // A later packet for the same unit finds the object by this id and updates it.
        unit->SetId(record.unitId);
        m_world->AddSkill(unit);
    }
    // The 97-byte packet leaves the creator of the unit object untouched, though the record sent
    // below still carries the one it read.
    if (layout->generation != UnitGeneration::Fixed97) unit->m_creatorId = record.creatorId;
    unit->SendMsg(nullptr, CSkill::kMsgUnitRecord, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

// ---- Skills used on a cell ----

namespace {

// The point `radius` away from `centre` on the ground plane, in the
// direction `degrees` turned from the x axis about the vertical axis.
C3dVector GroundTurnedPoint(const C3dVector& centre, float radius, float degrees) {
    // Zero degrees points along x and 90 along z, so radius 10 at 90 degrees adds 10 to z. The
    // height stays that of the centre and is not looked up again.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y, centre.z + radius * std::sin(radians)};
}

// Skills 736 and 2449: level + 2 waves at the cell, 500 ms apart.
void LaunchPsychicWaves(CGameActor* caster, int32_t level, const C3dVector& cell) {
    PlayGroundSkillWave("effect\\S사이킥웨이브.wav");
    LaunchGroundEffectOnCaster(caster, kGroundCasterEffect);
    // With the reduced setting the same number of waves is launched, using another pair of
    // effects.
    const bool reduced = GetClientState().m_minEffect == 1;
    // Level 5 gives 7 waves; the last one, wave 6, starts after 3000 ms. All are created at once,
    // and the delay alone spaces them out.
    const int32_t waves = level + 2;
    for (int32_t wave = 0; wave < waves; ++wave) {
        for (const int32_t effectId : {reduced ? 1454 : 1288, reduced ? 1455 : 1289}) {
            if (CEffect* effect = LaunchGroundEffectAt(effectId, cell)) effect->SetStrDelay(500 * wave);
        }
    }
}

// Skill 2446: fifteen thorn waves around the cell, 72 degrees and 70 ms apart.
void LaunchThornWaves(const C3dVector& cell) {
    constexpr int32_t kWaveCount = 15;
    for (int32_t wave = 0; wave < kWaveCount; ++wave) {
        // Drawn once per wave, so both effects of a wave share one point. The remainder of 0 to 19
        // becomes a radius of 5 to 24.
        const float radius = static_cast<float>(EffectRandom() % 20 + 5);
        // Five steps make a full turn, so the fifteen waves go round three times; waves 0, 5 and
        // 10 share a direction and differ in their random radius.
        const C3dVector point = GroundTurnedPoint(cell, radius, 72.0f * static_cast<float>(wave));
        for (const int32_t effectId : {1465, 1622}) {
            CEffect* effect = LaunchGroundEffectAt(effectId, point);
            if (effect == nullptr) continue;
            effect->SetStrScale(0.5f);
            effect->SetStrDelay(70 * wave);
        }
    }
}

}  // namespace

C3dVector CGameMode::CellCentre(int32_t cellX, int32_t cellY) const {
    C3dVector point;
    // Fills x and z, which the height lookup below depends on.
    CellToWorld(cellX, cellY, point.x, point.z);
    const C3dAttr* attr = m_world != nullptr ? m_world->GetAttr() : nullptr;
    // Without a map y keeps the value a new C3dVector has.
    if (attr != nullptr) point.y = attr->GetHeight(point.x, point.z);
    return point;
}

float CGameMode::ViewAngleOf(const CGameActor& actor) const {
    float angle = actor.m_rotation + GetCameraRotation();
    // One subtraction is enough while both angles are below 360: 300 + 100 becomes 40. A negative
    // sum is returned as it is.
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

void CGameMode::OnGroundSkill(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kGroundSkillLength);
    if (!reader) {
        LogRefusedGroundSkillPacket(0x0117, length);
        return CountDroppedPacket();
    }
    GROUND_SKILL_INFO info;
    info.skillId = reader->U16();
    const int32_t casterId = static_cast<int32_t>(reader->U32());
    info.level = reader->I16();
    info.x = reader->I16();
    info.y = reader->I16();
    // Read to complete the record; nothing in these handlers uses it.
    info.unused = static_cast<int32_t>(reader->U32());
    if (!IsCellOnMap(info.x, info.y)) {
        std::fprintf(stderr, "ground skill %d refused: a cell off the map\n", info.skillId);
        return CountDroppedPacket();
    }

    CGameActor* caster = FindActorOrPlayer(casterId);
    if (caster != nullptr) {
        caster->SendMsg(nullptr, kActorMsgGroundSkill, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
        // Monsters stop here after their two special cases. Going on would launch the waves of
        // skill 736 a second time from PlayGroundSkillExtras.
        if (GetClientState().IsMonsterActor(caster)) {
            if (info.skillId == 712) LaunchGroundEffectOnCaster(caster, 409);
            if (info.skillId == 736) LaunchPsychicWaves(caster, info.level, CellCentre(info.x, info.y));
            return;
        }
    }
    // Also reached when the caster is unknown, so the message may carry a null caster.
    SendMsg(kGroundModeMsgSkillVisual, info.skillId, reinterpret_cast<intptr_t>(caster), info.level, 0);
    PlayGroundSkillExtras(caster, info.skillId, info.level, info.x, info.y);
}

void CGameMode::PlayGroundSkillExtras(CGameActor* caster, int32_t skillId, int32_t level, int32_t cellX,
                                      int32_t cellY) {
    const C3dVector cell = CellCentre(cellX, cellY);
    switch (skillId) {
        case 47:
            // Skills 47, 2317 and 2587 are built around the caster and do nothing without one; the
            // other cases still play their sound or cell effect.
            if (caster == nullptr) break;
            MakeArrowEffect(caster->m_pos, caster->m_pos, kGroundArrowSpeed);
            // For target cell (10, 20) the first of these arrows flies to (11, 20) and the last to
            // (10, 19), each starting at the caster.
            for (const auto& [dx, dy] : kArrowNeighbours)
                MakeArrowEffect(caster->m_pos, CellCentre(cellX + dx, cellY + dy), kGroundArrowSpeed);
            break;
        case 362:
            PlayGroundSkillWave("effect\\바실리카.wav");
            break;
        case 369:
            PlayGroundSkillWave("effect\\가스펠.wav");
            break;
        case 541:
            MakeDummyEffectLauncher(cell.x, cell.y, cell.z, 622, 200, 0);
            break;
        case 736:
        case 2449:
            LaunchPsychicWaves(caster, level, cell);
            break;
        case 739:
        case 2450:
            LaunchGroundEffectOnCaster(caster, kGroundCasterEffect);
            PlayGroundSkillWave("effect\\S클라우드킬.wav");
            break;
        case 2203:
            // The duration follows the length table, ten above the entry for effect 726, where the
            // other launchers here use fixed numbers.
            MakeDummyEffectLauncher(cell.x, cell.y, cell.z, 726, GetEffectLength(726) + 10, 0);
            break;
        case 2301:
            PlayGroundSkillWave("effect\\chaospanic.wav");
            break;
        case 2302:
            PlayGroundSkillWave("effect\\maelstrom.wav");
            break;
        case 2303:
            PlayGroundSkillWave("effect\\bloodylust.wav");
            break;
        case 2317:
            if (caster == nullptr) break;
            // The effect depends on the angle as seen on screen, so turning the camera changes
            // which one is launched for the same facing.
            if (CEffectMgr* effects = CEffectMgr::GetInstance())
                effects->LaunchEffect(caster->m_id, OverbrandEffectOfAngle(ViewAngleOf(*caster)), 0.0f, 0.0f,
                                      0.0f, 0, -1, false);
            PlayGroundSkillWave("effect\\LG_OVERBRAND.wav");
            break;
        case 2417:
            if (caster != nullptr)
                SkillEffectLaunch::AimAt(caster->LaunchEffect(863, 0.0f, 0.0f, 0.0f, 0.0f), cell);
            SendMsg(kGroundModeMsgCameraEffect, 0, 0, 0, 0);
            PlayGroundSkillWave("effect\\invisibility.wav");
            break;
        case 2422:
            PlayGroundSkillWave("effect\\안식의자장가.wav");
            if (caster != nullptr)
                SkillEffectLaunch::AimAt(caster->LaunchEffect(858, 0.0f, 0.0f, 0.0f, 0.0f), cell);
            break;
        case 2446:
            PlayGroundSkillWave("effect\\G가시나무덫.wav");
            LaunchGroundEffectOnCaster(caster, kGroundCasterEffect);
            LaunchThornWaves(cell);
            break;
        case 2483:
            PlayGroundSkillWave("effect\\G가시나무덫.wav");
            MakeDummyEffectLauncher(cell.x, cell.y, cell.z, 915, 150, 0);
            break;
        case 2518:
            LaunchGroundEffectOnCaster(caster, kGroundCasterEffect);
            // Effect 886 appears twice for this skill: on the caster through the call above and at
            // the cell here, together with 885 and 899.
            MakeDummyEffectLauncher(cell.x, cell.y, cell.z, 886, 300, 0);
            MakeDummyEffectLauncher(cell.x, cell.y, cell.z, 885, 200, 0);
            MakeDummyEffectLauncher(cell.x, cell.y, cell.z, 899, 999, 0);
            PlayGroundSkillWave("effect\\SR_RIDEINLIGHTNING.wav");
            break;
        case 2587:
            if (caster == nullptr) break;
            if (CEffectMgr* effects = CEffectMgr::GetInstance())
                effects->LaunchEffect(caster->m_id, 1232, caster->m_pos.x, caster->m_pos.y, caster->m_pos.z,
                                      0, -1, false);
            break;
        default:
            break;
    }
}
