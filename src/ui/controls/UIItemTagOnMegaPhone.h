#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIItemTagCtrl.h"

// The item tags of the NPC text input dialog's input (window id 477). The
// dialog holds the buttons; nothing happens while it is not open.
class UIItemTagOnMegaPhone : public UIItemTagCtrl {
public:
    // The window id of the NPC text input dialog.
    static constexpr int32_t kDialogWndId = 100;
    // The caption colour of the tags, R 164, G 184, B 18.
    static constexpr uint32_t kTagColour = 0x12B8A4;

    UIItemTagOnMegaPhone();
    ~UIItemTagOnMegaPhone() override;

    // Also measures the new tag text into m_tagTextWidth.
    bool CanAddTag(const std::string& itemName, int32_t hostWidth) override;
    void AttachTagButton(UIItemTagButton* button) override;
    void DetachTagButton(UIItemTagButton* button) override;
    void PlaceTagButton(UIItemTagButton* button, const std::string& before, int32_t hideFlag) override;

    // The pixel width of the tag text last measured by CanAddTag.
    int32_t m_tagTextWidth = 0;

protected:
    bool IsHostFocused() const override;

private:
    static UIWindow* Dialog();
    // The dialog's text input; null when the dialog or its input is missing.
    static UIEditCtrl* DialogInput();
};
