#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/UIChatHisBox.h"

// The chat box of the chat room and whisper windows: an opaque background
// of its own, no shadow under the text, a plain vertical scroll bar, and a
// right-button release passed on to the parent at the parent's point.
class UIChatHisBox2 : public UIChatHisBox {
public:
    UIChatHisBox2();
    ~UIChatHisBox2() override;

    bool IsMouseTransparent() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    using UIChatHisBox::Create;
    void Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t transparent) override;

    // Saves the lines to the game path `path` as a plain chat log, or as a
    // report copy ending in its key line (ChatHistoryFile.h). False when the
    // file cannot be written; GetSaveError then says why. The lines stay.
    bool SaveToFile(const char* path);
    bool SaveToFileWithHash(const char* path);
    const std::string& GetSaveError() const { return m_saveError; }

    int32_t m_boxColorR = 255;
    int32_t m_boxColorG = 255;
    int32_t m_boxColorB = 255;

protected:
    uint32_t GetBoxColour() const;
    // Draws the rows in the lines' colours at x 2 (`rightToLeft`: ending 19
    // pixels left of the right edge) and places the link buttons.
    void DrawRows(int32_t fontHeight, bool rightToLeft);

private:
    bool SaveLines(const char* path, bool withKey);

    std::string m_saveError;
};

// A chat box with thin scroll bars, a settable font height, a switch for
// following new lines at the bottom and an add operation without extras.
class UIChatHisBox3 : public UIChatHisBox2 {
public:
    UIChatHisBox3();
    ~UIChatHisBox3() override;

    void Resize(int32_t w, int32_t h) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // AddLine without an extra text; link lines wrap with breaks, and new
    // lines are followed only while m_stickToBottom is on.
    virtual void AddColouredLine(const char* text, uint32_t colour);
    // Wraps the text to the room the prefix leaves and adds each line as
    // prefix + line.
    void AddPrefixedText(const char* prefix, const char* text, uint32_t colour);

    int32_t m_stickToBottom = 1;
    int32_t m_fontHeight = 12;
};

// The member list of a chat room window: the selected row highlighted, a
// hover balloon for a name that does not fit, and message 49 to the parent
// on a right-button release.
class UIMemberListBox : public UIChatHisBox2 {
public:
    static constexpr int32_t kMsgMemberMenu = 49;

    UIMemberListBox();
    ~UIMemberListBox() override;

    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
};
