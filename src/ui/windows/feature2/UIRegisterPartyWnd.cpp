/*
 * Builds the form that registers or changes the player's party recruitment, and sends the result
 * to the agency manager. OnCreate makes the controls, and SetInfo and Submit use them without null
 * checks, so it must have run before either. The chosen kind lives in m_kind, kept up to date by
 * the combo box's message and by SetInfo, while roles, levels and memo are read from their
 * controls on submit. Submit tests leadership, memo wording and level order in turn and stops at
 * the first refusal.
 */
#include "ui/windows/feature2/UIRegisterPartyWnd.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CClientState.h"
#include "contents/adventureragency/CAdventurerAgencyMgr.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/chat/CMannerFilter.h"
#include "ui/windows/feature2/PartyBoardCommon.h"
#include "ui/windows/feature2/UIJobSlotButton.h"

namespace {

constexpr int32_t kRegisterMsgTitle = 3356;
constexpr int32_t kRegisterMsgName = 3415;
constexpr int32_t kRegisterMsgLevel = 408;
constexpr int32_t kRegisterMsgKind = 3369;
constexpr int32_t kRegisterMsgRoles = 504;
constexpr int32_t kRegisterMsgMemo = 3359;
constexpr int32_t kRegisterMsgChange = 3376;
constexpr int32_t kRegisterMsgRegister = 3371;
constexpr int32_t kRegisterMsgNotes = 3370;
constexpr int32_t kRegisterFontHeight = 12;
constexpr int32_t kRegisterNotesFontHeight = 11;
constexpr int32_t kRegisterNotesLineBytes = 40;
constexpr int32_t kRegisterLevelDigits = 3;
constexpr int32_t kRegisterKindListHeight = 126;
constexpr uint32_t kRegisterTransparent = 0xFFFF00FF;
constexpr uint32_t kRegisterTextColour = 0x000000;
constexpr const char* kRegisterBackground = "bg_agency_register.bmp";
constexpr const char* kRegisterCloseFaces[3] = {"유저인터페이스\\basic_interface\\btn_close.bmp",
                                                "유저인터페이스\\basic_interface\\btn_close_a.bmp",
                                                "유저인터페이스\\basic_interface\\btn_close_b.bmp"};

// The field comes back without a parent; the caller passes it to AddChild.
UIEditCtrl2* MakeRegisterField(int32_t x, int32_t y, int32_t width, int32_t height, int32_t maxLength) {
    auto* field = new UIEditCtrl2();
    field->Create(width, height);
    field->m_maxLength = maxLength;
    field->SetTextColor(0, 0, 0, -1);
    field->SetBackColor(232, 232, 232);
    field->Move(x, y);
    return field;
}

// The refusal goes out as a chat line, so it does not depend on this window, which Submit deletes
// for a player who is not the leader.
void RegisterRefusalLine(int32_t messageId) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId),
                        static_cast<intptr_t>(UIRegisterPartyWnd::kRefusalColour));
}

}  // namespace

UIRegisterPartyWnd::UIRegisterPartyWnd() = default;
UIRegisterPartyWnd::~UIRegisterPartyWnd() = default;

void UIRegisterPartyWnd::MakeLabel(int32_t x, int32_t y, int32_t width, int32_t textId, bool shadow) {
    auto* label = new UIStaticText();
    label->Create(width, 15);
    label->m_shadow = shadow ? 1 : 0;
    label->SetText(MsgStr(textId), 0);
    label->Move(x, y);
    AddChild(label);
}

void UIRegisterPartyWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeLabel(10, 25, 40, kRegisterMsgName, false);
    m_charNameText = new UIStaticText();
    m_charNameText->Create(119, 12);
    m_charNameText->Move(60, 25);
    AddChild(m_charNameText);
    // The form starts with the player's own name; SetInfo replaces it with the name in the entry.
    m_charNameText->SetTextWithEllipsis(GetClientState().m_charName.c_str());
    MakeLabel(10, 49, 40, kRegisterMsgLevel, false);
    MakeFields();
    MakeLabel(10, 73, m_width, kRegisterMsgKind, false);
    MakeLabel(10, 97, m_width, kRegisterMsgRoles, true);
    for (int32_t role = 0; role < party_board::kRoleCount; ++role) {
        const party_board::RoleLook& look = party_board::kRoleLooks[role];
        auto* button = new UIJobSlotButton(party_board::AgencyImage(look.onImage),
                                           party_board::AgencyImage(look.offImage));
        button->Create(16, 16);
        button->SetSelected(false);
        button->SetToolTip(MsgStr(look.toolTip));
        // Buttons 16 wide in steps of 18 leave gaps of 2 pixels: role 0 is at x 60, role 1 at 78
        // and role 2 at 96.
        button->Move(60 + 18 * role, 95);
        AddChild(button);
        // Stored by role number, because SetInfo and Submit match buttons to an entry's roles by
        // this index.
        m_roleButtons[static_cast<size_t>(role)] = button;
    }
    MakeLabel(10, 121, m_width - 32, kRegisterMsgMemo, false);
    m_memoField = MakeRegisterField(60, 119, 139, 14, kMemoLength);
    AddChild(m_memoField);

    // Without a manager the party counts as not registered, and the button offers registration.
    const CAdventurerAgencyMgr* const board = CAdventurerAgencyMgr::GetInstance();
    const bool registered = board != nullptr && board->myPartyRegistered;
    const char* caption = MsgStr(registered ? kRegisterMsgChange : kRegisterMsgRegister);
    m_registerButton = new UIBasicButton();
    // The width follows the caption, which differs between the two cases: a caption 50 pixels wide
    // gives a button of 60.
    m_registerButton->SetText(GetTextWidth(caption, 0, 0, kRegisterFontHeight, 0, 0) + 10, caption);
    m_registerButton->Move(108, 165);
    m_registerButton->m_id = registered ? kChangeId : kRegisterId;
    AddChild(m_registerButton);
    // Copied after the id is chosen, so the default push matches whichever of the two ids the
    // button got.
    m_defPushId = m_registerButton->m_id;

    MakeNotes();
    auto* close = new UIBitmapButton();
    // The faces must be set before Create, which takes its size from the largest bitmap width and
    // height.
    for (int32_t face = 0; face < 3; ++face) close->SetBitmapName(kRegisterCloseFaces[face], face);
    close->Create(close->m_maxBitmapWidth, close->m_maxBitmapHeight);
    close->Move(173, 165);
    close->m_id = kCloseButtonId;
    AddChild(close);

    m_kindSelector = new UIComboBoxDef2Wnd();
    m_kindSelector->m_listHeight = kRegisterKindListHeight;
    m_kindSelector->Create(63, 18);
    m_kindSelector->Move(60, 70);
    AddChild(m_kindSelector);
    // Kinds are added in order from 0, so an item's position equals its kind number.
    // SelectItem(entry.Type) in SetInfo relies on that.
    for (int32_t kind = 0; kind < party_board::kKindCount; ++kind)
        m_kindSelector->AddItem(party_board::GetPartyKindName(kind), 0);
    m_kindSelector->SelectItem(0);
    MakeBigCloseButton("", 0);
}

void UIRegisterPartyWnd::MakeFields() {
    // The limit of 3 characters keeps typed levels at 999 or below. Whether they are digits is
    // tested only on submit, by FixLevelFields.
    m_minLevelField = MakeRegisterField(60, 47, 25, 16, kRegisterLevelDigits);
    m_minLevelField->SetText(std::to_string(party_board::DefaultMinLevel()).c_str());
    AddChild(m_minLevelField);
    m_maxLevelField = MakeRegisterField(96, 47, 25, 16, kRegisterLevelDigits);
    m_maxLevelField->SetText(std::to_string(party_board::DefaultMaxLevel()).c_str());
    AddChild(m_maxLevelField);
}

void UIRegisterPartyWnd::MakeNotes() {
    std::vector<std::string> lines;
    // The text is broken by bytes, at most 40 a line, and not by measured width.
    WrapTextToLines(MsgStr(kRegisterMsgNotes), lines, kRegisterNotesLineBytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* line = new UIStaticText();
        line->Create(m_width - 18, 15);
        line->SetFont(0, kRegisterNotesFontHeight, 0, 0);
        line->SetTextColor(255, 0, 0);
        line->SetText(lines[i].c_str(), 0);
        // Lines are 12 pixels apart from y 136, so the third one sits at 160.
        line->Move(9, 136 + 12 * static_cast<int32_t>(i));
        AddChild(line);
    }
}

void UIRegisterPartyWnd::OnDraw() {
    ClearDC(kRegisterTransparent);
    DrawBitmap(0, 0, LoadUIBitmap(party_board::AgencyImage(kRegisterBackground).c_str()), true);
    DrawTitleBar(true, MsgStr(kRegisterMsgTitle), 0);
    // The tilde sits between the level fields: the lower one ends at 60 + 25 = 85 and the upper
    // one starts at 96.
    DrawTextAt(86, 50, "~", 0, 0, kRegisterFontHeight, kRegisterTextColour, 0, 0);
}

void UIRegisterPartyWnd::SetInfo(const CAdvenPartyInfo& entry) {
    for (int32_t role = 0; role < party_board::kRoleCount; ++role)
        m_roleButtons[static_cast<size_t>(role)]->SetSelected(party_board::RoleWanted(entry, role));
    m_minLevelField->SetText(std::to_string(entry.MinLV).c_str());
    m_maxLevelField->SetText(std::to_string(entry.MaxLV).c_str());
    // Set directly, so m_kind is right whether or not SelectItem reports the choice through
    // kMsgKindChosen.
    m_kind = entry.Type;
    m_kindSelector->SelectItem(entry.Type);
    m_memoField->SetText(entry.Memo.c_str());
    m_charNameText->SetTextWithEllipsis(entry.CharName.c_str());
    Invalidate();
}

void UIRegisterPartyWnd::FixLevelFields() {
    // Each field is repaired on its own, so a valid level in one survives a bad text in the other.
    // The default is written into the field itself, where Submit then reads it.
    if (!party_board::IsAllDigits(m_minLevelField->GetText()))
        m_minLevelField->SetText(std::to_string(party_board::DefaultMinLevel()).c_str());
    if (!party_board::IsAllDigits(m_maxLevelField->GetText()))
        m_maxLevelField->SetText(std::to_string(party_board::DefaultMaxLevel()).c_str());
}

void UIRegisterPartyWnd::Submit() {
    if (!party_board::IsPartyLeader()) {
        RegisterRefusalLine(kMsgNotLeader);
        // Only this refusal closes the form, as no change to the fields could help. The later ones
        // leave it open with the input kept, so the player can correct it.
        g_windowMgr.DeleteWindow(kWindowId);
        return;
    }
    if (CMannerFilter::GetInstance().HasBadWord(m_memoField->GetText())) {
        RegisterRefusalLine(kMsgForbiddenWord);
        return;
    }
    // Must come before the conversion: std::atoi turns text that does not start with a number into
    // 0, which would pass for a level.
    FixLevelFields();
    const int32_t minLevel = std::atoi(m_minLevelField->GetText());
    const int32_t maxLevel = std::atoi(m_maxLevelField->GetText());
    // Equal levels are accepted: 50 to 50 passes, while 60 to 50 is refused.
    if (maxLevel < minLevel) {
        RegisterRefusalLine(kMsgLevelsReversed);
        return;
    }
    CAdvenPartyInfo entry;
    for (int32_t role = 0; role < party_board::kRoleCount; ++role)
        party_board::SetRoleWanted(entry, role, m_roleButtons[static_cast<size_t>(role)]->IsSelected());
    entry.MinLV = minLevel;
    entry.MaxLV = maxLevel;
    entry.Type = m_kind;
    entry.Memo = m_memoField->GetText();
    // The name sent is the player's own, even when SetInfo has put another one on the label.
    entry.CharName = GetClientState().m_charName;
    // The same request serves a new registration and a change. The window then closes at once,
    // without waiting for an answer.
    if (CAdventurerAgencyMgr* board = CAdventurerAgencyMgr::GetInstance()) board->RequestRegisterParty(entry);
    g_windowMgr.DeleteWindow(kWindowId);
}

void UIRegisterPartyWnd::UsePlacement(WindowPlacement* record) {
    // The pointer is kept, not a copy, and SaveInfo writes through it later, so the record must
    // stay alive until then or be replaced by another call. Null drops the link and leaves the
    // window where it is.
    m_placement = record;
    if (record == nullptr) return;
    // A record without a valid position is filled with its default first, so the move below uses
    // usable coordinates.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIRegisterPartyWnd::SaveInfo() {
    // Without a record there is nowhere to save to, and the call does nothing.
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

intptr_t UIRegisterPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                g_windowMgr.DeleteWindow(kWindowId);
            } else if (a1 == kChangeId || a1 == kRegisterId) {
                Submit();
            }
            return 0;
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgKindChosen:
            // The null test keeps a message without a sender from matching a selector that
            // OnCreate has not made yet.
            if (sender != nullptr && sender == m_kindSelector) m_kind = static_cast<int32_t>(a1);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
