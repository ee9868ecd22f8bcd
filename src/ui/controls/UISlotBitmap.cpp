/*
 * Turns mouse presses on a slot picture into messages for the parent window. A press first names
 * the slot by its index and then sends the command, so the parent knows the slot before it acts.
 * The add button's command arrives in SendMsg and goes on to the parent with the slot index
 * attached.
 */
#include "ui/controls/UISlotBitmap.h"

#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr int32_t kMsgSetState = 13;
constexpr int32_t kOkId = 169;
constexpr int32_t kRightClickValue = 211;

constexpr const char* kAddFaces[] = {
    "유저인터페이스\\select_character\\btn_add_out.bmp",
    "유저인터페이스\\select_character\\btn_add_over.bmp",
    "유저인터페이스\\select_character\\btn_add_press.bmp",
};

}  // namespace

UISlotBitmap::UISlotBitmap(int32_t slotIndex) : m_slotIndex(slotIndex) {}

UISlotBitmap::UISlotBitmap(int32_t slotIndex, int32_t kind) : m_kind(kind), m_slotIndex(slotIndex) {}

UISlotBitmap::~UISlotBitmap() = default;

void UISlotBitmap::OnCreate(int32_t w, int32_t h) {
    // The pointer check keeps a second call from adding another button.
    if (m_kind != kKindWithAddButton || m_addButton != nullptr) return;
    auto* button = new UIBitmapButton();
    for (int32_t face = 0; face < 3; ++face) button->SetBitmapName(kAddFaces[face], face);
    // The faces are set first because the button takes its size from the maxima they leave.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    // A 25 wide button in a 100 wide slot lands at 37, the fraction being cut off.
    button->Move(static_cast<int32_t>((w - button->m_width) * 0.5), static_cast<int32_t>((h - button->m_height) * 0.5));
    button->m_id = kAddButtonId;
    m_addButton = button;
    AddChild(button);
}

void UISlotBitmap::SendToParent(int32_t message, intptr_t a1, intptr_t a2) {
    if (m_parent != nullptr) m_parent->SendMsg(this, message, a1, a2, 0, 0);
}

void UISlotBitmap::OnLBtnDown(int32_t /*x*/, int32_t /*y*/) {
    SendToParent(kMsgSetState, m_slotIndex, 0);
    SendToParent(kWndMsgCommand, m_id, 0);
}

void UISlotBitmap::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) { SendToParent(kWndMsgCommand, kOkId, 0); }

void UISlotBitmap::OnRBtnDown(int32_t /*x*/, int32_t /*y*/) {
    SendToParent(kMsgSetState, m_slotIndex, 0);
    // The last argument sets a right press apart from a left one, which sends 0 there.
    SendToParent(kWndMsgCommand, m_id, kRightClickValue);
}

intptr_t UISlotBitmap::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    if (message == kWndMsgCommand) {
        if (a1 == kAddButtonId) SendToParent(kWndMsgCommand, kAddButtonId, m_slotIndex);
        // Commands with other ids end here and do not reach the base class.
        return 0;
    }
    if (message == kMsgSetState) {
        m_state = static_cast<int32_t>(a1);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
