/*
 * Fills three tables when the window is created: the drawn keys by key code, the shortcut rows
 * with their bindings, and one label button per row. Each OnProcess compares the pressed label
 * with the one lit last and, on a change, rebuilds the list of highlighted key codes and asks for
 * a redraw. OnDraw then puts the lit caps under the captions and prints the bindings. The rows
 * have to be read before the label buttons are made, since the buttons are built from them.
 */
#include "ui/windows/basic/UIHotkeyGuideWnd.h"

#include "app/CClientState.h"
#include "resource/StringUtils.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBmpTextButton.h"

namespace {

constexpr int32_t kGuideKeySettingsWnd = 156;
constexpr int32_t kGuideMsgSelectTab = 22;
constexpr int32_t kGuideInterfaceSet = 1;

constexpr int32_t kMsgGuideTitle = 3128;
constexpr int32_t kMsgGuideHanjaKey = 3147;
constexpr int32_t kMsgGuideKeySettings = 3148;
constexpr int32_t kGuideHanjaKey = 25;

constexpr int32_t kGuideKeySize = 36;
// Two key rows and the gap between them: the lower rows lie 39 pixels apart, so 39 + 36 = 75.
// DrawKeyCap also picks the tall bitmap by this height.
constexpr int32_t kGuideTallKeyHeight = 75;
constexpr int32_t kGuideSliceWidth = 6;
constexpr int32_t kGuideCaptionHeight = 12;
constexpr uint32_t kGuideCaptionColour = 0x2B2625;
constexpr uint32_t kGuideBindingColour = 0xA55139;

// MakeLabelButtons and OnDraw both place a shortcut with this count and the two steps below, so a
// change moves labels and bindings together. Eighteen shortcuts make three columns.
constexpr int32_t kGuideRowsPerColumn = 6;
constexpr int32_t kGuideColumnStep = 246;
constexpr int32_t kGuideRowStep = 30;
constexpr int32_t kGuideLabelWidth = 118;

// One key of the keyboard picture: caption, virtual-key code, place and
// look; `second` puts the place into the key's second rectangle.
struct GuideKeyPlace {
    const char* caption;
    int32_t key;
    int32_t x;
    int32_t y;
    uint8_t width = kGuideKeySize;
    uint8_t align = KEY_RECT::kAlignCentre;
    uint8_t margin = 0;
    uint8_t height = kGuideKeySize;
    // Set for the right Shift and the keypad Enter, which share the codes 16 and 13 with another
    // key. Without it they would overwrite the first rectangle and only one place would be drawn.
    bool second = false;
};

constexpr uint8_t kGuideLeft = KEY_RECT::kAlignLeft;
constexpr uint8_t kGuideRight = KEY_RECT::kAlignRight;
constexpr uint8_t kGuideCentre = KEY_RECT::kAlignCentre;

// The Hanja key's caption comes from the message table.
const GuideKeyPlace kGuideKeyPlaces[] = {
    {"Esc", 27, 21, 46},
    {"F1", 112, 83, 46},
    {"F2", 113, 122, 46},
    {"F3", 114, 161, 46},
    {"F4", 115, 200, 46},
    {"F5", 116, 267, 46},
    {"F6", 117, 306, 46},
    {"F7", 118, 345, 46},
    {"F8", 119, 384, 46},
    {"F9", 120, 450, 46},
    {"F10", 121, 489, 46},
    {"F11", 122, 528, 46},
    {"F12", 123, 567, 46},
    {"PrtSc", 44, 624, 46},
    {"Scroll", 145, 663, 46},
    {"Pause", 19, 702, 46},

    {"`", 192, 21, 93},
    {"1", 49, 60, 93},
    {"2", 50, 99, 93},
    {"3", 51, 138, 93},
    {"4", 52, 177, 93},
    {"5", 53, 216, 93},
    {"6", 54, 255, 93},
    {"7", 55, 294, 93},
    {"8", 56, 333, 93},
    {"9", 57, 372, 93},
    {"0", 48, 411, 93},
    {"-", 189, 450, 93},
    {"=", 187, 489, 93},
    {"←", 8, 528, 93, 75, kGuideLeft, 15},
    {"Insert", 45, 624, 93},
    {"Home", 36, 663, 93},
    {"PgUp", 33, 702, 93},
    {"Num", 144, 759, 93},
    {"/", 111, 798, 93},
    {"*", 106, 837, 93},
    {"-", 109, 876, 93},

    {"Tab", 9, 21, 132, 55, kGuideLeft, 15},
    {"Q", 81, 79, 132},
    {"W", 87, 118, 132},
    {"E", 69, 157, 132},
    {"R", 82, 196, 132},
    {"T", 84, 235, 132},
    {"Y", 89, 274, 132},
    {"U", 85, 313, 132},
    {"I", 73, 352, 132},
    {"O", 79, 391, 132},
    {"P", 80, 430, 132},
    {"[", 219, 469, 132},
    {"]", 221, 508, 132},
    {"\\", 220, 547, 132, 56, kGuideLeft, 11},
    {"Delete", 46, 624, 132},
    {"End", 35, 663, 132},
    {"PgDn", 34, 702, 132},
    {"7", 103, 759, 132},
    {"8", 104, 798, 132},
    {"9", 105, 837, 132},
    {"+", 107, 876, 132, kGuideKeySize, kGuideCentre, 0, kGuideTallKeyHeight},

    {"Caps", 20, 21, 171, 75, kGuideLeft, 15},
    {"A", 65, 99, 171},
    {"S", 83, 138, 171},
    {"D", 68, 177, 171},
    {"F", 70, 216, 171},
    {"G", 71, 255, 171},
    {"H", 72, 294, 171},
    {"J", 74, 333, 171},
    {"K", 75, 372, 171},
    {"L", 76, 411, 171},
    {";", 186, 450, 171},
    {"'", 222, 489, 171},
    {"Enter", 13, 528, 171, 75, kGuideRight, 20},
    {"4", 100, 759, 171},
    {"5", 101, 798, 171},
    {"6", 102, 837, 171},

    {"Shift", 16, 21, 210, 94, kGuideLeft, 15},
    {"Z", 90, 118, 210},
    {"X", 88, 157, 210},
    {"C", 67, 196, 210},
    {"V", 86, 235, 210},
    {"B", 66, 274, 210},
    {"N", 78, 313, 210},
    {"M", 77, 352, 210},
    {",", 188, 391, 210},
    {".", 190, 430, 210},
    {"/", 191, 469, 210},
    {"Shift", 16, 508, 210, 95, kGuideRight, 20, kGuideKeySize, true},
    {"↑", 38, 663, 210},
    {"1", 97, 759, 210},
    {"2", 98, 798, 210},
    {"3", 99, 837, 210},
    {"Enter", 13, 876, 210, kGuideKeySize, kGuideCentre, 0, kGuideTallKeyHeight, true},

    {"Ctrl", 17, 21, 249, 55, kGuideLeft, 15},
    {"Alt", 18, 118, 249, 49},
    {"Space", 32, 170, 249, 246},
    {"▤", 93, 508, 249},
    {"", kGuideHanjaKey, 547, 249, 56},
    {"←", 37, 624, 249},
    {"↓", 40, 663, 249},
    {"→", 39, 702, 249},
    {"0", 96, 759, 249},
    {"Del", 110, 837, 249},
};

// One shortcut row: its label and its position in the interface set; the
// options row is always Escape.
struct GuideShortcut {
    int32_t labelId;
    int32_t hotkeyIndex;
};

constexpr int32_t kGuideOptionsLabel = 265;
constexpr int32_t kGuideEscapeKey = 27;

constexpr GuideShortcut kGuideShortcuts[] = {
    {105, 47}, {104, 1},   {283, 2},   {106, 9},   {103, 5},   {3134, 10}, {1317, 3},  {2859, 8}, {2353, 42},
    {265, -1}, {3135, 46}, {2350, 38}, {3136, 51}, {2646, 49}, {3225, 6},  {3137, 37}, {574, 17}, {3138, 12},
};

// A fixed text: one message, or two joined by "%s / %s".
struct GuideText {
    int32_t firstMsg;
    int32_t secondMsg;  // 0 for none
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t colour;
};

constexpr GuideText kGuideTexts[] = {
    {3129, 3045, 4, 32, 75, 12, 0x2B2625}, {3130, 0, 207, 34, 159, 11, 0x5B2C24},
    {3131, 0, 604, 32, 75, 12, 0x2B2625},  {3132, 3133, 791, 313, 102, 12, 0x2B2625},
    {3139, 0, 770, 346, 55, 12, 0x2B2625}, {3140, 0, 859, 346, 55, 12, 0x2B2625},
};

const CBitmapRes* GuideBitmap(const char* name) {
    return LoadUIBitmap((std::string("유저인터페이스\\hotkey_guide\\") + name).c_str());
}

}  // namespace

UIHotkeyGuideWnd::UIHotkeyGuideWnd() : UIFrameWnd(0) {}

UIHotkeyGuideWnd::~UIHotkeyGuideWnd() = default;

void UIHotkeyGuideWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    FillKeyTable();
    ReadBindings();
    MakeLabelButtons();
    MakeKeySettingsButton();
}

void UIHotkeyGuideWnd::FillKeyTable() {
    for (const GuideKeyPlace& place : kGuideKeyPlaces) {
        // Places with the same key code end in one table entry: operator[] makes it for the first
        // and finds it again for the second, which then fills rect2.
        HOTKEY_GUIDE_KEY& key = m_keyTable[place.key];
        key.caption = place.key == kGuideHanjaKey ? MsgStr(kMsgGuideHanjaKey) : place.caption;
        const KEY_RECT rect(place.x, place.y, place.align, place.width, place.margin, place.height);
        (place.second ? key.rect2 : key.rect1) = rect;
    }
}

// Appends the rows in table order, without clearing first. The position in m_entries decides the
// place on screen and is what lines up a label button with the binding text beside it.
void UIHotkeyGuideWnd::ReadBindings() {
    CClientState& state = GetClientState();
    for (const GuideShortcut& shortcut : kGuideShortcuts) {
        const CClientState::HOTKEY_RECORD binding = state.GetHotKey(kGuideInterfaceSet, shortcut.hotkeyIndex);
        if (shortcut.labelId == kGuideOptionsLabel) {
            m_entries.push_back({kGuideOptionsLabel, kGuideEscapeKey, 0});
        } else {
            // A key code of 0 stays in the row and marks it as unbound: BindingText prints "Non"
            // for it and OnProcess lights nothing.
            m_entries.push_back({shortcut.labelId, binding.keyCode, binding.modifier});
        }
    }
}

void UIHotkeyGuideWnd::MakeLabelButtons() {
    for (size_t n = 0; n < m_entries.size(); ++n) {
        // Rows run down a column first. Entry 8 gives column 8 / 6 = 1 and row 8 % 6 = 2, so its
        // label sits at x 26 + 246 = 272 and y 310 + 60 = 370.
        const auto column = static_cast<int32_t>(n) / kGuideRowsPerColumn;
        const auto row = static_cast<int32_t>(n) % kGuideRowsPerColumn;
        auto* button = new UIBasicButton();
        button->SetText(kGuideLabelWidth, MsgStr(m_entries[n].labelId));
        button->Move(26 + kGuideColumnStep * column, 310 + kGuideRowStep * row);
        // OnProcess finds the pressed row by this id, so the label ids have to be unique among the
        // shortcuts. None may equal 327, which SendMsg takes for the key settings button, or 3809,
        // which stands for no label.
        button->m_id = m_entries[n].labelId;
        AddChild(button);
        m_labelButtons.push_back(button);
    }
}

void UIHotkeyGuideWnd::MakeKeySettingsButton() {
    auto* button = new UIBmpTextButton();
    button->SetBitmapName("유저인터페이스\\hotkey_guide\\bt_keysettings_normal.bmp", UIButton::kStateNormal);
    button->SetBitmapName("유저인터페이스\\hotkey_guide\\bt_keysettings_over.bmp", UIButton::kStateHover);
    button->SetBitmapName("유저인터페이스\\hotkey_guide\\bt_keysettings_press.bmp", UIButton::kStatePressed);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_caption = MsgStr(kMsgGuideKeySettings);
    button->Invalidate();
    button->Move(763, 462);
    button->m_id = kKeySettingsButtonId;
    AddChild(button);
}

// The first pressed label lights its entry's key and modifier.
void UIHotkeyGuideWnd::OnProcess() {
    // Polls the button states, because the highlight lasts as long as the label is held and
    // doesn't wait for a click. m_pressedEntry remembers which label was handled last, so the
    // window is redrawn only when that changes.
    const UIBasicButton* pressed = nullptr;
    for (const UIBasicButton* button : m_labelButtons) {
        if (button->m_state == UIButton::kStatePressed) {
            pressed = button;
            break;
        }
    }
    if (pressed != nullptr && pressed->m_id == m_pressedEntry) return;
    if (pressed == nullptr) {
        if (m_pressedEntry == kNoPressedEntry) return;
        m_highlightKeys.clear();
        m_pressedEntry = kNoPressedEntry;
        Invalidate();
        return;
    }
    m_highlightKeys.clear();
    for (const HOTKEY_GUIDE_ENTRY& entry : m_entries) {
        if (entry.labelId != pressed->m_id) continue;
        // An unbound row lights nothing, but m_pressedEntry is still set to it below, so holding
        // its label causes one redraw and not one per call. A modifier counts only together with a
        // key.
        if (entry.key != 0) {
            m_highlightKeys.push_back(entry.key);
            if (entry.modifier != 0) m_highlightKeys.push_back(entry.modifier);
        }
        break;
    }
    m_pressedEntry = pressed->m_id;
    Invalidate();
}

void UIHotkeyGuideWnd::OnDraw() {
    DrawBitmap(0, 0, GuideBitmap("bg_shortcuts.bmp"), false);
    DrawTitleBar(false, MsgStr(kMsgGuideTitle), m_width);

    // Caps come before the captions; the other way round a lit cap would cover its key's text.
    // Code 16 lights both Shift keys.
    for (int32_t code : m_highlightKeys) {
        const auto found = m_keyTable.find(code);
        // Uses find, as operator[] would add an empty key to the table for a bound key that the
        // picture lacks. Such a key just isn't lit.
        if (found == m_keyTable.end()) continue;
        if (found->second.rect1.present) DrawKeyCap(found->second.rect1);
        if (found->second.rect2.present) DrawKeyCap(found->second.rect2);
    }
    for (const auto& [code, key] : m_keyTable) {
        if (key.rect1.present) DrawKeyCaption(key.caption, key.rect1);
        if (key.rect2.present) DrawKeyCaption(key.caption, key.rect2);
    }

    for (size_t n = 0; n < m_entries.size(); ++n) {
        const auto column = static_cast<int32_t>(n) / kGuideRowsPerColumn;
        const auto row = static_cast<int32_t>(n) % kGuideRowsPerColumn;
        const std::string text = BindingText(m_entries[n]);
        const int32_t width = GetTextWidth(text.c_str(), 0, 0, kGuideCaptionHeight, 1, 0);
        // Centres the text in a 100-pixel field that starts at 156 in the first column: a text 40
        // wide starts at 156 + 30 = 186. One wider than 100 gets a negative gap and begins left of
        // the field.
        const auto x = static_cast<int32_t>(156 + kGuideColumnStep * column + (100 - width) * 0.5);
        DrawTextAt(x, 315 + kGuideRowStep * row, text.c_str(), 0, 0, kGuideCaptionHeight, kGuideBindingColour,
                   1, 0);
    }
    DrawFixedTexts();
}

void UIHotkeyGuideWnd::DrawFixedTexts() {
    for (const GuideText& fixed : kGuideTexts) {
        std::string text = MsgStr(fixed.firstMsg);
        if (fixed.secondMsg != 0)
            FormatString(text, "%s / %s", MsgStr(fixed.firstMsg), MsgStr(fixed.secondMsg));
        DrawTextCentered(fixed.x, fixed.y, text.c_str(), fixed.width, 0, fixed.height, fixed.colour, 0);
    }
}

std::string UIHotkeyGuideWnd::CaptionOf(int32_t key) const {
    const auto found = m_keyTable.find(key);
    return found != m_keyTable.end() ? found->second.caption : std::string();
}

// "Non" for an unbound entry, else "key" or "modifier + key".
std::string UIHotkeyGuideWnd::BindingText(const HOTKEY_GUIDE_ENTRY& entry) const {
    if (entry.key == 0) return "Non";
    if (entry.modifier == 0) return CaptionOf(entry.key);
    std::string text;
    // Key 81 with modifier 18 gives "Alt + Q". A code that the keyboard picture lacks has an empty
    // caption, so such a key would leave "Alt + " alone.
    FormatString(text, "%s + ", CaptionOf(entry.modifier).c_str());
    return text + CaptionOf(entry.key);
}

// Chooses the look by exact size: width 36 takes a single bitmap, the tall one at height 75, else
// the normal one. Every other width is put together from a left slice, repeated middles and a
// right slice, and there the height plays no part.
void UIHotkeyGuideWnd::DrawKeyCap(const KEY_RECT& rect) {
    if (rect.width == kGuideKeySize) {
        const char* name = rect.height == kGuideTallKeyHeight ? "bt_enter2.bmp" : "bt_keyboard.bmp";
        DrawBitmap(rect.x, rect.y, GuideBitmap(name), true);
        return;
    }
    const int32_t width = rect.width;
    DrawBitmap(rect.x, rect.y, GuideBitmap("bt_left.bmp"), true);
    // For the 55-pixel Tab key: (55 - 12) / 6 = 7 middles at offsets 6 to 42, which reach to 48.
    const int32_t middles = (width - 2 * kGuideSliceWidth) / kGuideSliceWidth;
    for (int32_t i = 1; i <= middles; ++i)
        DrawBitmap(rect.x + kGuideSliceWidth * i, rect.y, GuideBitmap("bt_mid.bmp"), true);
    // A rest smaller than a slice would leave a gap before the right end, so one more middle
    // closes it, overlapping the last. Tab has 43 % 6 = 1 left: the slice goes at 55 - 12 = 43 and
    // meets the right end at 49.
    if ((width - 2 * kGuideSliceWidth) % kGuideSliceWidth != 0)
        DrawBitmap(rect.x + width - 2 * kGuideSliceWidth, rect.y, GuideBitmap("bt_mid.bmp"), true);
    DrawBitmap(rect.x + width - kGuideSliceWidth, rect.y, GuideBitmap("bt_right.bmp"), true);
}

void UIHotkeyGuideWnd::DrawKeyCaption(const std::string& caption, const KEY_RECT& rect) {
    const int32_t textWidth = GetTextWidth(caption.c_str(), 0, 0, kGuideCaptionHeight, 0, 0);
    int32_t x = rect.x;
    switch (rect.align) {
        case KEY_RECT::kAlignCentre:
            x = static_cast<int32_t>(static_cast<float>(rect.x) +
                                     static_cast<float>(rect.width - textWidth) * 0.5f);
            break;
        case KEY_RECT::kAlignLeft:
            x = rect.x + rect.margin;
            break;
        case KEY_RECT::kAlignRight:
            // The margin counts from the right edge here. The main Enter key at 528 is 75 wide
            // with margin 20, so a caption 30 wide starts at 528 + 75 - 20 - 30 = 553.
            x = rect.x + rect.width - rect.margin - textWidth;
            break;
        default:
            break;
    }
    // A 36-pixel key has its caption 12 below its top; the tall keypad Enter at 210 gets 210 +
    // 31.5, cut to 241.
    const auto y = static_cast<int32_t>(rect.y + (rect.height - kGuideCaptionHeight) * 0.5);
    DrawTextAt(x, y, caption.c_str(), 0, 0, kGuideCaptionHeight, kGuideCaptionColour, 0, 0);
}

intptr_t UIHotkeyGuideWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kWndMsgCommand && a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
    if (message == kWndMsgCommand && a1 == kKeySettingsButtonId) {
        // The guide passes itself as the sender, so the message goes out before the guide is
        // deleted. The guide closes also when MakeWindow gives no window.
        if (UIWindow* keySettings = g_windowMgr.MakeWindow(kGuideKeySettingsWnd))
            keySettings->SendMsg(this, kGuideMsgSelectTab, 1, 0, 0, 0);
        g_windowMgr.DeleteWindow(kWindowId);
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}
