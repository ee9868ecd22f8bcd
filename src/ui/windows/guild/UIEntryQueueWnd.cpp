/*
 * Lets the player browse the battle queues and apply to one alone, with a party or with a guild.
 * OnCreate fills the list from the CEntryQueueMgr map and selects the first queue; a click on a
 * line comes back as kMsgShowLine and ShowQueueInfo makes that queue current. The current queue is
 * held by the manager, not by this window, and OnDraw, ConfirmApply and OnApply all read it from
 * there. An application passes ApplyRefusal, then a yes/no question, and only then is sent.
 */
#include "ui/windows/guild/UIEntryQueueWnd.h"

#include <string>

#include "app/CClientState.h"
#include "data/CGuildInfoStore.h"
#include "script/MsgStr.h"
#include "ui/UIMessageBox.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/guild/CEntryQueueMgr.h"
#include "ui/windows/guild/EntryQueueWindowParts.h"
#include "ui/windows/guild/UIEntryQueueListBox.h"

namespace {

constexpr int32_t kQueueWndMsgTitle = 1539;
// First of a run of consecutive ids: label i uses 2139 + i, so the run must keep the order of the
// cases in ApplyValueText.
constexpr int32_t kQueueWndMsgFirstLabel = 2139;
constexpr int32_t kQueueWndMsgListHeading = 2149;
constexpr int32_t kQueueWndMsgMembersLine = 2150;
constexpr int32_t kQueueWndMsgInfoKind1 = 2151;
constexpr int32_t kQueueWndMsgInfoKind2 = 2152;
constexpr int32_t kQueueWndMsgInfoKind3 = 2153;
constexpr int32_t kQueueWndMsgInfoOther = 2154;

// The questions of the three applications, and the refusals.
constexpr int32_t kQueueWndMsgAskAlone = 2146;
constexpr int32_t kQueueWndMsgAskParty = 2147;
constexpr int32_t kQueueWndMsgAskGuild = 2148;
constexpr int32_t kQueueWndMsgNotOnThisMap = 2155;
constexpr int32_t kQueueWndMsgNotWithStatus = 2156;
constexpr int32_t kQueueWndMsgNoParty = 2157;
constexpr int32_t kQueueWndMsgNotPartyLeader = 2158;
constexpr int32_t kQueueWndMsgPartyTooLarge = 2159;
constexpr int32_t kQueueWndMsgNoGuild = 2160;
constexpr int32_t kQueueWndMsgNotGuildMaster = 2161;
constexpr int32_t kQueueWndMsgGuildTooLarge = 2162;

constexpr int32_t kQueueWndBlockingStatus = 668;
constexpr int32_t kQueueWndLeaderRole = 0;

constexpr int32_t kQueueWndFontHeight = 12;
constexpr int32_t kQueueWndLineHeight = 25;
constexpr int32_t kQueueWndInfoX = 157;
constexpr int32_t kQueueWndFirstLabelY = 165;
constexpr int32_t kQueueWndLineStep = 20;
constexpr int32_t kQueueWndValueGap = 5;
constexpr int32_t kQueueWndValueWidth = 157;
constexpr int32_t kQueueWndImageY = 25;
constexpr int32_t kQueueWndPanelTop = 17;
constexpr uint32_t kQueueWndHeadingColour = 0x000000;
constexpr uint32_t kQueueWndHeadingShadow = 0xC0C0C0;

constexpr int32_t kQueueWndBoxWidth = 280;
constexpr int32_t kQueueWndBoxHeight = 120;
constexpr int32_t kQueueWndBoxYesNo = 2;

struct QueueWndButton {
    const char* bitmap;
    uint16_t kind;
    int32_t question;
};
// The position in this table is the button's command id in OnCreate and the index in OnApply, so
// the order must agree with kApplyAloneId, kApplyPartyId and kApplyGuildId.
constexpr QueueWndButton kQueueWndButtons[] = {
    {"apply_individual", CEntryQueueMgr::kApplyAlone, kQueueWndMsgAskAlone},
    {"apply_party", CEntryQueueMgr::kApplyParty, kQueueWndMsgAskParty},
    {"apply_guild", CEntryQueueMgr::kApplyGuild, kQueueWndMsgAskGuild},
};

void ApplyNoticeBox(int32_t messageId) {
    g_windowMgr.ModalMsgBox(MsgStr(messageId), 0, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, kQueueWndBoxWidth,
                            kQueueWndBoxHeight);
}

// Returns the first entry in the map's own order, or null when there are no queues. The map keeps
// ownership, so the pointer is good only while the entry stays in it.
ENTRY_QUEUE_INFO* ApplyFirstQueue() {
    const CEntryQueueMgr::QueueMap& queues = CEntryQueueMgr::GetQueueMap();
    return queues.empty() ? nullptr : queues.begin()->second.get();
}

// Kinds 1 and 2 format one value, kind 3 formats both, and any other kind gives a fixed text
// without values.
std::string ApplyInfoLineText(const ENTRY_QUEUE_INFO& queue) {
    switch (queue.infoKind) {
        case 1:
            return entry_queue::FormatMessage(kQueueWndMsgInfoKind1, {queue.infoValue1});
        case 2:
            return entry_queue::FormatMessage(kQueueWndMsgInfoKind2, {queue.infoValue1});
        case 3:
            return entry_queue::FormatMessage(kQueueWndMsgInfoKind3, {queue.infoValue1, queue.infoValue2});
        default:
            return MsgStr(kQueueWndMsgInfoOther);
    }
}

std::string ApplyValueText(const ENTRY_QUEUE_INFO& queue, int32_t line) {
    switch (line) {
        case 0:
            return queue.title;
        case 1:
            return queue.text4;
        case 2:
            return entry_queue::FormatMessage(kQueueWndMsgMembersLine,
                                              {queue.memberLimit, queue.secondCount});
        case 3:
            return ApplyInfoLineText(queue);
        case 4:
            return queue.text1;
        case 5:
            return queue.text2;
        default:
            return queue.text3;
    }
}

// Looks up the player's own record by account id. The validity test is needed beside the role,
// because the leader's role is 0, which an unfilled record could hold as well.
bool ApplyIsPartyLeader() {
    const CClientState& state = GetClientState();
    const PARTY_MEMBER_RECORD own = state.GetPartyMember(state.m_aid);
    return own.m_valid != 0 && own.m_role == kQueueWndLeaderRole;
}

}  // namespace

UIEntryQueueWnd::UIEntryQueueWnd() = default;
UIEntryQueueWnd::~UIEntryQueueWnd() = default;

void UIEntryQueueWnd::SaveInfo() {
    // There is nowhere to save to until a kMsgPlacement message has supplied a record.
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIEntryQueueWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    Resize(kWidth, kHeight);
    MakeBaseButton();
    MakeCloseButton("", 0);

    m_queueList = new UIEntryQueueListBox();
    m_queueList->Create(130, 270);
    m_queueList->Move(10, 40);
    m_queueList->m_backColorR = 240;
    m_queueList->m_backColorG = 240;
    m_queueList->m_backColorB = 240;
    AddChild(m_queueList);
    // A queue whose title is already listed adds no line, so the list can be shorter than the map.
    for (const auto& [id, queue] : CEntryQueueMgr::GetQueueMap()) {
        m_queueList->AddQueueItem(queue->title, static_cast<int32_t>(id));
    }
    ENTRY_QUEUE_INFO* first = ApplyFirstQueue();
    // With an empty map this passes null, so a queue chosen in an earlier window is not carried
    // over.
    if (CEntryQueueMgr* manager = CEntryQueueMgr::GetInstance()) manager->SetCurrentQueue(first);

    // Each label is made as wide as its measured text, because ShowQueueInfo places the value
    // right after it. Label 2 sits at y 165 + 20 * 2 = 205.
    for (int32_t i = 0; i < kInfoLines; ++i) {
        const char* text = MsgStr(kQueueWndMsgFirstLabel + i);
        auto* label = new UIStaticText();
        label->Create(GetTextWidth(text, 0, 0, kQueueWndFontHeight, 0, 0), kQueueWndLineHeight);
        label->SetText(text, 0);
        label->Move(kQueueWndInfoX, kQueueWndFirstLabelY + kQueueWndLineStep * i);
        AddChild(label);
        m_labels[i] = label;
    }
    for (int32_t i = 0; i < kInfoLines; ++i) {
        if (m_labels[i] == nullptr) continue;
        m_values[i] = new UIStaticText();
        m_values[i]->Create(kQueueWndValueWidth, kQueueWndLineHeight);
        AddChild(m_values[i]);
    }
    // Has to follow both loops, since ShowQueueInfo skips any line whose label or value does not
    // exist yet.
    if (first != nullptr) ShowQueueInfo(first);

    for (int32_t i = 0; i < 3; ++i) {
        // The three buttons start at x 8, 101 and 194, and the loop index becomes the command id
        // that SendMsg receives.
        m_applyButtons[i] = entry_queue::AddButton(*this, entry_queue::kBattleFieldFolder,
                                                   kQueueWndButtons[i].bitmap, 8 + 93 * i, m_height - 24, i);
    }
    m_helpButton = entry_queue::AddButton(*this, entry_queue::kBattleFieldFolder, "btn_help", m_width - 62,
                                          m_height - 24, kHelpId);
}

// Makes the queue current before anything is drawn from it. A null queue is still passed to the
// manager, but the values on screen are then left as they were.
void UIEntryQueueWnd::ShowQueueInfo(ENTRY_QUEUE_INFO* queue) {
    if (CEntryQueueMgr* manager = CEntryQueueMgr::GetInstance()) manager->SetCurrentQueue(queue);
    if (queue == nullptr) return;
    for (int32_t i = 0; i < kInfoLines; ++i) {
        UIStaticText* value = m_values[i];
        const UIStaticText* label = m_labels[i];
        if (value == nullptr || label == nullptr) continue;
        // Limits the value to kTextSize - 1 bytes; substr returns a shorter text unchanged.
        const std::string text = ApplyValueText(*queue, i).substr(0, ENTRY_QUEUE_INFO::kTextSize - 1);
        value->Resize(GetTextWidth(text.c_str(), 0, 0, kQueueWndFontHeight, 0, 0), kQueueWndLineHeight);
        value->SetText(text.c_str(), 0);
        // Placed from the label's real width: a label 60 wide at x 157 puts its value at 157 + 60
        // + 5 = 222.
        value->Move(label->m_x + label->m_width + kQueueWndValueGap, label->m_y);
        value->Invalidate();
    }
    Invalidate();
}

// Puts the current queue's title before the question and waits in a modal box. It returns true
// only for kAnswerYes, so having no current queue counts as a no.
bool UIEntryQueueWnd::ConfirmApply(const char* question) {
    const CEntryQueueMgr* manager = CEntryQueueMgr::GetInstance();
    const ENTRY_QUEUE_INFO* current = manager != nullptr ? manager->GetCurrentQueue() : nullptr;
    if (current == nullptr) return false;
    std::string text = std::string(current->title) + " " + question;
    if (text.size() > ENTRY_QUEUE_INFO::kTextSize - 1) text.resize(ENTRY_QUEUE_INFO::kTextSize - 1);
    return g_windowMgr.ModalMsgBox(text.c_str(), kQueueWndBoxYesNo, 1, 0, 0, UIWindowMgr::kMessageBoxTitle,
                                   kQueueWndBoxWidth, kQueueWndBoxHeight) == kAnswerYes;
}

int32_t UIEntryQueueWnd::GetSelectedQueue() const {
    return m_queueList != nullptr ? m_queueList->m_selected : -1;
}

void UIEntryQueueWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kQueueWndMsgTitle), 0);
    DrawPanelBack(kQueueWndPanelTop, m_width, nullptr);
    DrawButtonBar(2, m_width, 1);
    const CEntryQueueMgr* manager = CEntryQueueMgr::GetInstance();
    if (const ENTRY_QUEUE_INFO* current = manager != nullptr ? manager->GetCurrentQueue() : nullptr) {
        const std::string path = std::string(entry_queue::kBattleFieldFolder) + current->image;
        // If the picture cannot be loaded its place stays empty and the rest of the window is
        // still drawn.
        if (const CBitmapRes* image = LoadUIBitmap(path.c_str()))
            DrawBitmap(kQueueWndInfoX, kQueueWndImageY, image, false);
    }
    DrawShadowText(10, 23, MsgStr(kQueueWndMsgListHeading), 0, kQueueWndHeadingColour, kQueueWndHeadingShadow,
                   0, kQueueWndFontHeight, 0);
}

// Returns the message id of the first rule that fails, or 0 when the application may go on. The
// map and status rules hold for all three kinds; applying alone has no further ones. Membership is
// tested before leadership and size, so a player without a party is told that and not that he is
// no leader.
int32_t UIEntryQueueWnd::ApplyRefusal(int32_t id, const ENTRY_QUEUE_INFO& queue) const {
    const CClientState& state = GetClientState();
    if (state.QueryCurMapProperty() == 1) return kQueueWndMsgNotOnThisMap;
    if (state.HasStatus(kQueueWndBlockingStatus)) return kQueueWndMsgNotWithStatus;
    const auto limit = static_cast<uint32_t>(queue.memberLimit);
    if (id == kApplyPartyId) {
        if (state.GetPartyMemberCount() == 0) return kQueueWndMsgNoParty;
        if (!ApplyIsPartyLeader()) return kQueueWndMsgNotPartyLeader;
        // A group exactly as large as the limit passes: with a limit of 10, ten online members may
        // apply and eleven are refused. Party members who are offline do not count.
        if (limit < state.GetOnlinePartyMemberCount()) return kQueueWndMsgPartyTooLarge;
    }
    if (id == kApplyGuildId) {
        // Guild ids start at 1 here; anything lower means the player has no guild.
        if (g_guildInfoStore.GetGuildId() < 1) return kQueueWndMsgNoGuild;
        if (g_guildInfoStore.m_isMaster == 0) return kQueueWndMsgNotGuildMaster;
        if (limit < static_cast<uint32_t>(g_guildInfoStore.m_memberCount)) return kQueueWndMsgGuildTooLarge;
    }
    return 0;
}

// Without a current queue the apply buttons do nothing.
void UIEntryQueueWnd::OnApply(int32_t id) {
    CEntryQueueMgr* manager = CEntryQueueMgr::GetInstance();
    const ENTRY_QUEUE_INFO* current = manager != nullptr ? manager->GetCurrentQueue() : nullptr;
    if (current == nullptr) return;
    // Refusals come before the question, so the player is not asked to confirm something that
    // cannot be sent.
    if (const int32_t refusal = ApplyRefusal(id, *current); refusal != 0) {
        ApplyNoticeBox(refusal);
        return;
    }
    // The id is used as an index without a range check; SendMsg lets only the three apply ids
    // through to here.
    const QueueWndButton& button = kQueueWndButtons[id];
    if (!ConfirmApply(MsgStr(button.question))) return;
    // The answer ran frames: the queue may have changed meanwhile.
    if (const ENTRY_QUEUE_INFO* chosen = manager->GetCurrentQueue())
        manager->SendApply(button.kind, chosen->name);
}

intptr_t UIEntryQueueWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t a2,
                                  intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kApplyAloneId || a1 == kApplyPartyId || a1 == kApplyGuildId) {
                OnApply(static_cast<int32_t>(a1));
            } else if (a1 == kHelpId) {
                // DeleteWindow's result tells whether the help was open, so the button works as a
                // toggle: the first press opens it and the next closes it.
                if (!g_windowMgr.DeleteWindow(CEntryQueueMgr::kHelpWnd))
                    g_windowMgr.MakeWindow(CEntryQueueMgr::kHelpWnd);
            } else if (a1 == kCloseId || a1 == kCloseButtonId) {
                // Of this window's commands only closing is recorded here, and it is recorded
                // before the window is deleted.
                RecordReplayEvent(static_cast<int32_t>(a1), static_cast<int32_t>(a2),
                                  static_cast<int32_t>(a3), static_cast<int32_t>(a4));
                g_windowMgr.DeleteWindow(kWindowId);
            }
            return 0;
        case kMsgPlacement:
            // The record is kept by pointer, not copied, and SaveInfo writes the window's position
            // and size back into it, so it must stay alive as long as the window uses it.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            if (m_placement == nullptr) return 0;
            // An invalid record gets its defaults before Move reads the coordinates.
            if (!m_placement->IsValid()) m_placement->SetDefault();
            Move(m_placement->x, m_placement->y);
            return 0;
        case kMsgShowLine:
            if (m_queueList == nullptr) return 0;
            // a2 is the line index from the list box. When no queue is found for that line, the
            // queue shown before stays current.
            if (ENTRY_QUEUE_INFO* queue = CEntryQueueMgr::FindQueue(
                    static_cast<uint32_t>(m_queueList->GetItemQueueId(static_cast<int32_t>(a2))))) {
                ShowQueueInfo(queue);
            }
            return 0;
        default:
            return 0;
    }
}
