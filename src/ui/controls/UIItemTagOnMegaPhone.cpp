/*
 * Lays item tags over the text input of a dialog that is looked up by window id on each call.
 * CanAddTag measures the new tag text, and PlaceTagButton later uses that width to decide whether
 * a button still fits. The dialog, not the input, holds the buttons, so positions include the
 * input's own offset.
 */
#include "ui/controls/UIItemTagOnMegaPhone.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIItemTagButton.h"

UIItemTagOnMegaPhone::UIItemTagOnMegaPhone() = default;

UIItemTagOnMegaPhone::~UIItemTagOnMegaPhone() { ClearTags(); }

bool UIItemTagOnMegaPhone::CanAddTag(const std::string& itemName, int32_t hostWidth) {
    if (m_tags.size() >= kMaxTags) return false;
    UIEditCtrl* input = DialogInput();
    if (input == nullptr) return false;
    // Set before measuring, because TagText cuts the name to half of this width.
    m_layoutWidth = hostWidth;
    m_tagTextWidth = TagTextWidth(TagText(itemName));
    return FitsInput(*input, itemName, hostWidth);
}

void UIItemTagOnMegaPhone::AttachTagButton(UIItemTagButton* button) {
    if (UIWindow* dialog = Dialog()) dialog->AddChild(button);
}

void UIItemTagOnMegaPhone::DetachTagButton(UIItemTagButton* button) { DeleteButtonIn(Dialog(), button); }

void UIItemTagOnMegaPhone::PlaceTagButton(UIItemTagButton* button, const std::string& before,
                                          int32_t hideFlag) {
    const UIEditCtrl* input = DialogInput();
    if (input == nullptr || !HoldsButton(Dialog(), button)) return;
    const int32_t width = TagTextWidth(before);
    const int32_t y = input->m_y + 1;
    // With an input 200 wide, a tag text of 60 and 150 in front, 210 exceeds 200 and the button
    // goes out of view; at exactly 200 it still shows.
    if (m_tagTextWidth + width > input->m_width || hideFlag != 0) {
        button->Move(kHiddenPosition, y);
    } else {
        button->Move(input->m_x + width + 2, y);
    }
}

bool UIItemTagOnMegaPhone::IsHostFocused() const {
    const UIEditCtrl* input = DialogInput();
    return input != nullptr && g_windowMgr.GetFocusEdit() == input;
}

UIWindow* UIItemTagOnMegaPhone::Dialog() { return g_windowMgr.GetWindow(kDialogWndId); }

UIEditCtrl* UIItemTagOnMegaPhone::DialogInput() {
    const UIWindow* dialog = Dialog();
    if (dialog == nullptr) return nullptr;
    for (UIWindow* child : dialog->GetChildren()) {
        auto* edit = dynamic_cast<UIEditCtrl*>(child);
        if (edit != nullptr && edit->m_id == kNpcTextInputId) return edit;
    }
    return nullptr;
}
