#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBasicButton;

// The flight to the selected target's map with a private airplane ticket:
// one button per ticket item, and a notice why the flight is refused when
// it is. A ticket asks the server for the flight.
class UIPrivateAirplaneWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWidth = 208;
    static constexpr int32_t kHeight = 110;
    static constexpr int32_t kTicketId = 485;
    static constexpr int32_t kMsgDisableTickets = 35;
    static constexpr int32_t kMsgNotice = 154;
    // The answer that ends the window's run.
    static constexpr int32_t kAnswerClose = 173;

    UIPrivateAirplaneWnd();
    ~UIPrivateAirplaneWnd() override;

    // Builds the window centred on the screen, adds it on top and puts up
    // the notice of the last check that refuses the flight.
    static UIPrivateAirplaneWnd* MakeAndCheck();
    // MakeAndCheck, then runs the window modally; the run's answer. While
    // it runs the window waits for the server's answer (Waiting).
    static int32_t Open();
    // The window whose run waits for the server's answer; null when none.
    static UIPrivateAirplaneWnd* Waiting();
    // The file name of a world (cut before ".rsw") with ".gat".
    static std::string GatName(const std::string& worldName);

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The y of line i of a notice of `lines` lines.
    static int32_t NoticeLineY(int32_t i, int32_t lines);

    std::string m_notice;
    std::vector<UIBasicButton*> m_tickets;  // children

private:
    void Refuse(int32_t message);
};
