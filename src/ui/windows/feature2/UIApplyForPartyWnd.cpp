/*
 * Shows one party's recruiting entry and lets the player whisper to its owner or apply to join.
 * The entry is stored beforehand with SetEntry; OnDraw then reads it on each repaint, and Apply
 * checks the player's level and party against it before passing the ids to the current game mode.
 * Button clicks arrive in SendMsg as commands carrying the button's id. The window's position
 * comes in as a placement record, which SaveInfo later writes back to.
 */
#include "ui/windows/feature2/UIApplyForPartyWnd.h"

#include <string>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/TextLineBreaking.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/feature2/PartyBoardCommon.h"

namespace {

constexpr int32_t kApplyMsgTitle = 3368;
constexpr int32_t kApplyMsgWhisper = 3374;
constexpr int32_t kApplyMsgApply = 3373;
constexpr int32_t kApplyMsgClose = 3045;
constexpr int32_t kApplyMsgNotes = 3370;
constexpr int32_t kApplyMsgName = 3415;
constexpr int32_t kApplyMsgLevel = 408;
constexpr int32_t kApplyMsgKind = 3369;
constexpr int32_t kApplyMsgRoles = 504;
constexpr int32_t kApplyMsgMemo = 3359;
constexpr int32_t kApplyFontHeight = 12;
constexpr int32_t kApplyNotesFontHeight = 11;
constexpr int32_t kApplyNotesLineBytes = 40;
constexpr int32_t kApplyLabelX = 10;
constexpr int32_t kApplyValueX = 60;
constexpr int32_t kApplyRoleY = 95;
constexpr int32_t kApplyRoleStep = 18;
constexpr int32_t kApplyNameWidth = 119;
constexpr int32_t kApplyBalloonY = 75;
constexpr uint32_t kApplyTransparent = 0xFFFF00FF;
constexpr uint32_t kApplyTextColour = 0x000000;
constexpr const char* kApplyBackground = "bg_agency_register.bmp";

// Refusals go to the chat as a coloured line, so Apply can return and leave the window open.
void ApplyRefusalLine(int32_t messageId) {
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(messageId),
                        static_cast<intptr_t>(UIApplyForPartyWnd::kRefusalColour));
}

}  // namespace

UIApplyForPartyWnd::UIApplyForPartyWnd() = default;
UIApplyForPartyWnd::~UIApplyForPartyWnd() = default;

void UIApplyForPartyWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    const struct {
        int32_t caption;
        int32_t x;
        int32_t id;
    } buttons[] = {{kApplyMsgWhisper, 51, kWhisperId},
                   {kApplyMsgApply, 108, kApplyId},
                   {kApplyMsgClose, 173, kCloseButtonId}};
    // The ids given here are the values SendMsg compares with a1, so a new button needs both an
    // entry in this table and a branch there.
    for (const auto& each : buttons) {
        auto* button = new UIBasicButton();
        const char* caption = MsgStr(each.caption);
        // The button is made 10 pixels wider than its caption. As the first two start at x 51 and
        // 108, a first caption wider than 47 pixels would run into the second button.
        button->SetText(GetTextWidth(caption, 0, 0, kApplyFontHeight, 0, 0) + 10, caption);
        button->Move(each.x, 165);
        button->m_id = each.id;
        AddChild(button);
    }
    std::vector<std::string> lines;
    WrapTextToLines(MsgStr(kApplyMsgNotes), lines, kApplyNotesLineBytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* line = new UIStaticText();
        line->Create(m_width - 18, 15);
        line->SetFont(0, kApplyNotesFontHeight, 0, 0);
        line->SetTextColor(255, 0, 0);
        line->SetText(lines[i].c_str(), 0);
        // Lines are 12 pixels apart, at y 136, 148 and so on. A third one would start at 160 and
        // reach into the buttons at 165, so the notice has room for two.
        line->Move(9, 136 + 12 * static_cast<int32_t>(i));
        AddChild(line);
    }
    MakeBigCloseButton("", 0);
}

void UIApplyForPartyWnd::OnDraw() {
    // Clearing must come first, and the background before the texts and role images, because later
    // drawing covers earlier drawing.
    ClearDC(kApplyTransparent);
    DrawBitmap(0, 0, LoadUIBitmap(party_board::AgencyImage(kApplyBackground).c_str()), true);
    DrawTitleBar(true, MsgStr(kApplyMsgTitle), 0);
    const auto row = [this](int32_t y, int32_t label, const std::string& value) {
        DrawTextAt(kApplyLabelX, y, MsgStr(label), 0, 0, kApplyFontHeight, kApplyTextColour, 0, 0);
        DrawTextAt(kApplyValueX, y, value.c_str(), 0, 0, kApplyFontHeight, kApplyTextColour, 0, 0);
    };
    row(25, kApplyMsgName, EllipsizeString(m_entry.CharName.c_str(), kApplyNameWidth));
    // Limits of 10 and 50 are drawn as "10~50".
    row(49, kApplyMsgLevel, std::to_string(m_entry.MinLV) + "~" + std::to_string(m_entry.MaxLV));
    row(73, kApplyMsgKind, party_board::GetPartyKindName(m_entry.Type));
    // The value is left empty because the role images drawn in the loop below take its place in
    // the value column.
    row(97, kApplyMsgRoles, "");
    for (int32_t role = 0; role < party_board::kRoleCount; ++role) {
        const party_board::RoleLook& look = party_board::kRoleLooks[role];
        const std::string image =
            party_board::AgencyImage(party_board::RoleWanted(m_entry, role) ? look.onImage : look.offImage);
        // The images start at x 60, 78, 96 and 114. RoleToolTipAt has matching ranges written out
        // as numbers, so a change of start or step must be made there too.
        DrawBitmap(kApplyValueX + kApplyRoleStep * role, kApplyRoleY, LoadUIBitmap(image.c_str()), true);
    }
    row(121, kApplyMsgMemo, m_entry.Memo);
}

// Both outputs stay untouched when the result is false, so callers must test it first. For
// example, x 85 and y 100 hit role 1, which gives anchorX 60 + 18 = 78, while x 77 falls in the
// gap between two images.
bool UIApplyForPartyWnd::RoleToolTipAt(int32_t x, int32_t y, int32_t& textId, int32_t& anchorX) {
    if (y < 95 || y >= 112) return false;
    int32_t role = -1;
    if (x > 60 && x <= 75) {
        role = 0;
    } else if (x >= 79 && x <= 93) {
        role = 1;
    } else if (x > 96 && x < 112) {
        role = 2;
    } else if (x >= 115 && x < 130) {
        role = 3;
    }
    if (role < 0) return false;
    textId = party_board::kRoleLooks[role].toolTip;
    anchorX = kApplyValueX + kApplyRoleStep * role;
    return true;
}

void UIApplyForPartyWnd::OnMouseHover(int32_t x, int32_t y) {
    int32_t textId = 0;
    int32_t anchorX = 0;
    if (!RoleToolTipAt(x, y, textId, anchorX)) return;
    CMode* const mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    int32_t screenX = 0;
    int32_t screenY = 0;
    // The pointer position and anchorX are relative to the window, but the balloon needs screen
    // coordinates, so the window's origin is added. Its y of 75 is 20 pixels above the images.
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(MsgStr(textId), screenX + anchorX, screenY + kApplyBalloonY, 0xFFFFFFFF, 0);
}

void UIApplyForPartyWnd::Apply() {
    CClientState& state = GetClientState();
    // Both limits are inclusive: for an entry of 10 to 50, levels 10 and 50 may apply and 51 is
    // refused. The level is tested before the party, so a player who fails both sees just the
    // level message.
    if (state.m_baseLevel < m_entry.MinLV || state.m_baseLevel > m_entry.MaxLV) {
        ApplyRefusalLine(kMsgLevelOutOfRange);
        return;
    }
    if (state.GetPartyMemberCount() >= 1) {
        ApplyRefusalLine(kMsgAlreadyInParty);
        return;
    }
    // The message carries the addresses of these two locals, so the receiver has to read the ids
    // before its SendMsg returns.
    uint32_t accountId = m_entry.AID;
    uint32_t characterId = m_entry.GID;
    if (CMode* mode = g_modeHost.GetCurrentMode())
        mode->SendMsg(kModeMsgApply, reinterpret_cast<intptr_t>(&accountId),
                      reinterpret_cast<intptr_t>(&characterId), 0, 0);
    // Kept as the last statement so that no member is used once the window has been told to go.
    g_windowMgr.DeleteWindow(kWindowId);
}

// A null record is accepted: the window stays where it is and SaveInfo writes nothing. A record
// that is not valid gets its defaults before its position is used.
void UIApplyForPartyWnd::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIApplyForPartyWnd::SaveInfo() {
    // Writes through the pointer kept by UsePlacement, so the record must outlive the window.
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

intptr_t UIApplyForPartyWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                g_windowMgr.DeleteWindow(kWindowId);
            } else if (a1 == kApplyId) {
                Apply();
            } else if (a1 == kWhisperId) {
                party_board::WhisperToOwner(m_entry);
            }
            // Commands end here even when the id matches none of the three; other unknown messages
            // go on to the base class.
            return 0;
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
