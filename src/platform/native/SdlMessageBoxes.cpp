/*
 * Shows Windows-style message boxes through SDL and returns the answer ID of the chosen button.
 * Show first checks that a display can show a box, then converts the strings to UTF-8, builds the
 * buttons from the style bits and maps SDL's result to an answer. The headless implementation
 * answers instead when there is no such display or SDL reports an error. The button layout and the
 * answer for a closed box share one Escape rule.
 */
#include "platform/native/SdlMessageBoxes.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_video.h>

#include <string>

#include "platform/MessageBoxText.h"

namespace platform {

namespace {

const char* ButtonText(int answer) {
    switch (answer) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "Abort";
        case IDRETRY:
            return "Retry";
        case IDIGNORE:
            return "Ignore";
        case IDYES:
            return "Yes";
        case IDNO:
            return "No";
        default:
            return "?";
    }
}

uint32_t IconFlag(uint32_t style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONERROR:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING:
            return SDL_MESSAGEBOX_WARNING;
        case MB_ICONINFORMATION:
            return SDL_MESSAGEBOX_INFORMATION;
        // SDL has no question icon; the information icon is the nearest.
        case MB_ICONQUESTION:
            return SDL_MESSAGEBOX_INFORMATION;
        default:
            return 0;
    }
}

// The answer of the button the Escape key presses, 0 when no button has it.
int EscapeAnswer(uint32_t style) {
    int answers[3] = {};
    const int count = MessageBoxButtonAnswers(style, answers);
    for (int i = 0; i < count; ++i) {
        if (answers[i] == IDCANCEL) return IDCANCEL;
    }
    // A lone button takes Escape too: a box with just OK gives IDOK, while Yes/No has no Cancel
    // and two buttons, so it gives 0.
    return count == 1 ? answers[0] : 0;
}

// SDL's offscreen and dummy video drivers have no screen to show a box on,
// yet SDL would still try the display server behind their back.
bool DisplayCanShowBoxes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // No driver is current until SDL's video is initialised; the hint then tells which one is
    // requested.
    if (driver == nullptr) driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver == nullptr) return true;
    const std::string_view names(driver);
    // The hint may be a comma-separated list, of which the first name decides: "dummy,x11" gives
    // "dummy". Without a comma, find returns npos and substr keeps the whole name.
    const std::string_view first = names.substr(0, names.find(','));
    return first != "offscreen" && first != "dummy";
}

}  // namespace

SdlMessageBoxLayout MakeSdlMessageBoxLayout(uint32_t style) {
    SdlMessageBoxLayout layout;
    // The flag makes SDL keep the order of the array instead of the platform's own.
    layout.flags = IconFlag(style) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    int answers[3] = {};
    layout.buttonCount = MessageBoxButtonAnswers(style, answers);
    const int returnAnswer = MessageBoxDefaultAnswer(style);
    const int escapeAnswer = EscapeAnswer(style);
    for (int i = 0; i < layout.buttonCount; ++i) {
        SDL_MessageBoxButtonData& button = layout.buttons[i];
        button.buttonid = answers[i];
        button.text = ButtonText(answers[i]);
        button.flags = 0;
        if (answers[i] == returnAnswer) button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (answers[i] == escapeAnswer) button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    return layout;
}

int SdlMessageBoxCloseAnswer(uint32_t style) {
    const int escapeAnswer = EscapeAnswer(style);
    // Yes/No has no Escape answer, so closing it counts as the default button.
    return escapeAnswer != 0 ? escapeAnswer : MessageBoxDefaultAnswer(style);
}

int SdlMessageBoxes::Show(std::string_view text, std::string_view title, uint32_t style,
                          uint32_t textCodePage) {
    HeadlessMessageBoxes headless;
    if (!DisplayCanShowBoxes()) return headless.Show(text, title, style, textCodePage);

    const std::string utf8Text = MessageBoxTextToUtf8(text, textCodePage);
    const std::string utf8Title = MessageBoxTitleToUtf8(title);
    const SdlMessageBoxLayout layout = MakeSdlMessageBoxLayout(style);

    SDL_MessageBoxData data = {};
    data.flags = layout.flags;
    data.window = nullptr;
    // SDL gets bare pointers here, so both strings and the layout must outlive the
    // SDL_ShowMessageBox call.
    data.title = utf8Title.c_str();
    data.message = utf8Text.c_str();
    data.numbuttons = layout.buttonCount;
    data.buttons = layout.buttons;
    data.colorScheme = nullptr;

    int buttonId = -1;
    if (SDL_ShowMessageBox(&data, &buttonId) != 0) return headless.Show(text, title, style, textCodePage);
    // SDL gives -1 when the box closes without a button; otherwise the ID is already the answer,
    // as the layout set it.
    if (buttonId < 0) return SdlMessageBoxCloseAnswer(style);
    return buttonId;
}

}  // namespace platform
