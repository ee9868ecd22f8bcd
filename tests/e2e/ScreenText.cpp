#include "ScreenText.h"

#include <algorithm>
#include <utility>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CTextDC.h"
#include "platform/native/FreeTypeTextRasterizer.h"
#include "support/ScopedLanguageSettings.h"
#include "support/ScopedServices.h"

namespace e2e {

namespace {

// The sample folder's client info names the service type "america" (1),
// which chooses language kind 1: its default font is the Latin system face.
constexpr int kSampleLanguageKind = 1;
constexpr int kSampleServiceType = 1;

constexpr uint32_t kBackground = 0xFFFF00FF;
// The colours the pieces are drawn in (as 0x00BBGGRR), and the pixel that the
// ink's colour leaves (text pixels carry alpha 0).
constexpr uint32_t kInkColour = 0x000000;
constexpr uint32_t kShadowColour = 0xFFFFFF;
constexpr uint32_t kInkPixel = 0x00000000;

// The pixels that may differ between the picture and the screen: this share
// of the ink (in percent), and never fewer than the smallest number.
constexpr size_t kDifferingPercent = 2;
constexpr size_t kFewestDiffering = 3;

// The client's text drawing as a window sets it up: the system's text
// rasterizer and the language settings of the sample folder.
class ClientTextDrawing {
public:
    ClientTextDrawing() : m_services(platform::Services{.text = &m_rasterizer}) {}

    TextSize Measure(const std::string& text, const ClientFont& font) {
        CDCBitmap measure(1, 1);
        CTextDC dc(&measure);
        dc.SetFont(font.kind, font.height, font.bold ? 1 : 0, 0);
        TextSize size;
        dc.GetTextExtent(text.c_str(), static_cast<int32_t>(text.size()), size);
        return size;
    }

    void Draw(CDCBitmap& bitmap, const std::string& text, int32_t x, int32_t y, const ClientFont& font,
              uint32_t colour) {
        CTextDC dc(&bitmap);
        dc.SetFont(font.kind, font.height, font.bold ? 1 : 0, 0);
        dc.SetTextColor(colour);
        dc.TextOut(x, y, text.c_str(), static_cast<int32_t>(text.size()));
    }

private:
    platform::FreeTypeTextRasterizer m_rasterizer{nullptr};
    testkit::ScopedServices m_services;
    testkit::ScopedLanguageSettings m_language{kSampleLanguageKind, kSampleServiceType, false};
};

int Distance(const uint8_t* pixel, const Rgb& colour) {
    const int red = pixel[2] - colour.red;
    const int green = pixel[1] - colour.green;
    const int blue = pixel[0] - colour.blue;
    return red * red + green * green + blue * blue;
}

bool InTextColour(const platform::DecodedImage& image, int32_t x, int32_t y, const TextPlace& place) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    const uint8_t* pixel = &image.bgr[(static_cast<size_t>(y) * image.width + x) * 3];
    const int toText = Distance(pixel, place.text);
    for (const Rgb& other : place.around) {
        if (Distance(pixel, other) <= toText) return false;
    }
    return true;
}

// The rows and the columns of the picture that hold ink.
struct InkBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

InkBox FindInkBox(const TextInk& text) {
    InkBox box{text.width, text.height, -1, -1};
    for (int32_t y = 0; y < text.height; ++y) {
        for (int32_t x = 0; x < text.width; ++x) {
            if (!text.IsInk(x, y)) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The comparison with the text's origin at (originX, originY) of the screen.
// Above and below the ink's rows lie the lines and frames that windows draw
// next to their texts, which are no part of it.
TextMatch MatchAt(const platform::DecodedImage& image, const TextPlace& place, const TextInk& text,
                  const InkBox& box, int32_t originX, int32_t originY) {
    TextMatch match;
    match.x = originX;
    match.y = originY;
    const int32_t left = originX - text.originX;
    const int32_t top = originY - text.originY;
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        for (int32_t x = box.left - place.margin; x <= box.right + place.margin; ++x) {
            const bool ink = x >= 0 && x < text.width && text.IsInk(x, y);
            const bool inColour = InTextColour(image, left + x, top + y, place);
            if (ink) {
                ++match.inkPixels;
                if (inColour) ++match.inkInColour;
            } else if (inColour) {
                ++match.strayInColour;
            }
        }
    }
    return match;
}

size_t Differing(const TextMatch& match) { return match.inkPixels - match.inkInColour + match.strayInColour; }

}  // namespace

int32_t ClientTextWidth(const std::string& text, const ClientFont& font) {
    ClientTextDrawing drawing;
    return drawing.Measure(text, font).cx;
}

TextInk DrawClientText(const std::vector<TextPiece>& pieces, const ClientFont& font) {
    ClientTextDrawing drawing;
    TextInk drawn;
    if (pieces.empty()) return drawn;
    // The picture spans every piece's cell.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    for (const TextPiece& piece : pieces) {
        const TextSize size = drawing.Measure(piece.text, font);
        left = std::min(left, piece.x);
        top = std::min(top, piece.y);
        right = std::max(right, piece.x + size.cx);
        bottom = std::max(bottom, piece.y + size.cy);
    }
    drawn.width = right - left;
    drawn.height = bottom - top;
    drawn.originX = -left;
    drawn.originY = -top;
    drawn.textWidth = drawing.Measure(pieces.front().text, font).cx;
    if (drawn.width <= 0 || drawn.height <= 0) return drawn;
    CDCBitmap bitmap(drawn.width, drawn.height);
    bitmap.Clear(nullptr, kBackground);
    for (const TextPiece& piece : pieces) {
        drawing.Draw(bitmap, piece.text, piece.x - left, piece.y - top, font,
                     piece.ink ? kInkColour : kShadowColour);
    }
    const uint32_t* pixels = bitmap.GetPixels();
    drawn.ink.resize(static_cast<size_t>(drawn.width) * drawn.height);
    for (size_t index = 0; index < drawn.ink.size(); ++index) drawn.ink[index] = pixels[index] == kInkPixel;
    return drawn;
}

TextInk DrawClientText(const std::string& text, const ClientFont& font) {
    return DrawClientText(std::vector<TextPiece>{{text, 0, 0, true}}, font);
}

bool TextMatch::Shows() const {
    return inkPixels > 0 &&
           Differing(*this) <= std::max(kFewestDiffering, inkPixels * kDifferingPercent / 100);
}

std::string TextMatch::Describe() const {
    return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(inkInColour) +
           " of " + std::to_string(inkPixels) + " ink pixels are in the text's colour, and " +
           std::to_string(strayInColour) + " pixels beside them";
}

TextMatch FindText(const platform::DecodedImage& image, const TextPlace& place, const TextInk& text) {
    const InkBox box = FindInkBox(text);
    const int32_t originX = place.rightAligned ? place.x - text.textWidth : place.x;
    TextMatch best;
    bool found = false;
    for (int32_t dy = -place.slack; dy <= place.slack; ++dy) {
        for (int32_t dx = -place.slack; dx <= place.slack; ++dx) {
            const TextMatch match = MatchAt(image, place, text, box, originX + dx, place.y + dy);
            if (!found || Differing(match) < Differing(best)) best = match;
            found = true;
        }
    }
    return best;
}

std::string WithThousandsCommas(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string written;
    for (size_t index = 0; index < digits.size(); ++index) {
        if (index > 0 && (digits.size() - index) % 3 == 0) written += ',';
        written += digits[index];
    }
    return value < 0 ? "-" + written : written;
}

}  // namespace e2e
