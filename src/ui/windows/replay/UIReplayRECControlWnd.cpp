/*
 * Runs the recorder's control bar as four layouts chosen by m_mode: ready, recording, options and
 * name entry. OnCreate builds all children once and parks them off the window; Layout then brings
 * in those of the current mode. Clicks pass from SendMsg to HandleCommand, which changes the
 * layout and tells the current mode to start or stop recording. Ticks of the record options go to
 * CReplayMgr and the two file settings to CReplayFileMgr, with copies kept here. The running time
 * and the indicator move on kMsgRefreshRecordTime.
 */
#include "ui/windows/replay/UIReplayRECControlWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CMode.h"
#include "app/CModeHost.h"
#include "net/CReplayFileMgr.h"
#include "net/CReplayMgr.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStaticBitmap.h"
#include "ui/controls/UIStaticText.h"
#include "ui/windows/replay/ReplayWindowTexts.h"
#include "ui/windows/replay/UIReplayButton.h"

namespace {

// Every child that the current layout does not use is parked here.
constexpr int32_t kRecorderHiddenX = -100;
constexpr int32_t kRecorderHiddenY = -100;
// The id under which the close button has the window manager delete this window.
constexpr int32_t kRecWindowId = 198;

// Indexed by option number, so the order has to follow the option constants of CReplayMgr.
constexpr const char* kOptionLabels[] = {"Basicinfo", "Equip",    "Item",     "Skill",  "Guild",
                                         "Party",     "Chatting", "Shortcut", "Status", "ALL"};
constexpr int32_t kBasicInfoOption = CReplayMgr::kOptionBasicInfo;
constexpr int32_t kAllOption = CReplayMgr::kOptionAll;

// Where the options panel shows its boxes; Guild and Status stay hidden.
struct BoxPlace {
    int32_t option;
    int32_t x;
    int32_t y;
};
// A box left out of this table still exists and still changes with the boxes it is linked to in
// OnOptionBox.
constexpr BoxPlace kShownOptionBoxes[] = {
    {CReplayMgr::kOptionBasicInfo, 17, 63}, {CReplayMgr::kOptionEquip, 17, 81},
    {CReplayMgr::kOptionItem, 17, 99},      {CReplayMgr::kOptionSkill, 17, 117},
    {CReplayMgr::kOptionAll, 104, 63},      {CReplayMgr::kOptionParty, 104, 81},
    {CReplayMgr::kOptionChat, 104, 99},     {CReplayMgr::kOptionShortcutBar, 104, 117},
};

constexpr const char* kTickedBitmap = "유저인터페이스\\checkbox_1.bmp";
constexpr const char* kUntickedBitmap = "유저인터페이스\\checkbox_0.bmp";

void RecorderSendToCurrentMode(int message) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(message, 0, 0, 0);
}

// Milliseconds in an unsigned 32-bit count. Differences of two readings stay right when the count
// wraps once.
uint32_t RecorderNow() { return platform::GetClock().TimeGetTime(); }

// Buttons start at the hidden place and get their real one from Layout.
template <typename Button>
Button* MakeButton(UIWindow& parent, const char* baseName, int32_t id, int32_t toolTip) {
    auto* button = new Button();
    SetReplayButtonFaces(*button, baseName);
    button->Move(kRecorderHiddenX, kRecorderHiddenY);
    button->m_id = id;
    button->SetToolTip(MsgStr(toolTip));
    parent.AddChild(button);
    return button;
}

UIStaticText* MakeWhiteLabel(UIWindow& parent, int32_t w, const char* text) {
    auto* label = new UIStaticText();
    label->Create(w, 12);
    label->Move(kRecorderHiddenX, kRecorderHiddenY);
    label->SetTextColor(255, 255, 255);
    label->SetText(text, 0);
    parent.AddChild(label);
    return label;
}

UICheckBox* MakeRecorderCheckBox(UIWindow& parent, int32_t w, const char* label, uint8_t ticked) {
    auto* box = new UICheckBox();
    box->SetBitmapsAndLabel(kTickedBitmap, kUntickedBitmap, label);
    box->Create(w, 12);
    box->Move(kRecorderHiddenX, kRecorderHiddenY);
    // Any stored value other than 0 is shown as a tick.
    box->SetCheckSilent(ticked != 0 ? 1 : 0);
    parent.AddChild(box);
    return box;
}

void SetButtonEnabled(UIBitmapButton& button, bool enabled) {
    button.m_disabled = !enabled;
    button.Invalidate();
}

}  // namespace

// The mode is kept until the Layout call at the end of OnCreate, so it decides how the window
// first appears.
UIReplayRECControlWnd::UIReplayRECControlWnd(int32_t mode) : m_mode(mode) {}

UIReplayRECControlWnd::~UIReplayRECControlWnd() = default;

const char* UIReplayRECControlWnd::OptionLabel(int32_t option) {
    // A number outside the table gives an empty label instead of a read past its end.
    if (option < 0 || option >= kOptionCount) return "";
    return kOptionLabels[option];
}

bool UIReplayRECControlWnd::WantsFullRedraw() { return true; }

void UIReplayRECControlWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    CReplayMgr& recorder = CReplayMgr::GetInstance();
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    // The window edits its own copy and hands it back whole after a click. The copy takes as many
    // entries as the recorder holds, so m_options must not be shorter.
    std::copy(recorder.m_options.begin(), recorder.m_options.end(), m_options.begin());
    m_useFileName = files.m_useFileName;
    m_checkRepeat = files.m_checkRepeat;

    m_recordButton = MakeButton<UIReplayButton>(*this, "btn_start_", kRecordId, kMsgFirstToolTip);
    m_stopButton = MakeButton<UIReplayButton>(*this, "btn_stop_", kStopId, kMsgFirstToolTip + 1);
    m_recordWithNameButton =
        MakeButton<UIBitmapButton>(*this, "btn_start_", kRecordWithNameId, kMsgFirstToolTip + 2);
    m_optionsButton = MakeButton<UIBitmapButton>(*this, "btn_save_", kOptionsId, kMsgFirstToolTip + 3);
    m_optionsCloseButton =
        MakeButton<UIBitmapButton>(*this, "btn_setup_", kOptionsCloseId, kMsgFirstToolTip + 4);
    m_closeButton = MakeButton<UIBitmapButton>(*this, "btn_close_", kCloseId, kMsgFirstToolTip + 5);

    for (int32_t frame = 0; frame < kIndicatorFrames; ++frame) {
        auto* picture = new UIStaticBitmap();
        // File names count from 1: frame 0 loads "replay_recrun_1.bmp".
        const std::string name =
            std::string(kReplayInterfaceFolder) + "replay_recrun_" + std::to_string(frame + 1) + ".bmp";
        picture->SetBitmapName(name.c_str());
        // The picture's size is known once its bitmap is set, so this order matters.
        picture->Create(picture->m_width, picture->m_height);
        picture->Move(kRecorderHiddenX, kRecorderHiddenY);
        AddChild(picture);
        m_indicator[static_cast<size_t>(frame)] = picture;
    }

    m_timeLabel = MakeWhiteLabel(*this, 50, "000:00:00");
    m_panelTitle = MakeWhiteLabel(*this, 80, MsgStr(kMsgPanelTitle));

    for (int32_t option = 0; option < kOptionCount; ++option) {
        // Each box sits at the index of its option, which is how OnCheckBox gets from box to
        // option.
        m_optionBoxes[static_cast<size_t>(option)] =
            MakeRecorderCheckBox(*this, 70, kOptionLabels[option], m_options[static_cast<size_t>(option)]);
    }
    m_namingBox = MakeRecorderCheckBox(*this, 150, "User Defined File Name", m_useFileName);
    m_repeatBox = MakeRecorderCheckBox(*this, 150, "Repeated File Check", m_checkRepeat);

    m_nameEdit = new UIEditCtrl();
    m_nameEdit->Create(151, 18);
    m_nameEdit->Move(kRecorderHiddenX, kRecorderHiddenY);
    m_nameEdit->m_maxLength = kNameMaxLength;
    m_nameEdit->SetBackColor(232, 232, 232);
    m_nameEdit->SetText("");
    m_nameEdit->SelectAll();
    AddChild(m_nameEdit);

    // Comes last because Layout uses the child pointers set above.
    Layout();
}

// Sets up the window for m_mode from scratch, whatever mode came before. Each layout places all it
// needs, so a new child stays hidden until a case here moves it in.
void UIReplayRECControlWnd::Layout() {
    // Back to the bar's height first; the options case enlarges it again, so leaving the options
    // shrinks the window.
    Resize(kWidth, kBarHeight);
    for (UIWindow* child : m_children) child->Move(kRecorderHiddenX, kRecorderHiddenY);
    switch (m_mode) {
        case kModeReady:
        case kModeRecording: {
            const bool ready = m_mode == kModeReady;
            // Restarts the wait for the next time text, so the label first changes after more than
            // kTimeRefreshMs of recording.
            if (!ready) m_lastTimeRefresh = RecorderNow();
            if (ready) {
                m_recordButton->Move(110, 5);
            } else {
                m_stopButton->Move(110, 5);
            }
            m_optionsButton->Move(136, 5);
            // While recording, the options and close buttons stay visible but are disabled.
            SetButtonEnabled(*m_optionsButton, ready);
            m_closeButton->Move(162, 5);
            SetButtonEnabled(*m_closeButton, ready);
            m_timeLabel->Move(32, 12);
            m_indicator[0]->Move(6, 5);
            break;
        }
        case kModeOptions:
            Resize(kWidth, kPanelHeight);
            // The last picture belongs to the options panel; the running indicator uses the ones
            // before it.
            m_indicator[kIndicatorFrames - 1]->Move(6, 5);
            m_optionsCloseButton->Move(162, 5);
            m_panelTitle->Move(42, 12);
            for (const BoxPlace& place : kShownOptionBoxes) {
                m_optionBoxes[static_cast<size_t>(place.option)]->Move(place.x, place.y);
            }
            m_namingBox->Move(17, 160);
            m_repeatBox->Move(17, 178);
            break;
        case kModeNameEntry:
            m_recordWithNameButton->Move(162, 5);
            m_nameEdit->Move(7, 8);
            // Lets the user type the name at once, without clicking the field.
            g_windowMgr.SetFocusEdit(m_nameEdit);
            break;
        default:
            break;
    }
    SendMsg(this, kMsgRedrawAll);
}

void UIReplayRECControlWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    FillRoundBox(0, 0, m_width, kBarHeight, 0xF5B899);
    // The four frames nest: each starts one pixel further in and is two pixels smaller both ways
    // than the one before.
    DrawRoundBox(0, 0, m_width, kBarHeight, 0x945A63);
    DrawRoundBox(1, 1, m_width - 2, kBarHeight - 2, 0xF7C6AD);
    DrawRoundBox(2, 2, m_width - 4, kBarHeight - 4, 0xFFFFFF);
    DrawRoundBox(3, 3, m_width - 6, kBarHeight - 6, 0xAD7B84);
    // The panel below the bar exists in options mode alone.
    if (m_mode != kModeOptions) return;
    FillBox(0, kBarHeight, m_width, m_height - kBarHeight, 0xDEDEDE);
    FillBox(4, 38, m_width - 8, 95, 0xFFFFFF);
    FillBox(4, 138, m_width - 8, 57, 0xFFFFFF);
    DrawOutlinedText(10, 42, MsgStr(kMsgOptionsHeading), 0, 0x7F3C00, 0xFFFFFF, 0, 12, 0, 0);
    DrawOutlinedText(10, 142, MsgStr(kMsgFileHeading), 0, 0x7F3C00, 0xFFFFFF, 0, 12, 0, 0);
}

intptr_t UIReplayRECControlWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2,
                                        intptr_t a3, intptr_t a4) {
    switch (message) {
        case kWndMsgCommand:
            HandleCommand(sender, static_cast<int32_t>(a1), a2);
            return 0;
        case kMsgPlacement:
            // For this message a1 carries a pointer to the placement record.
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        case kMsgRedrawAll:
            InvalidateAll();
            return 0;
        case kMsgStoreWindowPosition: {
            // The position is kept in the recorder object, apart from the placement record that
            // SaveInfo fills.
            CReplayMgr& recorder = CReplayMgr::GetInstance();
            recorder.m_windowX = m_x;
            recorder.m_windowY = m_y;
            return 0;
        }
        case kMsgRefreshRecordTime:
            RefreshRecordTime();
            return 0;
        case kMsgIgnored:
        case kMsgIgnored2:
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

// Keeps the pointer, not a copy, since SaveInfo writes through it later; the record has to live
// until then. A null record leaves the earlier one in use.
void UIReplayRECControlWnd::TakePlacement(WindowPlacement* record) {
    if (record == nullptr) return;
    m_placement = record;
    // Defaults have to be filled in before the record's position is used for the move.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

// Does nothing until a placement record has been received. The size saved is the current one, so
// it includes the panel if the options are open.
void UIReplayRECControlWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
    m_placement->w = m_width;
    m_placement->h = m_height;
}

void UIReplayRECControlWnd::SetMode(int32_t mode) {
    m_mode = mode;
    Layout();
}

void UIReplayRECControlWnd::HandleCommand(UIWindow* sender, int32_t childId, intptr_t state) {
    switch (childId) {
        case kRecordId:
            // With file naming off, recording starts at once; otherwise the name is asked for
            // first and RecordWithName starts it.
            if (CReplayFileMgr::GetInstance().m_useFileName == 0) {
                // m_mode already says recording when the start message goes out; Layout follows
                // and sets the refresh time.
                m_mode = kModeRecording;
                RecorderSendToCurrentMode(kModeMsgStartRecording);
                Layout();
            } else {
                SetMode(kModeNameEntry);
            }
            break;
        case kStopId:
            SetMode(kModeReady);
            RecorderSendToCurrentMode(kModeMsgStopRecording);
            break;
        case kRecordWithNameId:
            RecordWithName();
            break;
        case kOptionsId:
            SetMode(kModeOptions);
            break;
        case kOptionsCloseId:
            SetMode(kModeReady);
            break;
        case kCloseId:
            m_mode = kModeReady;
            // Nothing after this call may touch the window, as it may be gone by then.
            g_windowMgr.DeleteWindow(kRecWindowId);
            break;
        case kCheckBoxId:
            // For check boxes a2 carries the new tick state.
            OnCheckBox(sender, state != 0);
            break;
        default:
            break;
    }
}

// Checks the typed name, hands it over and asks for the recording. A refused name leaves the
// layout and the text as they are, so the user can correct it.
void UIReplayRECControlWnd::RecordWithName() {
    const char* text = m_nameEdit->GetText();
    // A null text is treated like an empty one, since a std::string cannot be built from null.
    const std::string name = text != nullptr ? text : "";
    if (name.empty()) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNameMissing), 0);
        return;
    }
    if (UIEditCtrl::HasItemLinkTag(name)) {
        g_windowMgr.ModalMsgBox(MsgStr(kMsgNameHasItemLink), 0);
        return;
    }
    // The name has to be set before the start message, so that it is in place when recording
    // begins.
    CReplayFileMgr::GetInstance().SetFileName(name);
    g_windowMgr.SetFocusEdit(nullptr);
    // The field is emptied whether or not the recording then starts.
    m_nameEdit->SetText("");
    RecorderSendToCurrentMode(kModeMsgStartRecording);
    // A recorder still live could not start: the name stays asked for.
    if (CReplayMgr::GetInstance().m_mode != CReplayMgr::kModeLive) SetMode(kModeRecording);
}

// The boxes share one child id, so the sender's address tells them apart; a null sender matches
// none. The two file settings take effect at once, without a confirming step.
void UIReplayRECControlWnd::OnCheckBox(UIWindow* sender, bool ticked) {
    CReplayFileMgr& files = CReplayFileMgr::GetInstance();
    if (sender != nullptr && sender == m_namingBox) {
        files.m_useFileName = ticked ? 1 : 0;
        m_useFileName = files.m_useFileName;
        return;
    }
    if (sender != nullptr && sender == m_repeatBox) {
        files.m_checkRepeat = ticked ? 1 : 0;
        m_checkRepeat = files.m_checkRepeat;
        return;
    }
    for (int32_t option = 0; option < kOptionCount; ++option) {
        if (sender != nullptr && sender == m_optionBoxes[static_cast<size_t>(option)]) {
            OnOptionBox(option, ticked);
            // Sent after OnOptionBox, so the recorder gets the linked changes together with the
            // clicked one.
            CReplayMgr::GetInstance().SetRecordOptions(m_options.data(), m_options.size());
            return;
        }
    }
}

// Changes the stored value and the visible tick together, which keeps the two from drifting apart.
void UIReplayRECControlWnd::SetOption(int32_t option, bool ticked) {
    m_options[static_cast<size_t>(option)] = ticked ? 1 : 0;
    m_optionBoxes[static_cast<size_t>(option)]->SetCheckSilent(ticked ? 1 : 0);
}

// Clicks keep two rules: no other option is on without Basicinfo, and ALL is off once any option
// is off. Starting with all off, a tick on Item also ticks Basicinfo. Starting with all on,
// clearing Item clears ALL too and leaves the rest.
void UIReplayRECControlWnd::OnOptionBox(int32_t option, bool ticked) {
    if (option == kAllOption) {
        // Clearing ALL changes nothing else, and ticking the options one by one does not tick ALL.
        if (ticked) {
            for (int32_t other = 0; other < kAllOption; ++other) SetOption(other, true);
        }
    } else if (option == kBasicInfoOption) {
        if (!ticked) {
            // Runs to the end of the list, so ALL and the hidden boxes are cleared as well.
            for (int32_t other = kBasicInfoOption + 1; other < kOptionCount; ++other) SetOption(other, false);
        }
    } else {
        if (ticked && m_optionBoxes[kBasicInfoOption]->m_state == 0) SetOption(kBasicInfoOption, true);
        if (!ticked && m_optionBoxes[kAllOption]->m_state == 1) SetOption(kAllOption, false);
    }
    // The clicked box already shows its new state, so only the stored value is left to set.
    m_options[static_cast<size_t>(option)] = ticked ? 1 : 0;
}

void UIReplayRECControlWnd::ShowIndicatorFrame(int32_t frame) {
    // Stops before the last picture, which is the options panel's. A frame passed in must lie
    // below it to be hidden again by the next call.
    for (int32_t other = 0; other < kIndicatorFrames - 1; ++other) {
        m_indicator[static_cast<size_t>(other)]->Move(kRecorderHiddenX, kRecorderHiddenY);
    }
    m_indicator[static_cast<size_t>(frame)]->Move(6, 5);
}

void UIReplayRECControlWnd::RefreshRecordTime() {
    const uint32_t now = RecorderNow();
    // Four pictures take a quarter of a second each: a tick of 12600 leaves 600, and 600 / 250
    // picks frame 2. This happens on every call, ahead of the slower text update.
    ShowIndicatorFrame(static_cast<int32_t>(now % 1000 / 250));
    if (now - m_lastTimeRefresh <= kTimeRefreshMs) return;
    // The time comes from the recorder's start tick, not from counting refreshes, so late or
    // missed messages add no error.
    const uint32_t seconds = (now - CReplayMgr::GetInstance().GetStartTick()) / 1000;
    char text[100];
    // 3725 seconds give "001:02:05". Hours grow past three digits if needed, with ample room in
    // the buffer.
    std::snprintf(text, sizeof text, "%03u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    m_timeLabel->SetTextWithEllipsis(text);
    InvalidateAll();
    m_lastTimeRefresh = now;
}
