#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UIRPData.h"

class CBitmapRes;
class CTextDC;
class CDCBitmap;
class UIBitmapButton;
class UICheckBox;
struct CSprClip;
struct CSprImage;
struct DragRecord;
struct TagLink;
struct TextSize;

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
    // Redraws what needs it at and below this window and composes it into
    // the surfaces above; answers whether the parent's picture changed.
    // Without force it does nothing on a window whose m_redrawBelow is
    // false, so callers may skip the call then; an override that must run
    // on every walk keeps the flag set.
    virtual bool UpdateSurface(int32_t force);
    virtual bool GetAltBackRect(BackRect& rect);
    virtual void DrawAltBack();
    virtual std::vector<uint8_t> GetSaveData();
    virtual int32_t GetKind();
    virtual void OnHoverGroupEnter();
    virtual void OnHoverGroupLeave();
    virtual RPRIM_QUAD* BuildQuad();
    virtual UIWindow* HitTest(int32_t x, int32_t y);
    // Draws the textures a window puts on the screen itself, after its
    // surface; the base walks down to the children that have such a window
    // at or below them. A class that overrides it calls MarkTexturesBelow in
    // its constructor.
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
    // Adds the two window-transparency buttons (ids 344 and 345) at the top left.
    void AddTransButtons();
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
                       const CSprClip* layer, float zoom, int32_t angle, uint32_t colour,
                       const uint32_t* palette, float scale);
    // Hands the queued sprite quads to the renderer in queue order and empties the queue.
    void FlushSpriteQuads() {
        if (!m_spriteQuads.empty()) HandSpriteQuadsToRenderer();
    }

    // ---- Drawing primitives (UIWindowDrawing.cpp) ----
    // Paint the window's own surface; nothing without a surface or bitmap.
    // Fill colours are 0xAABBGGRR (red in the low byte); the surface keeps
    // 0xAARRGGBB. Every fill and bitmap is cut to the surface.
    void ClearDC(uint32_t colour);
    // Fills left, top, right, bottom (right and bottom exclusive).
    void ClearRect(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void FillBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // A one-pixel outline.
    void DrawBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // A one-pixel outline whose corners are cut on a 3-pixel diagonal.
    void DrawRoundBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    void FillRoundBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
    // The bitmap at its size; the surface takes the bitmap's per-pixel-alpha
    // flag. With `transparent`, 0xFFFF00FF pixels are skipped.
    void DrawBitmap(int32_t x, int32_t y, const CBitmapRes* bitmap, bool transparent);
    // The bitmap resampled to w x h; `flag` is not used.
    void DrawBitmapScaled(int32_t x, int32_t y, int32_t w, int32_t h, const CBitmapRes* bitmap, int32_t flag);
    // The bitmap's tinted copy (kind 0 grey, 1 red, 2 green, 3 blue), built on
    // first use and kept in the bitmap for every kind until `rebuild` is set.
    void DrawTintedBitmap(int32_t kind, int32_t x, int32_t y, CBitmapRes* bitmap, bool transparent,
                          bool rebuild);
    // Nine-piece frames from prefix + "lu.bmp" ... "rd.bmp" (a null prefix
    // takes the user-interface "sysbox_" pieces). DrawSysBoxColored fills the
    // inside after the frame with `colour` (or the colour chip 2, 2 when
    // useColour is 0); w or h 0 take the window's size.
    void DrawSysBoxColored(const char* prefix, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour,
                           int32_t useColour);
    // The inside first, tiled with prefix + "bg.bmp" when `tiled` is 1, else
    // filled with the colour chip 2, 2; then the frame. w or h <= 0 take the
    // window's size.
    void DrawSysBoxTiled(const char* prefix, int32_t x, int32_t y, int32_t w, int32_t h, int32_t tiled);
    void DrawNewItemMark(int32_t x, int32_t y);
    // A 70 x 16 box with "label:number" centred in it.
    void DrawLabelBox(int32_t x, int32_t y, const char* label, int32_t number, uint32_t borderColour,
                      uint32_t fillColour);

    // ---- Text drawing and measuring (UIWindowText.cpp) ----
    // Texts are bytes in the game's code page; a length of 0 means up to the
    // terminating 0. Fonts are (kind, height, bold, italic) as CTextDC takes
    // them; colours are GDI colours 0x00BBGGRR. Without a surface texts
    // measure 0 and nothing is drawn.
    int32_t GetTextWidth(const char* text, int32_t len, int32_t font, int32_t height, int32_t bold,
                         int32_t italic);
    int32_t GetTextHeight(const char* text, int32_t len, int32_t font, int32_t height, int32_t bold,
                          int32_t italic);
    void GetTextExtent(TextSize& size, const char* text, int32_t len, int32_t font, int32_t height,
                       int32_t bold, int32_t italic);
    // The width corrected for the first colour code of the text.
    int32_t GetColoredTextWidth(const char* text, int32_t len, int32_t font, int32_t height, int32_t bold);
    // The width of a text with colour codes, bold markers and "\n" escapes,
    // measured character by character.
    int32_t GetTaggedTextWidth(const char* text, int32_t font, int32_t height, int32_t bold);
    // The sum of the characters' heights (after the font switch, when any).
    int32_t GetVerticalTextHeight(const char* text, int32_t len, int32_t font, int32_t height, int32_t bold);

    // Colour codes, "^" and six hexadecimal digits RRGGBB, between start and
    // end. FindColorCode answers the first code's position, or end; null for
    // a null start. ParseColorCode reads the code at `position` into
    // `colour` and answers the position after it (never past the text's
    // terminating 0), or `position` when no code starts there.
    static const char* FindColorCode(const char* start, const char* end);
    static const char* ParseColorCode(const char* position, uint32_t& colour);
    static std::string StripColorCodes(std::string_view text);

    // Link markup. An opening tag without its closing tag stays plain text.
    static std::string StripInfoTags(std::string_view text);
    static std::string StripTagMarkup(std::string_view text, std::string_view open, std::string_view close);
    static std::string StripItemTags(std::string_view text);
    static std::string StripNaviTags(std::string_view text);
    static std::string StripQuestTags(std::string_view text);
    static std::string StripTipBoxTags(std::string_view text);
    static std::string StripUrlTags(std::string_view text);
    static void ExtractTagLinks(std::string_view text, std::string_view open, std::string_view close,
                                std::vector<TagLink>& links);
    static void ExtractNaviLinks(std::string_view text, std::vector<TagLink>& links);
    static void ExtractTipBoxLinks(std::string_view text, std::vector<TagLink>& links);
    static void ExtractUrlLinks(std::string_view text, std::vector<TagLink>& links);
    static bool HasLinkTags(std::string_view text);

    // Fitting to a width. The two Cut operations answer the text itself or a
    // buffer of their own that the next call of the same operation overwrites.
    const char* CutTextWithEllipsis(const char* text, int32_t width, int32_t font, int32_t height, int32_t bold);
    static const char* CutTextToBytes(const char* text, int32_t maxBytes);
    // Shortened from the end and ended with "..." to fit in width (font 0,
    // height 12); a window without a surface gets one of width x 15 first.
    std::string EllipsizeString(const char* text, int32_t width);
    // The display form of a tagged text: link markup and "<INFO>" parts
    // removed, the chat line filter applied while it is set, the first chat
    // navigation link in its display form.
    static std::string TaggedTextToDisplay(std::string_view text);
    // The display form of a tagged text, shortened the same way in the given font.
    std::string EllipsizeTaggedString(const char* text, int32_t width, int32_t font, int32_t height,
                                      int32_t bold);
    // The chat window's line filter, which EllipsizeTaggedString applies
    // while it is set (the chat window sets it while it exists).
    using ChatLineFilter = std::function<std::string(std::string_view)>;
    static void SetChatLineFilter(ChatLineFilter filter);

    // Breaking into lines. The Split operations answer the widths of the
    // lines ended by a break (the last line's width is not in the list).
    std::vector<int32_t> SplitTextLines(const char* text, std::vector<std::string>& lines, int32_t width,
                                        int32_t font, int32_t height, int32_t bold);
    std::vector<int32_t> SplitColorTextLines(const char* text, std::vector<std::string>& lines, int32_t width,
                                             int32_t font, int32_t height, int32_t bold);
    // Word-processor wrapping for font 0, height 12: at most 1,001 lines,
    // bracketed groups kept together, colour codes kept in the lines.
    void WrapTextLines(const char* text, int32_t width, std::vector<std::string>& lines);
    // Wrapping for multi-line edits: hardBreaks tells for each line whether
    // a carriage return ended it.
    void WrapEditTextLines(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                           int32_t width);

    // The code page of the texts this window draws and measures: 0 (the
    // default) for the game's, as its fonts' character sets say; 949 for a
    // window that shows the program's own texts or file names.
    void SetTextCodePage(uint32_t codePage) { m_textCodePage = codePage; }
    uint32_t GetTextCodePage() const { return m_textCodePage; }

    void DrawTextAt(int32_t x, int32_t y, const char* text, int32_t len, int32_t font, int32_t height,
                    uint32_t colour, int32_t bold, int32_t italic);
    void DrawTextOpaque(int32_t x, int32_t y, const char* text, int32_t len, int32_t font, int32_t height,
                        uint32_t colour, uint32_t backColour);
    void DrawTextCentered(int32_t x, int32_t y, const char* text, int32_t width, int32_t font, int32_t height,
                          uint32_t colour, int32_t bold);
    void DrawTextRightAligned(int32_t x, int32_t y, const char* text, int32_t len, int32_t font, int32_t height,
                              uint32_t colour, int32_t bold);
    void DrawShadowText(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                        uint32_t shadowColour, int32_t font, int32_t height, int32_t bold);
    void DrawBoldText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t colour2, int32_t len,
                      int32_t font, int32_t height);
    void DrawOutlinedText(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                          uint32_t outlineColour, int32_t font, int32_t height, int32_t bold, int32_t italic);
    void DrawOutlinedTextCentered(int32_t x, int32_t y, const char* text, int32_t width, int32_t len,
                                  uint32_t colour, uint32_t outlineColour, int32_t font, int32_t height,
                                  int32_t bold);
    void DrawOutlinedTextShifted(int32_t x, int32_t y, const char* text, int32_t len, uint32_t colour,
                                 uint32_t outlineColour, int32_t font, int32_t height, int32_t bold);
    // Segments between colour codes, each outlined; `colour` holds the last
    // colour afterwards.
    void DrawColorText(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                       uint32_t outlineColour, int32_t font, int32_t height, int32_t bold);
    void DrawColorTextBk(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour, int32_t font,
                         int32_t height, int32_t shadow);
    void DrawColorTextRightAligned(int32_t x, int32_t y, const char* text, int32_t len, uint32_t& colour,
                                   int32_t font, int32_t height);
    void DrawVerticalText(int32_t x, int32_t y, const char* text, int32_t len, int32_t font, int32_t height,
                          uint32_t colour);
    // One line with colour codes and bold markers; align 2 puts its right
    // edge at x, align 6 centres it in width, anything else is left.
    void DrawTaggedLine(int32_t x, int32_t y, const char* line, int32_t width, int32_t align, int32_t font,
                        int32_t height, uint32_t colour, int32_t bold);
    // As DrawTaggedLine; with `outline` set each character is outlined one
    // pixel in outlineColour.
    void DrawTaggedLineOutlined(int32_t x, int32_t y, const char* line, int32_t width, int32_t align,
                                int32_t font, int32_t height, uint32_t colour, int32_t bold, int32_t outline,
                                uint32_t outlineColour);
    // Splits and draws a multi-line text; answers the height used.
    int32_t DrawMultiLineText(int32_t x, int32_t y, const char* text, int32_t width, int32_t lineGap,
                              int32_t align, int32_t font, int32_t height, uint32_t colour, int32_t bold);
    static std::string ReverseText(std::string_view text);

    // ---- Replay events (UIWindowReplay.cpp) ----
    // Each records only while the replay recorder records (UIReplayRecorder.h).
    // Edit controls (GetKind 2) offer their texts through UIEditTextAccess.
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

    // ---- Child builders and measures shared by the game windows
    // (windows/basic/BasicWindowAids.cpp) ----
    // A bitmap button of "유저인터페이스\" + base + "_out.bmp", "_over.bmp"
    // and "_press.bmp", sized to its largest bitmap, with `id` and the
    // tooltip (null keeps none), added at (x, y). Null for a null base name.
    UIBitmapButton* MakeStateButton(int32_t id, int32_t x, int32_t y, const char* baseName, const char* toolTip);
    // The same with the suffixes "_1.bmp", "_2.bmp" and "_3.bmp"; the folder
    // "유저인터페이스\" is put in front only when the low byte of `prefixFlag`
    // is not 0.
    UIBitmapButton* MakeNumberedButton(int32_t id, int32_t x, int32_t y, const char* baseName,
                                       const char* toolTip, int32_t prefixFlag);
    // A check box of w x h with a label, ticked by the low byte of
    // `checkState` (no message: it has no parent yet), added at (x, y). Null
    // bitmaps take "유저인터페이스\checkbox_1.bmp" and "..._0.bmp".
    UICheckBox* MakeCheckBoxEx(int32_t id, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                               int32_t checkState, const char* toolTip, int32_t labelHeight, uint32_t labelColour,
                               const char* tickedBitmap, const char* emptyBitmap);
    // The same with the default bitmaps, label height and colour.
    UICheckBox* MakeCheckBox(int32_t id, int32_t w, int32_t h, const char* label, int32_t x, int32_t y,
                             int32_t checkState, const char* toolTip);
    // The pixel width of a text in font 0 at height 12 (length 0: all of it).
    int32_t GetStringWidth(const char* text, int32_t length);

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
    // False only when neither this window nor any window below it needs
    // drawing, so that UpdateSurface without force can be skipped for the
    // whole branch. Set on the way up by every redraw request; worked out
    // again by each walk.
    bool m_redrawBelow = true;
    // True once this window or a window below it draws textures of its own
    // (see DrawTextures); it stays set when such a window leaves.
    bool m_texturesBelow = false;
    std::vector<RPRIM_QUAD*> m_spriteQuads;  // this frame's sprite quads, not owned
    int32_t m_serial = 0;
    uint8_t m_drawMode = 0;

protected:
    // Sets m_texturesBelow here and in every window above.
    void MarkTexturesBelow();

private:
    // Picks the font of a text context, in the character set of this
    // window's text code page when it has one.
    void SetTextFont(CTextDC& dc, int32_t font, int32_t height, int32_t bold, int32_t italic) const;

    uint32_t m_textCodePage = 0;
    // Deletes every child and empties the list.
    void DeleteChildren();
    // Sets m_redrawBelow here and in every window above.
    void MarkRedrawBelow();
    // FlushSpriteQuads for a queue that is not empty.
    void HandSpriteQuadsToRenderer();
    // True when this window needs drawing or a child has a redraw below.
    bool AnyRedrawBelow() const;
    // Moves m_alpha toward m_targetAlpha by the fade units since m_fadeStart.
    void StepFade();
    // SendMsg(none, message) to this window, then to each direct child.
    void SendToSelfAndChildren(int32_t message);
};
