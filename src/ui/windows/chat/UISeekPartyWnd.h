#pragma once

#include <cstdint>

#include "ui/windows/chat/PartyBookingCommon.h"
#include "ui/windows/chat/PartyBookingFrame.h"

class UIBitmapButton;

// The own party booking (window 164): stands while the player's booking is
// registered, with the booked level range, a small animation and the time
// the booking has been up; cancel withdraws the booking, rewrite opens the
// job list window.
class UISeekPartyWnd : public PartyBookingFrame {
public:
    static constexpr int32_t kWindowId = 164;
    static constexpr int32_t kWidth = 152;
    static constexpr int32_t kHeight = 199;
    static constexpr int32_t kRewriteId = 269;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMinimisedHeight = 44;
    static constexpr int32_t kPictureTypes = 5;

    UISeekPartyWnd();
    ~UISeekPartyWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The own booking's wanted jobs become the codes in slot order, each
    // still wanted, up to the first negative code.
    void SetWantedJobs(const party_booking::JobSlots& jobs);

    // The caption "<title> - <level>~<last level>".
    static std::string MakeCaption();
    // The elapsed time as "hh:mm:ss", each field modulo 60.
    static std::string FormatElapsed(uint32_t elapsedMs);
    // The animation picture of a type and frame.
    static std::string PictureName(int32_t type, int32_t frame);

    uint32_t GetElapsed() const { return m_elapsed; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetPictureType() const { return m_pictureType; }
    UIBitmapButton* GetCancelButton() const { return m_cancelButton; }
    UIBitmapButton* GetRewriteButton() const { return m_rewriteButton; }

private:
    void Withdraw();
    void PlaceButtons();

    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_rewriteButton = nullptr;
    int32_t m_frame = 1;
    int32_t m_pictureType = 0;
    uint32_t m_interval = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_lastStep = 0;
};
