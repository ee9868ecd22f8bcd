/*
 * Pairs packet ids with the CGameMode members that handle them and hands the pairs out as a
 * read-only view. The table is fixed at compile time and holds no game state, so what a packet
 * changes is decided entirely in the handlers. Rows are grouped by topic and not sorted by id, so
 * a lookup must not rely on their order: 0x02EE, for instance, stands before 0x02ED.
 */
#include "mode/ActorPacketHandlers.h"

#include <array>

#include "mode/CGameMode.h"

namespace {

// The array takes its element type and size from the rows, so a new packet needs only a new row
// and no count to update; each row must spell out PacketHandlerEntry for that deduction to work.
// An id appears once, but a handler may appear several times: 0x008A, 0x02E1 and 0x08C8 all lead
// to OnActorActionPacket, and 0x07F9 and 0x0857 both lead to OnActorStandEntryE. Changing such a
// handler therefore affects every id that shares it.
constexpr std::array kActorPacketHandlers{
    // Appearance and vanish.
    PacketHandlerEntry{0x0078, &CGameMode::OnActorStandEntryA},
    PacketHandlerEntry{0x0079, &CGameMode::OnActorSpawnEntryA},
    PacketHandlerEntry{0x007C, &CGameMode::OnNpcSpawnEntry},
    PacketHandlerEntry{0x01D8, &CGameMode::OnActorStandEntryB},
    PacketHandlerEntry{0x01D9, &CGameMode::OnActorSpawnEntryB},
    PacketHandlerEntry{0x022A, &CGameMode::OnActorStandEntryC},
    PacketHandlerEntry{0x022B, &CGameMode::OnActorSpawnEntryC},
    PacketHandlerEntry{0x02EE, &CGameMode::OnActorStandEntryD},
    PacketHandlerEntry{0x02ED, &CGameMode::OnActorSpawnEntryD},
    PacketHandlerEntry{0x07F9, &CGameMode::OnActorStandEntryE},
    PacketHandlerEntry{0x0857, &CGameMode::OnActorStandEntryE},
    PacketHandlerEntry{0x07F8, &CGameMode::OnActorSpawnEntryE},
    PacketHandlerEntry{0x0858, &CGameMode::OnActorSpawnEntryE},
    PacketHandlerEntry{0x007B, &CGameMode::OnActorMoveEntryA},
    PacketHandlerEntry{0x01DA, &CGameMode::OnActorMoveEntryB},
    PacketHandlerEntry{0x022C, &CGameMode::OnActorMoveEntryC},
    PacketHandlerEntry{0x02EC, &CGameMode::OnActorMoveEntryD},
    PacketHandlerEntry{0x07F7, &CGameMode::OnActorMoveEntryD},
    PacketHandlerEntry{0x0856, &CGameMode::OnActorMoveEntryD},
    PacketHandlerEntry{0x0080, &CGameMode::OnActorVanish},
    // Movement and position.
    PacketHandlerEntry{0x0086, &CGameMode::OnActorMove},
    PacketHandlerEntry{0x0087, &CGameMode::OnPlayerMove},
    PacketHandlerEntry{0x01FF, &CGameMode::OnActorSnapPosition},
    PacketHandlerEntry{0x009C, &CGameMode::OnActorDirection},
    // Actions, look and condition.
    PacketHandlerEntry{0x008B, &CGameMode::OnActorActionRecord},
    PacketHandlerEntry{0x00C0, &CGameMode::OnActorEmotion},
    PacketHandlerEntry{0x010C, &CGameMode::OnActorSpecialEffect},
    PacketHandlerEntry{0x0119, &CGameMode::OnActorStateChange},
    PacketHandlerEntry{0x0229, &CGameMode::OnActorStateChangeLong},
    PacketHandlerEntry{0x0131, &CGameMode::OnShopSign},
    PacketHandlerEntry{0x0132, &CGameMode::OnShopSignRemoved},
    PacketHandlerEntry{0x0139, &CGameMode::OnAttackRange},
    PacketHandlerEntry{0x0148, &CGameMode::OnActorResurrection},
    PacketHandlerEntry{0x01AA, &CGameMode::OnPetTalk},
    PacketHandlerEntry{0x01AB, &CGameMode::OnActorMarkValue},
    PacketHandlerEntry{0x01B0, &CGameMode::OnActorJobLook},
    PacketHandlerEntry{0x01B4, &CGameMode::OnActorGuildEmblem},
    PacketHandlerEntry{0x01B9, &CGameMode::OnActorCastCancel},
    PacketHandlerEntry{0x02F2, &CGameMode::OnPlayerCastCancel},
    PacketHandlerEntry{0x02F0, &CGameMode::OnPlayerProgressBar},
    PacketHandlerEntry{0x09D1, &CGameMode::OnActorProgressBar},
    // Hit points of others.
    PacketHandlerEntry{0x02E0, &CGameMode::OnActorHp},
    PacketHandlerEntry{0x0A0E, &CGameMode::OnActorHpLong},
    PacketHandlerEntry{0x0106, &CGameMode::OnPartyMemberHp},
    PacketHandlerEntry{0x080E, &CGameMode::OnPartyMemberHpLong},
    // Names and ground objects.
    PacketHandlerEntry{0x0095, &CGameMode::OnActorName},
    PacketHandlerEntry{0x02DD, &CGameMode::OnActorWordValue},
    PacketHandlerEntry{0x02EF, &CGameMode::OnActorSecondValue},
    PacketHandlerEntry{0x00A1, &CGameMode::OnGroundItemVanish},
    PacketHandlerEntry{0x0120, &CGameMode::OnGroundSkillVanish},
    PacketHandlerEntry{0x0191, &CGameMode::OnGroundSkillText},
    PacketHandlerEntry{0x01AC, &CGameMode::OnGroundSkillEffect},
    // Actions, ranks, marked ids and the map type.
    PacketHandlerEntry{0x008A, &CGameMode::OnActorActionPacket},
    PacketHandlerEntry{0x02E1, &CGameMode::OnActorActionPacket},
    PacketHandlerEntry{0x08C8, &CGameMode::OnActorActionPacket},
    PacketHandlerEntry{0x019A, &CGameMode::OnRankChange},
    PacketHandlerEntry{0x0220, &CGameMode::OnMarkedId},
    PacketHandlerEntry{0x01D6, &CGameMode::OnMapTypeChange},
};

}  // namespace

// The span points into the constant array, which lives as long as the program, so callers may keep
// it without copying. It carries the row count with it, and its const elements keep callers from
// changing the table.
std::span<const PacketHandlerEntry> ActorPacketHandlers() { return kActorPacketHandlers; }
