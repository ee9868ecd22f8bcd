/*
 * Works out which answers a message box offers and which one is its default, and provides a box
 * that needs no display. The headless Show takes the default answer, logs the box to standard
 * error and returns without waiting. Text and title are converted to UTF-8 separately, because
 * they may be in different code pages.
 */
#include "platform/MessageBoxes.h"

#include <cstdio>
#include <string>

#include "platform/CodePage.h"
#include "platform/MessageBoxText.h"
#include "platform/Services.h"

namespace platform {

// Only the slots up to the returned count are written; the rest keep what the caller had in them.
int MessageBoxButtonAnswers(uint32_t style, int (&answers)[3]) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            answers[0] = IDOK;
            answers[1] = IDCANCEL;
            return 2;
        case MB_ABORTRETRYIGNORE:
            answers[0] = IDABORT;
            answers[1] = IDRETRY;
            answers[2] = IDIGNORE;
            return 3;
        case MB_YESNOCANCEL:
            answers[0] = IDYES;
            answers[1] = IDNO;
            answers[2] = IDCANCEL;
            return 3;
        case MB_YESNO:
            answers[0] = IDYES;
            answers[1] = IDNO;
            return 2;
        case MB_RETRYCANCEL:
            answers[0] = IDRETRY;
            answers[1] = IDCANCEL;
            return 2;
        // Covers MB_OK and also any type number not listed above, so there is always at least one
        // answer.
        default:
            answers[0] = IDOK;
            return 1;
    }
}

int MessageBoxDefaultAnswer(uint32_t style) {
    int answers[3] = {};
    const int count = MessageBoxButtonAnswers(style, answers);
    int index = 0;
    switch (style & MB_DEFMASK) {
        case MB_DEFBUTTON2: index = 1; break;
        case MB_DEFBUTTON3: index = 2; break;
        default: index = 0; break;
    }
    // Windows falls back to the first button when the default names one
    // that the box does not have.
    return answers[index < count ? index : 0];
}

int MessageBoxes::Show(std::string_view text, std::string_view title, uint32_t style) {
    // The code page is read on each call, then the virtual overload does the work.
    return Show(text, title, style, GetServices().codePage);
}

std::string MessageBoxTextToUtf8(std::string_view text, uint32_t textCodePage) {
    return CodePageToUtf8(textCodePage, text);
}

std::string MessageBoxTitleToUtf8(std::string_view title) { return CodePageToUtf8(kCodePageKorean, title); }

void LogMessageBox(std::string_view text, std::string_view title, uint32_t textCodePage, int answer) {
    const std::string utf8Title = MessageBoxTitleToUtf8(title);
    const std::string utf8Text = MessageBoxTextToUtf8(text, textCodePage);
    std::fprintf(stderr, "[message box] %s: %s (answered %d)\n", utf8Title.c_str(), utf8Text.c_str(), answer);
}

int HeadlessMessageBoxes::Show(std::string_view text, std::string_view title, uint32_t style,
                               uint32_t textCodePage) {
    // Found first because the log line includes it.
    const int answer = MessageBoxDefaultAnswer(style);
    LogMessageBox(text, title, textCodePage, answer);
    return answer;
}

}  // namespace platform
