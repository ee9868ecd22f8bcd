/*
 * Builds, lays out, paints and handles mouse input for the chat window. OnCreate makes the
 * children, one history box per tab, and ends in SetSizeLevel, which turns the size level into a
 * height and passes on to PlaceTabButtons and LayOutInputBar. Children are hidden by moving them
 * outside the window, so these layout methods decide what can be seen. Painting has two parts:
 * DrawAltBack fills the tab and history backgrounds in screen coordinates, and OnDraw draws lines,
 * bitmaps and icons in window coordinates. The tab lists and drag lock live in the client state,
 * while the window manager holds the flag for an open input bar.
 */
#include "ui/windows/chat/UINewChatWnd.h"

#include <algorithm>
#include <string>

#include "3dlib/ScreenRects.h"
#include "app/CClientState.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/CTagMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UIChatHisBox.h"
#include "ui/controls/UIItemTagOnChat.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/chat/ChatLayoutFile.h"
#include "ui/windows/chat/UISubChatHisWnd.h"

namespace {

constexpr const char* kChatBitmapFolder = "유저인터페이스\\basic_interface\\";
// OnDraw clears the whole window to this colour before drawing. The top grip takes it for both of
// its colours, so the grip does not stand out from the cleared surface.
constexpr uint32_t kChatTransparentKey = 0xFFFF00FF;
constexpr uint32_t kChatLineGrey = 0x8E8E8E;
constexpr uint32_t kChatBorderWhite = 0xFFFFFF;
constexpr int32_t kChatButtonY = 4;
// Used for both x and y of a hidden child. The chat input is 460 wide, so at x = -100 it still
// spans to 360; it is the y of -100 that takes it out of the window. History boxes can be taller
// than 100 and go through ParkBox instead.
constexpr int32_t kChatOffScreen = -100;
// The same number as kIdChatInput, so the id alone does not tell a history box from the chat
// input.
constexpr int32_t kChatHistoryBoxId = 478;
constexpr int32_t kChatFirstBoxHeight = 70;
constexpr int32_t kChatInputY = 20;  // inputs at height - 20
// The input bar's x positions fit together on a 600-pixel window: the whisper field covers 6 to
// 96, its list button starts at 97, the chat input covers 110 to 570, and the two small buttons
// follow at 572 and 586. Changing one width or position means checking its neighbours.
constexpr int32_t kChatWhisperX = 6;
constexpr int32_t kChatInputX = 110;
constexpr int32_t kChatWhisperButtonX = 97;
constexpr int32_t kChatSizeButtonX = 586;
constexpr int32_t kChatModeButtonX = 572;
constexpr int32_t kChatOptionWnd = 132;
constexpr int32_t kChatToggleWnd = 133;
constexpr int32_t kChatToggleFollow = 182;
constexpr int32_t kChatTipWhisperList = 3187;
constexpr int32_t kChatTipSize = 3189;
constexpr int32_t kChatTipChatMode = 3188;
constexpr int32_t kChatOptionsRefresh = 2;

std::string ChatBitmap(const char* name) { return std::string(kChatBitmapFolder) + name; }

// The tab width before the tabs exist, by the client's service type.
int32_t InitialTabWidth(int32_t serviceType) {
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

}  // namespace

UINewChatWnd::UINewChatWnd() {
    m_id = UIWindowMgr::kChatWnd;
    m_defPushId = kIdSend;
    // A starting value that holds until RecomputeTabWidth finds at least one tab.
    m_tabWidth = InitialTabWidth(GetClientState().m_serviceType);
}

// The tab lists live in the client state and outlive the window; the window
// saves them to the layout file as it goes. Without a file system (a program
// that never installed one) there is nowhere to save them.
UINewChatWnd::~UINewChatWnd() {
    if (platform::GetServices().files != nullptr) SaveChatWndInfo();
}

// ---- Creation ----

UIBitmapButton* UINewChatWnd::MakeTabStripButton(const char* base, int32_t id) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(ChatBitmap((std::string(base) + "_a.bmp").c_str()).c_str(), UIButton::kStateNormal);
    button->SetBitmapName(ChatBitmap((std::string(base) + "_b.bmp").c_str()).c_str(), UIButton::kStateHover);
    button->SetBitmapName(ChatBitmap((std::string(base) + "_b.bmp").c_str()).c_str(), UIButton::kStatePressed);
    // The size comes from the bitmaps set above, so they must be set first. The lower bound of 1
    // keeps the button from being created with a zero size when no bitmap gave one.
    button->Create(std::max(button->m_maxBitmapWidth, 1), std::max(button->m_maxBitmapHeight, 1));
    button->m_id = id;
    button->Move(kChatOffScreen, kChatOffScreen);
    AddChild(button);
    return button;
}

UIBitmapButton* UINewChatWnd::MakeInputBarButton(const char* base0, const char* base1, const char* base2,
                                                 int32_t id, int32_t toolTip) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(ChatBitmap((std::string(base0) + ".bmp").c_str()).c_str(), UIButton::kStateNormal);
    button->SetBitmapName(ChatBitmap((std::string(base1) + ".bmp").c_str()).c_str(), UIButton::kStateHover);
    button->SetBitmapName(ChatBitmap((std::string(base2) + ".bmp").c_str()).c_str(), UIButton::kStatePressed);
    button->Create(std::max(button->m_maxBitmapWidth, 1), std::max(button->m_maxBitmapHeight, 1));
    button->m_id = id;
    button->SetToolTip(MsgStr(toolTip));
    AddChild(button);
    return button;
}

// Takes its width from m_width at the time of the call, so the window must already have its size.
// The box starts parked; SetSizeLevel later brings the current tab's box into view and, from level
// 1 up, replaces the height given here.
UIChatHisBox* UINewChatWnd::MakeHistoryBox(int32_t height) {
    auto* box = new UIChatHisBox();
    box->Create(0, 0, m_width - 8, height, 1);
    box->m_id = kChatHistoryBoxId;
    AddChild(box);
    ParkBox(box);
    return box;
}

// The layout scripts give the tabs. A client folder without them would leave
// the window with no tab, and every chat line would be lost; the window then
// takes one tab that shows every kind of line, as the default layout gives.
void UINewChatWnd::AddDefaultTabWhenNone() {
    CClientState& state = GetClientState();
    if (!state.m_chatTabList.empty()) return;
    // The tab list is empty here, so this compares the detached windows alone with the limit: with
    // ten of them no default tab is added.
    if (state.m_chatTabList.size() + state.m_detachedChatList.size() >= kMaxTabsAndDetached) return;
    CHAT_TAB_INFO tab;
    tab.TabName = "General";
    tab.option.fill(1);
    state.m_chatTabList[0] = tab;
}

void UINewChatWnd::OnCreate(int32_t w, int32_t h) {
    // Derives a starting level from the given height: 132 gives 42 / 42 + 1 = 2, and 292 gives 5,
    // cut to 4. Heights just above the input bar still give 0, since 30 makes -60 / 42 = -1, plus
    // 1. The height itself is not kept, because SetSizeLevel at the end computes a new one from
    // the level.
    m_sizeLevel = h > kInputBarHeight ? std::min((h - 90) / 42 + 1, 4) : 0;
    m_lockIconX = w - 20;

    m_tabControl = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kHorizontalTop;
    style.thickness = kTabStripHeight;
    style.margin = 10;
    style.equalExtents = 1;
    style.noFill = 1;
    style.renamable = 1;
    style.selectedBorderColour = 0xFFFFFF;
    style.borderColour = kChatLineGrey;
    style.selectedTextColour = 0xFFFFFF;
    style.textColour = 0xFFFFFF;
    m_tabControl->Create(style);
    m_tabControl->Move(3, 0);
    AddChild(m_tabControl);

    m_detachButton = MakeTabStripButton("stickoff", kIdDetachTab);
    m_optionsButton = MakeTabStripButton("battle_option2", kIdTabOptions);
    m_newTabButton = MakeTabStripButton("battle_option", kIdNewTab);
    m_deleteTabButton = MakeTabStripButton("wnd_mini", kIdDeleteTab);

    AddDefaultTabWhenNone();
    CClientState& state = GetClientState();
    // Tab and box are added in the same pass, so position i in the tab control and
    // m_historyBoxes[i] belong together. m_currentTab indexes both, and GetTabCount counts the
    // boxes; adding or removing one without the other breaks that pairing. The list's own key is
    // not used as the position.
    for (const auto& [index, tab] : state.m_chatTabList) {
        m_tabControl->AddTab(tab.TabName.c_str());
        m_historyBoxes.push_back(MakeHistoryBox(kChatFirstBoxHeight));
    }
    // Has to follow the loop, since the width is shared out among the tabs that now exist.
    RecomputeTabWidth();
    for (const auto& [index, detached] : state.m_detachedChatList) {
        g_windowMgr.OpenSubChatWnd(index, detached.XPos, detached.YPos, detached.Width, detached.Height);
    }

    m_chatInput = new UIChatEditCtrl();
    m_chatInput->Create(460, 16);
    m_chatInput->Move(kChatInputX, h - kChatInputY);
    m_chatInput->m_maxLength = kInputMaxBytes;
    m_chatInput->SetBackColor(240, 240, 240);
    m_chatInput->m_id = kIdChatInput;
    AddChild(m_chatInput);
    // Set before FocusLastInput is called below, which does nothing while this pointer is null.
    m_lastFocusedInput = m_chatInput;
    g_windowMgr.SetFocusEdit(m_chatInput);

    m_whisperInput = new UIWhisperEditCtrl();
    m_whisperInput->Create(90, 16);
    m_whisperInput->Move(kChatWhisperX, h - kChatInputY);
    m_whisperInput->m_maxLength = kWhisperNameMaxBytes;
    m_whisperInput->SetBackColor(240, 240, 240);
    AddChild(m_whisperInput);

    m_bottomGrip = new UIResizer();
    m_bottomGrip->SetBitmapName(ChatBitmap("dialog_mid.bmp").c_str());
    m_bottomGrip->Create(std::max(m_bottomGrip->m_width, 1), std::max(m_bottomGrip->m_height, 1));
    m_bottomGrip->SetDirection(UIResizer::kLeft);
    m_bottomGrip->Move(2, h - m_bottomGrip->m_height);
    AddChild(m_bottomGrip);

    m_whisperListButton =
        MakeInputBarButton("dialog_btn0", "dialog_btn1", "dialog_btn2", kIdWhisperList, kChatTipWhisperList);
    m_sizeButton = MakeInputBarButton("sys_base_off", "sys_base_on", "sys_base_on", kIdSize, kChatTipSize);
    m_chatModeButton =
        MakeInputBarButton("sys_base_off", "sys_base_on", "sys_base_on", kIdChatModeList, kChatTipChatMode);

    m_topGrip = new UIResizer();
    m_topGrip->Create(w - 26, 6);
    m_topGrip->SetColors(kChatTransparentKey, kChatTransparentKey);
    m_topGrip->SetDirection(UIResizer::kTop);
    m_topGrip->Move(3, kTabStripHeight);
    AddChild(m_topGrip);

    int32_t gx = 0;
    int32_t gy = 0;
    GetGlobalCoor(gx, gy);
    m_historyArea = BackRect{};
    m_historyArea.x = gx + 3;
    m_historyArea.y = gy + kTabStripHeight;
    m_historyArea.width = w - 6;
    m_historyArea.height = h - kTabStripHeight - kInputBarHeight;
    m_historyArea.colour = kHistoryColour;

    g_windowMgr.GetWindowLayout().chatWndStickOn = 1;
    // Outside the Enter-to-chat mode the input bar is opened at once and takes the focus. In that
    // mode the open flag keeps the value the window manager already has.
    if (g_windowMgr.m_changeChatMode == 0) {
        g_windowMgr.m_chatInputOpen = 1;
        LayOutInputBar();
        FocusLastInput();
    }
    // Not a repeat of the assignment at the top: this call sets the window height, sizes the boxes
    // and places the children. It must come after the last child is created, because the layout
    // methods use the button, grip and input pointers without null checks.
    SetSizeLevel(m_sizeLevel);
    // Comes last so that the history boxes are there and sized to receive the waiting lines.
    ShowTakenPendingLines();
}

// Lines shown before the window existed wait in the window manager.
void UINewChatWnd::ShowTakenPendingLines() {
    constexpr int32_t kSystemLineKind = 0;
    for (const UIWindowMgr::PendingChatLine& line : g_windowMgr.TakePendingChatLines()) {
        ShowLine(line.text.c_str(), line.colour, kSystemLineKind, nullptr);
    }
}

// ---- Geometry ----

void UINewChatWnd::Resize(int32_t w, int32_t h) {
    UIFrameWnd::Resize(w, h);
    m_historyArea.width = w - 6;
    m_historyArea.height = h - kTabStripHeight;
}

// The history area is kept in screen coordinates, so it has to be worked out again whenever the
// window moves, or DrawAltBack would paint at the old place. The toggle window, if open, is told
// the new bottom right corner.
void UINewChatWnd::Move(int32_t x, int32_t y) {
    UIFrameWnd::Move(x, y);
    int32_t gx = 0;
    int32_t gy = 0;
    GetGlobalCoor(gx, gy);
    m_historyArea.x = gx + 3;
    m_historyArea.y = gy + kTabStripHeight;
    if (UIWindow* toggle = g_windowMgr.GetWindow(kChatToggleWnd)) {
        toggle->SendMsg(this, kMsgCommand, kChatToggleFollow, x + m_width, y + m_height, 0);
    }
}

void UINewChatWnd::SaveInfo() {
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    layout.chatWndStatus = m_sizeLevel;
    layout.chatWndHeight = m_height;
    layout.chatWndX = m_x;
    layout.chatWndY = m_y;
}

// Detached chat windows follow this window's visibility. A detached entry may have no open window,
// hence the null check.
void UINewChatWnd::SetShow(int32_t shown) {
    UIFrameWnd::SetShow(shown);
    if (shown != 0) {
        Invalidate();
        g_windowMgr.RecordWindowRect(this);
    } else {
        g_windowMgr.RemoveWindowRect(this);
    }
    for (UIChatHisBox* box : m_historyBoxes) box->SetShow(shown);
    for (const auto& [index, detached] : GetClientState().m_detachedChatList) {
        if (UISubChatHisWnd* window = g_windowMgr.GetSubChatWnd(index)) window->SetShow(shown);
    }
}

UIEditCtrl* UINewChatWnd::GetInput(int32_t index) const {
    if (index == 0) return m_chatInput;
    if (index == 1) return m_whisperInput;
    return nullptr;
}

UIChatHisBox* UINewChatWnd::GetHistoryBox(int32_t index) const {
    if (index < 0 || index >= GetTabCount()) return nullptr;
    return m_historyBoxes[static_cast<size_t>(index)];
}

// Moves a box left by more than its own width. With a 600-pixel window it goes to x = -700 and,
// being 592 wide, ends at -108. The y of -100 would not be enough by itself: at level 15 a box is
// 292 - 44 = 248 pixels high and would reach down to 148.
void UINewChatWnd::ParkBox(UIChatHisBox* box) { box->Move(-m_width - 100, -100); }

void UINewChatWnd::RecomputeTabWidth() {
    const int32_t tabs = m_tabControl != nullptr ? m_tabControl->GetTabCount() : 0;
    // Whole-pixel division: three tabs in a 213-pixel strip get 71 each. With no tab the former
    // width stays, which also avoids dividing by zero.
    if (tabs > 0) m_tabWidth = m_tabControl->m_width / tabs;
}

void UINewChatWnd::ClearTabStrip(int32_t right) { ClearRect(kChatTransparentKey, 0, 0, right, kTabStripHeight); }

void UINewChatWnd::FocusLastInput() {
    if (m_lastFocusedInput != nullptr) g_windowMgr.SetFocusEdit(m_lastFocusedInput);
}

bool UINewChatWnd::IsInputShown() const { return g_windowMgr.m_chatInputOpen != 0; }

// ---- Layout ----

void UINewChatWnd::SetSizeLevel(int32_t level) {
    g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
    if (g_windowMgr.GetCapture() == this) return;
    if (level < 0) level = kMaxLevel;
    if (level > kMaxLevel) level = 0;
    m_sizeLevel = level;
    Invalidate();

    const int32_t oldHeight = m_height;
    // Level 1 gives 24 + 16 + 14 * 4 = 96 pixels and level 2 gives 110; level 0 leaves just the 24
    // pixels of the input bar.
    const int32_t newHeight =
        level >= 1 ? kInputBarHeight + kTabStripHeight + 14 * (level + 3) : kInputBarHeight;
    Resize(m_width, newHeight);
    // Keeps the bottom edge in place: going from 96 to 110 pixels moves the top up by 14. Resize
    // comes first because Move passes y + m_height to the toggle window, and oldHeight is saved
    // beforehand because Resize changes m_height.
    Move(m_x, m_y + oldHeight - newHeight);
    for (size_t i = 0; i < m_historyBoxes.size(); ++i) {
        UIChatHisBox* box = m_historyBoxes[i];
        // Skipped at level 0, where 24 - 44 would give a negative height. At other levels a box at
        // y = 18 ends at newHeight - 26, two pixels above the input bar.
        if (level >= 1) {
            box->Resize(m_width - 8, newHeight - 44);
            box->Invalidate();
        }
        if (level >= 1 && static_cast<int32_t>(i) == m_currentTab) {
            box->Move(5, 18);
        } else {
            ParkBox(box);
        }
    }
    if (level >= 1) {
        m_detachButton->Move(2 * m_tabWidth + 4, kChatButtonY);
        m_optionsButton->Move(2 * m_tabWidth + 19, kChatButtonY);
        m_tabControl->Move(3, 0);
    } else {
        m_detachButton->Move(kChatOffScreen, kChatOffScreen);
        m_optionsButton->Move(kChatOffScreen, kChatOffScreen);
        m_tabControl->Move(kChatOffScreen, kChatOffScreen);
    }
    m_topGrip->Move(3, kTabStripHeight);
    // Runs after the moves above and has the last word on the detach and options buttons, since it
    // places them again by the drag lock and the level.
    PlaceTabButtons();
    LayOutInputBar();
}

// Without relayout the boxes stay where they are, and only the tab options window and the painting
// are refreshed. At level 0 the boxes also stay parked, because there is no history area to show
// them in.
void UINewChatWnd::ShowTab(bool relayout) {
    if (relayout && m_sizeLevel != 0) {
        for (size_t i = 0; i < m_historyBoxes.size(); ++i) {
            if (static_cast<int32_t>(i) == m_currentTab) {
                m_historyBoxes[i]->Move(5, 18);
                m_historyBoxes[i]->Invalidate();
            } else {
                ParkBox(m_historyBoxes[i]);
            }
        }
    }
    if (UIWindow* options = g_windowMgr.GetWindow(kChatOptionWnd)) {
        options->SendMsg(this, kMsgCommand, kIdTabOptions, m_currentTab, 1, kChatOptionsRefresh);
    }
    m_tabControl->Invalidate();
    Invalidate();
}

// Unlocked, the four buttons are packed from the lock icon leftwards, two pixels apart: with the
// icon at 580, a 12-pixel delete button goes to 566 and the next one is placed from there. Locked,
// the options button alone stays beside the lock icon. OnDraw puts the chat mode icon to the left
// of the options button, so this must run before painting.
void UINewChatWnd::PlaceTabButtons() {
    const bool unlocked = GetClientState().m_bCanDragWnd != 0;
    if (unlocked && m_sizeLevel >= 1) {
        int32_t right = m_lockIconX;
        for (UIBitmapButton* button : {m_deleteTabButton, m_newTabButton, m_detachButton, m_optionsButton}) {
            right -= button->m_width + 2;
            button->Move(right, kChatButtonY);
        }
        return;
    }
    for (UIBitmapButton* button : {m_deleteTabButton, m_newTabButton, m_detachButton, m_optionsButton}) {
        button->Move(kChatOffScreen, kChatOffScreen);
    }
    if (!unlocked) m_optionsButton->Move(m_lockIconX - m_optionsButton->m_width - 2, kChatButtonY);
}

// Positions are measured up from the window's bottom edge, so this must run again after a height
// change, as SetSizeLevel does, and after the open flag changes.
void UINewChatWnd::LayOutInputBar() {
    const int32_t h = m_height;
    if (IsInputShown()) {
        m_whisperInput->Move(kChatWhisperX, h - kChatInputY);
        m_chatInput->Move(kChatInputX, h - kChatInputY);
        m_bottomGrip->Move(3, h - m_bottomGrip->m_height);
        m_whisperListButton->Move(kChatWhisperButtonX, h - 21);
        m_sizeButton->Move(kChatSizeButtonX, h - 17);
        m_chatModeButton->Move(kChatModeButtonX, h - 17);
    } else {
        // The element type is spelled out because the children have different pointer types, from
        // which a plain braced list could not deduce one.
        for (UIWindow* child : std::initializer_list<UIWindow*>{m_whisperInput, m_chatInput, m_bottomGrip,
                                                                m_whisperListButton, m_sizeButton,
                                                                m_chatModeButton}) {
            child->Move(kChatOffScreen, kChatOffScreen);
        }
    }
    Invalidate();
}

// In Enter-to-chat mode an open bar closes only when the chat input is empty; with text in it the
// bar stays open. In the other mode the second branch is taken whether or not the bar is open, so
// the bar stays open, the last focused input is emptied and the layout is applied again.
void UINewChatWnd::ToggleInputLine() {
    const bool enterToChat = g_windowMgr.m_changeChatMode != 0;
    if (IsInputShown() && enterToChat) {
        if (m_chatInput->GetTextLength() == 0) {
            g_windowMgr.m_chatInputOpen = 0;
            LayOutInputBar();
            g_windowMgr.SetActiveRoot(nullptr);
        }
    } else {
        g_windowMgr.m_chatInputOpen = 1;
        LayOutInputBar();
        FocusLastInput();
        if (m_lastFocusedInput != nullptr) m_lastFocusedInput->SetText("");
        if (!enterToChat) SetSizeLevel(m_sizeLevel);
        g_windowMgr.SetActiveRoot(this);
    }
    if (m_chatInput->m_itemTag != nullptr) m_chatInput->m_itemTag->ClearTags();
}

// ---- Drawing ----

void UINewChatWnd::OnDraw() {
    const int32_t w = m_width;
    const int32_t h = m_height;
    ClearDC(kChatTransparentKey);
    FillBox(4, h - kInputBarHeight, w - 8, 1, kChatLineGrey);
    const int32_t tabs = m_tabControl->GetTabCount();
    // The frame needs some history area to surround. At level 0 the height is 24, below the limit
    // of 40, so no frame is drawn.
    if (g_windowMgr.GetWindowLayout().chatWndStickOn != 0 && h > kInputBarHeight + kTabStripHeight) {
        FillBox(3, kTabStripHeight, 1, h - kTabStripHeight, kChatBorderWhite);
        // The top line starts where the tabs end, at x = 216 for three tabs of 71, so no line
        // separates the tabs from the history below them. The single pixels that follow step down
        // to the right edge.
        const int32_t stripEnd = 3 + m_tabWidth * tabs;
        FillBox(stripEnd, kTabStripHeight, w - m_tabWidth * tabs - 10, 1, kChatBorderWhite);
        FillBox(w - 6, kTabStripHeight, 1, 1, kChatLineGrey);
        FillBox(w - 5, kTabStripHeight + 1, 1, 1, kChatLineGrey);
        FillBox(w - 4, kTabStripHeight + 2, 1, h - kTabStripHeight - 2, kChatLineGrey);
    }
    if (IsInputShown()) {
        if (const CBitmapRes* back = LoadUIBitmap(ChatBitmap("dialog_bg.bmp").c_str())) {
            DrawBitmap(0, h - back->GetHeight(), back, true);
        }
    }
    if (m_sizeLevel == 0) return;
    if (g_windowMgr.m_changeChatMode != 0) {
        const char* name = IsInputShown() ? "chatmode_on.bmp" : "chatmode_off.bmp";
        if (const CBitmapRes* icon = LoadUIBitmap(ChatBitmap(name).c_str())) {
            // Stored while painting because OnLBtnDown tests clicks against it. The click area
            // thus follows the place where the icon was last drawn.
            m_chatModeIconX = m_optionsButton->m_x - icon->GetWidth() - 2;
            DrawBitmap(m_chatModeIconX, kChatButtonY, icon, true);
        }
    }
    const bool unlocked = GetClientState().m_bCanDragWnd != 0;
    const char* lockName = unlocked ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp";
    if (const CBitmapRes* lock = LoadUIBitmap(ChatBitmap(lockName).c_str())) {
        DrawBitmap(m_lockIconX, kChatButtonY, lock, true);
    }
}

// The area is reported even at size level 0; DrawAltBack then paints nothing.
bool UINewChatWnd::GetAltBackRect(BackRect& rect) {
    rect = m_historyArea;
    return true;
}

void UINewChatWnd::DrawAltBack() {
    if (m_sizeLevel == 0) return;
    int32_t gx = 0;
    int32_t gy = 0;
    GetGlobalCoor(gx, gy);
    const int32_t tabs = m_tabControl->GetTabCount();
    for (int32_t i = 0; i < tabs; ++i) {
        // Tabs are one tab width apart and filled one pixel narrower, which leaves a gap between
        // them. The current tab starts a pixel higher than the others. Both kinds end at gy + 17,
        // exactly where the history fill begins, and the current tab shares that fill's colour, so
        // the two look like one surface.
        const int32_t x = gx + 4 + i * m_tabWidth;
        if (i == m_currentTab) {
            RenderFillRect(x, gy + 1, m_tabWidth - 1, kTabStripHeight, kHistoryColour);
        } else {
            RenderFillRect(x, gy + 2, m_tabWidth - 1, kTabStripHeight - 1, kOtherTabColour);
        }
    }
    RenderFillRect(m_historyArea.x + 1, m_historyArea.y + 1, m_historyArea.width - 2, m_historyArea.height - 1,
                   m_historyArea.colour);
}

// ---- Mouse ----

void UINewChatWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Clicks at y 1 to 20 belong to the tab strip and are not passed to the frame window.
    // Elsewhere the focus returns to the last input before the frame handles the click.
    if (y <= 0 || y > 20) {
        FocusLastInput();
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_sizeLevel == 0) return;
    // With the icon at 580 this accepts x from 581 to 588 and y from 1 to 13.
    if (y < 14 && x > m_lockIconX && x < m_lockIconX + 9) {
        CClientState& state = GetClientState();
        state.m_bCanDragWnd = state.m_bCanDragWnd != 0 ? 0 : 1;
        PlaceTabButtons();
        // The drag lock is shared through the client state, so the detached windows are repainted
        // along with this one.
        for (const auto& [index, detached] : state.m_detachedChatList) {
            if (UISubChatHisWnd* window = g_windowMgr.GetSubChatWnd(index)) window->Invalidate();
        }
        // Clears the old lock icon's place before the other icon is drawn there.
        ClearRect(kChatTransparentKey, m_lockIconX, 0, m_lockIconX + 9, 14);
        Invalidate();
        return;
    }
    if (g_windowMgr.m_changeChatMode != 0 && y < 14 && x > m_chatModeIconX && x < m_chatModeIconX + 14) {
        // Unlike ToggleInputLine, this switches the bar even when text has been typed, and it
        // leaves the text and the focus alone.
        g_windowMgr.m_chatInputOpen = IsInputShown() ? 0 : 1;
        LayOutInputBar();
        Invalidate();
    }
}

void UINewChatWnd::OnMouseMove(int32_t x, int32_t y) {
    // The frame's mouse handling runs only while this window holds the capture and the drag lock
    // is off, so a locked window does not follow the mouse.
    if (g_windowMgr.GetCapture() == this && GetClientState().m_bCanDragWnd != 0) UIFrameWnd::OnMouseMove(x, y);
}

// ---- Chat line filter ----

std::string UINewChatWnd::FilterChatLine(std::string_view text) {
    std::string line = CTagMgr::NaviLinkToDisplay(text);
    // The boxes work in a chain, each on the result of the one before. With no tabs the line comes
    // back with just its navigation link converted.
    for (UIChatHisBox* box : m_historyBoxes) line = box->ItemLinksToDisplay(line);
    return line;
}
