/*
 * Pages through the script-defined emotions and turns mouse positions into emotion indexes. The
 * constructor fixes the emotion and page counts, OnCreate makes one icon per emotion, and
 * LayOutPage moves the current page's icons into the grid and parks the others. OnMouseMove stores
 * the hovered cell, which is relative to the page; clicks do not compute a cell of their own but
 * go through HoveredEmotion, which adds the page offset. The scripts are asked again for the text
 * or action of the emotion, so its index must match the order they use.
 */
#include "ui/windows/item/UIEmotionListWnd.h"

#include <algorithm>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/windows/chat/UINewChatWnd.h"
#include "ui/windows/item/UIEmotionWnd.h"

namespace {

constexpr int32_t kEmotionListTitleMsg = 542;
constexpr int32_t kEmotionListPrevMsg = 1053;
constexpr int32_t kEmotionListNextMsg = 1054;
constexpr int32_t kEmotionListTitleHeight = 16;
constexpr char kEmotionListSprite[] = "이팩트\\emotion.spr";
constexpr char kEmotionListAct[] = "이팩트\\emotion.act";
// Page buttons and page text.
constexpr uint32_t kEmotionPageButtonColour = 0x9FB3E1;
constexpr uint32_t kEmotionPageButtonHover = 0x9A9AFF;
constexpr int32_t kEmotionPageFontHeight = 12;
constexpr int32_t kEmotionPageButtonGap = 10;
constexpr int32_t kEmotionPageButtonBottom = 22;
constexpr int32_t kEmotionPageTextBottom = 20;
constexpr uint32_t kEmotionPageTextColour = 0x000000;
// The hover cells are counted from this line, a little above the grid.
constexpr int32_t kEmotionHoverTop = 20;
// The outline of the hovered icon: colour chip (14, 6).
constexpr int32_t kEmotionHoverChipColumn = 14;
constexpr int32_t kEmotionHoverChipRow = 6;

CLuaBridge* EmotionScripts() { return GetClientState().m_luaState; }

// The number of emotions the scripts know, within 0 .. the list's maximum.
int32_t ScriptEmotionCount() {
    CLuaBridge* lua = EmotionScripts();
    int32_t count = 0;
    if (lua == nullptr || !lua->CallFunc("GetEmotionOrderListSize", ">d", &count)) return 0;
    // The count sizes the icon vector, where a negative number would turn into a huge size. A
    // script answer of -3 gives 0 and 900 gives 600.
    return std::clamp(count, 0, UIEmotionListWnd::kMaxEmotionCount);
}

}  // namespace

UIEmotionListWnd::UIEmotionListWnd() {
    m_id = kWindowId;
    m_emotionCount = ScriptEmotionCount();
    // Rounds up, so a partly filled page counts: 60 emotions give 2 pages, 61 give 3 and none give
    // 0.
    m_pageCount = m_emotionCount / kPerPage + (m_emotionCount % kPerPage != 0 ? 1 : 0);
    // The slots stay null until OnCreate fills them. LayOutPage and OnProcess use the icons
    // without a null check, so neither may run before that with a count above 0.
    m_icons.assign(static_cast<size_t>(m_emotionCount), nullptr);
}

UIEmotionListWnd::~UIEmotionListWnd() = default;

void UIEmotionListWnd::OnCreate(int32_t w, int32_t /*h*/) {
    m_hover = -1;
    m_lastHover = -1;
    MakeCloseButton("Alt+L", w);

    CLuaBridge* lua = EmotionScripts();
    for (int32_t i = 0; i < m_emotionCount; ++i) {
        auto* icon = new UISpriteButton();
        icon->Create(kIconSize, kIconSize);
        icon->SetSpriteName(kEmotionListSprite);
        icon->SetActName(kEmotionListAct);
        int32_t action = -1;
        // If the script is absent, fails or answers a negative number, the icon keeps the action
        // it was constructed with.
        if (lua != nullptr && lua->CallFunc("GetEmotionActionByWndIdx", "d>d", i, &action) && action >= 0)
            icon->m_action = action;
        icon->m_animate = 1;
        icon->m_id = kIconId;
        icon->Move(kOffScreen, kOffScreen);
        // The child list takes the icon over; m_icons keeps a plain pointer in emotion order, so
        // position i in the vector is also the script index.
        AddChild(icon);
        m_icons[static_cast<size_t>(i)] = icon;
    }
    m_prevButton = MakePageButton(kEmotionListPrevMsg, kPrevButtonId);
    m_nextButton = MakePageButton(kEmotionListNextMsg, kNextButtonId);
    // Must come last, as it moves all the icons and both page buttons.
    LayOutPage();
}

UITextButton* UIEmotionListWnd::MakePageButton(int32_t captionMsg, int32_t id) {
    auto* button = new UITextButton();
    button->SetTextAndStyle(MsgStr(captionMsg), kEmotionPageButtonColour, 0, kEmotionPageFontHeight, false,
                            false);
    button->m_hoverColour = kEmotionPageButtonHover;
    button->SetToolTip(MsgStr(captionMsg));
    button->m_id = id;
    button->Move(kOffScreen, kOffScreen);
    AddChild(button);
    return button;
}

std::string UIEmotionListWnd::PageText() const {
    return std::to_string(m_page) + " / " + std::to_string(m_pageCount);
}

void UIEmotionListWnd::LayOutPage() {
    // Pages count from 1, so page 2 covers indexes 30 to 59; end is exclusive.
    const int32_t first = (m_page - 1) * kPerPage;
    const int32_t end = first + kPerPage;
    int32_t x = kGridLeft;
    int32_t y = kGridTop;
    for (int32_t i = 0; i < m_emotionCount; ++i) {
        UISpriteButton* icon = m_icons[static_cast<size_t>(i)];
        if (i < first || i >= end) {
            icon->Move(kOffScreen, kOffScreen);
            continue;
        }
        icon->Move(x, y);
        // Wraps when another icon would not fit before the right edge. At width 280 the columns
        // start at 11, 58, 105, 152 and 199; from 199 the test is 199 + 47 + 40 = 286, which is
        // too wide. The mouse code derives its columns by a different formula, and the two agree
        // on five for widths 246 to 286.
        if (x + kGridPitch + kIconSize < m_width) {
            x += kGridPitch;
        } else {
            x = kGridLeft;
            y += kGridPitch;
        }
    }

    const std::string pageText = PageText();
    const int32_t textWidth = GetTextWidth(pageText.c_str(), 0, 0, kEmotionPageFontHeight, 0, 0);
    // The page text is centred and the buttons are placed outward from its measured edges, so they
    // shift when the text gets longer, as from "9 / 12" to "10 / 12".
    const int32_t textLeft = (m_width - textWidth) / 2;
    const int32_t buttonY = m_height - kEmotionPageButtonBottom;
    if (m_page >= 2) {
        m_prevButton->Move(textLeft - kEmotionPageButtonGap - m_prevButton->m_width, buttonY);
    } else {
        m_prevButton->Move(kOffScreen, kOffScreen);
    }
    if (m_page < m_pageCount) {
        m_nextButton->Move(textLeft + textWidth + kEmotionPageButtonGap, buttonY);
    } else {
        m_nextButton->Move(kOffScreen, kOffScreen);
    }
    // The same cell now stands for another emotion, so the old hover must not carry over to the
    // new page.
    m_hover = -1;
    Invalidate();
}

void UIEmotionListWnd::OnMouseMove(int32_t x, int32_t y) {
    UIFrameWnd::OnMouseMove(x, y);
    const int32_t columns = (m_width - kGridLeft) / kGridPitch;
    // At width 280 there are 5 columns; the point (110, 80) gives row 60 / 47 = 1 and column 99 /
    // 47 = 2, so cell 5 * 1 + 2 = 7.
    const int32_t cell = columns * ((y - kEmotionHoverTop) / kGridPitch) + (x - kGridLeft) / kGridPitch;
    // On a partly filled last page the empty cells are rejected: with 61 emotions, page 3 accepts
    // cell 0 alone.
    const bool isEmotion = cell >= 0 && (m_page - 1) * kPerPage + cell < m_emotionCount;
    m_hover = isEmotion ? cell : -1;
    // Moving within one cell causes no redraw of the window.
    if (m_hover != m_lastHover) {
        Invalidate();
        m_lastHover = m_hover;
    }
}

void UIEmotionListWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(true, MsgStr(kEmotionListTitleMsg), m_width);
    DrawPanelBack(titleHeight, m_width, nullptr);
    if (m_hover >= 0 && m_hover < m_emotionCount && m_hover < kPerPage) {
        const int32_t columns = (m_width - kGridLeft) / kGridPitch;
        const int32_t column = m_hover % columns;
        const int32_t row = m_hover / columns;
        DrawRoundBox(kGridLeft + kGridPitch * column, kGridTop + kGridPitch * row, kIconSize, kIconSize,
                     GetColorChipGdi(kEmotionHoverChipColumn, kEmotionHoverChipRow));
    }
    DrawTextCentered(0, m_height - kEmotionPageTextBottom, PageText().c_str(), m_width, 0,
                     kEmotionPageFontHeight, kEmotionPageTextColour, 0);
}

void UIEmotionListWnd::OnProcess() {
    for (UISpriteButton* icon : m_icons) {
        // Invalidated on each process call so that animated icons are drawn again even when the
        // mouse is still.
        if (icon->m_animate != 0) icon->Invalidate();
    }
}

int32_t UIEmotionListWnd::HoveredEmotion() const {
    if (m_hover < 0 || m_hover >= m_emotionCount) return -1;
    // Cell 4 on page 2 is emotion 30 + 4 = 34.
    const int32_t index = (m_page - 1) * kPerPage + m_hover;
    return index < m_emotionCount ? index : -1;
}

std::string UIEmotionListWnd::EmotionText(int32_t index) {
    CLuaBridge* lua = EmotionScripts();
    const char* text = nullptr;
    // The null test matters even after a successful call, because a std::string cannot be built
    // from a null pointer. Returning a string copies the text out of the script's buffer.
    if (lua == nullptr || !lua->CallFunc("GetEmotionMsg", "d>s", index, &text) || text == nullptr) return {};
    return text;
}

void UIEmotionListWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses on the title strip go to the frame; those below it pick an emotion and never reach
    // the frame's handler.
    if (y <= kEmotionListTitleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int32_t emotion = HoveredEmotion();
    if (emotion < 0) return;
    const std::string text = EmotionText(emotion);
    // An open shortcut window takes the text first, and the chat input is then left untouched.
    if (auto* shortcuts = dynamic_cast<UIEmotionWnd*>(g_windowMgr.GetWindow(kShortcutWindowId))) {
        shortcuts->SetLineText(text.c_str(), -1);
        return;
    }
    auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(UIWindowMgr::kChatWnd));
    // The chat window or its input may be absent, in which case the click has no effect.
    UIEditCtrl* input = chat != nullptr ? chat->GetInput(0) : nullptr;
    if (input == nullptr) return;
    input->SetText(text.c_str());
    input->Invalidate();
}

void UIEmotionListWnd::OnLBtnDblClk(int32_t /*x*/, int32_t /*y*/) {
    const int32_t emotion = HoveredEmotion();
    CLuaBridge* lua = EmotionScripts();
    if (emotion < 0 || lua == nullptr) return;
    lua->CallFunc("ReqEmotionByIndex", "d", emotion);
}

intptr_t UIEmotionListWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) {
                g_windowMgr.DeleteWindow(kWindowId);
                return 0;
            }
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
        case kMsgPageButton:
            if (a1 == kPrevButtonId) {
                m_page = std::max(m_page - 1, 1);
            } else if (a1 == kNextButtonId) {
                // The inner max keeps the page at 1 when there are no emotions; a page of 0 would
                // make LayOutPage start at index -30.
                m_page = std::min(m_page + 1, std::max(m_pageCount, 1));
            } else {
                return 0;
            }
            LayOutPage();
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIEmotionListWnd::SaveInfo() {
    // Writes into the record received with the placement message; without one, the rectangle is
    // not kept.
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}

void UIEmotionListWnd::TakePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // An invalid record is reset before its coordinates are used for the move.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}
