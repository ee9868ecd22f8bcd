/*
 * Shows one tip at a time from the shared tip store and lets the user walk through the others.
 * OnCreate picks a random tip, and the back and next commands go through StepTip, which moves
 * m_tipIndex and sends the new lines to the window's own SendMsg. Both ways end in ShowLines,
 * which refills the text viewer, so the viewer must exist before a tip is shown. The startup
 * option is written to the settings as soon as its box is clicked.
 */
#include "ui/windows/basic/UITipOfTheDayWnd.h"

#include <string>
#include <vector>

#include "app/SetupSettings.h"
#include "data/TipOfTheDayStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr int32_t kDayTipMsgTitle = 174;
constexpr int32_t kDayTipMsgHeading = 175;
constexpr int32_t kDayTipMsgStartupLabel = 176;
constexpr const char* kDayTipCloseToolTip = "/tip";

constexpr int32_t kDayTipPanelTop = 17;
// The height of the title bar and of the button bar below the panel.
constexpr int32_t kDayTipFrameHeights = 38;
// The side borders are tiled in steps of 8 pixels, the middle in cells of 32.
constexpr int32_t kDayTipEdgeStep = 8;
constexpr int32_t kDayTipCell = 32;
constexpr int32_t kDayTipCollapsedHeight = 17;
constexpr int32_t kDayTipButtonBarStyle = 2;
constexpr uint32_t kDayTipOpaque = 0xFF000000u;

// Division rounded up, for values of 0 or more: 100 over 8 gives 107 / 8 = 13, while 96 over 8
// stays 12.
int32_t DayTipCeilDiv(int32_t value, int32_t divisor) { return (value + divisor - 1) / divisor; }

}  // namespace

UITipOfTheDayWnd::UITipOfTheDayWnd() { m_id = kWindowId; }

UITipOfTheDayWnd::~UITipOfTheDayWnd() = default;

void UITipOfTheDayWnd::OnCreate(int32_t w, int32_t h) {
    AddDialogButton(*this, "btn_back", kBackId, 144, h - 24);
    AddDialogButton(*this, "btn_next", kNextId, 189, h - 24);
    UIBitmapButton* close = AddDialogButton(*this, "btn_close", kCloseId, 234, h - 24);
    close->SetToolTip(kDayTipCloseToolTip);
    m_defPushId = kBackId;

    m_textViewer = new UITextViewer();
    m_textViewer->Create(10, 22, w - 20, h - 55, 0);
    // The chip colour gets its top byte filled here, while OnDraw passes the same chip to FillBox
    // without it.
    m_textViewer->m_colour = GetColorChipGdi(2, 2) | kDayTipOpaque;
    AddChild(m_textViewer);

    m_showAtStartup = GetSetupSettings().showTipsAtStartup;
    const char* label = MsgStr(kDayTipMsgStartupLabel);
    m_startupBox =
        MakeCheckBoxEx(kStartupBoxId, GetStringWidth(label, 0) + 12, 12, label, 10, h - 20, m_showAtStartup,
                       nullptr, 12, 0, "유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp");

    TipOfTheDayStore& store = TipOfTheDayStore::GetInstance();
    const int32_t count = store.GetCount();
    // An empty store would make the modulo divide by zero; the viewer then simply stays empty.
    if (count > 0) {
        m_tipIndex = platform::GetRandom().Rand() % count;
        ShowLines(store.GetTip(m_tipIndex));
    }
}

void UITipOfTheDayWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kDayTipMsgTitle), 0);
    const int32_t w = m_width;
    const int32_t h = m_height;
    // At the collapsed height the title bar is all there is to draw, and inner would be negative
    // (17 - 38 = -21).
    if (h == kDayTipCollapsedHeight) return;
    const int32_t inner = h - kDayTipFrameHeights;
    const CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    // Without the bitmap its width counts as 0, which avoids reading through a null pointer.
    const int32_t rightX = w - (right != nullptr ? right->GetWidth() : 0);
    // Rounding up leaves no gap at the bottom. The last strip may start less than 8 pixels above
    // the panel's end and run past it, so the button bar is drawn after this loop.
    for (int32_t k = 0; k < DayTipCeilDiv(inner, kDayTipEdgeStep); ++k) {
        DrawBitmap(0, kDayTipPanelTop + kDayTipEdgeStep * k, left, false);
        DrawBitmap(rightX, kDayTipPanelTop + kDayTipEdgeStep * k, right, false);
    }
    const uint32_t chip = GetColorChipGdi(2, 2);
    // Only whole cells count as rows; the remainder is filled as a strip below them. An inner
    // height of 100 gives 3 rows and a strip of 4 pixels at y 17 + 96 = 113.
    const int32_t rows = inner / kDayTipCell;
    FillBox(20, kDayTipPanelTop, (w - 60) % kDayTipCell, inner, chip);
    FillBox(20, kDayTipPanelTop + kDayTipCell * rows, w - 24, inner % kDayTipCell, chip);
    DrawButtonBar(kDayTipButtonBarStyle, w, 1);
    for (int32_t row = 0; row < rows; ++row) DrawItemWinMid(40, kDayTipPanelTop + kDayTipCell * row);
    FillBox(72, kDayTipPanelTop, kDayTipCell * ((w - 40) / kDayTipCell) - kDayTipCell, kDayTipCell * rows,
            chip);
}

intptr_t UITipOfTheDayWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kMsgShowLines) {
        if (const auto* lines = reinterpret_cast<const std::vector<std::string>*>(a1)) ShowLines(*lines);
        return 0;
    }
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kCloseId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kStartupBoxId:
            m_showAtStartup = static_cast<int32_t>(a2);
            WriteShowTipsAtStartup(m_showAtStartup);
            break;
        case kNextId:
            StepTip(1);
            break;
        case kBackId:
            StepTip(-1);
            break;
        default:
            break;
    }
    return 0;
}

void UITipOfTheDayWnd::StepTip(int32_t step) {
    TipOfTheDayStore& store = TipOfTheDayStore::GetInstance();
    const int32_t count = store.GetCount();
    if (count == 0) return;
    m_tipIndex += step;
    // The index wraps at both ends: with 5 tips, a step from 4 gives 5 and becomes 0, a step back
    // from 0 gives -1 and becomes 4. This holds for steps of one, the only ones sent here.
    if (m_tipIndex >= count) m_tipIndex = 0;
    if (m_tipIndex < 0) m_tipIndex = count - 1;
    // The message carries a pointer to this local vector, which is enough because SendMsg calls
    // ShowLines before it returns.
    const std::vector<std::string> lines = store.GetTip(m_tipIndex);
    SendMsg(this, kMsgShowLines, reinterpret_cast<intptr_t>(&lines));
}

void UITipOfTheDayWnd::ShowLines(const std::vector<std::string>& lines) {
    // The viewer appends, so the previous tip has to go first; the heading is then added again
    // above each tip.
    m_textViewer->ClearItems();
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText,
                          reinterpret_cast<intptr_t>(MsgStr(kDayTipMsgHeading)), kCharsPerLine);
    for (const std::string& line : lines) {
        m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()),
                              kCharsPerLine);
    }
    Invalidate();
}
