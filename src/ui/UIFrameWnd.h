#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class CActRes;
class CMotion;
class CSprRes;
class ItemTextSegments;
class UIBitmapButton;
struct ITEM_RECORD;

// Control ids that frame windows share.
inline constexpr int32_t kCloseButtonId = 186;
inline constexpr int32_t kMiniButtonId = 187;

// Window messages of frame windows.
inline constexpr int32_t kWndMsgShowItemInfo = 98;
inline constexpr int32_t kWndMsgSetItem = 24;

// Whether message 98 also opens the comparison with the equipped item (the
// inventory window's comparison check box sets it).
extern bool g_showItemComparison;

// The base of the top-level windows: drags with the left button (fading to
// half opacity meanwhile) and snaps onto the screen edges and onto other
// windows, takes part in docking, turns Enter and Escape into clicks of its
// default and cancel buttons, opens the item description on message 98,
// and records its user-interface events into a replay being recorded.
class UIFrameWnd : public UIWindow {
public:
    // The replay event record of frame windows, and the header of their
    // byte records.
    static constexpr uint16_t kReplayEventKind = 900;
    static constexpr uint16_t kReplayEventSize = 26;
    static constexpr size_t kByteRecordHeaderSize = 6;
    // The item description window and the comparison window of message 98.
    static constexpr int32_t kItemInfoWnd = 12;
    static constexpr int32_t kItemCompareWnd = 234;
    // The opacity a dragged window fades to.
    static constexpr uint32_t kDragAlpha = 128;

    explicit UIFrameWnd(uint8_t drawMode = 0);
    ~UIFrameWnd() override;

    bool IsFrameWnd() override;
    void Move(int32_t x, int32_t y) override;
    void StoreDragOrigin() override;
    void DragTo(int32_t dx, int32_t dy) override;
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void KeepOnScreen() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    std::vector<uint8_t> GetSaveData() override;
    int32_t GetKind() override;

    // Deletes every child window and empties the child list.
    void DestroyChildren();
    // While a replay is recorded: one event record (kind 900) of this window
    // with four values.
    void RecordReplayEvent(int32_t a1, int32_t a2, int32_t a3, int32_t a4);
    // While a replay is recorded: `bytes` under `kind`; answers the record
    // size (the block plus 6), 0 when nothing was written.
    int32_t RecordReplayBytes(int32_t kind, const std::vector<uint8_t>& bytes);

    // ---- Drawing aids (UIFrameWndDrawing.cpp) ----
    // The standard system buttons; a width of 0 means the window's width.
    UIBitmapButton* MakeBaseButton();
    UIBitmapButton* MakeCloseButton(const char* toolTip, int32_t width);
    UIBitmapButton* MakeMiniButton(const char* toolTip, int32_t width);
    UIBitmapButton* MakeBigCloseButton(const char* toolTip, int32_t width);

    // Title bar across `width` (0: the window's width); answers its height.
    int32_t DrawTitleBar(bool drawBaseIcon, const char* title, int32_t width);
    // The panel below the title: a bitmap, or the plain panel in chip colours.
    void DrawPanelBack(int32_t top, int32_t width, const char* bitmapName);
    // The bottom button bar in `rows` rows; answers the middle piece's height.
    int32_t DrawButtonBar(int32_t style, int32_t width, int32_t rows);
    // The nine-piece sysbox frame; 0 sizes mean the window's size.
    void DrawSysBox(int32_t x, int32_t y, int32_t width, int32_t height);

    // Item icons with their counts.
    void DrawItemIcon(int32_t x, int32_t y, const ITEM_RECORD* item, bool forceIdentified, bool compact);
    // The icon tinted (kind 0 grey, 1 to 3 one channel); only a count of 0 is
    // left out.
    void DrawTintedItemIcon(int32_t tintKind, int32_t x, int32_t y, const ITEM_RECORD* item, bool identified,
                            bool compact);
    void DrawItemIconOnly(int32_t x, int32_t y, const ITEM_RECORD* item, bool forceIdentified);
    void DrawItemIconByName(int32_t x, int32_t y, const char* itemIdText, bool identified);
    void DrawItemWinMid(int32_t x, int32_t y);

    // The colour pair of a number's size class; second is kNoColour when the
    // class has one colour.
    struct NumberColors {
        uint32_t first = 0;
        uint32_t second = 0;
    };
    static constexpr uint32_t kNoColour = 0xFFFFFFFF;
    static NumberColors GetNumberColor(int64_t value);
    void DrawNumberColoredText(int32_t value, const char* text, int32_t x, int32_t y);
    // Text right-aligned at rightX with a one-pixel outline; length 0: all.
    void DrawRightOutlinedText(int32_t rightX, int32_t y, const char* text, int32_t length, uint32_t colour,
                               uint32_t outlineColour, int32_t font, int32_t height, int32_t style);
    // Fills the triangle of the three points in `colour` (0x00BBGGRR).
    void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      uint32_t colour);

    // Motion 0 of action 0 fitted into a box and animated over periodMs.
    void DrawSpriteInBox(const CSprRes* sprite, const CActRes* action, int32_t x, int32_t y, int32_t boxWidth,
                         int32_t boxHeight, int32_t periodMs, bool scaleToFit, const char* backing);
    // The offset and scale that fit `motion` into the box; false when it cannot.
    static bool ComputeSpriteFit(const CMotion* motion, const CSprRes* sprite, int32_t boxWidth,
                                 int32_t boxHeight, int32_t& offsetX, int32_t& offsetY, float& scale);
    // An item's name segments (font 0, height 12, shadowed) at (x, y): on one
    // line when the whole text is narrower than maxWidth, else from half a
    // line higher on at most two lines, the second ending in "...". The
    // segment starting at `specialStart` (a byte offset) is drawn in
    // specialColour, the others in normalColour. Answers x.
    // (windows/basic/ItemTextSegments.cpp)
    int32_t DrawFittedSegments(int32_t x, int32_t y, int32_t maxWidth, const ItemTextSegments& segments,
                               int32_t specialStart, uint32_t specialColour, uint32_t normalColour,
                               int32_t lineHeight);
    // ---- end of the drawing aids ----

    int32_t m_dragOffsetX = 0;
    int32_t m_dragOffsetY = 0;
    int32_t m_dragOriginX = 0;
    int32_t m_dragOriginY = 0;
    int32_t m_defPushId = kNoWindowId;
    int32_t m_defCancelPushId = kNoWindowId;

protected:
    // Takes the mouse for a drag of the window from the point (x, y) inside
    // it, without the fade a plain press adds.
    void BeginDrag(int32_t x, int32_t y);

private:
    bool HoldsCapture() const;
    void ShowItemInfo(const ITEM_RECORD* item, intptr_t noCompare);
    UIBitmapButton* MakeSystemButton(const char* offBitmap, const char* onBitmap);
    // Moves a title-bar button to (x, y), gives it its id and tooltip and adds it.
    UIBitmapButton* PlaceTitleButton(UIBitmapButton* button, int32_t x, int32_t y, int32_t id,
                                     const char* toolTip);
    void DrawItemCount(int32_t x, int32_t y, int32_t count, bool compact);
};
