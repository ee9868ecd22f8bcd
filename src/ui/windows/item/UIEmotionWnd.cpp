/*
 * Lets the player edit ten short chat texts and keeps them in both the client state and the
 * registry. OnCreate fills the edit lines from the client state's list, and SaveTexts copies them
 * back on Enter or when SaveInfo runs. The placement record arrives by message, is kept as a
 * pointer and gets the window's rectangle again in SaveInfo. OnCreate has to run before
 * SetLineText or SaveTexts, since both work on the edit lines it makes.
 */
#include "ui/windows/item/UIEmotionWnd.h"

#include <string>

#include "app/CClientState.h"
#include "app/ClientInfoConfig.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "script/MsgStr.h"
#include "ui/DialogButton.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIEditCtrlVariants.h"
#include "ui/controls/UIStaticText.h"

namespace {

constexpr int32_t kEmotionWndTitleMsg = 574;
constexpr int32_t kEmotionWndTitleHeight = 16;
constexpr char kEmotionShortCutListKey[] = "\\ShortCutList\\";

}  // namespace

UIEmotionWnd::UIEmotionWnd() { m_id = kWindowId; }

UIEmotionWnd::~UIEmotionWnd() = default;

void UIEmotionWnd::OnCreate(int32_t w, int32_t h) {
    const std::vector<std::string>& texts = GetClientState().m_emotionShortcutTexts;
    for (int32_t k = 0; k < kLineCount; ++k) {
        const int32_t y = 23 + 21 * k;
        auto* line = new UIEditCtrl2();
        line->Create(270, 16);
        line->Move(83, y - 3);
        line->m_maxLength = kMaxLineLength;
        line->SetBackColor(232, 232, 232);
        const auto slot = static_cast<size_t>(k);
        // The stored list may be shorter than ten, so a line past its end starts blank instead of
        // reading outside the vector.
        line->SetText(slot < texts.size() ? texts[slot].c_str() : "");
        AddChild(line);
        m_lines[slot] = line;

        auto* label = new UIStaticText();
        label->Create(70, 16);
        label->Move(20, y);
        // The tenth line is Alt + 0.
        const std::string caption = "Alt + " + std::to_string((k + 1) % kLineCount);
        label->SetText(caption.c_str(), 0);
        AddChild(label);
        m_labels[slot] = label;
    }
    MakeCloseButton("Alt+M", w);
    m_viewButton = AddDialogButton(*this, "btn_view", kViewButtonId, w - 50, h - 25);

    // The first line exists only once the loop above has run, so focus and caret are set here.
    g_windowMgr.SetFocusEdit(m_lines[0]);
    m_lines[0]->MoveCaretToEnd();

    CClientState& state = GetClientState();
    for (int32_t k = 0; k < kLineCount; ++k) {
        const CClientState::HOTKEY_RECORD hotKey = state.GetHotKey(kUserHotKeySet, k);
        // A hotkey record without a description leaves the "Alt + n" caption from the first loop;
        // otherwise the label shows the record's key name.
        if (!hotKey.description.empty()) m_labels[static_cast<size_t>(k)]->SetText(hotKey.keyName.c_str(), 0);
    }
}

void UIEmotionWnd::OnDraw() {
    const int32_t titleHeight = DrawTitleBar(true, MsgStr(kEmotionWndTitleMsg), m_width);
    DrawPanelBack(titleHeight, m_width, nullptr);
    DrawButtonBar(2, m_width, 1);
}

void UIEmotionWnd::OnLBtnDown(int32_t x, int32_t y) {
    // Presses below y 16 stop here, so only the title strip gets the base class's handling.
    if (y <= kEmotionWndTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIEmotionWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
    switch (message) {
        case kWndMsgEnter:
            SaveTexts();
            return 0;
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            if (a1 == kViewButtonId) {
                if (g_windowMgr.IsWindowOpen(kListWindowId)) {
                    g_windowMgr.DeleteWindow(kListWindowId);
                } else {
                    g_windowMgr.MakeWindow(kListWindowId);
                }
            }
            return 0;
        case kMsgPlacement:
            TakePlacement(reinterpret_cast<WindowPlacement*>(a1));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}

void UIEmotionWnd::SaveInfo() {
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
    SaveTexts();
}

void UIEmotionWnd::TakePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    // An unusable record is reset first, because its position is applied to the window right
    // after.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIEmotionWnd::SetLineText(const char* text, int32_t line) {
    if (text == nullptr) return;
    if (line == -1) {
        for (int32_t k = 0; k < kLineCount; ++k) {
            // When no line has the focus, the value stays -1 and the range check below drops the
            // call.
            if (g_windowMgr.GetFocusEdit() == m_lines[static_cast<size_t>(k)]) line = k;
        }
    }
    if (line < 0 || line >= kLineCount) return;
    m_lines[static_cast<size_t>(line)]->SetText(text);
    m_lines[static_cast<size_t>(line)]->Invalidate();
}

void UIEmotionWnd::SaveTexts() {
    platform::SettingsStore& settings = platform::GetSettings();
    const std::string key = std::string(kProductRegistryKey) + kEmotionShortCutListKey;
    if (!settings.CreateKey(platform::RegistryRoot::LocalMachine, key)) return;
    std::vector<std::string>& kept = GetClientState().m_emotionShortcutTexts;
    // This only grows the list: one of 4 entries becomes 10 with blanks added, and a longer one
    // keeps its extra entries. Without it the indexed writes below could run past the end.
    if (kept.size() < static_cast<size_t>(kLineCount)) kept.resize(static_cast<size_t>(kLineCount));
    for (int32_t k = 0; k < kLineCount; ++k) {
        const std::string text = m_lines[static_cast<size_t>(k)]->GetText();
        platform::WriteString(settings, platform::RegistryRoot::LocalMachine, key, std::to_string(k), text);
        if (!text.empty()) kept[static_cast<size_t>(k)] = text;
    }
}
