#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/UIRPData.h"

class CDCBitmap;
struct CSprClip;
struct CSprImage;
struct DragRecord;

// The id that means "no window" and "no control".
inline constexpr int32_t kNoWindowId = 551;

// Window messages that the base class and the manager give a meaning to.
inline constexpr int32_t kWndMsgEnter = 0;
inline constexpr int32_t kWndMsgEscape = 1;
inline constexpr int32_t kWndMsgPageUp = 3;
inline constexpr int32_t kWndMsgPageDown = 4;
inline constexpr int32_t kWndMsgCommand = 6;

// A filled screen rectangle that the manager draws under a window: screen
// x, y, width, height, one unused value, the ARGB colour, one more unused value.
struct BackRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t unused1 = 0;
    uint32_t colour = 0;
    int32_t unused2 = 0;
};

// The base of every window and control: a place in the window tree, a
// rectangle relative to the parent, a private 32-bit back buffer painted in
// OnDraw only while the window is marked for redrawing, a fade toward a
// target opacity, and a serial number unique for the process run.
//
// The virtual operations keep their fixed order; subclasses add theirs after
// them. Mouse coordinates are relative to the window, except in
// OnMousePosition (screen) and HitTest (the parent's space).
class UIWindow : public UIRPData {
public:
    explicit UIWindow(uint8_t drawMode = 0);
    ~UIWindow() override;

    // ---- The virtual operations, in slot order ----
    // Deleting destructor: with bit 0 of `flags` set the window is destroyed
    // and freed; without it only its surface and children go (Destroy), as
    // the object belongs to someone else.
    virtual void DeleteThis(uint32_t flags);
    virtual void Resize(int32_t w, int32_t h);
    virtual bool IsFrameWnd();
    virtual bool WantsFullRedraw();
    virtual void Move(int32_t x, int32_t y);
    virtual bool CanGetFocus();
    virtual bool GetBackRect(BackRect& rect);
    virtual bool IsMouseTransparent();
    virtual bool IsEnabled();
    virtual void OnDrop(int32_t x, int32_t y, const DragRecord* drag);
    virtual void SaveInfo();
    virtual void StoreDragOrigin();
    virtual void DragTo(int32_t dx, int32_t dy);
    virtual void SetShow(int32_t shown);
    virtual void OnCreate(int32_t w, int32_t h);
    virtual void OnDestroy();
    virtual void OnProcess();
    virtual void OnDraw();
    virtual void Reserved();
    virtual void OnSize(int32_t w, int32_t h);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnLBtnDown(int32_t x, int32_t y);
    virtual void OnLBtnDblClk(int32_t x, int32_t y);
    virtual void OnMouseMove(int32_t x, int32_t y);
    virtual void OnMouseHover(int32_t x, int32_t y);
    virtual void OnMousePosition(int32_t screenX, int32_t screenY);
    virtual void OnSetCursor(int32_t x, int32_t y);
    virtual void OnLBtnUp(int32_t x, int32_t y);
    virtual void OnRBtnDown(int32_t x, int32_t y);
    virtual void OnRBtnUp(int32_t x, int32_t y);
    virtual void OnRBtnDblClk(int32_t x, int32_t y);
    virtual void OnWheel(int32_t delta);
    virtual void KeepOnScreen();
    // The notification channel between controls, windows, the manager and
    // the modes. The base passes messages 0 and 1 up to the parent as
    // SendMsg(this, message, 0, 0, 0, 0) and ignores the rest; it answers 0.
    virtual intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0,
                             intptr_t a3 = 0, intptr_t a4 = 0);
    virtual void Invalidate();
    virtual void OnFullRedraw();
    virtual uint32_t GetColor();
    virtual bool UpdateSurface(int32_t force);
    virtual bool GetAltBackRect(BackRect& rect);
    virtual void DrawAltBack();
    virtual std::vector<uint8_t> GetSaveData();
    virtual int32_t GetKind();
    virtual void OnHoverGroupEnter();
    virtual void OnHoverGroupLeave();
    virtual RPRIM_QUAD* BuildQuad();
    virtual UIWindow* HitTest(int32_t x, int32_t y);
    virtual void DrawTextures();
    // ---- end of the virtual operations of the base ----

    // ---- Life and tree ----
    // Makes the back buffer of w x h, then OnCreate and OnSize.
    void Create(int32_t w, int32_t h);
    // OnDestroy, then frees the back buffer and every child; the window stays.
    void Destroy();
    // Appends `child` (drawn last, hit first); answers the number of children.
    int32_t AddChild(UIWindow* child);
    // Unlinks `child`; with deleteFlag 1 the manager forgets it and it is deleted.
    void RemoveChild(UIWindow* child, int32_t deleteFlag);
    UIWindow* GetRootWindow();
    bool IsDescendantOf(const UIWindow* ancestor) const;
    bool ContainsWindow(const UIWindow* window) const;
    UIWindow* FindChildBySerial(int32_t serial) const;
    UIWindow* GetNextFocusableChild(UIWindow* child) const;
    UIWindow* GetPrevFocusableChild(UIWindow* child) const;
    // The window's top-left corner in screen coordinates.
    void GetGlobalCoor(int32_t& x, int32_t& y) const;
    // Marks the shown subtree for redrawing, with OnFullRedraw on each window marked.
    void InvalidateAll();
    // Puts the state of the whole subtree back to 0, hidden windows included.
    void ResetStateAll();
    void SendPageUp();
    void SendPageDown();

    // ---- Sprite quads of this frame (UIRPData.cpp) ----
    // Queues a screen quad of one sprite image placed by `layer` at (x, y) of
    // this window's parent space (the screen for a top-level window). `zoom`
    // scales the whole quad, `scale` only its right and bottom edges; `angle`
    // turns it by whole degrees. Indexed images are drawn through `palette`
    // from the renderer's sprite pages. spare1 and spare2 are not read.
    void AddSpriteQuad(int32_t x, int32_t y, int32_t spare1, int32_t spare2, const CSprImage* image,
                       const CSprClip* layer, float zoom, int32_t angle, uint32_t colour, const uint32_t* palette,
                       float scale);
    // Hands the queued sprite quads to the renderer in queue order and empties the queue.
    void FlushSpriteQuads();

    // ---- Drawing primitives (UIWindowDrawing.cpp) ----

    // ---- Text drawing and measuring (UIWindowText.cpp) ----

    // ---- Replay events (UIWindowReplay.cpp) ----
    // Each records only while the replay recorder records (UIReplayRecorder.h).
    // An item dropped at (x, y) of this window (kind 901), when the window
    // flag 5 of this window's id is set; windowId -1 stands for this window's id.
    void RecordReplayItemEvent(int32_t x, int32_t y, const DragRecord& drag, int32_t windowId);
    // The texts of the edit controls among the direct children (kind 902),
    // when the window flag 6 of this window's id is set. Answers the record
    // length: 0 when nothing was recorded, 14 when there is no edit child
    // (nothing is written then). Masked (password) fields are recorded with
    // length 0, and a text that no longer fits the record too.
    int32_t RecordReplayEditTexts();
    // A value and the first 100 bytes of a text (114 bytes).
    void RecordReplayTextEvent(int32_t value, const char* text);
    // Two values and the first 100 bytes of a text (118 bytes).
    void RecordReplayTextEvent2(int32_t value1, int32_t value2, const char* text);
    // A window message with four 32-bit values (30 bytes); not while a replay is played back.
    void RecordReplayMsgEvent(int32_t message, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
    // Gives the texts of a kind-902 record to the edit controls among the
    // direct children, in order. `data` holds the record from its count
    // field on, `size` bytes of it. A text longer than 259 bytes is cut to
    // 259; a length running past the data ends the walk. Answers the bytes
    // used (0 when the count is 0).
    int32_t ApplyReplayEditTexts(const uint8_t* data, size_t size);

    // ---- Fields ----
    UIWindow* GetParent() const { return m_parent; }
    const std::vector<UIWindow*>& GetChildren() const { return m_children; }
    CDCBitmap* GetSurface() const { return m_surface; }
    int32_t GetSerial() const { return m_serial; }
    uint8_t GetDrawMode() const { return m_drawMode; }

    UIWindow* m_parent = nullptr;  // not owned
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    CDCBitmap* m_surface = nullptr;  // owned
    int32_t m_isShown = 1;
    int32_t m_id = kNoWindowId;
    int32_t m_state = 0;
    int32_t m_counter = 0;
    uint32_t m_targetAlpha = 255;
    uint32_t m_fadeStart = 0;
    uint32_t m_alpha = 255;
    uint8_t m_hasBackColor = 0;
    uint32_t m_backColor = 0;  // 0x00BBGGRR
    int32_t m_layer = 4;
    std::vector<UIWindow*> m_children;  // owned, in drawing order
    int32_t m_needRedraw = 1;
    std::vector<RPRIM_QUAD*> m_spriteQuads;  // this frame's sprite quads, not owned
    int32_t m_serial = 0;
    uint8_t m_drawMode = 0;

private:
    // Deletes every child and empties the list.
    void DeleteChildren();
    // SendMsg(none, message) to this window, then to each direct child.
    void SendToSelfAndChildren(int32_t message);
};
