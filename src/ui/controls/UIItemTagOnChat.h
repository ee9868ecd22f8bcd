#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIItemTagCtrl.h"

// The item tags of the focused chat input: the main chat window's inputs,
// a whisper window's input or the chat room's input. The focused input
// holds the buttons.
class UIItemTagOnChat : public UIItemTagCtrl {
public:
    // The caption colour of the tags, R 164, G 184, B 18.
    static constexpr uint32_t kTagColour = 0x12B8A4;

    UIItemTagOnChat();
    ~UIItemTagOnChat() override;

    // Only while the focus is in the whisper or chat room input, or chat
    // input is on; otherwise every tag is cleared and the answer is false.
    bool CanAddTag(const std::string& itemName, int32_t hostWidth) override;
    // From the focused edit, or (no edit focused, chat input on) from the
    // main chat window's input.
    void DetachTagButton(UIItemTagButton* button) override;
    void PlaceTagButton(UIItemTagButton* button, const std::string& before, int32_t hideFlag) override;

protected:
    bool IsHostFocused() const override;
};
