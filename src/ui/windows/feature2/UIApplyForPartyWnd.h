#pragma once

#include <cstdint>

#include "contents/adventureragency/CAdvenPartyInfo.h"
#include "ui/UIFrameWnd.h"

class WindowPlacement;

// Another party's board entry, read-only, with the buttons to apply to join
// the party (a game-server request the party's leader answers) or to
// whisper to its leader (window 345).
class UIApplyForPartyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 345;
    static constexpr int32_t kWidth = 220;
    static constexpr int32_t kHeight = 190;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kApplyId = 256;
    static constexpr int32_t kWhisperId = 366;
    // The game mode's message that sends the application (packet 0x0AE6).
    static constexpr int32_t kModeMsgApply = 265;
    static constexpr int32_t kMsgAlreadyInParty = 79;
    static constexpr int32_t kMsgLevelOutOfRange = 3416;
    static constexpr uint32_t kRefusalColour = 0x0000FF;

    UIApplyForPartyWnd();
    ~UIApplyForPartyWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetEntry(const CAdvenPartyInfo& entry) { m_entry = entry; }
    const CAdvenPartyInfo& GetEntry() const { return m_entry; }

    // The tooltip of the role image under the pointer's x (95 <= y < 112),
    // with the image's x; false between and beside the images.
    static bool RoleToolTipAt(int32_t x, int32_t y, int32_t& textId, int32_t& anchorX);

private:
    void UsePlacement(WindowPlacement* record);
    void Apply();

    CAdvenPartyInfo m_entry;
    WindowPlacement* m_placement = nullptr;
};
