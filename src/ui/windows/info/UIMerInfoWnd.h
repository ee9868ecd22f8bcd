#pragma once

#include <cstdint>

#include "ui/UIPlainFrameWnd.h"

class WindowPlacement;
class UIBarGraphPlayer;

// The mercenary information window: the unit's status column, its two
// gauges with their numbers, name, level, the contract's expiry time,
// faith, summon and kill counts, with buttons to dismiss it and open its
// skill window. Every value is read from the mercenary record at each draw.
class UIMerInfoWnd : public UIPlainFrameWnd {
public:
    static constexpr int32_t kWindowId = 125;
    static constexpr int32_t kSkillWnd = 126;
    // Button ids.
    static constexpr int32_t kRefreshId = 169;
    static constexpr int32_t kSkillId = 334;
    static constexpr int32_t kRemoveId = 335;

    UIMerInfoWnd();

    // Writes the position and size into the placement record.
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // The title message for a mercenary class.
    static int32_t TitleMessage(int32_t classId);

    UIBarGraphPlayer* m_gauge1 = nullptr;  // child
    UIBarGraphPlayer* m_gauge2 = nullptr;  // child

private:
    // The placement record handed over with message 34; not owned.
    WindowPlacement* m_placement = nullptr;
    void OnCommand(int32_t id);
    void Remove();
    void DrawUnitValues();
};
