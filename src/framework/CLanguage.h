#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CLanguage;

// Process-wide language settings, stored by SelectLanguage.
struct LanguageSettings {
    // The language object that the window procedure and the edit controls use.
    CLanguage* current = nullptr;
    // The client-info service type the settings were chosen for.
    int serviceType = 0;
    // The configured code page; 0 stands for the system's ANSI code page, which
    // the text conversions take as 1252.
    uint32_t codePage = 0;
    // Index used by the font and input-method windows.
    int languageKind = 0;
    // When on, a language object's code page follows the active keyboard
    // layout and character-set tags are produced.
    bool layoutCodePage = false;
};

LanguageSettings& GetLanguageSettings();

// Picks the language object, code page, language kind and layout code page
// flag by service type; the four language objects are made on the first call.
// Service types 16, above 20 and below 0 show "no language setting !!!" first.
void SelectLanguage(int serviceType, int serverType);
// Deletes the four language objects and resets the settings.
void DestroyLanguages();

// The GDI character set of a Windows language identifier, by its primary
// language (low 10 bits).
uint8_t CharsetFromLanguage(uint16_t languageId);
// The Windows code page of a GDI character set (1252 for any other).
uint32_t CodePageFromCharset(uint8_t charset);
// The GDI character set of a Windows code page (0, ANSI, for 1252 and any
// code page without a set of its own).
uint8_t CharsetFromCodePage(uint32_t codePage);
uint32_t CodePageFromLanguage(uint16_t languageId);

// The editing buffer of the focused edit control and the bridge to the
// system's input method. Text is held in the object's code page; the input
// method and the clipboard speak UTF-8 and are converted at the edge. The
// caret and the anchor are byte offsets; the selection lies between them.
class CLanguage {
public:
    // The most candidates shown on one page of the candidate window.
    static constexpr int kMaxCandidatePageSize = 9;

    CLanguage();
    virtual ~CLanguage() = default;

    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // The phonetic reading of the running composition (empty here).
    virtual std::string GetReadingText();
    virtual int GetReadingLength();
    // The real key behind a key press that the input method processed.
    virtual void OnImeKey(uint32_t virtualKey);
    // Every window message comes here first; `handled` tells whether it was
    // an input-method message. The result is 0.
    virtual intptr_t OnImeMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled);
    // The start of the character after the one at `text`, in the configured
    // code page; `text` itself at its terminating 0 or when `remaining` is 0.
    // Never steps past `remaining` bytes.
    virtual const char* CharNext(const char* text, size_t remaining) const;
    // Reads the input method's composition into the composition text.
    virtual void UpdateComposition();
    virtual void OnStartComposition();
    virtual void OnEndComposition();
    virtual void OnCompositionUpdated();

    // Replaces the selection with `text` and puts caret and anchor after it.
    void InsertText(std::string_view text);
    void DeleteSelection();
    void CaretLeft();
    void CaretRight();
    // Move the caret by `count` bytes when it stays inside the text; a
    // negative count does nothing.
    void MoveCaretForward(int count);
    void MoveCaretBack(int count);
    // Each is clamped to 0..text length.
    void SetSelection(int anchor, int caret);
    void GetSelection(int& anchor, int& caret) const;
    // The text with the composition inserted at the caret: what edit
    // controls draw.
    void GetDisplayText(std::string& text) const;
    void SetPasswordMode(bool on);
    // Puts the selection on the clipboard ("*" for each byte in password
    // mode).
    void Copy();
    // Inserts the clipboard's text; only while an edit control has the focus.
    void Paste();
    void OnChar(uint32_t character);
    void OnKeyDown(uint32_t virtualKey);
    // Cancels the input method's composition and empties the buffer.
    void CancelComposition();

    // Candidates of the input method, as the candidate window shows them.
    int GetCandidateCount() const { return m_candidateCount; }
    int GetCandidatePageSize() const { return m_candidatePageSize; }
    int GetCandidateSelection() const { return m_candidateSelection; }
    // The candidate in the object's code page (at most 255 bytes); empty for
    // an index outside the list.
    std::string GetCandidateText(int index) const;

    const std::string& GetText() const { return m_text; }
    const std::string& GetCompositionText() const { return m_compositionText; }
    bool IsPasswordMode() const { return m_passwordMode; }
    uint32_t GetCodePage() const { return m_codePage; }
    uint16_t GetKeyboardLayout() const { return m_keyboardLayout; }

    // "|" and the character set in two hex digits, of the default language
    // (true) or of the keyboard layout (false); empty unless the layout code
    // page flag is on.
    std::string GetCharsetTag(bool useDefaultLanguage) const;
    // The localised copy of a data file ("german\" and the name ...) when the
    // service type uses language folders and the copy exists; otherwise the
    // name unchanged.
    std::string GetLangFilePath(std::string_view fileName) const;

    // Tells whether an edit control has the keyboard focus; the window manager
    // installs it. Without one, no edit control has the focus.
    using FocusEditQuery = std::function<bool()>;
    static void SetFocusEditQuery(FocusEditQuery query);
    // Replaces the existence tests of GetLangFilePath, the file layer's
    // (CFile::IsExist) for texts and the resource cache's for the rest; empty
    // queries restore them.
    using ExistenceQuery = std::function<bool(std::string_view)>;
    static void SetExistenceQueries(ExistenceQuery fileExists, ExistenceQuery resourceExists);

    // Sets the code page from the keyboard layout or the configured code page
    // as the layout code page flag says (1258 for service type 15).
    void RefreshCodePage();

protected:
    std::string m_readingText;

private:
    // The code page by the layout code page flag.
    uint32_t LayoutOrConfiguredCodePage() const;
    // The input method's UTF-8 text in the object's code page, cut to whole
    // characters within `maxBytes`.
    std::string FromInputMethod(const std::string& utf8, size_t maxBytes) const;
    void OnComposition(intptr_t flags);
    void OnImeNotify(uintptr_t command);
    void Cut();
    // After a caret move: the anchor follows the caret unless Shift is held.
    void DropSelectionUnlessShift();
    int TextLength() const { return static_cast<int>(m_text.size()); }

    std::vector<std::string> m_candidates;  // UTF-8, as the input method gave them
    int m_candidateCount = 0;
    int m_candidatePageSize = 0;
    int m_candidateSelection = 0;
    std::string m_text;
    int m_caret = 0;
    int m_anchor = 0;
    std::string m_compositionText;
    bool m_passwordMode = false;
    uint16_t m_keyboardLayout = 0;
    uint32_t m_codePage = 0;
    std::string m_languageFolder;
    uint8_t m_defaultLanguage = 9;
};
