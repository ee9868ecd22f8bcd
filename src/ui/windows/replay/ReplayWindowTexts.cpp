/*
 * Shared helpers of the replay windows for formatting message texts and setting up buttons.
 */
#include "ui/windows/replay/ReplayWindowTexts.h"

#include "script/MsgStr.h"
#include "ui/UIWindow.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

// The text buffers of the replay windows hold 100 bytes with the ending zero.
constexpr int32_t kTextBufferBytes = 99;

}  // namespace

std::string FormatReplayText(int32_t messageId, std::initializer_list<FormatArg> args) {
    const char* format = MsgStr(messageId);
    std::string text;
    // A message whose placeholders do not match the arguments is shown raw instead of failing.
    if (!CheckedFormat(text, format, args).IsOk()) text = format;
    return UIWindow::CutTextToBytes(text.c_str(), kTextBufferBytes);
}

void SetReplayButtonFaces(UIBitmapButton& button, const char* baseName) {
    const std::string base = std::string(kReplayInterfaceFolder) + baseName;
    button.SetBitmapName((base + "a.bmp").c_str(), 0);
    button.SetBitmapName((base + "a.bmp").c_str(), 1);
    button.SetBitmapName((base + "b.bmp").c_str(), 2);
    // Has to come after the bitmaps are set, since the size is taken from the largest of them.
    button.Create(button.m_maxBitmapWidth, button.m_maxBitmapHeight);
}
