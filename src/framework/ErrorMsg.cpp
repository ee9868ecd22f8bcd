#include "framework/ErrorMsg.h"

#include "framework/ReportSink.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/StringUtils.h"

namespace {

// The box texts are the program's own texts, with file names: code page 949
// whatever the code page of the game's data.
constexpr uint32_t kErrorTextCodePage = platform::kCodePageKorean;

// A box with only an OK button may be drawn in the game (while a mode runs
// its frames), so that the frames and the connection go on under it.
bool IsOkOnly(uint32_t type) { return (type & platform::MB_TYPEMASK) == platform::MB_OK; }

}  // namespace

int ErrorMsg(std::string_view text, uint32_t type) {
    ReportSink* sink = GetReportSink();
    bool firstTime = false;
    if (IsOkOnly(type) && sink != nullptr && sink->TakeInGameErrorBox(text, firstTime)) {
        // A text already shown in this run (a missing file asked for again)
        // opens no second box.
        if (firstTime) platform::LogMessageBox(text, kErrorMsgTitle, kErrorTextCodePage, platform::IDOK);
        return platform::IDOK;
    }
    // Once the 3D device exists, it has to give the screen back to the window
    // system here (C3dDevice::ShowGdiSurface) before the box can be seen in
    // full-screen mode. The device is not part of the program yet.
    return platform::GetMessageBoxes().Show(text, kErrorMsgTitle, type, kErrorTextCodePage);
}

int ErrorMsgNumber(int number) {
    std::string text;
    return ErrorMsg(FormatString(text, "%d\n", number), platform::MB_OK);
}
