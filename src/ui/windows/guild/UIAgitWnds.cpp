/*
 * Lets the player pick a castle, open a small menu beside it and send one of two castle requests
 * to the game mode. The list only tells its parent where to show the menu or when to hide it. The
 * menu turns the hovered entry into a request: one goes out at once, the other first opens a
 * message box with the name and costs from the Lua scripts. That box carries its own castle id and
 * sends the request on OK.
 */
#include "ui/windows/guild/UIAgitWnds.h"

#include <algorithm>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "data/CGuildInfoStore.h"
#include "resource/CBitmapRes.h"
#include "script/CLuaBridge.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr int32_t kAgitMsgNotOnThisMap = 3633;
constexpr int32_t kAgitMsgCastleCosts = 3631;
constexpr int32_t kAgitMsgBoxTitle = 3640;
// Chat line colour (0x00BBGGRR): red.
constexpr uint32_t kAgitRefusalColour = 255;
constexpr int32_t kAgitMenuFontHeight = 12;
constexpr uint32_t kAgitMenuTextColour = 0x000000;
// Script answers are read up to this many bytes.
constexpr size_t kAgitMaxNameBytes = 256;
// Joined to the chip colour given to the text viewer, setting its top byte to full.
constexpr uint32_t kAgitOpaqueAlpha = 0xFF000000u;
constexpr int32_t kAgitPanelTop = 17;
constexpr int32_t kAgitButtonBarStyle = 2;
constexpr int32_t kAgitButtonBarRows = 2;

void SendCastleModeMsg(int32_t message, uint16_t castleId) {
    // The castle id travels as the first argument; with no current mode the request is dropped.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, castleId, 0, 0, 0);
}

// The castle's name from the castle scripts; empty when there is none.
std::string CastleName(CLuaBridge* lua, uint16_t castleId) {
    const char* name = nullptr;
    if (lua == nullptr || !lua->CallFunc("get_agit_name", "d>s", static_cast<int32_t>(castleId), &name) ||
        name == nullptr)
        return {};
    // Copies up to the first zero byte, or 256 bytes when none comes earlier, so callers hold no
    // pointer into the script's string.
    const std::string text(name, std::find(name, name + kAgitMaxNameBytes, '\0'));
    return text;
}

// One of the castle's costs (flag 0 or 1); 0 when the script gives none.
int32_t CastleCost(CLuaBridge* lua, uint16_t castleId, int32_t flag) {
    int32_t cost = 0;
    if (lua == nullptr ||
        !lua->CallFunc("get_agit_costzeny", "db>d", static_cast<int32_t>(castleId), flag, &cost))
        return 0;
    return cost;
}

void DrawMenuCorner(UIWindow& window, const char* name, bool right, bool bottom) {
    const CBitmapRes* corner = LoadUIBitmap(name);
    if (corner == nullptr) return;
    // A corner 5 wide in a window 120 wide is drawn at x 115 on the right side and at 0 on the
    // left.
    const int32_t x = right ? window.m_width - corner->GetWidth() : 0;
    const int32_t y = bottom ? window.m_height - corner->GetHeight() : 0;
    window.DrawBitmap(x, y, corner, true);
}

}  // namespace

// ---- The castle list ----

UIListBoxAgit::UIListBoxAgit() = default;

UIListBoxAgit::~UIListBoxAgit() = default;

void UIListBoxAgit::OnLBtnDown(int32_t x, int32_t y) {
    if (m_parent == nullptr) return;
    UIListBox::OnLBtnDown(x, y);
    m_parent->SendMsg(this, kMsgHideMenu);
}

void UIListBoxAgit::OnRBtnDown(int32_t x, int32_t y) {
    if (m_parent == nullptr) return;
    // The base class's left-press handler is used for a right press too, so the selection is up to
    // date before it is tested below.
    UIListBox::OnLBtnDown(x, y);
    if (m_selected < 0 || m_lineHeight <= 0) {
        m_parent->SendMsg(this, kMsgHideMenu);
        return;
    }
    const int32_t menuX = m_x + m_width - 3;
    const int32_t menuY = m_y + (y - y % m_lineHeight) + 2;
    m_parent->SendMsg(this, kMsgShowMenu, menuX, menuY);
}

// ---- The castle menu ----

UIListBoxAgitMenu::UIListBoxAgitMenu() = default;

UIListBoxAgitMenu::~UIListBoxAgitMenu() = default;

void UIListBoxAgitMenu::OnMouseHover(int32_t x, int32_t y) {
    int32_t hovered = kNoEntry;
    if (x >= 0 && x < m_width && y >= 0 && y < m_height && m_lineHeight > 0)
        hovered = std::clamp(y / m_lineHeight, kConfirmEntry, kDirectEntry);
    // Redraws only when the highlighted entry changes, not on every mouse move.
    if (hovered == m_hovered) return;
    m_hovered = hovered;
    Invalidate();
}

void UIListBoxAgitMenu::OnLBtnDown(int32_t x, int32_t y) {
    UIListBox::OnLBtnDown(x, y);
    // The choice is the entry last hovered, not one worked out from this point. With kNoEntry
    // neither request is made, yet the menu is still hidden.
    SendMsg(this, kMsgChooseEntry, m_hovered);
    if (m_parent != nullptr) m_parent->SendMsg(this, UIListBoxAgit::kMsgHideMenu);
}

void UIListBoxAgitMenu::OnDraw() {
    ClearDC(GetColorChipGdi(6, 6));
    FillBox(1, 1, m_width - 2, m_height - 2, GetColorChipGdi(2, 2));
    DrawMenuCorner(*this, "유저인터페이스\\basic_interface\\sysboxs_lu.bmp", false, false);
    DrawMenuCorner(*this, "유저인터페이스\\basic_interface\\sysboxs_ld.bmp", false, true);
    DrawMenuCorner(*this, "유저인터페이스\\basic_interface\\sysboxs_ru.bmp", true, false);
    DrawMenuCorner(*this, "유저인터페이스\\basic_interface\\sysboxs_rd.bmp", true, true);
    // Draws no more than the two entries that can be chosen, and fewer while the list is not
    // filled.
    const int32_t entries = std::min<int32_t>(static_cast<int32_t>(m_items.size()), 2);
    for (int32_t i = 0; i < entries; ++i) {
        if (i == m_hovered)
            FillBox(3, m_lineHeight * i + 1, m_width - 6, m_lineHeight - 2, GetColorChipGdi(6, 2));
        DrawTextAt(3, m_lineHeight * i + 1, m_items[static_cast<size_t>(i)].c_str(), 0, 0, kAgitMenuFontHeight,
                   kAgitMenuTextColour, 0, 0);
    }
}

intptr_t UIListBoxAgitMenu::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message != kMsgChooseEntry) return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
    if (a1 == kConfirmEntry) AskToConfirm();
    if (a1 == kDirectEntry) SendCastleModeMsg(kModeMsgCastleDirect, ChosenCastleId());
    return 0;
}

// m_castleIndex is a position in the guild store, so the id is looked up afresh at each use.
uint16_t UIListBoxAgitMenu::ChosenCastleId() const { return g_guildInfoStore.GetCastle(m_castleIndex); }

// Ends without a box in two cases: on a map with property 8 a red chat line says why, and a castle
// without a name in the scripts is passed over silently. A missing cost does not stop it and is
// shown as 0.
void UIListBoxAgitMenu::AskToConfirm() {
    if (GetClientState().IsMapProperty8() != 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kAgitMsgNotOnThisMap),
                            static_cast<intptr_t>(kAgitRefusalColour));
        return;
    }
    const uint16_t castleId = ChosenCastleId();
    CLuaBridge* lua = GetClientState().m_luaState;
    const std::string name = CastleName(lua, castleId);
    if (name.empty()) return;
    const int32_t firstCost = CastleCost(lua, castleId, 0);
    const int32_t secondCost = CastleCost(lua, castleId, 1);
    std::string text;
    CheckedFormat(text, MsgStr(kAgitMsgCastleCosts), {name.c_str(), firstCost, secondCost});

    auto* box = new UIAgitMessageBox();
    box->Setup(text, kBoxWidth, kBoxHeight);
    const ScreenSize screen = CurrentScreenSize();
    // Centres the box: on a 1024 x 768 screen it stands at (357, 319).
    box->Move((screen.width - kBoxWidth) / 2, (screen.height - kBoxHeight) / 2);
    // The box keeps the id itself, so choosing another castle in the list while it is open does
    // not change what OK requests.
    box->m_castleId = castleId;
    g_windowMgr.AddWindow(box);
}

// ---- The confirmation box ----

UIAgitMessageBox::UIAgitMessageBox() = default;

UIAgitMessageBox::~UIAgitMessageBox() = default;

void UIAgitMessageBox::Setup(const std::string& text, int32_t width, int32_t height) {
    Create(width, height);
    m_textViewer = new UITextViewer();
    // For a box of 310 x 130 the viewer is 290 x 75, and the text below is added with a wrap value
    // of 310 / 6 = 51.
    m_textViewer->Create(10, 22, width - 20, height - 55, 0);
    m_textViewer->m_colour = GetColorChipGdi(2, 2) | kAgitOpaqueAlpha;
    AddChild(m_textViewer);
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()),
                          width / 6);

    UIBitmapButton* ok = AddDialogButton(*this, "btn_ok", kOkId, 0, height - 24);
    // The buttons are placed from the right edge once their widths are known. With both 42 wide in
    // a box of 310, OK stands at 216 and cancel at 263, 5 pixels apart.
    ok->Move(width - 2 * (ok->m_width + 5), height - 24);
    UIBitmapButton* cancel = AddDialogButton(*this, "btn_cancel", kCancelId, 0, height - 24);
    cancel->Move(width - (cancel->m_width + 5), height - 24);
}

void UIAgitMessageBox::OnDraw() {
    DrawTitleBar(true, MsgStr(kAgitMsgBoxTitle), 0);
    DrawPanelBack(kAgitPanelTop, m_width, nullptr);
    DrawButtonBar(kAgitButtonBarStyle, m_width, kAgitButtonBarRows);
}

// Answers kCancelId on every path, so the result does not tell which button was pressed. Messages
// other than commands are not passed on to the frame window.
intptr_t UIAgitMessageBox::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                   intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message != kWndMsgCommand) return kCancelId;
    const auto buttonId = static_cast<int32_t>(a1);
    RecordReplayEvent(buttonId, 0, 0, 0);
    // The request is sent before the box's removal is posted, while m_castleId still belongs to a
    // live window.
    if (buttonId == kOkId) SendCastleModeMsg(UIListBoxAgitMenu::kModeMsgCastleConfirmed, m_castleId);
    if (buttonId == kOkId || buttonId == kCancelId) g_windowMgr.PostRemoveWindow(this);
    return kCancelId;
}
