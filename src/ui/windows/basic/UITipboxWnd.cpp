/*
 * Shows illustrated tips with pages, titles and animated markers, and a keyword search over them.
 * The tip store holds the current tip and page; the window changes them there and then calls
 * ShowCurrentTip, which rebuilds the indicator, the markers and the title from the store. The page
 * text follows one step later: ShowTitle only sets m_pageTextPending, and the next OnProcess loads
 * it. OnProcess also moves the markers and asks for a redraw when the visible ones differ from
 * m_drawnMarks, which DrawEffects records. While the result list is shown, the left panel reports
 * on the search instead of showing the tip's picture.
 */
#include "ui/windows/basic/UITipboxWnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SetupSettings.h"
#include "data/CTipBoxMgr.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIBmpTextButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIListBoxEx.h"
#include "ui/controls/UIStaticText.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr const char* kTipboxFolder = "유저인터페이스\\tipbox\\";

// The check box's label and the close caption are the message-table texts
// that the tip of the day's check box and the other windows' close buttons
// show ("open at start", "close"), so that they read in the game's language.
constexpr int32_t kTipboxMsgStartupLabel = 176;
constexpr int32_t kTipboxMsgCloseCaption = 3045;

constexpr int32_t kTipboxMsgTitle = 3238;
constexpr int32_t kTipboxMsgSearchHint = 3253;

// The text viewer beside the picture: one title line above it, or two.
constexpr int32_t kTipboxViewerX = 250;
constexpr int32_t kTipboxViewerY = 70;
constexpr int32_t kTipboxViewerWidth = 226;
constexpr int32_t kTipboxViewerHeight = 245;
// Starts 20 pixels lower and is 20 pixels shorter than the one-line placement, so the bottom edge
// stays at y 315 (70 + 245 and 90 + 225).
constexpr int32_t kTipboxViewerTwoLinesY = 90;
constexpr int32_t kTipboxViewerTwoLinesHeight = 225;
constexpr uint32_t kTipboxViewerSelection = 0x38302E;
constexpr int32_t kTipboxPageBytesPerLine = 32;
constexpr size_t kTipboxPageLineBytes = 1000;

constexpr int32_t kTipboxTitleX = 254;
// The second line stands where the viewer begins for a one-line title, so ShowTitle has to move
// the viewer down before both fit.
constexpr int32_t kTipboxTitleY[2] = {50, 70};
constexpr int32_t kTipboxTitleWidth = 220;
constexpr int32_t kTipboxTitleHeight = 18;
constexpr int32_t kTipboxTitleFontHeight = 13;
constexpr int32_t kTipboxTextR = 44;
constexpr int32_t kTipboxTextG = 77;
constexpr int32_t kTipboxTextB = 160;

// The page indicator "n/m", centred in 36 pixels from x 426.
constexpr int32_t kTipboxPageFontHeight = 12;
// The box fills the space between the page arrows: the back arrow is placed at x 415 and the next
// arrow at 462, which is 426 + 36.
constexpr int32_t kTipboxPageBoxLeft = 426;
constexpr int32_t kTipboxPageBoxWidth = 36;
constexpr int32_t kTipboxPageY = 320;

constexpr uint32_t kTipboxOpaque = 0xFF000000u;
constexpr uint32_t kTipboxTransparentKey = 0xFFFF00FFu;
constexpr int32_t kTipboxPanelTop = 17;
constexpr int32_t kTipboxPictureX = 1;
constexpr int32_t kTipboxCentredCell = 5;
constexpr int32_t kTipboxFullScale = 100;

std::string TipboxBitmapName(const std::string& name) { return std::string(kTipboxFolder) + name; }

const CBitmapRes* TipboxBitmap(const std::string& name) {
    return LoadUIBitmap(TipboxBitmapName(name).c_str());
}

// Builds a button from bitmaps in the tip box folder and hands it to the parent as a child. A null
// disabled name leaves that face unset, as for the search button, which is never disabled here.
UIBitmapButton* MakeTipboxButton(UIWindow& parent, const char* normal, const char* hover, const char* pressed,
                                 const char* disabled, int32_t id, int32_t x, int32_t y) {
    auto* button = new UIBitmapButton();
    button->SetBitmapName(TipboxBitmapName(normal).c_str(), UIButton::kStateNormal);
    button->SetBitmapName(TipboxBitmapName(hover).c_str(), UIButton::kStateHover);
    button->SetBitmapName(TipboxBitmapName(pressed).c_str(), UIButton::kStatePressed);
    if (disabled != nullptr)
        button->SetBitmapName(TipboxBitmapName(disabled).c_str(), UIBitmapButton::kDisabledFace);
    // The size comes from the largest bitmap, so the faces have to be set before this call.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UIStaticText* MakeTipboxLabel(UIWindow& parent, int32_t w, int32_t h, int32_t fontHeight, uint8_t bold) {
    auto* label = new UIStaticText();
    label->Create(w, h);
    label->SetFont(0, fontHeight, bold, 0);
    label->SetTextColor(kTipboxTextR, kTipboxTextG, kTipboxTextB);
    parent.AddChild(label);
    return label;
}

void EnableTipboxButton(UIButton* button, bool enabled) {
    if (button == nullptr) return;
    button->m_disabled = !enabled;
    button->Invalidate();
}

// May yield null; the callers test for that and fall back to an empty title, no markers and the
// placeholder picture.
CTipBoxMgr* TipStore() { return CTipBoxMgr::GetInstance(); }

uint32_t TipboxNow() { return platform::GetClock().TimeGetTime(); }

// The lines of a page: broken at line feeds, each at most 1000 bytes.
std::vector<std::string> TipboxPageLines(const std::string& page) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The test includes start == size, so an empty page gives one empty line and a text ending in
    // a line feed gives an empty last line: "a\n" becomes "a" and "". After the last line start is
    // size + 1, which ends the loop.
    while (start <= page.size()) {
        size_t end = page.find('\n', start);
        if (end == std::string::npos) end = page.size();
        // Bytes past the limit are dropped, not carried to another line, because start then jumps
        // behind the line feed.
        lines.push_back(page.substr(start, std::min(end - start, kTipboxPageLineBytes)));
        start = end + 1;
    }
    return lines;
}

}  // namespace

void UITipboxWnd::ShowTip(int32_t tipNumber) {
    UIWindow* window = g_windowMgr.MakeWindow(kWindowId);
    // The tip is selected after MakeWindow because OnCreate picks a random tip, which would
    // replace an earlier choice. The command then makes the window, whether new or already open,
    // read the selected tip from the store.
    if (CTipBoxMgr* tips = TipStore()) tips->SelectTip(tipNumber);
    if (window != nullptr) window->SendMsg(nullptr, kWndMsgCommand, kShowTipCommand);
}

UITipboxWnd::UITipboxWnd() { m_id = kWindowId; }

UITipboxWnd::~UITipboxWnd() = default;

// Cuts the title at the first '#' and breaks the rest into lines of at most kTitleLineBytes bytes.
// It steps by whole characters of the active code page, so a multi-byte character is not split
// between two lines. An empty title, or one that begins with '#', gives no lines.
std::vector<std::string> UITipboxWnd::TitleLines(const std::string& title) {
    const std::string shown = title.substr(0, title.find('#'));
    const uint32_t codePage = platform::GetServices().codePage;
    std::vector<std::string> lines;
    size_t lineStart = 0;
    size_t offset = 0;
    while (offset < shown.size()) {
        const size_t next = platform::NextCharOffset(codePage, shown, offset);
        // The character that would cross the limit starts the next line. If the limit were 4,
        // "abcdef" would break at offset 4, where next is 5, into "abcd" and "ef".
        if (next - lineStart > kTitleLineBytes) {
            lines.push_back(shown.substr(lineStart, offset - lineStart));
            lineStart = offset;
        }
        offset = next;
    }
    if (lineStart < shown.size()) lines.push_back(shown.substr(lineStart));
    return lines;
}

// ---- Creation ----

void UITipboxWnd::OnCreate(int32_t w, int32_t /*h*/) {
    // Read before CreateButtons, which passes it to the check box as its first state.
    m_showAtStartup = GetSetupSettings().showTipsAtStartup;
    m_defPushId = kSearchId;
    // Gives the first AnimateIcons call a frame start to measure from.
    m_frameTime = TipboxNow();
    CreateTextParts();
    // The pick is used through GetCurrentTip, not through the return value, so it has to come
    // before ShowCurrentTip.
    if (CTipBoxMgr* tips = TipStore()) tips->GetRandomTip();
    m_pageNumber = MakeTipboxLabel(*this, 150, 20, kTipboxPageFontHeight, 1);
    m_pageNumber->SetText("1", 0);
    m_pageCount = MakeTipboxLabel(*this, 90, 15, kTipboxPageFontHeight, 0);
    CreateButtons(w);
    CreateSearchParts();
    // Touches the title lines, the page labels, the viewer and the result list without null
    // checks, so the parts above must all exist by now.
    ShowCurrentTip();
    const CTipBoxMgr* tips = TipStore();
    // The tip opens at its first page: there is nothing to go back to, and nothing to go on to if
    // it has a single page.
    if (tips != nullptr && tips->GetCurrentTip().pages.size() == 1) EnableTipboxButton(m_nextArrow, false);
    EnableTipboxButton(m_backArrow, false);
}

void UITipboxWnd::CreateTextParts() {
    m_textViewer = new UITextViewer();
    m_textViewer->Create(kTipboxViewerX, kTipboxViewerY, kTipboxViewerWidth, kTipboxViewerHeight, 0);
    m_textViewer->m_colour = GetColorChipGdi(2, 2) | kTipboxOpaque;
    m_textViewer->m_selColor = kTipboxViewerSelection;
    AddChild(m_textViewer);
    for (int32_t line = 0; line < 2; ++line) {
        m_titleLines[line] =
            MakeTipboxLabel(*this, kTipboxTitleWidth, kTipboxTitleHeight, kTipboxTitleFontHeight, 1);
        m_titleLines[line]->Move(kTipboxTitleX, kTipboxTitleY[line]);
    }
}

void UITipboxWnd::CreateButtons(int32_t w) {
    MakeTipboxButton(*this, "btn_searchbar_normal.bmp", "btn_searchbar_over.bmp", "btn_searchbar_press.bmp",
                     nullptr, kSearchId, 448, 21);
    const char* startupLabel = MsgStr(kTipboxMsgStartupLabel);
    const int32_t labelWidth = GetStringWidth(startupLabel, 0) + 12;
    m_startupBox = MakeCheckBoxEx(kStartupBoxId, labelWidth, 12, startupLabel, 9, 347, m_showAtStartup,
                                  nullptr, 12, 0, TipboxBitmapName("checkBox_check.bmp").c_str(),
                                  TipboxBitmapName("checkBox.bmp").c_str());

    m_closeButton = new UIBmpTextButton();
    m_closeButton->SetBitmapName(TipboxBitmapName("btn_close_normal.bmp").c_str(), UIButton::kStateNormal);
    m_closeButton->SetBitmapName(TipboxBitmapName("btn_close_over.bmp").c_str(), UIButton::kStateHover);
    m_closeButton->SetBitmapName(TipboxBitmapName("btn_close_press.bmp").c_str(), UIButton::kStatePressed);
    m_closeButton->Create(m_closeButton->m_maxBitmapWidth, m_closeButton->m_maxBitmapHeight);
    m_closeButton->SetCaption(MsgStr(kTipboxMsgCloseCaption));
    m_closeButton->Move(415, 341);
    m_closeButton->m_id = kCloseId;
    AddChild(m_closeButton);

    m_backArrow = MakeTipboxButton(*this, "bt_arrowL_on.bmp", "bt_arrowL_on.bmp", "bt_arrowL_on.bmp",
                                   "bt_arrowL_off.bmp", kBackId, 415, 319);
    m_nextArrow = MakeTipboxButton(*this, "bt_arrowR_on.bmp", "bt_arrowR_on.bmp", "bt_arrowR_on.bmp",
                                   "bt_arrowR_off.bmp", kNextId, 462, 319);

    // The small button in the title bar has the same id as the captioned close button, so both end
    // in the same case of SendMsg.
    auto* frameClose = new UIBitmapButton();
    frameClose->SetBitmapName("유저인터페이스\\basic_interface\\sys_close_off.bmp", UIButton::kStateNormal);
    frameClose->SetBitmapName("유저인터페이스\\basic_interface\\sys_close_on.bmp", UIButton::kStateHover);
    frameClose->SetBitmapName("유저인터페이스\\basic_interface\\sys_close_on.bmp", UIButton::kStatePressed);
    frameClose->Create(frameClose->m_maxBitmapWidth, frameClose->m_maxBitmapHeight);
    frameClose->Move(w - 15, 3);
    frameClose->m_id = kCloseId;
    frameClose->SetToolTip("");
    AddChild(frameClose);
}

void UITipboxWnd::CreateSearchParts() {
    m_searchEdit = new UIEditCtrl4();
    m_searchEdit->Create(193, 15);
    m_searchEdit->m_maxLength = 150;
    m_searchEdit->SetTextColor(0, 0, 0, -1);
    m_searchEdit->SetHintMode(1);
    m_searchEdit->SetHintText(MsgStr(kTipboxMsgSearchHint));
    m_searchEdit->SetHintColor(0xB1B1B1);
    m_searchEdit->SetBackColor(255, 255, 255);
    m_searchEdit->Move(253, 22);
    AddChild(m_searchEdit);

    // The list lies over the title lines and most of the viewer, so it starts hidden. Search shows
    // it and ShowCurrentTip hides it again; DrawLeftPanel reads its shown state to tell the two
    // views apart.
    m_resultList = new UIListBoxID();
    m_resultList->Create(250, 50, 216, 266, 0);
    m_resultList->m_backColorR = 240;
    m_resultList->m_backColorG = 240;
    m_resultList->m_backColorB = 240;
    m_resultList->m_id = kResultListId;
    AddChild(m_resultList);
    m_resultList->SetShow(0);
}

// ---- Showing a tip ----

void UITipboxWnd::ShowCurrentTip() {
    UpdatePageIndicator();
    ReloadEffects();
    m_resultList->SetShow(0);
    ShowTitle();
}

void UITipboxWnd::UpdatePageIndicator() {
    const CTipBoxMgr* tips = TipStore();
    const int32_t page = tips != nullptr ? tips->GetCurrentPage() : 0;
    const size_t pageCount = tips != nullptr ? tips->GetCurrentTip().pages.size() : 0;
    // The store counts pages from 0 and the label from 1. A negative page counts as the first one,
    // here as well as in LoadPageText and the arrow handlers.
    const std::string number = std::to_string(page < 0 ? 1 : page + 1);
    const std::string count = "/" + std::to_string(pageCount);
    m_pageNumber->SetText(number.c_str(), 0);
    m_pageCount->SetText(count.c_str(), 0);
    // Here h is the width of the page number and w that of the count. Both are measured with the
    // weight their labels were created with, bold for the number only.
    const int32_t h = GetTextWidth(number.c_str(), 0, 0, kTipboxPageFontHeight, 1, 0);
    const int32_t w = GetTextWidth(count.c_str(), 0, 0, kTipboxPageFontHeight, 0, 0);
    // Centres the two labels as one text: widths of 6 and 14 leave 16 of the 36 pixels, so the
    // number starts at 426 + 8 = 434 and the count at 440.
    const int32_t x = kTipboxPageBoxLeft + (kTipboxPageBoxWidth - w - h) / 2;
    m_pageNumber->Move(x, kTipboxPageY);
    m_pageCount->Move(x + h, kTipboxPageY);
}

// Rebuilds the markers from the current tip's animations. The path kind becomes a row of dots, any
// other kind one icon that can blink and travel. It also runs on a page change, which starts the
// animations anew.
void UITipboxWnd::ReloadEffects() {
    m_effectIcons.clear();
    m_pathDots.clear();
    const uint32_t now = TipboxNow();
    const CTipBoxMgr* tips = TipStore();
    if (tips != nullptr) {
        for (const TipPageAnimation& effect : tips->GetCurrentTip().pageAnimations) {
            const int32_t startX = effect.values[1];
            const int32_t startY = effect.values[2];
            const int32_t endX = effect.values[3];
            const int32_t endY = effect.values[4];
            if (effect.kind == kPathEffectKind) {
                // For a path, steps is the number of dots; for an icon the same field is the
                // travel time in seconds. Fractions are cut off, so 0.5 counts as 0 and takes the
                // default.
                int32_t dots = static_cast<int32_t>(effect.steps);
                if (dots <= 0) dots = kDefaultPathDots;
                for (int32_t j = 0; j < dots; ++j) {
                    TipEffectDot dot;
                    // Dividing by the number of dots leaves out the end point: 4 dots from x 0 to
                    // 100 stand at 0, 25, 50 and 75.
                    const float step = static_cast<float>(j) / static_cast<float>(dots);
                    dot.x = static_cast<float>(startX) + step * static_cast<float>(endX - startX);
                    dot.y = static_cast<float>(startY) + step * static_cast<float>(endY - startY);
                    m_pathDots.push_back(dot);
                }
                continue;
            }
            TipEffectIcon icon;
            icon.moveStart = now;
            icon.blinkStart = now;
            icon.kind = effect.kind;
            icon.blink = effect.values[0];
            icon.x = static_cast<float>(startX);
            icon.y = static_cast<float>(startY);
            icon.startX = startX;
            icon.startY = startY;
            icon.endX = endX;
            icon.endY = endY;
            icon.duration = effect.steps;
            icon.visible = 1;
            m_effectIcons.push_back(icon);
        }
    }
    m_dotTime = now;
}

void UITipboxWnd::ShowTitle() {
    const CTipBoxMgr* tips = TipStore();
    const std::vector<std::string> lines =
        tips != nullptr ? TitleLines(tips->GetCurrentTip().title) : std::vector<std::string>{};
    // Both labels are emptied and hidden first, otherwise a one-line title would leave the second
    // line of the previous tip on screen.
    for (UIStaticText* title : m_titleLines) {
        title->SetText("", 0);
        title->SetShow(0);
    }
    // There are two labels, so further lines of a long title are not shown.
    for (size_t line = 0; line < lines.size() && line < 2; ++line) {
        m_titleLines[line]->SetText(lines[line].c_str(), 0);
        m_titleLines[line]->SetShow(1);
    }
    if (lines.empty()) return;
    if (lines.size() >= 2) {
        m_textViewer->Move(kTipboxViewerX, kTipboxViewerTwoLinesY);
        m_textViewer->Resize(kTipboxViewerWidth, kTipboxViewerTwoLinesHeight);
    } else {
        m_textViewer->Move(kTipboxViewerX, kTipboxViewerY);
        m_textViewer->Resize(kTipboxViewerWidth, kTipboxViewerHeight);
    }
    // The text is loaded by the next OnProcess, when the viewer already has the place and size
    // chosen above.
    m_pageTextPending = 1;
}

// ---- Every frame ----

void UITipboxWnd::OnProcess() {
    const uint32_t now = TipboxNow();
    if (m_pageTextPending != 0) {
        m_pageTextPending = 0;
        LoadPageText();
        Invalidate();
    }
    StepDots(now);
    AnimateIcons(now);
    // Set only after AnimateIcons, which needs the previous frame's time to know how long the
    // frame took.
    m_frameTime = now;
    // The markers of a tip with animations blink and move; the box is drawn
    // again only when one of them shows, hides or reaches another pixel.
    const CTipBoxMgr* tips = TipStore();
    if (tips != nullptr && tips->HasPageAnimations() && VisibleMarks() != m_drawnMarks) Invalidate();
}

void UITipboxWnd::LoadPageText() {
    m_textViewer->ClearItems();
    const CTipBoxMgr* tips = TipStore();
    if (tips == nullptr) return;
    const std::vector<std::string>& pages = tips->GetCurrentTip().pages;
    const auto page = static_cast<size_t>(std::max(tips->GetCurrentPage(), 0));
    // A page outside the tip leaves the viewer empty, as it was cleared above.
    if (page >= pages.size()) return;
    for (const std::string& line : TipboxPageLines(pages[page])) {
        m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()),
                              kTipboxPageBytesPerLine);
    }
}

// Shows one more dot per kDotStepMs, in path order, and hides them all once the last has had its
// turn. Three dots run through 1, 2, 3 and 0 visible. A long frame still adds only one dot, since
// m_dotTime restarts at now.
void UITipboxWnd::StepDots(uint32_t now) {
    if (now - m_dotTime < kDotStepMs) return;
    m_dotTime = now;
    const auto hidden = std::find_if(m_pathDots.begin(), m_pathDots.end(),
                                     [](const TipEffectDot& dot) { return dot.visible == 0; });
    if (hidden != m_pathDots.end()) {
        hidden->visible = 1;
        return;
    }
    for (TipEffectDot& dot : m_pathDots) dot.visible = 0;
}

// Advances the icons by the time since the last frame. Blinking and travel have separate start
// times, so an icon can do both, and each cycle is judged by the previous frame's time while dt
// covers the current frame.
void UITipboxWnd::AnimateIcons(uint32_t now) {
    const uint32_t previous = m_frameTime;
    const float dt = static_cast<float>(now - previous) / 1000.0f;
    for (TipEffectIcon& icon : m_effectIcons) {
        if (icon.blink != 0) {
            const uint32_t blinking = previous - icon.blinkStart;
            // In a running cycle the icon is hidden for the first kBlinkHalfMs and visible for the
            // second; then it hides and the cycle restarts. The longer limit has to be tested
            // first, because times beyond it also pass the shorter one.
            if (blinking >= 2 * kBlinkHalfMs) {
                icon.visible = 0;
                icon.blinkStart = previous;
            } else if (blinking >= kBlinkHalfMs) {
                icon.visible = 1;
            }
        }
        // An icon with equal start and end stands still and needs no travel.
        if (icon.startX == icon.endX && icon.startY == icon.endY) continue;
        // At the end of its time the icon jumps back to the start and travels again. A duration of
        // 0 passes this test in every frame, which keeps the icon at its start and never reaches
        // the division below.
        if (static_cast<float>(previous - icon.moveStart) >= icon.duration * 1000.0f) {
            icon.x = static_cast<float>(icon.startX);
            icon.y = static_cast<float>(icon.startY);
            icon.moveStart = previous;
        } else if (icon.duration > 0.0f) {
            // Each frame adds its share of the whole way: 100 pixels in 2 seconds at a dt of 0.02
            // make 100 * 0.02 / 2 = 1 pixel.
            icon.x += static_cast<float>(icon.endX - icon.startX) * dt / icon.duration;
            icon.y += static_cast<float>(icon.endY - icon.startY) * dt / icon.duration;
        }
    }
}

// ---- Messages ----

intptr_t UITipboxWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    if (message != kWndMsgCommand) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    switch (a1) {
        case kResultListId:
            // For the list a2 is the number that Search stored with the chosen item, for the check
            // box below it is the new state.
            OnResultChosen(static_cast<int32_t>(a2));
            break;
        case kShowTipCommand:
            OnShowTipCommand();
            break;
        case kCloseId:
            g_windowMgr.DeleteWindow(kWindowId);
            break;
        case kStartupBoxId:
            OnStartupOption(static_cast<int32_t>(a2));
            break;
        case kNextId:
            OnNextPage();
            break;
        case kBackId:
            OnPreviousPage();
            break;
        case kSearchId:
            Search();
            break;
        default:
            break;
    }
    return 0;
}

void UITipboxWnd::OnResultChosen(int32_t tipNumber) {
    // Search hid and disabled both arrows. They are shown again here, and OnShowTipCommand then
    // settles which of them can be used.
    for (UIBitmapButton* arrow : {m_backArrow, m_nextArrow}) {
        arrow->SetShow(1);
        EnableTipboxButton(arrow, true);
    }
    // Has to precede OnShowTipCommand, which reads the last-page state and the tip from the store.
    if (CTipBoxMgr* tips = TipStore()) tips->SelectTip(tipNumber);
    OnShowTipCommand();
}

void UITipboxWnd::OnShowTipCommand() {
    const CTipBoxMgr* tips = TipStore();
    EnableTipboxButton(m_nextArrow, tips == nullptr || !tips->IsLastPage());
    EnableTipboxButton(m_backArrow, false);
    ShowCurrentTip();
}

void UITipboxWnd::OnNextPage() {
    CTipBoxMgr* tips = TipStore();
    if (tips == nullptr) return;
    // There is no upper check here: the next arrow is disabled on the last page, and that keeps
    // the number in range.
    tips->SetCurrentPage(std::max(tips->GetCurrentPage(), 0) + 1);
    // Asked after the page was set, so it concerns the page now being shown.
    if (tips->IsLastPage()) EnableTipboxButton(m_nextArrow, false);
    EnableTipboxButton(m_backArrow, true);
    ShowCurrentTip();
}

void UITipboxWnd::OnPreviousPage() {
    CTipBoxMgr* tips = TipStore();
    if (tips == nullptr) return;
    // From page 0 this would give -1; the back arrow is disabled there, so the step normally
    // starts at page 1 or later.
    const int32_t page = std::max(tips->GetCurrentPage(), 0) - 1;
    tips->SetCurrentPage(page);
    EnableTipboxButton(m_nextArrow, true);
    if (page == 0) EnableTipboxButton(m_backArrow, false);
    ShowCurrentTip();
}

void UITipboxWnd::OnStartupOption(int32_t state) {
    m_showAtStartup = state;
    WriteShowTipsAtStartup(state);
}

// Switches the window from the tip to the result list and fills it with the matching titles. An
// empty keyword changes nothing, so the current tip stays. The way back is choosing a result or
// another command that ends in ShowCurrentTip.
void UITipboxWnd::Search() {
    const char* text = m_searchEdit->GetText();
    // Copied into a string because the edit control is emptied below, before the keyword is used.
    const std::string keyword = text != nullptr ? text : "";
    if (keyword.empty()) return;
    m_resultList->SetShow(1);
    m_resultList->ClearItems();
    m_textViewer->ClearItems();
    for (UIStaticText* title : m_titleLines) title->SetText("", 0);
    m_pageNumber->SetText("", 0);
    m_pageCount->SetText("", 0);
    for (UIBitmapButton* arrow : {m_backArrow, m_nextArrow}) {
        arrow->SetShow(0);
        EnableTipboxButton(arrow, false);
    }
    m_searchEdit->SetText("");
    // Without markers OnProcess has nothing to animate, and DrawEffects draws none over the search
    // picture.
    m_effectIcons.clear();
    m_pathDots.clear();
    CTipBoxMgr* tips = TipStore();
    if (tips != nullptr) {
        const std::vector<int32_t> found = tips->SearchTips(keyword);
        for (int32_t number : found) {
            const std::string& title = tips->GetTip(number).title;
            // Titles are cut at '#' as in TitleLines; one with nothing before it would be a blank
            // row and is left out. The tip's number goes along with the item and comes back when
            // it is chosen.
            const std::string shown = title.substr(0, title.find('#'));
            if (!shown.empty()) m_resultList->AddItem(shown.c_str(), number);
        }
    }
    m_resultList->Invalidate();
    Invalidate();
}

// ---- Drawing ----

void UITipboxWnd::OnDraw() {
    // The order matters: the panel and the bottom bar come after the markers, so they are painted
    // over any marker that reaches beyond the picture area.
    ClearDC(kTipboxTransparentKey);
    DrawTitleBar(true, MsgStr(kTipboxMsgTitle), 0);
    DrawBitmap(0, kTipboxPanelTop, TipboxBitmap("TipboxBG.bmp"), false);
    DrawLeftPanel();
    DrawEffects();
    DrawBitmap(241, kTipboxPanelTop, TipboxBitmap("bg_tipbox.bmp"), true);
    DrawBitmap(0, 337, TipboxBitmap("btnbar_bottom.bmp"), true);
}

void UITipboxWnd::DrawLeftPanel() {
    const CTipBoxMgr* tips = TipStore();
    if (m_resultList->m_isShown != 0) {
        // The search state is kept in the store; the picture tells whether the last search found
        // something, while the titles themselves are in the list.
        const bool found = tips != nullptr && tips->HasSearchResults();
        DrawBitmap(kTipboxPictureX, kTipboxPanelTop,
                   TipboxBitmap(found ? "img_loading.bmp" : "img_NoSearchResults.bmp"), false);
        return;
    }
    DrawTipPicture();
}

void UITipboxWnd::DrawTipPicture() {
    const CTipBoxMgr* tips = TipStore();
    if (tips == nullptr || tips->GetPictureKind() == CTipBoxMgr::kPictureNone) {
        DrawBitmap(kTipboxPictureX, kTipboxPanelTop, TipboxBitmap("img_noImage.bmp"), false);
        return;
    }
    // A kind that is neither none nor a bitmap draws nothing, not even the placeholder.
    if (tips->GetPictureKind() != CTipBoxMgr::kPictureBitmap) return;
    const TipEntry& tip = tips->GetCurrentTip();
    const CBitmapRes* picture = LoadUIBitmap(tips->GetPicturePath().c_str());
    // A picture in the centred cell at 100 percent is drawn at the panel's corner in its own size;
    // any other cell or scale uses the rectangle computed by the store.
    if (tip.cell == kTipboxCentredCell && tip.scale == kTipboxFullScale) {
        DrawBitmap(kTipboxPictureX, kTipboxPanelTop, picture, false);
        return;
    }
    DrawBitmapScaled(static_cast<int32_t>(tips->GetPictureLeft()),
                     static_cast<int32_t>(tips->GetPictureTop()),
                     static_cast<int32_t>(tips->GetPictureWidth()),
                     static_cast<int32_t>(tips->GetPictureHeight()), picture, 0);
}

// Lists the visible markers with positions cut to whole pixels, icons before dots. OnProcess
// compares such lists, so a move from x 10.2 to 10.9 counts as no change and costs no redraw.
std::vector<TipEffectMark> UITipboxWnd::VisibleMarks() const {
    std::vector<TipEffectMark> marks;
    for (const TipEffectIcon& icon : m_effectIcons) {
        if (icon.visible != 0)
            marks.push_back({icon.kind, static_cast<int32_t>(icon.x), static_cast<int32_t>(icon.y)});
    }
    for (const TipEffectDot& dot : m_pathDots) {
        if (dot.visible != 0)
            marks.push_back({kPathEffectKind, static_cast<int32_t>(dot.x), static_cast<int32_t>(dot.y)});
    }
    return marks;
}

void UITipboxWnd::DrawEffects() {
    // Records what this drawing shows. If it were not stored, OnProcess would keep finding a
    // difference and redraw the box in every frame.
    m_drawnMarks = VisibleMarks();
    const CBitmapRes* dotPicture = TipboxBitmap("ico_effect6.bmp");
    for (const TipEffectMark& mark : m_drawnMarks) {
        const CBitmapRes* picture = mark.kind == kPathEffectKind
                                        ? dotPicture
                                        : TipboxBitmap("ico_effect" + std::to_string(mark.kind) + ".bmp");
        DrawBitmap(mark.x, mark.y, picture, true);
    }
}
