// The roulette board: its prize list, the answers to opening it, spinning,
// taking the prize and closing it, and the counters the server updates.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/feature1/CRoulletteMgr.h"
#include "ui/windows/feature1/UIRoulletteWnd.h"

namespace {

// Turns the server's roulette packets into changes of the one shared CRoulletteMgr and of the
// board window, 269. A handler checks the length and the manager first, then reads the fields
// strictly in packet order, because the reader moves on with each read. OnRouletteInfo sets stage,
// column, prize and counters; if the prize list is still empty it asks for it and leaves the
// opening of the window to OnRouletteBoard, which receives that list. OnRouletteResult starts a
// spin, and OnRoulettePrize and OnRouletteClose end a round with Reset.
constexpr PacketHandlerEntry kRoulettePacketHandlers[] = {
    {0x0A1C, &CGameMode::OnRouletteBoard},  {0x0A1A, &CGameMode::OnRouletteInfo},
    {0x0A20, &CGameMode::OnRouletteResult}, {0x0A22, &CGameMode::OnRoulettePrize},
    {0x0A1E, &CGameMode::OnRouletteClose},  {0x0A33, &CGameMode::OnRouletteCoin},
};

constexpr size_t kRouletteBoardHead = 8;
// Two 32-bit halves of the key, a 16-bit amount and 2 skipped bytes: 4 + 4 + 2 + 2 = 12.
constexpr size_t kRouletteBoardEntrySize = 12;
constexpr size_t kRouletteBoardEntryCount = 42;
// 2 bytes of packet id, result 1, skipped value 4, stage 1, column 1, prize id 4 and three
// counters of 4 make 25.
constexpr size_t kRouletteInfoLength = 25;
// Stage and column take 2 bytes each here, not 1 as in the info packet: 2 + 1 + 2 + 2 + 4 + 12 =
// 23.
constexpr size_t kRouletteResultLength = 23;
constexpr size_t kRoulettePrizeLength = 7;
constexpr size_t kRouletteCloseLength = 3;
constexpr size_t kRouletteCoinLength = 7;

constexpr uint16_t kRoulettePrizeListRequest = 0x0A1B;
constexpr int32_t kRouletteBoardWndId = 269;
constexpr int32_t kRouletteWndMsgRedraw = 60;
// As a column in the info packet this means that no cell is marked, so neither the flag nor the
// highlight is set.
constexpr uint8_t kRouletteNoColumn = 255;

// The spin starts at the right end of the row: x = 461.
constexpr int32_t kRouletteSpinStartX = 461;
constexpr int32_t kRouletteCellOriginX = 173;
constexpr int32_t kRouletteRowOriginY = 341;

constexpr uint32_t kRouletteRefusalColour = 0x6464FF;
constexpr uint32_t kRouletteSpinNoticeColour = 0x64FFFF;
constexpr int32_t kMsgStrOpenRefused = 2632;
constexpr int32_t kMsgStrCloseRefused = 2633;
// Indexed by result - 1. The 0 holds the place of result 3, so that result 4 still finds 2693 at
// index 3.
constexpr int32_t kMsgStrSpinResults[] = {2634, 2635, 0, 2693, 2700};  // results 1 to 5; 3 is a spin
constexpr int32_t kMsgStrPrizeResults[] = {2636, 2637, 2638};            // results 1 to 3

void RouletteNotice(int32_t messageId, uint32_t colour) { chatout::Line(MsgStr(messageId), colour); }

void MakeRouletteBoardWindow() {
    if (!g_windowMgr.IsWindowOpen(kRouletteBoardWndId)) g_windowMgr.MakeWindow(kRouletteBoardWndId);
}

// Each stage shifts its row one cell to the right, so stage 2, column 3 has the same x as stage 0,
// column 5: five pitches past 173.
int32_t RouletteCellX(int32_t stage, int32_t column) { return (stage + column) * CRoulletteMgr::kCellPitch + kRouletteCellOriginX; }
// Stage 0 lies at y = 341, and stage 2 two row pitches less than that.
int32_t RouletteRowY(int32_t stage) { return kRouletteRowOriginY - CRoulletteMgr::kRowPitch * stage; }

// The info and the result packet both end with these 12 bytes, so the reader must already stand
// just behind the prize id.
void ReadRouletteCounters(CRoulletteMgr& roulette, PacketFieldReader& reader) {
    roulette.m_counterA = reader.I32();
    roulette.m_counterB = reader.I32();
    roulette.m_counterC = reader.I32();
}

}  // namespace

PacketHandlerList RoulettePacketHandlers() { return kRoulettePacketHandlers; }

// At most 42 entries, and only the whole ones the packet holds.
void CGameMode::OnRouletteBoard(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kRouletteBoardHead);
    CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
    if (!reader || roulette == nullptr) return CountDroppedPacket();
    reader->Skip(4);
    // The unsigned subtraction relies on the head check above, as a length under 8 would wrap. A
    // length of 100 leaves 92 bytes, which is 7 whole entries with 8 bytes ignored.
    const size_t count = std::min(kRouletteBoardEntryCount, (static_cast<size_t>(length) - kRouletteBoardHead) / kRouletteBoardEntrySize);
    for (size_t n = 0; n < count; ++n) {
        // The low half is read in its own statement because the operands of | have no fixed order
        // of evaluation. A low half of 5 and a high half of 1 give 0x100000005.
        const uint64_t low = reader->U32();
        const uint64_t key = static_cast<uint64_t>(reader->U32()) << 32 | low;
        const uint16_t amount = reader->U16();
        reader->Skip(2);
        roulette->AddPrizeItem(key, amount);
    }
    // OnRouletteInfo may have named the prize while the list was still empty, so the choice is
    // repeated now that the entries are in.
    roulette->SelectPrizeById(roulette->m_selectedPrizeId);
    if (roulette->m_prizePending != 0) roulette->SetStage(static_cast<uint16_t>(roulette->m_column), 1, 0);
    MakeRouletteBoardWindow();
}

void CGameMode::OnRouletteInfo(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRouletteInfoLength);
    CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
    if (!reader || roulette == nullptr) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    // Only result 1 prints a text; other results above 0 end quietly and leave the manager as it
    // was.
    if (result == 1) return RouletteNotice(kMsgStrOpenRefused, kRouletteRefusalColour);
    if (result != 0) return;
    reader->Skip(4);  // a value the client does not use
    // The stage is stored before SetStage and the highlight below, whose position is worked out
    // from m_stage.
    roulette->m_stage = reader->U8();
    const uint8_t column = reader->U8();
    roulette->SelectPrizeById(reader->I32());
    ReadRouletteCounters(*roulette, *reader);
    roulette->SetStage(column, column != kRouletteNoColumn ? 1 : 0, 0);
    if (column != kRouletteNoColumn)
        roulette->SetHighlightRect(RouletteCellX(roulette->m_stage, column), RouletteRowY(roulette->m_stage), RouletteOffsetX(),
                                   RouletteOffsetY());
    // No window is made on this path: the state above is kept, and OnRouletteBoard opens the
    // window once the list arrives.
    if (roulette->m_prizeList.empty()) {
        // The id goes out low byte first: 0x1B, then 0x0A.
        SendPacket({static_cast<uint8_t>(kRoulettePrizeListRequest & 0xFF), static_cast<uint8_t>(kRoulettePrizeListRequest >> 8)});
        return;
    }
    MakeRouletteBoardWindow();
}

void CGameMode::OnRouletteResult(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRouletteResultLength);
    CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
    if (!reader || roulette == nullptr) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    // Results 0 and 3 carry the same fields and both spin; 3 differs only in the last argument of
    // SetStage.
    if (result == 0 || result == 3) {
        roulette->m_stage = reader->U16();
        const uint16_t column = reader->U16();
        roulette->SelectPrizeById(reader->I32());
        ReadRouletteCounters(*roulette, *reader);
        roulette->SetStage(column, 0, result == 3 ? 1 : 0);
        roulette->StartSpin(kRouletteSpinStartX, RouletteRowY(roulette->m_stage), RouletteOffsetX(), RouletteOffsetY());
        return;
    }
    // Result 0 has left above, so result - 1 cannot fall below the table; results over 5 are
    // ignored.
    if (result < 1 || result > std::size(kMsgStrSpinResults)) return;
    RouletteNotice(kMsgStrSpinResults[result - 1], kRouletteSpinNoticeColour);
    // A refused spin lets the player ask again.
    if (UIRoulletteWnd* window = OpenRoulletteWnd()) window->SetStartEnabled(1);
}

void CGameMode::OnRoulettePrize(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRoulettePrizeLength);
    CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
    if (!reader || roulette == nullptr) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    if (result == 0) {
        roulette->SelectPrizeById(reader->I32());
        roulette->SetStage(0, 0, 0);
        // The prize is selected before the round is reset. The window stays open and is only
        // redrawn, unlike in OnRouletteClose.
        roulette->Reset();
        g_windowMgr.SendMsgIfOpen(kRouletteBoardWndId, kRouletteWndMsgRedraw);
        return;
    }
    // Result 0 returned above, so the index starts at 0: result 3 gives 2638, and 4 or more prints
    // nothing.
    if (result <= std::size(kMsgStrPrizeResults)) RouletteNotice(kMsgStrPrizeResults[result - 1], kRouletteRefusalColour);
}

void CGameMode::OnRouletteClose(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRouletteCloseLength);
    CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
    if (!reader || roulette == nullptr) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    if (result == 1) return RouletteNotice(kMsgStrCloseRefused, kRouletteRefusalColour);
    // The window is deleted on result 0 alone; after a refusal the board and its state stay.
    if (result != 0) return;
    roulette->Reset();
    if (g_windowMgr.IsWindowOpen(kRouletteBoardWndId)) g_windowMgr.DeleteWindow(kRouletteBoardWndId);
}

void CGameMode::OnRouletteCoin(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kRouletteCoinLength);
    CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
    if (!reader || roulette == nullptr) return CountDroppedPacket();
    const uint8_t kind = reader->U8();
    const int32_t value = reader->I32();
    // Kinds 0, 1 and 2 follow the order in which ReadRouletteCounters reads the counters. Another
    // kind changes none of them, though the redraw is still sent.
    if (kind == 0) roulette->m_counterA = value;
    if (kind == 1) roulette->m_counterB = value;
    if (kind == 2) roulette->m_counterC = value;
    g_windowMgr.SendMsgIfOpen(kRouletteBoardWndId, kRouletteWndMsgRedraw);
}
