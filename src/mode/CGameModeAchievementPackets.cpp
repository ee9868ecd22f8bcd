// Achievements (the list at map entry, a single achievement's progress or
// completion, the answer to a reward request) and the texts of actor name
// cards.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "actor/CActorNameCard.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "data/CAchievementMgr.h"
#include "mode/CGameMode.h"
#include "mode/ChatPacketOutput.h"
#include "mode/ModeInternals.h"
#include "mode/PacketDispatchTable.h"
#include "mode/packets/PacketFieldReader.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UITransBalloonText.h"

namespace {

// Each entry ties a packet id to the handler for it. The handlers share one shape: a reader
// refuses a packet of the wrong length, which is counted as dropped, the fields are read in wire
// order, and the results go to the client state or the name cards. The achievement handlers then
// ask the achievement window to redraw, and an achievement newly completed in an update also
// raises a balloon, through ShowAchievementCompleted.
constexpr PacketHandlerEntry kAchievementPacketHandlers[] = {
    {0x0A23, &CGameMode::OnAchievementList},
    {0x0A24, &CGameMode::OnAchievementUpdate},
    {0x0A26, &CGameMode::OnAchievementReward},
    {0x0A30, &CGameMode::OnNameCardTexts},
    {0x0AFD, &CGameMode::OnNameCardText},
};

// 4 bytes in front, then the 4-byte record count and the 14-byte summary: 4 + 4 + 14 = 22. The
// records start right after.
constexpr size_t kAchievementListHead = 22;
// 4 (id) + 1 (completed) + 40 (ten counters) + 4 (time) + 1 (reward state) = 50. It must match
// what ReadAchievementRecord consumes, or the list handler miscounts the records.
constexpr size_t kAchievementRecord = 50;
// 2 bytes of packet id, the 14-byte summary and one 50-byte record.
constexpr size_t kAchievementUpdateLength = 66;
constexpr size_t kAchievementRewardLength = 7;
// 2 bytes of packet id, 4 of actor id, four text fields of 24 bytes and 4 of title id: 2 + 4 + 96
// + 4 = 106.
constexpr size_t kNameCardTextsLength = 106;
constexpr size_t kNameCardTextHead = 8;
constexpr size_t kNameCardFieldWidth = 24;

constexpr int32_t kAchievementWnd = 270;
constexpr int32_t kAchievementWndRefresh = 60;
constexpr int32_t kMsgStrAchieved = 2681;
constexpr int32_t kAchievedTextBytes = 72;
constexpr uint32_t kAchievedTextColour = 0xFFFFFF;
constexpr int32_t kAchievedBalloonHeight = 50;
constexpr int32_t kAchievedBalloonTop = 50;
constexpr int32_t kAchievedEffect = 1094;
constexpr int32_t kAchievedMenuIconMsg = 6;
constexpr int32_t kMenuIconAchievementMark = 458;
constexpr uint8_t kRewardTaken = 1;

// One 50-byte achievement record: id, completed, ten counters, completion
// time and reward state.
AchievementUpdate ReadAchievementRecord(PacketFieldReader& reader) {
    // The reads follow the wire order, since the reader moves on by the width of each one. The
    // size of m_progress sets how many counters are taken, so changing it shifts the two fields
    // behind it.
    AchievementUpdate record;
    record.m_id = reader.I32();
    record.m_achieved = reader.U8();
    for (int32_t& counter : record.m_progress) counter = reader.I32();
    record.m_timeStamp = reader.I32();
    record.m_state = reader.U8();
    return record;
}

// Takes 14 bytes, not 16: the second value is 16 bits wide on the wire and is widened here.
std::array<int32_t, 4> ReadSummary(PacketFieldReader& reader) {
    std::array<int32_t, 4> summary{};
    summary[0] = reader.I32();
    summary[1] = reader.U16();
    summary[2] = reader.I32();
    summary[3] = reader.I32();
    return summary;
}

// A name card field: the text up to its first zero byte, at most the field.
std::string ReadCardText(PacketFieldReader& reader) { return reader.Text(kNameCardFieldWidth); }

}  // namespace

PacketHandlerList AchievementPacketHandlers() { return kAchievementPacketHandlers; }

// A record count above what the packet holds stores only the records there.
void CGameMode::OnAchievementList(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kAchievementListHead);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    // The count lies ahead of the summary, so it has to be read first even though it is used
    // later.
    const uint32_t count = reader->U32();
    state.m_achievementSummary = ReadSummary(*reader);
    // Whole records that fit behind the head. A packet of 125 bytes holds (125 - 22) / 50 = 2, and
    // the 3 bytes left over are ignored; a count of 5 then still gives 2 records. The unsigned
    // subtraction needs a length of at least 22.
    const size_t held = (static_cast<size_t>(length) - kAchievementListHead) / kAchievementRecord;
    const size_t records = std::min<size_t>(count, held);
    for (size_t index = 0; index < records; ++index) {
        const AchievementUpdate record = ReadAchievementRecord(*reader);
        state.UpdateAchievement(record);
        // The returned index is dropped here, so rewards already taken raise no notice when the
        // list arrives, unlike in OnAchievementReward.
        if (record.m_state == kRewardTaken) state.AddRewardedAchievement(record.m_id);
    }
    g_windowMgr.SendMsgIfOpen(kAchievementWnd, kAchievementWndRefresh);
}

void CGameMode::OnAchievementUpdate(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAchievementUpdateLength);
    if (!reader) return CountDroppedPacket();
    CClientState& state = GetClientState();
    const std::array<int32_t, 4> summary = ReadSummary(*reader);
    const AchievementUpdate record = ReadAchievementRecord(*reader);
    // Compares with the state stored before this packet, so it has to stay ahead of
    // UpdateAchievement. A change from 0 to 1 shows the balloon; a repeated 1 does not.
    if (record.m_achieved == 1 && state.GetAchievementInfo(record.m_id).m_achieved != 1)
        ShowAchievementCompleted(record.m_id);
    state.m_achievementSummary = summary;
    state.UpdateAchievement(record);
    g_windowMgr.SendMsgIfOpen(kAchievementWnd, kAchievementWndRefresh, record.m_id);
    state.BuildAchievementTraceLines(record.m_id);
    if (!state.HasTracedAchievements()) return;
    if (UIWindow* trace = g_windowMgr.MakeWindow(UIWindowMgr::kAchievementTraceWnd)) trace->Invalidate();
}

// Restarts the balloon's clock, reuses or makes the balloon, fills in its text, and adds an effect
// on the player and a mark on the menu icon.
void CGameMode::ShowAchievementCompleted(int32_t achievementId) {
    m_achievementBalloonStart = Now();
    const std::vector<UIWindow*>& windows = g_windowMgr.GetWindowList();
    // The kept pointer counts as usable only while the window manager still lists that window. It
    // is compared here, not dereferenced, and a new balloon replaces it when it is not found.
    if (std::find(windows.begin(), windows.end(), m_achievementBalloon) == windows.end()) {
        m_achievementBalloon = new UIAchBalloonText();
        m_achievementBalloon->Create(g_windowMgr.m_screenWidth, kAchievedBalloonHeight);
        g_windowMgr.AddWindowAtBack(m_achievementBalloon);
    }
    AchieveInfo info;
    if (const CAchievementMgr* manager = CAchievementMgr::GetInstance())
        manager->GetAchieveInfo(info, achievementId);
    std::string text;
    // When the message text does not format, the balloon shows the bare achievement name.
    if (!CheckedFormat(text, MsgStr(kMsgStrAchieved), {info.name.c_str()}).IsOk()) text = info.name;
    m_achievementBalloon->SetText(text.c_str(), kAchievedTextBytes);
    m_achievementBalloon->m_textColor = kAchievedTextColour;
    m_achievementBalloon->m_shadowColor = 0;
    m_achievementBalloon->Move(0, kAchievedBalloonTop);
    if (CPlayer* player = OwnPlayerActor()) player->LaunchEffect(kAchievedEffect, 0.0f, 0.0f, 0.0f, 0.0f);
    g_windowMgr.SendMsgIfOpen(kMenuIconWnd, kAchievedMenuIconMsg, UIWindowMgr::kAchievementTraceWnd,
                              kMenuIconAchievementMark, 1, 0);
}

void CGameMode::OnAchievementReward(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kAchievementRewardLength);
    if (!reader) return CountDroppedPacket();
    const uint8_t result = reader->U8();
    const int32_t achievementId = reader->I32();
    // A result other than 0 leaves the stored state, the window and the notices as they are.
    if (result != 0) return;
    CClientState& state = GetClientState();
    // The window redraws with the reward taken: its receive button goes.
    const auto stored = state.m_achievementMap.find(achievementId);
    // Looks the id up instead of indexing the map, which would insert an empty entry for an
    // unknown achievement.
    if (stored != state.m_achievementMap.end()) stored->second.m_state = kRewardTaken;
    g_windowMgr.SendMsgIfOpen(kAchievementWnd, kAchievementWndRefresh, 0);
    const int32_t index = state.AddRewardedAchievement(achievementId);
    // An index of -1 means there is no entry to raise a notice for.
    if (index != -1) state.AddRewardNotice(index);
}

void CGameMode::OnNameCardTexts(const uint8_t* packet, int32_t length) {
    auto reader = PacketFieldReader::Of(packet, length, kNameCardTextsLength);
    if (!reader) return CountDroppedPacket();
    const uint32_t actorId = reader->U32();
    const std::string name = ReadCardText(*reader);
    const std::string textB = ReadCardText(*reader);
    const std::string textC = ReadCardText(*reader);
    const std::string textD = ReadCardText(*reader);
    const int32_t titleId = reader->I32();
    CClientState& state = GetClientState();
    state.m_currentTitleId = titleId;
    const std::string title = state.GetTitleString(titleId);
    // The card takes the title as text, so the id is resolved through the client state first.
    GetNameCards().SetCardTexts(actorId, name, textB, textC, textD, title, "", 0);
}

void CGameMode::OnNameCardText(const uint8_t* packet, int32_t length) {
    auto reader = chatout::ReadVariable(packet, length, kNameCardTextHead);
    if (!reader) return CountDroppedPacket();
    const uint32_t actorId = reader->U32();
    // The text has no fixed width: it is whatever follows the 8-byte head.
    GetNameCards().SetPositionName(actorId, reader->RestText());
}
