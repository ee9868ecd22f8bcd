/*
 * Builds and runs the modal window that offers a private flight to the navigation target's map.
 * Open goes through MakeAndCheck, which creates the window, tests the flight's conditions and
 * reports failures through Refuse, then blocks in DoModal until an answer ends the run. A ticket
 * click comes back to SendMsg, which passes the map and item to CNaviMgr, and the window stays up
 * meanwhile. During the run g_waitingAirplaneSerial names the window, so that Waiting can find it
 * again from elsewhere.
 */
#include "ui/windows/navigation/UIPrivateAirplaneWnd.h"

#include "actor/CPlayer.h"
#include "data/CPrivateAirplaneMgr.h"
#include "data/ItemRecord.h"
#include "mode/CGameMode.h"
#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/windows/navigation/CNaviMgr.h"
#include "ui/windows/navigation/NaviWindowText.h"
#include "world/CWorld.h"

namespace {

constexpr int32_t kPlaneMsgTitle = 3330;
// A format text: FillText puts the ticket item's name into it.
constexpr int32_t kPlaneMsgTicket = 3329;
// Shown as a notice without disabling the tickets, unlike the four refusals that follow.
constexpr int32_t kPlaneMsgNpcTarget = 3387;
constexpr int32_t kPlaneMsgNoDeparture = 3331;
constexpr int32_t kPlaneMsgNoArrival = 3332;
constexpr int32_t kPlaneMsgSameMap = 3353;
constexpr int32_t kPlaneMsgBusyPlayer = 3354;
constexpr int32_t kPlaneBusyPlayerState = 3;
constexpr int32_t kPlaneTicketWidth = 192;
constexpr int32_t kPlaneTicketX = 8;
constexpr int32_t kPlaneTicketY = 26;
constexpr int32_t kPlaneTicketStep = 26;
// In bytes, as std::string counts them.
constexpr size_t kPlaneItemNameMax = 259;
constexpr int32_t kPlaneNoticeWidth = 164;
constexpr int32_t kPlaneTextHeight = 12;
constexpr uint32_t kPlaneNoticeColour = 0x3512B5;
constexpr uint32_t kPlaneWhite = 0xFFFFFF;
constexpr uint32_t kPlaneBlack = 0x000000;

}  // namespace

UIPrivateAirplaneWnd::UIPrivateAirplaneWnd() = default;

UIPrivateAirplaneWnd::~UIPrivateAirplaneWnd() = default;

// "field.rsw" gives "field.gat". A name without ".rsw" is kept whole, because find then returns
// npos, and an empty name gives ".gat".
std::string UIPrivateAirplaneWnd::GatName(const std::string& worldName) {
    return worldName.substr(0, worldName.find(".rsw")) + ".gat";
}

// Later checks overwrite the notice of earlier ones, so their order is their rank: a busy player
// outranks equal maps, which outrank a bad arrival, then a bad departure, then the NPC hint.
// Refuse disables the tickets already in m_tickets, so the checks have to follow Create.
UIPrivateAirplaneWnd* UIPrivateAirplaneWnd::MakeAndCheck() {
    auto* window = new UIPrivateAirplaneWnd();
    window->Create(kWidth, kHeight);
    const ScreenSize screen = CurrentScreenSize();
    // On a 1024 by 768 screen this gives x (1024 - 208) / 2 = 408 and y (768 - 110) / 2 = 329;
    // half pixels are cut off.
    window->Move(static_cast<int32_t>((screen.width - kWidth) * 0.5), static_cast<int32_t>((screen.height - kHeight) * 0.5));
    g_windowMgr.AddWindow(window);

    const CNaviMgr* navi = CNaviMgr::GetInstance();
    if (navi != nullptr && navi->GetSelectedKind() == kNaviTargetNpc)
        window->SendMsg(nullptr, kMsgNotice, reinterpret_cast<intptr_t>(MsgStr(kPlaneMsgNpcTarget)));
    // Without a live game mode the departure becomes ".gat".
    const std::string departure = GatName(g_liveGameMode != nullptr ? g_liveGameMode->GetWorldName() : "");
    const std::string arrival = (navi != nullptr ? navi->GetTargetMapName() : std::string()) + ".gat";
    const CPrivateAirplaneMgr* rules = CPrivateAirplaneMgr::GetInstance();
    // Missing rules count as a refusal, both here and for the arrival.
    if (rules == nullptr || !rules->IsStartableMap(departure)) window->Refuse(kPlaneMsgNoDeparture);
    if (rules == nullptr || !rules->IsEndableMap(arrival)) window->Refuse(kPlaneMsgNoArrival);
    if (departure == arrival) window->Refuse(kPlaneMsgSameMap);
    const CWorld* world = g_liveGameMode != nullptr ? g_liveGameMode->GetWorld() : nullptr;
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    // With no world or player this check is passed over.
    if (player != nullptr && player->m_state == kPlaneBusyPlayerState) window->Refuse(kPlaneMsgBusyPlayer);
    return window;
}

namespace {

// The serial of the window that waits; 0 when none.
int32_t g_waitingAirplaneSerial = 0;

}  // namespace

UIPrivateAirplaneWnd* UIPrivateAirplaneWnd::Waiting() {
    // The window may have been removed while it waits (a map change).
    if (g_waitingAirplaneSerial == 0) return nullptr;
    // Looking the window up by serial avoids holding a pointer that a removal would leave
    // dangling.
    return dynamic_cast<UIPrivateAirplaneWnd*>(g_windowMgr.FindWindowBySerial(g_waitingAirplaneSerial));
}

int32_t UIPrivateAirplaneWnd::Open() {
    UIPrivateAirplaneWnd* window = MakeAndCheck();
    // Set before DoModal, which does not return until the run is over; afterwards the serial is
    // cleared and the window pointer is not used again.
    g_waitingAirplaneSerial = window->GetSerial();
    // The window is the manager's modal window, which its close button and
    // the server's answer end; it is removed after the run in any case.
    const int32_t answer = g_windowMgr.DoModal(window);
    g_waitingAirplaneSerial = 0;
    return answer;
}

// Nothing in this class enables the tickets again, so a refusal lasts as long as the window does.
void UIPrivateAirplaneWnd::Refuse(int32_t message) {
    SendMsg(nullptr, kMsgNotice, reinterpret_cast<intptr_t>(MsgStr(message)));
    SendMsg(nullptr, kMsgDisableTickets);
}

void UIPrivateAirplaneWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    const CPrivateAirplaneMgr* rules = CPrivateAirplaneMgr::GetInstance();
    const int32_t count = rules != nullptr ? rules->GetNeedItemCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t itemId = rules->GetNeedItem(i);
        ITEM_RECORD item;
        item.SetItemId(itemId);
        std::string name;
        item.CopyName(name);
        if (name.size() > kPlaneItemNameMax) name.resize(kPlaneItemNameMax);
        // A nameless item gets no button, but rows are placed by the rule's index, so its row
        // stays empty: index 2 sits at 26 + 26 * 2 = 78 either way.
        if (name.empty() || name == " ") continue;
        auto* ticket = new UIBasicButton();
        ticket->SetText(kPlaneTicketWidth, navitext::FillText(MsgStr(kPlaneMsgTicket), name).c_str());
        ticket->Move(kPlaneTicketX, kPlaneTicketY + kPlaneTicketStep * i);
        // All tickets share one id; the click parameter carries the item id that SendMsg reads
        // from a2.
        ticket->m_id = kTicketId;
        ticket->m_clickParam = itemId;
        AddChild(ticket);
        m_tickets.push_back(ticket);
    }
}

// Centres the block of lines in the 32 pixels from y 78. One line lands at 78 + 10 = 88, two at 82
// and 94, and three start at 76, slightly above the band.
int32_t UIPrivateAirplaneWnd::NoticeLineY(int32_t i, int32_t lines) {
    return 78 + kPlaneTextHeight * i + (32 - kPlaneTextHeight * lines) / 2;
}

void UIPrivateAirplaneWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\private_airplane\\bg_pay.bmp"), false);
    // The white copy lies one pixel right of and below the black one, and has to be drawn first so
    // that the black text stays on top.
    DrawTextAt(19, 4, MsgStr(kPlaneMsgTitle), 0, 0, kPlaneTextHeight, kPlaneWhite, 0, 0);
    DrawTextAt(18, 3, MsgStr(kPlaneMsgTitle), 0, 0, kPlaneTextHeight, kPlaneBlack, 0, 0);
    if (m_notice.empty()) return;
    DrawBitmap(7, 86, LoadUIBitmap("유저인터페이스\\private_airplane\\ico_notic.bmp"), true);
    std::vector<std::string> lines;
    SplitTextLines(m_notice.c_str(), lines, kPlaneNoticeWidth, 0, kPlaneTextHeight, 0);
    const int32_t count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count; ++i) {
        DrawTextAt(26, NoticeLineY(i, count), lines[static_cast<size_t>(i)].c_str(), 0, 0, kPlaneTextHeight,
                   kPlaneNoticeColour, 0, 0);
    }
}

// Handled messages also go on to UIFrameWnd, whose result is returned.
intptr_t UIPrivateAirplaneWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        // Setting the manager's answer is what ends the run; without a modal window there is
        // nothing to end.
        if (g_windowMgr.GetModalWindow() != nullptr) g_windowMgr.m_modalAnswer = kAnswerClose;
    } else if (message == kWndMsgCommand && a1 == kTicketId) {
        // The target map is read again at the click, not taken from the check made at opening.
        if (CNaviMgr* navi = CNaviMgr::GetInstance())
            navi->SendAirshipRequest(navi->GetTargetMapName() + ".gat", static_cast<int32_t>(a2));
    } else if (message == kMsgDisableTickets) {
        for (UIBasicButton* ticket : m_tickets) {
            ticket->m_disabled = true;
            ticket->Invalidate();
        }
        Invalidate();
    } else if (message == kMsgNotice) {
        // m_notice takes its own copy of the text, and a null pointer clears the notice.
        m_notice = a1 != 0 ? reinterpret_cast<const char*>(a1) : "";
        Invalidate();
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
