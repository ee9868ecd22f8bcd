/*
 * Runs a chat tab that stands in a window of its own: it shows the tab's lines and lets the user
 * rename, move, resize, close or re-attach it. Name, size and position are written through to an
 * entry of the client state's detached list, found by m_index, so the index must be set before
 * creation for the title to be picked up. Buttons, grip and new lines come in through SendMsg,
 * which hands them to the private methods. Moving and resizing also refresh m_area, the screen
 * rectangle the backing is drawn from. While the chat windows are locked, presses, renaming and
 * grip resizing are ignored.
 */
#include "ui/windows/chat/UISubChatHisWnd.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "3dlib/ScreenRects.h"
#include "app/CClientState.h"
#include "script/MsgStr.h"
#include "ui/SizeGrid.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIResizer.h"
#include "ui/windows/chat/UIBattleMsgOptionWnd.h"
#include "ui/windows/chat/UINewChatWnd.h"

namespace {

constexpr const char* kSubChatButtonFolder = "유저인터페이스\\basic_interface\\";
constexpr const char* kSubChatGripBitmap = "유저인터페이스\\btn_resize.bmp";
constexpr int32_t kSubChatFontHeight = 12;
constexpr uint32_t kSubChatBlack = 0x000000;
constexpr uint32_t kSubChatWhite = 0xFFFFFF;
constexpr uint32_t kSubChatKey = 0xFFFF00FF;
constexpr uint32_t kSubChatTabBack = 0x66000000;
// Where hidden controls are parked. The rename box is created 100 wide, so at x -100 it ends where
// the window begins.
constexpr int32_t kSubChatHidden = -100;
constexpr int32_t kSubChatRenameWidth = 100;
constexpr int32_t kSubChatRenameHeight = 19;
constexpr int32_t kSubChatMaxNameBytes = 24;
constexpr int32_t kMsgRenameRefusedText = 1577;

constexpr int32_t kSubChatMsgEnter = 0;
constexpr int32_t kSubChatMsgPageUpKey = 3;
constexpr int32_t kSubChatMsgPageDownKey = 4;
constexpr int32_t kSubChatMsgCommand = 6;
constexpr int32_t kSubChatMsgPageUp = 9;
constexpr int32_t kSubChatMsgPageDown = 10;
constexpr int32_t kSubChatMsgResize = 14;
constexpr int32_t kSubChatMsgPlacement = 34;
constexpr int32_t kSubChatMsgAddLine = 37;
constexpr int32_t kSubChatMsgRedrawBehind = 116;

// Builds one title-strip button; states 1 and 2 share the _b picture. The bitmaps are set before
// Create because the button takes its size from them.
UIBitmapButton* MakeSubChatButton(UIWindow& parent, int32_t id, const std::string& name) {
    auto* button = new UIBitmapButton();
    const std::string base = kSubChatButtonFolder + name;
    button->SetBitmapName((base + "_a.bmp").c_str(), 0);
    button->SetBitmapName((base + "_b.bmp").c_str(), 1);
    button->SetBitmapName((base + "_b.bmp").c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// The title tab's width before the window knows its title.
int32_t SubChatDefaultTabWidth(int32_t serviceType) {
    switch (serviceType) {
        case 1:
        case 7:
        case 11:
            return 110;
        case 18:
            return 90;
        default:
            return 71;
    }
}

// Keys 0..n-1 in the old order.
void RenumberDetachedList(std::map<int32_t, CHAT_TAB_INFO>& list) {
    // The map is walked in rising key order, so keys 0, 2, 3 become 0, 1, 2 with the entries in
    // the same sequence. The entries move into a new map, so pointers into the old one must not be
    // kept.
    std::map<int32_t, CHAT_TAB_INFO> renumbered;
    int32_t key = 0;
    for (auto& [index, entry] : list) renumbered[key++] = std::move(entry);
    list = std::move(renumbered);
}

}  // namespace

// This width replaces the 71 of the member's initialiser and holds until MeasureTitleTab first
// runs.
UISubChatHisWnd::UISubChatHisWnd()
    : m_titleTabWidth(SubChatDefaultTabWidth(GetClientState().m_serviceType)) {}

UISubChatHisWnd::~UISubChatHisWnd() = default;

bool UISubChatHisWnd::IsLocked() { return GetClientState().m_bCanDragWnd == 0; }

// Returns null when no entry has this window's number, as with kNoIndex, so callers test the
// result. The entry is looked up at each use because closing a detached window rebuilds the list,
// which would leave a kept pointer dangling.
CHAT_TAB_INFO* UISubChatHisWnd::Entry() const {
    std::map<int32_t, CHAT_TAB_INFO>& list = GetClientState().m_detachedChatList;
    const auto found = list.find(m_index);
    return found != list.end() ? &found->second : nullptr;
}

// Steps count from the minimum: 280 + 7 * 32 = 504 is the widest result, because the next step,
// 536, passes kMaxWidth.
int32_t UISubChatHisWnd::GripWidth(int32_t proposed) {
    return SnapSizeToGrid(proposed, kMinWidth, kMaxWidth, kSizeStep);
}

// Likewise 74 + 9 * 32 = 362 is the greatest height, as 394 would pass kMaxHeight.
int32_t UISubChatHisWnd::GripHeight(int32_t proposed) {
    return SnapSizeToGrid(proposed, kMinHeight, kMaxHeight, kSizeStep);
}

void UISubChatHisWnd::OnCreate(int32_t w, int32_t h) {
    m_attachButton = MakeSubChatButton(*this, kAttachId, "stickon");
    m_optionsButton = MakeSubChatButton(*this, kOptionsId, "battle_option2");
    m_closeButton = MakeSubChatButton(*this, kCloseId, "wnd_mini");

    m_historyBox = new UIChatHisBox();
    // The height comes to h - 35 (16 for the title, 15 below and 4 more), the figure Resize uses
    // too; change both together.
    m_historyBox->Create(5, 20, w - 8, h - kTitleHeight - kBottomMargin - 4, 1);
    AddChild(m_historyBox);

    m_grip = new UIResizer();
    m_grip->Create(kGripSize, kGripSize);
    m_grip->SetBitmapName(kSubChatGripBitmap);
    m_grip->SetDirection(UIResizer::kBottomRight);
    m_grip->Move(w - 15, h - 15);
    AddChild(m_grip);

    UpdateArea();
    // Without an entry the title stays empty and the tab keeps its default width.
    if (const CHAT_TAB_INFO* entry = Entry()) {
        m_title = entry->TabName;
        MeasureTitleTab();
    }

    m_renameEdit = new UIEditCtrl2();
    m_renameEdit->Create(kSubChatRenameWidth, kSubChatRenameHeight);
    m_renameEdit->Move(kSubChatHidden, kSubChatHidden);
    m_renameEdit->SetShow(0);
    AddChild(m_renameEdit);
    PlaceButtons();
}

// A title 40 pixels wide gives a tab of 50. Narrower than 15 the tab is 25, which is also the
// result for 15, so even an empty title leaves a tab to double-click.
void UISubChatHisWnd::MeasureTitleTab() {
    const int32_t textWidth = GetTextWidth(m_title.c_str(), 0, 0, kSubChatFontHeight, 0, 0);
    m_titleTabWidth = textWidth < 15 ? 25 : textWidth + 10;
}

// Lays the row out from the right edge, 2 pixels apart. With buttons 12 wide in a window 280 wide,
// close lands at x 266, attach at 252 and options at 238; when locked, options takes the place at
// 266. Call it again after any change of width or of the lock. The three buttons are made
// together, so testing one for null covers them all.
void UISubChatHisWnd::PlaceButtons() {
    if (m_closeButton == nullptr) return;
    if (IsLocked()) {
        m_closeButton->Move(kSubChatHidden, kSubChatHidden);
        m_attachButton->Move(kSubChatHidden, kSubChatHidden);
        m_optionsButton->Move(m_width - m_optionsButton->m_width - 2, 4);
        return;
    }
    const int32_t closeX = m_width - m_closeButton->m_width - 2;
    const int32_t attachX = closeX - 2 - m_attachButton->m_width;
    m_closeButton->Move(closeX, 4);
    m_attachButton->Move(attachX, 4);
    m_optionsButton->Move(attachX - 2 - m_optionsButton->m_width, 4);
}

// Holds screen coordinates, not window ones, so it has to run after every move or resize, or the
// backing would be drawn at the old place.
void UISubChatHisWnd::UpdateArea() {
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    m_area.x = x;
    m_area.y = y + kTitleHeight;
    m_area.width = m_width;
    m_area.height = m_height - kTitleHeight;
    m_area.colour = kAreaColour;
}

// The null tests let this run before OnCreate has made the children. The new size goes into the
// entry here, so each caller gets it recorded without doing more.
void UISubChatHisWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    if (m_historyBox != nullptr) m_historyBox->ResizeAndRewrap(w - 8, h - 35, true);
    if (m_grip != nullptr) m_grip->Move(w - 15, h - 15);
    if (m_closeButton != nullptr) m_closeButton->Move(m_titleTabWidth + 26, 5);
    UpdateArea();
    if (CHAT_TAB_INFO* entry = Entry()) {
        entry->Width = w;
        entry->Height = h;
    }
}

void UISubChatHisWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    UpdateArea();
    if (CHAT_TAB_INFO* entry = Entry()) {
        // The entry stores the screen position, which is asked for after the base class has moved
        // the window, rather than the x and y passed in.
        int32_t globalX = 0;
        int32_t globalY = 0;
        GetGlobalCoor(globalX, globalY);
        entry->XPos = globalX;
        entry->YPos = globalY;
    }
}

// Windows without a placement record save nothing here; their entry has been kept up to date by
// Move and Resize.
void UISubChatHisWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

// ---- Drawing ----

void UISubChatHisWnd::OnDraw() {
    ClearDC(kSubChatKey);
    const std::string plainTitle = StripColorCodes(m_title);
    // The title without its colour codes goes down first in black, one pixel right and below, as a
    // shadow under the coloured one.
    DrawTextAt(5, 4, plainTitle.c_str(), 0, 0, kSubChatFontHeight, kSubChatBlack, 0, 0);
    uint32_t colour = kSubChatWhite;
    DrawColorTextBk(4, 3, m_title.c_str(), 0, colour, 0, kSubChatFontHeight, 0);

    const int32_t tab = m_titleTabWidth;
    const int32_t w = m_width;
    const int32_t h = m_height;
    // The title tab: its top, its rounded corners, its right side.
    FillBox(2, 0, tab - 4, 1, colour);
    FillBox(1, 1, 1, 1, kShadeColour);
    FillBox(tab - 2, 1, 1, 1, kShadeColour);
    // Covers y 2 through 16, so it meets the line under the strip, which is drawn at y 16.
    FillBox(tab - 1, 2, 1, kTitleHeight - 1, colour);
    // The left edge down to the bottom, the line under the strip, the right
    // and bottom edges with shaded corners.
    FillBox(0, 2, 1, h - 4, colour);
    // With a tab 71 wide in a window 280 wide this runs from x 71 through 276.
    FillBox(tab, kTitleHeight, w - 3 - tab, 1, colour);
    FillBox(w - 2, kTitleHeight + 1, 1, 1, kShadeColour);
    FillBox(w - 1, kTitleHeight + 2, 1, h - kTitleHeight - 4, colour);
    FillBox(1, h - 2, 1, 1, kShadeColour);
    FillBox(w - 2, h - 2, 1, 1, kShadeColour);
    FillBox(2, h - 1, w - 4, 1, colour);
}

bool UISubChatHisWnd::GetAltBackRect(BackRect& rect) {
    rect = m_area;
    return true;
}

// Both fills are inset by one pixel to stay inside the frame. The tab's fill ends at y + 16 and
// the area's begins at y + 17, so they meet without overlapping.
void UISubChatHisWnd::DrawAltBack() {
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    RenderFillRect(x + 1, y + 1, m_titleTabWidth - 2, kTitleHeight, kSubChatTabBack);
    RenderFillRect(m_area.x + 1, m_area.y + 1, m_area.width - 2, m_area.height - 2, m_area.colour);
}

// ---- Mouse ----

void UISubChatHisWnd::NotifyOptionWindow(int32_t change) {
    // Looks the options window up without making it, so nothing happens while it is closed.
    // m_index tells it which detached tab the change concerns.
    if (UIWindow* options = g_windowMgr.GetWindow(UIBattleMsgOptionWnd::kWindowId))
        options->SendMsg(this, kSubChatMsgCommand, UIBattleMsgOptionWnd::kBindId, m_index, 0, change);
}

void UISubChatHisWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Returning before the base class sees the press keeps a locked window from reacting to it.
    if (IsLocked()) return;
    NotifyOptionWindow(UIBattleMsgOptionWnd::kBindRefresh);
    UIFrameWnd::OnLBtnDown(x, y);
}

void UISubChatHisWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (IsLocked()) return;
    if (x > 0 && x < m_titleTabWidth && y > 0 && y < kTitleHeight) StartRename();
}

// The box opens empty and covers the title tab, 5 pixels in from each side. m_title stays
// unchanged until Enter reaches FinishRename, and the focus is set so that typing goes to the box.
void UISubChatHisWnd::StartRename() {
    if (m_renameEdit == nullptr) return;
    m_renameEdit->SetText("");
    m_renameEdit->Resize(m_titleTabWidth - 10, 14);
    m_renameEdit->Move(5, 2);
    m_renameEdit->SetShow(1);
    g_windowMgr.SetFocusEdit(m_renameEdit);
}

void UISubChatHisWnd::OnMouseMove(int32_t x, int32_t y) {
    // Moves are passed on only while this window holds the mouse capture.
    if (g_windowMgr.GetCapture() == this) UIFrameWnd::OnMouseMove(x, y);
}

// Re-attaches the tab when its lower-left corner is over the chat window, edges included. With the
// chat window at (0, 400), 600 x 200, a tab at (20, 300) that is 234 high has its corner at (20,
// 534) and is taken back. The base class handles the release first, and nothing here touches the
// window after the message.
void UISubChatHisWnd::OnLBtnUp(int32_t x, int32_t y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (IsLocked()) return;
    UIWindow* chat = g_windowMgr.GetWindow(UIWindowMgr::kChatWnd);
    if (chat == nullptr) return;
    int32_t left = 0;
    int32_t top = 0;
    GetGlobalCoor(left, top);
    const int32_t bottom = top + m_height;
    const bool over = left >= chat->m_x && left <= chat->m_x + chat->m_width && bottom >= chat->m_y &&
                      bottom <= chat->m_y + chat->m_height;
    if (over) chat->SendMsg(this, kMsgReattach, 0, 0, 0, 0);
}

// ---- Messages ----

void UISubChatHisWnd::FinishRename() {
    // The old width is kept because the clearing below must cover the wider of the old and new
    // tabs.
    const int32_t oldTabWidth = m_titleTabWidth;
    const std::string name = m_renameEdit->GetText() != nullptr ? m_renameEdit->GetText() : "";
    const int32_t nameWidth = GetTextWidth(name.c_str(), 0, 0, kSubChatFontHeight, 0, 0);
    // The name has to leave room for the buttons: in a window 280 wide a name of 219 pixels is
    // accepted and one of 220 is refused with a message. A refused or empty name leaves the old
    // title in place.
    if (!name.empty() && nameWidth + 10 < m_width - 50) {
        m_title = name;
        if (CHAT_TAB_INFO* entry = Entry()) entry->TabName = name;
        MeasureTitleTab();
    } else if (nameWidth + 10 >= m_width - 50) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgRenameRefusedText));
    }
    m_renameEdit->SetText("");
    m_renameEdit->SetShow(0);
    m_renameEdit->Move(kSubChatHidden, kSubChatHidden);
    Invalidate();
    PlaceButtons();
    // Hands the keyboard back to the chat window's first input line, as the rename box is now
    // hidden.
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd))) {
        if (UIWindow* input = chat->GetInput(0)) g_windowMgr.SetFocusEdit(input);
    }
    ClearRect(kSubChatKey, 0, 0, std::max(oldTabWidth, m_titleTabWidth) + 50, 26);
    NotifyOptionWindow(UIBattleMsgOptionWnd::kBindRefresh);
}

void UISubChatHisWnd::CloseDetached() {
    // The number is copied first, since the entry and the window are both removed by it.
    const int32_t index = m_index;
    CClientState& client = GetClientState();
    client.m_detachedChatList.erase(index);
    // If entry 1 of 0, 1, 2 goes, entry 2 takes key 1. The windows are renumbered at the end of
    // the method to match the list again.
    RenumberDetachedList(client.m_detachedChatList);
    g_windowMgr.CloseSubChatWnd(index);
    NotifyOptionWindow(UIBattleMsgOptionWnd::kBindRemoved);
    g_windowMgr.RenumberSubChatWnds();
}

void UISubChatHisWnd::ResizeByGrip(int32_t width, int32_t height) {
    if (IsLocked()) return;
    const int32_t newWidth = GripWidth(width);
    const int32_t newHeight = GripHeight(height);
    // Proposals that snap to the present size stop here, which spares the history box a rewrap for
    // small movements of the grip.
    if (newWidth == m_width && newHeight == m_height) return;
    Resize(newWidth, newHeight);
    // Resize moves the close button next to the title tab, so the row has to be laid out again
    // afterwards.
    PlaceButtons();
    Invalidate();
}

// Keeps the pointer, not a copy, and SaveInfo writes back through it, so the record must outlive
// the window or be replaced by null. An invalid record is set to its default before its position
// and size are used.
void UISubChatHisWnd::TakePlacement(WindowPlacement* placement) {
    m_placement = placement;
    if (m_placement == nullptr) return;
    if (!m_placement->IsValid()) m_placement->SetDefault();
    Move(m_placement->x, m_placement->y);
    Resize(m_placement->w, m_placement->h);
}

void UISubChatHisWnd::AddChatLine(const char* text, uint32_t colour, const char* name) {
    if (m_historyBox == nullptr || text == nullptr) return;
    // A missing name becomes an empty text, and a long one is cut to 24 bytes.
    const std::string extra(CutTextToBytes(name != nullptr ? name : "", kSubChatMaxNameBytes));
    m_historyBox->StoreLine(text, colour, extra.c_str());
    // Lines holding an item link tag go in through AddLine, all others through AddText. The search
    // is case-sensitive.
    if (std::string_view(text).find("<ITEML>") != std::string_view::npos) {
        m_historyBox->AddLine(text, colour, extra.c_str());
    } else {
        m_historyBox->AddText(text, colour, extra.c_str());
    }
}

// Window messages are dealt with in the first switch; what gets past it is either a command,
// sorted by its id in a1, or goes to the base class.
intptr_t UISubChatHisWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
    switch (message) {
        case kSubChatMsgEnter:
            // Enter ends a rename only if it comes from the visible rename box; otherwise it is
            // passed to the chat window.
            if (sender != nullptr && sender == m_renameEdit && m_renameEdit->m_isShown != 0) {
                FinishRename();
            } else if (UIWindow* chat = g_windowMgr.GetWindow(UIWindowMgr::kChatWnd)) {
                chat->SendMsg(this, kSubChatMsgEnter, 0, 0, 0, 0);
            }
            return 0;
        case kSubChatMsgPageUpKey:
        case kSubChatMsgPageDownKey:
            if (m_historyBox != nullptr) {
                // The history box knows other numbers for paging, so 3 becomes 9 and 4 becomes 10.
                const int32_t page = message == kSubChatMsgPageUpKey ? kSubChatMsgPageUp : kSubChatMsgPageDown;
                m_historyBox->SendMsg(this, page, 0, 0, 0, 0);
            }
            return 0;
        case kSubChatMsgResize:
            if (a1 == UIResizer::kBottomRight) ResizeByGrip(static_cast<int32_t>(a2), static_cast<int32_t>(a3));
            return 0;
        case kSubChatMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kSubChatMsgAddLine:
            AddChatLine(reinterpret_cast<const char*>(a1), static_cast<uint32_t>(a2),
                        reinterpret_cast<const char*>(a3));
            return 0;
        case kSubChatMsgRedrawBehind:
            // Only the history box may ask for this; its own rectangle is filled with the key
            // colour.
            if (sender != nullptr && sender == m_historyBox) {
                ClearRect(kSubChatKey, m_historyBox->m_x, m_historyBox->m_y,
                          m_historyBox->m_x + m_historyBox->m_width, m_historyBox->m_y + m_historyBox->m_height);
            }
            return 0;
        default:
            break;
    }
    if (message != kSubChatMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kOptionsId:
            // Unlike NotifyOptionWindow, this makes the options window, then binds it to this tab.
            if (UIWindow* options = g_windowMgr.MakeWindow(UIBattleMsgOptionWnd::kWindowId))
                options->SendMsg(this, kSubChatMsgCommand, UIBattleMsgOptionWnd::kBindId, m_index, 0,
                                 UIBattleMsgOptionWnd::kBindOpen);
            return 0;
        case kCloseId:
            CloseDetached();
            return 0;
        case kWhisperNameId:
            g_windowMgr.AddWhisperName(reinterpret_cast<const char*>(a2));
            return 0;
        case kAttachId:
            // The same request as dropping the tab on the chat window.
            if (UIWindow* chat = g_windowMgr.GetWindow(UIWindowMgr::kChatWnd))
                chat->SendMsg(this, kMsgReattach, 0, 0, 0, 0);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
