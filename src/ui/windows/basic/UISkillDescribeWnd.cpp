/*
 * Shows the description of one skill and fits its own height to the text. The show message leads
 * to ShowSkill, which places the close button, asks the Lua function GetSkillDescript for the
 * text, fills the viewer and resizes viewer and window by the line count. m_lastSkillId keeps a
 * repeated request from building the same text again. OnCreate must run first, because ShowSkill
 * uses both children without a null check.
 */
#include "ui/windows/basic/UISkillDescribeWnd.h"

#include <string>

#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "script/CLuaBridge.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"

namespace {

constexpr uint32_t kDescribeKey = 0xFFFF00FF;
constexpr uint32_t kDescribeOuterFrame = 0xC3C3C3;
constexpr uint32_t kDescribeInnerFrame = 0xFFFFFF;
constexpr uint32_t kOpaqueAlpha = 0xFF000000;
constexpr int32_t kHiddenClosePos = -100;
// The text shown when the scripts cannot describe the skill, cut every 33 bytes.
constexpr const char* kUnknownSkillText = "Unknown Skill";
constexpr int32_t kUnknownSkillBytes = 33;

}  // namespace

UISkillDescribeWnd::UISkillDescribeWnd() = default;

UISkillDescribeWnd::~UISkillDescribeWnd() = default;

void UISkillDescribeWnd::OnCreate(int32_t w, int32_t h) {
    m_lastSkillId = -1;
    m_viewer = new UITextViewer();
    m_viewer->Create(3, 3, w - 6, h - 6, 0);
    m_viewer->m_colour = kOpaqueAlpha | GetColorChipGdi(2, 2);
    m_viewer->Invalidate();
    AddChild(m_viewer);
    m_closeButton = MakeCloseButton("ESC", 0);
}

void UISkillDescribeWnd::OnDraw() {
    ClearDC(kDescribeKey);
    DrawRoundBox(0, 0, m_width, m_height, kDescribeOuterFrame);
    // Inset by 2 on each side, so the outer box stays visible as a frame 2 pixels wide.
    DrawRoundBox(2, 2, m_width - 4, m_height - 4, kDescribeInnerFrame);
}

intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    if (message == kMsgShowSkill) return ShowSkill(static_cast<int32_t>(a1), a2, a3, a4);
    if (message == kWndMsgCommand) {
        if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

intptr_t UISkillDescribeWnd::ShowSkill(int32_t skillId, intptr_t first, intptr_t second, intptr_t hover) {
    // Placed before the test for the same skill, so a switch between hover and click shows or
    // hides the button even when the text stays. Hiding only moves it out of the window, which
    // keeps the pointer valid.
    if (hover != 0) {
        m_closeButton->Move(kHiddenClosePos, kHiddenClosePos);
    } else {
        m_closeButton->Move(m_width - 14, 3);
    }
    if (skillId == m_lastSkillId) return -1;
    m_lastSkillId = skillId;
    m_viewer->ClearItems();

    // A hover value other than 1 hides the button as well but leaves this flag at 0.
    const int32_t descriptionFlag = first == 0 && second == 0 && hover == 1 ? 1 : 0;
    CClientState& state = GetClientState();
    const char* text = nullptr;
    const bool described = state.m_luaState != nullptr &&
                           state.m_luaState->CallFunc("GetSkillDescript", "ddd>s", state.m_job, skillId,
                                                      descriptionFlag, &text);
    // The fallback is for absent scripts or a failed call. A call that succeeds with an empty text
    // leaves the viewer empty.
    if (!described) {
        m_viewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(kUnknownSkillText),
                          kUnknownSkillBytes, 0, 0);
    } else if (text != nullptr && text[0] != '\0') {
        const CLanguage* language = GetLanguageSettings().current;
        const std::string shown = (language != nullptr ? language->GetCharsetTag(false) : std::string()) + text;
        m_viewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(shown.c_str()), 0, 0, 1);
    }

    const int32_t lines = m_viewer->GetItemCount();
    // Three lines give a viewer of 58 and a window of 64, which keeps the 3 pixel margin above and
    // below.
    m_viewer->Resize(m_viewer->m_width, kLineHeight * lines + 4);
    Resize(m_width, kLineHeight * lines + 10);
    Invalidate();
    g_windowMgr.BringToTop(this);
    return 0;
}
