#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIEditCtrl3;
class UINoteWnd_Scroll;

// The note (window 333): a white card with cut corners showing one text of
// the message table as wrapped lines in a scrolled area, and a close
// button. The vending-shop setup window opens it beside itself; the window
// manager gives a new note the shop help text.
//
// The same card holds the player's own notes (opened from the notes key):
// an edit field in place of the text, loaded from the notes file and saved
// back through the atomic writer when the note closes. A damaged notes file
// is left as it is: a box tells why and the note shows no edit field.
class UINoteWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 333;
    static constexpr int32_t kWidth = 358;
    static constexpr int32_t kHeight = 275;
    // Message 34 shows the message-table text of its value.
    static constexpr int32_t kMsgShowText = 34;

    UINoteWnd();
    ~UINoteWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    UINoteWnd_Scroll* GetScrollArea() const { return m_scroll; }

    // Shows the notes of the file at `path` for editing in place of the
    // text; false when the file is damaged (a box tells why, the note shows
    // the reason and the file is never written from this note).
    bool ShowPlayerNotes(const std::string& path);
    // Writes the edited notes when they changed; false, with a box, when
    // they could not be written (the note then stays open).
    bool SavePlayerNotes();
    UIEditCtrl3* GetNotesEdit() const { return m_notesEdit; }
    // The notes key: closes an open note (saving the notes it shows), or
    // opens one with the player's notes.
    static void TogglePlayerNotes();

private:
    void ShowText(int32_t messageId);
    void ShowTextLines(const char* text);
    void CloseNote();

    UINoteWnd_Scroll* m_scroll = nullptr;  // a child
    UIEditCtrl3* m_notesEdit = nullptr;    // a child while the player's notes are shown
    std::string m_notesPath;
    std::string m_savedNotes;  // the notes as the file holds them
};
