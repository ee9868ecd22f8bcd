/*
 * Shows game options on one tab and display settings on the other, with controls that are created
 * once in OnCreate and then moved into or out of view. SendMsg receives clicks, scrolling, tab
 * changes and list choices and passes them to the handlers. Changes on the options tab go straight
 * to the client state, the sound manager or the skin manager. Display settings, apart from the
 * emblem box, stay pending in members and check box states until Apply. UpdateApplyButton compares
 * these pending values with the client state, and its result decides whether Apply changes things
 * now or ends the session for a restart.
 */
#include "ui/windows/feature1/UIGraphicSettingWnd.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ClientOptions.h"
#include "ui/windows/feature1/DisplayDeviceEnum.h"
#include "app/CClientState.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "app/LaunchSettings.h"
#include "app/SetupSettings.h"
#include "framework/CSoundMgr.h"
#include "mode/CGameMode.h"
#include "net/CMorConnection.h"
#include "resource/SpriteHalving.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/basic/UIComboBoxWnd.h"
#include "world/CMapEnvironment.h"

namespace {

constexpr int32_t kSettingsCommandListWnd = 112;
constexpr int32_t kSettingsComboBoxWnd = UIComboBoxWnd::kWindowId;
constexpr int32_t kSettingsListMsgAddItem = 31;
constexpr int32_t kSettingsListMsgSelectRow = 40;
constexpr int32_t kSettingsListMsgSetOwner = 83;
constexpr int32_t kSettingsListItemHeight = 16;
constexpr int32_t kSettingsListMostHeight = 80;
constexpr int32_t kSettingsChoiceBoxWidth = 181;
constexpr int32_t kSettingsChoiceBoxHeight = 16;
constexpr int32_t kSettingsBarLength = 181;
// Controls of the inactive tab are parked at this x and y instead of being destroyed, so they keep
// their state while out of view.
constexpr int32_t kSettingsOffWindow = -200;
constexpr int32_t kSettingsMaxVolume = 127;
constexpr int32_t kSettingsMaxQuality = 2;
constexpr int32_t kSettingsAnswerYes = 172;
constexpr int32_t kSettingsAnswerNo = 173;
constexpr int32_t kSettingsYesNoBox = 2;
constexpr uint32_t kSettingsEmblemNoticeColour = 0x64FFFF;

// Texts of the message table.
constexpr int32_t kSettingsMsgOptionsTab = 3163;
constexpr int32_t kSettingsMsgDisplayTab = 3164;
constexpr int32_t kSettingsMsgResetTip = 3165;
constexpr int32_t kSettingsMsgAskReset = 3166;
constexpr int32_t kSettingsMsgAskApplyNow = 3167;
constexpr int32_t kSettingsMsgAskRestart = 3168;
constexpr int32_t kSettingsMsgCommandList = 3195;
constexpr int32_t kSettingsMsgSkinTip = 3091;
constexpr int32_t kSettingsMsgDefaultSkin = 3090;
constexpr int32_t kSettingsMsgOn = 3089;
constexpr int32_t kSettingsMsgDamage = 3576;
constexpr int32_t kSettingsMsgMapName = 3577;
constexpr int32_t kSettingsMsgDeviceTip = 3175;
constexpr int32_t kSettingsMsgModeTip = 3176;
constexpr int32_t kSettingsMsgFullScreen = 3177;
constexpr int32_t kSettingsMsgMouseExclusive = 3178;
constexpr int32_t kSettingsMsgTrilinear = 1998;
constexpr int32_t kSettingsMsgEmblemOn = 3527;
constexpr int32_t kSettingsMsgEmblemOff = 3528;

// One options check box: its width, its label in the message table, and the name and fallback that
// Reset uses to look up its default. The row position is the box number in
// SettingsReadOptionSwitch, SettingsWriteOptionSwitch, OnOptionCheck and LayoutOptionsTab, so
// reordering rows means changing those too.
struct SettingsOptionCheckRow {
    int32_t width;
    int32_t label;
    const char* resetName;
    int32_t resetFallback;
};

// Check boxes 1 to 10 of the options tab.
constexpr SettingsOptionCheckRow kSettingsOptionCheckRows[UIGraphicSettingWnd::kOptionCheckCount] = {
    {48, 1999, "/snap", 0},     {48, 2000, "/skillsnap", 0}, {48, 2001, "/itemsnap", 0},
    {48, 3169, "/fog", 1},      {90, 3170, "/aura", 1},      {80, 3171, "/aura2", 0},
    {48, 3172, "/effect", 1},   {70, 3173, "/lightmap", 1},  {48, 2002, "/noctrl", 1},
    {60, 3174, "/noshift", 0},
};

// The switch behind options check box `box` (0-based), as the box shows it.
int32_t SettingsReadOptionSwitch(int32_t box) {
    // Boxes 4 and 5 show the opposite of what is stored: m_aura == 0 appears as a ticked box.
    // SettingsWriteOptionSwitch has to mirror this, or a box would flip each time the states are
    // loaded again.
    CClientState& state = GetClientState();
    switch (box) {
        case 0:
            return state.m_monsterSnapOn_NoSkill;
        case 1:
            return state.m_monsterSnapOn_Skill;
        case 2:
            return state.m_isItemSnap;
        case 3:
            return state.m_fog;
        case 4:
            return state.m_aura == 0 ? 1 : 0;
        case 5:
            return state.m_aura2 == 0 ? 1 : 0;
        case 6:
            return state.m_isEffectOn;
        case 7:
            return GetClientOptions().lightmap;
        case 8:
            return state.m_isNoCtrl;
        case 9:
            return state.m_noShift;
        default:
            return 0;
    }
}

// Stores the switch of box `box` from its shown state.
void SettingsWriteOptionSwitch(int32_t box, int32_t shown) {
    CClientState& state = GetClientState();
    // Reduced to 0 or 1 first, because the aura cases compute 1 - on; a shown state of 2 would
    // otherwise be stored as -1.
    const int32_t on = shown != 0 ? 1 : 0;
    switch (box) {
        case 0:
            state.m_monsterSnapOn_NoSkill = on;
            break;
        case 1:
            state.m_monsterSnapOn_Skill = on;
            break;
        case 2:
            state.m_isItemSnap = on;
            break;
        case 3:
            state.m_fog = on;
            break;
        case 4:
            state.m_aura = 1 - on;
            break;
        case 5:
            state.m_aura2 = 1 - on;
            break;
        case 6:
            state.m_isEffectOn = on;
            break;
        case 7:
            GetClientOptions().lightmap = on;
            break;
        case 8:
            state.m_isNoCtrl = on;
            break;
        case 9:
            state.m_noShift = on;
            break;
        default:
            break;
    }
}

CGameMode* SettingsRunningGameMode() { return dynamic_cast<CGameMode*>(g_modeHost.GetGameMode()); }

// The fog of the current map: its settings were read when the map was
// entered, so switching it on only needs the map to have fog.
void SettingsApplyFogSwitch(bool on) {
    if (g_renderer == nullptr) return;
    CGameMode* game = SettingsRunningGameMode();
    // Stays 0 when fog is being switched off or no game mode is running, so the renderer then gets
    // fog off. With a running game, the lookup by world name decides whether the map has fog.
    int32_t found = 0;
    if (on && game != nullptr) GetClientState().GetFogParameters(game->GetWorldName().c_str(), &found);
    g_renderer->SetFog(on && found != 0 ? 1 : 0);
}

UIBitmapButton* SettingsMakeImageButton(const char* name, int32_t id) {
    const std::string base = std::string("유저인터페이스\\") + name;
    auto* button = new UIBitmapButton();
    // The three images are set before Create, because the button takes its size from the largest
    // bitmap width and height found so far. The caller still has to place the button and add it as
    // a child.
    button->SetBitmapName((base + ".bmp").c_str(), 0);
    button->SetBitmapName((base + "_a.bmp").c_str(), 1);
    button->SetBitmapName((base + "_b.bmp").c_str(), 2);
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->m_id = id;
    return button;
}

// Makes the click area over a choice field. It shares its width with the list that OpenList drops
// below it, so the two line up.
UINoneVisibleButton* SettingsMakeChoiceButton(int32_t id, int32_t toolTip) {
    auto* button = new UINoneVisibleButton();
    button->Create(kSettingsChoiceBoxWidth, kSettingsChoiceBoxHeight);
    button->m_id = id;
    button->SetToolTip(MsgStr(toolTip));
    return button;
}

UIScrollBar* SettingsMakeBar(int32_t maximum, int32_t total, int32_t position) {
    auto* bar = new UIScrollBar();
    bar->Create(0, 0, UIScrollBar::kHorizontal, kSettingsBarLength);
    // The callers pass maximum + 1 as the total, because position 0 counts as well: volumes 0 to
    // 127 make 128 positions, qualities 0 to 2 make 3.
    bar->SetRange(maximum, 1, total);
    bar->SetPos(position);
    return bar;
}

int32_t SettingsClamp(int32_t value, int32_t most) { return std::clamp(value, 0, most); }

}  // namespace

UIGraphicSettingWnd::UIGraphicSettingWnd() { m_id = kWindowId; }

UIGraphicSettingWnd::~UIGraphicSettingWnd() = default;

void UIGraphicSettingWnd::SaveInfo() {
    // The placement arrives through kMsgPlacement; until then there is nowhere to store the
    // rectangle.
    if (m_placement == nullptr) return;
    m_placement->SetRect({m_x, m_y, m_width, m_height});
}

void UIGraphicSettingWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) {
    MakeBaseButton();
    MakeCloseButton("Alt+D", 0);
    CClientState& state = GetClientState();
    m_deviceNames.clear();
    // Despite its name, m_deviceCount is used as the index of the chosen device. It has to be
    // copied before BuildModeList, which picks the device by m_deviceIndex.
    m_deviceIndex = state.m_deviceCount;
    const DisplayDeviceInfo* devices = GetDisplayDeviceTable();
    for (int32_t index = 0; index < GetUsableDisplayDeviceCount(); ++index) {
        // Devices without hardware support are left out, so a row in this list equals the
        // hardware-only count that BuildModeList uses. Both loops must skip the same entries, or
        // choosing a name would select another device.
        if (devices[index].hardware != 0) m_deviceNames.emplace_back(devices[index].description.data());
    }
    m_modeIndex = state.m_modeCount;
    BuildModeList();

    // The order matters: LoadOptionStates and LayoutTab use the control pointers without null
    // checks, so the three Make methods have to run first.
    MakeButtons();
    MakeOptionControls();
    MakeDisplayControls();
    LoadOptionStates();
    LayoutTab();
}

void UIGraphicSettingWnd::MakeButtons() {
    m_tabControl = new UITabControl();
    UITabControl::Style style;
    style.orientation = UITabControl::kHorizontalTop;
    style.thickness = 17;
    style.margin = 20;
    style.equalExtents = 1;
    m_tabControl->Create(style);
    m_tabControl->AddTab(MsgStr(kSettingsMsgOptionsTab));
    m_tabControl->AddTab(MsgStr(kSettingsMsgDisplayTab));
    m_tabControl->Move(0, 17);
    AddChild(m_tabControl);

    m_resetButton = SettingsMakeImageButton("btn_reset", kResetButtonId);
    m_resetButton->SetToolTip(MsgStr(kSettingsMsgResetTip));
    AddChild(m_resetButton);
    m_applyButton = SettingsMakeImageButton("btn_apply", kApplyButtonId);
    AddChild(m_applyButton);
    m_closeButton = SettingsMakeImageButton("btn_close", kCloseButtonId);
    // The close button gets its place once and stays visible on both tabs. UpdateApplyButton
    // positions the Apply button relative to it.
    m_closeButton->Move(m_width - m_closeButton->m_width - 10, m_height - m_closeButton->m_height - 3);
    AddChild(m_closeButton);

    m_commandListButton = new UIBasicButton();
    m_commandListButton->Create(UIBasicButton::kDefaultHeight, UIBasicButton::kDefaultHeight);
    // The button is as wide as its translated caption plus 10 pixels, so a longer text in the
    // message table widens it.
    m_commandListButton->SetText(GetTextWidth(MsgStr(kSettingsMsgCommandList), 0, 0, 12, 0, 0) + 10, MsgStr(kSettingsMsgCommandList));
    m_commandListButton->m_id = kCommandListButtonId;
    AddChild(m_commandListButton);

    m_skinButton = SettingsMakeChoiceButton(kSkinButtonId, kSettingsMsgSkinTip);
    AddChild(m_skinButton);
}

void UIGraphicSettingWnd::MakeOptionControls() {
    // The boxes start unticked here and get their real state from LoadOptionStates, which OnCreate
    // calls after the controls exist.
    for (int32_t box = 0; box < kOptionCheckCount; ++box) {
        const SettingsOptionCheckRow& row = kSettingsOptionCheckRows[box];
        m_optionChecks[static_cast<size_t>(box)] =
            MakeCheckBox(kCheckBoxId, row.width, 12, MsgStr(row.label), 0, 0, 0, nullptr);
    }
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // The music volume is read through a static function and needs no sound manager object, unlike
    // the effect volume below, which falls back to 0 without one.
    m_musicVolumeBar = SettingsMakeBar(kSettingsMaxVolume, kSettingsMaxVolume + 1, CSoundMgr::GetBgmVolume());
    AddChild(m_musicVolumeBar);
    m_effectVolumeBar = SettingsMakeBar(kSettingsMaxVolume, kSettingsMaxVolume + 1, sound != nullptr ? sound->GetEffectVolume() : 0);
    AddChild(m_effectVolumeBar);
    m_musicCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgOn), 0, 0, 0, nullptr);
    m_soundCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgOn), 0, 0, 0, nullptr);
    m_cameraDistanceCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgOn), 0, 0, 0, nullptr);
    m_emblemCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgOn), 0, 0, 0, nullptr);
    m_damageCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgDamage), 0, 0, 0, nullptr);
    m_mapNameCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgMapName), 0, 0, 0, nullptr);
}

void UIGraphicSettingWnd::MakeDisplayControls() {
    const CClientState& state = GetClientState();
    m_deviceButton = SettingsMakeChoiceButton(kDeviceButtonId, kSettingsMsgDeviceTip);
    AddChild(m_deviceButton);
    m_modeButton = SettingsMakeChoiceButton(kModeButtonId, kSettingsMsgModeTip);
    AddChild(m_modeButton);
    // m_spriteMode and m_textureMode are working copies. The bars change these, and the client
    // state follows only in ApplyImmediateChanges, which is how UpdateApplyButton can tell that
    // something is pending.
    m_spriteMode = SettingsClamp(state.m_spriteMode, kSettingsMaxQuality);
    m_spriteBar = SettingsMakeBar(kSettingsMaxQuality, kSettingsMaxQuality + 1, m_spriteMode);
    AddChild(m_spriteBar);
    m_textureMode = SettingsClamp(state.m_textureMode, kSettingsMaxQuality);
    m_textureBar = SettingsMakeBar(kSettingsMaxQuality, kSettingsMaxQuality + 1, m_textureMode);
    AddChild(m_textureBar);
    // The three boxes below take their state from the client state at creation. LoadOptionStates
    // does not touch them, so a reset or an options message leaves pending display choices as they
    // are.
    m_fullScreenCheck =
        MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgFullScreen), 0, 0, state.m_isFullScreenMode != 0, nullptr);
    m_mouseExclusiveCheck =
        MakeCheckBox(kCheckBoxId, 80, 12, MsgStr(kSettingsMsgMouseExclusive), 0, 0, state.m_mouseExclusive != 0, nullptr);
    m_trilinearCheck = MakeCheckBox(kCheckBoxId, 60, 12, MsgStr(kSettingsMsgTrilinear), 0, 0, state.m_trilinear != 0, nullptr);
}

// Modes of 16 or 32 bits from 664 to 1440 pixels high and at most 2048 wide
// are offered (the 32-bit-only list of one Windows version has no
// counterpart here).
void UIGraphicSettingWnd::BuildModeList() {
    m_modeTexts.clear();
    m_modes.clear();
    CClientState& state = GetClientState();
    const DisplayDeviceInfo* devices = GetDisplayDeviceTable();
    int32_t hardwareIndex = 0;
    for (int32_t index = 0; index < GetUsableDisplayDeviceCount(); ++index) {
        const DisplayDeviceInfo& device = devices[index];
        if (device.hardware == 0) continue;
        // Counts hardware devices only and goes on until the chosen one is reached. With hardware
        // flags 0, 1, 1 in the table, device index 1 selects the third entry: the first is
        // skipped, the second counts as 0 and the third as 1.
        if (hardwareIndex++ != m_deviceIndex) continue;
        // The name and both identifiers are kept with the mode list, so that ApplyRestartChanges
        // can write them to the setup settings without searching the device table again.
        m_deviceName = device.description.data();
        m_deviceGuid = device.deviceGuid;
        m_driverGuid = device.driverGuid;
        for (const DisplayDeviceMode& mode : device.modes) {
            // For example, 1024 x 768 x 32 is listed, while 800 x 600 x 32 is not, as 600 is below
            // the least height.
            const bool listed = mode.height >= 664 && mode.height <= 1440 && mode.width <= 2048 &&
                                (mode.bitsPerPixel == 16 || mode.bitsPerPixel == 32);
            if (listed) {
                char text[48];
                std::snprintf(text, sizeof(text), "%d x %d x %d", mode.width, mode.height, mode.bitsPerPixel);
                m_modeTexts.emplace_back(text);
                // Pushed together with its text, so the row chosen in the drop-down list is also
                // the index into m_modes.
                m_modes.push_back({mode.width, mode.height, mode.bitsPerPixel});
            }
            if (mode.width == state.m_screenWidth && mode.height == state.m_screenHeight &&
                mode.bitsPerPixel == state.m_bitPerPixel) {
                m_modeIndex = static_cast<int32_t>(m_modes.size()) - 1;
                state.m_modeCount = m_modeIndex;
            }
        }
    }
}

// Works out how far the pending display settings differ from the client state and shows or parks
// the Apply button accordingly. A changed device, mode or full-screen box outranks the rest: with
// a new mode and a new texture quality the result is kChangeNeedsRestart. It has to be called
// after each change to a value compared here, or the button shows an outdated state.
int32_t UIGraphicSettingWnd::UpdateApplyButton() {
    const CClientState& state = GetClientState();
    int32_t level = kNoChange;
    if (m_deviceIndex != state.m_deviceCount || m_modeIndex != state.m_modeCount ||
        m_fullScreenCheck->m_state != (state.m_isFullScreenMode != 0 ? 1 : 0)) {
        level = kChangeNeedsRestart;
    } else if (m_spriteMode != state.m_spriteMode || m_textureMode != state.m_textureMode ||
               m_mouseExclusiveCheck->m_state != (state.m_mouseExclusive != 0 ? 1 : 0) ||
               m_trilinearCheck->m_state != state.m_trilinear) {
        level = kChangeAppliedNow;
    }
    if (level == kNoChange) {
        m_applyButton->Move(kSettingsOffWindow, kSettingsOffWindow);
    } else {
        // Sits 10 pixels to the left of the close button, on the same bottom margin of 3.
        m_applyButton->Move(m_closeButton->m_x - m_applyButton->m_width - 10,
                            m_height - m_applyButton->m_height - 3);
    }
    return level;
}

void UIGraphicSettingWnd::LoadOptionStates() {
    // Reads the switches back from where they are stored, so it also picks up changes made outside
    // this window. Reset and kMsgOptionsChanged rely on that to refresh the controls.
    for (int32_t box = 0; box < kOptionCheckCount; ++box)
        m_optionChecks[static_cast<size_t>(box)]->SetCheck(SettingsReadOptionSwitch(box));
    CSoundMgr* sound = CSoundMgr::GetInstance();
    m_musicVolumeBar->SetPos(CSoundMgr::GetBgmVolume());
    m_musicVolumeBar->Invalidate();
    m_effectVolumeBar->SetPos(sound != nullptr ? sound->GetEffectVolume() : 0);
    m_effectVolumeBar->Invalidate();
    // Without a sound manager both sound boxes are shown unticked.
    m_musicCheck->SetCheck(sound != nullptr && sound->IsBgmOn() ? 1 : 0);
    m_soundCheck->SetCheck(sound != nullptr && sound->IsEffectsOn() ? 1 : 0);
    const CClientState& state = GetClientState();
    m_cameraDistanceCheck->SetCheck(state.m_bFarOutdoorView != 0 ? 1 : 0);
    m_damageCheck->SetCheck(state.m_bExtendDamage != 0 ? 1 : 0);
    m_mapNameCheck->SetCheck(state.m_bShowMapName != 0 ? 1 : 0);
    m_emblemCheck->SetCheckSilent(state.m_msgKeyOption3526 != 0 ? 1 : 0);
    m_emblemCheck->Invalidate();
}

void UIGraphicSettingWnd::LayoutTab() {
    // The other tab's controls are parked before this tab's are placed, since both tabs use the
    // same area of the window. Tab 0 holds the options; another value shows the display tab.
    if (m_tab == 0) {
        HideDisplayTab();
        LayoutOptionsTab();
    } else {
        HideOptionsTab();
        LayoutDisplayTab();
    }
    Invalidate();
}

void UIGraphicSettingWnd::LayoutOptionsTab() {
    const int32_t bottomY = m_height - m_resetButton->m_height - 3;
    m_resetButton->Move(5, bottomY);
    m_commandListButton->Move(m_resetButton->m_x + m_resetButton->m_width + 5, bottomY);
    m_skinButton->Move(95, 43);
    const int32_t ax = 95;
    const int32_t ay = 79;
    // The first six boxes form two rows of three, 100 pixels apart across and 32 down. Box 4, for
    // instance, has column 1 and row 1 and lands at x 195, y 111.
    for (int32_t box = 0; box < 6; ++box)
        m_optionChecks[static_cast<size_t>(box)]->Move(ax + 100 * (box % 3), ay + (box < 3 ? 0 : 32));
    m_optionChecks[6]->Move(ax, ay + 50);
    m_optionChecks[7]->Move(ax + 100, ay + 50);
    m_damageCheck->Move(ax + 200, ay + 50);
    m_mapNameCheck->Move(ax, ay + 68);
    m_optionChecks[8]->Move(ax, ay + 96);
    m_optionChecks[9]->Move(ax + 100, ay + 96);
    m_musicVolumeBar->Move(ax + 50, ay + 128);
    m_effectVolumeBar->Move(ax + 50, ay + 160);
    // Placed from the bar's own width, so the box stays to the right of the bar if the bar length
    // changes.
    m_musicCheck->Move(ax + m_musicVolumeBar->m_width + 55, ay + 128);
    m_soundCheck->Move(ax + m_effectVolumeBar->m_width + 55, ay + 160);
    m_cameraDistanceCheck->Move(ax, ay + 192);
    // Apply belongs to the display tab only. Parking the button does not drop pending settings;
    // LayoutDisplayTab brings it back if some remain.
    m_applyButton->Move(kSettingsOffWindow, kSettingsOffWindow);
}

void UIGraphicSettingWnd::LayoutDisplayTab() {
    // The options tab parks the Apply button, so its place has to be worked out again from the
    // pending values whenever this tab appears.
    UpdateApplyButton();
    const int32_t bx = 150;
    const int32_t by = 43;
    m_deviceButton->Move(bx, by);
    m_modeButton->Move(bx, by + 32);
    m_spriteBar->Move(bx, by + 64);
    m_textureBar->Move(bx, by + 96);
    m_fullScreenCheck->Move(bx, by + 128);
    m_mouseExclusiveCheck->Move(bx, by + 160);
    m_trilinearCheck->Move(bx, by + 192);
    m_emblemCheck->Move(bx, by + 224);
}

void UIGraphicSettingWnd::HideOptionsTab() {
    // A control added to the options tab has to be listed here too, or it stays visible over the
    // display tab. The Apply button is missing because UpdateApplyButton places it.
    UIWindow* controls[] = {m_resetButton, m_commandListButton, m_skinButton,     m_damageCheck,
                            m_mapNameCheck, m_musicVolumeBar,   m_effectVolumeBar, m_musicCheck,
                            m_soundCheck,   m_cameraDistanceCheck};
    for (UIWindow* control : controls) control->Move(kSettingsOffWindow, kSettingsOffWindow);
    for (UICheckBox* box : m_optionChecks) box->Move(kSettingsOffWindow, kSettingsOffWindow);
}

void UIGraphicSettingWnd::HideDisplayTab() {
    // The counterpart for the display tab: new controls of that tab belong in this list.
    // LayoutOptionsTab parks the Apply button itself.
    UIWindow* controls[] = {m_deviceButton,     m_modeButton,          m_spriteBar,      m_textureBar,
                            m_fullScreenCheck, m_mouseExclusiveCheck, m_trilinearCheck, m_emblemCheck};
    for (UIWindow* control : controls) control->Move(kSettingsOffWindow, kSettingsOffWindow);
}

intptr_t UIGraphicSettingWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    switch (message) {
        case kMsgClick:
            OnClick(sender, static_cast<int32_t>(a1), static_cast<int32_t>(a2));
            return 0;
        case kMsgScrollBy:
            // The three scroll messages end in the same handler as a signed amount: kMsgScrollBy
            // brings its own, down is -1 and up is +1. The sender gets back the distance really
            // moved.
            return OnScroll(sender, static_cast<int32_t>(a1));
        case kMsgScrollDown:
            return OnScroll(sender, -1);
        case kMsgScrollUp:
            return OnScroll(sender, 1);
        case kMsgTabSelected:
            // Selecting the tab that is already open does nothing, which avoids a needless layout.
            if (static_cast<int32_t>(a1) != m_tab) {
                m_tab = static_cast<int32_t>(a1);
                LayoutTab();
            }
            return 0;
        case kMsgOptionsChanged:
            LoadOptionStates();
            return 0;
        case kMsgPlacement:
            // Only the pointer is kept, and SaveInfo writes through it later, so the placement
            // object has to stay alive until then. A null value detaches the window from its
            // placement.
            m_placement = reinterpret_cast<WindowPlacement*>(a1);
            if (m_placement != nullptr) {
                // An invalid rectangle is replaced by the default before it is used. Only the
                // position is taken over; the window keeps its size.
                if (!m_placement->IsValid()) m_placement->SetDefault();
                Move(m_placement->Rect().x, m_placement->Rect().y);
            }
            return 0;
        case kMsgListChoice:
            OnListChoice(static_cast<int32_t>(a1));
            return 0;
        case kMsgRedraw:
            Invalidate();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIGraphicSettingWnd::OnClick(UIWindow* sender, int32_t id, int32_t state) {
    switch (id) {
        case kCloseButtonId:
        case 170:
            g_windowMgr.DeleteWindow(kWindowId);
            return;
        case kCheckBoxId:
            // The box stores its switch first; the command list window, if open, is redrawn
            // afterwards.
            OnCheckBox(sender, state);
            if (UIWindow* commands = g_windowMgr.GetWindow(kSettingsCommandListWnd)) commands->Invalidate();
            return;
        case kSkinButtonId:
        case kDeviceButtonId:
        case kModeButtonId:
            OpenList(id);
            return;
        case kApplyButtonId:
            Apply();
            return;
        case kResetButtonId:
            Reset();
            return;
        case kCommandListButtonId:
            ToggleCommandList();
            return;
        default:
            return;
    }
}

void UIGraphicSettingWnd::OnCheckBox(UIWindow* sender, int32_t state) {
    // The check boxes share one id, so the sender pointer is what tells them apart. The ten table
    // boxes are tried first, then the single ones.
    for (int32_t box = 0; box < kOptionCheckCount; ++box) {
        if (sender == m_optionChecks[static_cast<size_t>(box)]) {
            OnOptionCheck(box, state);
            return;
        }
    }
    CSoundMgr* sound = CSoundMgr::GetInstance();
    CClientState& client = GetClientState();
    if (sender == m_musicCheck) {
        if (sound != nullptr) sound->SetBgmOn(state != 0);
        if (CGameMode* game = SettingsRunningGameMode()) game->SendMsg(CGameMode::kMsgMusicSwitched, 0, 0, 0);
    } else if (sender == m_soundCheck) {
        if (sound != nullptr) sound->SetEffectsOn(state != 0);
    } else if (sender == m_cameraDistanceCheck) {
        client.m_bFarOutdoorView = state != 0 ? 1 : 0;
        // The view distance is set along with the switch, so the stored camera limit matches the
        // box at once: 480 when ticked, 400 when not.
        client.m_camera.outdoorMaxViewDistance = state != 0 ? 480.0f : 400.0f;
    } else if (sender == m_emblemCheck) {
        OnEmblemCheck(state);
    } else if (sender == m_damageCheck) {
        client.m_bExtendDamage = state != 0 ? 1 : 0;
    } else if (sender == m_mapNameCheck) {
        client.m_bShowMapName = state != 0 ? 1 : 0;
    } else if (sender == m_fullScreenCheck || sender == m_mouseExclusiveCheck || sender == m_trilinearCheck) {
        // These three are not stored here. Their m_state is the pending value that
        // UpdateApplyButton compares and Apply writes.
        UpdateApplyButton();
        Invalidate();
    }
}

void UIGraphicSettingWnd::OnOptionCheck(int32_t box, int32_t state) {
    // The switch is stored before its follow-up work, so code called below already finds the new
    // value. Boxes without a case need nothing beyond the stored switch.
    SettingsWriteOptionSwitch(box, state);
    switch (box) {
        case 3:
            SettingsApplyFogSwitch(state != 0);
            return;
        case 4:
        case 5:
            if (CGameMode* game = SettingsRunningGameMode()) game->RefreshStateEffects();
            return;
        case 6: {
            // Outside a running game, or when the world name is null, an empty name is passed on
            // instead of a null pointer.
            const char* world = g_modeHost.GetGameMode() != nullptr ? g_modeHost.GetWorldName() : "";
            g_mapEnvironment.OnEffectOptionChanged(world != nullptr ? world : "", state != 0 ? 1 : 0);
            return;
        }
        case 7:
            // The map environment keeps the opposite sense: a ticked light map box gives
            // m_noLightmap = 0.
            g_mapEnvironment.m_noLightmap = state != 0 ? 0 : 1;
            return;
        default:
            return;
    }
}

void UIGraphicSettingWnd::OnEmblemCheck(int32_t state) {
    // Takes effect at once although the box sits on the display tab, so it is no part of the
    // UpdateApplyButton comparison. The chat window is asked for before the notice line is sent to
    // it.
    GetClientState().m_msgKeyOption3526 = state != 0 ? 1 : 0;
    g_windowMgr.SendMsg(UIWindowMgr::kMsgShowChatWnd, nullptr);
    g_windowMgr.SendMsg(UIWindowMgr::kMsgChatLine, MsgStr(state != 0 ? kSettingsMsgEmblemOn : kSettingsMsgEmblemOff),
                        kSettingsEmblemNoticeColour);
}

// Moves the bar that sent the message and returns the change left after clamping, not the
// requested one. With the volume at 120, an amount of 10 gives 127 and returns 7; at the upper end
// a further step returns 0. An unknown sender also gets 0.
intptr_t UIGraphicSettingWnd::OnScroll(UIWindow* sender, int32_t amount) {
    CSoundMgr* sound = CSoundMgr::GetInstance();
    int32_t before = 0;
    int32_t after = 0;
    if (sender == m_musicVolumeBar) {
        before = CSoundMgr::GetBgmVolume();
        after = SettingsClamp(before + amount, kSettingsMaxVolume);
        m_musicVolumeBar->SetPos(after);
        CSoundMgr::SetBgmVolume(after);
        // The fade volume is set along with the music volume, so both hold the same level after a
        // scroll.
        if (sound != nullptr) sound->SetBgmFadeVolume(after);
        m_musicVolumeBar->Invalidate();
    } else if (sender == m_effectVolumeBar) {
        before = sound != nullptr ? sound->GetEffectVolume() : 0;
        after = SettingsClamp(before + amount, kSettingsMaxVolume);
        m_effectVolumeBar->SetPos(after);
        if (sound != nullptr) {
            sound->SetEffectVolume(after);
            sound->Set3DEffectVolume(after);
        }
        m_effectVolumeBar->Invalidate();
    } else if (sender == m_spriteBar || sender == m_textureBar) {
        // A reference to the pending quality of the bar that was moved, so one branch serves both
        // bars. Assigning to it changes the member, which has to happen before UpdateApplyButton
        // compares it.
        int32_t& mode = sender == m_spriteBar ? m_spriteMode : m_textureMode;
        before = mode;
        after = SettingsClamp(before + amount, kSettingsMaxQuality);
        mode = after;
        static_cast<UIScrollBar*>(sender)->SetPos(after);
        UpdateApplyButton();
        sender->Invalidate();
    } else {
        return 0;
    }
    Invalidate();
    return after - before;
}

void UIGraphicSettingWnd::OpenList(int32_t buttonId) {
    // The skin, device and mode buttons share one combo box window, so a list left from an earlier
    // click is dropped before a new one is made.
    g_windowMgr.DeleteWindow(kSettingsComboBoxWnd);
    auto* list = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.MakeWindow(kSettingsComboBoxWnd));
    if (list == nullptr) return;
    // The choice comes back as a bare row number. OnListChoice needs this id to know whether the
    // row means a skin, a device or a mode.
    m_listButtonId = buttonId;
    std::vector<std::string> items;
    int32_t selected = 0;
    const UIWindow* button = m_skinButton;
    if (buttonId == kSkinButtonId) {
        CSkinMgr& skins = CSkinMgr::GetInstance();
        items.emplace_back(MsgStr(kSettingsMsgDefaultSkin));
        for (int32_t index = 0; index < skins.GetSkinCount(); ++index) items.push_back(skins.GetSkinName(index));
        // Row 0 is the default skin, so each skin sits one row below its own index: skin 2 is on
        // row 3. OnListChoice undoes this with index - 1.
        selected = skins.GetCurSkinIndex() + 1;
    } else if (buttonId == kDeviceButtonId) {
        items = m_deviceNames;
        selected = m_deviceIndex;
        button = m_deviceButton;
    } else {
        items = m_modeTexts;
        selected = m_modeIndex;
        button = m_modeButton;
    }
    // The list receives a raw pointer to each text. The strings in items do not move or change
    // during the loop, so the pointers are valid for these calls.
    for (const std::string& item : items) list->SendMsg(this, kSettingsListMsgAddItem, reinterpret_cast<intptr_t>(item.c_str()));
    list->SendMsg(this, kSettingsListMsgSelectRow, selected);
    // The skin list counts the default skin beside the skins: one row per item.
    const auto counted = static_cast<int32_t>(items.size());
    // The height follows the number of rows up to a limit: 3 items give 48 pixels, while 8 items
    // would need 128 and are held at 80.
    list->Resize(kSettingsChoiceBoxWidth, std::min(kSettingsListItemHeight * counted, kSettingsListMostHeight));
    // Names this window as the owner by its id, so it has to follow the creation of the list and
    // comes after the rows are filled in.
    list->SendMsg(this, kSettingsListMsgSetOwner, kWindowId);
    int32_t x = button->m_x;
    int32_t y = button->m_y;
    // The button position is relative to this window, while the list is a window of its own, so
    // the coordinates are converted first. The offset of 18 puts the list just under the 16 pixel
    // high button.
    GetGlobalCoor(x, y);
    list->Move(x + 1, y + 18);
}

void UIGraphicSettingWnd::OnListChoice(int32_t index) {
    // A choice counts only while the list window exists, since m_listButtonId still holds the last
    // button after the list is gone.
    if (g_windowMgr.GetWindow(kSettingsComboBoxWnd) == nullptr) return;
    switch (m_listButtonId) {
        case kSkinButtonId: {
            CSkinMgr& skins = CSkinMgr::GetInstance();
            if (index - 1 == skins.GetCurSkinIndex()) return;
            g_windowMgr.InvalidateAllWindows();
            skins.SetCurSkin(index - 1);
            return;
        }
        case kDeviceButtonId:
            if (index == m_deviceIndex) return;
            m_deviceIndex = index;
            // Another device has its own modes, so the list is rebuilt after m_deviceIndex is set.
            // The Apply button comes last, because BuildModeList can change m_modeIndex as well.
            BuildModeList();
            UpdateApplyButton();
            Invalidate();
            return;
        case kModeButtonId:
            if (index == m_modeIndex) return;
            m_modeIndex = index;
            UpdateApplyButton();
            Invalidate();
            return;
        default:
            return;
    }
}

void UIGraphicSettingWnd::ToggleCommandList() {
    if (g_windowMgr.GetWindow(kSettingsCommandListWnd) != nullptr) {
        g_windowMgr.DeleteWindow(kSettingsCommandListWnd);
    } else {
        g_windowMgr.MakeWindow(kSettingsCommandListWnd);
    }
}

void UIGraphicSettingWnd::Apply() {
    // Compared afresh rather than remembered from the last change. A setting that was changed and
    // then put back gives kNoChange, and nothing is asked or applied.
    const int32_t level = UpdateApplyButton();
    if (level == kChangeNeedsRestart) {
        ApplyRestartChanges();
    } else if (level == kChangeAppliedNow) {
        ApplyImmediateChanges();
    }
}

// Stores the device, mode and full-screen choice after a question, then ends the session. Of the
// answers only No stops it, and then the pending values stay as they are, with the Apply button
// still shown. Quality, filter and mouse settings are not written on this path.
void UIGraphicSettingWnd::ApplyRestartChanges() {
    if (g_windowMgr.ModalMsgBox(MsgStr(kSettingsMsgAskRestart), kSettingsYesNoBox, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                120) == kSettingsAnswerNo)
        return;
    CClientState& state = GetClientState();
    // m_modeIndex can lie outside the list, for instance when the chosen device offers no listed
    // mode and m_modes is empty. The check protects the access to m_modes below and leaves the
    // stored device and mode alone in that case.
    const bool modeValid = m_modeIndex >= 0 && m_modeIndex < static_cast<int32_t>(m_modes.size());
    if (modeValid && (m_deviceIndex != state.m_deviceCount || m_modeIndex != state.m_modeCount)) {
        state.m_deviceCount = m_deviceIndex;
        state.m_modeCount = m_modeIndex;
        SetupSettings& setup = GetSetupSettings();
        // Cut to one character less than kDeviceNameSize, which leaves room for a terminating zero
        // in a buffer of that size.
        setup.deviceName = m_deviceName.substr(0, kDeviceNameSize - 1);
        setup.guidDevice = m_deviceGuid;
        setup.guidDriver = m_driverGuid;
        const ModeEntry& mode = m_modes[static_cast<size_t>(m_modeIndex)];
        state.m_screenWidth = mode.width;
        state.m_screenHeight = mode.height;
        state.m_bitPerPixel = mode.bitsPerPixel;
    }
    // Stored outside the block above, because the full-screen box alone can be the reason for the
    // restart.
    state.m_isFullScreenMode = m_fullScreenCheck->m_state != 0 ? 1 : 0;
    // The restart flag is set before the connection is closed and the current mode is told to
    // quit, so it is in place by the time the program winds down.
    GetLaunchSettings().restartAfterGraphicsChange = true;
    if (CMorConnection* connection = CMorConnection::GetInstance()) connection->Disconnect();
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SendMsg(MM_QUIT, 0, 0, 0, 0);
}

void UIGraphicSettingWnd::ApplyImmediateChanges() {
    if (g_windowMgr.ModalMsgBox(MsgStr(kSettingsMsgAskApplyNow), kSettingsYesNoBox, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                120) == kSettingsAnswerNo)
        return;
    CClientState& state = GetClientState();
    state.m_spriteMode = m_spriteMode;
    // Quality 0 halves sprites in both directions, 1 halves only their height and 2 keeps them at
    // full size. SetSpriteHalving then receives the same two flags that were stored in the client
    // state.
    state.m_halfSpriteWidth = m_spriteMode == 0 ? 1 : 0;
    state.m_halfSpriteHeight = m_spriteMode <= 1 ? 1 : 0;
    SetSpriteHalving({state.m_halfSpriteWidth != 0, state.m_halfSpriteHeight != 0});
    state.m_textureMode = m_textureMode;
    // Lower quality means a larger divisor: 0 gives 4, 1 gives 2 and 2 gives 1.
    const int32_t divisor = m_textureMode == 0 ? 4 : (m_textureMode == 1 ? 2 : 1);
    // Compared before the stored divisor is overwritten on the next line; afterwards the two would
    // be equal and the textures would not be reloaded.
    const bool divisorChanged = divisor != state.m_textureSizeDivisor;
    state.m_textureSizeDivisor = divisor;
    CTextureCache& textures = CTextureCache::GetInstance();
    // The cache needs the new divisor before a reload, or the textures would be loaded with the
    // old one.
    textures.SetTextureDivisor(divisor);
    const int32_t trilinear = m_trilinearCheck->m_state != 0 ? 1 : 0;
    // Reloading is done once at most. A changed filter reloads the textures anyway and so covers a
    // changed divisor too; the second branch handles a divisor that changed alone. The option and
    // the mipmap flags are updated before the reload, so that it works with the new values.
    if (trilinear != state.m_trilinear) {
        state.m_trilinear = trilinear;
        GetClientOptions().trilinearFilter = trilinear;
        GetC3dDevice().UpdateMipmapFlags();
        textures.ReloadAllTextures();
    } else if (divisorChanged) {
        textures.ReloadAllTextures();
    }
    const uint8_t exclusive = m_mouseExclusiveCheck->m_state != 0 ? 1 : 0;
    if (exclusive != state.m_mouseExclusive) state.m_mouseExclusive = exclusive;
    // With the values stored, the comparison is run again, which takes the Apply button away once
    // nothing is pending.
    UpdateApplyButton();
    Invalidate();
}

void UIGraphicSettingWnd::Reset() {
    // Only a clear Yes goes on; closing the box with another result leaves the options untouched.
    if (g_windowMgr.ModalMsgBox(MsgStr(kSettingsMsgAskReset), kSettingsYesNoBox, 1, 0, 0, UIWindowMgr::kMessageBoxTitle, 280,
                                120) != kSettingsAnswerYes)
        return;
    g_windowMgr.InvalidateAllWindows();
    CSkinMgr::GetInstance().SetCurSkin(0);
    CClientState& state = GetClientState();
    for (int32_t box = 0; box < kOptionCheckCount; ++box) {
        const SettingsOptionCheckRow& row = kSettingsOptionCheckRows[box];
        const int32_t value = state.GetDefaultOptionValueInt(row.resetName, row.resetFallback);
        // The aura switches are stored inverted: the default is the stored value.
        const bool inverted = box == 4 || box == 5;
        // SettingsWriteOptionSwitch expects the shown state, so a stored default has to be turned
        // round for the aura boxes. If the default for "/aura2" is 0, the shown state is 1, and
        // the write function turns it back into a stored 0.
        SettingsWriteOptionSwitch(box, inverted ? (value != 0 ? 0 : 1) : value);
    }
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound != nullptr) {
        sound->SetBgmOn(state.GetDefaultOptionValueInt("/bgm", 1) != 0);
        // The running game is told after the music switch has its default, as it is after a click
        // on the music box.
        if (CGameMode* game = SettingsRunningGameMode()) game->SendMsg(CGameMode::kMsgMusicSwitched, 0, 0, 0);
        sound->SetEffectsOn(state.GetDefaultOptionValueInt("/sound", 1) != 0);
        if (sound->IsEffectsOn()) sound->SetButtonSoundOnly(false);
        const int32_t effectVolume = state.GetDefaultOptionValueInt("Effect_Volume", 100);
        sound->SetEffectVolume(effectVolume);
        // Both effect volumes get the same default, as OnScroll also sets them together.
        sound->Set3DEffectVolume(effectVolume);
    }
    // Static, so the music volume is reset even when there is no sound manager.
    CSoundMgr::SetBgmVolume(state.GetDefaultOptionValueInt("Bgm_Volume", 100));
    // Comes last, so that the boxes and bars show the defaults just stored. The pending device,
    // mode and quality choices are not part of the reset.
    LoadOptionStates();
}
