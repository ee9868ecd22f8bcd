#pragma once

#include <array>
#include <cstdint>

#include "ui/windows/chat/PartyBookingFrame.h"

class UIBitmapButton;
class UICheckBox;
class UIStaticText;

// The wanted-job list of the player's own party booking (window 170): one
// check box per wanted job (at most six) and OK, which sends the jobs still
// ticked to the server as the booking's new wanted jobs. The own booking
// window makes it and fills its boxes.
class UIJobListWnd : public PartyBookingFrame {
public:
    static constexpr int32_t kWindowId = 170;
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr uint16_t kUpdateRequest = 0x0808;
    static constexpr size_t kJobBoxes = 6;

    UIJobListWnd();
    ~UIJobListWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // One box per entry of the own booking's wanted-job map, in job order,
    // ticked as the entry says; the boxes made before are deleted.
    void FillWantedJobs();

    UICheckBox* GetJobBox(size_t index) const { return m_jobBoxes[index]; }
    UIStaticText* GetTitle() const { return m_title; }

private:
    // Sends the ticked jobs and closes, or tells that none is ticked.
    void SendTickedJobs();

    UIStaticText* m_title = nullptr;                      // a child
    std::array<UICheckBox*, kJobBoxes> m_jobBoxes = {};  // children, null where there is no job
    UIBitmapButton* m_okButton = nullptr;                 // a child
};
