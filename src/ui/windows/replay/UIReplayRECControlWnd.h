#pragma once

#include <array>
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIReplayButton;
class UIStaticBitmap;
class UIStaticText;
class WindowPlacement;

// The recording bar (window 198): start and stop a replay recording, the
// elapsed time with a blinking indicator, an options panel that chooses
// what the recording holds, and the file name asked before recording when
// the user names the files.
class UIReplayRECControlWnd : public UIFrameWnd {
public:
    enum Mode : int32_t {
        kModeReady = 0,
        kModeRecording = 1,
        kModeOptions = 2,
        kModeNameEntry = 3,
    };

    // Child ids.
    static constexpr int32_t kRecordId = 405;
    static constexpr int32_t kStopId = 406;
    static constexpr int32_t kRecordWithNameId = 407;
    static constexpr int32_t kOptionsId = 408;
    static constexpr int32_t kOptionsCloseId = 409;
    static constexpr int32_t kCloseId = 410;
    static constexpr int32_t kCheckBoxId = 198;

    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgRedrawAll = 60;
    static constexpr int32_t kMsgStoreWindowPosition = 87;
    static constexpr int32_t kMsgRefreshRecordTime = 116;
    static constexpr int32_t kMsgIgnored = 123;
    static constexpr int32_t kMsgIgnored2 = 236;

    // Current-mode messages.
    static constexpr int kModeMsgStartRecording = 274;
    static constexpr int kModeMsgStopRecording = 275;

    // Texts.
    static constexpr int32_t kMsgPanelTitle = 1971;
    static constexpr int32_t kMsgNameMissing = 1972;
    static constexpr int32_t kMsgOptionsHeading = 1973;
    static constexpr int32_t kMsgFileHeading = 1974;
    static constexpr int32_t kMsgFirstToolTip = 1977;
    static constexpr int32_t kMsgNameHasItemLink = 2812;

    static constexpr int32_t kOptionCount = 10;
    static constexpr int32_t kIndicatorFrames = 5;
    static constexpr int32_t kBarHeight = 34;
    static constexpr int32_t kPanelHeight = 200;
    static constexpr int32_t kWidth = 194;
    static constexpr int32_t kNameMaxLength = 80;
    // The elapsed time is rewritten at most this often (ms).
    static constexpr uint32_t kTimeRefreshMs = 200;

    explicit UIReplayRECControlWnd(int32_t mode);
    ~UIReplayRECControlWnd() override;

    bool WantsFullRedraw() override;
    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Shows the children of the current mode (every other one goes out of
    // sight) and sizes the window for it.
    void Layout();
    // Steps the indicator and, at most every 200 ms, the elapsed time.
    void RefreshRecordTime();

    int32_t GetMode() const { return m_mode; }

    // The option labels, in the order of the recorder's option flags.
    static const char* OptionLabel(int32_t option);

    int32_t m_mode = kModeReady;
    uint32_t m_lastTimeRefresh = 0;
    std::array<uint8_t, kOptionCount> m_options{};
    uint8_t m_useFileName = 0;
    uint8_t m_checkRepeat = 0;
    WindowPlacement* m_placement = nullptr;  // not owned; lives in the manager's layout

    UIReplayButton* m_recordButton = nullptr;  // children: freed with the window
    UIReplayButton* m_stopButton = nullptr;
    UIBitmapButton* m_recordWithNameButton = nullptr;
    UIBitmapButton* m_optionsButton = nullptr;
    UIBitmapButton* m_optionsCloseButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::array<UIStaticBitmap*, kIndicatorFrames> m_indicator{};
    UIStaticText* m_timeLabel = nullptr;
    UIStaticText* m_panelTitle = nullptr;
    std::array<UICheckBox*, kOptionCount> m_optionBoxes{};
    UICheckBox* m_namingBox = nullptr;
    UICheckBox* m_repeatBox = nullptr;
    UIEditCtrl* m_nameEdit = nullptr;

private:
    void HandleCommand(UIWindow* sender, int32_t childId, intptr_t state);
    void RecordWithName();
    void SetMode(int32_t mode);
    void TakePlacement(WindowPlacement* record);
    void OnCheckBox(UIWindow* sender, bool ticked);
    void OnOptionBox(int32_t option, bool ticked);
    void SetOption(int32_t option, bool ticked);
    void ShowIndicatorFrame(int32_t frame);
};
