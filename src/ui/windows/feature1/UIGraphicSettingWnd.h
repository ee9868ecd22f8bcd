#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBasicButton;
class UIBitmapButton;
class UICheckBox;
class UINoneVisibleButton;
class UIScrollBar;
class UITabControl;
class WindowPlacement;

// The option window (window 305). The first tab holds the switches the chat
// commands also toggle, the music and effect volumes and the skin; they take
// effect at once. The second tab chooses the rendering device, the screen
// mode, full screen, sprite and texture quality, trilinear filtering and the
// exclusive mouse; Apply takes quality, filtering and mouse at once and the
// device, mode and full screen by quitting, so that the next start uses them.
class UIGraphicSettingWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 305;
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 350;
    static constexpr int32_t kOptionCheckCount = 10;

    // Control ids.
    static constexpr int32_t kCheckBoxId = 198;
    static constexpr int32_t kSkinButtonId = 253;
    static constexpr int32_t kApplyButtonId = 256;
    static constexpr int32_t kResetButtonId = 348;
    static constexpr int32_t kCommandListButtonId = 495;
    static constexpr int32_t kDeviceButtonId = 499;
    static constexpr int32_t kModeButtonId = 500;

    // Messages.
    static constexpr int32_t kMsgClick = 6;
    static constexpr int32_t kMsgScrollBy = 8;
    static constexpr int32_t kMsgScrollDown = 11;
    static constexpr int32_t kMsgScrollUp = 12;
    static constexpr int32_t kMsgTabSelected = 22;
    static constexpr int32_t kMsgOptionsChanged = 23;
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgListChoice = 39;
    static constexpr int32_t kMsgRedraw = 60;

    // The Apply button's change levels.
    static constexpr int32_t kNoChange = 0;
    static constexpr int32_t kChangeAppliedNow = 1;
    static constexpr int32_t kChangeNeedsRestart = 2;

    // One listed screen mode.
    struct ModeEntry {
        int32_t width = 0;
        int32_t height = 0;
        int32_t bitsPerPixel = 0;
    };

    UIGraphicSettingWnd();
    ~UIGraphicSettingWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Lists the hardware devices' modes of the selected device; sets the mode
    // index (and the saved mode index) to the current screen mode's entry.
    void BuildModeList();
    // The change level of the display tab; moves the Apply button onto the
    // window for levels 1 and 2, off it for 0.
    int32_t UpdateApplyButton();
    // Sets the check boxes and bars from the options (their normal setters,
    // so each switch is written again with its effect).
    void LoadOptionStates();
    void LayoutTab();

    std::vector<std::string> m_deviceNames;
    std::vector<std::string> m_modeTexts;
    std::vector<ModeEntry> m_modes;
    int32_t m_deviceIndex = 0;
    int32_t m_modeIndex = 0;
    std::string m_deviceName;
    std::array<uint8_t, 16> m_deviceGuid{};
    std::array<uint8_t, 16> m_driverGuid{};
    WindowPlacement* m_placement = nullptr;
    int32_t m_tab = 0;
    // The button whose drop-down list is open (the list reports to this window).
    int32_t m_listButtonId = 0;

    UITabControl* m_tabControl = nullptr;
    UIBitmapButton* m_resetButton = nullptr;
    UIBitmapButton* m_applyButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBasicButton* m_commandListButton = nullptr;
    UINoneVisibleButton* m_skinButton = nullptr;
    std::array<UICheckBox*, kOptionCheckCount> m_optionChecks{};
    UIScrollBar* m_musicVolumeBar = nullptr;
    UIScrollBar* m_effectVolumeBar = nullptr;
    UICheckBox* m_musicCheck = nullptr;
    UICheckBox* m_soundCheck = nullptr;
    UICheckBox* m_cameraDistanceCheck = nullptr;
    UICheckBox* m_emblemCheck = nullptr;
    UICheckBox* m_damageCheck = nullptr;
    UICheckBox* m_mapNameCheck = nullptr;
    UINoneVisibleButton* m_deviceButton = nullptr;
    UINoneVisibleButton* m_modeButton = nullptr;
    int32_t m_spriteMode = 0;
    UIScrollBar* m_spriteBar = nullptr;
    int32_t m_textureMode = 0;
    UIScrollBar* m_textureBar = nullptr;
    UICheckBox* m_fullScreenCheck = nullptr;
    UICheckBox* m_mouseExclusiveCheck = nullptr;
    UICheckBox* m_trilinearCheck = nullptr;

private:
    void MakeButtons();
    void MakeOptionControls();
    void MakeDisplayControls();
    void LayoutOptionsTab();
    void LayoutDisplayTab();
    void HideOptionsTab();
    void HideDisplayTab();

    void OnClick(UIWindow* sender, int32_t id, int32_t state);
    void OnCheckBox(UIWindow* sender, int32_t state);
    void OnOptionCheck(int32_t box, int32_t state);
    void OnEmblemCheck(int32_t state);
    intptr_t OnScroll(UIWindow* sender, int32_t amount);
    void OnListChoice(int32_t index);
    void OpenList(int32_t buttonId);
    void ToggleCommandList();
    void Apply();
    void ApplyRestartChanges();
    void ApplyImmediateChanges();
    void Reset();

    void DrawOptionsTab();
    void DrawDisplayTab();
    void DrawChoiceBox(const UIWindow* button, const std::string& text);
    void DrawLabel(int32_t x, int32_t y, int32_t message);
};
