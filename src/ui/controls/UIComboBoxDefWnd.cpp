/*
 * Implements combo box controls: a text, an arrow button and a list of choices. Most of them own
 * the list as a child and open by growing their own height in Toggle. UINewComboBoxCtrl instead
 * keeps plain strings and fills a drop-down window shared through the window manager. In both
 * designs the arrow arrives in SendMsg as a command and a picked row as kMsgChoice, which updates
 * the text and is then passed to the parent. The button has to be made first, because its size
 * places the other children.
 */
#include "ui/controls/UIComboBoxDefWnd.h"

#include "resource/CBitmapRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/basic/UIComboBoxWnd.h"

namespace {

constexpr const char* kBasicFolder = "유저인터페이스\\basic_interface\\";
constexpr const char* kSkinFolders[] = {"유저인터페이스\\UIadventurerAgency\\",
                                        "유저인터페이스\\login_interface\\"};
constexpr int32_t kComboReplayUsableFlag = 3;
constexpr int32_t kTextX = 2;
constexpr int32_t kTextY = 3;

// Packs red into the low byte: 255, 128, 0 gives 0x000080FF. The masks keep an out-of-range part
// from spilling into its neighbour.
uint32_t Rgb(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(blue & 0xFF) << 16;
}

// The three faces are set before Create because the button takes its size from the largest of
// them. The id is what SendMsg compares to recognise the arrow.
UIBitmapButton* MakeArrowButton(const std::string& normal, const std::string& hover,
                                const std::string& pressed) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(normal.c_str(), UIButton::kStateNormal);
    button->SetBitmapName(hover.c_str(), UIButton::kStateHover);
    button->SetBitmapName(pressed.c_str(), UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = UIComboBoxDefWnd::kArrowButtonId;
    return button;
}

}  // namespace

// ---- UIComboBoxDefWnd ----

UIComboBoxDefWnd::UIComboBoxDefWnd() = default;

UIComboBoxDefWnd::~UIComboBoxDefWnd() = default;

uint32_t UIComboBoxDefWnd::GetBackColor() const { return Rgb(m_backColorR, m_backColorG, m_backColorB); }

uint32_t UIComboBoxDefWnd::GetBorderColor() const {
    return Rgb(m_borderColorR, m_borderColorG, m_borderColorB);
}

// Sets m_button and puts it flush right: at width 120 a button of 15 lands at x 105.
void UIComboBoxDefWnd::MakeButton(int32_t w, const std::string& normal, const std::string& hover,
                                  const std::string& pressed) {
    m_button = MakeArrowButton(normal, hover, pressed);
    m_button->Move(w - m_button->m_width, 0);
    AddChild(m_button);
}

void UIComboBoxDefWnd::MakeText(int32_t x, int32_t y, int32_t w, int32_t h, const char* text) {
    m_text = new UIStaticText();
    m_text->Create(w, h);
    m_text->Move(x, y);
    m_text->m_shadow = 1;
    m_text->SetText(text, 0);
    AddChild(m_text);
}

// The list starts right below the button, and Toggle adds its height to the control to make room
// for it. The height argument is not used.
void UIComboBoxDefWnd::OnCreate(int32_t w, int32_t /*h*/) {
    const std::string folder = kBasicFolder;
    MakeButton(w, folder + "txtbox_btn_a.bmp", folder + "txtbox_btn_b.bmp", folder + "txtbox_btn_c.bmp");
    m_list = new UIComboBoxEx();
    m_list->Create(0, m_button->m_height, w, m_listHeight, 0);
    AddChild(m_list);
    MakeText(kTextX, kTextY, w - m_button->m_width, m_button->m_height, kNoSelection);
}

void UIComboBoxDefWnd::OnDraw() {
    if (m_open != 0) {
        ClearRect(GetBackColor(), 0, 0, m_width, m_height);
        return;
    }
    ClearRect(GetBorderColor(), 0, 0, m_width, m_height);
    ClearRect(GetBackColor(), 1, 1, m_width - 1, m_height - 1);
}

void UIComboBoxDefWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    // A click on the face is sent as if the arrow had been pressed, so both take the same path
    // through the virtual SendMsg and Toggle.
    SendMsg(this, kWndMsgCommand, kArrowButtonId);
}

void UIComboBoxDefWnd::AddItem(const char* text, uint32_t colour) {
    // The colour travels as the second argument, where UIComboBoxEx::AddItemFromMessage reads it.
    if (m_list != nullptr)
        m_list->SendMsg(this, UIComboBoxEx::kMsgAddItem, reinterpret_cast<intptr_t>(text), colour);
}

// Selects from code: the list and the text follow, but the parent gets no message, unlike in
// Choose.
void UIComboBoxDefWnd::SelectItem(int32_t row) {
    if (m_list == nullptr) return;
    m_list->SendMsg(this, UIListBox::kMsgSelectRow, row);
    if (m_text != nullptr) m_text->SetText(GetRowText(row).c_str(), 0);
}

// Only the rows go; the text on the face stays until something sets it again.
void UIComboBoxDefWnd::ClearItems() {
    if (m_list != nullptr) m_list->ClearItems();
}

// Returns what the face shows, so before any choice this is the text the control was created with.
std::string UIComboBoxDefWnd::GetSelectedText() const {
    return m_text != nullptr ? m_text->GetText() : std::string();
}

std::string UIComboBoxDefWnd::GetRowText(int32_t row) const {
    return m_list != nullptr ? m_list->GetItemText(row) : std::string();
}

// Opening adds the list height and closing takes it off: 20 with a list of 100 becomes 120 and
// then 20 again. The list must therefore keep its height while open, or the control does not
// return to its old size. The parent is told last, when m_open and the size are both settled.
void UIComboBoxDefWnd::Toggle() {
    const int32_t listHeight = m_list != nullptr ? m_list->m_height : 0;
    m_open = m_open != 0 ? 0 : 1;
    UIWindow::Resize(m_width, m_open != 0 ? m_height + listHeight : m_height - listHeight);
    if (m_parent != nullptr) m_parent->Invalidate();
    Invalidate();
    if (m_list != nullptr) m_list->Invalidate();
    GetRootWindow()->Invalidate();
    if (m_parent != nullptr) m_parent->SendMsg(nullptr, kMsgOpenChanged, 0);
}

// Handles a row picked in the open list. Toggle flips the state rather than closing outright, so
// this counts on the list being open. The text and size are final before the parent hears of the
// choice, and a handler can read them.
void UIComboBoxDefWnd::Choose(int32_t row) {
    if (m_parent == nullptr || row < 0) return;
    // A zero flag for the parent's window drops the choice, and the list stays open.
    if (g_windowMgr.GetWindowFlag(kComboReplayUsableFlag, m_parent->m_id) == 0) return;
    if (m_text != nullptr) m_text->SetText(GetRowText(row).c_str(), 0);
    Toggle();
    m_parent->SendMsg(this, kMsgChoice, row);
}

intptr_t UIComboBoxDefWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kArrowButtonId) {
        Toggle();
        return 0;
    }
    if (message == kMsgChoice) {
        Choose(static_cast<int32_t>(a1));
        return 0;
    }
    // Changes only the shown text: the list keeps its selection and the parent is not told. A
    // negative row keeps the old text.
    if (message == kMsgShowRow) {
        if (a1 >= 0 && m_text != nullptr) m_text->SetText(GetRowText(static_cast<int32_t>(a1)).c_str(), 0);
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UIComboBoxDef2Wnd ----

UIComboBoxDef2Wnd::UIComboBoxDef2Wnd() = default;

UIComboBoxDef2Wnd::~UIComboBoxDef2Wnd() = default;

// Skin, alignment, list height and text offset are read here once, so they have to be set before
// the control is created. A skin other than 1 uses the first folder.
void UIComboBoxDef2Wnd::OnCreate(int32_t w, int32_t /*h*/) {
    const std::string folder = m_skin == 1 ? kSkinFolders[1] : kSkinFolders[0];
    MakeButton(w, folder + "btn_dropdown_out.bmp", folder + "btn_dropdown_over.bmp",
               folder + "btn_dropdown_press.bmp");
    auto* list = new UIComboBoxEx2();
    list->m_align = m_textAlign;
    list->Create(0, m_button->m_height, w, m_listHeight + 2, 0);
    m_list = list;
    AddChild(m_list);
    // For centred text this is only a starting point; OnDraw moves it once the text can be
    // measured.
    const int32_t textX = m_textAlign == 1 ? w / 2 : kTextX;
    MakeText(textX, m_textYOffset + kTextY, w - m_button->m_width, m_button->m_height - 6, "");
}

void UIComboBoxDef2Wnd::OnDraw() {
    ClearDC(UIListBox::kTransparentKey);
    if (m_textAlign != 1 || m_text == nullptr) return;
    const std::string text = m_text->GetText();
    // Centring is worked out while painting because the text can change through several methods.
    // Width 120 with a text of 50 gives x 35.
    const int32_t x = static_cast<int32_t>(m_width * 0.5 - GetTextWidth(text.c_str(), 0, 0, 12, 0, 0) * 0.5);
    // Without this check each paint would move and invalidate the text again, asking for yet
    // another paint.
    if (x == m_lastCenteredX) return;
    m_lastCenteredX = x;
    m_text->Move(x, m_textYOffset + kTextY);
    m_text->Invalidate();
}

// ---- UIComboBox_BmpWnd ----

UIComboBox_BmpWnd::UIComboBox_BmpWnd() = default;

UIComboBox_BmpWnd::~UIComboBox_BmpWnd() = default;

// Builds the children itself from the caller's pictures: the prefix gets _out.bmp, _over.bmp and
// _press.bmp added for the three button faces. m_listHeight has to be set before the call.
void UIComboBox_BmpWnd::Create(int32_t w, int32_t h, const char* buttonPrefix, const char* background) {
    UIWindow::Resize(w, h);
    m_background = background != nullptr ? background : "";
    const std::string prefix = buttonPrefix != nullptr ? buttonPrefix : "";
    MakeButton(w, prefix + "_out.bmp", prefix + "_over.bmp", prefix + "_press.bmp");
    m_list = new UIComboBoxEx();
    m_list->Create(0, m_button->m_height, w, m_listHeight, 0);
    AddChild(m_list);
    MakeText(kTextX, kTextY, w - m_button->m_width, m_button->m_height, kNoSelection);
}

void UIComboBox_BmpWnd::OnDraw() {
    ClearDC(GetBackColor());
    DrawBitmap(0, 0, LoadUIBitmap(m_background.c_str()), false);
}

// ---- UIItemStoreComboBoxWnd ----

UIItemStoreComboBoxWnd::UIItemStoreComboBoxWnd() = default;

UIItemStoreComboBoxWnd::~UIItemStoreComboBoxWnd() = default;

// This variant opens upward, so its list sits at the top of the control and the button at the
// bottom. At 45 pixels the list shows three rows of 15.
void UIItemStoreComboBoxWnd::OnCreate(int32_t w, int32_t h) {
    const std::string folder = kBasicFolder;
    const bool pink = m_style == 1;
    m_button = MakeArrowButton(folder + "combo_btn_a.bmp",
                               folder + (pink ? "combo_btn_pink_b.bmp" : "combo_btn_b.bmp"),
                               folder + (pink ? "combo_btn_pink_c.bmp" : "combo_btn_c.bmp"));
    m_button->Move(w - m_button->m_width, h - m_button->m_height);
    AddChild(m_button);
    auto* list = new UIItemStoreComboBox();
    list->m_style = m_style;
    list->Create(0, 0, 62, 45, 0);
    // In the closed control the list would cover the text, so it stays hidden until Toggle shows
    // it.
    list->m_isShown = 0;
    m_list = list;
    AddChild(m_list);
    MakeText(kTextX, kTextY, w - m_button->m_width, m_button->m_height, kNoSelection);
}

void UIItemStoreComboBoxWnd::OnDraw() {
    const CBitmapRes* back = LoadUIBitmap("유저인터페이스\\basic_interface\\bg_setting.bmp");
    // Aligned to the bottom edge, so the picture stays with the text and button when the control
    // grows upward.
    if (back != nullptr) DrawBitmap(0, m_height - back->GetHeight(), back, false);
}

// Opens upward by growing and moving up by the same amount. With height 20, y 300 and a list of 45
// it becomes 65 high at y 255, and the bottom edge stays at 320. Closing reverses both steps. The
// x position is set to kFixedX each time, and no open-changed message is sent.
void UIItemStoreComboBoxWnd::Toggle() {
    const int32_t listHeight = m_list != nullptr ? m_list->m_height : 0;
    m_open = m_open != 0 ? 0 : 1;
    const int32_t height = m_open != 0 ? m_height + listHeight : m_height - listHeight;
    UIWindow::Resize(m_width, height);
    Move(kFixedX, m_open != 0 ? m_y - listHeight : m_y + listHeight);
    if (m_list != nullptr) m_list->m_isShown = m_open;
    if (m_button != nullptr)
        m_button->Move(m_width - m_button->m_width, m_open != 0 ? height - m_button->m_height : 0);
    if (m_text != nullptr) m_text->Move(kTextX, m_open != 0 ? listHeight + kTextY : kTextY);
    if (m_parent != nullptr) m_parent->Invalidate();
    if (m_list != nullptr) m_list->Invalidate();
    Invalidate();
}

// Same order as in the base class, but without asking for the window flag.
void UIItemStoreComboBoxWnd::Choose(int32_t row) {
    if (m_parent == nullptr || row < 0) return;
    if (m_text != nullptr) m_text->SetText(GetRowText(row).c_str(), 0);
    Toggle();
    m_parent->SendMsg(this, kMsgChoice, row);
}

intptr_t UIItemStoreComboBoxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                         intptr_t a3, intptr_t a4) {
    // Goes straight to UIWindow, past the base class, which would put the row's text on the face.
    if (message == kMsgShowRow) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    return UIComboBoxDefWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UINewComboBoxCtrl ----

UINewComboBoxCtrl::UINewComboBoxCtrl() = default;

// The shared drop-down window must not keep reporting to a deleted control.
UINewComboBoxCtrl::~UINewComboBoxCtrl() {
    auto* dropDown = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kComboBoxWnd));
    // The window may already serve another control, so the link is cut only when this one is its
    // owner.
    if (dropDown != nullptr && dropDown->m_owner == this) dropDown->SetOwner(nullptr);
}

// No list is made here; the choices stay in m_items until ToggleDropDown copies them into the
// window.
void UINewComboBoxCtrl::OnCreate(int32_t w, int32_t /*h*/) {
    const std::string folder = std::string(kBasicFolder) + "txtbox_btn_";
    m_button = MakeArrowButton(folder + "a.bmp", folder + "b.bmp", folder + "c.bmp");
    m_button->Move(w - m_button->m_width, 0);
    AddChild(m_button);
    m_text = new UIStaticText();
    m_text->Create(w - m_button->m_width, m_button->m_height);
    m_text->Move(kTextX, kTextY);
    m_text->m_shadow = 1;
    m_text->SetText(kNoSelection, 0);
    AddChild(m_text);
}

void UINewComboBoxCtrl::OnDraw() {
    ClearDC(Rgb(m_backColorR, m_backColorG, m_backColorB));
    DrawBox(0, 0, m_width, m_height, Rgb(m_borderColorR, m_borderColorG, m_borderColorB));
}

void UINewComboBoxCtrl::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    if (m_parent != nullptr) m_parent->SendMsg(this, kMsgDoubleClicked, m_currentRow);
}

void UINewComboBoxCtrl::AddItem(const char* text) { m_items.emplace_back(text != nullptr ? text : ""); }

void UINewComboBoxCtrl::InvalidateAround() {
    Invalidate();
    if (m_parent != nullptr) m_parent->Invalidate();
    GetRootWindow()->Invalidate();
}

void UINewComboBoxCtrl::SetItemText(int32_t row, const char* text) {
    // The row must already exist; AddItem is the way to add one.
    if (row < 0 || row >= static_cast<int32_t>(m_items.size())) return;
    m_items[static_cast<size_t>(row)] = text != nullptr ? text : "";
    if (m_text != nullptr) m_text->SetText(m_items[static_cast<size_t>(row)].c_str(), 0);
    InvalidateAround();
}

// Takes the row reported by the drop-down window. The control counts as closed from here on even
// for a negative row, which changes nothing else and sends no message.
void UINewComboBoxCtrl::Select(int32_t row) {
    m_open = 0;
    if (row < 0) return;
    if (row < static_cast<int32_t>(m_items.size()) && m_text != nullptr)
        m_text->SetText(m_items[static_cast<size_t>(row)].c_str(), 0);
    m_currentRow = row;
    // The new row and text are in place before the parent is told. The control is still used
    // afterwards, so the handler must not delete it.
    if (m_parent != nullptr) m_parent->SendMsg(this, UIComboBoxDefWnd::kMsgChoice, row);
    InvalidateAround();
}

void UINewComboBoxCtrl::ToggleDropDown() {
    m_open = m_open != 0 ? 0 : 1;
    // The window is shared, so an open one may hold another control's rows. It is removed on
    // closing and also before a new one is filled.
    if (g_windowMgr.IsWindowOpen(UIWindowMgr::kComboBoxWnd))
        g_windowMgr.DeleteWindow(UIWindowMgr::kComboBoxWnd);
    if (m_open == 0) return;
    UIWindow* dropDown = g_windowMgr.MakeWindow(UIWindowMgr::kComboBoxWnd);
    if (dropDown == nullptr) return;
    for (const std::string& item : m_items)
        dropDown->SendMsg(this, UIComboBoxEx::kMsgAddItem, reinterpret_cast<intptr_t>(item.c_str()));
    // Sent after the items, since the row to select has to exist by then.
    dropDown->SendMsg(this, UIListBox::kMsgSelectRow, m_currentRow);
    // The owner link is what the destructor looks for and cuts.
    if (auto* comboWnd = dynamic_cast<UIComboBoxWnd*>(dropDown)) comboWnd->SetOwner(this);
    // The window gets the control's width and one kRowHeight for each item.
    dropDown->Resize(m_width, kRowHeight * static_cast<int32_t>(m_items.size()));
    int32_t x = 0;
    // The point (0, m_height) is the control's lower left corner; converted to global coordinates,
    // it makes the window open directly below.
    int32_t y = m_height;
    GetGlobalCoor(x, y);
    dropDown->Move(x, y);
}

intptr_t UINewComboBoxCtrl::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    if (message == kWndMsgCommand && a1 == UIComboBoxDefWnd::kArrowButtonId) {
        ToggleDropDown();
        return 0;
    }
    if (message == UIComboBoxDefWnd::kMsgChoice) {
        Select(static_cast<int32_t>(a1));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
