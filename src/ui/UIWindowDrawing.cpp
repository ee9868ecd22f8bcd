/*
 * Paints a window's own back buffer with flat fills, outlines, bitmaps and nine-piece frames.
 * Outlines and rounded shapes are built from FillBox, which cuts them to the window's width and
 * height, while frames and their tiles go through DrawBitmap. Bitmaps chosen by name are looked up
 * through the skin and the resource cache at each drawing. Without a surface nothing is painted,
 * so Create has to come first. Later painting covers earlier painting, and the box operations rely
 * on that order. Nothing here marks the window for redrawing.
 */
#include <algorithm>
#include <string>

#include "3dlib/CDCBitmap.h"
#include "resource/CBitmapRes.h"
#include "resource/CResourceCache.h"
#include "ui/CSkinMgr.h"
#include "ui/UIWindow.h"

namespace {

// The frame pieces of the nine-piece boxes are 14 x 14 tiles.
constexpr int32_t kSysBoxTile = 14;
constexpr char kDefaultSysBoxPrefix[] = "유저인터페이스\\sysbox_";
constexpr char kNewItemMarkName[] = "유저인터페이스\\basic_interface\\new_item.bmp";
constexpr int32_t kLabelBoxWidth = 70;
constexpr int32_t kLabelBoxHeight = 16;

// A user-interface bitmap by its path, through the skin; null when it cannot
// be loaded.
CBitmapRes* LoadUIBitmap(const std::string& name) {
    const std::string path = ResolveUIResPath(name);
    // The cast also answers null when the path names a resource of another type, so callers have
    // to accept null in either case.
    return dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetResStr(path));
}

// The skin's colour chip at (column, row) as a fill colour: red in the low byte.
uint32_t ColorChipColour(int32_t column, int32_t row) {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    GetColorChip(column, row, red, green, blue);
    // Red 255, green 128, blue 0 give 0x000080FF; the top byte stays 0. The parts are not masked,
    // so a value above 255 would spill into the next channel.
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

// The number of 14-pixel tiles that cover `span`: the quotient rounded away
// from zero.
int32_t SysBoxTileCount(int32_t span) { return span / kSysBoxTile + (span % kSysBoxTile != 0 ? 1 : 0); }

// The nine pieces of a box frame, loaded once per drawing.
struct SysBoxPieces {
    // These pointers come from the resource cache and are not deleted here; each stays null when
    // its bitmap cannot be loaded.
    CBitmapRes* leftUp = nullptr;
    CBitmapRes* middleUp = nullptr;
    CBitmapRes* rightUp = nullptr;
    CBitmapRes* leftMiddle = nullptr;
    CBitmapRes* rightMiddle = nullptr;
    CBitmapRes* leftDown = nullptr;
    CBitmapRes* middleDown = nullptr;
    CBitmapRes* rightDown = nullptr;
};

// Answers a string of its own, to which the piece names are appended directly, so a caller's
// prefix must already hold the folder and any separator.
std::string SysBoxPrefix(const char* prefix) { return prefix != nullptr ? prefix : kDefaultSysBoxPrefix; }

SysBoxPieces LoadSysBoxPieces(const std::string& prefix) {
    SysBoxPieces pieces;
    pieces.leftUp = LoadUIBitmap(prefix + "lu.bmp");
    pieces.middleUp = LoadUIBitmap(prefix + "mu.bmp");
    pieces.rightUp = LoadUIBitmap(prefix + "ru.bmp");
    pieces.leftMiddle = LoadUIBitmap(prefix + "lm.bmp");
    pieces.rightMiddle = LoadUIBitmap(prefix + "rm.bmp");
    pieces.leftDown = LoadUIBitmap(prefix + "ld.bmp");
    pieces.middleDown = LoadUIBitmap(prefix + "md.bmp");
    pieces.rightDown = LoadUIBitmap(prefix + "rd.bmp");
    return pieces;
}

// A missing piece counts as 0 wide, so positions can be worked out before DrawBitmap turns the
// null away.
int32_t WidthOf(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetWidth() : 0; }
int32_t HeightOf(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

// The eight frame pieces of a nine-piece box in their drawing order: the top
// row, the left and right columns, the bottom row. A piece that cannot be
// loaded is skipped.
void DrawSysBoxFrame(UIWindow& window, const std::string& prefix, int32_t x, int32_t y, int32_t w,
                     int32_t h) {
    const SysBoxPieces pieces = LoadSysBoxPieces(prefix);
    // The span between the corners is covered by whole tiles, never cut ones. For w = 100 it is 72
    // pixels, which takes 6 tiles; the last one covers x + 84 to x + 98 and so runs 12 pixels into
    // the right corner.
    const int32_t columns = SysBoxTileCount(w - 2 * kSysBoxTile);
    const int32_t rows = SysBoxTileCount(h - 2 * kSysBoxTile);
    for (int32_t i = 0; i < columns; ++i)
        window.DrawBitmap(x + kSysBoxTile * (i + 1), y, pieces.middleUp, false);
    // The corners follow the top tiles so that the right one covers the overhang of the last tile.
    window.DrawBitmap(x, y, pieces.leftUp, false);
    // Right and bottom pieces are placed by their own size, which keeps them flush with the box
    // edge even when they are not 14 pixels wide or high.
    window.DrawBitmap(x + w - WidthOf(pieces.rightUp), y, pieces.rightUp, false);
    for (int32_t j = 0; j < rows; ++j)
        window.DrawBitmap(x, y + kSysBoxTile * (j + 1), pieces.leftMiddle, false);
    for (int32_t j = 0; j < rows; ++j) {
        window.DrawBitmap(x + w - WidthOf(pieces.rightMiddle), y + kSysBoxTile * (j + 1), pieces.rightMiddle,
                          false);
    }
    // The bottom row comes after both columns, whose last tiles can reach into it, and its corners
    // come last for the same reason as at the top.
    for (int32_t i = 0; i < columns; ++i) {
        window.DrawBitmap(x + kSysBoxTile * (i + 1), y + h - HeightOf(pieces.middleDown), pieces.middleDown,
                          false);
    }
    window.DrawBitmap(x, y + h - HeightOf(pieces.leftDown), pieces.leftDown, false);
    window.DrawBitmap(x + w - WidthOf(pieces.rightDown), y + h - HeightOf(pieces.rightDown), pieces.rightDown,
                      false);
}

}  // namespace

void UIWindow::ClearDC(uint32_t colour) {
    if (m_surface == nullptr) return;
    m_surface->Clear(nullptr, colour);
}

void UIWindow::ClearRect(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (m_surface == nullptr) return;
    // The surface cuts the rectangle to its own size.
    const platform::SurfaceRect rect{left, top, right, bottom};
    m_surface->Clear(&rect, colour);
}

void UIWindow::FillBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    if (m_surface == nullptr) return;
    // 64-bit sums, so that a box reaching past the int range is cut, not wrapped.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    // The limits are the window's size. A box at x = -5 with w = 20 becomes 0 to 15: the hidden
    // part is lost and the rest does not shift.
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w, m_width);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, m_height);
    // Zero or negative sizes and boxes wholly outside end here; past this point each edge lies
    // between 0 and the window's size, so the casts below lose nothing.
    if (right <= left || bottom <= top) return;
    const platform::SurfaceRect rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                                     static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    m_surface->Clear(&rect, colour);
}

void UIWindow::DrawBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    FillBox(x, y, w, 1, colour);
    FillBox(x, y, 1, h, colour);
    FillBox(x + w - 1, y, 1, h, colour);
    FillBox(x, y + h - 1, w, 1, colour);
}

void UIWindow::DrawRoundBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    // r and b are exclusive. In a 10 x 10 box at 0, 0 the top edge covers x 3 to 6, and the upper
    // left corner is made of (1, 1), (2, 1) and (1, 2).
    const int32_t r = x + w;
    const int32_t b = y + h;
    // Each piece as left, top, right, bottom: the four edges, the two-pixel
    // steps of the corners, then the single pixels that close each corner.
    const int32_t pieces[12][4] = {
        {x + 3, y, r - 3, y + 1},     {x + 3, b - 1, r - 3, b},     {x, y + 3, x + 1, b - 3},
        {r - 1, y + 3, r, b - 3},     {x + 1, y + 1, x + 3, y + 2}, {x + 1, b - 2, x + 3, b - 1},
        {r - 3, y + 1, r - 1, y + 2}, {r - 3, b - 2, r - 1, b - 1}, {x + 1, y + 2, x + 2, y + 3},
        {x + 1, b - 3, x + 2, b - 2}, {r - 2, y + 2, r - 1, y + 3}, {r - 2, b - 3, r - 1, b - 2},
    };
    for (const auto& piece : pieces) {
        // Pieces are stored as edges but FillBox takes sizes. With w at 6 or less the top and
        // bottom edges have no width left and FillBox drops them.
        FillBox(piece[0], piece[1], piece[2] - piece[0], piece[3] - piece[1], colour);
    }
}

void UIWindow::FillRoundBox(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    // The inset fill already covers the corner steps, so the outline adds just the four shortened
    // outer edges.
    FillBox(x + 1, y + 1, w - 2, h - 2, colour);
    DrawRoundBox(x, y, w, h, colour);
}

void UIWindow::DrawBitmap(int32_t x, int32_t y, const CBitmapRes* bitmap, bool transparent) {
    if (m_surface == nullptr || bitmap == nullptr || bitmap->GetPixels().empty()) return;
    // The flag belongs to the whole surface, so the last bitmap drawn decides it. A null or empty
    // bitmap returns earlier and leaves it as it was.
    m_surface->SetAlphaMode(bitmap->HasAlpha() ? 1 : 0);
    // The surface skips every pixel that falls outside it.
    m_surface->DrawPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels().data(),
                          transparent);
}

void UIWindow::DrawBitmapScaled(int32_t x, int32_t y, int32_t w, int32_t h, const CBitmapRes* bitmap,
                                int32_t flag) {
    if (m_surface == nullptr || bitmap == nullptr || bitmap->GetPixels().empty()) return;
    m_surface->DrawScaledPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), w, h,
                                bitmap->GetPixels().data(), flag);
}

void UIWindow::DrawTintedBitmap(int32_t kind, int32_t x, int32_t y, CBitmapRes* bitmap, bool transparent,
                                bool rebuild) {
    if (m_surface == nullptr || bitmap == nullptr) return;
    if (rebuild) bitmap->FreeTintedCopy();
    // The kind counts only while a copy is being built: after a grey one, asking for red without
    // rebuild draws grey again.
    if (bitmap->GetTintedCopy().empty()) bitmap->MakeTintedCopy(kind);
    const std::vector<uint32_t>& tinted = bitmap->GetTintedCopy();
    if (tinted.empty()) return;
    m_surface->DrawPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), tinted.data(), transparent);
}

void UIWindow::DrawSysBoxColored(const char* prefix, int32_t x, int32_t y, int32_t w, int32_t h,
                                 uint32_t colour, int32_t useColour) {
    if (m_surface == nullptr) return;
    if (w == 0) w = m_width;
    if (h == 0) h = m_height;
    DrawSysBoxFrame(*this, SysBoxPrefix(prefix), x, y, w, h);
    const uint32_t inside = useColour != 0 ? colour : ColorChipColour(2, 2);
    // Filling after the frame also paints over any part of a frame piece that reaches inside the
    // 14-pixel border.
    FillBox(x + kSysBoxTile, y + kSysBoxTile, w - 2 * kSysBoxTile, h - 2 * kSysBoxTile, inside);
}

void UIWindow::DrawSysBoxTiled(const char* prefix, int32_t x, int32_t y, int32_t w, int32_t h,
                               int32_t tiled) {
    if (m_surface == nullptr) return;
    if (w <= 0) w = m_width;
    if (h <= 0) h = m_height;
    const std::string piecePrefix = SysBoxPrefix(prefix);
    if (tiled == 1) {
        const int32_t columns = SysBoxTileCount(w - 2 * kSysBoxTile);
        const int32_t rows = SysBoxTileCount(h - 2 * kSysBoxTile);
        // Background tiles are not cut to the inside either and can overhang it at the right and
        // bottom, so the frame has to be drawn after them.
        const CBitmapRes* background = LoadUIBitmap(piecePrefix + "bg.bmp");
        for (int32_t j = 0; j < rows; ++j) {
            for (int32_t i = 0; i < columns; ++i) {
                DrawBitmap(x + kSysBoxTile * (i + 1), y + kSysBoxTile * (j + 1), background, false);
            }
        }
    } else {
        FillBox(x + kSysBoxTile, y + kSysBoxTile, w - 2 * kSysBoxTile, h - 2 * kSysBoxTile,
                ColorChipColour(2, 2));
    }
    DrawSysBoxFrame(*this, piecePrefix, x, y, w, h);
}

void UIWindow::DrawNewItemMark(int32_t x, int32_t y) {
    if (m_surface == nullptr) return;
    DrawBitmap(x, y, LoadUIBitmap(kNewItemMarkName), false);
}

void UIWindow::DrawLabelBox(int32_t x, int32_t y, const char* label, int32_t number, uint32_t borderColour,
                            uint32_t fillColour) {
    if (m_surface == nullptr) return;
    const std::string text = std::string(label != nullptr ? label : "") + ":" + std::to_string(number);
    FillBox(x, y, kLabelBoxWidth, kLabelBoxHeight, borderColour);
    // The inset of one pixel on each side leaves the first fill visible as the border.
    FillBox(x + 1, y + 1, kLabelBoxWidth - 2, kLabelBoxHeight - 2, fillColour);
    const uint32_t textColour = ColorChipColour(22, 2);
    // Measured with the same font and height as the drawing below, or the centring would be off. A
    // 40-pixel text starts at x + 15; one of 80 pixels starts at x - 5, outside the box.
    const int32_t textWidth = GetTextWidth(text.c_str(), 0, 0, 12, 0, 0);
    DrawTextAt(x + (kLabelBoxWidth - textWidth) / 2, y + 2, text.c_str(), 0, 0, 12, textColour, 0, 0);
}
