/*
 * Chooses the process-wide language object and code page for a service type, and implements the
 * base object that edits text and exchanges it with the input method. SelectLanguage has to run
 * before the settings' current object is used: it makes the objects, stores the settings and only
 * then refreshes the chosen object's code page from them. Window messages enter through
 * OnImeMessage, which fetches UTF-8 strings from the platform's text input and converts them to
 * the object's code page. Committed results, typed characters and pasted text all reach the buffer
 * through InsertText, which replaces the selection.
 */
#include "framework/CLanguage.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/CLanguageARB.h"
#include "framework/CLanguageTC.h"
#include "framework/CLanguageTH.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextInput.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"

namespace {

// Sent when the user switches the keyboard layout; lParam holds the layout,
// whose low word is its language identifier.
constexpr uint32_t kInputLanguageChanged = 0x0051;

// The input method hands out at most this many UTF-16 units per string.
constexpr size_t kMaxImeUnits = 256;
// Bytes kept of a committed result, a composition and a candidate.
constexpr size_t kMaxResultBytes = 255;
constexpr size_t kMaxCompositionBytes = 256;
constexpr size_t kMaxCandidateBytes = 255;

constexpr uint32_t kCodePageWesternEurope = 1252;
constexpr uint32_t kCodePageVietnamese = 1258;
constexpr int kServiceTypeVietnam = 15;

// The four language objects, made on the first selection.
struct LanguageObjects {
    // The base class itself serves as the standard object. SelectLanguage tests this pointer alone
    // to decide whether all four exist, so they must be made and dropped together.
    std::unique_ptr<CLanguage> standard;
    std::unique_ptr<CLanguageTC> chinese;
    std::unique_ptr<CLanguageTH> thai;
    std::unique_ptr<CLanguageARB> arabic;
};

// Language objects read these settings live, but each keeps its own copy of the code page, which a
// change here does not reach until RefreshCodePage runs or the keyboard layout changes.
LanguageSettings g_settings;
LanguageObjects g_objects;
// The three callbacks are shared by all language objects and survive DestroyLanguages, which
// resets only the objects and the settings.
CLanguage::FocusEditQuery g_focusEditQuery;
CLanguage::ExistenceQuery g_fileExists;
CLanguage::ExistenceQuery g_resourceExists;

enum class LanguageObjectKind { Standard, Chinese, Thai, Arabic };

// One row of the selection by service type. `layoutFlagOff` turns the layout
// code page flag off, `layoutFlagOn` turns it on; neither leaves it.
struct LanguageChoice {
    // Rows are brace-initialised by position, and fields left out at the end keep these defaults:
    // {Kind::Standard, 0, 1, false, true} leaves layoutFlagOn false and sets layoutFlagOff.
    // Reordering the fields would silently change the rows.
    LanguageObjectKind object = LanguageObjectKind::Standard;
    uint32_t codePage = 0;
    int languageKind = 1;
    bool layoutFlagOn = false;
    bool layoutFlagOff = false;
    bool unknown = false;
};

LanguageChoice ChoiceForServiceType(int serviceType) {
    using Kind = LanguageObjectKind;
    switch (serviceType) {
        case 0:
            return {Kind::Standard, platform::kCodePageKorean, 0};
        case 1:
        case 6:
        case 7:
        case 8:
        case 9:
        case 13:
        case 20:
            // With neither flag set, the layout flag keeps its earlier state: going from type 10
            // to type 1 leaves it on.
            return {Kind::Standard, 0, 1};
        case 2:
            return {Kind::Standard, platform::kCodePageJapanese, 2};
        case 3:
            return {Kind::Chinese, platform::kCodePageChineseSimplified, 3};
        case 4:
            return {Kind::Chinese, platform::kCodePageChineseTraditional, 4};
        case 5:
            return {Kind::Thai, platform::kCodePageThai, 5};
        case 10:
            // The only row that turns the layout flag on, so code page 0 gives way to the one
            // derived from the keyboard layout.
            return {Kind::Standard, 0, 1, true};
        case 11:
            return {Kind::Standard, 0, 1, false, true};
        case 12:
        case 18:
            return {Kind::Standard, kCodePageWesternEurope, 6, false, true};
        case 14:
            return {Kind::Standard, 1251, 1, false, true};
        case 15:
            return {Kind::Standard, kCodePageVietnamese, 7, false, true};
        case 17:
            return {Kind::Standard, platform::kCodePageEbcdicSpain, 1, false, true};
        case 19:
            return {Kind::Arabic, 1256, 11};
        default:
            // The unknown mark only causes a message; the selection still goes through with the
            // standard object, code page 0 and kind 1.
            return {Kind::Standard, 0, 1, false, false, true};
    }
}

// The pointer does not own the object; g_objects does. It is null until SelectLanguage has made
// the objects.
CLanguage* ObjectOfKind(LanguageObjectKind kind) {
    switch (kind) {
        case LanguageObjectKind::Chinese:
            return g_objects.chinese.get();
        case LanguageObjectKind::Thai:
            return g_objects.thai.get();
        case LanguageObjectKind::Arabic:
            return g_objects.arabic.get();
        case LanguageObjectKind::Standard:
            break;
    }
    return g_objects.standard.get();
}

// The folder of localised data files by the user's primary language, and the
// language number that chose it.
struct LanguageFolder {
    // Ends in a backslash because GetLangFilePath appends the file name directly.
    const char* folder;
    uint8_t language;
};

LanguageFolder FolderForLanguage(uint16_t languageId) {
    // The low ten bits hold the primary language, so regional variants share a folder: 0x0407 and
    // 0x0807 both give 7.
    switch (languageId & 0x3FF) {
        case 7:
            return {"german\\", 7};
        case 16:
            return {"italian\\", 16};
        case 22:
            return {"portuguese\\", 22};
        case 31:
            return {"turkish\\", 31};
        default:
            // The number returned is 9, not the user's own language, so folder and character-set
            // tag agree: a user language of 0x040C gets the english folder and language 9.
            return {"english\\", 9};
    }
}

// Cuts code-page text after its last whole character within `maxBytes`.
std::string CutToWholeCharacters(uint32_t codePage, std::string text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    // The walk starts at the beginning because a byte inside double-byte text cannot be told to be
    // a lead or a trail byte by itself. With a limit of 255 and only two-byte characters, the cut
    // falls at 254, since the next boundary, 256, is too far.
    for (;;) {
        const size_t next = platform::NextCharOffset(codePage, text, end);
        // The second test ends the loop if the offset stops advancing; without it the loop could
        // spin forever.
        if (next > maxBytes || next == end) break;
        end = next;
    }
    text.resize(end);
    return text;
}

}  // namespace

LanguageSettings& GetLanguageSettings() { return g_settings; }

void SelectLanguage(int serviceType, int serverType) {
    const LanguageChoice choice = ChoiceForServiceType(serviceType);
    if (choice.unknown) {
        platform::GetMessageBoxes().Show("no language setting !!!", "Error", platform::MB_OK);
    }
    // Stored before any RefreshCodePage call below, because that method reads the service type.
    g_settings.serviceType = serviceType;
    // Later selections reuse the same objects, so each one keeps its text, caret and candidates
    // while another is current.
    if (g_objects.standard == nullptr) {
        g_objects.standard = std::make_unique<CLanguage>();
        g_objects.chinese = std::make_unique<CLanguageTC>();
        g_objects.thai = std::make_unique<CLanguageTH>();
        g_objects.arabic = std::make_unique<CLanguageARB>();
    }
    g_settings.current = ObjectOfKind(choice.object);
    g_settings.codePage = choice.codePage;
    g_settings.languageKind = choice.languageKind;
    if (choice.layoutFlagOn) g_settings.layoutCodePage = true;
    if (choice.layoutFlagOff) g_settings.layoutCodePage = false;
    // Comes after the row's own flags so that server type 3 wins: service type 12 turns the flag
    // off, and this turns it on again.
    if (serverType == 3) g_settings.layoutCodePage = true;
    // The objects took their code page when they were made, before the code
    // page above was known; the chosen one follows the new settings.
    g_settings.current->RefreshCodePage();
    // Typed text reaches the game in the code page of the chosen object.
    platform::GetServices().codePage = g_settings.current->GetCodePage();
}

// Assigning empty values deletes the objects and sets the current pointer to null. Pointers
// obtained earlier dangle afterwards; the next SelectLanguage makes new objects.
void DestroyLanguages() {
    g_objects = LanguageObjects{};
    g_settings = LanguageSettings{};
}

uint8_t CharsetFromLanguage(uint16_t languageId) {
    const int primary = languageId & 0x3FF;
    // The bits above the primary language hold the sublanguage, which matters only for primary
    // language 4: 0x0404 gives 1 and character set 136, 0x0804 gives 2 and 134.
    const int sub = languageId >> 10;
    switch (primary) {
        case 1:
            return 178;
        case 2:
        case 25:
        case 34:
        case 35:
            return 204;
        case 4:
            if (sub == 1) return 136;
            if (sub == 2) return 134;
            // Hong Kong and Macau write traditional characters, Singapore
            // simplified ones.
            return sub == 4 ? 134 : 136;
        case 5:
        case 14:
        case 21:
        case 24:
        case 26:
        case 27:
        case 36:
        case 47:
            return 238;
        case 8:
            return 161;
        case 13:
            return 177;
        case 17:
            return 128;
        case 18:
            return 129;
        case 30:
            return 222;
        case 31:
            return 162;
        case 37:
        case 38:
        case 39:
            return 186;
        case 42:
            return 163;
        default:
            // Character set 0 is not in the table below, so CodePageFromCharset turns it into
            // 1252.
            return 0;
    }
}

namespace {

// GDI character sets and the Windows code pages of their texts.
struct CharsetCodePage {
    uint8_t charset;
    uint32_t codePage;
};
// Each character set and each code page occurs once, so the same table serves both directions,
// such as 128 to 932 and back. A duplicate would make the first entry win. 1252 is absent because
// the fallbacks of the two lookups cover it.
constexpr CharsetCodePage kCharsetCodePages[] = {
    {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

}  // namespace

uint32_t CodePageFromCharset(uint8_t charset) {
    for (const CharsetCodePage& entry : kCharsetCodePages) {
        if (entry.charset == charset) return entry.codePage;
    }
    return kCodePageWesternEurope;
}

uint8_t CharsetFromCodePage(uint32_t codePage) {
    for (const CharsetCodePage& entry : kCharsetCodePages) {
        if (entry.codePage == codePage) return entry.charset;
    }
    return 0;
}

// Goes by way of the character set: 0x0411 has primary language 17, which gives character set 128
// and then code page 932.
uint32_t CodePageFromLanguage(uint16_t languageId) {
    return CodePageFromCharset(CharsetFromLanguage(languageId));
}

// Reads two different languages: the keyboard layout can decide the code page and is updated later
// by OnImeMessage, while the user language fixes the data folder for the object's lifetime.
CLanguage::CLanguage() {
    platform::TextInput& textInput = platform::GetTextInput();
    m_keyboardLayout = textInput.GetKeyboardLanguage();
    const LanguageFolder folder = FolderForLanguage(textInput.GetUserLanguage());
    m_languageFolder = folder.folder;
    m_defaultLanguage = folder.language;
    RefreshCodePage();
}

// Changes only how bytes are interpreted from now on; text already in the buffer is not converted.
void CLanguage::RefreshCodePage() {
    m_codePage = LayoutOrConfiguredCodePage();
    // Applied last so that service type 15 overrides both sources, even when the layout flag is
    // on.
    if (g_settings.serviceType == kServiceTypeVietnam) m_codePage = kCodePageVietnamese;
}

uint32_t CLanguage::LayoutOrConfiguredCodePage() const {
    return g_settings.layoutCodePage ? CodePageFromLanguage(m_keyboardLayout) : g_settings.codePage;
}

std::string CLanguage::GetReadingText() { return m_readingText; }

int CLanguage::GetReadingLength() { return static_cast<int>(m_readingText.size()); }

// The base object keeps no phonetic reading, so keys are ignored here; CLanguageTC collects them
// in its override.
void CLanguage::OnImeKey(uint32_t) {}

// Replaces the stored composition instead of appending, because the input method reports the whole
// running string each time.
void CLanguage::UpdateComposition() {
    m_compositionText =
        FromInputMethod(platform::GetTextInput().GetCompositionString(), kMaxCompositionBytes);
}

void CLanguage::OnStartComposition() {}

void CLanguage::OnEndComposition() {}

void CLanguage::OnCompositionUpdated() {}

intptr_t CLanguage::OnImeMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    handled = true;
    switch (message) {
        case kInputLanguageChanged:
            m_keyboardLayout = static_cast<uint16_t>(lParam & 0xFFFF);
            m_codePage = LayoutOrConfiguredCodePage();
            break;
        case platform::WM_IME_STARTCOMPOSITION:
            // The hook runs first, then the selection goes, so that the composition is drawn at a
            // single caret position in place of the selected text.
            OnStartComposition();
            DeleteSelection();
            break;
        case platform::WM_IME_ENDCOMPOSITION:
            OnEndComposition();
            // From here on GetDisplayText returns the plain buffer again.
            m_compositionText.clear();
            break;
        case platform::WM_IME_COMPOSITION:
            OnComposition(lParam);
            break;
        case platform::WM_IME_NOTIFY:
            OnImeNotify(wParam);
            break;
        default:
            handled = false;
            break;
    }
    return 0;
}

// One message can carry both flags, so they are tested independently. The composition is stored
// before the hook runs, so an override sees the new text.
void CLanguage::OnComposition(intptr_t flags) {
    if ((flags & platform::GCS_COMPSTR) != 0) {
        UpdateComposition();
        OnCompositionUpdated();
    }
    if ((flags & platform::GCS_RESULTSTR) != 0) {
        InsertText(FromInputMethod(platform::GetTextInput().GetResultString(), kMaxResultBytes));
    }
}

void CLanguage::OnImeNotify(uintptr_t command) {
    if (command == platform::IMN_OPENCANDIDATE || command == platform::IMN_CHANGECANDIDATE) {
        platform::CandidateList list = platform::GetTextInput().GetCandidateList();
        m_candidates = std::move(list.candidates);
        m_candidateCount = static_cast<int>(m_candidates.size());
        m_candidateSelection = static_cast<int>(list.selection);
        // A page size above 9 is lowered to 9, the most the candidate window shows.
        m_candidatePageSize = static_cast<int>(std::min<uint32_t>(list.pageSize, kMaxCandidatePageSize));
    } else if (command == platform::IMN_CLOSECANDIDATE) {
        // Only the count is reset. GetCandidateText checks the index against it, so the strings
        // left in the vector can no longer be reached.
        m_candidateCount = 0;
    }
}

// Two limits apply in turn: 256 UTF-16 units before the conversion, then maxBytes after it. 200
// Korean characters pass the first, become 400 bytes in code page 949 and are cut to 254 under a
// limit of 255.
std::string CLanguage::FromInputMethod(const std::string& utf8, size_t maxBytes) const {
    std::u16string wide = platform::Utf8ToUtf16(utf8);
    if (wide.size() > kMaxImeUnits) {
        wide.resize(kMaxImeUnits);
        // Do not keep half of a surrogate pair.
        if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) wide.pop_back();
    }
    return CutToWholeCharacters(m_codePage, platform::Utf16ToCodePage(m_codePage, wide), maxBytes);
}

const char* CLanguage::CharNext(const char* text, size_t remaining) const {
    if (remaining == 0 || *text == '\0') return text;
    const uint32_t codePage = g_settings.codePage;
    // A lead byte counts as half of a pair only when a second byte is present: with one byte
    // remaining, or a 0 after it, the step is 1.
    const bool pair =
        remaining >= 2 && text[1] != '\0' && platform::IsLeadByte(codePage, static_cast<uint8_t>(*text));
    return text + (pair ? 2 : 1);
}

void CLanguage::InsertText(std::string_view text) {
    DeleteSelection();
    // The insertion position must lie within the text, since std::string::insert throws beyond the
    // end.
    m_caret = std::clamp(m_caret, 0, TextLength());
    m_text.insert(static_cast<size_t>(m_caret), text);
    m_caret += static_cast<int>(text.size());
    // The anchor has to follow the caret, or the inserted text would become the selection.
    m_anchor = m_caret;
}

// Works for a selection made in either direction: anchor 5 and caret 2 erase bytes 2 to 4 and
// leave both at 2.
void CLanguage::DeleteSelection() {
    if (m_caret == m_anchor) return;
    const int start = std::clamp(std::min(m_caret, m_anchor), 0, TextLength());
    const int end = std::clamp(std::max(m_caret, m_anchor), 0, TextLength());
    m_text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    m_caret = start;
    m_anchor = start;
}

// Moves by a whole character and leaves the anchor alone. Callers decide what that means: an
// extended selection, a plain move, or a range to delete.
void CLanguage::CaretLeft() {
    if (m_caret == 0) return;
    if (m_caret < 0) {
        m_caret = 0;
        return;
    }
    m_caret =
        static_cast<int>(platform::PreviousCharOffset(m_codePage, m_text, static_cast<size_t>(m_caret)));
}

void CLanguage::CaretRight() {
    if (m_caret == TextLength()) return;
    if (m_caret > TextLength()) {
        m_caret = TextLength();
        return;
    }
    m_caret = static_cast<int>(platform::NextCharOffset(m_codePage, m_text, static_cast<size_t>(m_caret)));
}

// All or nothing: with 10 bytes of text and the caret at 8, a count of 3 leaves it at 8. Comparing
// against the remaining length, not the sum, avoids integer overflow for a large count.
void CLanguage::MoveCaretForward(int count) {
    if (count < 0 || m_caret == TextLength()) return;
    if (m_caret > TextLength()) {
        m_caret = TextLength();
    } else if (count <= TextLength() - m_caret) {
        m_caret += count;
    }
    // Runs even when the count was too large to move the caret, so the selection still collapses
    // unless Shift is held.
    DropSelectionUnlessShift();
}

// Mirrors MoveCaretForward: from offset 2, a count of 5 moves nothing and does not stop at 0.
void CLanguage::MoveCaretBack(int count) {
    if (count < 0 || m_caret == 0) return;
    if (m_caret < 0) {
        m_caret = 0;
    } else if (count <= m_caret) {
        m_caret -= count;
    }
    DropSelectionUnlessShift();
}

void CLanguage::DropSelectionUnlessShift() {
    if (!platform::GetTextInput().GetModifierKeys().shift) m_anchor = m_caret;
}

// Offsets are clamped but not aligned to characters, so callers should pass character boundaries.
void CLanguage::SetSelection(int anchor, int caret) {
    m_anchor = std::clamp(anchor, 0, TextLength());
    m_caret = std::clamp(caret, 0, TextLength());
}

void CLanguage::GetSelection(int& anchor, int& caret) const {
    anchor = m_anchor;
    caret = m_caret;
}

// The composition is merged only into the copy. The buffer and its offsets stay free of it until
// the input method commits a result.
void CLanguage::GetDisplayText(std::string& text) const {
    text = m_text;
    if (m_compositionText.empty()) return;
    const size_t at = static_cast<size_t>(std::clamp(m_caret, 0, TextLength()));
    text.insert(at, m_compositionText);
}

void CLanguage::SetPasswordMode(bool on) { m_passwordMode = on; }

void CLanguage::Copy() {
    // An empty selection leaves the clipboard as it was.
    if (m_caret == m_anchor) return;
    const int start = std::clamp(std::min(m_caret, m_anchor), 0, TextLength());
    const int end = std::clamp(std::max(m_caret, m_anchor), 0, TextLength());
    const size_t length = static_cast<size_t>(end - start);
    const std::string selected =
        m_passwordMode ? std::string(length, '*') : m_text.substr(static_cast<size_t>(start), length);
    // Conversion follows the cut because the offsets count bytes in the object's code page, not in
    // UTF-8.
    platform::GetClipboard().SetText(platform::CodePageToUtf8(m_codePage, selected));
}

void CLanguage::Paste() {
    if (!g_focusEditQuery || !g_focusEditQuery()) return;
    const std::optional<std::string> text = platform::GetClipboard().GetText();
    // When the clipboard has no text, the selection stays; otherwise InsertText replaces it.
    if (!text) return;
    InsertText(platform::Utf8ToCodePage(m_codePage, *text));
}

void CLanguage::Cut() {
    // Copying comes first because the deletion collapses the selection that Copy reads.
    Copy();
    DeleteSelection();
}

void CLanguage::OnChar(uint32_t character) {
    constexpr uint32_t kBackspace = 8;
    if (character == kBackspace) {
        // With no selection, the caret steps back while the anchor stays, which selects exactly
        // the character that DeleteSelection then removes. At offset 0 both stay equal and nothing
        // is deleted.
        if (m_caret == m_anchor) CaretLeft();
        DeleteSelection();
        return;
    }
    // Other control characters, such as Tab and Enter, never enter the text.
    if (character < 32) return;
    DeleteSelection();
    std::string bytes;
    // Unpacks the bytes from the lowest up, skipping zeros: 0x41 gives one byte, and 0x4AA4 gives
    // 0xA4 followed by 0x4A.
    for (uint32_t value = character; value != 0; value >>= 8) {
        const char byte = static_cast<char>(value & 0xFF);
        if (byte != '\0') bytes.push_back(byte);
    }
    InsertText(bytes);
}

void CLanguage::OnKeyDown(uint32_t virtualKey) {
    const platform::ModifierKeys modifiers = platform::GetTextInput().GetModifierKeys();
    // Shift is tested before Ctrl, so with both held only the Shift bindings apply. The caret
    // moves in this branch leave the anchor in place, which extends the selection.
    if (modifiers.shift) {
        switch (virtualKey) {
            case platform::VK_END:
                m_caret = TextLength();
                break;
            case platform::VK_HOME:
                m_caret = 0;
                break;
            case platform::VK_LEFT:
                CaretLeft();
                break;
            case platform::VK_RIGHT:
                CaretRight();
                break;
            case platform::VK_INSERT:
                Paste();
                break;
            case platform::VK_DELETE:
                Cut();
                break;
            default:
                break;
        }
    } else if (modifiers.ctrl) {
        switch (virtualKey) {
            case platform::VK_C:
                Copy();
                break;
            case platform::VK_V:
                Paste();
                break;
            case platform::VK_X:
                Cut();
                break;
            default:
                break;
        }
    } else {
        switch (virtualKey) {
            case platform::VK_END:
                m_caret = TextLength();
                m_anchor = m_caret;
                break;
            case platform::VK_HOME:
                m_caret = 0;
                m_anchor = 0;
                break;
            case platform::VK_LEFT:
                CaretLeft();
                m_anchor = m_caret;
                break;
            case platform::VK_RIGHT:
                CaretRight();
                m_anchor = m_caret;
                break;
            case platform::VK_DELETE:
                // The forward counterpart of Backspace: stepping right selects the next character,
                // and at the end of the text nothing is selected or deleted.
                if (m_caret == m_anchor) CaretRight();
                DeleteSelection();
                break;
            default:
                break;
        }
    }
}

// Empties the edited text as well as the composition, so it is not a way to abandon only the
// running input.
void CLanguage::CancelComposition() {
    platform::GetTextInput().CancelComposition();
    m_text.clear();
    m_caret = 0;
    m_anchor = 0;
    m_readingText.clear();
    m_compositionText.clear();
    m_candidateCount = 0;
}

std::string CLanguage::GetCandidateText(int index) const {
    if (index < 0 || index >= m_candidateCount || static_cast<size_t>(index) >= m_candidates.size())
        return {};
    // Converted on each call, so the result follows the object's present code page.
    return FromInputMethod(m_candidates[static_cast<size_t>(index)], kMaxCandidateBytes);
}

std::string CLanguage::GetCharsetTag(bool useDefaultLanguage) const {
    if (!g_settings.layoutCodePage) return {};
    const uint16_t language = useDefaultLanguage ? m_defaultLanguage : m_keyboardLayout;
    char tag[8];
    // A keyboard layout of 0x0412 has character set 129 and gives "|81". The tag takes four bytes
    // with its terminator.
    std::snprintf(tag, sizeof(tag), "|%02x", CharsetFromLanguage(language));
    return tag;
}

std::string CLanguage::GetLangFilePath(std::string_view fileName) const {
    const int serviceType = g_settings.serviceType;
    if (serviceType == 0 || serviceType == 2 || serviceType == 20) return std::string(fileName);
    const std::string candidate = m_languageFolder + std::string(fileName);
    // The match is case-sensitive and may occur anywhere in the name; a name ending in ".TXT" goes
    // to the resource test.
    const bool textFile =
        fileName.find(".txt") != std::string_view::npos || fileName.find(".xml") != std::string_view::npos;
    const ExistenceQuery& query = textFile ? g_fileExists : g_resourceExists;
    bool found = false;
    if (query) {
        found = query(candidate);
    } else if (textFile) {
        found = CFile::IsExist(candidate);
    } else {
        found = CResourceCache::GetInstance().IsExistStr(candidate);
    }
    return found ? candidate : std::string(fileName);
}

void CLanguage::SetFocusEditQuery(FocusEditQuery query) { g_focusEditQuery = std::move(query); }

// Each query is replaced separately, so one can be installed while an empty one leaves the other
// test at its default.
void CLanguage::SetExistenceQueries(ExistenceQuery fileExists, ExistenceQuery resourceExists) {
    g_fileExists = std::move(fileExists);
    g_resourceExists = std::move(resourceExists);
}
