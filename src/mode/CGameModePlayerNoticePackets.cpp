// Small packets that change values of the player, the player's status
// icons and a few chat notices.

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "actor/CActorNameCard.h"
#include "app/CClientState.h"
#include "data/CCooltimer.h"
#include "mode/CGameMode.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UITransBalloonText.h"
#include "ui/windows/basic/UIBasicInfoWnd.h"

namespace {

// These lengths count the two-byte packet id. The 7 is the id, one byte at offset 2 and the 32-bit
// title id at offset 3. A handler passes its length to ViewOf before it reads, so a field added at
// the end needs a larger length here.
constexpr int32_t kTitleChangedLength = 7;
constexpr int32_t kLongValueLength = 12;
constexpr int32_t kStatusIconLength = 3;
constexpr int32_t kPlayerOptionsLength = 4;
constexpr int32_t kPlayerOptions2Length = 5;
constexpr int32_t kPlayerOptions3Length = 6;
constexpr int32_t kPlayerValueLength = 6;
constexpr int32_t kExtraSlotsLength = 4;
constexpr int32_t kNoticeIdOnlyLength = 2;
// Id, whole length, message id and colour take 2 + 2 + 2 + 4 bytes; the text argument begins at
// offset 10.
constexpr int32_t kMessageNoticeHeader = 10;
constexpr int32_t kPendingClearLength = 4;
constexpr int32_t kEchoLength = 6;
constexpr int32_t kNameTextLength = 26;
constexpr int32_t kNameTextSize = 24;

constexpr int32_t kEquipWndMsgRefresh = 60;
constexpr int32_t kInventoryWnd = 8;
constexpr int32_t kInventoryWndMsgRefresh = 23;

// The kinds of the 64-bit value packet.
constexpr uint16_t kLongBaseExp = 1;
constexpr uint16_t kLongJobExp = 2;
constexpr uint16_t kLongMoney = 20;
constexpr uint16_t kLongBaseExpNeeded = 22;
constexpr uint16_t kLongJobExpNeeded = 23;
constexpr int32_t kLongExpDebugRight = 2;
constexpr uint32_t kLongExpDebugColour = 0xF51EF5;
constexpr size_t kExpDebugLineSize = 256;

// The status icon of 0x0AF5.
constexpr int32_t kIconStatus = 184;
constexpr uint32_t kIconTime = 999999;
constexpr int32_t kIconTotal = 9999;

constexpr uint32_t kOptionNoticeColour = 0x64FFFF;
constexpr int32_t kOptionANotice = 1358;
constexpr int32_t kOptionBNotice = 2978;
constexpr int32_t kHomunAutoFeedOnNotice = 3282;
constexpr int32_t kHomunAutoFeedOffNotice = 3283;

constexpr int32_t kMaxExtraSlots = 100;
constexpr int32_t kNotice1950 = 1950;
constexpr uint32_t kNotice1950Colour = 0x0000FF;
constexpr int32_t kNoticeKindMessage = 2962;
constexpr int32_t kNoticeKind = 21;

constexpr uint16_t kEchoAnswerId = 0x0A2A;

constexpr int32_t kCooldownStartLength = 12;
constexpr int32_t kMessengerValuesLength = 10;

// The rate notice: a header of three bases and entries of 13 bytes.
constexpr int32_t kRateNoticeHeader = 16;
// One kind byte and three 32-bit values: 1 + 3 * 4 = 13.
constexpr int32_t kRateEntrySize = 13;
constexpr int32_t kRateLineCount = 3;
// Line k takes message 1933 + k as its label, so the three labels must stay consecutive in the
// message table.
constexpr int32_t kRateFirstLineMsg = 1933;
constexpr int32_t kRateFormatMsg = 3032;
constexpr uint32_t kRateBalloonColour = 0x00FFFF;
constexpr uint32_t kRateChatColour = 0x62B0FF;
constexpr char kRateChatBar[] = "==================================================================";
constexpr int32_t kRateBalloonCreateSize = 8;
constexpr int32_t kRateLayoutWidth = 640;
constexpr int32_t kRateLayoutCentre = 320;
constexpr int32_t kRateBalloonY = 51;

// The values of one rate entry, by line (1 to 3 at index 0 to 2).
using RateLineValues = std::array<int32_t, kRateLineCount>;

// The kinds a rate entry may have, with the index of each kept entry.
int32_t RateKindIndex(uint8_t kind) {
    // The returned index is a slot of the `kept` array in OnRateNotice, not the kind itself: kind
    // 3 lands in slot 2. Kind 1 and anything above 3 give -1, which the caller must test before
    // indexing.
    switch (kind) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return -1;
    }
}

// A rate value as the notice prints it: thousandths, in single precision.
double RateNumber(int32_t value) { return static_cast<double>(static_cast<float>(value) * 0.001f); }

void NoticeLine(int32_t messageId, uint32_t colour) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId), static_cast<intptr_t>(colour), 0);
}

// The two option bytes every option packet starts with.
void ApplyPlayerOptionBytes(uint8_t optionA, uint8_t optionB) {
    // Each notice is picked by adding the option byte to a base message id, so option A at 1 shows
    // message 1359 and option B at 1 shows 2979. The equipment window is told after option A is
    // stored and before option B is.
    CClientState& state = GetClientState();
    state.m_playerOptionA = optionA;
    NoticeLine(kOptionANotice + state.m_playerOptionA, kOptionNoticeColour);
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kEquipWndMsgRefresh);
    state.m_playerOptionB = optionB;
    NoticeLine(kOptionBNotice + state.m_playerOptionB, kOptionNoticeColour);
}

// The debug line of a base experience change, for accounts with the right.
void ShowBaseExpChange(int64_t value) {
    // This must run while m_baseExp still holds the old value, and only when the low halves of
    // both values differ, since their difference is the divisor below. OnLongValue makes sure of
    // both.
    const CClientState& state = GetClientState();
    // The subtraction is done on unsigned low halves, where wrapping is defined, and the result is
    // then read as signed. A loss of experience therefore gives a negative difference.
    const auto difference = static_cast<int32_t>(static_cast<uint32_t>(value) -
                                                 static_cast<uint32_t>(state.m_baseExp));
    // What was left before this change, divided by the size of the change, tells how many more
    // such gains are needed. With 1000 stored, 5000 needed and 1500 arriving, the difference is
    // 500, 4000 remain, and the line reads "500 : 1500/5000 More : 8". The division drops any
    // fraction.
    const int64_t remaining = state.m_baseExpNeeded - state.m_baseExp;
    // The one division that overflows gives the smallest value's low half.
    const int64_t more = remaining == std::numeric_limits<int64_t>::min() && difference == -1
                             ? remaining
                             : remaining / difference;
    char line[kExpDebugLineSize];
    std::snprintf(line, sizeof(line), "%" PRId64 " : %" PRId64 "/%" PRId64 " More : %d", value - state.m_baseExp,
                  value, state.m_baseExpNeeded, static_cast<int32_t>(static_cast<uint32_t>(more)));
    ChatLine(line, kLongExpDebugColour);
}

}  // namespace

void CGameMode::OnTitleChanged(const uint8_t* packet, int32_t length) {
    // Only a zero byte at offset 2 lets the change through; with any other value the stored title,
    // the name card and the equipment window stay as they are.
    const auto view = ViewOf(*this, packet, length, kTitleChangedLength);
    if (!view || view->U8(2) != 0) return;
    CClientState& state = GetClientState();
    state.m_currentTitleId = view->S32(3);
    const std::string title = state.GetTitleString(state.m_currentTitleId);
    // The name card is addressed by the player's own account id, and gets the title text looked up
    // from the id that was just stored.
    GetNameCards().SetTitleName(static_cast<uint32_t>(state.m_aid), title);
    g_windowMgr.SendMsgIfOpen(UIWindowMgr::kEquipWnd, kEquipWndMsgRefresh);
}

void CGameMode::OnLongValue(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kLongValueLength);
    if (!view) return;
    const uint16_t kind = view->U16(2);
    // The low half comes first in the packet, at offset 4, and the high half at offset 8. A low
    // half of 5 with a high half of 1 makes 4294967301. The high half is widened before the shift,
    // because shifting a 32-bit value by 32 is undefined.
    const auto value = static_cast<int64_t>((static_cast<uint64_t>(view->U32(8)) << 32) | view->U32(4));
    CClientState& state = GetClientState();
    bool stored = true;
    switch (kind) {
        case kLongBaseExp:
            // The debug line compares only the low 32 bits, as ShowBaseExpChange divides by their
            // difference. A change by an exact multiple of 2^32 therefore prints nothing but is
            // still stored. The new value is written after the call so that the line can use the
            // old one.
            if (state.CheckAidRight(kLongExpDebugRight) && value != 0 &&
                static_cast<uint32_t>(value) != static_cast<uint32_t>(state.m_baseExp))
                ShowBaseExpChange(value);
            state.m_baseExp = value;
            break;
        case kLongJobExp:
            state.m_jobExp = value;
            break;
        case kLongBaseExpNeeded:
            state.m_baseExpNeeded = value;
            break;
        case kLongJobExpNeeded:
            state.m_jobExpNeeded = value;
            break;
        case kLongMoney:
            // A pending deal is settled by the first money update: the flag is cleared and the
            // deal's items are returned before the new amount is stored. With the flag at 0, later
            // money packets leave the items alone.
            if (m_dealPending != 0) {
                m_dealPending = 0;
                state.ReturnDealItems();
            }
            // Money is kept as 32 bits, so only the low half is taken and the high half is
            // ignored.
            state.m_money = static_cast<int32_t>(view->U32(4));
            break;
        default:
            // An unknown kind changes no value and redraws no marked window, but the experience
            // bars below are still refreshed.
            stored = false;
            break;
    }
    if (stored) state.RedrawMarkedWindows();
    // The cast gives null when the window is not there or has another type, and the refresh is
    // then skipped.
    if (auto* window = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kBasicInfoWnd)))
        window->RefreshExperienceBars();
}

void CGameMode::OnStatusIcon184(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kStatusIconLength);
    if (!view) return;
    PlayerStatusList& list = GetClientState().GetPlayerStatusList();
    // Exactly 1 adds the icon; every other value, not just 0, takes away the first record of this
    // type. The fixed times are constants of the client, as the packet carries none.
    if (view->U8(2) == 1) {
        list.Append({.type = kIconStatus,
                     .endTime = kIconTime,
                     .value = 0,
                     .totalTime = kIconTotal,
                     .remainingTime = kIconTotal});
    } else {
        list.RemoveFirstIf([](const PlayerStatusRecord& record) { return record.type == kIconStatus; });
    }
    // The list is changed first, so that this refresh for the player's own account id works from
    // the new contents.
    RefreshPlayerStatus(GetClientState().m_aid);
}

void CGameMode::OnPlayerOptions(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerOptionsLength);
    if (!view) return;
    ApplyPlayerOptionBytes(view->U8(2), view->U8(3));
}

void CGameMode::OnPlayerOptions2(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerOptions2Length);
    if (!view) return;
    // The first two option bytes sit at the same offsets in all three option packets. This form
    // adds one byte for pet feeding, and OnPlayerOptions3 adds another after it.
    ApplyPlayerOptionBytes(view->U8(2), view->U8(3));
    GetClientState().OnPetAutoFeedReply(view->U8(4));
}

void CGameMode::OnPlayerOptions3(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerOptions3Length);
    if (!view) return;
    ApplyPlayerOptionBytes(view->U8(2), view->U8(3));
    CClientState& state = GetClientState();
    state.OnPetAutoFeedReply(view->U8(4));
    // Only the value 1 means on. Anything else is stored as 0 and shows the "off" notice, so the
    // stored flag and the chat line agree.
    const bool on = view->U8(5) == 1;
    state.m_homunAutoFeeding = on ? 1 : 0;
    NoticeLine(on ? kHomunAutoFeedOnNotice : kHomunAutoFeedOffNotice, kOptionNoticeColour);
}

void CGameMode::OnPlayerValue(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPlayerValueLength);
    if (!view) return;
    const int32_t value = view->S32(2);
    // Zero and negative values are ignored, which leaves the last positive value in place.
    if (value > 0) GetClientState().m_playerValueV2 = value;
}

void CGameMode::OnInventoryExtraSlots(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kExtraSlotsLength);
    if (!view) return;
    const int32_t value = view->S16(2);
    // A value above 100 is dropped without a redraw, and the old slot count stays; 100 itself is
    // accepted.
    if (value > kMaxExtraSlots) return;
    GetClientState().m_inventoryExtraSlots = static_cast<int16_t>(value);
    g_windowMgr.SendMsgIfOpen(kInventoryWnd, kInventoryWndMsgRefresh);
}

void CGameMode::OnNotice1950(const uint8_t* packet, int32_t length) {
    if (!ViewOf(*this, packet, length, kNoticeIdOnlyLength)) return;
    NoticeLine(kNotice1950, kNotice1950Colour);
}

void CGameMode::OnMessageNotice(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kMessageNoticeHeader);
    if (!view) return;
    // The smaller of the stated length and the received length bounds the text, so the stated
    // length alone cannot carry the read past the packet. With 30 stated and 24 received, the text
    // is 24 - 10 = 14 bytes.
    const int32_t whole = std::min<int32_t>(view->U16(2), length);
    const int32_t messageId = view->U16(4);
    // A packet that ends at its header is valid and gives an empty argument, for messages that
    // need no text.
    const std::string argument =
        whole > kMessageNoticeHeader ? view->Text(kMessageNoticeHeader, whole - kMessageNoticeHeader) : std::string();
    std::string text;
    // The message table supplies the format and the packet only the argument, so percent signs in
    // the server's text are not read as format codes. If the result is empty, no chat line is
    // shown.
    CheckedFormat(text, MsgStr(messageId), {argument.c_str()});
    if (text.empty()) return;
    // Message 2962 alone is sent with chat kind 21; the others use kind 0.
    const intptr_t kind = messageId == kNoticeKindMessage ? kNoticeKind : 0;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, text.c_str(), static_cast<intptr_t>(view->U32(6)), kind);
}

void CGameMode::OnPendingClear(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kPendingClearLength);
    if (!view) return;
    const uint8_t value = view->U8(2);
    // The values 1 and 2 leave the pending value untouched; every other value, 0 included, resets
    // it.
    if (value != 1 && value != 2) GetClientState().m_pendingValue = 0;
}

void CGameMode::OnEcho(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kEchoLength);
    if (!view) return;
    const uint32_t value = view->U32(2);
    // The answer is six bytes: the answer id and then the received value, each with its lowest
    // byte first. A value of 0x11223344 goes out as 2A 0A 44 33 22 11.
    SendPacket({static_cast<uint8_t>(kEchoAnswerId), static_cast<uint8_t>(kEchoAnswerId >> 8),
                static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                static_cast<uint8_t>(value >> 24)});
}

void CGameMode::OnNameText(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kNameTextLength);
    if (!view) return;
    // The name field is 24 bytes wide and follows the id directly, which accounts for the packet's
    // 26 bytes.
    m_nameText = view->Text(2, kNameTextSize);
}

void CGameMode::OnCooldownStart(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kCooldownStartLength);
    if (!view) return;
    const int32_t skillId = view->U16(2);
    const uint32_t remaining = view->U32(4);
    const uint32_t total = view->U32(8);
    std::list<SkillCooldown>& cooldowns = GetClientState().m_skillCooldownList;
    // A skill that already has a record keeps it unchanged, so a repeated packet neither restarts
    // the cooldown nor adds a second set of timers.
    const bool known = std::any_of(cooldowns.begin(), cooldowns.end(),
                                   [skillId](const SkillCooldown& record) { return record.skillId == skillId; });
    if (known) return;
    SkillCooldown record;
    record.skillId = skillId;
    // The start time works out as the moment of arrival, not the moment the skill was used; the
    // part already elapsed is handed to the timers separately. At clock 50000 with 4000 of 10000
    // left, the end is 54000, the start 50000 and the elapsed part 6000.
    record.endTime = CooldownClock() + remaining;
    record.startTime = record.endTime - remaining;
    record.totalTime = static_cast<int32_t>(total);
    const CClientState& state = GetClientState();
    // The lambda holds the record by reference, so the record's start time has to be set before
    // the first call, and the calls have to come before the record is moved into the list.
    auto timerFor = [&record, total, remaining](const ShortcutWindowEntry& slot) {
        return std::make_unique<CCooltimer>(slot.m_slot, slot.m_x, slot.m_y, static_cast<int32_t>(total),
                                            record.startTime, static_cast<int32_t>(total - remaining), 0);
    };
    // A skill can sit in several slots, and each matching slot gets its own timer. The two lists
    // of slots fill separate timer lists of the same record.
    for (const ShortcutWindowEntry& slot : state.m_shortCutList)
        if (slot.m_skillId == skillId) record.barTimers.push_back(timerFor(slot));
    for (const ShortcutWindowEntry& slot : state.m_quickSlotList)
        if (slot.m_skillId == skillId) record.quickTimers.push_back(timerFor(slot));
    // The record owns its timers through unique pointers, so it is moved rather than copied. A
    // record is stored even when no slot shows the skill.
    cooldowns.push_back(std::move(record));
}

void CGameMode::OnRateNotice(const uint8_t* packet, int32_t length) {
    // The short form of 0x08CB carries no bases: only the value copy runs.
    CClientState& state = GetClientState();
    // The copy happens before any length check, so it runs for both packet ids and also when no
    // notice follows.
    state.m_skillWndValues[1] = state.m_skillWndValues[0];
    const auto view = ActorPacketView::Of(packet, length, kRateNoticeHeader);
    if (!view) return;
    const int32_t whole = std::min<int32_t>(view->U16(2), length);
    // Only whole entries count: 45 bytes give (45 - 16) / 13 = 2, and the 3 bytes left over are
    // ignored. A stated length below the header gives 0 and ends the handler.
    const int32_t count = whole >= kRateNoticeHeader ? (whole - kRateNoticeHeader) / kRateEntrySize : 0;
    if (count <= 0) return;
    // The last entry of each of the kinds 0, 2 and 3; a missing kind is 0.
    std::array<RateLineValues, 3> kept{};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t offset = kRateNoticeHeader + i * kRateEntrySize;
        const int32_t index = RateKindIndex(view->U8(offset));
        if (index < 0) continue;
        kept[static_cast<size_t>(index)] = {view->S32(offset + 1), view->S32(offset + 9), view->S32(offset + 5)};
    }
    const RateLineValues bases = {view->S32(4), view->S32(12), view->S32(8)};
    std::array<std::string, kRateLineCount> lines;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string values;
        // The arguments must follow the order of the message's placeholders: base, kind 0, kind 3,
        // character name, kind 2. That is why slot 2 of `kept` comes before slot 1.
        CheckedFormat(values, MsgStr(kRateFormatMsg),
                      {RateNumber(bases[k]), RateNumber(kept[0][k]), RateNumber(kept[2][k]),
                       state.m_charName.c_str(), RateNumber(kept[1][k])});
        lines[k] = std::string(MsgStr(kRateFirstLineMsg + static_cast<int32_t>(k))) + values;
    }
    m_announceBalloonTime = Now();
    UITransBalloonText* balloon = GetAnnounceBalloon();
    // The balloon is made once, handed to the window manager and remembered in m_announceBalloon;
    // while GetAnnounceBalloon returns it, later notices reuse it.
    if (balloon == nullptr) {
        balloon = new UITransBalloonText();
        balloon->Create(kRateBalloonCreateSize, kRateBalloonCreateSize);
        g_windowMgr.AddWindowAtBack(balloon);
        m_announceBalloon = balloon;
    }
    balloon->SetColoredText(lines[0].c_str(), kRateBalloonColour);
    balloon->AddColoredLine(lines[1].c_str(), kRateBalloonColour);
    balloon->AddColoredLine(lines[2].c_str(), kRateBalloonColour);
    // The width is read after all three lines are set. On a screen 1024 wide, a balloon of 200
    // gets x = 192 - 100 + 320 = 412, which puts its middle at 512, the screen's centre.
    balloon->Move((g_windowMgr.m_screenWidth - kRateLayoutWidth) / 2 - balloon->m_width / 2 + kRateLayoutCentre,
                  kRateBalloonY);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, kRateChatBar, static_cast<intptr_t>(kRateChatColour), 0);
    for (const std::string& line : lines)
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, line.c_str(), static_cast<intptr_t>(kRateChatColour), 0);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, kRateChatBar, static_cast<intptr_t>(kRateChatColour), 0);
}

void CGameMode::OnMessengerValues(const uint8_t* packet, int32_t length) {
    const auto view = ViewOf(*this, packet, length, kMessengerValuesLength);
    if (!view) return;
    CClientState& state = GetClientState();
    // The signed 32-bit number at offset 2 selects the entry, and both 16-bit values of that entry
    // are replaced together before the window is refreshed.
    state.m_messengerValues[view->S32(2)] = {view->U16(6), view->U16(8)};
    state.RefreshMessengerGroupWnd();
}

// The id is in the handler table with a handler that does nothing, so the packet is accepted
// without effect.
void CGameMode::OnEmptyPacket0AC3(const uint8_t* /*packet*/, int32_t /*length*/) {}

// ---- The handler list ----

namespace {

// Both 0x097B and 0x08CB lead to OnRateNotice, which tells the short form by its length and not by
// its id.
constexpr PacketHandlerEntry kPlayerNoticePacketHandlers[] = {
    {0x0A2F, &CGameMode::OnTitleChanged},   {0x0ACB, &CGameMode::OnLongValue},
    {0x0AF5, &CGameMode::OnStatusIcon184},  {0x0A95, &CGameMode::OnPlayerOptions},
    {0x0AA8, &CGameMode::OnPlayerOptions2}, {0x0ADC, &CGameMode::OnPlayerOptions3},
    {0x0ADE, &CGameMode::OnPlayerValue},    {0x0B18, &CGameMode::OnInventoryExtraSlots},
    {0x08CE, &CGameMode::OnNotice1950},     {0x0A6F, &CGameMode::OnMessageNotice},
    {0x096B, &CGameMode::OnPendingClear},   {0x0A29, &CGameMode::OnEcho},
    {0x01E6, &CGameMode::OnNameText},       {0x0AC3, &CGameMode::OnEmptyPacket0AC3},
    {0x0A3A, &CGameMode::OnCooldownStart},  {0x097B, &CGameMode::OnRateNotice},
    {0x08CB, &CGameMode::OnRateNotice},     {0x0ABD, &CGameMode::OnMessengerValues},
};

}  // namespace

PacketHandlerList PlayerNoticePacketHandlers() { return kPlayerNoticePacketHandlers; }
