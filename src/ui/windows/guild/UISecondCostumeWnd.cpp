/*
 * Fills four lists of looks from Lua, lets the player pick an entry in each and draws the
 * character with the four picks combined. The script names, the current looks, m_lists and
 * m_selected are all indexed by the same category constants, so their orders must agree. OnCreate
 * loads the lists, marks the current looks and then builds the controls. After that, messages
 * change m_category, m_selected or m_direction and ask for a redraw, and OnDraw reads the picks
 * through SelectedValue.
 */
#include "ui/windows/guild/UISecondCostumeWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIComboBoxDefWnd.h"
#include "ui/controls/UIListBoxNavi.h"
#include "ui/windows/guild/DressRoomFigure.h"

namespace {

// Indexed by category: hair colour, hair style, clothes colour, costume. A changed order here
// would fill the wrong lists.
constexpr const char* kDressListFunctions[UISecondCostumeWnd::kCategoryCount] = {
    "_get_DressHeadPaletteList", "_get_Headstylelist", "_get_DressBodyPaletteList", "_get_dresslist"};
// Lists longer than this are cut: a script that never ends its list must
// not hold the window forever.
constexpr int32_t kDressMaxEntries = 1000;
// The category names are consecutive message texts, from 2763 for hair colour to 2766 for costume.
constexpr int32_t kDressFirstCategoryText = 2763;
constexpr const char* kDressBackground = "유저인터페이스\\basic_interface\\dressroomback.bmp";
constexpr const char* kDressTurnLeftBitmap = "유저인터페이스\\scroll1left.bmp";
constexpr const char* kDressTurnRightBitmap = "유저인터페이스\\scroll1right.bmp";
constexpr int32_t kDressPanelTop = 17;
// Both the list and the combo leave this much of the window's width free.
constexpr int32_t kDressControlsWidthLeft = 212;
constexpr int32_t kDressListLeft = 4;
constexpr int32_t kDressListTop = 40;
constexpr int32_t kDressListHeight = 160;
constexpr int32_t kDressComboTop = 20;
constexpr int32_t kDressComboHeight = 18;
constexpr int32_t kDressComboListHeight = 67;
constexpr int32_t kDressListGrey = 210;
constexpr int32_t kDressComboBack = 232;
constexpr int32_t kDressComboBorder = 100;
constexpr int32_t kDressArrowTop = 110;
constexpr int32_t kDressTurnLeftFromRight = 202;
constexpr int32_t kDressTurnRightFromRight = 19;
constexpr int32_t kDressBackgroundFromRight = 204;
constexpr int32_t kDressBackgroundBelowTitle = 3;
constexpr int32_t kDressFigureFromRight = 104;
constexpr int32_t kDressFigureFromBottom = 35;

// An arrow button with one bitmap for its normal, hover and pressed faces.
void AddDressArrowButton(UIWindow& parent, const char* bitmap, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    for (int32_t face = 0; face < 3; ++face) button->SetBitmapName(bitmap, face);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
}

}  // namespace

UISecondCostumeWnd::UISecondCostumeWnd() = default;

UISecondCostumeWnd::~UISecondCostumeWnd() = default;

bool UISecondCostumeWnd::WantsFullRedraw() { return true; }

// Asks the scripts for one entry at a time, from index 1 on, until a call fails or gives no text;
// script index 1 lands at position 0. Entries are appended without clearing, so a second run would
// double them. OnCreate calls it once.
void UISecondCostumeWnd::LoadLists() {
    CClientState& state = GetClientState();
    CLuaBridge* lua = state.m_luaState;
    // Without a Lua state the lists stay empty, and SelectedValue then gives 0 for each look.
    if (lua == nullptr) return;
    const int32_t sex = state.GetSex();
    const int32_t job = state.GetMountedJob();
    for (int32_t category = 0; category < kCategoryCount; ++category) {
        std::vector<Entry>& list = m_lists[static_cast<size_t>(category)];
        for (int32_t index = 1; index <= kDressMaxEntries; ++index) {
            const char* text = nullptr;
            int32_t value = 0;
            const char* function = kDressListFunctions[category];
            // The format string lists the integers passed in, then a string and an integer coming
            // back. Only the costume list also depends on the job, so its call has one more
            // argument.
            const bool called = category == kCostume
                                    ? lua->CallFunc(function, "ddd>sd", sex, job, index, &text, &value)
                                    : lua->CallFunc(function, "dd>sd", sex, index, &text, &value);
            if (!called || text == nullptr) break;
            // The text is copied into the entry's std::string, so the list does not depend on the
            // script's own string staying alive.
            list.push_back({text, value});
        }
    }
}

// Looks up the character's present looks so that the window opens on them. With list values 0, 3,
// 7 and a current value of 7 the index is 2. The first match wins among duplicates. A value not
// found gives index 0, also for an empty list, where SelectedValue catches it.
void UISecondCostumeWnd::SelectCurrentLooks() {
    const CClientState& state = GetClientState();
    const int32_t current[kCategoryCount] = {state.m_headPalette, state.m_headType, state.m_bodyPalette,
                                             state.m_bodyStyle};
    for (int32_t category = 0; category < kCategoryCount; ++category) {
        const std::vector<Entry>& list = m_lists[static_cast<size_t>(category)];
        const auto found = std::find_if(list.begin(), list.end(), [&](const Entry& entry) {
            return entry.value == current[category];
        });
        m_selected[static_cast<size_t>(category)] =
            found != list.end() ? static_cast<int32_t>(found - list.begin()) : 0;
    }
}

void UISecondCostumeWnd::OnCreate(int32_t w, int32_t /*h*/) {
    // The order counts: SelectCurrentLooks searches the lists that LoadLists filled, and
    // FillEntryList further down needs both results and the list box.
    LoadLists();
    SelectCurrentLooks();
    MakeCloseButton("Close", 0);

    m_entryList = new UIListBoxNavi();
    // With w = 412 the list is 200 wide and ends at x 204, just left of the background picture,
    // which OnDraw puts at 208.
    m_entryList->Create(kDressListLeft, kDressListTop, w - kDressControlsWidthLeft, kDressListHeight, 0);
    m_entryList->m_backColorR = m_entryList->m_backColorG = m_entryList->m_backColorB = kDressListGrey;
    m_entryList->m_id = kEntryListId;
    AddChild(m_entryList);
    FillEntryList();

    m_categoryBox = new UIComboBoxDefWnd();
    m_categoryBox->m_backColorR = m_categoryBox->m_backColorG = m_categoryBox->m_backColorB = kDressComboBack;
    m_categoryBox->m_borderColorR = m_categoryBox->m_borderColorG = m_categoryBox->m_borderColorB = kDressComboBorder;
    m_categoryBox->m_listHeight = kDressComboListHeight;
    m_categoryBox->Create(w - kDressControlsWidthLeft, kDressComboHeight);
    m_categoryBox->Move(kDressListLeft, kDressComboTop);
    for (int32_t category = 0; category < kCategoryCount; ++category)
        m_categoryBox->AddItem(MsgStr(kDressFirstCategoryText + category), 0);
    m_categoryBox->SelectItem(m_category);
    AddChild(m_categoryBox);

    // The left arrow carries kTurnRightId and so raises the direction; the right arrow carries
    // kTurnLeftId and lowers it.
    AddDressArrowButton(*this, kDressTurnLeftBitmap, kTurnRightId, w - kDressTurnLeftFromRight, kDressArrowTop);
    AddDressArrowButton(*this, kDressTurnRightBitmap, kTurnLeftId, w - kDressTurnRightFromRight, kDressArrowTop);
}

// Shows the open category's entries and restores the pick remembered for it, so that switching
// categories loses no choice.
void UISecondCostumeWnd::FillEntryList() {
    if (m_entryList == nullptr) return;
    m_entryList->ClearItems();
    for (const Entry& entry : m_lists[static_cast<size_t>(m_category)]) m_entryList->AddItem(entry.text.c_str());
    m_entryList->m_selected = m_selected[static_cast<size_t>(m_category)];
    m_entryList->Invalidate();
    Invalidate();
}

int32_t UISecondCostumeWnd::SelectedValue(int32_t category) const {
    const std::vector<Entry>& list = m_lists[static_cast<size_t>(category)];
    const int32_t index = m_selected[static_cast<size_t>(category)];
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return 0;
    return list[static_cast<size_t>(index)].value;
}

void UISecondCostumeWnd::OnDraw() {
    const int32_t barHeight = DrawTitleBar(true, kTitle, 0);
    DrawPanelBack(kDressPanelTop, 0, nullptr);
    if (const CBitmapRes* background = LoadUIBitmap(kDressBackground))
        DrawBitmap(m_width - kDressBackgroundFromRight, barHeight + kDressBackgroundBelowTitle, background, false);
    CDCBitmap* surface = GetSurface();
    if (surface == nullptr) return;
    CClientState& state = GetClientState();
    DressRoomLook look;
    look.sex = state.GetSex();
    look.job = state.GetMountedJob();
    // The picks of all categories go in, not just the open one, so a hair colour chosen earlier
    // stays on while costumes are tried.
    look.costume = SelectedValue(kCostume);
    look.hairStyle = SelectedValue(kHairStyle);
    look.bodyPalette = SelectedValue(kClothesColour);
    look.hairPalette = SelectedValue(kHairColour);
    look.direction = m_direction;
    DrawDressRoomFigure(*surface, look, m_width - kDressFigureFromRight, m_height - kDressFigureFromBottom);
}

void UISecondCostumeWnd::Turn(int32_t step) {
    // Adding kDirections keeps the left side of % from going negative: from 0 a step of -1 gives 7
    // % 8 = 7, and from 7 a step of 1 gives 16 % 8 = 0.
    m_direction = (m_direction + step + kDirections) % kDirections;
    Invalidate();
}

intptr_t UISecondCostumeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message == kMsgCategory) {
        // FillEntryList uses m_category as an array index without a check, so a value outside 0 to
        // 3 is dropped here.
        if (a1 >= 0 && a1 < kCategoryCount) {
            m_category = static_cast<int32_t>(a1);
            FillEntryList();
        }
        return 0;
    }
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kCloseButtonId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kTurnLeftId:
            Turn(-1);
            break;
        case kTurnRightId:
            Turn(1);
            break;
        case kEntryListId:
            // The pick is read from the list box, not from the message. At -1 the earlier pick of
            // the category stays.
            if (m_entryList != nullptr && m_entryList->m_selected != -1) {
                m_selected[static_cast<size_t>(m_category)] = m_entryList->m_selected;
                Invalidate();
            }
            break;
        default:
            break;
    }
    return 0;
}
