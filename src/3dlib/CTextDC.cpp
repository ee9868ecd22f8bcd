/*
 * Draws and measures narrow text on pixels borrowed from a device context between construction and
 * destruction. SetFont settles the font kind, height and character set that later calls read. The
 * public text methods cut a text at its charset codes and pass each part to DrawRun or MeasureRun,
 * which convert it to UTF-16 and fetch the matching font from the font table. Each following part
 * starts where the measured width of the one before it ends.
 */
#include "3dlib/CTextDC.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "3dlib/CFontTable.h"
#include "3dlib/TextDrawing.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"

namespace {

constexpr int32_t kCharsetCodeLength = 3;
// The low ten bits of a Windows language identifier are the primary language and the bits above
// them the sublanguage: 0x041F & 0x3FF gives 0x1F.
constexpr uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr uint16_t kPrimaryLanguageTurkish = 0x1F;

struct FontChoice {
    int32_t kind = 0;
    int32_t heightAdded = 0;
};

bool InputLanguageIsTurkish() {
    const CLanguage* language = GetLanguageSettings().current;
    if (language == nullptr) return false;
    return (language->GetKeyboardLayout() & kPrimaryLanguageMask) == kPrimaryLanguageTurkish;
}

// The font kind and height change that font kind 0 stands for in the
// configured language.
FontChoice DefaultFontChoice() {
    // The added height goes on top of what the caller asked for: {8, 2} turns a height of 12 into
    // kind 8 at height 14.
    const LanguageSettings& settings = GetLanguageSettings();
    const int serviceType = settings.serviceType;
    switch (settings.languageKind) {
        case 1:
            // The service type is tested before the keyboard layout, so a Turkish layout changes
            // nothing for types 6 and 14.
            if (serviceType == 6) return {8, 2};
            if (serviceType == 14) return {9, 3};
            if (InputLanguageIsTurkish()) return {6, 3};
            return {1, 3};
        case 2:
            return {2, 0};
        case 3:
            return {3, 0};
        case 4:
            return {4, 0};
        case 5:
            return {5, 3};
        case 6:
            if (serviceType == 12) return {7, 1};
            if (serviceType == 18) return InputLanguageIsTurkish() ? FontChoice{6, 3} : FontChoice{7, 1};
            return {7, 3};
        case 7:
            return {10, 3};
        case 11:
            return {11, 3};
        default:
            // An unlisted language keeps kind 0, which SystemKindCharset maps to 129.
            return {0, 0};
    }
}

// The GDI character set of the system font kinds 0-19.
int32_t SystemKindCharset(int32_t kind) {
    switch (kind) {
        case 0:
            return 129;
        case 2:
            return 128;
        case 3:
            return 134;
        case 4:
            return 136;
        case 5:
            return 222;
        case 6:
            return 162;
        case 9:
            return 204;
        case 10:
            return 163;
        case 11:
            return 178;
        default:
            // Kinds without a case of their own, such as 1, 7 and 8, use character set 0, ANSI.
            return 0;
    }
}

// Web and private fonts hold Korean glyphs; their text is taken in the
// character set of the language's own default font, Hangeul for Korean.
int32_t KindCharset(int32_t kind) {
    // The lookup goes straight to SystemKindCharset: with language kind 2 the default font is kind
    // 2, so a web font's text is read in character set 128.
    if (kind >= CFontTable::kFirstWebFont) return SystemKindCharset(DefaultFontChoice().kind);
    return SystemKindCharset(kind);
}

// The length must not be negative, since the cast would make it huge; MeasureRun and DrawRun
// return before this for lengths of 0 or less. The text needs no terminating zero.
std::u16string ConvertRun(const char* text, int32_t length, int32_t charset) {
    // A value that is no character set converts as ANSI.
    const uint8_t known = (charset >= 0 && charset <= 0xFF) ? static_cast<uint8_t>(charset) : 0;
    const uint32_t codePage = CodePageFromCharset(known);
    return platform::CodePageToUtf16(codePage, std::string_view(text, static_cast<size_t>(length)));
}

// The sum of the A and B widths of every character: the width of an italic
// run without the overhang of its last character.
int32_t ItalicWidth(const platform::TextFont& font, std::u16string_view units) {
    int32_t width = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        const bool highSurrogate = character >= 0xD800 && character <= 0xDBFF;
        // Characters above 0xFFFF take two units and have one width: 0xD83D 0xDE00 becomes 0x10000
        // + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner is measured by its own
        // value.
        if (highSurrogate && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            character = 0x10000 + ((character - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        const platform::AbcWidths abc = font.GetCharAbcWidths(character);
        width += abc.a + abc.b;
    }
    return width;
}

uint32_t ColorRefToPixel(uint32_t colour) {
    // 0x00BBGGRR to 0x00RRGGBB; alpha stays 0 as text pixels have it.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

CTextDC::CTextDC(CDC* deviceContext) : m_deviceContext(deviceContext) {
    // The result is kept so that the destructor gives back only a context that was really
    // obtained.
    if (m_deviceContext != nullptr) m_hasDC = m_deviceContext->GetDC(m_dc);
}

CTextDC::~CTextDC() {
    if (m_deviceContext != nullptr && m_hasDC) m_deviceContext->ReleaseDC(m_dc);
}

// Kind 0 is replaced here, so GetFontKind and GetHeight report the resolved values. In language
// kind 7, kind 0 at height 12 is stored as kind 10, height 15 and character set 163. Since the
// character set is overwritten as well, SetCharset has to come after this call.
void CTextDC::SetFont(int32_t fontKind, int32_t height, uint8_t bold, uint8_t italic) {
    int32_t kind = fontKind;
    int32_t chosenHeight = height;
    if (fontKind == 0) {
        const FontChoice choice = DefaultFontChoice();
        kind = choice.kind;
        chosenHeight = height + choice.heightAdded;
    }
    m_fontKind = kind;
    m_height = chosenHeight;
    m_bold = bold;
    m_italic = italic;
    m_charset = KindCharset(kind);
}

void CTextDC::SetTextColor(uint32_t colour) { m_textColour = colour; }

void CTextDC::SetBkMode(int32_t mode) { m_bkMode = mode; }

void CTextDC::SetBkColor(uint32_t colour) { m_bkColour = colour; }

TextSize CTextDC::MeasureRun(const char* text, int32_t length, int32_t charset) {
    TextSize size;
    if (text == nullptr || length <= 0) return size;
    const std::u16string units = ConvertRun(text, length, charset);
    platform::TextFont* font =
        CFontTable::GetInstance().GetFont(m_fontKind, m_height, charset, m_bold, m_italic);
    // Without pixels there is nothing to measure on, as with a null DC.
    if (font == nullptr || !m_hasDC) return size;
    const platform::TextExtent extent = font->GetTextExtent(units);
    // Only the exact value 1 selects the italic sum; the height comes from the plain extent either
    // way.
    size.cx = m_italic == 1 ? ItalicWidth(*font, units) : extent.cx;
    size.cy = extent.cy;
    return size;
}

void CTextDC::DrawRun(int32_t x, int32_t y, const char* text, int32_t length, int32_t charset) {
    if (text == nullptr || length <= 0) return;
    const std::u16string units = ConvertRun(text, length, charset);
    platform::TextFont* font =
        CFontTable::GetInstance().GetFont(m_fontKind, m_height, charset, m_bold, m_italic);
    if (font == nullptr || !m_hasDC || m_dc.bits == nullptr) return;
    const platform::TextTarget target{m_dc.bits, m_dc.width, m_dc.height, m_dc.pitch};
    // The background goes first, as it would otherwise cover the glyphs.
    if (m_bkMode == kOpaque) FillBackground(target, x, y, font->GetTextExtent(units));
    font->DrawText(target, x, y, units, m_textColour);
}

void CTextDC::FillBackground(const platform::TextTarget& target, int32_t x, int32_t y,
                             const platform::TextExtent& extent) const {
    const uint32_t pixel = ColorRefToPixel(m_bkColour);
    const int32_t left = std::max(x, 0);
    const int32_t right = std::min(x + extent.cx, target.width);
    const int32_t top = std::max(y, 0);
    const int32_t bottom = std::min(y + extent.cy, target.height);
    for (int32_t row = top; row < bottom; ++row) {
        uint32_t* line = target.pixels + static_cast<size_t>(row) * static_cast<size_t>(target.pitch);
        // The end is never before the start, so a run wholly outside the target fills nothing: x =
        // -50 with a width of 20 gives left 0 and right -30, an empty range.
        std::fill(line + left, line + std::max(left, right), pixel);
    }
}

void CTextDC::DrawCodedText(int32_t x, int32_t y, const char* text, int32_t length) {
    // k is where the code begins, or at least the length when there is none. In "ab|80cd" it is 2:
    // "ab" is drawn in the current charset, and "cd", from index 5, in the one the code names. A
    // further code in that second part is not looked for.
    const int32_t k = FindCharsetCode(text, length);
    DrawRun(x, y, text, k, m_charset);
    if (k >= length) return;
    const int32_t width = MeasureRun(text, k, m_charset).cx;
    DrawRun(x + width, y, text + k + kCharsetCodeLength, length - k - kCharsetCodeLength,
            CharsetCodeValue(text + k));
}

void CTextDC::TextOut(int32_t x, int32_t y, const char* text, int32_t length) {
    if (!GetLanguageSettings().layoutCodePage) {
        DrawCodedText(x, y, text, length);
        return;
    }
    // Each part runs up to the next code; the first is in the context's
    // charset, every other in the charset of the code in front of it.
    int32_t position = 0;
    int32_t charset = m_charset;
    int32_t partX = x;
    // Each turn steps over one part and its code. "a|80b|00c" has length 9: position goes from 0
    // to 4 and then to 8, where no code is left and the last part ends the loop.
    while (true) {
        const char* part = text == nullptr ? nullptr : text + position;
        const int32_t rest = length - position;
        const int32_t k = FindCharsetCode(part, rest);
        DrawRun(partX, y, part, k, charset);
        if (k >= rest) return;
        partX += MeasureRun(part, k, charset).cx;
        charset = CharsetCodeValue(part + k);
        position += k + kCharsetCodeLength;
    }
}

// Splits the text the way DrawCodedText does, at the first code only.
void CTextDC::GetTextExtent(const char* text, int32_t length, TextSize& size) {
    const int32_t k = FindCharsetCode(text, length);
    size = MeasureRun(text, k, m_charset);
    if (k >= length) return;
    const TextSize rest = MeasureRun(text + k + kCharsetCodeLength, length - k - kCharsetCodeLength,
                                     CharsetCodeValue(text + k));
    // The parts stand side by side, so widths add up and the taller one gives the height: 20 x 12
    // and 30 x 14 make 50 x 14.
    size.cx += rest.cx;
    size.cy = std::max(size.cy, rest.cy);
}
