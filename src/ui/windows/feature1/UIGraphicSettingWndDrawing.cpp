// The graphic settings window's drawing: the frame, the title and the labels
// and choice boxes of the current tab.

#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/CSkinMgr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UITabControl.h"
#include "ui/windows/feature1/UIGraphicSettingWnd.h"

namespace {

constexpr int32_t kSettingsDrawFontHeight = 12;
constexpr uint32_t kSettingsDrawBlack = 0x000000;
constexpr uint32_t kSettingsDrawWhite = 0xFFFFFF;
constexpr uint32_t kSettingsDrawTabLineColour = 0xC3C3C3;
constexpr uint32_t kSettingsDrawChoiceBoxColour = 0xC0C0C0;
constexpr int32_t kSettingsDrawChoiceBoxWidth = 181;
constexpr int32_t kSettingsDrawChoiceBoxHeight = 18;
constexpr int32_t kSettingsDrawLabelX = 18;
constexpr const char* kSettingsDrawArrowBitmap = "유저인터페이스\\basic_interface\\txtbox_btn_a.bmp";

// Row labels of the options tab and of the display tab.
constexpr int32_t kSettingsDrawMsgSnapRow = 278;
constexpr int32_t kSettingsDrawMsgDisplayRow = 3179;
constexpr int32_t kSettingsDrawMsgKeysRow = 3180;
constexpr int32_t kSettingsDrawMsgVolumeRow = 1485;
constexpr int32_t kSettingsDrawMsgMusic = 1495;
constexpr int32_t kSettingsDrawMsgEffects = 1496;
constexpr int32_t kSettingsDrawMsgCameraDistance = 3509;
constexpr int32_t kSettingsDrawMsgSkin = 1497;
constexpr int32_t kSettingsDrawMsgDevice = 3181;
constexpr int32_t kSettingsDrawMsgMode = 3182;
constexpr int32_t kSettingsDrawMsgSprite = 324;
constexpr int32_t kSettingsDrawMsgTexture = 325;
constexpr int32_t kSettingsDrawMsgFullScreenRow = 3183;
constexpr int32_t kSettingsDrawMsgMouseRow = 3184;
constexpr int32_t kSettingsDrawMsgTrilinearRow = 1998;
constexpr int32_t kSettingsDrawMsgEmblemRow = 3526;
constexpr int32_t kSettingsDrawMsgTitle = 2374;

}  // namespace

// The frame comes first and one tab's content last, so the labels lie on top of the panel. The
// position, width and selection of m_tabControl are read without a null check, so the controls
// must exist before the first draw.
void UIGraphicSettingWnd::OnDraw() {
    DrawTitleBar(false, "", m_width);
    DrawPanelBack(17, m_width, nullptr);
    const int32_t tabRight = m_tabControl->m_x + m_tabControl->m_width;
    // Carries a one-pixel line from the tab control's right edge to the window's edge. In a
    // 400-pixel window with tabs ending at 150 it is 250 pixels long. When the tabs reach the edge
    // the width would be zero or negative, so nothing is drawn.
    if (tabRight < m_width) FillBox(tabRight, 34, m_width - tabRight, 1, kSettingsDrawTabLineColour);
    DrawButtonBar(2, m_width, 1);
    // The white copy lies one pixel right of and below the black one and must be drawn first, or
    // it would cover the black strokes.
    DrawTextAt(17, 4, MsgStr(kSettingsDrawMsgTitle), 0, 0, kSettingsDrawFontHeight, kSettingsDrawWhite, 0, 0);
    DrawTextAt(16, 3, MsgStr(kSettingsDrawMsgTitle), 0, 0, kSettingsDrawFontHeight, kSettingsDrawBlack, 0, 0);
    if (m_tabControl->m_selectedTab == 0) {
        DrawOptionsTab();
    } else {
        DrawDisplayTab();
    }
}

// Each label takes its height from the control it describes, so moving a control in the layout
// moves its label too. The added 2 or 3 pixels lower the text within the taller controls.
void UIGraphicSettingWnd::DrawOptionsTab() {
    DrawLabel(kSettingsDrawLabelX, m_skinButton->m_y + 3, kSettingsDrawMsgSkin);
    DrawChoiceBox(m_skinButton, CSkinMgr::GetInstance().GetCurSkinName());
    // Boxes 0, 3 and 8 give the heights of the three row labels. Reordering m_optionChecks would
    // put these labels beside other boxes.
    DrawLabel(kSettingsDrawLabelX, m_optionChecks[0]->m_y, kSettingsDrawMsgSnapRow);
    DrawLabel(kSettingsDrawLabelX, m_optionChecks[3]->m_y, kSettingsDrawMsgDisplayRow);
    DrawLabel(kSettingsDrawLabelX, m_optionChecks[8]->m_y, kSettingsDrawMsgKeysRow);
    DrawLabel(kSettingsDrawLabelX, m_musicVolumeBar->m_y + 2, kSettingsDrawMsgVolumeRow);
    // The two volume names start in the check box column. The music name shares its line with the
    // row label at the left margin.
    DrawLabel(m_optionChecks[0]->m_x, m_musicVolumeBar->m_y + 2, kSettingsDrawMsgMusic);
    DrawLabel(m_optionChecks[0]->m_x, m_effectVolumeBar->m_y + 2, kSettingsDrawMsgEffects);
    DrawLabel(kSettingsDrawLabelX, m_cameraDistanceCheck->m_y + 2, kSettingsDrawMsgCameraDistance);
}

void UIGraphicSettingWnd::DrawDisplayTab() {
    DrawLabel(kSettingsDrawLabelX, m_deviceButton->m_y + 3, kSettingsDrawMsgDevice);
    // The index is checked at both ends before use, since the list may be empty or shorter than
    // the index. With two names, index 2 fails the test and the box is drawn without text.
    const bool deviceListed = m_deviceIndex >= 0 && m_deviceIndex < static_cast<int32_t>(m_deviceNames.size());
    DrawChoiceBox(m_deviceButton, deviceListed ? m_deviceNames[static_cast<size_t>(m_deviceIndex)] : "");
    DrawLabel(kSettingsDrawLabelX, m_modeButton->m_y + 3, kSettingsDrawMsgMode);
    const bool modeListed = m_modeIndex >= 0 && m_modeIndex < static_cast<int32_t>(m_modeTexts.size());
    DrawChoiceBox(m_modeButton, modeListed ? m_modeTexts[static_cast<size_t>(m_modeIndex)] : "");
    DrawLabel(kSettingsDrawLabelX, m_spriteBar->m_y + 2, kSettingsDrawMsgSprite);
    DrawLabel(kSettingsDrawLabelX, m_textureBar->m_y + 2, kSettingsDrawMsgTexture);
    DrawLabel(kSettingsDrawLabelX, m_fullScreenCheck->m_y, kSettingsDrawMsgFullScreenRow);
    DrawLabel(kSettingsDrawLabelX, m_mouseExclusiveCheck->m_y, kSettingsDrawMsgMouseRow);
    DrawLabel(kSettingsDrawLabelX, m_trilinearCheck->m_y, kSettingsDrawMsgTrilinearRow);
    DrawLabel(kSettingsDrawLabelX, m_emblemCheck->m_y, kSettingsDrawMsgEmblemRow);
}

// Only the button's position is used; the box always measures 181 by 18, whatever the button's own
// size.
void UIGraphicSettingWnd::DrawChoiceBox(const UIWindow* button, const std::string& text) {
    DrawBox(button->m_x, button->m_y, kSettingsDrawChoiceBoxWidth, kSettingsDrawChoiceBoxHeight, kSettingsDrawChoiceBoxColour);
    // The arrow is aligned to the box's right edge: one 13 pixels wide starts 168 pixels from the
    // left. If the bitmap cannot be loaded, the box and its text still appear.
    if (const CBitmapRes* arrow = LoadUIBitmap(kSettingsDrawArrowBitmap))
        DrawBitmap(button->m_x + kSettingsDrawChoiceBoxWidth - arrow->GetWidth(), button->m_y, arrow, true);
    if (!text.empty()) DrawTextAt(button->m_x + 3, button->m_y + 4, text.c_str(), 0, 0, kSettingsDrawFontHeight, kSettingsDrawBlack, 0, 0);
}

void UIGraphicSettingWnd::DrawLabel(int32_t x, int32_t y, int32_t message) {
    DrawTextAt(x, y, MsgStr(message), 0, 0, kSettingsDrawFontHeight, kSettingsDrawBlack, 0, 0);
}
