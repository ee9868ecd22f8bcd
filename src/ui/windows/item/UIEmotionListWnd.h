#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UISpriteButton;
class UITextButton;
class WindowPlacement;

// The emotion list (window id 87): every emotion the data scripts know as an
// animated icon, thirty to a page in five columns and six rows. A click puts
// the emotion's chat text into the chat input, or into the focused line of
// the emotion shortcut window when that is open; a double click performs the
// emotion. The scripts give the number of emotions, each icon's action,
// each emotion's text and perform it.
class UIEmotionListWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 87;
    static constexpr int32_t kShortcutWindowId = 86;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgPageButton = 98;
    static constexpr int32_t kPrevButtonId = 301;
    static constexpr int32_t kNextButtonId = 302;
    static constexpr int32_t kIconId = 268;
    static constexpr int32_t kPerPage = 30;
    // The icon grid: first cell's corner, distance between cells, cell size.
    static constexpr int32_t kGridLeft = 11;
    static constexpr int32_t kGridTop = 28;
    static constexpr int32_t kGridPitch = 47;
    static constexpr int32_t kIconSize = 40;
    // Where icons and page buttons that are not shown wait.
    static constexpr int32_t kOffScreen = -100;
    // The most emotions the list takes from the scripts (twenty pages); a
    // larger count is cut to it, a negative one counts as none.
    static constexpr int32_t kMaxEmotionCount = 600;

    UIEmotionListWnd();
    ~UIEmotionListWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Places the current page's icons and the page buttons; hides the rest.
    void LayOutPage();
    // "page / pageCount".
    std::string PageText() const;

    int32_t m_lastHover = -1;                // the hovered cell at the last redraw
    int32_t m_hover = -1;                    // the cell under the mouse, -1 for none
    WindowPlacement* m_placement = nullptr;  // not owned; the manager's layout
    int32_t m_emotionCount = 0;
    std::vector<UISpriteButton*> m_icons;  // children, owned through the child list
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    int32_t m_page = 1;
    int32_t m_pageCount = 0;

private:
    void TakePlacement(WindowPlacement* record);
    UITextButton* MakePageButton(int32_t captionMsg, int32_t id);
    // The emotion of the hovered cell (over all pages), or -1 when none.
    int32_t HoveredEmotion() const;
    // The chat text of emotion `index`; empty when the script call fails.
    static std::string EmotionText(int32_t index);
};
