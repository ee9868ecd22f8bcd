/*
 * Runs the equipment window for the player's own character or for a viewed one, with IsOwn()
 * choosing the data source and keeping most actions to the own window. GetSlotItem is the shared
 * way to read a slot: the current tab decides whether it gives normal gear, costume gear or
 * nothing. Mouse positions are turned into slot numbers, and take-off, equip and release requests
 * go to the current mode as messages, while a title change is sent straight over the connection.
 * OnProcess compares a snapshot of the content with m_shown and asks for a redraw when they
 * differ, so client state changes show up without a message.
 */
#include "ui/windows/item/UIEquipWnd.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CMouse.h"
#include "ui/UIGameModeLink.h"
#include "net/CMorConnection.h"
#include "net/CReplayMgr.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/CSnapMgr.h"
#include "ui/ScreenLayout.h"
#include "ui/UICharacterFigure.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIChatEditCtrl.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/basic/UINpcTextEditDialogWnd.h"
#include "ui/windows/feature1/UISwapEquipmentWnd.h"

namespace {

constexpr const char* kEquipCheckOn = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kEquipCheckOff = "유저인터페이스\\checkbox_0.bmp";
constexpr const char* kEquipButtonFolder = "유저인터페이스\\basic_interface\\";

// Texts.
constexpr int32_t kMsgEquipOpenLabel = 1362;
constexpr int32_t kMsgNormalEquipTab = 1805;
constexpr int32_t kMsgCostumeEquipTab = 2419;
constexpr int32_t kMsgTitleTab = 2685;
constexpr int32_t kMsgReleaseFalcon = 441;
constexpr int32_t kMsgReleasePeco = 442;
constexpr int32_t kMsgReleaseGryphon = 2096;
constexpr int32_t kMsgReleaseMadoGear = 1464;
constexpr int32_t kMsgReleaseDragon = 1463;
constexpr int32_t kMsgReleaseMountOrCart = 3636;
constexpr int32_t kMsgReleaseCart = 223;
constexpr int32_t kMsgCartItemsTip = 237;
constexpr int32_t kMsgSwapPanelToggle = 3110;
constexpr int32_t kMsgCloseShopFirst = 525;
constexpr int32_t kMsgNameOptionsCount = 2551;
constexpr int32_t kMsgNameCount = 183;
constexpr int32_t kMsgNameOptions = 2600;
constexpr uint32_t kEquipRefusalColour = 0x0000FF;
constexpr const char* kReleaseCartEntry = "카트 해제";

// The effect-state bits of the mounts.
constexpr uint32_t kFalconBit = 1u << 4;
constexpr uint32_t kPecoBit = 1u << 5;
constexpr uint32_t kMadoGearBit = 1u << 22;
constexpr uint32_t kDragonBits = (1u << 19) | (1u << 23) | (1u << 24) | (1u << 25) | (1u << 26);
// The jobs whose riding bird is a gryphon.
constexpr int32_t kGryphonJobs[] = {4082, 4083, 4110};

// Windows this one opens or asks.
constexpr int32_t kEquipPopupMenuWnd = 18;
constexpr int32_t kEquipCartItemWnd = 40;
constexpr int32_t kEquipItemMergeWnd = 227;
constexpr int32_t kEquipExchangeWnd = 31;
// Messages of the popup menu.
constexpr int32_t kMenuMsgClear = 75;
constexpr int32_t kMenuMsgAddEntry = 31;
constexpr int32_t kMenuMsgAnswerWindow = 83;
constexpr int32_t kMenuMsgFitSize = 30;

// The focused inputs that take an item link.
constexpr int32_t kChatEditIds[] = {475, 478, 479};

// Item types that go through the ammunition request whatever their location.
bool IsAmmunitionType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

bool HasCart() { return GetClientState().m_cartValue > 0; }

bool IsGryphonJob(int32_t job) {
    return std::find(std::begin(kGryphonJobs), std::end(kGryphonJobs), job) != std::end(kGryphonJobs);
}

// The release text of the player's mount; 0 for none. The falcon counts
// only for the tooltip.
int32_t MountReleaseText(bool withFalcon) {
    const CClientState& state = GetClientState();
    const uint32_t bits = state.m_effectState;
    // The first match wins, so a player with both the falcon and peco bits gets the falcon text
    // when withFalcon is set and a riding text when it is not.
    if (withFalcon && (bits & kFalconBit) != 0) return kMsgReleaseFalcon;
    if ((bits & kPecoBit) != 0) return IsGryphonJob(state.m_job) ? kMsgReleaseGryphon : kMsgReleasePeco;
    if ((bits & kMadoGearBit) != 0) return kMsgReleaseMadoGear;
    if ((bits & kDragonBits) != 0) return kMsgReleaseDragon;
    return 0;
}

void SendToMode(int32_t message, intptr_t a1 = 0, intptr_t a2 = 0) {
    // A request made while there is no current mode is dropped.
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, a1, a2, 0, 0);
}

// The first slot of a worn location.
int32_t FirstSlotOf(const ITEM_RECORD& item) {
    // The lookup returns three slots, the same triple that UpdateHighlight stores whole; the one
    // wanted here is at index 2, not 0.
    return CClientState::GetEquipSlotsForLocation(item.m_location)[2];
}

}  // namespace

UIEquipWnd::UIEquipWnd(int32_t mode)
    : m_mode(mode),
      m_creationTime(platform::GetClock().TimeGetTime()),
      m_figure(std::make_unique<UICharacterFigure>()) {}

UIEquipWnd::~UIEquipWnd() = default;

bool UIEquipWnd::WantsFullRedraw() { return true; }

void UIEquipWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
    // Saving orgHeight beside h is what lets AdoptPlacement see that the window was folded, since
    // the two then differ.
    m_placement->orgHeight = m_unfoldedHeight;
}

// ---- Creation ----

void UIEquipWnd::OnCreate(int32_t w, int32_t h) {
    m_bottomExtra = IsOwn() ? kOwnBottomExtra : 0;
    // The window must reach its final height before any child is placed, because the check box and
    // the buttons measure their positions from m_height.
    if (m_bottomExtra != 0) Resize(w, h + m_bottomExtra);
    if (IsOwn()) {
        m_openCheck = new UICheckBox();
        m_openCheck->SetBitmaps(kEquipCheckOn, kEquipCheckOff);
        m_openCheck->m_label = MsgStr(kMsgEquipOpenLabel);
        m_openCheck->Create(80, 12);
        m_openCheck->Move(10, m_height - 15);
        m_openCheck->m_id = kOpenCheckId;
        m_openCheck->SetCheckSilent(GetClientState().m_equipWndOption);
        AddChild(m_openCheck);
    }
    MakeBaseButton();
    MakeCloseButton("Alt+Q", w);
    MakeMiniButton("Ctrl+Q", w);
    if (IsOwn()) MakeOwnButtons();
    // Taken after the resize, so unfolding returns to a height that includes the bottom strip.
    m_unfoldedHeight = m_height;
    m_highlightSlots = {-1, -1, -1};

    m_tabControl = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kHorizontalTop;
    style.thickness = 17;
    style.margin = 20;
    style.equalExtents = 1;
    m_tabControl->Create(style);
    m_tabControl->Move(0, 17);
    AddChild(m_tabControl);
    m_tabControl->AddTab(MsgStr(kMsgNormalEquipTab));
    m_tabControl->AddTab(MsgStr(kMsgCostumeEquipTab));
    // The title tab comes last, so leaving it out of a viewed window does not shift the other two
    // indexes.
    if (IsOwn()) m_tabControl->AddTab(MsgStr(kMsgTitleTab));
    m_tabControl->m_selectedTab = kNormalTab;
}

void UIEquipWnd::MakeOwnButtons() {
    const std::string folder = kEquipButtonFolder;
    m_releaseButton = new UIBitmapButton();
    for (int32_t face = 0; face < 3; ++face) m_releaseButton->SetBitmapName((folder + "btn_off.bmp").c_str(), face);
    m_releaseButton->Create(m_releaseButton->m_maxBitmapWidth, m_releaseButton->m_maxBitmapHeight);
    m_releaseButton->m_id = kReleaseButtonId;
    // The falcon counts here. With a cart and a mount the tip covers both releases, with just one
    // of them it names that one, and with neither it is empty.
    const int32_t mount = MountReleaseText(true);
    int32_t tip = mount;
    if (HasCart()) tip = mount != 0 ? kMsgReleaseMountOrCart : kMsgReleaseCart;
    m_releaseButton->SetToolTip(tip != 0 ? MsgStr(tip) : "");
    AddChild(m_releaseButton);

    m_cartItemsButton = new UIBitmapButton();
    m_cartItemsButton->SetBitmapName((folder + "btn_items_off.bmp").c_str(), UIButton::kStateNormal);
    m_cartItemsButton->SetBitmapName((folder + "btn_items_on.bmp").c_str(), UIButton::kStateHover);
    m_cartItemsButton->SetBitmapName((folder + "btn_items_on.bmp").c_str(), UIButton::kStatePressed);
    m_cartItemsButton->Create(m_cartItemsButton->m_maxBitmapWidth, m_cartItemsButton->m_maxBitmapHeight);
    m_cartItemsButton->m_id = kCartItemsButtonId;
    m_cartItemsButton->SetToolTip(HasCart() ? MsgStr(kMsgCartItemsTip) : "");
    AddChild(m_cartItemsButton);

    auto* swapToggle = new UIBasicButton();
    swapToggle->SetText(60, MsgStr(kMsgSwapPanelToggle));
    swapToggle->Move(m_width - 66, m_height - 18);
    swapToggle->m_id = kSwapToggleId;
    AddChild(swapToggle);
    PlaceReleaseButtons(m_height - m_bottomExtra - 40, m_height - m_bottomExtra - 60, kHiddenButtonDrop);
}

// The release button at releaseY, the cart items button at cartY; each
// drops below the window while it has nothing to do (the cart button by
// cartDrop).
void UIEquipWnd::PlaceReleaseButtons(int32_t releaseY, int32_t cartY, int32_t cartDrop) {
    // An idle button is moved down rather than deleted, so the same object can return when a cart
    // or mount appears. The null tests cover a viewed window, for which MakeOwnButtons is not
    // called.
    if (m_releaseButton != nullptr)
        m_releaseButton->Move(m_width / 2 - 18, releaseY + (NothingToRelease() ? kHiddenButtonDrop : 0));
    if (m_cartItemsButton != nullptr)
        m_cartItemsButton->Move(m_width / 2 - 14, cartY + (HasCart() ? 0 : cartDrop));
}

void UIEquipWnd::OnProcess() {
    if (!SameContent(CurrentContent(), m_shown)) Invalidate();
}

UIEquipWnd::ShownContent UIEquipWnd::CurrentContent() const {
    ShownContent content;
    content.height = m_height;
    content.tab = m_currentTab;
    content.tabWidth = m_tabControl != nullptr ? m_tabControl->m_width : 0;
    content.highlightSlots = m_highlightSlots;
    content.viewedName = m_viewedName;
    if (m_currentTab == kTitleTab) content.title = GetClientState().GetTitleString(m_titleId);
    content.look = UpdateLook();
    // On the title tab GetSlotItem gives an empty record for each slot, so slot changes cause no
    // redraw there.
    for (size_t slot = 0; slot < content.slots.size(); ++slot)
        content.slots[slot] = GetSlotItem(static_cast<int32_t>(slot));
    if (IsOwn()) content.ammunition = GetClientState().GetItemByIndex(GetClientState().m_extraEquipIndex);
    return content;
}

namespace {

bool SameOptions(const ITEM_RECORD& a, const ITEM_RECORD& b) {
    // All kOptionCount entries are compared, not just the first m_optionCount.
    for (int32_t n = 0; n < ITEM_RECORD::kOptionCount; ++n) {
        const ITEM_RANDOM_OPTION& x = a.m_options[n];
        const ITEM_RANDOM_OPTION& y = b.m_options[n];
        if (x.m_id != y.m_id || x.m_value != y.m_value || x.m_param != y.m_param) return false;
    }
    return true;
}

// Every field of the two records is the same.
bool SameItem(const ITEM_RECORD& a, const ITEM_RECORD& b) {
    const auto fields = [](const ITEM_RECORD& r) {
        // std::tie makes tuples of references, so nothing is copied. A field left out of this list
        // could change without OnProcess noticing, so a new ITEM_RECORD field that affects the
        // display belongs here. Cards and options are compared element by element below.
        return std::tie(r.m_type, r.m_index, r.m_wearMask, r.m_location, r.m_count, r.m_price, r.m_salePrice,
                        r.m_idText, r.m_nameText, r.m_identified, r.m_damaged, r.m_refine, r.m_nameKind,
                        r.m_expire, r.m_weight, r.m_viewId, r.m_flag, r.m_flag2, r.m_newMark, r.m_hasIndex,
                        r.m_isCostume, r.m_cashValue1, r.m_cashValue2, r.m_cashValue3, r.m_cashTabCode,
                        r.m_optionCount, r.m_extraValue, r.m_noPickUp);
    };
    return fields(a) == fields(b) && std::equal(std::begin(a.m_cards), std::end(a.m_cards), std::begin(b.m_cards)) &&
           SameOptions(a, b);
}

}  // namespace

bool UIEquipWnd::SameContent(const ShownContent& a, const ShownContent& b) {
    // The single values come first, so the loop over the slots runs only when they all match. A
    // new ShownContent member has to be compared here too, or its change will not cause a redraw.
    if (a.height != b.height || a.tab != b.tab || a.tabWidth != b.tabWidth ||
        a.highlightSlots != b.highlightSlots || a.viewedName != b.viewedName || a.title != b.title ||
        a.look != b.look || !SameItem(a.ammunition, b.ammunition)) {
        return false;
    }
    for (size_t slot = 0; slot < a.slots.size(); ++slot) {
        if (!SameItem(a.slots[slot], b.slots[slot])) return false;
    }
    return true;
}

// ---- Slots ----

bool UIEquipWnd::CellOf(int32_t slot, SlotCell& cell) const {
    if (slot == kAmmunitionSlot) {
        // The ammunition slot sits near the middle rather than in a column: with a width of 280
        // its x is 115. Its last pair is -1, unlike that of the column slots.
        cell = {m_width / 2 - 25, 64, m_width / 2 - 25, 88, -1, -1};
        return true;
    }
    if (slot < 0 || slot > 9) return false;
    // Slots 0 to 3 and 8 form the left column, 4 to 7 and 9 the right one.
    const bool left = slot == 8 || slot <= 3;
    // Slots 8 and 9 take the top row and the others follow by slot % 4. Slot 5 gives row 2 on the
    // right, so iconY is 18 + 52 + kContentOffset and textY is 7 more. EquipSlotOfRow is the
    // inverse and must change together with this.
    const int32_t row = slot >= 8 ? 0 : (slot % 4) + 1;
    const int32_t iconY = 18 + row * 26 + kContentOffset;
    const int32_t textY = iconY + 7;
    cell = {left ? 6 : 251, iconY, left ? 33 : 172, textY, left ? 4 : 248, textY};
    return true;
}

ITEM_RECORD UIEquipWnd::GetSlotItem(int32_t slot) const {
    // Callers recognise the empty record by an m_count that is not positive.
    if (slot == -1 || m_currentTab == kTitleTab) return ITEM_RECORD(0);
    const CClientState& state = GetClientState();
    if (m_currentTab == kCostumeTab)
        return IsOwn() ? state.GetCostumeEquipItem(slot) : state.GetViewCostumeItem(static_cast<uint32_t>(slot));
    return IsOwn() ? state.GetEquipItem(slot) : state.GetViewEquipItem(static_cast<uint32_t>(slot));
}

namespace {

// The slot of row r (0 to 4) in the left or right column.
int32_t EquipSlotOfRow(bool left, int32_t row) {
    // Left row 3 gives slot 2 and right row 2 gives slot 5. Row 0 is a special case because slots
    // 8 and 9 sit above the numbered runs.
    if (left) return row == 0 ? 8 : row - 1;
    return row == 0 ? 9 : row + 3;
}

}  // namespace

int32_t UIEquipWnd::SlotAtIcon(int32_t x, int32_t y) const {
    // These limits keep the row below between 0 and 4: y 165 gives 128 / 26 = 4.
    if (y < 37 || y > 165) return -1;
    // Both edges are excluded: with a width of 280 the square covers x 116 to 138 and y 65 to 87.
    if (x > m_width / 2 - 25 && x < m_width / 2 - 1 && y > 64 && y < 88) return kAmmunitionSlot;
    const int32_t row = (y - 37) / 26;
    if (x > 5 && x < 30) return EquipSlotOfRow(true, row);
    if (x > 250 && x <= 274) return EquipSlotOfRow(false, row);
    return -1;
}

int32_t UIEquipWnd::SlotAtRow(int32_t x, int32_t y) const {
    if (y < 37 || y > 165) return -1;
    if (x > m_width / 2 - 25 && x < m_width / 2 - 1 && y > 64 && y < 88) return kAmmunitionSlot;
    const int32_t row = (y - 37) / 26;
    // Rows are found as in SlotAtIcon, but the name beside the icon counts as well: x 6 to 105 on
    // the left, and 170 to m_width - 7 on the right.
    if (x > 5 && x < 106) return EquipSlotOfRow(true, row);
    if (x >= 170 && x < m_width - 6) return EquipSlotOfRow(false, row);
    return -1;
}

bool UIEquipWnd::NothingToRelease() {
    // The falcon is included, so with a falcon alone the release button stays in place even though
    // MountReleaseText(false) gives 0.
    constexpr uint32_t kRideBits = kFalconBit | kPecoBit | kMadoGearBit | kDragonBits;
    return !HasCart() && (GetClientState().m_effectState & kRideBits) == 0;
}

int32_t UIEquipWnd::ReleaseKindOf(int32_t choice) {
    // Choice 0 is the cart while there is one. Without a cart it falls through to the mount, so a
    // plain request with 0 serves both cases; choice 1, the second menu entry, skips the cart.
    if (choice == 0 && HasCart()) return kReleaseCart;
    const uint32_t bits = GetClientState().m_effectState;
    if ((bits & kFalconBit) != 0) return kReleaseFalcon;
    if ((bits & kPecoBit) != 0) return kReleasePeco;
    if ((bits & kMadoGearBit) != 0) return kReleaseMadoGear;
    if ((bits & kDragonBits) != 0) return kReleaseDragon;
    return kReleaseNothing;
}

void UIEquipWnd::RequestRelease(int32_t choice) { SendToMode(kModeMsgRelease, ReleaseKindOf(choice)); }

UIEquipWnd::Look UIEquipWnd::UpdateLook() const {
    const CClientState& state = GetClientState();
    Look look;
    if (IsOwn()) {
        look.job = state.GetMountedJob();
        look.sex = state.m_sex;
        look.hairStyle = state.m_headType;
        look.headPalette = state.m_headPalette;
        look.bodyPalette = state.m_bodyPalette;
        look.bodyStyle = state.m_bodyStyle;
    } else {
        const CClientState::ViewedEquipInfo& viewed = state.m_viewedEquipInfo;
        look.job = viewed.job;
        look.sex = viewed.sex;
        look.hairStyle = viewed.head;
        look.headPalette = viewed.headPalette;
        look.bodyPalette = viewed.bodyPalette;
        look.bodyStyle = viewed.costume;
    }
    // Read through GetSlotItem, so headgear and garment follow the current tab: costume pieces on
    // the costume tab, nothing on the title tab.
    const ITEM_RECORD upper = GetSlotItem(8);
    const ITEM_RECORD middle = GetSlotItem(9);
    const ITEM_RECORD lower = GetSlotItem(0);
    auto same = [](const ITEM_RECORD& a, const ITEM_RECORD& b) {
        // One headgear can fill several slots, and the same m_index then turns up in each. The
        // m_count tests keep two empty slots from matching.
        return a.m_count > 0 && b.m_count > 0 && a.m_index == b.m_index;
    };
    auto viewOf = [](const ITEM_RECORD& item) { return item.m_count > 0 ? static_cast<int32_t>(item.m_viewId) : 0; };
    look.upperHeadgear = viewOf(upper);
    // The upper slot wins over the middle and the middle over the lower: an item in slots 8 and 9
    // sets upperHeadgear to its view id and middleHeadgear to 0, so the figure gets it once.
    look.middleHeadgear = same(middle, upper) ? 0 : viewOf(middle);
    look.lowerHeadgear = same(lower, upper) || same(lower, middle) ? 0 : viewOf(lower);
    look.garment = viewOf(GetSlotItem(2));
    return look;
}

// ---- Mouse ----

void UIEquipWnd::OnLBtnDown(int32_t x, int32_t y) {
    // The title strip is handled before the IsOwn test, so a viewed window still gets the base
    // class's handling there.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (!IsOwn()) return;
    const ITEM_RECORD item = ItemAtIcon(x, y);
    if (item.m_count <= 0) return;
    if (auto* game = GetGameModeLink()) {
        game->BeginItemDrag(m_currentTab == kCostumeTab ? kDragFromCostume : kDragFromEquipment, item, item.m_count,
                            FirstSlotOf(item));
    }
    // The drag request has already been made at this point, so a press with Shift held both starts
    // the drag and links the item. Unidentified items are not linked.
    if (platform::GetKeyboardState().IsKeyHeld(platform::VK_SHIFT) && item.m_identified != 0)
        LinkIntoFocusedInput(item);
}

void UIEquipWnd::LinkIntoFocusedInput(const ITEM_RECORD& item) {
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    if (focus == nullptr) return;
    // This input takes its link through the dialog window, not through the edit control itself. If
    // the window is not there or is of another type, nothing is added.
    if (focus->m_id == UINpcTextEditDialogWnd::kEditId) {
        auto* npcText = dynamic_cast<UINpcTextEditDialogWnd*>(g_windowMgr.GetWindow(UINpcTextEditDialogWnd::kWindowId));
        if (npcText != nullptr) npcText->AddItemLink(item);
        return;
    }
    if (std::find(std::begin(kChatEditIds), std::end(kChatEditIds), focus->m_id) == std::end(kChatEditIds)) return;
    if (auto* edit = dynamic_cast<UIChatEditCtrl*>(focus)) edit->AddItemLink(&item);
}

void UIEquipWnd::OnLBtnDblClk(int32_t x, int32_t y) {
    if (y < kFoldedHeight) {
        // Reuses the mini button's command, so a double click on the title and the button both end
        // in ToggleFold. It comes before the IsOwn test, so a viewed window folds too.
        SendMsg(nullptr, kWndMsgCommand, kMiniButtonId);
        return;
    }
    if (!IsOwn()) return;
    const ITEM_RECORD item = ItemAtIcon(x, y);
    if (item.m_count <= 0) return;
    // The second argument tells the mode which set the slot number belongs to: 1 for costume, 0
    // for normal gear.
    SendToMode(kModeMsgTakeOff, FirstSlotOf(item), m_currentTab == kCostumeTab ? 1 : 0);
}

void UIEquipWnd::OnMouseMove(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    OnMouseHover(x, y);
}

void UIEquipWnd::OnMouseHover(int32_t x, int32_t y) {
    ShowItemBalloon(x, y);
    UpdateHighlight(x, y);
}

void UIEquipWnd::ShowItemBalloon(int32_t x, int32_t y) {
    const ITEM_RECORD item = ItemAtSlot(x, y);
    if (item.m_count <= 0) return;
    CMode* mode = g_modeHost.GetCurrentMode();
    if (mode == nullptr) return;
    // The name is built from a copy marked identified, while the colour further down comes from
    // the original record.
    ITEM_RECORD shown = item;
    shown.m_identified = 1;
    const std::string name = shown.GetDisplayName();
    const int32_t options = item.m_optionCount;
    const int32_t count = item.m_count;
    std::string text;
    // The argument order must fit the chosen message: 3 pieces with 2 options pass the name, 2, 3,
    // while 3 pieces without options pass the name, 3.
    if (count > 1 && options > 0) {
        CheckedFormat(text, MsgStr(kMsgNameOptionsCount), {name.c_str(), options, count});
    } else if (count > 1) {
        CheckedFormat(text, MsgStr(kMsgNameCount), {name.c_str(), count});
    } else if (options > 0) {
        CheckedFormat(text, MsgStr(kMsgNameOptions), {name.c_str(), options});
    } else {
        text = name;
    }
    const int32_t balloonX = x >= 170 ? 175 : (x >= 106 ? m_width / 2 - 20 : 6);
    // The height snaps to the row under the pointer: y 70 lies in row 1 and gives 43, which is 20
    // above that row's top at 63.
    const int32_t balloonY = ((y - 37) / 26) * 26 + 17;
    int32_t screenX = 0;
    int32_t screenY = 0;
    GetGlobalCoor(screenX, screenY);
    mode->ShowBalloonText(text.c_str(), screenX + balloonX, screenY + balloonY,
                          GetClientState().GetItemNameColor(item), 0);
}

void UIEquipWnd::UpdateHighlight(int32_t x, int32_t y) {
    const std::array<int32_t, 3> before = m_highlightSlots;
    // Cleared first, so leaving the window or ending the drag removes the old marks.
    m_highlightSlots = {-1, -1, -1};
    const auto* game = GetGameModeLink();
    const bool inside = x >= 0 && y >= 0 && x < m_width && y < m_height;
    if (game != nullptr && inside && game->GetDragItemInfo().values[7] == 1 &&
        game->GetDragItemInfo().Kind() == DragRecord::kItemDrag) {
        const ITEM_RECORD dragged = GetClientState().GetItemByIndex(game->GetDragItemInfo().ItemIndex());
        // m_wearMask says where the item may go, whereas m_location says where it is worn, so an
        // item still in the inventory gets its slots marked.
        if (dragged.m_wearMask != 0) m_highlightSlots = CClientState::GetEquipSlotsForLocation(dragged.m_wearMask);
    }
    if (m_highlightSlots != before) Invalidate();
}

void UIEquipWnd::OnRBtnDown(int32_t x, int32_t y) {
    ITEM_RECORD item = ItemAtSlot(x, y);
    if (item.m_count <= 0) return;
    // The message carries the address of a local copy, which is valid only until this function
    // returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemInfoWnd))
        description->SendMsg(this, kWndMsgSetItem, reinterpret_cast<intptr_t>(&item));
}

void UIEquipWnd::OnDrop(int32_t x, int32_t y, const DragRecord* drag) {
    if (!IsOwn() || drag == nullptr) return;
    // While this window is open the base class takes the drop, and neither an equip request nor
    // the end-of-drag message is sent from here.
    if (g_windowMgr.IsWindowOpen(kEquipExchangeWnd)) {
        UIWindow::OnDrop(x, y, drag);
        return;
    }
    const CClientState& state = GetClientState();
    ITEM_RECORD item(0);
    bool fromSet = false;
    // An unlisted source leaves the empty record, so the drop does nothing but end the drag.
    // Inventory items are looked up by item index, those of the two sets by Aux().
    switch (drag->Source()) {
        case kDragFromInventory:
            item = state.GetItemByIndex(drag->ItemIndex());
            break;
        case kDragFromEquipSet:
            item = state.GetSwapEquipItem(static_cast<uint32_t>(drag->Aux()));
            fromSet = true;
            break;
        case kDragFromCostumeSet:
            item = state.GetSwapCostumeItem(static_cast<uint32_t>(drag->Aux()));
            fromSet = true;
            break;
        default:
            break;
    }
    if (item.m_count > 0) {
        // Ammunition is tested first, so it uses its own request even when it was dragged from a
        // set.
        if (IsAmmunitionType(item.m_type)) {
            SendToMode(kModeMsgEquipAmmunition, drag->ItemIndex(), item.m_wearMask);
        } else if (fromSet) {
            SendToMode(kModeMsgEquipFromSet, reinterpret_cast<intptr_t>(&item));
        } else if (item.m_identified != 0 && item.m_wearMask != 0 && item.m_location == 0) {
            // An inventory item gets here only if it is identified, wearable and not already worn.
            SendToMode(kModeMsgEquip, drag->ItemIndex(), item.m_wearMask);
        }
    }
    // Sent even when no equip request was made, so a refused drop still ends the drag.
    SendToMode(kModeMsgEndDrag);
}

// ---- Messages ----

intptr_t UIEquipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                             intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnCommand(static_cast<int32_t>(a1), a2);
            return 0;
        case kMsgTabChanged:
            ChangeTab(static_cast<int32_t>(a1));
            return 0;
        case kMsgPlacement:
            // A record of another placement type becomes null in the cast, and AdoptPlacement then
            // clears m_placement. A viewed window ignores the message.
            if (IsOwn()) AdoptPlacement(dynamic_cast<EquipWndPlacement*>(reinterpret_cast<WindowPlacement*>(a1)));
            return 0;
        case kMsgMenuChoice:
            RequestRelease(static_cast<int32_t>(a1));
            return 0;
        case kMsgRefresh:
            Refresh();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIEquipWnd::OnCommand(int32_t id, intptr_t value) {
    switch (id) {
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(IsOwn() ? kWindowId : kViewedWindowId);
            return;
        case kMiniButtonId:
            ToggleFold();
            return;
        case kOpenCheckId:
            // Only the request is sent here; Refresh later sets the box from the option held in
            // the client state.
            if (IsOwn()) SendToMode(kModeMsgEquipmentOpen, value);
            return;
        case kReleaseButtonId:
            if (IsOwn()) Release();
            return;
        case kCartItemsButtonId:
            if (IsOwn()) ToggleCartItems();
            return;
        case kSwapToggleId:
            if (IsOwn()) ToggleSwapPanel();
            return;
        case kTitleListId:
            SendTitleChange(static_cast<int32_t>(value));
            return;
        default:
            return;
    }
}

// The title change goes to the server directly: the id, then the title id.
void UIEquipWnd::SendTitleChange(int32_t titleId) {
    CMorConnection* connection = CMorConnection::GetInstance();
    if (connection == nullptr) return;
    const int32_t length = connection->GetPacketSize(kTitleChangePacket);
    platform::ByteWriter writer;
    writer.U16(kTitleChangePacket);
    writer.U32(static_cast<uint32_t>(titleId));
    std::vector<uint8_t> bytes = writer.Bytes();
    // The packet table must agree with the 6 bytes built here, 2 for the id and 4 for the title.
    // On a mismatch nothing is sent.
    if (length != static_cast<int32_t>(bytes.size())) return;
    connection->Send(length, bytes.data());
}

void UIEquipWnd::ToggleFold() {
    const int32_t before = m_height;
    if (m_height == kFoldedHeight) {
        Resize(m_width, m_unfoldedHeight);
    } else {
        // Saved at each fold, so unfolding returns to the height just left, including one that the
        // swap panel had enlarged.
        m_unfoldedHeight = m_height;
        Resize(m_width, kFoldedHeight);
    }
    g_windowMgr.RecordWindowRect(this);
    g_windowMgr.BringToTop(this);
    // Windows linked to this one follow its bottom edge: folding gives a negative difference and
    // pulls them up, unfolding pushes them down.
    if (m_height != before) CSnapMgr::GetInstance().MoveLinkedWindows(this, 0, m_height - before, 3);
}

void UIEquipWnd::Release() {
    if (g_windowMgr.m_buyingShopOpen != 0) {
        g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, "");
        g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(kMsgCloseShopFirst), kEquipRefusalColour);
        return;
    }
    // The falcon gets no menu. With a cart and only a falcon, mount is 0 and the request with 0
    // releases the cart; the falcon's turn comes at a later press, once the cart is gone.
    const int32_t mount = MountReleaseText(false);
    if (HasCart() && mount != 0) {
        g_windowMgr.DeleteWindow(kEquipPopupMenuWnd);
        if (UIWindow* menu = g_windowMgr.MakeWindow(kEquipPopupMenuWnd)) {
            menu->SendMsg(this, kMenuMsgClear);
            // The order of the entries matters: ReleaseKindOf reads index 0 as the cart and index
            // 1 as the mount.
            menu->SendMsg(this, kMenuMsgAddEntry, reinterpret_cast<intptr_t>(kReleaseCartEntry));
            menu->SendMsg(this, kMenuMsgAddEntry, reinterpret_cast<intptr_t>(MsgStr(mount)));
            menu->SendMsg(this, kMenuMsgAnswerWindow, kWindowId);
            menu->SendMsg(this, kMenuMsgFitSize);
            const ScreenSize screen = CurrentScreenSize();
            // The menu's size must be final by now, so this follows kMenuMsgFitSize. On an
            // 800-wide screen a 120-wide menu gets an x from 1 to 680. std::max keeps the upper
            // bound from falling below 1, which std::clamp does not allow.
            const int32_t x = std::clamp(g_mouse.GetXPos() + 1, 1, std::max(1, screen.width - menu->m_width));
            const int32_t y = std::clamp(g_mouse.GetYPos() + 1, 1, std::max(1, screen.height - menu->m_height));
            menu->Move(x, y);
        }
    } else {
        RequestRelease(0);
    }
    PlaceReleaseButtons(m_height - m_bottomExtra - 40, m_height - m_bottomExtra - 60, 170);
    Invalidate();
}

void UIEquipWnd::ToggleCartItems() {
    const CReplayMgr& replay = CReplayMgr::GetInstance();
    // While a replay plays with its equipment option at 0, the button does nothing.
    if (replay.IsPlaying() && replay.m_options[CReplayMgr::kOptionEquip] == 0) return;
    if (g_windowMgr.IsWindowOpen(kEquipItemMergeWnd)) return;
    // Closing does not ask for a cart, so the window can still be closed after the cart is gone.
    if (g_windowMgr.IsWindowOpen(kEquipCartItemWnd)) {
        g_windowMgr.DeleteWindow(kEquipCartItemWnd);
    } else if (HasCart()) {
        g_windowMgr.MakeWindow(kEquipCartItemWnd);
    }
}

// The panel is made on first use, then shown under the window or moved
// off-screen in turn; the window grows to hold it and shrinks back without it.
void UIEquipWnd::ToggleSwapPanel() {
    // Grown before the panel is made or shown; the hiding branch below shrinks the window again.
    Resize(m_width, m_bottomExtra + kHeightWithSwapPanel);
    if (m_swapPanel == nullptr) {
        m_swapPanel = new UISwapEquipmentWnd();
        // The panel's modes count from 1, so tab 0 becomes mode 1. ChangeTab applies the same
        // offset.
        m_swapPanel->m_mode = m_currentTab + 1;
        m_swapPanel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
        // Starting at the hidden position makes the test below see the panel as not shown, so the
        // first press goes on to show it.
        m_swapPanel->Move(kSwapPanelHiddenAt, kSwapPanelHiddenAt);
        AddChild(m_swapPanel);
    }
    const bool shown = m_swapPanel->m_x == 0 && m_swapPanel->m_y == kSwapPanelY;
    if (shown) {
        m_swapPanel->Move(kSwapPanelHiddenAt, kSwapPanelHiddenAt);
        Resize(m_width, m_bottomExtra + kSwapPanelY);
    } else {
        m_swapPanel->Move(0, kSwapPanelY);
    }
    s_swapPanelOpen = !shown;
    Invalidate();
}

void UIEquipWnd::ChangeTab(int32_t tab) {
    m_currentTab = tab;
    if (m_swapPanel != nullptr) {
        m_swapPanel->m_mode = tab + 1;
        m_swapPanel->Invalidate();
    }
    if (m_tabControl != nullptr && m_tabControl->m_selectedTab != tab) m_tabControl->m_selectedTab = tab;
    Invalidate();
}

void UIEquipWnd::AdoptPlacement(EquipWndPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    // Different heights normally mean the window was folded. ToggleSwapPanel also changes the
    // height without touching m_unfoldedHeight, so the second test keeps a record with the panel
    // flag set from being folded.
    if (record->h != record->orgHeight && record->swapEquipmentPanel == 0) {
        // Kept before the resize, because ToggleFold needs it to unfold again.
        m_unfoldedHeight = m_height;
        Resize(m_width, kFoldedHeight);
    }
    Move(record->x, record->y);
}

void UIEquipWnd::Refresh() {
    if (m_currentTab != kTitleTab && IsOwn()) {
        if (m_openCheck != nullptr) {
            m_openCheck->SetCheckSilent(GetClientState().m_equipWndOption);
            m_openCheck->Invalidate();
        }
        // Fixed positions, so the result does not depend on m_height, which folding and the swap
        // panel change.
        PlaceReleaseButtons(127, 107, kHiddenButtonDrop);
    }
    Invalidate();
}
