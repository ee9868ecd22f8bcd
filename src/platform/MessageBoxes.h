#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Style bits and answers of a message box, with the numbers of the Windows
// message box the game was written against.
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr uint32_t MB_TYPEMASK = 0xF;
inline constexpr uint32_t MB_ICONERROR = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONWARNING = 0x30;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr uint32_t MB_ICONMASK = 0xF0;
inline constexpr uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr uint32_t MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A modal box with a text, a title and the buttons of `style`; returns the
// answer (IDOK ...). The title is one of the program's own texts, in code
// page 949; the text is in `textCodePage`.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int Show(std::string_view text, std::string_view title, uint32_t style, uint32_t textCodePage) = 0;
    // A box whose text is in the game's code page (it may come from the data).
    int Show(std::string_view text, std::string_view title, uint32_t style);
};

// The answers of the buttons of `style`, in the order they are shown; returns
// how many there are (1 to 3).
int MessageBoxButtonAnswers(uint32_t style, int (&answers)[3]);

// The answer of the default button of `style`.
int MessageBoxDefaultAnswer(uint32_t style);

// Writes a box, its title and the answer it took as one line to standard
// error: what a run without a display sees of a box.
void LogMessageBox(std::string_view text, std::string_view title, uint32_t textCodePage, int answer);

// For runs without a display: writes the box to standard error and takes the
// default answer.
class HeadlessMessageBoxes final : public MessageBoxes {
public:
    using MessageBoxes::Show;
    int Show(std::string_view text, std::string_view title, uint32_t style, uint32_t textCodePage) override;
};

}  // namespace platform
