/*
 * Draws and handles a panel with a second set of equipment, or of costume pieces, to exchange with
 * what the player wears. The sets live in CClientState and are read afresh for each draw and mouse
 * event. Mouse handlers turn the pointer into a position with PositionAt and then into an item
 * with SwapItemAt, where a zero index means nothing is there. Drops, double clicks and the swap
 * button change no set here; they send messages to the current game mode. Drawing the positions
 * also collects the view ids the figure wears.
 */
#include "ui/windows/feature1/UISwapEquipmentWnd.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "ui/UIGameModeLink.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/DragRecord.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowIds.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"
#include "ui/windows/item/UIEquipWnd.h"
#include "ui/windows/item/UIShopWndCommon.h"

namespace {

constexpr const char* kSwapFolder = "유저인터페이스\\swap_equipment\\";
// The kSwapMsg values are numbers of strings fetched with MsgStr. The three name formats are
// filled by SwapBalloonText, so their placeholders must fit the arguments passed there.
constexpr int32_t kSwapMsgTitle = 3110;
constexpr int32_t kSwapMsgButton = 3111;
constexpr int32_t kSwapMsgClose = 218;
constexpr int32_t kSwapMsgNameOptions = 2600;
constexpr int32_t kSwapMsgNameCount = 183;
constexpr int32_t kSwapMsgNameOptionsCount = 2551;
constexpr uint32_t kSwapTitleColour = 0x14234B;
constexpr uint32_t kSwapRefusalColour = 0x0000FF;
constexpr int32_t kSwapFontHeight = 12;
constexpr int32_t kSwapNameWidth = 70;
constexpr int32_t kSwapGreyTint = 0;

// Drag sources the panel takes and starts.
constexpr int32_t kSwapDragFromInventory = 1;
constexpr int32_t kSwapDragFromEquipment = 2;
constexpr int32_t kSwapDragFromCostume = 24;
// The panel's own drags carry one of these two sources. OnDrop has no case for them, so dropping
// an item back on the panel only ends the drag.
constexpr int32_t kSwapDragFromEquipSet = 17;
constexpr int32_t kSwapDragFromCostumeSet = 18;

// The focused inputs that take an item link as chat inputs.
constexpr int32_t kSwapChatEditIds[] = {475, 478, 479};

// Rows of the two columns: the top row and then four rows of 26 pixels.
constexpr int32_t kSwapRowTop = 22;
// The last y that still hits a row: (151 - 22) / 26 is 4, the fifth row. At 152 the division would
// give 5, and PositionAt would turn that into position 4 of the other column.
constexpr int32_t kSwapRowBottom = 151;
constexpr int32_t kSwapRowHeight = 26;
constexpr int32_t kSwapLeftColumnEnd = 106;
constexpr int32_t kSwapRightColumnStart = 170;

// Items of these types are put into the set by OnDrop wherever they were dragged from, without the
// checks made for other items.
bool IsSwapAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

// Without a current mode the message is dropped silently.
void SendToModeFromSwapPanel(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

// The lowest position a location mask covers; -1 for none.
int32_t FirstPositionOf(int32_t locationMask) { return CClientState::GetEquipSlotsForLocation(locationMask)[2]; }

// Null when the resource is missing or is not a bitmap, so callers must test the result.
CBitmapRes* LoadSwapItemBitmap(const ITEM_RECORD& item) {
    char path[260];
    GetClientState().MakeItemBmpPathById(item.m_idText.c_str(), path, sizeof path, true);
    return dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(path));
}

struct SwapPlace {
    int32_t iconX;
    int32_t iconY;
    int32_t nameX;
    int32_t nameY;
};

// Where the icon and the name of positions 0 to 9 go.
SwapPlace PlaceOfPosition(int32_t position) {
    // Positions 8 and 9 are the top row, 0 to 3 run down the left column and 4 to 7 down the right
    // one. Position 5 gets its icon at y 48 + 26 * 1 = 74 and its name at y 80. The layout must
    // agree with PositionAt, or clicks would reach another item than the one drawn.
    if (position == 8) return {6, 22, 34, 30};
    if (position == 9) return {250, 22, 173, 30};
    if (position < 4) return {6, 48 + 26 * position, 34, 54 + 26 * position};
    return {250, 48 + 26 * (position - 4), 173, 54 + 26 * (position - 4)};
}

// The item's name as the balloon shows it.
std::string SwapBalloonText(const ITEM_RECORD& item) {
    const std::string name = item.GetDisplayName();
    std::string text;
    // The count is shown only when it is not 1 and the option count only when it is above 0, which
    // gives four forms. The plain name needs no format string.
    if (item.m_count == 1 && item.m_optionCount > 0) {
        CheckedFormat(text, MsgStr(kSwapMsgNameOptions), {name.c_str(), item.m_optionCount});
    } else if (item.m_count == 1) {
        text = name;
    } else if (item.m_optionCount > 0) {
        CheckedFormat(text, MsgStr(kSwapMsgNameOptionsCount), {name.c_str(), item.m_optionCount, item.m_count});
    } else {
        CheckedFormat(text, MsgStr(kSwapMsgNameCount), {name.c_str(), item.m_count});
    }
    return text;
}

}  // namespace

// ---- Swap button ----

void UISwapBitmapButton::OnDraw() {
    // The base class draws before the faces are chosen below, so a change of face shows from the
    // next draw on, while the caption colour applies in this one.
    UIBitmapButton::OnDraw();
    const auto* game = GetGameModeLink();
    const uint32_t now = platform::GetClock().TimeGetTime();
    const std::optional<uint32_t> exchanged =
        game != nullptr ? game->GetLastWholeSetExchangeTime() : std::optional<uint32_t>();
    // The unsigned difference stays right when the millisecond clock wraps: an exchange at
    // 0xFFFFFF00 seen at 0x00000100 is 512 ms old. With no exchange recorded yet, the button never
    // waits.
    const bool waiting = exchanged.has_value() && now - *exchanged < kExchangePause;
    const std::string folder = kSwapFolder;
    if (waiting) {
        // All three faces get the same bitmap, so hovering or pressing does not change the look
        // during the pause.
        for (int32_t face = 0; face < 3; ++face) SetBitmapName((folder + "btn_change2_disable.bmp").c_str(), face);
        m_captionColour = kDisabledCaptionColour;
    } else {
        SetBitmapName((folder + "btn_change2_normal.bmp").c_str(), kStateNormal);
        SetBitmapName((folder + "btn_change2_over.bmp").c_str(), kStateHover);
        SetBitmapName((folder + "btn_change2_press.bmp").c_str(), kStatePressed);
        m_captionColour = kCaptionColour;
    }
    DrawTextCentered(m_width / 2, m_height / 2 - 5, m_caption.c_str(), static_cast<int32_t>(m_caption.size()), 0,
                     kSwapFontHeight, m_captionColour, 0);
}

// ---- Panel ----

UISwapEquipmentWnd::UISwapEquipmentWnd()
    : m_creationTime(platform::GetClock().TimeGetTime()), m_figure(std::make_unique<UICharacterFigure>()) {}

// Defined here, where UICharacterFigure is a complete type, as the unique_ptr needs in order to
// delete it.
UISwapEquipmentWnd::~UISwapEquipmentWnd() = default;

void UISwapEquipmentWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    const std::string folder = kSwapFolder;
    m_swapButton = new UISwapBitmapButton();
    m_swapButton->SetBitmapName((folder + "btn_change2_normal.bmp").c_str(), UIButton::kStateNormal);
    m_swapButton->SetBitmapName((folder + "btn_change2_over.bmp").c_str(), UIButton::kStateHover);
    m_swapButton->SetBitmapName((folder + "btn_change2_press.bmp").c_str(), UIButton::kStatePressed);
    // The bitmaps must be set first, since the button takes its size from the largest of them.
    m_swapButton->Create(m_swapButton->m_maxBitmapWidth, m_swapButton->m_maxBitmapHeight);
    m_swapButton->m_caption = MsgStr(kSwapMsgButton);
    m_swapButton->Move(81, 155);
    // SendMsg tells the two buttons apart by this id, which arrives as the first argument of the
    // command.
    m_swapButton->m_id = kSwapButtonId;
    AddChild(m_swapButton);

    auto* close = new UIBasicButton();
    close->SetText(50, MsgStr(kSwapMsgClose));
    close->Move(224, 155);
    close->m_id = kCloseId;
    AddChild(close);
}

// Maps a point in window coordinates to a position, or to kNoPosition outside the cells. For
// example, (20, 100) is row (100 - 22) / 26 = 3 of the left column, so position 2; the same row on
// the right is position 6.
int32_t UISwapEquipmentWnd::PositionAt(int32_t x, int32_t y) const {
    if (y > m_height || y < kSwapRowTop || y > kSwapRowBottom) return kNoPosition;
    // The ammunition cell lies between the columns and spans parts of two rows, so it is tested
    // before the row is worked out.
    if (x > 112 && x < kSwapRightColumnStart && y >= 28 && y <= 52) return kAmmunitionPosition;
    const int32_t row = (y - kSwapRowTop) / kSwapRowHeight;
    if (x >= 6 && x < kSwapLeftColumnEnd) return row == 0 ? 8 : row - 1;
    if (x >= kSwapRightColumnStart && x < m_width - 6) return row == 0 ? 9 : row + 3;
    return kNoPosition;
}

// Returns a copy, empty for kNoPosition, so callers can pass the result of PositionAt straight in
// and test only the index. The costume set has no ammunition, hence the early return before its
// lookup.
ITEM_RECORD UISwapEquipmentWnd::SwapItemAt(int32_t position) const {
    if (position == kNoPosition) return ITEM_RECORD(0);
    const CClientState& state = GetClientState();
    if (m_mode == kCostumeMode) {
        if (position == kAmmunitionPosition) return ITEM_RECORD(0);
        return state.GetSwapCostumeItem(static_cast<uint32_t>(position));
    }
    return state.GetSwapEquipItem(static_cast<uint32_t>(position));
}

// ---- Drawing ----

void UISwapEquipmentWnd::OnDraw() {
    ClearDC(0xFFFFFFFF);
    const std::string folder = kSwapFolder;
    if (m_mode == kNormalMode) DrawBitmap(0, 0, LoadUIBitmap((folder + "equipwin_bg2_change.bmp").c_str()), true);
    if (m_mode == kCostumeMode)
        DrawBitmap(0, 0, LoadUIBitmap((folder + "equipwin_special_change.bmp").c_str()), true);
    const std::string title = MsgStr(kSwapMsgTitle);
    DrawTextCentered(140, 4, title.c_str(), static_cast<int32_t>(title.size()), 0, kSwapFontHeight, kSwapTitleColour,
                     0);
    // Cleared on each draw, because RecordViewId writes only for positions that show an item;
    // otherwise the figure would keep wearing a piece that has gone. DrawFigure must follow the
    // loop that fills these in.
    m_bottomViewId = 0;
    m_topViewId = 0;
    m_middleViewId = 0;
    m_robeViewId = 0;
    for (int32_t position = 0; position < 10; ++position) DrawPosition(position);
    DrawFigure();
    DrawAmmunition();
}

void UISwapEquipmentWnd::DrawFigure() {
    CharacterLook look = PlayerBareLook();
    look.bottomHeadgear = m_bottomViewId;
    look.topHeadgear = m_topViewId;
    look.middleHeadgear = m_middleViewId;
    look.robe = m_robeViewId;
    m_figure->SetLook(look);
    m_figure->DrawIntoSurface(*this, m_width / 2 + 1, m_height - kFigureFeetRise);
}

// Only four positions affect the figure's look: 8, 9 and 0 for the top, middle and bottom
// headgear, and 2 for the robe. The others are ignored.
void UISwapEquipmentWnd::RecordViewId(int32_t position, const ITEM_RECORD& item) {
    switch (position) {
        case 0:
            m_bottomViewId = item.m_viewId;
            break;
        case 8:
            m_topViewId = item.m_viewId;
            break;
        case 9:
            m_middleViewId = item.m_viewId;
            break;
        case 2:
            m_robeViewId = item.m_viewId;
            break;
        default:
            break;
    }
}

// A swap-set item in colour; else the worn item greyed, unless the swap set
// holds an item at one of the positions the worn item covers.
void UISwapEquipmentWnd::DrawPosition(int32_t position) {
    const CClientState& state = GetClientState();
    const SwapPlace place = PlaceOfPosition(position);
    const ITEM_RECORD swapItem = SwapItemAt(position);
    if (swapItem.m_index != 0) {
        // A swap item whose count is not 1 leaves the cell blank; the worn item is not shown in
        // its place either.
        if (swapItem.m_count != 1) return;
        RecordViewId(position, swapItem);
        DrawItemIconOnly(place.iconX, place.iconY, &swapItem, false);
        shopwnd::DrawItemNameInWidth(*this, place.nameX, place.nameY, kSwapNameWidth, swapItem);
        return;
    }
    const ITEM_RECORD worn = m_mode == kCostumeMode ? state.GetCostumeEquipItem(position) : state.GetEquipItem(position);
    if (worn.m_index == 0 || worn.m_count != 1) return;
    // If a worn item covers 8 and 9 and the swap set has something at 9 only, the worn item is
    // hidden at 8 as well, since the exchange would replace it as a whole. The range test skips
    // entries that are not one of the ten cells.
    for (int32_t covered : CClientState::GetEquipSlotsForLocation(worn.m_location)) {
        if (covered >= 0 && covered < 10 && SwapItemAt(covered).m_index != 0) return;
    }
    // Recorded before the bitmap is loaded, so the figure wears the item and its name is drawn
    // even when the icon cannot be found.
    RecordViewId(position, worn);
    if (CBitmapRes* bitmap = LoadSwapItemBitmap(worn))
        DrawTintedBitmap(kSwapGreyTint, place.iconX, place.iconY, bitmap, true, false);
    shopwnd::DrawItemNameInWidth(*this, place.nameX, place.nameY, kSwapNameWidth, worn);
}

// Reads the equipment set directly instead of through SwapItemAt, so what it draws does not depend
// on the mode.
void UISwapEquipmentWnd::DrawAmmunition() {
    const ITEM_RECORD ammunition = GetClientState().GetSwapEquipItem(kAmmunitionPosition);
    if (ammunition.m_index == 0) return;
    DrawItemIconOnly(m_width / 2 - 24, 27, &ammunition, false);
    shopwnd::DrawItemNameLine(*this, m_width / 2 - 24, 51, ammunition);
}

// ---- Commands ----

intptr_t UISwapEquipmentWnd::SendMsg(UIWindow* /*sender*/, int32_t message, intptr_t a1, intptr_t /*a2*/,
                                     intptr_t /*a3*/, intptr_t /*a4*/) {
    if (message == kMsgRefresh) {
        InvalidateAll();
    } else if (message == kWndMsgCommand && a1 == kCloseId) {
        // Cleared before the equipment window gets its toggle command, so that window's handler
        // already finds the flag false. The flag is cleared even when that window is not open.
        UIEquipWnd::s_swapPanelOpen = false;
        if (UIWindow* equip = g_windowMgr.GetWindow(UIEquipWnd::kWindowId))
            equip->SendMsg(this, kWndMsgCommand, UIEquipWnd::kSwapToggleId);
    } else if (message == kWndMsgCommand && a1 == kSwapButtonId) {
        RequestWholeExchange();
    }
    return 1;
}

void UISwapEquipmentWnd::RequestWholeExchange() {
    auto* game = GetGameModeLink();
    if (game == nullptr) return;
    // Zero means the exchange may go ahead; any other value is the number of the string that tells
    // the player why not.
    const int32_t refusal = game->SwapSetRefusal();
    if (refusal != 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(refusal), kSwapRefusalColour);
        return;
    }
    game->SendMsg(kModeMsgExchangeAll, 0, 0, 0, 0);
}

// ---- Drops ----

void UISwapEquipmentWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (drag == nullptr) return;
    // While the exchange window is open the base class handles the drop, and neither an item
    // message nor the end of the drag is sent from here.
    if (g_windowMgr.IsWindowOpen(kExchangeWnd)) {
        UIWindow::OnDrop(x, y, drag);
        return;
    }
    const CClientState& state = GetClientState();
    // Stays empty for sources not listed below, which then skip to the end of the drag. For worn
    // items the drag's Aux value is the position; for inventory items the index is used.
    ITEM_RECORD item(0);
    switch (drag->Source()) {
        case kSwapDragFromInventory:
            item = state.GetItemByIndex(drag->ItemIndex());
            break;
        case kSwapDragFromEquipment:
            item = state.GetEquipItem(drag->Aux());
            break;
        case kSwapDragFromCostume:
            item = state.GetCostumeEquipItem(drag->Aux());
            break;
        default:
            break;
    }
    const bool fromEquipment = drag->Source() == kSwapDragFromEquipment || drag->Source() == kSwapDragFromCostume;
    if (item.m_index != 0) {
        // Tested first, so ammunition dragged from the worn equipment is also put into the set
        // rather than exchanged.
        if (IsSwapAmmunitionType(item.m_type)) {
            SendToModeFromSwapPanel(kModeMsgPut, drag->ItemIndex(), item.m_wearMask);
        } else if (fromEquipment) {
            // The message carries a pointer to a local copy, so the receiver must not keep it
            // after the call.
            SendToModeFromSwapPanel(kModeMsgExchangeOne, reinterpret_cast<intptr_t>(&item));
        } else if (item.m_wearMask != 0 && item.m_identified != 0 && item.m_location == 0) {
            // An inventory item must be wearable, identified and not currently worn.
            SendToModeFromSwapPanel(kModeMsgPut, drag->ItemIndex(), item.m_wearMask);
        }
    }
    // Sent even when nothing was accepted, so that the drag does not stay active.
    SendToModeFromSwapPanel(kModeMsgEndDrag);
}

// ---- Mouse ----

void UISwapEquipmentWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    // With Control held the item is exchanged with the worn one; otherwise it is taken out of the
    // set. Taking out names the item's first position, whichever of its cells was clicked, and the
    // last argument tells the costume set (1) from the equipment set (0).
    ITEM_RECORD item = SwapItemAt(PositionAt(x, y));
    if (item.m_index == 0 || item.m_count <= 0) return;
    if (platform::GetKeyboardState().IsKeyHeld(platform::VK_CONTROL)) {
        SendToModeFromSwapPanel(kModeMsgExchangeOne, reinterpret_cast<intptr_t>(&item));
        return;
    }
    SendToModeFromSwapPanel(kModeMsgTakeOut, FirstPositionOf(item.m_location), m_mode == kCostumeMode ? 1 : 0);
}

void UISwapEquipmentWnd::OnLBtnDown(int32_t x, int32_t y) {
    const ITEM_RECORD item = SwapItemAt(PositionAt(x, y));
    if (item.m_index == 0 || item.m_count <= 0) return;
    // The drag begins on every press on an item, also when Shift is held to link it.
    if (auto* game = GetGameModeLink()) {
        game->BeginItemDrag(m_mode == kCostumeMode ? kSwapDragFromCostumeSet : kSwapDragFromEquipSet, item,
                            item.m_count, FirstPositionOf(item.m_location));
    }
    if (platform::GetKeyboardState().IsKeyHeld(platform::VK_SHIFT) && item.m_identified != 0)
        LinkIntoFocusedInput(item);
}

// The NPC text input takes links through its dialog window, while the listed chat inputs take them
// directly. With any other focus nothing happens.
void UISwapEquipmentWnd::LinkIntoFocusedInput(const ITEM_RECORD& item) {
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus == nullptr) return;
    if (focus->m_id == UINpcTextEditDialogWnd::kEditId) {
        auto* npcText = dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.GetWindow(UINpcTextEditDialogWnd::kWindowId));
        if (npcText != nullptr) npcText->AddItemLink(item);
        return;
    }
    if (std::find(std::begin(kSwapChatEditIds), std::end(kSwapChatEditIds), focus->m_id) == std::end(kSwapChatEditIds))
        return;
    if (auto* edit = dynamic_cast<UIChatEditCtrl*>(focus)) edit->AddItemLink(&item);
}

void UISwapEquipmentWnd::OnRBtnDown(int32_t x, int32_t y) {
    // Not const, since its address is passed on as a message argument; it lives only until this
    // handler returns.
    ITEM_RECORD item = SwapItemAt(PositionAt(x, y));
    if (item.m_index == 0) return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemInfoWnd))
        description->SendMsg(this, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
}

void UISwapEquipmentWnd::OnMouseHover(int32_t x, int32_t y) {
    const ITEM_RECORD item = SwapItemAt(PositionAt(x, y));
    if (item.m_index == 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    // The balloon lines up with the column under the pointer: left, ammunition or right.
    const int32_t balloonX = x < kSwapLeftColumnEnd ? 6 : (x < kSwapRightColumnStart ? m_width / 2 - 20 : 175);
    // Snaps to the row, so the balloon stays still while the pointer moves within a cell: y 100 to
    // 125 all give 3 + 26 * 3 = 81. An item was found, so y is at least 22 and the division never
    // sees a negative number.
    const int32_t balloonY = 3 + kSwapRowHeight * ((y - kSwapRowTop) / kSwapRowHeight);
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    const std::string text = SwapBalloonText(item);
    mode->ShowBalloonText(text.c_str(), screenX + balloonX, screenY + balloonY,
                          GetClientState().GetItemNameColor(item), 0);
}
