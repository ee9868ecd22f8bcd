#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/MenuEntry.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIResizer;
class WindowPlacement;

// What the chat-room and whisper windows share: the resize grip at the
// corner, the input line at the bottom, the conversation history and the
// close button; their sizes on a 32-pixel grid, their placement record,
// paging the history, saving it to a file and running a typed chat command.
class UIChatConversationWnd : public UIFrameWnd {
public:
    // Window messages both windows take.
    static constexpr int32_t kMsgPageUp = 3;
    static constexpr int32_t kMsgPageDown = 4;
    static constexpr int32_t kMsgResize = 14;

    // Sizes the resize grip may give the window: from the minimum in steps
    // of 32 up to the maximum.
    static constexpr int32_t kMinWidth = 280;
    static constexpr int32_t kMaxWidth = 512;
    static constexpr int32_t kMinHeight = 120;
    static constexpr int32_t kMaxHeight = 384;
    static constexpr int32_t kSizeStep = 32;

    // The input line holds 70 bytes.
    static constexpr int32_t kMaxInputLength = 70;

    // A size request held to the sizes the window takes.
    static int32_t ClampWidth(int32_t width);
    static int32_t ClampHeight(int32_t height);

    // At most `limit` bytes of `text`, ending at a character boundary.
    static std::string CutToWholeChars(const std::string& text, size_t limit);

    UIResizer* m_resizer = nullptr;  // children, owned through the child list
    UIChatEditCtrl* m_input = nullptr;
    UIChatHisBox2* m_history = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    // The lines of the popup menu last offered.
    std::vector<MenuEntry> m_menu;
    WindowPlacement* m_placement = nullptr;  // not owned; lives in the manager's layout

protected:
    // The grip at the corner of a w × h window, growing to the bottom right.
    void MakeResizeGrip(int32_t w, int32_t h);
    // The input line along the bottom of a w × h window with the control id
    // `id`; it takes the focus. A refused line stays in it; the window
    // empties a line it sent.
    void MakeInputLine(int32_t w, int32_t h, int32_t id);
    // The grip, the input line and the close button follow a new size.
    void PlaceFrameControls(int32_t w, int32_t h);
    // Pages the history up or down (messages 3 and 4) when it can scroll.
    void PageHistory(int32_t message);
    // Keeps the record and places the window by it: an invalid record first
    // takes its defaults; the window gets the grip resize to the record's
    // size and moves to its corner.
    void TakePlacement(WindowPlacement* record);
    // Keeps the window's rectangle in its placement record, when it has one.
    void SavePlacement() const;
    // Saves the history into `path`, a path of MakeChatSavePath (empty:
    // nothing), with the key line when `withKey`, and says so in the chat
    // window; silent when the file cannot be written.
    void SaveHistoryTo(const std::string& path, bool withKey);

    // A typed line as a chat command: false when the line is an emotion,
    // which the client state has shown. Otherwise the command's kind and
    // arguments, and the message part becomes the chat text to send.
    static bool ParseCommandLine(const std::string& line, int32_t& kind, std::array<std::string, 3>& args);
    // Adds a line to the chat window in `colour`.
    static void PrintChatLine(const char* text, uint32_t colour);
};
