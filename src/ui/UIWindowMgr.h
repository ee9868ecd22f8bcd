#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/ErrorMsg.h"
#include "framework/ReportSink.h"
#include "ui/WindowPlacement.h"

class CBitmapRes;
class CSurface;
class CWebBrowser;
class UIDragMiniPartyWnd;
class UIMiniPartyWnd;
struct MemberMarker;
struct PARTY_MEMBER_RECORD;
class UIWindow;
class UINewChatWnd;
class UISubChatHisWnd;
class UIWhisperWnd;
struct DragRecord;
struct WindowExtent;
struct WindowFactoryRow;

// The window manager owns every top-level window of the client and is the
// one entry through which other code talks to the user interface.
//
// The top-level list is both the drawing order (first drawn first) and the
// hit order (last hit first). A window closed by id leaves the id map at once
// and is destroyed by the removal pass at the start of the next input pass,
// so a window may close itself from inside its own handlers.
//
// Nested passes: while a pass of the manager runs (an input pass, a key
// event, a modal loop's frames) no window is destroyed. Windows that are
// removed meanwhile are only unregistered and destroyed once the outermost
// pass has ended, so no handler up the stack can find its window freed.
//
// The process-wide manager is the report sink of the lower rooms: their
// chat lines and in-game error boxes come to it.
class UIWindowMgr : public ReportSink {
public:
    // ---- Registry and lifecycle (UIWindowMgr.cpp) ----
    static constexpr int32_t kWindowIdCount = 346;
    static constexpr int32_t kWindowFlagCount = 8;
    // Answers of modal windows.
    static constexpr int32_t kAnswerCancel = 170;
    static constexpr int32_t kAnswerNo = 173;

    // Window ids the manager itself gives a meaning to.
    static constexpr int kBasicInfoWnd = 0;
    static constexpr int kChatWnd = 1;
    static constexpr int kEquipWnd = 10;
    static constexpr int kComboBoxWnd = 26;
    static constexpr int kExchangeWnd = 31;
    static constexpr int kItemStoreWnd = 33;
    static constexpr int kMessengerGroupWnd = 34;
    static constexpr int kMerchantItemWnd = 40;
    static constexpr int kMerchantShopMakeWnd = 41;
    static constexpr int kMerchantMirrorItemWnd = 42;
    static constexpr int kItemParamChangeDisplayWnd = 50;
    static constexpr int kCandidateWnd = 51;
    static constexpr int kGuildPositionWnd = 62;
    static constexpr int kKeyStrokeWnd = 85;
    static constexpr int kWorldMapWnd = 140;
    static constexpr int kBuyingStoreMakeWnd = 174;
    static constexpr int kBuyingStoreMirrorWnd = 175;
    static constexpr int kMerchantMirrorItemWnd2 = 179;
    static constexpr int kSecondPasswordInputWnd = 199;
    static constexpr int kNavigationWnd = 203;
    static constexpr int kComboBoxIdWnd = 260;
    static constexpr int kQuoroComposeWnd = 264;
    static constexpr int kAchievementTraceWnd = 271;
    static constexpr int kVideoWnd = 304;

    // Window messages the manager sends.
    static constexpr int kMsgRefresh = 23;
    static constexpr int kMsgCandidates = 65;

    // Mode messages sent when some windows close.
    static constexpr int kModeMsgShopClosed = 291;
    static constexpr int kModeMsgParaShopClosed = 292;
    static constexpr int kModeMsgPetEggListClosed = 146;
    static constexpr int kModeMsgBarterClosed = 309;
    static constexpr int kModeMsgExpandedBarterClosed = 322;

    // Packets of only their id sent when some windows close.
    static constexpr uint16_t kPacketQuoroComposeClose = 0x0A03;
    static constexpr uint16_t kPacketRouletteClose = 0x0A1D;
    static constexpr uint16_t kPacketCashShopClose = 0x084A;

    // A window's position and size when it was last closed by id.
    struct SavedWindowRect {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    UIWindowMgr();
    ~UIWindowMgr() override;

    UIWindowMgr(const UIWindowMgr&) = delete;
    UIWindowMgr& operator=(const UIWindowMgr&) = delete;

    // Appends `window` on top (the manager owns it from now on); answers the
    // new number of top-level windows.
    int32_t AddWindow(UIWindow* window);
    // Inserts `window` behind every other; answers the new number.
    int32_t AddWindowAtBack(UIWindow* window);
    // Enters `window` under `id` in the id map and gives it that id (what the
    // factory does for every window it makes).
    void RegisterWindow(int32_t id, UIWindow* window);
    // Moves a top-level window to the top, under the reordering rules.
    void BringToTop(UIWindow* window);
    // Ids 82 and 12 first raise their comparison companions 250 and 234.
    void RaiseCompanion(UIWindow* window);
    // The open window of an id; null when none.
    UIWindow* GetWindow(int32_t id) const;
    bool IsWindowOpen(int32_t id) const { return GetWindow(id) != nullptr; }
    UIWindow* FindWindowBySerial(int32_t serial) const;
    // Writes the ids of the top-level windows, back to front, into `out`
    // (nothing when null); answers the number of top-level windows.
    int32_t GetWindowIds(int32_t* out) const;
    UIWindow* FirstOpenGuildWindow() const;
    bool IsBarterOpen() const;
    // Stores the screen size and puts the chat window's default position at
    // the bottom left.
    void SetScreenSize(int32_t width, int32_t height);
    // Every window of the tree goes back to state 0 and is invalidated.
    void ResetWindowStates();
    const std::vector<UIWindow*>& GetWindowList() const { return m_windowList; }

    // Sends `message` to the open window of `id`; 0 when it is not open.
    intptr_t SendMsgIfOpen(int32_t id, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                           intptr_t a4 = 0);
    // Marks the open window of `id` for redrawing.
    void InvalidateWindow(int32_t id);

    // Runs `window` as the modal window; 170 for a null window.
    int32_t DoModal(UIWindow* window);
    // The answer of the running modal window; RemoveAllWindows sets it to 173.
    int32_t m_modalAnswer = 0;
    // Notes the root of the capture window as the window that RemoveAllWindows
    // and RemoveGameWindows keep while the modal window runs.
    void KeepCaptureRoot();

    // Docking rectangles of frame windows (while docking is enabled).
    void RecordWindowRect(UIWindow* window);
    void RemoveWindowRect(UIWindow* window);
    std::optional<SavedWindowRect> GetWindowRect(UIWindow* window) const;

    // Shows or hides a window with a persistent visibility option (ids 1, 15,
    // 36, 46, 273, 276); false for every other id.
    bool SetShowWindow(int32_t id, bool show);
    void SetShowWindowsOfId(int32_t id, int32_t show);
    // Closes the window of an id; true when something was closed, except for
    // the ids whose rules say otherwise.
    bool DeleteWindow(int32_t id);
    bool DeleteWindowKeep251(int32_t id);
    // ---- Item description windows ----
    // Closes a follower window (the item comparison window 234 or the combined
    // card comparison window 250) alone: unlike DeleteWindow(234), the item
    // description window that it follows stays open.
    bool DeleteFollowerWindow(int32_t id);
    // ---- end of the item description windows ----
    void CloseListedWindow(int32_t id);
    // Queues a window for destruction in the next removal pass.
    void PostRemoveWindow(UIWindow* window);
    // Destroys a top-level window (after SaveInfo) and unlinks it.
    void RemoveWindowNow(UIWindow* window);
    void RemoveAllWindows();
    void RemoveGameWindows();
    void ResetWindowSlots();
    // The login side sets up the chosen character: `record` is its
    // character record (bytes 6 and 7 hold the chat and shortcut options).
    void ResetShowFlags(const uint8_t* record, size_t size);

    void PushActiveWindowId(int32_t id);
    void RemoveActiveWindowId(int32_t id);
    int32_t GetLastActiveWindowId() const;
    bool IsUntrackedWindowId(int32_t id) const;
    // Flag 3: usable during replay play-back; 5: item events recorded;
    // 6: edit texts recorded; 7: part of the replay window snapshot.
    int32_t GetWindowFlag(int32_t flag, int32_t id) const;

    void SaveWindowRect(int32_t id);
    std::optional<SavedWindowRect> GetSavedWindowRect(int32_t id) const;
    void ClearSavedWindowRects();

    // A pass of the manager is running while one of these lives (the input
    // pass, key routing, each level of a modal loop): destruction waits for
    // the outermost one to end.
    class PassScope {
    public:
        explicit PassScope(UIWindowMgr& manager) : m_manager(manager) { ++m_manager.m_passDepth; }
        ~PassScope() { --m_manager.m_passDepth; }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        UIWindowMgr& m_manager;
    };
    bool IsInPass() const { return m_passDepth > 0; }

    // Shown options of two windows that the layout does not keep.
    int32_t m_skillDescribeShown = 0;
    int32_t m_roundBoxTooltipShown = 0;
    // ---- The NPC shop windows' quick-move check box: while set, items go
    // between the shop and sell windows whole, without the count question,
    // and a double click moves them ----
    int32_t m_shopQuickMoveOption = 0;
    // ---- end of the shop quick-move option ----
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    // ---- end of the registry and lifecycle ----

    // ---- Mouse routing, hit test, capture and focus (UIWindowMgrInput.cpp) ----
    static constexpr int32_t kInputNone = 0;
    static constexpr int32_t kInputOverUi = 1;
    static constexpr int32_t kInputTransparent = 2;

    // One input pass: the removal pass, then this frame's mouse state to the
    // capture window or the window under the cursor. Answers 0 when the mouse
    // is not over the interface, 1 when it is, 2 over a mouse-transparent window.
    int32_t ProcessInput();
    // The topmost shown window under a screen point; updates the hover group.
    UIWindow* HitTest(int32_t x, int32_t y);
    // Ends an item drag over the window under the point: records the drop for
    // replays, names the window in `drag` and hands it the drop. False when
    // no window is under the point.
    bool DropOnWindow(int32_t x, int32_t y, DragRecord& drag);
    UIWindow* GetCapture() const { return m_captureWnd; }
    void SetCapture(UIWindow* window) { m_captureWnd = window; }
    void ReleaseCapture() { m_captureWnd = nullptr; }
    void SetActiveRoot(UIWindow* window);
    UIWindow* GetActiveRoot() const { return m_activeRoot; }
    UIWindow* GetHoverWindow() const { return m_hoverWnd; }
    UIWindow* GetModalWindow() const { return m_modalWnd; }
    UIWindow* GetFocusEdit() const { return m_focusEdit; }
    void SetFocusEdit(UIWindow* window);
    void KillFocusEdit();
    // The focused edit hears OnKillFocus, then no edit has the focus.
    void ClearFocusEdit() { MoveFocusTo(nullptr); }
    void FocusFirstEdit();
    void FocusNext();
    void FocusPrev();
    void FocusFirstInParent();
    void FocusLastInParent();
    bool HasNoNextFocusable(UIWindow* window) const;
    bool HasNoPrevFocusable(UIWindow* window) const;
    bool IsFocusInOtherWindow() const;
    void BroadcastMousePosition(int32_t x, int32_t y);
    // ---- end of the mouse routing ----

private:
    // ---- Registry and lifecycle ----
    UIWindow* FindInMap(int32_t id) const;
    bool IsInWindowList(const UIWindow* window) const;
    // Removes `window` from the list and every reference; destroys it now, or
    // after the outermost pass when one runs.
    void UnregisterAndDestroy(UIWindow* window);
    void DestroyWindow(UIWindow* window);
    void DestroyDeferredWindows();
    // Forgets every reference to `window` and its descendants.
    void ForgetReferencesTo(const UIWindow* window);
    void RunRemovalPass();
    // Closes a window of a plain id: queues it and clears its slot.
    bool CloseById(int32_t id);
    // CloseById, then `shownFlag` (what remembers that the window is open) set to 0.
    bool CloseAndClear(int32_t id, int32_t& shownFlag);
    // Ids 53 and 207 share one slot.
    void ClearSlot(int32_t id);
    bool CloseSpecial(int32_t id, bool& handled);
    void SendModeMsg(int32_t message, intptr_t a1 = 0) const;
    void SendIdOnlyPacket(uint16_t packetId) const;
    void InitWindowFlags();
    bool IsModalRunning() const { return m_modalWnd != nullptr; }

    std::vector<UIWindow*> m_windowList;           // owned, back to front
    std::map<int32_t, UIWindow*> m_windowMap;      // the slots by id
    std::vector<UIWindow*> m_removeList;           // queued; still in the list
    std::vector<UIWindow*> m_deferredDestroyList;  // unregistered, owned
    std::list<int32_t> m_activeWindowIds;          // most recent first
    std::array<std::array<int32_t, kWindowFlagCount>, kWindowIdCount> m_windowFlags{};
    std::map<int32_t, SavedWindowRect> m_savedWindowRects;
    std::map<UIWindow*, SavedWindowRect> m_dockingRects;
    int32_t m_passDepth = 0;
    // ---- end of the registry and lifecycle ----

    // ---- Input and focus state ----
    void DeliverToCapture(int32_t x, int32_t y, int32_t lButton, int32_t wheel);
    void DeliverToHit(UIWindow* hit, int32_t x, int32_t y, int32_t lButton, int32_t rButton, int32_t wheel);
    void CloseComboListsOutside(UIWindow* hit);
    void InvalidateAnimatedWindows();
    void MoveFocusTo(UIWindow* window);
    bool IsDoubleClickBlocked() const;

    UIWindow* m_captureWnd = nullptr;
    UIWindow* m_focusEdit = nullptr;
    UIWindow* m_modalWnd = nullptr;
    UIWindow* m_hoverWnd = nullptr;
    UIWindow* m_activeRoot = nullptr;
    UIWindow* m_modalMsgBox = nullptr;
    UIWindow* m_keptCaptureRoot = nullptr;
    int32_t m_hoverSerial = 0;
    int32_t m_prevHoverSerial = 0;
    int32_t m_lastMouseX = -1;
    int32_t m_lastMouseY = -1;
    // ---- end of the input and focus state ----

    // ---- Message entry, chat lines and whisper windows (UIWindowMgrMessages.cpp) ----
public:
    // Manager messages of SendMsg.
    static constexpr int kMsgChatLine = 1;
    static constexpr int kMsgChatCommand = 2;
    static constexpr int kMsgShowChatWnd = 3;
    static constexpr int kMsgLoadingProgress = 4;
    static constexpr int kMsgChatRoomLine = 5;
    static constexpr int kMsgSaveChatLog = 6;
    static constexpr int kMsgSaveChatRoomLog = 7;
    static constexpr int kMsgShowCandidates = 8;
    static constexpr int kMsgShowCandidates2 = 9;
    static constexpr int kMsgCloseCandidates = 10;
    static constexpr int kMsgOpenWhisperWnd = 14;
    static constexpr int kMsgChatRoomReport = 18;
    static constexpr int kMsgSecondChatLine = 19;
    static constexpr int kMsgWhisperName = 154;

    static constexpr uint32_t kColourWhite = 0xFFFFFF;
    // A pending chat line holds at most this many bytes.
    static constexpr int32_t kPendingLineBytes = 94;
    static constexpr int32_t kLoadingWnd = 7;
    static constexpr int32_t kChatRoomWnd = 28;
    static constexpr int32_t kWhisperWndId = 67;

    // A chat line waiting for the chat window. Colours are 0xBBGGRR values.
    struct PendingChatLine {
        std::string text;
        uint32_t colour = kColourWhite;
    };

    // The message entry: `message` with the text and up to three values
    // (pointer-wide: some carry texts). Answers 0 unless the message says
    // otherwise (14: 1 when a whisper window was made). Chat lines (1 and
    // 19) may come from any thread: off the main thread they are queued and
    // run on the main thread's next frame; every other message off the main
    // thread is refused.
    int SendMsg(int message, const char* text, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
    // The same with a number in the text slot (message 4: the loading
    // progress in percent, which the loading window gets as message 17).
    int SendMsg(int message, intptr_t value, intptr_t a, intptr_t b, intptr_t c);
    // Hands the pending chat lines over (to the chat window when it is made)
    // and forgets them.
    std::vector<PendingChatLine> TakePendingChatLines();
    // Runs the chat lines that other threads queued, in the order they were
    // sent. Runs on the main thread once per frame.
    void DrainQueuedChatLines();

    void AddWhisperName(const char* name);
    void KeepWhisperName(const char* name);
    // A whisper from `name`: may open a whisper window; 1 when a whisper
    // window showed the text.
    int32_t OnWhisperReceived(const char* name, const char* text, uint32_t colour, int32_t senderId);
    void SetWhisperWnd(const std::string& name, UIWhisperWnd* window);
    void ForgetWhisperWnd(const std::string& name);
    void NotifyWhisperWnd(const std::string& name);
    UIWhisperWnd* GetWhisperWnd(const std::string& name) const;
    UISubChatHisWnd* OpenSubChatWnd(int32_t index, int32_t x, int32_t y, int32_t width, int32_t height);
    void CloseSubChatWnd(int32_t index);
    UISubChatHisWnd* GetSubChatWnd(int32_t index) const;
    // ---- Detached chat windows: renumbering after one closed ----
    // Gives the remaining detached chat windows the keys 0..n-1 in their old
    // order, and each window its new index.
    void RenumberSubChatWnds();
    // ---- end of detached chat windows ----
    void HideChatWindow();
    // Empties the chat line when it has the focus; the whisper-name line
    // takes its own text again.
    void ResetChatInput();
    bool IsFriend(const std::string& name) const;
    // Packet 0x0202: the name in a 24-byte field.
    void SendNamePacket(const char* name);

    void RefreshGuildWindows();
    void RefreshClanWindow();
    void RefreshRouletteWindow();
    void RefreshStopWatchWindow();
    // Message 1 to the focused edit, else the running modal window, else
    // every frame window.
    void CancelTopWindows();
    void BroadcastFrameMsg(int32_t message, intptr_t a);

private:
    // A chat line sent from another thread, with its own copy of the text.
    struct QueuedChatLine {
        int message = 0;
        std::string text;
        intptr_t colour = 0;
        intptr_t kind = 0;
        intptr_t extra = 0;
    };

    UINewChatWnd* GetChatWnd() const;
    void ShowChatLine(int message, const char* text, intptr_t colour, intptr_t kind, intptr_t extra);
    void ShowChatWindow();
    int32_t OpenWhisperWnd(const char* name, const char* subtitle, const char* accountCode);
    void PlaceWhisperWnd(UIWindow& window, int32_t offset) const;
    void PlayWhisperOpenSound() const;
    // Drops the whisper and sub chat entries of a window that is destroyed.
    void ForgetChatWindow(const UIWindow* window);

    std::vector<PendingChatLine> m_pendingChatLines;
    std::map<std::string, UIWhisperWnd*> m_whisperWnds;  // by name, byte order
    std::map<int32_t, UISubChatHisWnd*> m_subChatWnds;
    std::thread::id m_mainThread = std::this_thread::get_id();
    std::mutex m_queuedChatLinesLock;
    std::vector<QueuedChatLine> m_queuedChatLines;  // guarded by m_queuedChatLinesLock
    // ---- end of the message entry ----

    // ---- Drawing, wallpaper and the login backdrop (UIWindowMgrDrawing.cpp) ----
public:
    // Draws every shown top-level window, back to front.
    void Render();
    // Clears the per-frame full-redraw flag and draws the wallpaper centred
    // on the back buffer at the stored screen size.
    void RenderWallpaper();
    // A null bitmap frees the wallpaper; otherwise the wallpaper surface is
    // made at the bitmap's size when there is none and gets its pixels.
    void SetWallpaper(const CBitmapRes* bitmap);
    void ReleaseWallpaper();
    bool HasWallpaper() const { return m_wallpaper != nullptr; }
    // Blits a bitmap once at (x, y) without tint; nothing for null.
    void DrawBitmapAt(int32_t x, int32_t y, const CBitmapRes* bitmap);
    void InvalidateAllWindows();
    // At most once between two wallpaper passes: invalidates the windows
    // that display data shared by many windows (WantsFullRedraw).
    void FullRedrawOnce();
    // Adds the window to the invalidate queue unless it is queued already.
    void QueueInvalidate(UIWindow* window);
    // Invalidates the queued windows in order and empties the queue.
    void FlushInvalidateQueue();
    // Drops `window` from the invalidate queue (it is being destroyed).
    void ForgetInvalidate(UIWindow* window);
    const std::vector<UIWindow*>& GetInvalidateQueue() const { return m_invalidateQueue; }

    // The login backdrop: mouse dragging of its pieces, then the drawing.
    void DrawLoginBackdrop();
    // The outlined code text in the bottom-right corner, when the tape is low enough.
    void DrawLoginCodeText();

    // Where the login backdrop's pieces are; offsets are what the user dragged.
    struct LoginBackdrop {
        int16_t ax = 0;  // element 1 (the four-part picture)
        int16_t ay = 0;
        int16_t cx = 0;  // element 2
        int16_t cy = 0;
        int16_t bx = 0;  // element 5 (picked and dragged; nothing is drawn at it)
        int16_t by = 0;
        int16_t ty = 0;  // the tape
        int16_t tapeTop = 0;
        uint8_t selected = 0;
        int32_t markWidth = 203;  // the rating mark
        int32_t markHeight = 115;
        int32_t markX = 0;
        int32_t markY = 0;
        uint8_t placed = 0;  // the start positions are set on the first frame
    };
    LoginBackdrop& GetLoginBackdrop() { return m_backdrop; }

    // The backdrop variant of the login side (0: the alternative tiles).
    int32_t m_backdropVariant = 0;

private:
    void DrawWindow(UIWindow* window);
    // The start positions: element 1 starts 25 higher for service type 0.
    void PlaceLoginBackdrop();
    void DragLoginBackdrop();
    void PickBackdropElement(int32_t x, int32_t y, float cw, float ch);
    void MoveBackdropElement(int32_t dx, int32_t dy);

    std::vector<UIWindow*> m_invalidateQueue;  // each window at most once
    CSurface* m_wallpaper = nullptr;           // owned
    uint8_t m_fullRedrawDone = 0;
    LoginBackdrop m_backdrop;
    // ---- end of the drawing ----

    // ---- Keyboard routing and special keys (UIWindowMgrKeys.cpp) ----
public:
    // Statuses of TranslateHotKey.
    static constexpr int32_t kHotKeyEscape = 0;
    static constexpr int32_t kHotKeyModalRecording = 1;
    static constexpr int32_t kHotKeyModifierAlone = 2;
    static constexpr int32_t kHotKeyNotAllowed = 3;
    static constexpr int32_t kHotKeyKey = 4;

    // A key-down from the window procedure; `firstPress` is 0 for
    // auto-repeats. True when the key was consumed.
    bool OnKeyEvent(uint32_t key, intptr_t keyData, int32_t firstPress);
    // Normalises the key and its held modifier into the captured key and
    // modifier; answers a kHotKey status.
    int32_t TranslateHotKey(uint32_t key, intptr_t keyData);
    // Tab, Enter, Alt, Escape, page and arrow keys, Print Screen and Scroll
    // Lock; always false.
    bool OnSpecialKey(uint32_t key, int32_t firstPress);
    // Gives Enter to the first window of the priority chain; true when one took it.
    bool PressEnter();
    // Arrow messages 18 (up), 19 (down), 20 (left), 21 (right).
    void PressArrow(int32_t message);
    // The cancel step of Escape for the open window of `id`.
    bool CancelWindowById(int32_t id);
    // Escape on a chat edit: its parent gets message 0 with argument 1.
    bool ConfirmChatInputParent();
    // The letter-row shortcut keys by scan code, while the key bar is on;
    // always false.
    bool KeyBarByScanCode(uint32_t key, intptr_t keyData);
    // The same layout by character.
    bool KeyBarByChar(uint32_t character);
    static bool IsSystemKey(uint32_t key);

    // The typing flag: character messages go to text input while it is set.
    bool IsTextEntry() const { return m_isTyping != 0; }
    // True when the chat window exists and one of its edits has the focus.
    bool IsChatInputFocused() const;
    uint32_t GetCapturedKey() const { return m_capturedKey; }
    uint32_t GetCapturedModifier() const { return m_capturedModifier; }
    // The status of the last key translated by OnKeyEvent in the game.
    int32_t GetHotKeyStatus() const { return m_hotKeyStatus; }

    uint8_t m_chatInputOpen = 0;   // the chat input bar is open
    int32_t m_changeChatMode = 0;  // option ChangeChatMode: Enter opens and Escape closes the chat input

private:
    void PressEscape();
    void AskToQuit();
    bool IsModifierHeld(uint32_t key) const;
    void SendToFrameWindows(int32_t message);
    void SendKeyBarSlot(uint32_t scanCode);

    uint8_t m_isTyping = 0;
    uint32_t m_capturedKey = 0;
    uint32_t m_capturedModifier = 0;
    int32_t m_hotKeyStatus = kHotKeyEscape;
    // ---- end of the keyboard routing ----

    // ---- Hot-key behaviours, chat macros and the interface hide cycle
    // (UIWindowMgrHotKeys.cpp) ----
public:
    // The behaviour number of the captured key and modifier: the answer of
    // the script function "GetBehaviorOfHotKey2", else for Shift the
    // default hot-key list; -1 for none.
    int32_t GetHotKeyBehavior();
    // Runs the behaviour of the captured key for status kHotKeyKey; true
    // when a listed behaviour ran.
    bool RunHotKeyBehavior(int32_t status);
    // Runs behaviour `behavior` of the table; false for numbers not listed.
    bool RunBehavior(int32_t behavior);
    static bool IsBehaviorAllowedInReplay(int32_t behavior);
    // Sends chat macro `index` (0 to 9) to the current mode.
    void SendChatMacro(int32_t index);
    void SendChatMacroIfMode(int32_t index);
    // Behaviours 210 to 218: an emotion for the service type.
    void SendEmotionShortcut(int32_t behavior);
    // One step of the three-step interface hide cycle.
    void CycleInterfaceHide();
    void SetShowShopTitles(bool show);
    void ShowShopTitlesIf(int32_t flag);

    int32_t GetHideCycleState() const { return m_hideCycleState; }
    const std::vector<UIWindow*>& GetHiddenWindows() const { return m_hiddenWindows; }
    bool m_showShopTitles = true;
    // Set by the navigation window while it holds the hot keys.
    uint8_t m_navigationHold = 0;
    // Stand-in: the equipment window's tab page; the equipment window keeps
    // it once it exists.
    int32_t m_equipWndPage = 0;

private:
    bool RunWindowBehavior(int32_t behavior);
    bool RunModeBehavior(int32_t behavior);
    void ToggleWindow(int32_t id);
    void PressBasicInfoButton(int32_t code);
    void ToggleEquipPage(int32_t page);
    void ShowMessengerPage(int32_t radio);
    void StepMinimapZoom();
    void ToggleChatWindowVisibility();
    void ToggleChatInputLine();
    void StepNavigation();
    void ToggleBank();
    void SendShortcutSet();
    void ToggleMiniMap();
    void HideStepShown();
    void HideStepAll();
    // The player's actor gets message 109 with the effect (it ends), or the
    // effect is launched on it again.
    void SetPlayerHideEffect(bool on) const;
    void ForgetHiddenWindow(const UIWindow* window);

    std::vector<UIWindow*> m_hiddenWindows;
    int32_t m_hideCycleState = 0;
    // ---- end of the hot-key behaviours ----

    // ---- Message boxes and the modal loop (UIWindowMgrModal.cpp) ----
public:
    // Runs frames of the current mode until `window` is answered, then
    // queues it for removal and answers the answer; 169 when the program
    // quits meanwhile (the window stays).
    int32_t RunModal(UIWindow* window);
    // Shows a message box and runs it modally; answers the id of the answer.
    // While a modal window runs the request is refused with 170, after
    // giving the running box the text when `replaceText` is set (unless that
    // box keeps its text).
    int32_t ModalMsgBox(const char* text, int32_t kind = 0, int32_t defaultIsOk = 1, int32_t replaceText = 0,
                        uint32_t timeoutMs = 0, const char* title = kMessageBoxTitle, int32_t width = 280,
                        int32_t height = 120, uint8_t keepText = 0);
    // Shows a box that stays up while play goes on (at most six at once).
    void AddMessageBox(const char* text, int32_t kind, int32_t defaultIsOk, int32_t unused, uint32_t timeoutMs,
                       const char* title, int32_t width, int32_t height, const char* iconName);
    // A modal box that answers 172 by itself when its time runs out.
    int32_t ModalAutoreturnBox(const char* text, uint32_t timeoutMs);
    // Runs the e-mail box of a character deletion modally; answers the id of
    // the button that ended it (169 OK, 551 Escape), 170 at once while a
    // modal box is up.
    int32_t RunEmailAddressBox();
    bool IsModalBoxOpen() const { return m_modalWnd != nullptr; }
    // The program's "Error" box while a mode runs its frames: the text (the
    // program's own, in code page 949) is queued from any thread and shown by
    // ShowQueuedErrorBoxes as a box that stays while play and the connection
    // go on. Each text is shown once per run: false when it was queued before.
    bool QueueErrorBox(std::string_view text);
    // The report sink: a chat line (message 1), and an error box queued
    // while a mode runs its frames.
    void ReportChatLine(const char* text, uint32_t colour, int32_t kind) override;
    bool TakeInGameErrorBox(std::string_view text, bool& firstTime) override;
    // Opens a box for each queued error text; runs on the main thread once
    // per frame. These boxes do not count against the limit of six.
    void ShowQueuedErrorBoxes();

    static constexpr const char* kMessageBoxTitle = "메시지";
    static constexpr const char* kErrorBoxTitle = kErrorMsgTitle;

private:
    void ReleaseInputForBox();
    int32_t RunModalBox(UIWindow* box);
    // The non-modal boxes opened, by serial.
    std::vector<int32_t> m_messageBoxSerials;
    std::mutex m_errorBoxLock;
    std::vector<std::string> m_queuedErrorBoxes;  // guarded by m_errorBoxLock
    std::set<std::string> m_errorBoxTexts;        // every text queued in this run; guarded by m_errorBoxLock
    // ---- end of the message boxes ----

    // ---- Frame-window services (UIWindowMgrSnap.cpp) ----
public:
    // The correction that pulls `window` onto the screen edges and onto the
    // recorded rectangles of other windows within 10 pixels. With `mode` 1 a
    // member of a dragged group is tested.
    void GetSnapOffset(UIWindow* window, int32_t& dx, int32_t& dy, int32_t mode);
    // The window id of the last frame window pressed; -1 when none.
    int32_t GetLastPressedWindowId() const { return m_lastPressedWindowId; }
    void SetLastPressedWindowId(int32_t id) { m_lastPressedWindowId = id; }

private:
    int32_t m_lastPressedWindowId = -1;
    // ---- end of the frame-window services ----

    // ---- Window factory (UIWindowMgrFactory.cpp) ----
public:
    // The window of `id` (0 to 345): a new one, the open one, or null when
    // the id makes nothing or the kind refuses to open. The id moves to the
    // front of the activation order first (unless it is untracked).
    UIWindow* MakeWindow(int32_t id);
    // The windows sized and placed by the script function "GetWindowInfo";
    // null when the script has no answer or the id has no such window.
    UIWindow* MakeWindowFromScript(int32_t id);

    // The macro detector's state value, copied whenever window 285 is made
    // or shown, and the macro report flag, set when window 286 is; closing
    // the window clears its value. The basic information window reopens the
    // report window while the flag is 1.
    int32_t m_macroDetectorState = 0;
    int32_t m_macroReportFlag = 0;

private:
    // Kinds that do not open in the current state; a refusal may print why.
    bool RefusesToOpen(int32_t id);
    // What the refining window (295) does before it looks for itself.
    void PrepareRefiningWindow();
    UIWindow* FindOpenOfKind(const WindowFactoryRow& row) const;
    // `window`, open already, shown again as its kind wants.
    void ShowOpenWindow(const WindowFactoryRow& row, UIWindow& window);
    UIWindow* MakeNewWindow(const WindowFactoryRow& row);
    // What a kind does beyond making or showing its window, new or open.
    void ApplyKindRules(int32_t id, UIWindow& window, bool isNew);
    // The visibility a window of a show-by-flag kind (0, 190, 267, 268, 289) gets.
    int32_t VisibilityFlagOf(int32_t id) const;
    // Re-sorts the top-level list by the windows' layers, keeping the order
    // within a layer.
    void SortWindowsByLayer();
    UIWindow* MakeGuildTab();
    UIWindow* MakeMessengerTab();
    WindowExtent SizeOfNewWindow(const WindowFactoryRow& row) const;
    void PlaceNewWindow(UIWindow& window, const WindowFactoryRow& row) const;
    void HandOverPlacement(UIWindow& window, int32_t id);
    void MarkRecordShown(int32_t id);
    void CloseAfterShowing(int32_t id);
    // The basic information window brings back the windows whose records
    // say they were open when the client last closed.
    void ReopenSavedWindows();
    // ---- end of the window factory ----

    // ---- Item, chat and player-data services (stand-ins: each
    // records what it is asked; the windows that own them replace them) ----
public:
    // Sends message 23 (refresh) to the open windows that show the player's
    // items: the inventory, the shortcut bar, the quick slots and the barter
    // market.
    void RefreshItemWindows();
    // Copies the text into the chat-text string as the chat line about to be
    // sent; the chat window will send it. Records every text given.
    void SetChatSendText(const std::string& text) {
        m_chatSendText = text;
        m_chatSendTexts.push_back(text);
    }
    // Re-applies the basic information window's layout (folded or expanded)
    // at its current height, so that its experience bars follow the levels.
    // Counts the calls.
    void ApplyBasicInfoLayout();

    std::string m_chatSendText;
    std::vector<std::string> m_chatSendTexts;
    int m_basicInfoLayoutCount = 0;
    // ---- end of the item, chat and player-data services ----

    // ---- What the basic information window asks before it opens the chat
    // room creation: set while the player sits in a chat room, and while
    // the player's vending shop or buying shop is open ----
public:
    uint8_t m_inChatRoom = 0;
    uint8_t m_vendingShopOpen = 0;
    uint8_t m_buyingShopOpen = 0;
    // ---- end of the chat room and shop flags ----

public:
    // Forgets what the stand-in blocks recorded and puts their switches back (tests).
    void ResetStandIns();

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
    void LoadWindowInfo();
    void SaveWindowInfo();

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

    // ---- Party mini windows, per-frame processing and embedded browsers
    // (UIWindowMgrProcess.cpp) ----
public:
    // Mini windows stand in cells of 151 x 37 pixels, 3 apart, in columns
    // from 20 pixels off the left edge, starting below the menu icons.
    static constexpr int32_t kMiniPartyCellWidth = 151;
    static constexpr int32_t kMiniPartyCellHeight = 37;
    static constexpr int32_t kMiniPartyCellGap = 3;
    static constexpr int32_t kMiniPartyFirstColumnX = 20;
    // The slot grid on the current screen: the top of the first row (the
    // bottom of the menu icons when they are open, else three tenths of the
    // screen height), the slots per column, the columns that fit in nine
    // tenths of the screen width and the usable slots (rows x columns).
    struct MiniPartySlotGrid {
        int32_t top = 0;
        int32_t rows = 0;
        int32_t columns = 0;
        int32_t usable = 0;
    };
    MiniPartySlotGrid GetMiniPartySlotGrid() const;
    // At most this many browsers are registered at once.
    static constexpr size_t kMaxWebBrowsers = 5;

    // A mini window (in the slot of its member's marker) for each party
    // member that has a marker.
    void CreateMiniPartyWnds();
    // Closes every mini window and makes them again for the members still in
    // the party, from their markers.
    void RebuildMiniPartyWnds();
    // Adds `window` (owned from now on) on top and to the mini windows, then
    // lays them out.
    void AddMiniPartyWnd(UIMiniPartyWnd* window);
    // Moves every mini window to the cell of its slot.
    void LayoutMiniPartyWnds();
    // The smallest slot below the number of mini windows that none uses;
    // that number when all are used.
    int32_t FirstFreeMiniPartySlot() const;
    // Makes room in `slot` for the member `memberId` dropped there: the other
    // mini window in the slot moves to the next one, and so on until a free
    // slot is reached, each moved member's marker following. The dropped
    // member's marker (and `marker`) get `slot`.
    void MoveMiniPartySlot(MemberMarker& marker, int32_t memberId, int32_t slot);
    UIMiniPartyWnd* FindMiniPartyWnd(int32_t slot) const;
    UIMiniPartyWnd* FindMiniPartyWndByMember(int32_t memberId) const;
    bool HasMiniPartyWnd(int32_t memberId) const { return FindMiniPartyWndByMember(memberId) != nullptr; }
    // The member's mini window gets message 6 with code 34 and (a, b, c).
    void UpdateMiniPartyMember(int32_t memberId, intptr_t a, intptr_t b, intptr_t c);
    // Drops the member's marker; the next input pass removes its mini windows.
    void QueueMiniPartyRemoval(int32_t memberId);
    // Queues every mini window for removal and empties the list.
    void RemoveAllMiniPartyWnds();
    const std::vector<UIMiniPartyWnd*>& GetMiniPartyWnds() const { return m_miniPartyWnds; }
    // Makes a mini window (174 x 52) for `member` in `slot` and hands it the
    // member; the caller keeps the member's marker.
    UIMiniPartyWnd* MakeMiniPartyWnd(const PARTY_MEMBER_RECORD& member, int32_t slot);

    // The ghost of a member dragged towards a slot: at most one, owned once
    // begun, fading to half opacity on top of every window.
    void BeginMiniPartyDrag(UIDragMiniPartyWnd* window);
    void MoveMiniPartyDrag(int32_t x, int32_t y);
    bool IsMiniPartyDragging() const;
    void EndMiniPartyDrag();
    void CancelMiniPartyDrag();
    UIDragMiniPartyWnd* GetMiniPartyDragWnd() const { return m_miniPartyDragWnd; }

    // Once per frame: OnProcess of every top-level window in list order, then
    // the per-frame step of every registered browser.
    void ProcessWindows();

    // The main browser, made when there is none and registered when its
    // window could be created; it exists (and is answered) either way.
    CWebBrowser* MakeWebBrowser(int32_t width, int32_t height);
    // A further browser; null when its window cannot be created, or, with a
    // chat line, when kMaxWebBrowsers are registered.
    CWebBrowser* MakeExtraWebBrowser(int32_t width, int32_t height);
    // Registers `browser` under the native handle and takes it over; false
    // (and the caller keeps it) for a null browser or a handle in use.
    bool RegisterWebBrowser(uintptr_t handle, CWebBrowser* browser);
    CWebBrowser* FindWebBrowser(uintptr_t handle) const;
    CWebBrowser* FindWebBrowserByOwner(uintptr_t owner) const;
    // Destroys the browser of the handle (or the main browser when it has that
    // handle without being registered).
    void DeleteWebBrowser(uintptr_t handle);
    // The next input pass destroys the browser of the handle.
    void QueueWebBrowserDestroy(uintptr_t handle);
    void DestroyAllWebBrowsers();
    // True when a registered browser holds the mouse.
    bool IsAnyWebBrowserActive() const;
    size_t GetWebBrowserCount() const { return m_webBrowsers.size(); }
    CWebBrowser* GetMainWebBrowser() const { return m_mainWebBrowser; }

private:
    // The input pass's step before the mouse: the queued browsers are
    // destroyed and the mini windows of the queued members removed.
    void RunQueuedPartyAndBrowserRemovals();
    // `window` is being destroyed: it leaves the mini windows and the drag.
    void ForgetMiniPartyWnd(const UIWindow* window);
    void DestroyWebBrowser(CWebBrowser* browser);

    // The mini windows are also in the top-level list.
    std::vector<UIMiniPartyWnd*> m_miniPartyWnds;
    UIDragMiniPartyWnd* m_miniPartyDragWnd = nullptr;
    // Members whose mini windows the next input pass removes.
    std::vector<int32_t> m_miniPartyRemovals;
    // The registered browsers by native handle; every browser, the main one
    // too, is owned by m_ownedWebBrowsers.
    std::map<uintptr_t, CWebBrowser*> m_webBrowsers;
    CWebBrowser* m_mainWebBrowser = nullptr;
    std::vector<std::unique_ptr<CWebBrowser>> m_ownedWebBrowsers;
    std::vector<uintptr_t> m_webBrowserDestroyQueue;
    // ---- end of the party mini windows ----

    // ---- Replay snapshots and window events (UIWindowMgrReplay.cpp) ----
public:
    // The snapshot chunks of a replay: runs of records (u16 id, u32 payload
    // length, payload) from a begin record to an end record. The window
    // chunk (20000 ... 20001) holds record 20100 + id with the GetSaveData
    // bytes of each top-level window whose id has flag 7; the option chunk
    // (25000 ... 25001) holds M_ISDRAGALL as record 25010; the reserved chunk
    // (26000, 26001) holds nothing.
    std::vector<uint8_t> CollectWindowStates();
    std::vector<uint8_t> CollectOptionState() const;
    std::vector<uint8_t> CollectReservedState() const;
    // Each answers the bytes read through the chunk's end record (or to the
    // end of the data), or -1, changing nothing, when the data does not begin
    // with the chunk's begin record or a record runs past the data. Restoring
    // windows makes the window of each record 20100 + id and hands it its
    // saved bytes with message 123 (start, length; valid during the call).
    int32_t RestoreWindowStates(const std::vector<uint8_t>& bytes);
    int32_t RestoreOptionState(const std::vector<uint8_t>& bytes);
    int32_t SkipReservedState(const std::vector<uint8_t>& bytes) const;
    // While a replay is recorded with the window options on: the opening of
    // the window `id`, and the closing of windows 315, 321 and 322.
    void RecordWindowOpen(int32_t id) const;
    void RecordWindowClose(int32_t id) const;
    // ---- end of the replay snapshots ----

    // ---- Saved shortcut items, skill use levels and number text
    // (UIWindowMgrShortcuts.cpp) ----
public:
    // The shortcut bar's 36 slots of the player's character live in the
    // settings store under kProductRegistryKey + "\\ShortcutItem\\" + the
    // server, one item text ("SITEM" + slot, service type and character id in
    // decimal) and one use level ("S_SKILL_USE_LEVEL" + the same numbers) per
    // slot. Loading without the key changes nothing; a missing item reads
    // "nothing", a missing level 0.
    void LoadShortcutItems();
    void SaveShortcutItems();
    // The chosen use levels of the player's, the homunculus' and the
    // companion's skills, from kProductRegistryKey + "\\SkillUseLevelInfo"
    // (skill id name + character id); nothing without the key.
    void LoadSkillUseLevels();

    // Without `separate` the plain decimal text; with it the digits in groups
    // of three joined by ",", "-" before a negative value and, with
    // `plusSign`, "+" before a positive one.
    static std::string FormatThousands(int32_t value, bool separate, bool plusSign);
    static std::string FormatThousands64(int64_t value, bool plusSign);
    // ---- end of the saved shortcut items ----
};

// The decimal text of `value`. With `digits` above 0 the value is written
// with at least ten digits and only the last `digits` characters are kept.
std::string IntToStr(int32_t value, int32_t digits);

// The one window manager of the client, a named global: the client state, the
// managers and the modes call the windows through it.
extern UIWindowMgr g_windowMgr;
