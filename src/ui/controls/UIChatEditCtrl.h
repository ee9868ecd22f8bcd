#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/UIEditCtrl.h"

struct ITEM_RECORD;
class UIItemTagOnChat;

// The line the player types chat into (the input of the chat, chat room and
// whisper windows). It remembers the last 30 lines sent, walked with Up and
// Down, and takes item links from Shift+clicks on items.
//
// Messages it answers besides those of UIEditCtrl: 18 (Up) and 19 (Down),
// from the window manager while it has the focus. A click is passed on to
// the parent at the parent's point.
class UIChatEditCtrl : public UIEditCtrl {
public:
    static constexpr size_t kHistoryLimit = 30;
    static constexpr int32_t kMsgHistoryUp = 18;
    static constexpr int32_t kMsgHistoryDown = 19;

    UIChatEditCtrl();
    ~UIChatEditCtrl() override;

    // Also deletes the item-tag control, whose buttons are children.
    void DeleteThis(uint32_t flags) override;
    // The edit box and text; then the item-tag control lays out its links,
    // and goes once the line holds none.
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Called by the owning window once it has read the line it sends: keeps
    // the line in the history (or, when the player walked back to an older
    // line, in that line's place) and shows the next entry, or an empty
    // line. 0 and nothing changes for an empty line; else 1.
    int32_t AddToHistory();
    // Puts a link to the item at the end of the line (an item window's
    // Shift+click while this input has the focus), unless the item-tag
    // control refuses one more link.
    void AddItemLink(const ITEM_RECORD* item);

    std::vector<std::string> m_history;          // oldest first
    std::string m_savedLine;                     // the new line while the player walks the history
    int32_t m_historyIndex = 0;                  // the entry shown; the history's size on the new line
    std::unique_ptr<UIItemTagOnChat> m_itemTag;  // while the line holds item links

private:
    // Shows an entry (or the saved new line at the end) with all of it selected.
    void ShowHistoryEntry();
    // Makes `text` the line with the caret at its end.
    void TakeLinkText(const std::string& text);
};

// The field of the chat window that holds the name to whisper to. It
// remembers the names used (up to 30), walked with Up and Down; a name is
// taken into the list when the field loses the focus.
class UIWhisperEditCtrl : public UIEditCtrl {
public:
    static constexpr size_t kNameLimit = 30;
    static constexpr int32_t kMsgNameUp = 18;
    static constexpr int32_t kMsgNameDown = 19;

    UIWhisperEditCtrl();
    ~UIWhisperEditCtrl() override;

    void OnKillFocus() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    // An empty text also puts the field on the new entry.
    void SetText(const char* text) override;

    // Takes the field's name into the list unless it is empty or already
    // there, then shows the entry the index is on.
    void AddName();

    std::vector<std::string> m_names;  // oldest first
    int32_t m_nameIndex = 0;           // the entry shown; the list's size on the new entry

private:
    void ShowName();
};
