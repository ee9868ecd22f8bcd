#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIItemTagCtrl.h"

class UIEditCtrl3;

// The item tags of the mail compose window's body (window id 476). The
// compose window holds the buttons; before every rebuild it hands over the
// body's display lines, by which a button finds its line. Nothing happens
// while the compose window is not open.
class UIItemTagOnMail : public UIItemTagCtrl {
public:
    // The caption colour of the tags, R 169, G 48, B 214.
    static constexpr uint32_t kTagColour = 0xD630A9;

    UIItemTagOnMail();
    ~UIItemTagOnMail() override;

    bool CanAddTag(const std::string& itemName, int32_t hostWidth) override;
    void AttachTagButton(UIItemTagButton* button) override;
    void DetachTagButton(UIItemTagButton* button) override;
    // Puts the button on the body line that holds the text after `before`;
    // a line scrolled out of the body hides it at (1000, 1000).
    void PlaceTagButton(UIItemTagButton* button, const std::string& before, int32_t hideFlag) override;

    // Copies the body's display lines; answers their number.
    int32_t SetBodyLines(const std::vector<std::string>& lines);

    std::vector<std::string> m_bodyLines;

protected:
    bool IsHostFocused() const override;

private:
    static UIWindow* ComposeWindow();
    // The compose window's body; null when the window or its body is missing.
    static UIEditCtrl3* Body();
};
