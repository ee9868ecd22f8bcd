#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/CClientState.h"
#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;

// The key settings window: the entries of one hotkey set per tab, each with
// its action and its key. A click picks an entry, the next key combination
// becomes a pending edit of it (checked against the keys of the other
// entries), and OK hands every pending edit to the hotkey script and saves
// the user key file. While the window exists, the window manager gives it
// every key (OnKeyInput) instead of running hotkeys.
class UIHotKeyWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 156;
    // Control ids.
    static constexpr int32_t kOkId = 169;
    static constexpr int32_t kCancelId = 170;
    static constexpr int32_t kResetId = 348;
    static constexpr int32_t kChatInputCheckId = 198;
    static constexpr int32_t kPrevPageId = 301;
    static constexpr int32_t kNextPageId = 302;
    // Entries on one page: two columns of 18.
    static constexpr int32_t kEntriesPerPage = 36;

    UIHotKeyWnd();
    ~UIHotKeyWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // A key event passed on by the window manager, which has stored the
    // key's virtual-key code and modifier: `code` is 0 Escape, 1 a key to
    // ignore, 2 a modifier alone, 3 a rejected combination, 4 a key to bind.
    void OnKeyInput(int32_t code);

    // The list position and the binding shown for entry `entry` of `set`:
    // its pending edit when it has one, else the binding in force. Position
    // -1 and an empty record for an entry without a position.
    int32_t GetEntry(int32_t set, int32_t entry, CClientState::HOTKEY_RECORD& record);
    // The entry of the current set under a point of the window; -1 for none.
    int32_t HitTestEntry(int32_t x, int32_t y) const;

    int32_t m_selected = -1;
    int32_t m_perColumn = 18;
    int32_t m_titleHeight = 17;
    int32_t m_bottomHeight = 0;
    int32_t m_tabHeight = 20;
    int32_t m_margin = 3;
    int32_t m_listInset = 3;
    int32_t m_rowHeight = 20;
    int32_t m_keyWidth = 80;
    int32_t m_lineWidth = 135;
    // Edits not applied yet, per set, by list position.
    std::array<std::map<int32_t, CClientState::HOTKEY_RECORD>, 4> m_pendingEdits;
    UITransBalloonText* m_keyBalloon = nullptr;  // a top-level window of the manager
    UITabControl* m_tabs = nullptr;
    int32_t m_currentSet = 0;
    UICheckBox* m_chatInputCheck = nullptr;
    int32_t m_page = 1;
    int32_t m_pageCount = 0;
    bool m_paging = false;
    UIBitmapButton* m_prevPageButton = nullptr;
    UIBitmapButton* m_nextPageButton = nullptr;

private:
    void OnCommand(UIWindow* sender, intptr_t id, intptr_t state);
    void OnTabChanged(int32_t tab);
    void UpdatePageButtons();
    void ClearPendingEdits();
    // Hands the pending edits to the script in set and position order and
    // saves the user key file.
    void ApplyPendingEdits();
    // Pending edits that put the default binding back on every position the
    // user changed.
    void LoadDefaults();
    void OnChatInputCheck(int32_t checked);

    // Whether the entry being edited may take the key; codes as OnKeyInput.
    int32_t CheckSingleKeyEntry(int32_t code, int32_t key, int32_t modifier);
    // 0 when the key may be bound (a conflicting entry then loses it), 1
    // when nothing changes.
    int32_t CheckConflict(int32_t key, int32_t modifier);
    void TakeKeyFrom(int32_t set, int32_t entry, int32_t key, int32_t modifier);
    // The prompt balloon with `text` over the selected entry.
    void ShowKeyBalloon(const char* text, uint32_t colour);
    int32_t SelectedEntry() const { return m_selected + kEntriesPerPage * (m_page - 1); }
    int32_t ListTop() const { return m_titleHeight + m_tabHeight + m_listInset; }

    void DrawEntry(int32_t slot, const CClientState::HOTKEY_RECORD& record);
    void DrawPageNumber();
    void DrawFrameLines();
    UIBitmapButton* MakeButton(const std::string& base, int32_t id, int32_t x, int32_t y);
};
