#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/UIEditTextAccess.h"
#include "ui/UIWindow.h"

class CLanguage;

// The single-line text field: draws its box, text, selection and blinking
// caret, scrolls text wider than the box, masks passwords, limits the text
// to a number of bytes without splitting a double-byte character, shows a
// tooltip while hovered and carries navigation links ("<name>" spans with a
// link button lying over them).
//
// While the control has the keyboard focus (UIWindowMgr::SetFocusEdit) the
// process-wide language object owns the text: the window procedure and the
// input method edit it there, and the control copies text, caret and
// selection back whenever it draws, loses the focus or is asked for its
// text. An unfocused control owns its text alone. Offsets are bytes.
class UIEditCtrl : public UIWindow, public UIEditTextAccess {
public:
    static constexpr int32_t kKind = 2;
    static constexpr int32_t kDefaultMaxLength = 255;
    // Messages the control answers besides Enter.
    static constexpr int32_t kMsgLinkClicked = 98;
    static constexpr int32_t kMsgInsertNaviLink = 153;
    static constexpr int32_t kMsgKeyDown = 256;
    // The answer to kMsgKeyDown that holds the key back from the language object.
    static constexpr intptr_t kKeyHeldBack = 3;
    // Texts are drawn and measured in font 0 at this height.
    static constexpr int32_t kFontHeight = 12;
    // The left margin of the text and the margin kept free at the right.
    static constexpr int32_t kTextLeft = 3;
    static constexpr int32_t kScrollMargin = 12;

    UIEditCtrl();
    ~UIEditCtrl() override;

    bool CanGetFocus() override;
    void OnDraw() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    // Takes the focus; the click position does not move the caret.
    void OnLBtnDown(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
    int32_t GetKind() override;

    // ---- New virtual operations ----
    // Replaces the whole text (cut by ClampLength) and selects all of it.
    void SetText(const char* text) override;
    // The text, selection, composition and caret; then the link buttons.
    virtual void DrawEditText();
    // Cuts the control's copy of the text to m_maxLength bytes of whole characters.
    virtual void ClampLength();

    // ---- Text access ----
    // The text; while focused, with the running composition at the caret.
    const char* GetText() override;
    // While focused, the language object's text length (without composition).
    int32_t GetTextLength() override;
    bool IsPasswordField() override;
    // The text with each navigation link's display form replaced by its tag;
    // empty unless links were laid out.
    std::string GetTaggedText() const { return m_taggedText; }
    void SetCaretPos(int32_t pos);
    void MoveCaretToEnd();
    void SelectAll();
    void SetBackColor(int32_t r, int32_t g, int32_t b);
    void SetBorderColor(int32_t r, int32_t g, int32_t b);
    void SetTextColor(int32_t r, int32_t g, int32_t b, int32_t second);
    static bool HasItemLinkTag(std::string_view text);
    static bool HasNaviLinkTag(std::string_view text);
    // Copies text, selection and composition from the language object, cuts
    // the copy and follows the caret with the horizontal scrolling.
    void SyncFromLanguage();
    // True while the window manager holds this control as the focus.
    bool HasFocus() const;

    // ---- Public state, set by the owning windows ----
    int32_t m_selAnchor = 0;
    int32_t m_caret = 0;
    int32_t m_maskChar = 0;  // 0: plain text; else every byte is shown as this character
    int32_t m_maxLength = kDefaultMaxLength;
    int32_t m_fillOnly = 1;  // 0: one-pixel border around the background
    int32_t m_backColor[3] = {255, 255, 255};
    int32_t m_borderColor[3] = {0, 0, 0};
    uint32_t m_textColor = 0;  // 0x00BBGGRR
    int32_t m_textColor2 = -1;
    int32_t m_scrollPos = 0;  // byte index of the first visible character
    int32_t m_textY = 0;
    int32_t m_fixedStart = 0;
    std::string m_toolTip;
    uint8_t m_readOnly = 0;
    std::string m_text;
    int32_t m_textYOffset = 0;
    uint8_t m_keepTextOnEnter = 0;
    std::vector<UIWindow*> m_linkButtons;  // children, owned through the child list
    std::string m_taggedText;

protected:
    // The language object; null when none is selected.
    static CLanguage* Language();
    // True when this control has the focus and a language object exists.
    bool OwnsLanguageText() const;
    // Empties the language object and loads it with `text`, caret at its end.
    static void ReloadLanguage(const std::string& text);
    // The background colour after the read-only darkening, as a GDI colour.
    uint32_t BoxBackColor() const;
    // Box of the base drawing: background, or border and background.
    void DrawBox();
    // What is shown of the text while focused and where the selection or
    // composition runs in it (byte offsets into `shown`).
    struct ShownText {
        std::string shown;
        int32_t begin = 0;
        int32_t end = 0;
        bool selection = false;
        bool composing = false;
    };
    ShownText BuildFocusedText();
    // Where the text starts: left of the margin by its hidden start, unless fixed.
    int32_t TextStartX();
    // The text or one mask character per byte.
    std::string MaskedOrPlain(const std::string& text) const;
    // The width of the first `bytes` bytes of `text` (0 for 0), font 0, height 12.
    int32_t PrefixWidth(const std::string& text, int32_t bytes, int32_t bold);
    // The caret is not shown in the chat window's inputs while chat input is off.
    bool IsCaretHidden() const;
    bool IsCaretBlinkOn() const;
    // The selection or composition box, cut at the left margin and the right edge.
    void DrawSelectionBox(int32_t x, int32_t w);
    void DrawCaret(int32_t x, int32_t y);
    // The focused drawing of selection, composition and caret around the text
    // drawn by `drawText` at (x, y).
    void DrawFocusedText(const ShownText& text, int32_t x, int32_t y, int32_t bold,
                         const std::function<void()>& drawText);
    void DrawPlainText(int32_t x, const std::string& shown);
    // Synchronisation with text widths measured in the given weight.
    void SyncFromLanguage(int32_t bold);
    void PlaceImeWindow(int32_t windowId, int32_t px);
    void PlaceCandidateWnd(int32_t px);
    void PlaceKeyStrokeWnd(int32_t px);
    // The horizontal scrolling after a synchronisation.
    void FollowCaret(int32_t oldCaret, bool clamped, int32_t bold);
    // Message 98: the item description (and comparison) of a clicked item link.
    void ShowItemInfo(intptr_t item, intptr_t noCompare);

    // ---- Navigation links (UIEditCtrlNaviLinks.cpp) ----
    void InsertNaviLink(const char* linkText);
    // Lays the link buttons over their texts, builds m_taggedText and keeps
    // the caret out of the links.
    void UpdateLinkButtons();
    // True when the link of `button` was dropped or changed.
    bool CheckNaviLink(UIWindow* button);
    // The link text of a navigation link button: "<", its display form cut
    // to half the field's width, ">"; empty for a button without a link.
    std::string NaviLinkText(UIWindow* button);
    void RemoveLinkButton(UIWindow* button);
    // Moves the language object's caret out of a link text at `position`.
    void KeepCaretOutOfLink(int32_t position, int32_t displayLength);
    // Caret tests around links are skipped while the mail compose window is
    // open and its body does not have the focus.
    bool CaretTestAllowed() const;
};
