#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/WindowPlacement.h"

// The window manager owns every window of the client and is the one entry
// through which other code talks to the user interface.
//
// So far only what the resource cache and the map load use exists: no
// window can be made yet, so there is never a chat window, and every chat
// line is kept as a pending line for the chat window to take over when it
// is made; the loading progress is kept for the loading window. The UI
// subsystem adds the windows and their drawing.
class UIWindowMgr {
public:
    static constexpr int kMsgChatLine = 1;
    static constexpr int kMsgLoadingProgress = 4;
    static constexpr uint32_t kColourWhite = 0xFFFFFF;

    // A chat line waiting for the chat window. Colours are 0xBBGGRR values.
    struct PendingChatLine {
        std::string text;
        uint32_t colour = kColourWhite;
    };

    UIWindowMgr() = default;
    virtual ~UIWindowMgr() = default;

    UIWindowMgr(const UIWindowMgr&) = delete;
    UIWindowMgr& operator=(const UIWindowMgr&) = delete;

    // Message kMsgChatLine: a chat line `text` in colour `a` (0 means white).
    // `b` and `c` are meant for the chat window; a pending line keeps only
    // its text and colour. Every other message does nothing. Returns 0.
    int SendMsg(int message, const char* text, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
    // Message kMsgLoadingProgress: the loading progress `value` in percent.
    // Every other message does nothing. Returns 0.
    int SendMsg(int message, intptr_t value, intptr_t a, intptr_t b, intptr_t c);

    // Draws the wallpaper (the loading picture) centred on the screen.
    void RenderWallpaper();
    // Draws every shown top-level window.
    void Render();

    // The last loading progress sent; -1 before the first.
    int32_t GetLoadingProgress() const { return m_loadingProgress; }
    // How often the wallpaper and the windows were drawn.
    int32_t GetWallpaperDrawCount() const { return m_wallpaperDraws; }
    int32_t GetRenderCount() const { return m_renders; }

    // Hands the pending chat lines over (to the chat window when it is made)
    // and forgets them.
    std::vector<PendingChatLine> TakePendingChatLines();

    // ---- Window procedure and mode services (stand-ins: each records what it
    // is asked; the UI framework replaces them with the real windows) ----
    static constexpr int kCandidateWnd = 51;
    static constexpr int kKeyStrokeWnd = 85;
    static constexpr int kVideoWnd = 304;
    static constexpr int kMsgCandidates = 65;

    struct KeyEventCall {
        uint32_t key = 0;
        intptr_t lParam = 0;
        int firstPress = 0;
    };
    // A message sent to a well-known window.
    struct WindowMessageCall {
        int windowId = 0;
        int message = 0;
        std::vector<std::string> texts;
        std::array<intptr_t, 4> values{};
    };

    // Routes a key to the edit controls, the chat window or the hot keys;
    // true when one took it. Answers m_takeKeys.
    bool OnKeyEvent(uint32_t key, intptr_t lParam, int firstPress) {
        m_keyEvents.push_back({key, lParam, firstPress});
        return m_takeKeys;
    }
    bool OnBattleModeKey(uint32_t key, intptr_t lParam) {
        m_battleModeKeys.push_back({key, lParam, 0});
        return m_takeBattleModeKeys;
    }
    void ResetChatInput() { ++m_resetChatInputCount; }
    bool IsChatInputFocused() const { return m_chatInputFocused; }
    // Opens the window of `windowId` when it is not open.
    void MakeWindow(int windowId) { m_openWindows.insert(windowId); }
    void DeleteWindow(int windowId) { m_openWindows.erase(windowId); }
    // Stands for GetWindow(windowId) != null.
    bool IsWindowOpen(int windowId) const { return m_openWindows.count(windowId) != 0; }
    // Stands for GetWindow(windowId)->SendMsg(...).
    void SendMsgToWindow(const WindowMessageCall& call) { m_windowMessages.push_back(call); }
    // Sends `message` with one value to the window when it is open; nothing
    // when it is closed.
    void SendMsgIfOpen(int windowId, int message, intptr_t value = 0) {
        if (!IsWindowOpen(windowId)) return;
        WindowMessageCall call;
        call.windowId = windowId;
        call.message = message;
        call.values[0] = value;
        SendMsgToWindow(call);
    }
    // Draws a bitmap resource with its top-left corner at (x, y).
    void DrawBitmap(int x, int y, const char* name) {
        m_drawnBitmaps.push_back({x, y, name != nullptr ? name : ""});
    }
    bool IsModalBoxOpen() const { return m_modalBoxOpen; }
    // Start-up hands over the screen size; the windows are laid out on it.
    void SetScreenSize(int width, int height) {
        m_screenWidth = width;
        m_screenHeight = height;
    }
    // Reads the saved window placements (see the layout block below).
    void LoadWindowInfo();
    // Frees the wallpaper picture; here only counted.
    void ReleaseWallpaper() { ++m_releaseWallpaperCount; }
    // Saves and deletes every window; here the open windows are forgotten.
    void RemoveAllWindows() {
        m_openWindows.clear();
        ++m_removeAllWindowsCount;
    }
    // Writes the window placements (see the layout block below).
    void SaveWindowInfo();
    // Forgets what was recorded and puts the switches back (tests).
    void ResetStandIns() {
        m_takeKeys = false;
        m_takeBattleModeKeys = false;
        m_chatInputFocused = false;
        m_modalBoxOpen = false;
        m_textEntry = false;
        m_resetChatInputCount = 0;
        m_screenWidth = 0;
        m_screenHeight = 0;
        m_loadWindowInfoCount = 0;
        m_releaseWallpaperCount = 0;
        m_removeAllWindowsCount = 0;
        m_saveWindowInfoCount = 0;
        m_openWindows.clear();
        m_keyEvents.clear();
        m_battleModeKeys.clear();
        m_windowMessages.clear();
        m_drawnBitmaps.clear();
        m_pendingChatLines.clear();
        m_itemWindowRefreshCount = 0;
        m_invalidatedWindows.clear();
        m_modalBoxes.clear();
        m_miniPartyRebuildCount = 0;
        m_chatSendText.clear();
        m_chatSendTexts.clear();
        m_redrawMarkedCount = 0;
        m_basicInfoLayoutCount = 0;
    }
    bool IsTextEntry() const { return m_textEntry; }

    struct DrawnBitmap {
        int x = 0;
        int y = 0;
        std::string name;
    };

    bool m_takeKeys = false;
    bool m_takeBattleModeKeys = false;
    bool m_chatInputFocused = false;
    bool m_modalBoxOpen = false;
    bool m_textEntry = false;
    int m_resetChatInputCount = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_loadWindowInfoCount = 0;
    int m_releaseWallpaperCount = 0;
    int m_removeAllWindowsCount = 0;
    int m_saveWindowInfoCount = 0;
    std::set<int> m_openWindows;
    std::vector<KeyEventCall> m_keyEvents;
    std::vector<KeyEventCall> m_battleModeKeys;
    std::vector<WindowMessageCall> m_windowMessages;
    std::vector<DrawnBitmap> m_drawnBitmaps;
    // ---- end of the window procedure and mode services ----

private:
    std::vector<PendingChatLine> m_pendingChatLines;
    int32_t m_loadingProgress = -1;
    int32_t m_wallpaperDraws = 0;
    int32_t m_renders = 0;

    // ---- Item, shop and trade services (stand-ins: each records what it is
    // asked; the UI framework replaces them with the real windows) ----
public:
    static constexpr int kMsgRefresh = 23;
    static constexpr int kEquipWnd = 10;
    static constexpr int kExchangeWnd = 31;
    static constexpr int kItemStoreWnd = 33;
    static constexpr int kMerchantItemWnd = 40;
    static constexpr int kMerchantShopMakeWnd = 41;
    static constexpr int kMerchantMirrorItemWnd = 42;
    static constexpr int kItemParamChangeDisplayWnd = 50;
    static constexpr int kBuyingStoreMakeWnd = 174;
    static constexpr int kBuyingStoreMirrorWnd = 175;
    static constexpr int kMerchantMirrorItemWnd2 = 179;
    static constexpr int kQuoroComposeWnd = 264;

    // Sends message 23 to the item-related windows; counts the calls.
    void RefreshItemWindows() { ++m_itemWindowRefreshCount; }
    int m_itemWindowRefreshCount = 0;
    // ---- end of the item, shop and trade services ----

    // ---- Party, friend, achievement and chat-ban services (stand-ins: each
    // records what it is asked; the UI framework replaces them) ----
public:
    static constexpr int kMessengerGroupWnd = 34;
    static constexpr int kAchievementTraceWnd = 271;

    struct ModalBoxCall {
        std::string text;
        int kind = 0;
        std::string caption;
        int width = 0;
        int height = 0;
    };

    // Marks the window for redrawing when it is open.
    void InvalidateWindow(int windowId) { m_invalidatedWindows.push_back(windowId); }
    // Shows a message box and runs it modally, answering the button id;
    // the UI framework will show a UIMessageBox. Records the box and answers 0.
    int ModalMsgBox(const std::string& text, int kind, const std::string& caption, int width, int height) {
        m_modalBoxes.push_back({text, kind, caption, width, height});
        return 0;
    }
    // Rebuilds the mini-party windows from the party list; counts the calls.
    void RebuildMiniPartyWindows() { ++m_miniPartyRebuildCount; }

    std::vector<int> m_invalidatedWindows;
    std::vector<ModalBoxCall> m_modalBoxes;
    int m_miniPartyRebuildCount = 0;
    // ---- end of the party, friend, achievement and chat-ban services ----

    // ---- Chat command services (stand-ins: each records what it is asked;
    // the UI framework replaces them) ----
public:
    // Copies the text into the chat-text string as the chat line about to be
    // sent; the chat window will send it. Records every text given.
    void SetChatSendText(const std::string& text) {
        m_chatSendText = text;
        m_chatSendTexts.push_back(text);
    }

    std::string m_chatSendText;
    std::vector<std::string> m_chatSendTexts;
    // ---- end of the chat command services ----

    // ---- Player data refreshes (stand-ins: each records what it is asked;
    // the UI framework replaces them) ----
public:
    static constexpr int kBasicInfoWnd = 0;

    // Marks for redraw, with their children, the windows that declare
    // themselves dependent on the player's data. Counts the calls.
    void RedrawMarkedWindows() { ++m_redrawMarkedCount; }
    // Re-applies the basic information window's layout (folded or expanded);
    // the window will do it. Counts the calls.
    void ApplyBasicInfoLayout() { ++m_basicInfoLayoutCount; }

    int m_redrawMarkedCount = 0;
    int m_basicInfoLayoutCount = 0;
    // ---- end of the player data refreshes ----

    // ---- Window placements, layout persistence and screen conversions
    // (UIWindowMgrLayout.cpp, UIWindowMgrScreen.cpp) ----
public:
    // Gives every placement record its start-up default (WindowLayout::ResetOn
    // on the current screen). Only the first call on the manager does
    // anything; the program has one manager for the whole run.
    void ResetWindowInfo();
    // LoadWindowInfo reads the layout from the settings store (the user's
    // settings file), key kProductRegistryKey + "\\UIRectInfo" below the
    // local-machine root, one 4-byte value per field in a fixed order; without
    // the key the layout gets its start-up defaults. SaveWindowInfo writes
    // every value of that order; it may run at any time.

    WindowLayout& GetWindowLayout() { return m_windowLayout; }
    const WindowLayout& GetWindowLayout() const { return m_windowLayout; }

    // A position of a 640 x 480 layout on the current screen (ScreenSize).
    int32_t ScaleX(int32_t x) const;
    int32_t CenterX(int32_t x) const;
    int32_t CenterY(int32_t y) const;

private:
    WindowLayout m_windowLayout;
    bool m_windowInfoResetPending = true;
    // ---- end of the window placements ----
};

// The one window manager of the client.
extern UIWindowMgr g_windowMgr;
