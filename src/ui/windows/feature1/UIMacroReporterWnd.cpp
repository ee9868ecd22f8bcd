/*
 * Keeps a list of suspected characters and shows it as scrolling rows, each with a remove button
 * and a name button. SetSuspect and Restore fill the list and add rows through AddRow; the child
 * controls answer through SendMsg, which routes their clicks to removal, picking, mode choice,
 * scrolling or the report. Buttons of a dropped row wait in m_deadControls until OnProcess removes
 * them, because the click that dropped the row may still be running inside one. Restore must have
 * delivered a record before SaveInfo can store anything.
 */
#include "ui/windows/feature1/UIMacroReporterWnd.h"

#include <algorithm>
#include <cctype>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "net/CMorConnection.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioBtn.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextButton.h"
#include "ui/windows/feature1/UIMacroUserInfoWnd.h"
#include "world/CWorld.h"

namespace {

constexpr int32_t kReporterMsgAskReport = 2876;
constexpr int32_t kReporterMsgSingleMode = 2887;
constexpr int32_t kReporterMsgAreaMode = 2888;
constexpr int32_t kReporterMsgSingleTip = 2889;
constexpr int32_t kReporterMsgAreaTip = 2890;
constexpr int32_t kReporterMsgRadiusTip = 2891;
// The answer of the message box that makes Report stop without sending.
constexpr int32_t kReporterAnswerNo = 173;
constexpr int32_t kReporterBoxYesNo = 2;
// The message that brings the saved record, as a pointer in its first argument.
constexpr int32_t kReporterMsgPlacement = 34;

constexpr uint32_t kReporterWhite = 0xFFFFFF;
constexpr uint32_t kReporterRowColour = 0xE6E6E6;
constexpr uint32_t kReporterNameColour = 0x2D2D2D;
constexpr uint32_t kReporterPickingAlpha = 128;
constexpr uint32_t kReporterOpaque = 255;
constexpr int32_t kReporterTitleHeight = 17;
// Distance from one row to the next. The grey boxes, the row buttons and the place of the pop-up
// are all computed from it, so they stay aligned when it changes. A box is 18 high, which leaves a
// gap of 4.
constexpr int32_t kReporterRowStep = 22;

// Without a connection the packet is dropped silently; the callers are not told whether it went
// out.
void SendReporterPacket(platform::ByteWriter& packet) {
    if (CMorConnection* connection = CMorConnection::GetInstance())
        connection->Send(static_cast<int32_t>(packet.Size()), packet.Bytes().data());
}

// The faces are set before Create because the button's size is taken from the largest bitmap it
// has been given. A null disabled name leaves that face unset, as the remove buttons do. The
// caller still has to place the button and add it as a child.
UIBitmapButton* MakeReporterButton(const char* normal, const char* hover, const char* pressed,
                                   const char* disabled) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal, 0);
    button->SetBitmapName(hover, 1);
    button->SetBitmapName(pressed, 2);
    if (disabled != nullptr) button->SetBitmapName(disabled, UIBitmapButton::kDisabledFace);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    return button;
}

}  // namespace

UIMacroReporterWnd::UIMacroReporterWnd() { m_id = kWindowId; }

UIMacroReporterWnd::~UIMacroReporterWnd() = default;

void UIMacroReporterWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    m_scrollBar = new UIScrollBar();
    // The height matches the ten row boxes that OnDraw paints from the same top: nine steps of 22
    // plus a last box of 18 make 216.
    m_scrollBar->Create(186, 56, UIScrollBar::kVertical, 216);
    AddChild(m_scrollBar);

    m_pickingToggle = new UICheckBox();
    m_pickingToggle->Create(42, 20);
    m_pickingToggle->Move(157, 27);
    m_pickingToggle->SetBitmaps("유저인터페이스\\btn_q_active_a.bmp", "유저인터페이스\\btn_q_active.bmp");
    m_pickingToggle->m_id = kPickingId;
    // Starts unchecked, in line with m_pickingMode being 0; a saved state is applied later by
    // Restore.
    m_pickingToggle->SetCheckSilent(0);
    AddChild(m_pickingToggle);

    m_okButton = MakeReporterButton("유저인터페이스\\btn_ok.bmp", "유저인터페이스\\btn_ok_a.bmp",
                                    "유저인터페이스\\btn_ok_b.bmp", "유저인터페이스\\btn_ok_c.bmp");
    m_okButton->Move(157, 285);
    m_okButton->m_id = kOkId;
    AddChild(m_okButton);

    MakeModeButtons();
    MakeRadiusEdit();
    m_suspects.clear();
}

// Both radio buttons share one id, so the click parameter is what tells them apart: it comes back
// as the second argument of the command and equals kSingleMode or kAreaMode.
void UIMacroReporterWnd::MakeModeButtons() {
    const int32_t labels[2] = {kReporterMsgSingleMode, kReporterMsgAreaMode};
    const int32_t tips[2] = {kReporterMsgSingleTip, kReporterMsgAreaTip};
    const int32_t xs[2] = {14, 69};
    for (int32_t index = 0; index < 2; ++index) {
        auto* button = new UIRadioBtn();
        button->SetText(MsgStr(labels[index]));
        button->m_toolTip = MsgStr(tips[index]);
        button->Create(50, 12);
        button->Move(xs[index], 31);
        button->m_id = kModeId;
        button->m_clickParam = index;
        // Exactly the button of the current mode starts out set.
        button->SendMsg(this, UIRadioBtn::kMsgSetState, index == m_mode ? 1 : 0);
        AddChild(button);
        m_modeButtons[index] = button;
    }
}

void UIMacroReporterWnd::MakeRadiusEdit() {
    m_radiusEdit = new UIEditCtrl();
    m_radiusEdit->Create(15, 14);
    // The box stands behind the label of the second mode button, so its place follows the width of
    // the translated text. 83 is that button's left edge of 69 plus 14; a label 40 wide puts the
    // box at 123.
    m_radiusEdit->Move(GetTextWidth(MsgStr(kReporterMsgAreaMode), 0, 0, 12, 0, 0) + 83, 30);
    m_radiusEdit->m_fillOnly = 0;
    m_radiusEdit->SetBorderColor(125, 125, 125);
    // One character is enough because the radius is a single digit, which ValidateRadius also
    // relies on.
    m_radiusEdit->m_maxLength = 1;
    m_radiusEdit->m_keepTextOnEnter = 1;
    m_radiusEdit->SetText(std::to_string(m_radius).c_str());
    m_radiusEdit->m_toolTip = MsgStr(kReporterMsgRadiusTip);
    // The radius can be edited in area mode alone; ChooseMode repeats this rule at each change of
    // mode.
    m_radiusEdit->m_readOnly = m_mode == 1 ? 0 : 1;
    AddChild(m_radiusEdit);
}

// The character must be present in the current world and have a player job, otherwise the call
// does nothing. Names and jobs are read here once and stored, so a listed suspect stays in the
// list after the actor has left the world.
void UIMacroReporterWnd::SetSuspect(int32_t characterId) {
    UIGameModeLink* link = GetGameModeLink();
    CWorld* world = link != nullptr ? link->GetWorld() : nullptr;
    const CGameActor* actor = world != nullptr ? world->GetActor(static_cast<uint32_t>(characterId)) : nullptr;
    if (actor == nullptr) return;
    const int32_t job = actor->GetDisplayJob();
    if (!GetClientState().IsPlayerJob(job)) return;
    const std::string name = link->GetActorName(characterId);
    const bool listed = std::any_of(m_suspects.begin(), m_suspects.end(),
                                    [characterId](const MacroSuspect& suspect) { return suspect.id == characterId; });
    if (!listed) m_suspects.push_back({name, characterId, static_cast<int16_t>(job)});
    // Called for an already listed id too: AddRow does its own check for duplicates and returns
    // early.
    AddRow(characterId, name);
    UpdateScrollBar();
}

void UIMacroReporterWnd::SetSuspectFromActor(const CGameActor* actor) {
    if (actor != nullptr) SetSuspect(actor->m_id);
}

// Builds a packet of seven bytes: the packet number, two 16-bit cell coordinates and an 8-bit
// radius. The casts cut off higher bits, so the values have to fit those widths. The list is not
// changed here.
void UIMacroReporterWnd::SendAreaReport(int32_t cellX, int32_t cellY, int32_t radius) {
    platform::ByteWriter packet;
    packet.U16(kPacketAreaQuery);
    packet.U16(static_cast<uint16_t>(cellX));
    packet.U16(static_cast<uint16_t>(cellY));
    packet.U8(static_cast<uint8_t>(radius));
    SendReporterPacket(packet);
}

std::string UIMacroReporterWnd::FitName(const std::string& name) {
    // Measured with the same font height of 13 that AddRow gives the name button; the two must
    // agree for the cut to fit the row.
    if (GetTextWidth(name.c_str(), 0, 0, 13, 0, 0) <= kNameWidth) return name;
    return CutTextWithEllipsis(name.c_str(), kNameWidth, 0, 13, 0);
}

// Creates the two buttons of a row, hidden and without a position; OnDraw places and shows them
// once the row is in view. The character id is stored on both: as the click parameter of the
// remove button and as the id of the name button, which is also the key for finding duplicates.
void UIMacroReporterWnd::AddRow(int32_t id, const std::string& name) {
    for (const Row& row : m_rows) {
        if (row.name->m_id == id) return;
    }
    Row row;
    row.remove = MakeReporterButton("유저인터페이스\\basic_interface\\que_close_on.bmp",
                                    "유저인터페이스\\basic_interface\\que_close_off.bmp",
                                    "유저인터페이스\\basic_interface\\que_close_off.bmp", nullptr);
    row.remove->m_id = kRemoveId;
    row.remove->m_clickParam = id;
    row.remove->SetShow(0);
    AddChild(row.remove);
    row.name = new UITextButton();
    row.name->SetTextAndStyle(FitName(name).c_str(), kReporterNameColour, 0, 13, false, false);
    row.name->Create(1, 13);
    row.name->SizeToText();
    // The tooltip keeps the full name, since the visible text may have been cut.
    row.name->m_toolTip = name;
    row.name->m_id = id;
    row.name->SetShow(0);
    AddChild(row.name);
    m_rows.push_back(row);
}

// Recomputes the scroll range from the row count and pulls the first visible row back into it.
// With 14 rows the excess is 4, so the first row may be 0 to 4; with 10 or fewer it is forced to
// 0. An empty list returns early, so the callers that can empty it reset the scroll fields
// themselves.
void UIMacroReporterWnd::UpdateScrollBar() {
    if (m_rows.empty() || m_scrollBar == nullptr) return;
    const int32_t excess = static_cast<int32_t>(m_rows.size()) - kVisibleRows;
    m_scrollingNeeded = excess > 0 ? 1 : 0;
    if (excess > 0) {
        m_scrollBar->SetRange(excess, kVisibleRows, static_cast<int32_t>(m_rows.size()));
        m_firstVisibleRow = std::clamp(m_firstVisibleRow, 0, excess);
        m_scrollBar->SetPos(m_firstVisibleRow);
    } else {
        m_firstVisibleRow = 0;
        m_scrollBar->SetRange(0, kVisibleRows, static_cast<int32_t>(m_rows.size()));
    }
    m_scrollBar->Invalidate();
    Invalidate();
}

// Returns how far the list really moved, after clamping. With 14 rows and row 3 on top, a change
// of 3 gives 6, UpdateScrollBar clamps it to 4, and the result is 1.
intptr_t UIMacroReporterWnd::Scroll(int32_t change) {
    const int32_t before = m_firstVisibleRow;
    m_firstVisibleRow += change;
    if (m_firstVisibleRow != before) UpdateScrollBar();
    if (m_rows.empty()) m_firstVisibleRow = 0;
    return m_firstVisibleRow - before;
}

// Removes the controls that RetireRow marked as disabled; the others are kept for a later pass.
// The survivors are gathered in a second vector, so the list is not altered while it is being
// walked.
void UIMacroReporterWnd::OnProcess() {
    if (m_deadControls.empty()) return;
    std::vector<UIWindow*> kept;
    for (UIWindow* control : m_deadControls) {
        const auto* button = dynamic_cast<UIButton*>(control);
        if (button != nullptr && button->m_disabled) {
            RemoveChild(control, 1);
        } else {
            kept.push_back(control);
        }
    }
    m_deadControls = std::move(kept);
    Invalidate();
}

void UIMacroReporterWnd::OnDraw() {
    if (m_okButton != nullptr) {
        // Refreshed at each draw, so code that changes the suspects needs only to invalidate the
        // window for the OK button to follow.
        m_okButton->m_disabled = m_suspects.empty();
        m_okButton->Invalidate();
    }
    FillRoundBox(0, 0, m_width, m_height, kReporterWhite);
    DrawTitleBar(true, "", 0);
    DrawButtonBar(1, 0, 1);
    for (int32_t i = 0; i < kVisibleRows; ++i) FillBox(14, 56 + kReporterRowStep * i, 169, 18, kReporterRowColour);
    // All rows are hidden first and those in view shown again, so a row that has scrolled out does
    // not stay at its old place.
    for (const Row& row : m_rows) {
        row.remove->SetShow(0);
        row.name->SetShow(0);
    }
    // The end is exclusive. With 14 rows and row 4 on top it is 14: row 4 is drawn at y 57 and row
    // 13 at 57 + 22 * 9 = 255.
    const int32_t last = std::min(static_cast<int32_t>(m_rows.size()), m_firstVisibleRow + kVisibleRows);
    for (int32_t index = std::max(m_firstVisibleRow, 0); index < last; ++index) {
        const int32_t y = 57 + kReporterRowStep * (index - m_firstVisibleRow);
        const Row& row = m_rows[static_cast<size_t>(index)];
        row.remove->Move(15, y + 2);
        row.remove->SetShow(1);
        row.name->Move(36, y);
        row.name->SetShow(1);
    }
}

void UIMacroReporterWnd::OnLBtnDown(int32_t x, int32_t y) {
    // While picking, a press below the title bar does not reach the frame's own handling. A press
    // at y 17 still does, one at 18 does not.
    if (m_pickingMode != 0 && y > kReporterTitleHeight) return;
    UIFrameWnd::OnLBtnDown(x, y);
}

void UIMacroReporterWnd::OnLBtnUp(int32_t x, int32_t y) { UIFrameWnd::OnLBtnUp(x, y); }

void UIMacroReporterWnd::OnWheel(int32_t delta) {
    if (m_scrollingNeeded == 0) return;
    // Sent to the window itself, so the wheel takes the same clamped path as the scroll bar. A
    // positive delta moves three rows towards the top.
    SendMsg(m_scrollBar, UIScrollBar::kMsgScrollVertical, delta > 0 ? -3 : 3);
}

// For a command the first argument is the id of the control and the second its parameter: a
// character id for a remove button, the mode for a radio button, the new state for the picking
// switch. Scroll messages return the distance moved and skip the base class; the other handled
// messages, apart from closing, are passed on to it.
intptr_t UIMacroReporterWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    switch (message) {
        case UIScrollBar::kMsgScrollVertical:
            return Scroll(static_cast<int32_t>(a1));
        case UIScrollBar::kMsgPageUp:
            return Scroll(-kPageRows);
        case UIScrollBar::kMsgPageDown:
            return Scroll(kPageRows);
        case kWndMsgEnter:
            if (sender != nullptr && sender == m_radiusEdit) ValidateRadius();
            break;
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                SaveInfo();
                g_windowMgr.DeleteWindow(kWindowId);
                // Returns at once, because the window must not be used after it has been deleted.
                return 0;
            }
            if (a1 == kRemoveId) RemoveSuspect(sender, static_cast<int32_t>(a2));
            if (a1 == kPickingId) SetPicking(static_cast<int32_t>(a2));
            if (a1 == kModeId) ChooseMode(sender, static_cast<int32_t>(a2));
            if (a1 == kOkId) Report();
            break;
        case kReporterMsgPlacement:
            Restore(reinterpret_cast<MacroReportPlacement*>(a1));
            break;
        case UITextButton::kMsgLeftClick:
            ToggleUserInfo(sender, static_cast<int32_t>(a1));
            break;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// The suspect is found by id and the row by the button that was clicked. If no row owns the
// sender, the suspect is still erased and the rows stay as they are.
void UIMacroReporterWnd::RemoveSuspect(UIWindow* sender, int32_t id) {
    const auto suspect = std::find_if(m_suspects.begin(), m_suspects.end(),
                                      [id](const MacroSuspect& entry) { return entry.id == id; });
    if (suspect != m_suspects.end()) m_suspects.erase(suspect);
    const auto row =
        std::find_if(m_rows.begin(), m_rows.end(), [sender](const Row& entry) { return entry.remove == sender; });
    if (row == m_rows.end()) return;
    // Must come before the erase, which would destroy the row that holds the two button pointers.
    RetireRow(*row);
    m_rows.erase(row);
    UpdateScrollBar();
    // UpdateScrollBar returns early on an empty list, so the scroll state is reset here.
    if (m_rows.empty()) {
        m_scrollingNeeded = 0;
        m_firstVisibleRow = 0;
    }
}

// The row's buttons are deleted by OnProcess, after the click that retired them.
void UIMacroReporterWnd::RetireRow(const Row& row) {
    for (UIButton* button : {static_cast<UIButton*>(row.remove), static_cast<UIButton*>(row.name)}) {
        // OnProcess removes disabled buttons only, so without this flag the button would stay in
        // the waiting list. Hiding it takes it off the screen until then.
        button->m_disabled = true;
        button->SetShow(0);
        m_deadControls.push_back(button);
    }
}

// Sets the opacity to fade to, 128 while picking and 255 otherwise, and marks now as the start of
// the fade.
void UIMacroReporterWnd::SetPicking(int32_t state) {
    m_pickingMode = state != 0 ? 1 : 0;
    m_targetAlpha = m_pickingMode != 0 ? kReporterPickingAlpha : kReporterOpaque;
    m_fadeStart = platform::GetClock().TimeGetTime();
}

void UIMacroReporterWnd::ChooseMode(UIWindow* sender, int32_t index) {
    if (index != 0 && index != 1) return;
    m_mode = index;
    // Both buttons are cleared before the sender is set, which leaves one of them chosen whichever
    // was set before.
    for (UIRadioBtn* button : m_modeButtons) button->SendMsg(this, UIRadioBtn::kMsgSetState, 0);
    if (sender != nullptr) sender->SendMsg(this, UIRadioBtn::kMsgSetState, 1);
    m_radiusEdit->m_readOnly = m_mode == 1 ? 0 : 1;
    m_radiusEdit->Invalidate();
}

// Asks once for the whole list, then sends one packet of six bytes for each distinct id.
// Afterwards the list is emptied and the rows are retired, not deleted, as with a single removal.
void UIMacroReporterWnd::Report() {
    std::vector<int32_t> ids;
    for (const MacroSuspect& suspect : m_suspects) {
        // A restored list is copied without a check for repeated ids, so they are dropped here;
        // the question then shows the number of packets to be sent.
        if (std::find(ids.begin(), ids.end(), suspect.id) == ids.end()) ids.push_back(suspect.id);
    }
    std::string question;
    CheckedFormat(question, MsgStr(kReporterMsgAskReport), {static_cast<int32_t>(ids.size())});
    const int32_t answer = g_windowMgr.ModalMsgBox(question.c_str(), kReporterBoxYesNo, 1, 0, 0,
                                                   UIWindowMgr::kMessageBoxTitle, 280, 120);
    if (answer == kReporterAnswerNo) return;
    for (const int32_t id : ids) {
        platform::ByteWriter packet;
        packet.U16(kPacketReport);
        packet.U32(static_cast<uint32_t>(id));
        SendReporterPacket(packet);
    }
    m_suspects.clear();
    for (const Row& row : m_rows) RetireRow(row);
    m_rows.clear();
    m_scrollingNeeded = 0;
    m_firstVisibleRow = 0;
    Invalidate();
}

// Runs when Enter is pressed in the radius box. Anything but one digit puts the last accepted
// radius back; a digit above 5 is lowered, so 8 becomes 5 in both the field and the box. 0 is
// accepted.
void UIMacroReporterWnd::ValidateRadius() {
    const std::string text = m_radiusEdit->GetText();
    if (text.size() > 1 || text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        m_radiusEdit->SetText(std::to_string(m_radius).c_str());
        return;
    }
    m_radius = text[0] - '0';
    if (m_radius > kLargestRadius) {
        m_radius = kLargestRadius;
        m_radiusEdit->SetText(std::to_string(m_radius).c_str());
    }
}

void UIMacroReporterWnd::Restore(MacroReportPlacement* record) {
    // The pointer is kept, not the contents: SaveInfo later writes through it, so the record has
    // to outlive this window. With null there is nothing to restore and SaveInfo does nothing.
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    // A width or height that is not positive keeps the current one.
    Resize(record->w > 0 ? record->w : m_width, record->h > 0 ? record->h : m_height);
    Move(record->x, record->y);
    m_pickingMode = record->pickingMode;
    m_pickingToggle->SetCheck(record->pickingMode);
    m_suspects.clear();
    for (const MacroSuspect& suspect : record->suspects) {
        m_suspects.push_back(suspect);
        AddRow(suspect.id, suspect.name);
    }
    UpdateScrollBar();
}

void UIMacroReporterWnd::DeleteThis(uint32_t flags) {
    // Saved first, while the position and the list still exist.
    SaveInfo();
    UIFrameWnd::DeleteThis(flags);
}

// The mode and the radius are not written, so a new window starts again with single mode and
// radius 1.
void UIMacroReporterWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
    m_placement->pickingMode = m_pickingMode;
    m_placement->suspects = m_suspects;
}

// A click on any name closes an open pop-up, even one that belongs to another row; a further click
// is needed to open the next.
void UIMacroReporterWnd::ToggleUserInfo(UIWindow* sender, int32_t id) {
    if (g_windowMgr.IsWindowOpen(UIMacroUserInfoWnd::kWindowId)) {
        g_windowMgr.DeleteWindow(UIMacroUserInfoWnd::kWindowId);
        return;
    }
    const auto suspect = std::find_if(m_suspects.begin(), m_suspects.end(),
                                      [id](const MacroSuspect& entry) { return entry.id == id; });
    const auto row =
        std::find_if(m_rows.begin(), m_rows.end(), [sender](const Row& entry) { return entry.name == sender; });
    if (suspect == m_suspects.end() || row == m_rows.end()) return;
    auto* info = dynamic_cast<UIMacroUserInfoWnd*>(g_windowMgr.MakeWindow(UIMacroUserInfoWnd::kWindowId));
    if (info == nullptr) return;
    const int32_t rowIndex = static_cast<int32_t>(row - m_rows.begin());
    // Places the pop-up 21 below the top of the clicked name. With row 4 on top, row 6 is the
    // third in view, so the offset is 78 + 22 * 2 = 122.
    info->Move(m_x + 15, m_y + 78 + kReporterRowStep * (rowIndex - m_firstVisibleRow));
    info->SetInfo(suspect->name, GetClientState().GetJobName(suspect->job, 1));
}
