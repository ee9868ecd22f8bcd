/*
 * Shows the mercenary record and offers its dismissal and its skill window. OnCreate adds two
 * buttons and two gauges bound to fields of g_mercenaryRecord; OnDraw lays the background, the
 * values common to both companion windows and then the mercenary's own texts over one another.
 * Button clicks arrive in SendMsg as commands and go on to OnCommand, which closes, toggles,
 * redraws or removes. Unlike the homunculus window it opens no separate confirmation box of its
 * own, so its messages are not held back.
 */
#include "ui/windows/info/UIMerInfoWnd.h"

#include <ctime>
#include <string>

#include "app/CClientState.h"
#include "app/CompanionRecords.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBarGraph.h"
#include "ui/windows/info/CompanionInfoParts.h"

namespace {

using companioninfo::kModeMsgMercenary;

constexpr int32_t kMerMsgPlacement = 34;
constexpr uint32_t kMerRed = 255;
constexpr size_t kExpiryTextSize = 128;

// Message-table texts.
constexpr int32_t kMsgArcherTitle = 1181;
constexpr int32_t kMsgSwordTitle = 1182;
constexpr int32_t kMsgSpearTitle = 1183;
constexpr int32_t kMsgMonsterTitle = 1367;
constexpr int32_t kMsgExpiryLabel = 1184;
constexpr int32_t kMsgFaithLabel = 1185;
constexpr int32_t kMsgSummonLabel = 1186;
constexpr int32_t kMsgKillLabel = 1187;
constexpr int32_t kMsgExpiryFormat = 1260;
constexpr int32_t kMerMsgRemoveQuestion = 1370;

void DrawNumber(UIWindow& window, int32_t x, int32_t y, int32_t value) {
    window.DrawTextAt(x, y, std::to_string(value).c_str(), 0, 1, 14, 0, 0, 0);
}

// The expiry time as local time in the format of the message table; empty
// when the format gives nothing that fits.
std::string FormatExpiry(uint32_t expiry) {
    // The record holds the expiry as seconds since the epoch; the reentrant localtime_r turns it
    // into the player's local time in a buffer of this function.
    const auto seconds = static_cast<std::time_t>(expiry);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    char text[kExpiryTextSize];
    // strftime reads nothing but the time record and writes at most the
    // buffer, so a format from the message table cannot do harm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const size_t length = std::strftime(text, sizeof text, MsgStr(kMsgExpiryFormat), &local);
#pragma GCC diagnostic pop
    // strftime returns the length without the terminator, or 0 when the text does not fit.
    // Building the string from that length gives an empty string in the second case and leaves the
    // then undefined buffer contents unread.
    return std::string(text, length);
}

}  // namespace

UIMerInfoWnd::UIMerInfoWnd() : UIPlainFrameWnd("UIMerInfoWnd", "") {}

void UIMerInfoWnd::SaveInfo() {
    UIPlainFrameWnd::SaveInfo();
    // Adds the size to what the base class has saved; without a placement record it does nothing.
    companioninfo::SaveSize(m_placement, *this);
}

void UIMerInfoWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MercenaryRecord& record = g_mercenaryRecord;
    MakeCloseButton("", 0);
    companioninfo::AddButton(*this, "유저인터페이스\\btn_fired", 187, 44, kRemoveId);
    companioninfo::AddButton(*this, "유저인터페이스\\btn_skill", 232, 44, kSkillId);

    // The gauge gets pointers to the record's fields rather than copies, so the record has to stay
    // in place for as long as the gauge exists.
    auto addGauge = [this](int32_t y, const int32_t* value, const int32_t* maximum) {
        auto* gauge = new UIBarGraphPlayer();
        gauge->Create(85, 9);
        gauge->Move(117, y);
        gauge->SetValueSource(value, maximum);
        AddChild(gauge);
        return gauge;
    };
    m_gauge1 = addGauge(73, &record.m_gauge1, &record.m_gauge1Max);
    m_gauge2 = addGauge(88, &record.m_gauge2, &record.m_gauge2Max);
    m_defPushId = kCloseButtonId;
}

// Three blocks of ten class ids have titles of their own: 6020 gives the archer title, 6030 the
// spear title and 6040 the sword title. Other ids, including -1 for no unit, fall through to the
// monster title.
int32_t UIMerInfoWnd::TitleMessage(int32_t classId) {
    if (classId >= 6017 && classId <= 6026) return kMsgArcherTitle;
    if (classId >= 6037 && classId <= 6046) return kMsgSwordTitle;
    if (classId >= 6027 && classId <= 6036) return kMsgSpearTitle;
    return kMsgMonsterTitle;
}

void UIMerInfoWnd::OnDraw() {
    const MercenaryRecord& record = g_mercenaryRecord;
    companioninfo::DrawBackground(*this);
    companioninfo::DrawCommon(
        *this, {MsgStr(TitleMessage(record.m_classId)), record.m_status, record.m_motion, record.m_level});
    // The grey copy, one pixel to the right, must come first so that the black name lies over it
    // and the grey is left as a shadow.
    DrawTextAt(136, 24, record.m_name.c_str(), 0, 0, 12, 0x646464, 0, 0);
    DrawTextAt(135, 24, record.m_name.c_str(), 0, 0, 12, 0, 0, 0);
    DrawTextAt(100, 111, MsgStr(kMsgExpiryLabel), 0, 0, 12, 0, 0, 0);
    DrawTextAt(100, 135, MsgStr(kMsgFaithLabel), 0, 0, 12, 0, 0, 0);
    DrawTextAt(100, 159, MsgStr(kMsgSummonLabel), 0, 0, 12, 0, 0, 0);
    DrawTextAt(230, 133, MsgStr(kMsgKillLabel), 0, 0, 12, 0, 0, 0);
    // With class -1 the labels stay, but the numbers and the expiry time are left out.
    if (record.m_classId != -1) DrawUnitValues();
}

// Writes the figures beside the gauges and under or next to the labels OnDraw has placed. The
// gauges draw themselves as children; only their numbers come from here.
void UIMerInfoWnd::DrawUnitValues() {
    const MercenaryRecord& record = g_mercenaryRecord;
    const std::string gauge1 = std::to_string(record.m_gauge1) + " / " + std::to_string(record.m_gauge1Max);
    const std::string gauge2 = std::to_string(record.m_gauge2) + " / " + std::to_string(record.m_gauge2Max);
    DrawTextAt(218, 70, gauge1.c_str(), 0, 1, 14, 0, 0, 0);
    DrawTextAt(218, 85, gauge2.c_str(), 0, 1, 14, 0, 0, 0);
    const std::string expiry = FormatExpiry(record.m_expiryTime);
    DrawTextAt(155, 111, expiry.c_str(), 0, 0, 12, kMerRed, 0, 0);
    DrawNumber(*this, 170, 133, record.m_faith);
    DrawNumber(*this, 170, 157, record.m_summonCount);
    DrawNumber(*this, 245, 157, record.m_killCount);
}

intptr_t UIMerInfoWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
            return 0;
        case kWndMsgCommand:
            RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2), static_cast<int32_t>(a3),
                              static_cast<int32_t>(a4));
            // The event is recorded before the command runs, since the command may close this
            // window.
            OnCommand(static_cast<int32_t>(a1));
            return 0;
        case kMerMsgPlacement:
            // Keeps the pointer for SaveInfo and applies the placement at once; the record is not
            // copied here.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            UsePlacement(m_placement);
            return 0;
        default:
            return UIPlainFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIMerInfoWnd::OnCommand(int32_t id) {
    switch (id) {
        case kRefreshId:
            // Asking for a redraw is enough to refresh the texts, because OnDraw reads the record
            // anew.
            Invalidate();
            break;
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kSkillId:
            companioninfo::ToggleWindow(kSkillWnd);
            break;
        case kRemoveId:
            Remove();
            break;
        default:
            break;
    }
}

void UIMerInfoWnd::Remove() {
    // Only a Yes gets past this line. By then the request is sent and both windows are closed by
    // id, so the remaining steps clear global state and use no member.
    if (!companioninfo::ConfirmRemoval(kMerMsgRemoveQuestion, kModeMsgMercenary, kWindowId, kSkillWnd))
        return;
    GetClientState().ResetMercenaryInfo();
    g_mercenaryRecord.m_presence = 0;
}
