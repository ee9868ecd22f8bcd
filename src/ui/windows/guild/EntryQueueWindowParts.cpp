/*
 * Builds the controls, message texts and position that the entry queue's windows have in common.
 * New controls are set up completely before they are added to the parent, and the returned pointer
 * lets the caller adjust them further.
 */
#include "ui/windows/guild/EntryQueueWindowParts.h"

#include "script/MsgStr.h"
#include "ui/ScreenLayout.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindow.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UITextViewer.h"

namespace entry_queue {

namespace {

constexpr size_t kPartMaxLineBytes = 259;
constexpr int32_t kPartBytesPerLine = 38;

}  // namespace

std::string FormatMessage(int32_t id, std::initializer_list<FormatArg> args) {
    const char* format = MsgStr(id);
    std::string text;
    if (!CheckedFormat(text, format, args).IsOk()) text = format;
    // The cut covers both outcomes, the formatted text and the bare message used as fallback.
    if (text.size() > kPartMaxLineBytes) text.resize(kPartMaxLineBytes);
    return text;
}

UIBitmapButton* AddButton(UIWindow& parent, const char* folder, const char* base, int32_t x, int32_t y,
                          int32_t id) {
    auto* button = new UIBitmapButton();
    const std::string path = std::string(folder) + base;
    button->SetBitmapName((path + ".bmp").c_str(), 0);
    button->SetBitmapName((path + "_a.bmp").c_str(), 1);
    button->SetBitmapName((path + "_b.bmp").c_str(), 2);
    // Must follow the three SetBitmapName calls, since the size comes from the bitmaps they set.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

UITextViewer* AddViewer(UIWindow& parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* viewer = new UITextViewer();
    viewer->Create(x, y, w, h, 0);
    // The OR sets the top byte to full: 0x00123456 becomes 0xFF123456.
    viewer->m_colour = GetColorChipGdi(2, 2) | 0xFF000000u;
    parent.AddChild(viewer);
    return viewer;
}

// Wrapping makes no line of an empty text; an empty line is added as it is.
void AppendLine(UITextViewer& viewer, const char* line) {
    if (line[0] == '\0') {
        viewer.AddItem(line);
        return;
    }
    viewer.SendMsg(nullptr, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line), kPartBytesPerLine);
}

void MoveToQueueDialogPlace(UIWindow& window) {
    const ScreenSize screen = CurrentScreenSize();
    // On a 1024 x 768 screen this gives (192 + 185, 144 + 180) = (377, 324).
    window.Move((screen.width - 640) / 2 + 185, (screen.height - 480) / 2 + 180);
}

}  // namespace entry_queue
