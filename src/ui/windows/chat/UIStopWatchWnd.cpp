/*
 * Runs a small stopwatch window with a clock, command buttons and a list of recorded times that
 * can be folded away. The running state, start tick and records live in one static State, so they
 * outlast the window, and a new window picks them up unless the state is reset. Button commands
 * arrive through SendMsg and go to OnButton, which changes that state and has LayOutButtons show
 * the buttons that fit it. While the stopwatch runs, each drawing computes the elapsed time from
 * the start tick and updates the clock text.
 */
#include "ui/windows/chat/UIStopWatchWnd.h"

#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/CheckedFormat.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr uint32_t kStopwatchKey = 0xFFFF00FF;
// Controls that are not in use are parked at this position outside the window and brought back by
// a later Move.
constexpr int32_t kOffScreen = -100;
constexpr int32_t kListBoxId = 179;
// The panel colours (0x00BBGGRR).
constexpr uint32_t kPanelFill = 0xF5B899;
// Read as blue, green, red: 0x945A63 is blue 0x94, green 0x5A, red 0x63.
constexpr uint32_t kPanelOuter = 0x945A63;
constexpr uint32_t kPanelSecond = 0xF7C6AD;
constexpr uint32_t kPanelThird = 0xFFFFFF;
constexpr uint32_t kPanelInner = 0xAD7B84;

// The bitmap is a name stem; OnCreate adds "a.bmp" for the normal and hover faces and "b.bmp" for
// the pressed one.
struct ButtonFace {
    const char* bitmap;
    int32_t id;
    const char* toolTip;
};

// OnCreate fills m_buttons in this order, so a row moved here changes which button each index
// refers to.
constexpr ButtonFace kButtonFaces[UIStopWatchWnd::kButtonCount] = {
    {"btn_start_", UIStopWatchWnd::kStartId, "Start"},
    {"btn_stop_", UIStopWatchWnd::kStopId, "Stop"},
    {"btn_start_", UIStopWatchWnd::kRestartId, "ReStart"},
    {"btn_save_", UIStopWatchWnd::kRecordId, "Record"},
    {"btn_setup_", UIStopWatchWnd::kResetId, "Init"},
    {"btn_close_", UIStopWatchWnd::kExitId, "Exit"},
    {"btn_ListOn_", UIStopWatchWnd::kListOnId, "Record Time List On"},
    {"btn_ListOff_", UIStopWatchWnd::kListOffId, "Record Time List Off"},
};

// Milliseconds in 32 bits. Differences are taken unsigned, so an elapsed time stays right when the
// tick count wraps past zero.
uint32_t StopwatchNow() { return platform::GetClock().TimeGetTime(); }

std::string FormatTimes(const char* format, std::initializer_list<FormatArg> args) {
    std::string text;
    // A failed format yields an empty text instead of a half-written one.
    if (!CheckedFormat(text, format, args).IsOk()) text.clear();
    return text;
}

void Place(UIWindow* window, int32_t x, int32_t y, bool enabled) {
    window->Move(x, y);
    // The enabled flag matters only for buttons; any other control is just moved.
    if (auto* button = dynamic_cast<UIButton*>(window)) button->m_disabled = !enabled;
}

}  // namespace

UIStopWatchWnd::State& UIStopWatchWnd::Stopwatch() {
    static State state;
    return state;
}

void UIStopWatchWnd::ToggleByCommand() {
    State& stopwatch = Stopwatch();
    // The reset comes before the window is made because the constructor clears the old times only
    // in this state. Opening by command thus starts from zero.
    stopwatch.state = kReset;
    if (g_windowMgr.GetWindow(kWindowId) != nullptr) {
        g_windowMgr.DeleteWindow(kWindowId);
        stopwatch.windowShown = false;
        return;
    }
    stopwatch.windowShown = g_windowMgr.MakeWindow(kWindowId) != nullptr;
}

std::string UIStopWatchWnd::ClockText(uint32_t t) {
    // For example 3725670 ms gives 01:02:05:67. The last field is hundredths of a second, and the
    // hours are not wrapped.
    return FormatTimes("%02d:%02d:%02d:%02d",
                       {static_cast<int32_t>(t / 3600000), static_cast<int32_t>(t / 60000 % 60),
                        static_cast<int32_t>(t / 1000 % 60), static_cast<int32_t>(t % 1000 / 10)});
}

std::string UIStopWatchWnd::RecordText(const std::vector<uint32_t>& recorded, size_t k) {
    const uint32_t t = recorded[k];
    // The first record's lap is its whole time; later ones count from the record before. With 5000
    // and 12340 the second lap is 7340 ms, shown as " -00:07:34". k has to be a valid index.
    const uint32_t lap = k == 0 ? t : t - recorded[k - 1];
    return ClockText(t) + FormatTimes(" -%02d:%02d:%02d", {static_cast<int32_t>(lap / 60000 % 60),
                                                           static_cast<int32_t>(lap / 1000 % 60),
                                                           static_cast<int32_t>(lap % 1000 / 10)});
}

UIStopWatchWnd::UIStopWatchWnd() {
    State& stopwatch = Stopwatch();
    // A running or stopped stopwatch keeps its times when the window is built anew.
    if (stopwatch.state != kReset) return;
    stopwatch.elapsed = 0;
    stopwatch.startTick = 0;
    stopwatch.recorded.clear();
    stopwatch.listShown = false;
}

UIStopWatchWnd::~UIStopWatchWnd() = default;

bool UIStopWatchWnd::WantsFullRedraw() { return true; }

void UIStopWatchWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    const std::string folder = "유저인터페이스\\replay_interface\\";
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        const ButtonFace& face = kButtonFaces[index];
        auto* button = new UIBitmapButton();
        const std::string normal = folder + face.bitmap + "a.bmp";
        button->SetBitmapName(normal.c_str(), UIButton::kStateNormal);
        button->SetBitmapName(normal.c_str(), UIButton::kStateHover);
        button->SetBitmapName((folder + face.bitmap + "b.bmp").c_str(), UIButton::kStatePressed);
        // The size comes from the bitmaps, so they have to be set first.
        button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
        button->Move(kOffScreen, kOffScreen);
        button->m_id = face.id;
        button->SetToolTip(face.toolTip);
        AddChild(button);
        m_buttons[index] = button;
    }
    Place(Button(kExit), 135, 5, true);
    Place(Button(kListOn), 11, 19, true);
    Button(kListOff)->m_disabled = true;

    const State& stopwatch = Stopwatch();
    m_clock = new UIStaticText();
    m_clock->Create(70, 12);
    m_clock->Move(10, 7);
    m_clock->SetTextColor(255, 255, 255);
    m_clock->SetText(ClockText(stopwatch.elapsed).c_str(), 0);
    AddChild(m_clock);

    m_list = new UIListBox();
    m_list->Create(6, 40, 155, 48, 0);
    m_list->m_backColorR = 240;
    m_list->m_backColorG = 240;
    m_list->m_backColorB = 240;
    m_list->m_id = kListBoxId;
    AddChild(m_list);
    m_list->Move(kOffScreen, kOffScreen);
    m_list->ClearItems();
    for (size_t k = 0; k < stopwatch.recorded.size(); ++k) m_list->AddItem(RecordText(stopwatch.recorded, k).c_str());

    // Goes through the normal command path to restore the folded or unfolded view. Fold and Unfold
    // use the list and both list buttons, so those have to exist by now.
    SendMsg(this, kWndMsgCommand, stopwatch.listShown ? kListOnId : kListOffId);
    LayOutButtons();
    Invalidate();
}

void UIStopWatchWnd::LayOutButtons() {
    // Parks and disables all five state buttons first, so that the switch has to place only the
    // two that belong to the current state.
    for (ButtonIndex index : {kStart, kStop, kRestart, kRecord, kResetButton}) Place(Button(index), kOffScreen, kOffScreen, false);
    switch (Stopwatch().state) {
        case kRunning:
            Place(Button(kStop), 83, 5, true);
            Place(Button(kRecord), 109, 5, true);
            break;
        case kStopped:
            Place(Button(kRestart), 83, 5, true);
            Place(Button(kResetButton), 109, 5, true);
            break;
        // In the reset state Record is visible but disabled, as there is no running time to take.
        default:
            Place(Button(kStart), 83, 5, true);
            Place(Button(kRecord), 109, 5, false);
            break;
    }
    SendMsg(this, kMsgRedrawAll);
}

void UIStopWatchWnd::OnButton(int32_t id) {
    State& stopwatch = Stopwatch();
    switch (id) {
        case kStartId:
            stopwatch.elapsed = 0;
            stopwatch.startTick = StopwatchNow();
            stopwatch.state = kRunning;
            return LayOutButtons();
        case kStopId:
            // Stopping does not read the clock again; elapsed keeps the value of the last drawing
            // or record, and a restart continues from it.
            stopwatch.state = kStopped;
            return LayOutButtons();
        case kRestartId:
            // Dates the start back by the time already run, so the pause is not counted: 5000 ms
            // elapsed at tick 90000 gives a start of 85000.
            stopwatch.startTick = StopwatchNow() - stopwatch.elapsed;
            stopwatch.state = kRunning;
            return LayOutButtons();
        case kRecordId:
            return Record();
        case kResetId:
            // The text is set by hand because OnDraw updates it only while running. The stored
            // elapsed time is zeroed by the next start or by the constructor.
            m_clock->SetText("00:00:00:00", 0);
            m_list->ClearItems();
            stopwatch.recorded.clear();
            stopwatch.state = kReset;
            return LayOutButtons();
        case kExitId:
            // The reset state makes the next window start empty. Deleting the window comes last,
            // and no member is used after it.
            stopwatch.state = kReset;
            stopwatch.recorded.clear();
            g_windowMgr.DeleteWindow(kWindowId);
            return;
        case kListOnId:
            return Unfold();
        case kListOffId:
            return Fold();
        default:
            return;
    }
}

void UIStopWatchWnd::Record() {
    State& stopwatch = Stopwatch();
    // Reads the clock afresh, so the record is exact to the moment of the click and not to the
    // last drawing.
    stopwatch.elapsed = StopwatchNow() - stopwatch.startTick;
    stopwatch.recorded.push_back(stopwatch.elapsed);
    const std::string text = RecordText(stopwatch.recorded, stopwatch.recorded.size() - 1);
    // The text is a local string; that is enough because the handler formats it into its own line
    // before SendMsg returns.
    SendMsg(this, kMsgAddLine, reinterpret_cast<intptr_t>(text.c_str()));
}

void UIStopWatchWnd::Unfold() {
    Resize(kWidth, kHeight);
    // OnDraw reads this flag to draw the second panel, and OnCreate to restore the view in a new
    // window.
    Stopwatch().listShown = true;
    m_list->Move(6, 40);
    // Both list buttons use the place (11, 19), so one is hidden and disabled before the other
    // takes over.
    Button(kListOn)->SetShow(0);
    Button(kListOn)->m_disabled = true;
    Place(Button(kListOff), 11, 19, true);
    Button(kListOff)->SetShow(1);
}

void UIStopWatchWnd::Fold() {
    Resize(kWidth, kFoldedHeight);
    Stopwatch().listShown = false;
    // The list is only moved away and keeps its lines, so records taken while folded show up after
    // unfolding.
    m_list->Move(kOffScreen, kOffScreen);
    Place(Button(kListOn), 11, 19, true);
    Button(kListOn)->SetShow(1);
    Button(kListOff)->SetShow(0);
    Button(kListOff)->m_disabled = true;
}

void UIStopWatchWnd::DrawPanel(int32_t top, int32_t height) {
    FillRoundBox(0, top, m_width, height, kPanelFill);
    // Each outline lies one pixel further in and is two pixels smaller both ways: a height of 40
    // gives outlines of 40, 38, 36 and 34.
    DrawRoundBox(0, top, m_width, height, kPanelOuter);
    DrawRoundBox(1, top + 1, m_width - 2, height - 2, kPanelSecond);
    DrawRoundBox(2, top + 2, m_width - 4, height - 4, kPanelThird);
    DrawRoundBox(3, top + 3, m_width - 6, height - 6, kPanelInner);
}

void UIStopWatchWnd::OnDraw() {
    ClearDC(kStopwatchKey);
    DrawPanel(0, kFoldedHeight);
    if (Stopwatch().listShown) DrawPanel(kFoldedHeight, m_height - kFoldedHeight);
    State& stopwatch = Stopwatch();
    if (stopwatch.state == kRunning) {
        // Drawing is what advances the clock, and the value is stored because Stop and ReStart
        // rely on it.
        stopwatch.elapsed = StopwatchNow() - stopwatch.startTick;
        m_clock->SetText(ClockText(stopwatch.elapsed).c_str(), 0);
    }
}

intptr_t UIStopWatchWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            OnButton(static_cast<int32_t>(a1));
            return 0;
        case kMsgAddLine: {
            const char* text = reinterpret_cast<const char*>(a1);
            // The line number is the present count plus one, so the first line begins with "(01)".
            // A null text counts as empty, and if formatting fails nothing is added.
            std::string line;
            if (!CheckedFormat(line, "(%02d)%s",
                               {static_cast<int32_t>(m_list->m_items.size()) + 1, text != nullptr ? text : ""})
                     .IsOk())
                return 0;
            m_list->AddItem(line.c_str());
            return 0;
        }
        case kMsgRedrawAll:
            InvalidateAll();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
