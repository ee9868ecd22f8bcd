#pragma once

#include <array>
#include <cstdint>

#include "ui/UIWindow.h"

class UIAchTV;
class UIBitmapButton;
class UICustomGageBar;
class UIToolTipBitmapWnd;
struct AchieveInfo;

// The detail of the achievement selected in the list: name, description,
// conditions with their progress, rewards, and the button that asks the
// server for the reward.
class UIAchViewWnd : public UIWindow {
public:
    static constexpr int32_t kReceiveButtonId = 459;
    static constexpr int32_t kMaxConditions = 10;
    static constexpr uint16_t kRewardRequestPacket = 0x0A25;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    void SetAchievement(int32_t id, const AchieveInfo* info);
    void Refresh();

    UIBitmapButton* m_receiveButton = nullptr;  // children, all of them
    UIAchTV* m_description = nullptr;
    std::array<UIAchTV*, kMaxConditions> m_conditions{};
    std::array<UICustomGageBar*, kMaxConditions> m_conditionGauges{};
    UIToolTipBitmapWnd* m_titleIcon = nullptr;
    UIToolTipBitmapWnd* m_buffIcon = nullptr;
    UIToolTipBitmapWnd* m_itemIcon = nullptr;
    int32_t m_achievementId = -1;
    const AchieveInfo* m_info = nullptr;  // an entry of the window's category map

private:
    void ShowCondition(int32_t k, int32_t progress);
    void ShowRewards();
    void LayOutRewards();
    void SendRewardRequest() const;
};
