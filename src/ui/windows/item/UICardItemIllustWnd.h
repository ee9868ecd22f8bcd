#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

// The card illustration window (window id 47): the large picture of a card
// item below a title bar that names the card. The view button of the item
// description window opens it with message 62; the same card again, or an
// item that is not a card, closes it.
class UICardItemIllustWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 47;
    static constexpr int32_t kMsgShowCard = 62;  // item id text, identified flag
    static constexpr int32_t kPictureTop = 17;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    std::string m_illustBmp;   // empty until a card is shown
    std::string m_cardIdText;  // the shown card's id as decimal text
    bool m_identified = false;

private:
    void ShowCard(const char* idText, bool identified);
};
