#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIOngoingQuestScrollWnd;
class UIRecommededQuestScrollWnd;

// The quest detail window (322): one quest in full, an ongoing quest in the
// ongoing pane (description, hunt lines, NPC, texts, rewards, end date) or a
// recommended quest in the recommended pane (three text blocks, banner, NPC).
class UIRenewDetailQuestInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 322;
    static constexpr int32_t kMsgRefresh = 23;
    static constexpr int32_t kPaneTop = 62;
    static constexpr int32_t kPaneWidth = 342;
    static constexpr int32_t kPaneHeight = 322;

    UIRenewDetailQuestInfoWnd();
    ~UIRenewDetailQuestInfoWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Shows a quest; quest id 0 changes nothing.
    void ShowQuest(uint32_t questId, bool recommended);

    UIOngoingQuestScrollWnd* m_ongoingPane = nullptr;
    UIRecommededQuestScrollWnd* m_recommendedPane = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    uint32_t m_questId = 0;
    std::string m_dateText;
    std::string m_banner;
    uint8_t m_recommended = 0;

private:
    // The texture `name` stretched from its own size into the rectangle,
    // half transparent.
    void DrawDecor(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height);
};
