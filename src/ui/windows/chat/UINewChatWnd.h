#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIEditCtrl;
class UIResizer;
class UISubChatHisWnd;
class UITabControl;
class UIWhisperEditCtrl;

// The chat window (id 1): a strip of named tabs with one history box each,
// and an input bar with the whisper-name field, the chat input and three
// small buttons. Typed lines go to the game mode; every chat or notice line
// of the client arrives as message 37 and is shown in each tab that takes
// its kind. The tabs come from the client state's tab list.
//
// Size level 0 shows only the input bar; level n (1..15) makes the window
// 40 + 14 * (n + 3) pixels high, keeping its bottom edge.
class UINewChatWnd : public UIFrameWnd {
public:
    // Messages (SendMsg).
    static constexpr int32_t kMsgSizeStep = 2;
    static constexpr int32_t kMsgToggleShow = kMsgSizeStep;  // the window manager's show/hide key
    static constexpr int32_t kMsgPageUp = 3;
    static constexpr int32_t kMsgPageDown = 4;
    static constexpr int32_t kMsgCommand = 6;
    static constexpr int32_t kMsgGripResize = 14;
    static constexpr int32_t kMsgCommandText = 15;  // a: the size level to take
    static constexpr int32_t kMsgShown = 16;
    static constexpr int32_t kMsgTabClicked = 22;
    static constexpr int32_t kMsgRestore = 34;
    static constexpr int32_t kMsgAddLine = 37;
    static constexpr int32_t kMsgListChoice = 39;
    static constexpr int32_t kMsgWhisperNameIndex = kMsgListChoice;
    static constexpr int32_t kMsgFocusInput = 54;
    static constexpr int32_t kMsgRemoveWhisperName = 70;
    static constexpr int32_t kMsgAddSecondLine = 115;
    static constexpr int32_t kMsgClearArea = 116;
    // a: the tab's place in the strip when the tab control pulled it out.
    static constexpr int32_t kMsgDetachTab = 117;
    // From a detached window: take it back as the last tab.
    static constexpr int32_t kMsgReattach = 118;
    static constexpr int32_t kMsgRefreshItemTags = 154;

    // Child control ids (message 6).
    static constexpr int32_t kIdSend = 169;
    static constexpr int32_t kIdTabOptions = 178;
    static constexpr int32_t kIdDeleteTab = 187;
    static constexpr int32_t kIdSize = 197;
    static constexpr int32_t kIdWhisperList = 210;
    static constexpr int32_t kIdChatModeList = 223;
    static constexpr int32_t kIdWhisperTarget = 332;
    static constexpr int32_t kIdShowWindow = 342;
    static constexpr int32_t kIdDetachTab = 343;
    static constexpr int32_t kIdNewTab = 359;
    static constexpr int32_t kIdChatInput = 478;

    static constexpr int32_t kWidth = 600;
    static constexpr int32_t kTabStripHeight = 16;
    static constexpr int32_t kInputBarHeight = 24;
    static constexpr int32_t kMaxLevel = 15;
    static constexpr int32_t kMaxTabsAndDetached = 10;
    static constexpr int32_t kInputMaxBytes = 70;
    static constexpr int32_t kWhisperNameMaxBytes = 24;
    static constexpr size_t kMaxSentLine = 255;
    static constexpr size_t kNameLimit = 24;
    static constexpr size_t kDisplayLineBytes = 94;
    static constexpr int32_t kChatLineKinds = 22;
    static constexpr int32_t kKindEveryTab = 22;
    static constexpr uint32_t kHistoryColour = 0x66000000;
    static constexpr uint32_t kOtherTabColour = 0x99000000;

    UINewChatWnd();
    ~UINewChatWnd() override;

    // ---- Frame window operations (UINewChatWnd.cpp) ----
    void Resize(int32_t w, int32_t h) override;
    void Move(int32_t x, int32_t y) override;
    void SaveInfo() override;
    void SetShow(int32_t shown) override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    bool GetAltBackRect(BackRect& rect) override;
    void DrawAltBack() override;

    // ---- Layout (UINewChatWnd.cpp) ----
    void SetSizeLevel(int32_t level);
    int32_t GetSizeLevel() const { return m_sizeLevel; }
    // Puts the current tab's box in view and parks the others.
    void ShowTab(bool relayout);
    void PlaceTabButtons();
    void LayOutInputBar();
    // The Enter key of the game screen: opens or closes the input bar.
    void ToggleInputLine();
    // The window stays shown after the show/hide key's size step while its
    // tabs are in view.
    bool IsBusy() const { return m_sizeLevel != 0; }
    // Input 0 (the chat input) or 1 (the whisper-name input).
    UIEditCtrl* GetInput(int32_t index) const;
    UIChatEditCtrl* GetChatInput() const { return m_chatInput; }
    UIWhisperEditCtrl* GetWhisperInput() const { return m_whisperInput; }
    int32_t GetTabCount() const { return static_cast<int32_t>(m_historyBoxes.size()); }
    int32_t GetCurrentTab() const { return m_currentTab; }
    // The history box of tab `index`; null when there is none.
    UIChatHisBox* GetHistoryBox(int32_t index) const;
    int32_t GetTabWidth() const { return m_tabWidth; }

    // ---- Chat line filter ----
    // A chat line as other windows show it: its navigation link and its item
    // links in their display forms.
    virtual std::string FilterChatLine(std::string_view text);

    // ---- Chat log files (ChatLogFiles.cpp) ----
    // Writes the lines of every named tab and every detached window into
    // "Chat\Chat_<name>.txt" (or the first free numbered variant) below the
    // client folder, and reports each file in the chat.
    void SaveChatLog();

    // ---- Messages (UINewChatWndMessages.cpp) ----
    // The size step of message 2: the level `grow` leads to from `level`.
    static int32_t NextSizeStepLevel(int32_t level, bool grow);
    // The speaker's name a chat line of `kind` shows (from `given`, or from
    // the text's "name :" for the talk kinds; empty for the player's own
    // lines). False when the line is dropped: a name longer than 24 bytes.
    static bool TakeLineName(const std::string& text, int32_t kind, const char* given, std::string& name);

    // The names offered by the whisper-name list, and the entry chosen
    // (the list's size: the empty entry).
    std::vector<std::string> m_whisperNames;
    int32_t m_whisperNameIndex = 0;
    // The chat mode chosen from the chat-mode list (0..3).
    int32_t m_chatMode = 0;

private:
    // ---- Creation and drawing helpers (UINewChatWnd.cpp) ----
    UIBitmapButton* MakeTabStripButton(const char* base, int32_t id);
    UIBitmapButton* MakeInputBarButton(const char* base0, const char* base1, const char* base2, int32_t id,
                                       int32_t toolTip);
    UIChatHisBox* MakeHistoryBox(int32_t height);
    void AddDefaultTabWhenNone();
    void ParkBox(UIChatHisBox* box);
    void RecomputeTabWidth();
    void ClearTabStrip(int32_t right);
    void FocusLastInput();
    bool IsInputShown() const;
    void ShowTakenPendingLines();

    // ---- Message helpers (UINewChatWndMessages.cpp) ----
    intptr_t OnCommand(intptr_t id, intptr_t a2);
    void StepSize(bool grow);
    void ResizeFromGrip(int32_t height);
    void RestorePlacement();
    void ShowLine(const char* text, uint32_t colour, int32_t kind, const char* name);
    void AddNewTab();
    void DeleteCurrentTab();
    // Moves the current tab into a new detached window; a tab pulled out of
    // the strip (at `position`) goes on being dragged with that window.
    void DetachCurrentTab(bool pulledOut, int32_t position);
    void ReattachDetached(UISubChatHisWnd& window);
    void SelectTab(int32_t index);
    void MarkTabCurrent(int32_t index);
    UIWindow* MakeDropDownList(const std::vector<std::string>& entries, int32_t selected);
    void OpenWhisperNameList();
    void OpenChatModeList();
    void ChooseListEntry(int32_t index);
    void RemoveWhisperName(const char* name);
    void OpenTabOptions();

    // ---- Sending (UINewChatWndSend.cpp) ----
    void SendTypedLine();
    void RefuseLine(int32_t message);

    int32_t m_sizeLevel = 0;
    int32_t m_currentTab = 0;
    int32_t m_tabWidth = 71;
    int32_t m_openList = 0;
    int32_t m_lockIconX = 0;
    int32_t m_chatModeIconX = 0;
    BackRect m_historyArea;
    std::vector<UIChatHisBox*> m_historyBoxes;  // children, one per tab
    UITabControl* m_tabControl = nullptr;
    UIBitmapButton* m_detachButton = nullptr;
    UIBitmapButton* m_optionsButton = nullptr;
    UIBitmapButton* m_newTabButton = nullptr;
    UIBitmapButton* m_deleteTabButton = nullptr;
    UIChatEditCtrl* m_chatInput = nullptr;
    UIWhisperEditCtrl* m_whisperInput = nullptr;
    UIEditCtrl* m_lastFocusedInput = nullptr;
    UIBitmapButton* m_whisperListButton = nullptr;
    UIBitmapButton* m_sizeButton = nullptr;
    UIBitmapButton* m_chatModeButton = nullptr;
    UIResizer* m_bottomGrip = nullptr;
    UIResizer* m_topGrip = nullptr;
};
