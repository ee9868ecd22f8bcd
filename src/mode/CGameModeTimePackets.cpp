// The packets of the server clock, the map acceptance, the return to the
// character screen, the map-wide flags, the ground attribute grid, the
// count-down clock and the camera.

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "world/CView.h"
#include "world/CWorld.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "framework/ErrorMsg.h"
#include "app/LaunchSettings.h"
#include "data/CClanInfoMgr.h"
#include "data/CMapPropertyMgr.h"
#include "mode/CGameMode.h"
#include "mode/GameSession.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/MapEnterPackets.h"
#include "mode/packets/MapEntrySteps.h"
#include "net/CMorConnection.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/C3dAttr.h"
#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

constexpr uint16_t kServerTick = 0x007F;
constexpr uint16_t kServerWaitCleared = 0x0093;
constexpr uint16_t kReturnToCharSelect = 0x00B3;
constexpr uint16_t kGroundCell = 0x0192;
constexpr uint16_t kMapType = 0x0199;
constexpr uint16_t kCountdownClock = 0x01B1;
constexpr uint16_t kNoPacketEncryption = 0x01C7;
constexpr uint16_t kSkillEntry = 0x0441;
constexpr uint16_t kServerValuePair = 0x083D;
constexpr uint16_t kCamera = 0x0A78;

// Each length counts the whole packet, its two-byte id included, so the handlers read their first
// field at offset 2. The count-down clock adds up as 2 for the id, 1 for the kind and 4 for the
// value, which makes 7.
constexpr size_t kServerTickLength = 6;
constexpr size_t kServerWaitClearedLength = 2;
constexpr size_t kReturnToCharSelectLength = 3;
constexpr size_t kGroundCellLength = 24;
constexpr size_t kMapTypeLength = 4;
constexpr size_t kCountdownClockLength = 7;
constexpr size_t kNoPacketEncryptionLength = 2;
constexpr size_t kSkillEntryLength = 4;
constexpr size_t kServerValuePairLength = 6;
constexpr size_t kCameraLength = 15;

// 0x0B20: u8 row offset at 2, s16 block at 3, then 38 shortcut slots of 7
// bytes (u8 kind, u32 id, u16 level).
constexpr uint16_t kShortcutList = 0x0B20;
// The slots begin at byte 5, after the id, the row offset and the block: 5 + 38 * 7 = 271.
constexpr size_t kShortcutListLength = 271;
constexpr size_t kShortcutListSlots = 5;
constexpr size_t kShortcutSlotBytes = 7;
constexpr int32_t kShortcutBarWnd = 36;
constexpr int32_t kShortcutWndMsgShiftRows = 143;
// Added to the difference of two row offsets before it goes to the shortcut bar. With both offsets
// in 0 to 3 the sum stays within 1 to 7 and so is not negative: stored offset 1 and current offset
// 3 give 1 - 3 + 4 = 2.
constexpr int32_t kShortcutRowCount = 4;

// 0x00B3: kind 1 goes back to the character selection.
constexpr uint8_t kReturnKindCharSelect = 1;
constexpr int32_t kTimePacketsCharSelectSubState = 5;

// 0x0199 kinds.
constexpr uint16_t kMapTypeFirstFlag = 1;
// The names do not follow the numbers: kind 2 sets the guild war flag of the world, and kind 3 the
// second PvP flag.
constexpr uint16_t kMapTypeThirdFlag = 2;
constexpr uint16_t kMapTypeSecondFlag = 3;
constexpr uint16_t kMapTypeNotice = 4;
constexpr uint16_t kMapTypeFirstFlagToo = 5;
constexpr int32_t kMsgStrMapTypeNotice = 855;
constexpr uint32_t kMapTypeNoticeColour = 0x9B9BFF;
constexpr int32_t kMapPropertyTypeFlag = 15;

// 0x01B1 kinds.
constexpr uint8_t kClockDuration = 0;
constexpr uint8_t kClockEndTime = 1;
constexpr uint8_t kClockStartTime = 2;
constexpr uint8_t kClockThirtieths = 3;
constexpr uint32_t kMillisecondsPerSecond = 1000;

constexpr char kNoPacketEncryptionText[] = "No Packet Encryption !!!";

// 0x0A78: kind 1 switches the camera information window.
constexpr uint8_t kCameraInfoToggle = 1;
constexpr uint32_t kCameraInfoColour = 0x64FFFF;

// The four bytes are the bit pattern of the float, not a number to convert: 0x3F800000 gives 1.0.
// Copying with memcpy avoids the undefined behaviour of reading an integer through a float
// pointer.
float FloatAt(const loginpacket::LoginPacketView& view, size_t offset) {
    const uint32_t bits = view.U32(offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Goes through int16_t so that the top bit is a sign: 0xFFFF becomes -1, not 65535. OnGroundCell
// needs this for its test against coordinates below zero.
int32_t SignedU16(const loginpacket::LoginPacketView& view, size_t offset) {
    return static_cast<int16_t>(view.U16(offset));
}

// Reads `count` packed shortcut slots into `slots`.
template <size_t N>
void ReadShortcutSlots(const uint8_t* bytes, size_t count, std::array<SHORTCUT_SLOT, N>& slots) {
    // Stops at the smaller of the packet's count and the array's size. Slots past that point keep
    // their old contents, which is why ApplyShortcutList clears a bank before filling it.
    for (size_t i = 0; i < count && i < N; ++i) {
        const uint8_t* slot = bytes + i * kShortcutSlotBytes;
        slots[i].m_isSkill = slot[0];
        // The id is stored low byte first: 01 02 00 00 gives 513. The top byte is widened to
        // uint32_t before its shift, because a byte of 0x80 or more would otherwise be shifted
        // into the sign bit of an int.
        slots[i].m_id =
            static_cast<int32_t>(slot[1] | slot[2] << 8 | slot[3] << 16 | uint32_t{slot[4]} << 24);
        slots[i].m_count = static_cast<int16_t>(slot[5] | slot[6] << 8);
    }
}

// Pairs each packet id with its handler. A new packet of this group needs its id, its length and
// an entry here.
constexpr PacketHandlerEntry kTimePacketHandlers[] = {
    {kMapAccept, &CGameMode::OnMapAccept},
    {kServerTick, &CGameMode::OnServerTick},
    {kServerWaitCleared, &CGameMode::OnWaitCleared},
    {kReturnToCharSelect, &CGameMode::OnReturnToCharSelect},
    {kGroundCell, &CGameMode::OnGroundCell},
    {kMapType, &CGameMode::OnMapType},
    {kCountdownClock, &CGameMode::OnCountdownClock},
    {kNoPacketEncryption, &CGameMode::OnNoPacketEncryption},
    {kSkillEntry, &CGameMode::OnSkillEntry},
    {kServerValuePair, &CGameMode::OnServerValuePair},
    {kCamera, &CGameMode::OnCamera},
    {kShortcutList, &CGameMode::OnShortcutList},
};

}  // namespace

PacketHandlerList TimePacketHandlers() { return kTimePacketHandlers; }

void CGameMode::OnMapAccept(const uint8_t* packet, int32_t length) {
    // The length is signed, so it is tested before the cast; a negative one would turn into a huge
    // size_t.
    const std::optional<MapAccept> accepted =
        length > 0 ? ParseMapAccept(packet, static_cast<size_t>(length)) : std::nullopt;
    // A packet that parses but has nameStyle set is also counted as dropped, and no map is
    // entered.
    if (!accepted || accepted->nameStyle) {
        CountDroppedPacket();
        return;
    }
    EnterAcceptedMap(*accepted);
    // The host stops the mode it runs; stopping this one too ends its
    // dispatch at once wherever it runs.
    StopRunning();
}

void CGameMode::OnServerTick(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kServerTick, kServerTickLength);
    if (!view) return;
    GetPingLog().WriteAnswer(Now());
    CClientState& state = GetClientState();
    const uint32_t tick = view->U32(2);
    // The first answer sets the server time outright, and later ones only adjust it. The counter
    // therefore goes up after this choice, not before.
    if (m_serverTickCount == 0) {
        state.SetServerTime(tick);
    } else {
        state.AdjustServerTime(tick);
    }
    ++m_serverTickCount;
    m_serverTickAnswered = 1;
    // The sample is the time from m_tickRequestTime to now, so that field must hold the moment of
    // the request this packet answers.
    state.AddLatencySample(Now() - m_tickRequestTime);
}

void CGameMode::OnWaitCleared(const uint8_t* packet, int32_t length) {
    // The packet is nothing but its id, so the view serves only as a check.
    if (!ViewPacket(packet, length, kServerWaitCleared, kServerWaitClearedLength)) return;
    m_serverWait = 0;
}

void CGameMode::OnReturnToCharSelect(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kReturnToCharSelect, kReturnToCharSelectLength);
    if (!view) return;
    // The route guide and the clan data are reset for every kind, before the kind is looked at.
    // Kinds other than 1 end after that, with the connection and the mode left alone.
    if (CNaviMgr* navi = CNaviMgr::GetInstance()) {
        navi->ResetGuide(true);
        navi->ClearRouteSearch();
        navi->m_guideState = 0;
    }
    if (CClanInfoMgr* clan = CClanInfoMgr::GetInstance()) clan->Clear();
    if (view->U8(2) != kReturnKindCharSelect) return;
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    // Stored before the switch, so that the value is already in place when the login mode is
    // started.
    GetLaunchSettings().loginFirstSubState = kTimePacketsCharSelectSubState;
    g_modeHost.Switch(MODE_LOGIN, kLoginWorld);
    StopRunning();
}

void CGameMode::OnGroundCell(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kGroundCell, kGroundCellLength);
    if (!view || m_world == nullptr || m_world->GetAttr() == nullptr) return;
    C3dAttr& grid = *m_world->GetAttr();
    const int32_t x = SignedU16(*view, 2);
    const int32_t y = SignedU16(*view, 4);
    // Valid cells run from 0 to width - 1 and height - 1: on a grid 400 wide, x = 399 passes and x
    // = 400 is ignored.
    if (x < 0 || y < 0 || x >= grid.GetGridWidth() || y >= grid.GetGridHeight()) return;
    // Only the cell's type changes. The 16 bytes after it, from offset 8 on, are not read.
    if (ATTR_CELL* cell = grid.GetCell(x, y)) cell->type = SignedU16(*view, 6);
}

void CGameMode::OnMapType(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kMapType, kMapTypeLength);
    if (!view) return;
    CClientState& state = GetClientState();
    // Starts from the default so that a flag raised by an earlier packet does not carry over. The
    // flags of the world are different: this handler sets them and does not take them back.
    state.m_mapTypeFlag = state.m_mapTypeFlagDefault;
    switch (view->U16(2)) {
        case kMapTypeFirstFlag:
        case kMapTypeFirstFlagToo:
            if (m_world != nullptr) m_world->m_isPvpMap = 1;
            break;
        case kMapTypeThirdFlag:
            if (m_world != nullptr) m_world->m_isGuildWarMap = 1;
            break;
        case kMapTypeSecondFlag:
            if (m_world != nullptr) m_world->m_isSecondPvpMap = 1;
            state.m_mapTypeFlag = 1;
            break;
        case kMapTypeNotice:
            ChatLine(MsgStr(kMsgStrMapTypeNotice), kMapTypeNoticeColour);
            break;
        default:
            break;
    }
    // Comes after the switch because it can only raise the flag: a map property other than zero
    // wins over the default, whatever kind was sent.
    if (CurMapProperty(kMapPropertyTypeFlag) != 0) state.m_mapTypeFlag = 1;
    if (state.m_serviceType != 0) {
        if (CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance()) properties->Clear();
    }
}

void CGameMode::OnCountdownClock(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kCountdownClock, kCountdownClockLength);
    if (!view) return;
    CClientState::CountdownClock& clock = GetClientState().m_countdownClock;
    const uint8_t kind = view->U8(2);
    const uint32_t value = view->U32(3);
    // The meaning of the stored value depends on the kind: a length in milliseconds, a point on
    // the local clock, or a count of thirtieths. With Now() at 500000 and a value of 60, kind 0
    // stores 60000, kind 1 stores 560000 and kind 2 stores 440000. An unknown kind leaves the
    // stored kind and value as they were.
    switch (kind) {
        case kClockDuration:
            clock.kind = kind;
            clock.value = value * kMillisecondsPerSecond;
            break;
        case kClockEndTime:
            clock.kind = kind;
            clock.value = Now() + value * kMillisecondsPerSecond;
            break;
        case kClockStartTime:
            clock.kind = kind;
            clock.value = Now() - value * kMillisecondsPerSecond;
            break;
        case kClockThirtieths:
            clock.kind = kind;
            // The 29 extra units fill up the last second: 10 gives 329, which still divides by 30
            // to 10, and the next unit down from 300 is the first to give 9.
            clock.value = 30 * value + 29;
            break;
        default:
            break;
    }
    clock.changed = true;
}

void CGameMode::OnNoPacketEncryption(const uint8_t* packet, int32_t length) {
    if (!ViewPacket(packet, length, kNoPacketEncryption, kNoPacketEncryptionLength)) return;
    ErrorMsg(kNoPacketEncryptionText, platform::MB_OK);
}

void CGameMode::OnSkillEntry(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kSkillEntry, kSkillEntryLength);
    if (!view) return;
    GetClientState().UpdateSkillEntry(view->U16(2));
}

void CGameMode::OnServerValuePair(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kServerValuePair, kServerValuePairLength);
    if (!view) return;
    GetClientState().m_serverValuePair = {SignedU16(*view, 2), SignedU16(*view, 4)};
}

void CGameMode::OnCamera(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kCamera, kCameraLength);
    if (!view) return;
    // Any kind but 1 moves the camera. The three floats at 3, 7 and 11 end exactly at the packet's
    // 15 bytes, and they are set as destinations of the view.
    if (view->U8(2) != kCameraInfoToggle) {
        if (m_view == nullptr) return;
        m_view->SetDestDistance(FloatAt(*view, 3));
        m_view->SetDestLongitude(FloatAt(*view, 7));
        m_view->SetDestLatitude(FloatAt(*view, 11));
        return;
    }
    CClientState& state = GetClientState();
    // Turns any value other than zero into 0, and zero into 1. The chat line and the window's
    // visibility below both follow the new value.
    state.m_cameraInfoOn = state.m_cameraInfoOn != 0 ? 0 : 1;
    UIWindow* window = g_windowMgr.GetWindow(kCameraInfoWnd);
    // The window is created when it is missing even if the switch goes to off; SetShow then
    // decides whether it is seen.
    if (window == nullptr) window = g_windowMgr.MakeWindow(kCameraInfoWnd);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
    ChatLine(state.m_cameraInfoOn != 0 ? "Camera Info On" : "Camera Info Off", kCameraInfoColour);
    if (window != nullptr) window->SetShow(state.m_cameraInfoOn);
}

void CGameMode::OnShortcutList(const uint8_t* packet, int32_t length) {
    const auto view = ViewPacket(packet, length, kShortcutList, kShortcutListLength);
    if (!view) return;
    // Hands over the 266 bytes after the head, which is 38 slots. The block is read as signed, the
    // row offset as 0 to 255.
    ApplyShortcutList(view->U8(2), packet + kShortcutListSlots, kShortcutListLength - kShortcutListSlots,
                      SignedU16(*view, 3));
}

void CGameMode::ApplyShortcutList(int32_t rowOffset, const uint8_t* slots, size_t size, int32_t block) {
    CClientState& state = GetClientState();
    const size_t bankSlots = CClientState::kShortcutSlotCount;
    const size_t count = size / kShortcutSlotBytes;
    // Block 0 and block 1 each replace this with the page shift of their own bank; for any other
    // block it stays 0 and no slots change.
    int32_t currentOffset = 0;
    if (block == 0) {
        state.ClearShortcutSlots();
        ReadShortcutSlots(slots, std::min(count, bankSlots), state.m_shortCutSlots);
        state.ClearQuickSlots();
        // Slots beyond the first bank go to the quick slots. The test also guards the subtraction,
        // which is unsigned and would wrap to a huge count if the packet held fewer slots than the
        // bank.
        if (count > bankSlots)
            ReadShortcutSlots(slots + bankSlots * kShortcutSlotBytes, count - bankSlots, state.m_quickSlots);
        currentOffset = state.m_shortCutPageShift1;
    } else if (block == 1) {
        // This block has no second target, so slots past the bank's size are ignored.
        state.ClearExtraShortcutSlots();
        ReadShortcutSlots(slots, std::min(count, bankSlots), state.m_shortCutSlots2);
        currentOffset = state.m_shortCutPageShift2;
    }
    // The shift that takes the bank from its current offset to the stored one.
    g_windowMgr.SendMsgIfOpen(kShortcutBarWnd, kShortcutWndMsgShiftRows,
                              rowOffset - currentOffset + kShortcutRowCount, block);
}
