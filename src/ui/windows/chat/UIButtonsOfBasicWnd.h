#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;

// The strip of menu buttons below the basic info window: each button opens
// or closes one window (or asks the server for the bank). The buttons flow
// from the top-left corner in rows as wide as the window allows; the window
// grows in height to hold them.
class UIButtonsOfBasicWnd final : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 182;
    static constexpr int32_t kButtonCount = 16;
    // Window message: lay the buttons out again.
    static constexpr int32_t kMsgLayOut = 60;
    static constexpr uint32_t kDrawColour = 0x90FFFFFF;
    // The bank request (its id is 2475): u16 id, u32 account id.
    static constexpr uint16_t kPacketBank = 0x09AB;

    // The buttons, in the order they are made (the field order).
    enum Button {
        kInfo,
        kSkill,
        kItem,
        kMap,
        kParty,
        kGuild,
        kQuest,
        kOption,
        kBooking,
        kRecord,
        kBattlefield,
        kNavigation,
        kBank,
        kStatus,
        kMail,
        kAchievement,
    };

    UIButtonsOfBasicWnd();

    void OnCreate(int32_t w, int32_t h) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The control id of a button.
    static int32_t ControlIdOf(Button button);
    // The flow of the buttons over the window's width.
    void LayOut();
    // Drawn by the window manager in place of the window's own surface:
    // each button's surface at its place on the screen, in field order,
    // tinted with m_drawColour (the battlefield button only while shown).
    void DrawButtons();

    uint32_t m_drawColour = kDrawColour;
    std::array<UIBitmapButton*, kButtonCount> m_buttons{};  // children

private:
    void PressButton(int32_t id);
    bool AnswersDuringReplay(int32_t id) const;
    void SendBankRequest();
};
