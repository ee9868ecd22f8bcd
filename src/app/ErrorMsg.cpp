#include "app/ErrorMsg.h"

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "resource/StringUtils.h"

int ErrorMsg(std::string_view text, uint32_t type) {
    // Once the 3D device exists, it has to give the screen back to the window
    // system here (C3dDevice::ShowGdiSurface) before the box can be seen in
    // full-screen mode. The device is not part of the program yet.
    return platform::GetMessageBoxes().Show(text, "Error", type);
}

int ErrorMsgNumber(int number) {
    std::string text;
    return ErrorMsg(FormatString(text, "%d\n", number), platform::MB_OK);
}
