/*
 * Draws the memorial dungeon notice from the client state and keeps no copy of it: the state
 * number picks the heading, the lines under it and whether the leader's button is shown. Drawing
 * reads the state afresh each time, but the button is placed only by LayOut, so a change of state
 * needs a kMsgLayOut message to move it. LayOut uses the button without a null check and must not
 * run before OnCreate has made it. Texts come from the message table and serve as formats, so
 * their placeholders have to match the arguments given here.
 */
#include "ui/windows/chat/UIMemorialDunWnd.h"

#include <ctime>

#include "app/CClientState.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "ui/UIGameModeLink.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBasicButton.h"

namespace {

constexpr int32_t kMemorialTitleHeight = 17;
constexpr int32_t kMemorialOffScreen = -100;
constexpr int32_t kMemorialFallbackX = 0;
constexpr int32_t kMemorialFallbackY = 310;
constexpr int32_t kMemorialLeaderButtonWidth = 125;
constexpr int32_t kMemorialLeaderButtonX = 41;
constexpr int32_t kMemorialLeaderButtonY = 115;
constexpr int32_t kMemorialHeadingY = 30;
constexpr int32_t kMemorialTimeLineY = 55;
constexpr int32_t kMemorialDestroyTimeY = 75;
constexpr int32_t kMemorialLineHeight = 17;
constexpr int32_t kMemorialTextMargin = 10;
constexpr int32_t kMemorialFontHeight = 12;
constexpr size_t kMemorialTimeTextSize = 128;
// Colours (0x00BBGGRR).
constexpr uint32_t kMemorialBodyColour = 0xFFFFFF;
constexpr uint32_t kMemorialFrameColour = 0x8E8E8E;
constexpr uint32_t kMemorialTextColour = 0x000000;

constexpr int32_t kMemorialMsgStrTitle = 1336;
constexpr int32_t kMemorialMsgStrFirstHeading = 1337;  // one a state
constexpr int32_t kMemorialMsgStrQueuePlace = 1342;
constexpr int32_t kMemorialMsgStrEnterLimit = 1343;
constexpr int32_t kMemorialMsgStrDestroyTime = 1344;
constexpr int32_t kMemorialMsgStrTimeFormat = 1260;
constexpr int32_t kMemorialMsgStrLeaderButton = 3270;
// The game mode's message that sends the dungeon command.
constexpr int32_t kMemorialModeMsgDungeonCommand = 306;

std::string FormatMemorialText(const char* format, std::initializer_list<FormatArg> args) {
    std::string text;
    // A format that fails leaves an empty text, so callers draw nothing in place of a half-built
    // line.
    if (!CheckedFormat(text, format, args).IsOk()) text.clear();
    return text;
}

MemorialDungeonBlock& MemorialStatus() { return GetClientState().m_memorialDungeon; }

}  // namespace

UIMemorialDunWnd::UIMemorialDunWnd() = default;

UIMemorialDunWnd::~UIMemorialDunWnd() = default;

std::string UIMemorialDunWnd::HeadingText() {
    // The name is wrapped in colour codes, blue before and black after, so the rest of the heading
    // goes on in black. It enters the heading as an argument, so a percent sign in it is not read
    // as a placeholder.
    const std::string name = FormatMemorialText("%s[%s]%s", {"^4169E1", GetClientState().m_memorialDungeonName.c_str(),
                                                             "^000000"});
    // States 0, 1 and 2 use ids 1337, 1338 and 1339. The heading ids end before 1342, the queue
    // text, so a state of 5 or more would pick a text that is no heading.
    return FormatMemorialText(MsgStr(kMemorialMsgStrFirstHeading + MemorialStatus().m_state), {name.c_str()});
}

std::string UIMemorialDunWnd::LocalTimeText(int32_t time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    char text[kMemorialTimeTextSize];
    // strftime reads nothing but the time record and writes at most the
    // buffer, so a format from the message table cannot do harm.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const size_t length = std::strftime(text, sizeof text, MsgStr(kMemorialMsgStrTimeFormat), &local);
#pragma GCC diagnostic pop
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified.
    // Building the string from the length gives an empty text in that case.
    return std::string(text, length);
}

void UIMemorialDunWnd::Move(int32_t x, int32_t y) {
    // Each axis is checked by itself: on a screen 1024 wide, a window 280 wide may stand at x up
    // to 744, and 745 puts it at 0 while y stays as given.
    if (x > g_windowMgr.m_screenWidth - m_width) x = kMemorialFallbackX;
    if (y > g_windowMgr.m_screenHeight - m_height) y = kMemorialFallbackY;
    UIFrameWnd::Move(x, y);
    WindowLayout& layout = g_windowMgr.GetWindowLayout();
    // The corrected position is stored, not the one asked for, so the layout matches where the
    // window really stands.
    layout.memorialDunX = x;
    layout.memorialDunY = y;
}

void UIMemorialDunWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("Alt+B", 0);
    m_leaderButton = new UIBasicButton();
    m_leaderButton->Create(kMemorialLeaderButtonWidth, UIBasicButton::kDefaultHeight);
    m_leaderButton->SetText(kMemorialLeaderButtonWidth, MsgStr(kMemorialMsgStrLeaderButton));
    m_leaderButton->m_id = kLeaderButtonId;
    m_leaderButton->Move(kMemorialOffScreen, kMemorialOffScreen);
    AddChild(m_leaderButton);
    LayOut();
}

// Parks the button at -100, -100 first and brings it back only in the enter-limit state with the
// party flag set, so every other case leaves it parked without a branch of its own.
void UIMemorialDunWnd::LayOut() {
    m_leaderButton->Move(kMemorialOffScreen, kMemorialOffScreen);
    m_defPushId = kNoWindowId;
    if (MemorialStatus().m_state == kStateEnterLimit && GetClientState().m_partyFlag != 0)
        m_leaderButton->Move(kMemorialLeaderButtonX, kMemorialLeaderButtonY);
    Invalidate();
}

intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
    if (message == kMsgLayOut) {
        LayOut();
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kCloseButtonId) {
        // Closing only hides the window. The memorialOpen flag is cleared just in the destroy-time
        // state; in the other states it keeps its value.
        SetShow(0);
        if (MemorialStatus().m_state == kStateDestroyTime) GetClientState().m_gameWindowFlags.memorialOpen = 0;
        return 0;
    }
    if (message == kWndMsgCommand && a1 == kLeaderButtonId) {
        // Checked again at the click, because the party flag may have changed since LayOut last
        // placed the button.
        if (GetClientState().m_partyFlag == 0) return 0;
        if (UIGameModeLink* mode = GetGameModeLink()) mode->SendMsg(kMemorialModeMsgDungeonCommand, 0, 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIMemorialDunWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kMemorialMsgStrTitle), 0);
    // At title height or less there is no body, so the texts and the frame are left out as well.
    if (m_height <= kMemorialTitleHeight) return;
    // The body ends two rows above the bottom edge. Those last two rows are filled separately,
    // inset by 1 and 2 pixels, to leave the rounded corners free.
    FillBox(0, kMemorialTitleHeight, m_width, m_height - 19, kMemorialBodyColour);
    FillBox(1, m_height - 2, m_width - 2, 1, kMemorialBodyColour);
    FillBox(2, m_height - 1, m_width - 4, 1, kMemorialBodyColour);

    const std::string heading = HeadingText();
    uint32_t colour = kMemorialTextColour;
    const int32_t headingWidth = GetColoredTextWidth(heading.c_str(), 0, 0, kMemorialFontHeight, 0);
    DrawColorTextBk((m_width - headingWidth) / 2, kMemorialHeadingY, heading.c_str(), 0, colour, 0, kMemorialFontHeight, 0);

    switch (MemorialStatus().m_state) {
        case kStateWaiting: {
            const std::string place = FormatMemorialText(MsgStr(kMemorialMsgStrQueuePlace), {MemorialStatus().m_number});
            DrawTextCentered(0, (m_height - kMemorialTitleHeight) / 2, place.c_str(), m_width, 0, kMemorialFontHeight, kMemorialTextColour,
                             0);
            break;
        }
        case kStateEnterLimit:
            DrawEnterLimit();
            break;
        case kStateDestroyTime:
            DrawDestroyTime();
            break;
        default:
            break;
    }
    // Drawn last, so that the body fills, which reach the window's edges, do not cover the
    // outline.
    DrawFrame();
}

void UIMemorialDunWnd::DrawEnterLimit() {
    // The enter limit is in m_values[1] and the destroy time in m_values[0]; for both, 0 means
    // there is no time to show.
    const int32_t enterLimit = MemorialStatus().m_values[1];
    if (enterLimit == 0) return;
    const std::string time = LocalTimeText(enterLimit);
    const std::string text = FormatMemorialText(MsgStr(kMemorialMsgStrEnterLimit), {time.c_str()});
    std::vector<std::string> lines;
    WrapTextLines(text.c_str(), m_width - 2 * kMemorialTextMargin, lines);
    // A text that fits on one line is centred at a fixed height. A longer one is drawn from the
    // left margin as a block whose start moves up as lines are added.
    if (lines.size() == 1) {
        DrawTextCentered(0, kMemorialTimeLineY, lines[0].c_str(), m_width, 0, kMemorialFontHeight, kMemorialTextColour, 0);
        return;
    }
    const auto count = static_cast<int32_t>(lines.size());
    // In a window 160 high, two lines give (160 - 34 - 72) / 2 + 40 = 67, so they are drawn at 67
    // and 84.
    int32_t y = (m_height - count * kMemorialLineHeight - 72) / 2 + 40;
    for (const std::string& line : lines) {
        DrawTextAt(kMemorialTextMargin, y, line.c_str(), 0, 0, kMemorialFontHeight, kMemorialTextColour, 0, 0);
        y += kMemorialLineHeight;
    }
}

void UIMemorialDunWnd::DrawDestroyTime() {
    const int32_t destroyTime = MemorialStatus().m_values[0];
    if (destroyTime == 0) return;
    DrawTextAt(kMemorialTextMargin, kMemorialTimeLineY, MsgStr(kMemorialMsgStrDestroyTime), 0, 0, kMemorialFontHeight, kMemorialTextColour, 0, 0);
    // The temporary string lives until the end of the whole statement, so its pointer stays valid
    // while the text is formatted.
    const std::string time = FormatMemorialText("^ff0000%s^ffffff", {LocalTimeText(destroyTime).c_str()});
    uint32_t colour = kMemorialTextColour;
    const int32_t width = GetColoredTextWidth(time.c_str(), 0, 0, kMemorialFontHeight, 0);
    DrawColorTextBk((m_width - width) / 2, kMemorialDestroyTimeY, time.c_str(), 0, colour, 0, kMemorialFontHeight, 0);
}

// Draws a one pixel outline with cut corners: the sides stop 2 pixels short of each corner, and a
// single pixel set in by 1 on both axes joins them.
void UIMemorialDunWnd::DrawFrame() {
    const int32_t w = m_width;
    const int32_t h = m_height;
    FillBox(2, 0, w - 4, 1, kMemorialFrameColour);
    FillBox(1, 1, 1, 1, kMemorialFrameColour);
    FillBox(0, 2, 1, h - 4, kMemorialFrameColour);
    FillBox(1, h - 2, 1, 1, kMemorialFrameColour);
    FillBox(w - 2, 1, 1, 1, kMemorialFrameColour);
    FillBox(w - 1, 2, 1, h - 4, kMemorialFrameColour);
    FillBox(2, h - 1, w - 4, 1, kMemorialFrameColour);
    FillBox(w - 2, h - 2, 1, 1, kMemorialFrameColour);
}
