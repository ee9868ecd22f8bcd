#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/chat/UIChatConversationWnd.h"

// The one-to-one chat window with one partner (window id 67 for every
// partner). The window manager opens it, keeps it in its map by the
// partner's name and routes the partner's whisper lines into it (message
// 37). A typed line goes to the partner as a whisper through the game mode;
// a line starting with '/' is a chat command. It resizes on a 32-pixel grid,
// offers a popup menu (save the conversation, befriend the partner), copies
// the partner's character code on a double click on its title strip and
// saves its history under "Whisper\". All whisper windows share one
// placement record, so the next one opens where the last one closed.
class UIWhisperWnd : public UIChatConversationWnd {
public:
    static constexpr int32_t kWindowId = 67;

    // Window messages.
    static constexpr int32_t kMsgPlacement = 34;
    static constexpr int32_t kMsgAddLine = 37;  // text, line kind
    static constexpr int32_t kMsgNotify = 48;   // a popup menu entry's index
    static constexpr int32_t kMsgOpenMenu = 49;
    static constexpr int32_t kMsgWhisperName = 154;

    // The line kind of the player's own whisper echoed back.
    static constexpr intptr_t kOwnLineKind = 0x7800;
    static constexpr uint32_t kOwnLineColour = 0xFFFF;
    static constexpr uint32_t kPartnerLineColour = 0xE8DDB6;

    // Control ids.
    static constexpr int32_t kSendId = 169;
    static constexpr int32_t kInputId = 475;

    // Popup menu entry kinds.
    static constexpr int32_t kMenuSaveLog = 11;
    static constexpr int32_t kMenuAddFriend = 21;

    // A line sent is at most 255 bytes.
    static constexpr size_t kMaxLineLength = 255;
    // The caption is formatted into 128 bytes.
    static constexpr size_t kCaptionSize = 128;
    // Only a double click above this line copies the code.
    static constexpr int32_t kTitleStripHeight = 17;

    UIWhisperWnd();
    ~UIWhisperWnd() override;

    void SaveInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    bool GetAltBackRect(BackRect& rect) override;
    void DrawAltBack() override;

    // Writes the conversation to "Whisper\<partner>.txt" (or the first free
    // numbered name) and says so in the chat window; silent on failure.
    void SaveWhisperLog();
    // The same under "Report\<own character name>.txt", ending in the key line.
    void SaveReportLog();

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    // "With  <title>" or "With  <title> [<code>]", cut to 127 bytes.
    std::string GetCaption() const;

    std::string m_title;
    std::string m_accountCode;

private:
    void SendInputLine();
    // The text the game mode sends for `line`: the tagged text when the line
    // holds links; at most kMaxLineLength bytes of whole characters.
    std::string TextToSend(const std::string& line) const;
    void RunCommandLine(const std::string& line);
    void AddConversationLine(const char* text, intptr_t lineKind);
    void ResizeTo(int32_t width, int32_t height);
    void OpenMenu();
    void CopyAccountCode();

    std::string m_name;
};
