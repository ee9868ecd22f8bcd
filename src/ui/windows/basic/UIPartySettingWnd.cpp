/*
 * Lets the player view and choose the party's sharing rules, found a party and invite characters.
 * OnCreate copies the rules from the client state into three share values, a radio click changes
 * those local values, and only OK turns them into messages to the current mode. A change of the
 * options in the client state overwrites the local choice again. The invitation window borrows the
 * frame, name entry and buttons of the settings window but handles its own messages.
 */
#include "ui/windows/basic/UIPartySettingWnd.h"

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"

namespace {

// Message-table texts.
constexpr int32_t kPartyMsgExpEach = 287;
constexpr int32_t kPartyMsgExpEven = 288;
constexpr int32_t kPartyMsgPickupEach = 289;
constexpr int32_t kPartyMsgPickupShared = 290;
constexpr int32_t kPartyMsgSettingTitle = 291;
constexpr int32_t kPartyMsgExpLabel = 292;
constexpr int32_t kPartyMsgPickupLabel = 293;
constexpr int32_t kPartyMsgLeaderOnly = 294;
constexpr int32_t kPartyMsgDivideLabel = 738;
constexpr int32_t kPartyMsgDivideEach = 739;
constexpr int32_t kPartyMsgDivideEven = 740;
constexpr int32_t kPartyMsgFoundingTitle = 2054;
constexpr int32_t kPartyMsgInvitationTitle = 2056;
constexpr int32_t kPartyMsgNameLabel = 2057;
constexpr int32_t kPartyMsgInviteeLabel = 2058;
constexpr int32_t kPartyMsgNoCharacterName = 2072;
constexpr int32_t kPartyMsgNoPartyName = 2073;
constexpr int32_t kPartyMsgNameHasItemLink = 2812;
constexpr int32_t kPartyMsgNameHasSymbol = 2839;

// Game-mode messages.
constexpr int32_t kPartyModeMsgInvite = 59;
constexpr int32_t kPartyModeMsgFound = 168;
constexpr int32_t kPartyModeMsgRules = 259;
constexpr int32_t kPartyModeMsgName = 285;

// Chat colours (0x00BBGGRR) and the chat line kind of the leader-only notice.
constexpr uint32_t kPartyRefusalColour = 0xFF;
// In this byte order the value is blue 255, green 255 and red 100, a light cyan.
constexpr uint32_t kPartyLeaderOnlyColour = 0xFFFF64;
constexpr intptr_t kPartyLeaderOnlyLineKind = 9;

// The experience value that the window shows as "each takes its own".
constexpr int32_t kPartyExpShownAsFirst = 2;
// Radio buttons are 160 wide; taller on service type 12.
constexpr int32_t kPartyRadioWidth = 160;
constexpr int32_t kPartyRadioHeight = 12;
constexpr int32_t kPartyTallRadioHeight = 17;
constexpr int32_t kPartyTallRadioServiceType = 12;
constexpr int32_t kPartyRadioX = 20;
constexpr int32_t kPartyLabelX = 10;
constexpr int32_t kPartyTopLabelY = 22;
constexpr int32_t kPartyFontHeight = 12;
constexpr uint32_t kPartyLabelColour = 0x000000;
constexpr int32_t kPartyEntryHeight = 20;
constexpr int32_t kPartyButtonBarStyle = 2;

// Without a current mode the message is dropped silently. Some callers pass a pointer to a local
// string in a1, which is valid only during the call.
void SendPartyModeMsg(int32_t message, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2, a3, 0);
}

bool PartyNameHas(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

// The invitation window's constructor runs after this one and replaces the id with its own.
UIPartySettingWnd::UIPartySettingWnd() { m_id = kWindowId; }

UIPartySettingWnd::~UIPartySettingWnd() = default;

// Position and size are stored only if message 34 has supplied a record; until then there is
// nowhere to put them.
void UIPartySettingWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIPartySettingWnd::OnCreate(int32_t w, int32_t h) {
    const CClientState& state = GetClientState();
    // Option 2 selects the first button: a stored 2 becomes share 0, while 0 and 1 are taken as
    // they are.
    m_expShare = state.m_partyExpOption == kPartyExpShownAsFirst ? 0 : state.m_partyExpOption;
    m_pickupShare = state.m_partyPickupOption;
    m_divideShare = state.m_partyDistributionOption;

    // The height is the only hint of the purpose: 245 gives layout 70, 220 gives layout 50, and
    // any other height falls back to the item rules alone.
    if (h == kCurrentPartyHeight) {
        m_layout = kLayoutCurrentParty;
    } else if (h == kFoundingHeight) {
        m_layout = kLayoutFounding;
    } else {
        m_layout = kLayoutItemRules;
    }

    const bool inParty = state.GetPartyMemberCount() != 0;
    const bool leads = state.m_partyFlag != 0;
    if (m_layout == kLayoutCurrentParty)
        AddRadioPair(m_expRadios, m_expShare, 42, 62, kPartyMsgExpEach, kPartyMsgExpEven, leads);
    // Outside a party anyone may set the item rules for a new one; inside a party only the leader
    // may. The experience pair above asks for leadership alone.
    const bool itemRulesEnabled = !inParty || leads;
    // The item rules move down with the layout value. In layout 70 the pickup buttons stand at y
    // 107 and 127 and the distribution buttons at 172 and 192; in layout 5 they stand at 42 and
    // 62, and at 107 and 127.
    AddRadioPair(m_pickupRadios, m_pickupShare, m_layout + 37, m_layout + 57, kPartyMsgPickupEach,
                 kPartyMsgPickupShared, itemRulesEnabled);
    AddRadioPair(m_divideRadios, m_divideShare, m_layout + 102, m_layout + 122, kPartyMsgDivideEach,
                 kPartyMsgDivideEven, itemRulesEnabled);

    if (m_layout == kLayoutFounding) m_partyNameEntry = AddNameEntry(100, 20, 38);
    m_defPushId = kOkId;
    AddOkCancelButtons(w - 92, w - 46, h - 24);
    MakeCloseButton("Alt+P", w);
    if (m_partyNameEntry != nullptr) g_windowMgr.SetFocusEdit(m_partyNameEntry);
}

void UIPartySettingWnd::AddRadioPair(UIRadioBtn* (&pair)[2], int32_t value, int32_t y0, int32_t y1,
                                     int32_t label0, int32_t label1, bool enabled) {
    const int32_t height = GetClientState().m_serviceType == kPartyTallRadioServiceType ? kPartyTallRadioHeight
                                                                                      : kPartyRadioHeight;
    const int32_t ys[2] = {y0, y1};
    const int32_t labels[2] = {label0, label1};
    for (int32_t index = 0; index < 2; ++index) {
        auto* radio = new UIRadioBtn();
        radio->Create(kPartyRadioWidth, height);
        radio->Move(kPartyRadioX, ys[index]);
        radio->SetText(MsgStr(labels[index]));
        // The position in the pair is the rule's value: 0 for the upper button, 1 for the lower.
        // Any other value leaves both off.
        radio->m_state = index == value ? 1 : 0;
        radio->m_enabled = enabled ? 1 : 0;
        AddChild(radio);
        pair[index] = radio;
    }
}

UIEditCtrl* UIPartySettingWnd::AddNameEntry(int32_t width, int32_t x, int32_t y) {
    auto* entry = new UIEditCtrl();
    entry->Create(width, kPartyEntryHeight);
    entry->Move(x, y);
    entry->m_maxLength = kMaxNameLength;
    entry->SetBackColor(230, 230, 230);
    AddChild(entry);
    return entry;
}

void UIPartySettingWnd::AddOkCancelButtons(int32_t okX, int32_t cancelX, int32_t y) {
    AddDialogButton(*this, "btn_ok", kOkId, okX, y);
    AddDialogButton(*this, "btn_cancel", kCancelId, cancelX, y);
}

void UIPartySettingWnd::DrawPartyFrame(const std::string& title) {
    // The title bar comes first because the panel is placed by the height it returns.
    const int32_t titleHeight = DrawTitleBar(true, title.c_str(), 0);
    DrawPanelBack(titleHeight, m_width, nullptr);
    DrawButtonBar(kPartyButtonBarStyle, m_width, 1);
}

void UIPartySettingWnd::OnDraw() {
    DrawPartyFrame(MsgStr(m_layout == kLayoutFounding ? kPartyMsgFoundingTitle : kPartyMsgSettingTitle));
    auto label = [this](int32_t x, int32_t y, int32_t messageId) {
        DrawTextAt(x, y, MsgStr(messageId), 0, 0, kPartyFontHeight, kPartyLabelColour, 0, 0);
    };
    if (m_layout == kLayoutCurrentParty) label(kPartyLabelX, kPartyTopLabelY, kPartyMsgExpLabel);
    if (m_layout == kLayoutFounding) label(kPartyLabelX, kPartyTopLabelY, kPartyMsgNameLabel);
    // In layout 5 this label lands at y 22, the line that the experience or name label takes in
    // the other two layouts.
    label(kPartyLabelX, m_layout + 17, kPartyMsgPickupLabel);
    label(kPartyLabelX, m_layout + 82, kPartyMsgDivideLabel);
}

void UIPartySettingWnd::OnLBtnDown(int32_t x, int32_t y) {
    if (y <= kTitleStripBottom) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIPartySettingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kMsgPlacement) {
        TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
        return 0;
    }
    if (message == kMsgOptionsChanged) {
        RefreshFromClientState();
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kOkId:
            PressOk();
            break;
        case kCancelId:
        case kCloseButtonId:
            CloseBothSlots();
            break;
        // All six radio buttons share one control id, so the sender pointer has to tell which was
        // pressed.
        case kRadioId:
            ChooseRadio(sender);
            break;
        default:
            break;
    }
    return 0;
}

void UIPartySettingWnd::TakePlacement(WindowPlacement* record) {
    // The pointer is kept for SaveInfo, so the record must stay alive as long as the window may
    // save to it. Null detaches the window and leaves it where it stands.
    m_placement = record;
    if (record == nullptr) return;
    // An invalid record is reset before its position is used for the move.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIPartySettingWnd::RefreshFromClientState() {
    // The item rules layout is closed instead of refreshed, and nothing below may run for it.
    if (m_layout == kLayoutItemRules) {
        g_windowMgr.DeleteWindow(kPartySettingWnd);
        return;
    }
    Invalidate();
    const CClientState& state = GetClientState();
    // Choices made here but not yet confirmed with OK are lost, since the client state replaces
    // them.
    m_expShare = state.m_partyExpOption;
    m_pickupShare = state.m_partyPickupOption;
    m_divideShare = state.m_partyDistributionOption;
    const struct {
        UIRadioBtn* const* pair;
        int32_t value;
    } groups[] = {{m_expRadios, m_expShare}, {m_pickupRadios, m_pickupShare}, {m_divideRadios, m_divideShare}};
    for (const auto& group : groups) {
        for (int32_t index = 0; index < 2; ++index) {
            // The experience pair exists only in layout 70; elsewhere its pointers are null and
            // are skipped.
            if (UIRadioBtn* radio = group.pair[index])
                radio->SendMsg(this, UIRadioBtn::kMsgSetState, index == group.value ? 1 : 0);
        }
    }
}

void UIPartySettingWnd::ChooseRadio(UIWindow* sender) {
    const CClientState& state = GetClientState();
    // Leadership is checked at each click because the buttons' enabled flags date from OnCreate
    // and the leader may have changed since.
    if (state.GetPartyMemberCount() != 0 && state.m_partyFlag == 0) {
        // The chat window is shown before the line is sent so that the notice can be seen.
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kPartyMsgLeaderOnly),
                            static_cast<intptr_t>(kPartyLeaderOnlyColour), kPartyLeaderOnlyLineKind);
        return;
    }
    const struct {
        UIRadioBtn** pair;
        int32_t* value;
    } groups[] = {{m_expRadios, &m_expShare}, {m_pickupRadios, &m_pickupShare}, {m_divideRadios, &m_divideShare}};
    for (const auto& group : groups) {
        for (int32_t index = 0; index < 2; ++index) {
            // The null test matters: in a layout without the experience pair a null sender would
            // match its empty slots, and the calls below would go through null pointers.
            if (sender == nullptr || group.pair[index] != sender) continue;
            *group.value = index;
            // Both buttons are set on every choice, which keeps exactly one of the pair on.
            group.pair[0]->SendMsg(this, UIRadioBtn::kMsgSetState, index == 0 ? 1 : 0);
            group.pair[1]->SendMsg(this, UIRadioBtn::kMsgSetState, index == 1 ? 1 : 0);
            return;
        }
    }
}

void UIPartySettingWnd::PressOk() {
    // The founding window stays open at this point so that a refused name can be corrected.
    if (m_layout != kLayoutFounding) g_windowMgr.DeleteWindow(kPartySettingWnd);
    const CClientState& state = GetClientState();
    if (state.GetPartyMemberCount() == 0) {
        if (m_layout == kLayoutFounding) {
            FoundPartyWithEnteredName();
        } else {
            // Only the two item rules travel with this message; the experience share is not part
            // of it.
            SendPartyModeMsg(kPartyModeMsgFound, 0, m_pickupShare, m_divideShare);
        }
        return;
    }
    if (state.m_partyFlag == 0) return;
    // One difference is enough to send all three rules. With 0, 1, 0 in the client state and 0, 1,
    // 1 chosen here, the message carries 0, 1, 1; with no difference nothing is sent.
    const bool changed = m_expShare != state.m_partyExpOption || m_pickupShare != state.m_partyPickupOption ||
                         m_divideShare != state.m_partyDistributionOption;
    if (changed) SendPartyModeMsg(kPartyModeMsgRules, m_expShare, m_pickupShare, m_divideShare);
}

void UIPartySettingWnd::FoundPartyWithEnteredName() {
    const std::string name = m_partyNameEntry != nullptr ? m_partyNameEntry->GetText() : "";
    // The first failing test decides the single notice shown, and each refusal returns before
    // anything is sent or closed. A name such as "#<ITEML>" is therefore reported for its symbol,
    // not for the link.
    if (PartyNameHas(name, "#")) return ShowRefusal(kPartyMsgNameHasSymbol);
    if (PartyNameHas(name, "<ITEML>") || PartyNameHas(name, "</ITEML>")) return ShowRefusal(kPartyMsgNameHasItemLink);
    if (name.empty()) return ShowRefusal(kPartyMsgNoPartyName);
    // The name has to go ahead in a message of its own, because the founding request carries no
    // name.
    SendPartyModeMsg(kPartyModeMsgName, reinterpret_cast<intptr_t>(name.c_str()));
    CloseBothSlots();
    SendPartyModeMsg(kPartyModeMsgFound, 0, m_pickupShare, m_divideShare);
}

void UIPartySettingWnd::ShowRefusal(int32_t messageId) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId), static_cast<intptr_t>(kPartyRefusalColour));
}

// One class serves both window ids, so cancelling removes whichever of the two is open.
void UIPartySettingWnd::CloseBothSlots() {
    g_windowMgr.DeleteWindow(kPartySettingWnd);
    g_windowMgr.DeleteWindow(kPartySettingWnd2);
}

// ---- The invitation window ----

UIPartyInvitationToWnd::UIPartyInvitationToWnd() { m_id = kWindowId; }

UIPartyInvitationToWnd::~UIPartyInvitationToWnd() = default;

// The base OnCreate is not called: no radio buttons are made and no default button is set, which
// is why Enter has no effect here.
void UIPartyInvitationToWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    m_nameEntry = AddNameEntry(120, 20, 42);
    AddOkCancelButtons(58, 104, 76);
    g_windowMgr.SetFocusEdit(m_nameEntry);
}

void UIPartyInvitationToWnd::OnDraw() {
    DrawPartyFrame(MsgStr(kPartyMsgInvitationTitle));
    DrawTextAt(kPartyLabelX, kPartyTopLabelY, MsgStr(kPartyMsgInviteeLabel), 0, 0, kPartyFontHeight,
               kPartyLabelColour, 0, 0);
}

// Other messages go straight to UIFrameWnd, past the settings window. Message 34 is therefore not
// taken as a placement, m_placement stays null and the inherited SaveInfo stores nothing; message
// 60 does not reach the refresh code either.
intptr_t UIPartyInvitationToWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kOkId) {
        Invite();
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kCancelId) {
        g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIPartyInvitationToWnd::Invite() {
    const std::string name = m_nameEntry->GetText();
    // The name is already copied, so selecting the entry only prepares it for the next invitation,
    // whether this one is sent or refused.
    m_nameEntry->SelectAll();
    if (name.empty()) return ShowRefusal(kPartyMsgNoCharacterName);
    SendPartyModeMsg(kPartyModeMsgInvite, reinterpret_cast<intptr_t>(name.c_str()));
}
