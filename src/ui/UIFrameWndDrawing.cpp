/*
 * Draws the shared parts of frame windows onto the window's surface and builds their title-bar
 * buttons. Bars and boxes are put together from bitmap pieces whose counts come from TileCount, so
 * the order of the draw calls decides which piece covers an overrun. Item icons are resolved to a
 * path by the client state and fetched through the resource cache, then optionally overlaid with a
 * count. Sprites are first measured by ComputeSpriteFit and then drawn with the offsets and scale
 * it found, one frame picked by the clock. In most size parameters a width of 0 stands for the
 * window's own width.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "data/ItemRecord.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIBitmapButton.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// Edge length of one sysbox piece. DrawSysBox uses it for the tile step, the corner size and the
// inset of the filled interior, so the three stay in line.
constexpr int32_t kSysBoxTile = 14;

// The number of tiles of `step` that cover `span`: the quotient truncated
// toward zero, plus one when the division leaves a remainder of either sign,
// so a slightly negative span still takes one tile.
int32_t TileCount(int32_t span, int32_t step) {
    // Covers a bitmap without width, which would otherwise divide by zero. For a span of 100 and a
    // step of 14 the result is 7 + 1 = 8 tiles; for -5 it is 0 + 1 = 1.
    if (step <= 0) return 0;
    return span / step + ((span % step != 0) ? 1 : 0);
}

// A bitmap that did not load counts as 0 wide, so the layout around it can still be computed.
int32_t BitmapWidth(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetWidth() : 0; }
int32_t BitmapHeight(const CBitmapRes* bitmap) { return bitmap != nullptr ? bitmap->GetHeight() : 0; }

struct Point {
    int32_t x;
    int32_t y;
};

// Fills the pixels whose centres lie inside the triangle (even-odd over its
// three edges), clipped to the surface. `colour` is 0x00BBGGRR; the pixel
// takes it with red and blue exchanged, as the fills of the window do.
void FillTriangleScanlines(CDCBitmap& surface, const Point (&points)[3], uint32_t colour) {
    const int32_t width = static_cast<int32_t>(surface.GetWidth());
    const int32_t height = static_cast<int32_t>(surface.GetHeight());
    uint32_t* pixels = surface.GetPixels();
    // Green and the top byte stay, the low byte moves up and the third byte moves down: 0x00FF8040
    // becomes 0x004080FF.
    const uint32_t pixel = (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
    // The rows are clipped to the surface before the loop, so the pixel index below cannot leave
    // the buffer vertically. The bottom row is exclusive.
    const int32_t top = std::max(0, std::min({points[0].y, points[1].y, points[2].y}));
    const int32_t bottom = std::min(height, std::max({points[0].y, points[1].y, points[2].y}));
    // Marks the touched rows over their full width, not just the triangle's bounds.
    surface.MarkChanged({0, top, width, bottom});
    for (int32_t y = top; y < bottom; ++y) {
        // The corners are whole numbers and the centre lies at a half, so a scanline never passes
        // exactly through a corner. Each row therefore crosses either no edge or two.
        const double centreY = y + 0.5;
        double crossings[3];
        int32_t count = 0;
        for (int32_t i = 0; i < 3; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % 3];
            // Skips an edge whose ends lie on the same side of the scanline. That includes
            // horizontal edges, so the division below never has a zero divisor.
            if ((a.y <= centreY) == (b.y <= centreY)) continue;
            crossings[count++] = a.x + (centreY - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
        }
        if (count < 2) continue;
        // The crossings come in edge order, not from left to right, so they are sorted here. This
        // also makes the winding of the three points irrelevant.
        const double from = std::min(crossings[0], crossings[1]);
        const double to = std::max(crossings[0], crossings[1]);
        // The first pixel whose centre is not left of the border: 2.3 gives ceil(1.8) = 2, whose
        // centre is 2.5. The right end uses the same rounding but is exclusive, so a centre
        // exactly on the left border is filled and one on the right border is not.
        const int32_t left = std::max(0, static_cast<int32_t>(std::ceil(from - 0.5)));
        const int32_t right = std::min(width, static_cast<int32_t>(std::ceil(to - 0.5)));
        for (int32_t x = left; x < right; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel;
    }
}

}  // namespace

// ---- System buttons ----

UIBitmapButton* UIFrameWnd::MakeSystemButton(const char* offBitmap, const char* onBitmap) {
    // The button is not yet a child of the window when it is returned; the caller has to place it
    // and pass it to AddChild.
    auto* button = new UIBitmapButton();
    button->SetBitmapName(offBitmap, UIButton::kStateNormal);
    button->SetBitmapName(onBitmap, UIButton::kStateHover);
    button->SetBitmapName(onBitmap, UIButton::kStatePressed);
    // Create takes the largest bitmap size, so the bitmap names have to be set before it.
    button->Create(button->m_maxBitmapWidth, button->m_maxBitmapHeight);
    return button;
}

UIBitmapButton* UIFrameWnd::MakeBaseButton() {
    UIBitmapButton* button = MakeSystemButton("유저인터페이스\\basic_interface\\sys_base_off.bmp",
                                              "유저인터페이스\\basic_interface\\sys_base_on.bmp");
    // The same place where DrawTitleBar draws the base icon, so button and icon coincide. Unlike
    // the other title buttons, this one gets no id or tooltip here.
    button->Move(3, 3);
    AddChild(button);
    return button;
}

UIBitmapButton* UIFrameWnd::PlaceTitleButton(UIBitmapButton* button, int32_t x, int32_t y, int32_t id,
                                             const char* toolTip) {
    button->Move(x, y);
    button->m_id = id;
    button->SetToolTip(toolTip);
    AddChild(button);
    return button;
}

UIBitmapButton* UIFrameWnd::MakeCloseButton(const char* toolTip, int32_t width) {
    if (width == 0) width = m_width;
    UIBitmapButton* button = MakeSystemButton("유저인터페이스\\basic_interface\\sys_close_off.bmp",
                                              "유저인터페이스\\basic_interface\\sys_close_on.bmp");
    // The close button starts 14 pixels from the right edge and the mini button 28, so each has a
    // 14-pixel slot. In a window 280 wide they stand at 266 and 252.
    return PlaceTitleButton(button, width - 14, 3, kCloseButtonId, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeMiniButton(const char* toolTip, int32_t width) {
    if (width == 0) width = m_width;
    UIBitmapButton* button = MakeSystemButton("유저인터페이스\\basic_interface\\sys_mini_off.bmp",
                                              "유저인터페이스\\basic_interface\\sys_mini_on.bmp");
    return PlaceTitleButton(button, width - 28, 3, kMiniButtonId, toolTip);
}

UIBitmapButton* UIFrameWnd::MakeBigCloseButton(const char* toolTip, int32_t width) {
    if (width == 0) width = m_width;
    UIBitmapButton* button = MakeSystemButton("유저인터페이스\\basic_interface\\big_sys_close_off.bmp",
                                              "유저인터페이스\\basic_interface\\big_sys_close_on.bmp");
    // Placed flush with the top right corner by its own width, which Create has set by now. It
    // shares the id of the small close button, so one command handler serves both.
    return PlaceTitleButton(button, width - button->m_width, 0, kCloseButtonId, toolTip);
}

// ---- Window chrome ----

int32_t UIFrameWnd::DrawTitleBar(bool drawBaseIcon, const char* title, int32_t width) {
    if (width == 0) width = m_width;
    const CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_left.bmp");
    DrawBitmap(0, 0, left, false);
    const CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_right.bmp");
    DrawBitmap(width - BitmapWidth(right), 0, right, false);
    const int32_t leftWidth = BitmapWidth(left);
    const CBitmapRes* middle = LoadUIBitmap("유저인터페이스\\basic_interface\\titlebar_mid.bmp");
    const int32_t height = BitmapHeight(middle);
    if (middle != nullptr) {
        // The last tile may run past the gap: a gap of 256 with pieces 10 wide takes 26 tiles and
        // overruns by 4 pixels. The right cap is already drawn at this point, so the overrun lies
        // on top of it.
        const int32_t count = TileCount(width - leftWidth - BitmapWidth(right), middle->GetWidth());
        for (int32_t i = 0; i < count; ++i) DrawBitmap(leftWidth + i * middle->GetWidth(), 0, middle, false);
    }
    // The white copy, one pixel right and down, has to come before the black one, which covers it
    // except for a light rim. Both hang from the height of the middle piece: with 17 pixels the
    // black text starts at y = 3.
    DrawTextAt(19, height - 13, title, 0, 0, 12, kWhite, false, false);
    DrawTextAt(18, height - 14, title, 0, 0, 12, kBlack, false, false);
    if (drawBaseIcon)
        DrawBitmap(3, 3, LoadUIBitmap("유저인터페이스\\basic_interface\\sys_base_off.bmp"), true);
    return height;
}

void UIFrameWnd::DrawPanelBack(int32_t top, int32_t width, const char* bitmapName) {
    // A named bitmap is drawn once at its own size, and the width plays no part.
    if (bitmapName != nullptr && bitmapName[0] != '\0') {
        DrawBitmap(0, top, LoadUIBitmap(bitmapName), false);
        return;
    }
    if (width == 0) width = m_width;
    const int32_t windowHeight = m_height;
    const uint32_t border = GetColorChipGdi(14, 6);
    DrawRoundBox(0, top, width, windowHeight - top, border);
    // The strip gives the top of the round box straight sides, so that the panel joins the title
    // bar without rounded corners.
    FillBox(0, top, width, 5, border);
    const uint32_t inside = GetColorChipGdi(2, 2);
    // Leaves one pixel of border on each side and two rows at the bottom. In a window 120 high
    // with top = 17 this fills rows 17 to 117. There is no border row at the top.
    FillBox(1, top, width - 2, windowHeight - top - 2, inside);
    // Fills the last but one row, inset by two pixels instead of one, so the border follows the
    // rounded lower corners. The bottom row stays border.
    FillBox(2, windowHeight - 2, width - 4, 1, inside);
}

int32_t UIFrameWnd::DrawButtonBar(int32_t style, int32_t width, int32_t rows) {
    if (width == 0) width = m_width;
    char leftName[128];
    char rightName[128];
    char middleName[128];
    // Style 0 uses the names without a number; any other style is appended to them, so style 2
    // loads btnbar_left2.bmp.
    if (style == 0) {
        std::snprintf(leftName, sizeof leftName, "%s", "유저인터페이스\\basic_interface\\btnbar_left.bmp");
        std::snprintf(rightName, sizeof rightName, "%s", "유저인터페이스\\basic_interface\\btnbar_right.bmp");
        std::snprintf(middleName, sizeof middleName, "%s", "유저인터페이스\\basic_interface\\btnbar_mid.bmp");
    } else {
        std::snprintf(leftName, sizeof leftName, "유저인터페이스\\basic_interface\\btnbar_left%d.bmp", style);
        std::snprintf(rightName, sizeof rightName, "유저인터페이스\\basic_interface\\btnbar_right%d.bmp",
                      style);
        std::snprintf(middleName, sizeof middleName, "유저인터페이스\\basic_interface\\btnbar_mid%d.bmp",
                      style);
    }
    const CBitmapRes* left = LoadUIBitmap(leftName);
    const CBitmapRes* right = LoadUIBitmap(rightName);
    const CBitmapRes* middle = LoadUIBitmap(middleName);
    const int32_t rowHeight = BitmapHeight(left);
    const int32_t leftWidth = BitmapWidth(left);
    const int32_t rightWidth = BitmapWidth(right);
    for (int32_t row = 1; row <= rows; ++row) {
        // Rows stack upwards from the window's bottom edge, spaced by the height of the left cap.
        // With a height of 120 and caps 21 high, row 1 starts at 99 and row 2 at 78.
        const int32_t y = m_height - row * rowHeight;
        DrawBitmap(0, y, left, false);
        DrawBitmap(width - rightWidth, y, right, false);
    }
    // The caps are already drawn by now, so without a middle piece the bar has a gap and the
    // answer is 0.
    if (middle == nullptr) return 0;
    const int32_t count = TileCount(width - leftWidth - rightWidth, middle->GetWidth());
    for (int32_t row = 1; row <= rows; ++row) {
        const int32_t y = m_height - row * rowHeight;
        for (int32_t i = 0; i < count; ++i) DrawBitmap(leftWidth + i * middle->GetWidth(), y, middle, false);
    }
    // The height of a single piece, whatever the number of rows; a caller that needs the whole bar
    // has to multiply.
    return middle->GetHeight();
}

void UIFrameWnd::DrawSysBox(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    // Only the part between the two corners is tiled. A width of 100 leaves 72, which takes 6
    // tiles ending at 98, 12 pixels into the right corner.
    const int32_t across = TileCount(width - 2 * kSysBoxTile, kSysBoxTile);
    const int32_t down = TileCount(height - 2 * kSysBoxTile, kSysBoxTile);

    const CBitmapRes* top = LoadUIBitmap("유저인터페이스\\sysbox_mu.bmp");
    for (int32_t i = 0; i < across; ++i) DrawBitmap(x + kSysBoxTile + kSysBoxTile * i, y, top, false);
    // The corners follow the top tiles because the last tile can reach into the right corner's
    // place; drawn earlier, that corner would be overpainted.
    DrawBitmap(x, y, LoadUIBitmap("유저인터페이스\\sysbox_lu.bmp"), false);
    const CBitmapRes* topRight = LoadUIBitmap("유저인터페이스\\sysbox_ru.bmp");
    DrawBitmap(x + width - BitmapWidth(topRight), y, topRight, false);

    const CBitmapRes* leftSide = LoadUIBitmap("유저인터페이스\\sysbox_lm.bmp");
    // The side tiles can likewise run into the bottom edge, which is drawn after them.
    for (int32_t j = 0; j < down; ++j) DrawBitmap(x, y + kSysBoxTile + kSysBoxTile * j, leftSide, false);
    const CBitmapRes* rightSide = LoadUIBitmap("유저인터페이스\\sysbox_rm.bmp");
    for (int32_t j = 0; j < down; ++j) {
        // Right and bottom pieces are aligned by their real bitmap size, so they end flush with
        // the box even when they are not 14 pixels in size.
        DrawBitmap(x + width - BitmapWidth(rightSide), y + kSysBoxTile + kSysBoxTile * j, rightSide, false);
    }

    const CBitmapRes* bottom = LoadUIBitmap("유저인터페이스\\sysbox_md.bmp");
    for (int32_t i = 0; i < across; ++i) {
        DrawBitmap(x + kSysBoxTile + kSysBoxTile * i, y + height - BitmapHeight(bottom), bottom, false);
    }
    const CBitmapRes* bottomLeft = LoadUIBitmap("유저인터페이스\\sysbox_ld.bmp");
    DrawBitmap(x, y + height - BitmapHeight(bottomLeft), bottomLeft, false);
    const CBitmapRes* bottomRight = LoadUIBitmap("유저인터페이스\\sysbox_rd.bmp");
    DrawBitmap(x + width - BitmapWidth(bottomRight), y + height - BitmapHeight(bottomRight), bottomRight,
               false);

    // The interior begins 14 pixels in on every side and is filled last, so it also covers any
    // part of a border piece that reaches further in.
    FillBox(x + kSysBoxTile, y + kSysBoxTile, width - 2 * kSysBoxTile, height - 2 * kSysBoxTile,
            GetColorChipGdi(2, 2));
}

// ---- Item pictures ----

namespace {

// Item icons are named by the client state and go to the cache as built.
CBitmapRes* LoadItemIcon(const char* itemIdText, bool identified) {
    if (itemIdText == nullptr) return nullptr;
    char path[260];
    GetClientState().MakeItemBmpPathById(itemIdText, path, sizeof path, identified);
    // The cache hands out resources of different kinds; one that is not a bitmap turns into null
    // here. The callers only draw the icon and never delete it.
    return dynamic_cast<CBitmapRes*>(CResourceCache::GetInstance().GetRes(path));
}

}  // namespace

// Writes the count over the lower part of an icon whose top left corner is (x, y). The compact
// form is a single black text; the normal form is black with a white outline.
void UIFrameWnd::DrawItemCount(int32_t x, int32_t y, int32_t count, bool compact) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    if (compact) {
        DrawTextAt(x + 16, y + 20, text, 0, 0, 11, kBlack, false, false);
        return;
    }
    // Counts of up to three digits start 14 pixels in, and from 1000 on the text starts at the
    // icon's left edge to have room: 999 is drawn at x + 14, 1000 at x.
    const int32_t tx = (count < 1000) ? x + 14 : x;
    DrawTextAt(tx + 1, y + 15, text, 0, 0, 11, kWhite, false, false);
    DrawTextAt(tx - 1, y + 15, text, 0, 0, 11, kWhite, false, false);
    DrawTextAt(tx, y + 16, text, 0, 0, 11, kWhite, false, false);
    DrawTextAt(tx, y + 14, text, 0, 0, 11, kWhite, false, false);
    // The black text comes last, over the four white copies shifted by one pixel, which leaves
    // just their rim visible.
    DrawTextAt(tx, y + 15, text, 0, 0, 11, kBlack, false, false);
}

void UIFrameWnd::DrawItemIcon(int32_t x, int32_t y, const ITEM_RECORD* item, bool forceIdentified,
                              bool compact) {
    if (item == nullptr) return;
    DrawItemIconOnly(x, y, item, forceIdentified);
    // Neither 0 nor -1 shows a number here. DrawTintedItemIcon differs: it leaves out only 0, so a
    // count of -1 would appear as text.
    if (item->m_count != 0 && item->m_count != -1) DrawItemCount(x, y, item->m_count, compact);
}

// The icon keeps the tinted copy it made first (no rebuild).
void UIFrameWnd::DrawTintedItemIcon(int32_t tintKind, int32_t x, int32_t y, const ITEM_RECORD* item,
                                    bool identified, bool compact) {
    if (item == nullptr) return;
    // Takes the identified flag as given and does not look at the item's own m_identified, so the
    // caller has to combine the two itself.
    DrawTintedBitmap(tintKind, x, y, LoadItemIcon(item->m_idText.c_str(), identified), true, false);
    if (item->m_count != 0) DrawItemCount(x, y, item->m_count, compact);
}

void UIFrameWnd::DrawItemIconOnly(int32_t x, int32_t y, const ITEM_RECORD* item, bool forceIdentified) {
    if (item == nullptr) return;
    // Forcing can only turn the identified picture on; passing false still shows it for an item
    // that is identified.
    DrawItemIconByName(x, y, item->m_idText.c_str(), item->m_identified != 0 || forceIdentified);
}

void UIFrameWnd::DrawItemIconByName(int32_t x, int32_t y, const char* itemIdText, bool identified) {
    DrawBitmap(x, y, LoadItemIcon(itemIdText, identified), true);
}

void UIFrameWnd::DrawItemWinMid(int32_t x, int32_t y) {
    DrawBitmap(x, y, LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_mid.bmp"), false);
}

// ---- Numbers and text ----

UIFrameWnd::NumberColors UIFrameWnd::GetNumberColor(int64_t value) {
    struct NumberClass {
        int64_t from;
        NumberColors colours;
    };
    // Has to stay sorted from the largest bound down, because the first bound the value reaches
    // decides. For 25,000 the search stops at 10,000 and gives 0xFF1EFF with no second colour.
    static constexpr NumberClass kClasses[] = {
        {1'000'000'000, {0x7F00FF, 0x0000FF}},
        {100'000'000, {0x64C8C8, 0x000000}},
        {10'000'000, {0x0000FF, kNoColour}},
        {1'000'000, {0x00FF00, 0x000000}},
        {100'000, {0xFF0000, kNoColour}},
        {10'000, {0xFF1EFF, kNoColour}},
        {1'000, {0x00FFFF, 0x0000FF}},
        {100, {0xFFFF00, 0xFF0000}},
        {10, {0xC800C8, 0xFF0000}},
    };
    for (const NumberClass& numberClass : kClasses) {
        if (value >= numberClass.from) return numberClass.colours;
    }
    // Everything below 10 ends here, including zero and negative values.
    return {0xFFFF00, 0x000000};
}

void UIFrameWnd::DrawNumberColoredText(int32_t value, const char* text, int32_t x, int32_t y) {
    const NumberColors colours = GetNumberColor(value);
    DrawTextAt(x, y, text, 0, 0, 12, colours.first, false, false);
    // The second colour is drawn later and one pixel to the left, so it lies over the first, which
    // remains as a rim on the right. Black (0) is a real second colour in the table, so its
    // absence needs the separate value kNoColour.
    if (colours.second != kNoColour) DrawTextAt(x - 1, y, text, 0, 0, 12, colours.second, false, false);
}

void UIFrameWnd::DrawRightOutlinedText(int32_t rightX, int32_t y, const char* text, int32_t length,
                                       uint32_t colour, uint32_t outlineColour, int32_t font, int32_t height,
                                       int32_t style) {
    if (text == nullptr) return;
    // Any style other than 0 means bold. The width has to be measured with the same weight as the
    // drawing, or the right edge would be off.
    const bool bold = style != 0;
    const int32_t x = rightX - GetTextWidth(text, 0, font, height, bold, false);
    DrawTextAt(x - 1, y, text, length, font, height, outlineColour, bold, false);
    DrawTextAt(x + 1, y, text, length, font, height, outlineColour, bold, false);
    DrawTextAt(x, y - 1, text, length, font, height, outlineColour, bold, false);
    DrawTextAt(x, y + 1, text, length, font, height, outlineColour, bold, false);
    // Drawn after the four outline copies so that the text colour ends up on top.
    DrawTextAt(x, y, text, length, font, height, colour, bold, false);
}

void UIFrameWnd::FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                              uint32_t colour) {
    CDCBitmap* surface = GetSurface();
    // Without a surface or its pixel memory there is nothing to write to, since the fill sets the
    // pixels directly.
    if (surface == nullptr || surface->GetPixels() == nullptr) return;
    const Point points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    FillTriangleScanlines(*surface, points, colour);
}

// ---- Sprites ----

bool UIFrameWnd::ComputeSpriteFit(const CMotion* motion, const CSprRes* sprite, int32_t boxWidth,
                                  int32_t boxHeight, int32_t& offsetX, int32_t& offsetY, float& scale) {
    if (motion == nullptr || sprite == nullptr || boxWidth == 0 || boxHeight == 0) return false;
    // The first clip has to name an image, otherwise the motion counts as empty even if later
    // clips have one. On every false return the three output values are left untouched.
    if (motion->clips.empty() || motion->clips.front().spriteIndex < 0) return false;
    bool any = false;
    int32_t minLeft = 0;
    int32_t minTop = 0;
    int32_t maxRight = 0;
    int32_t maxBottom = 0;
    for (const CSprClip& clip : motion->clips) {
        if (clip.spriteIndex < 0) continue;
        const CSprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
        if (image == nullptr) continue;
        // A clip's position is zoomed along with its size and serves as its top left corner. The
        // casts cut toward zero.
        const int32_t left = static_cast<int32_t>(static_cast<float>(clip.x) * clip.zoomX);
        const int32_t top = static_cast<int32_t>(static_cast<float>(clip.y) * clip.zoomY);
        const int32_t right =
            left + static_cast<int32_t>(static_cast<float>(image->DrawnWidth()) * clip.zoomX);
        const int32_t bottom =
            top + static_cast<int32_t>(static_cast<float>(image->DrawnHeight()) * clip.zoomY);
        // The first usable clip sets the bounds outright. Merging it with the zeros would pull the
        // origin in: a clip from 10 to 40 would count as 40 wide instead of 30.
        if (!any) {
            minLeft = left;
            minTop = top;
            maxRight = right;
            maxBottom = bottom;
            any = true;
            continue;
        }
        minLeft = std::min(minLeft, left);
        minTop = std::min(minTop, top);
        maxRight = std::max(maxRight, right);
        maxBottom = std::max(maxBottom, bottom);
    }
    if (!any) return false;
    const int32_t width = maxRight - minLeft;
    const int32_t height = maxBottom - minTop;
    // Shifts the bounds so that their top left corner falls on (0, 0); a smallest left of -60
    // gives an offset of 60.
    offsetX = -minLeft;
    offsetY = -minTop;
    // The longer side decides the scale, and a square goes by its width. The scale only ever
    // shrinks: a picture smaller than the box stays at 1.
    const bool fitByHeight = width < height;
    scale = 1.0f;
    if (fitByHeight) {
        if (boxHeight < height) scale = static_cast<float>(boxHeight) / static_cast<float>(height);
    } else {
        if (boxWidth < width) scale = static_cast<float>(boxWidth) / static_cast<float>(width);
    }
    // The exact comparison works because scale is still the literal 1.0f unless a branch above has
    // reduced it. Unscaled pictures are centred on both axes.
    if (scale == 1.0f) {
        offsetX += (boxWidth - width) / 2;
        offsetY += (boxHeight - height) / 2;
        return true;
    }
    // The offsets were measured in unscaled pixels and have to shrink with the picture before the
    // centring is added.
    offsetX = static_cast<int32_t>(static_cast<float>(offsetX) * scale);
    offsetY = static_cast<int32_t>(static_cast<float>(offsetY) * scale);
    if (fitByHeight) {
        offsetX +=
            static_cast<int32_t>((static_cast<float>(boxWidth) - static_cast<float>(width) * scale) / 2);
    } else {
        // The longer side now fills the box, so only the other axis is centred. A 120 by 60
        // picture in a 60 by 60 box gets scale 0.5 and is 30 high, which adds (60 - 30) / 2 = 15.
        offsetY +=
            static_cast<int32_t>((static_cast<float>(boxHeight) - static_cast<float>(height) * scale) / 2);
    }
    return true;
}

void UIFrameWnd::DrawSpriteInBox(const CSprRes* sprite, const CActRes* action, int32_t x, int32_t y,
                                 int32_t boxWidth, int32_t boxHeight, int32_t periodMs, bool scaleToFit,
                                 const char* backing) {
    if (sprite == nullptr || action == nullptr || boxWidth == 0 || boxHeight == 0) return;
    const std::vector<CMotion>& motions = action->GetAction(0);
    if (motions.empty()) return;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    float scale = 1.0f;
    // Only the first motion is measured, and its fit serves all frames, so the picture does not
    // jump or change size while it plays.
    if (!ComputeSpriteFit(&motions.front(), sprite, boxWidth, boxHeight, offsetX, offsetY, scale)) return;
    if (!scaleToFit) scale = 1.0f;
    if (backing != nullptr && backing[0] != '\0') {
        const CBitmapRes* bitmap = LoadUIBitmap(backing);
        if (bitmap != nullptr) {
            // Centres the backing on the point where the sprite's own origin falls, not on the
            // middle of the box. It is drawn before the motion and so lies beneath it.
            DrawBitmap(x + offsetX - bitmap->GetWidth() / 2, y + offsetY - bitmap->GetHeight() / 2, bitmap,
                       true);
        }
    }
    const int32_t count = static_cast<int32_t>(motions.size());
    int32_t frame = 0;
    // A period below 1 shows the first frame and also keeps the modulo and the division from a
    // zero divisor.
    if (periodMs >= 1) {
        const uint32_t phase = platform::GetClock().TimeGetTime() % static_cast<uint32_t>(periodMs);
        // With 4 frames over 1000 ms, a phase of 600 gives 600 * 0.004 = 2.4, so frame 2. The
        // phase comes from the shared clock and not from a start time, so sprites with equal
        // period and frame count run in step.
        frame = static_cast<int32_t>(static_cast<double>(phase) * (static_cast<double>(count) / periodMs));
        // Keeps the index valid should the floating-point product round up to the frame count.
        frame = std::clamp(frame, 0, count - 1);
    }
    CDCBitmap* surface = GetSurface();
    if (surface == nullptr) return;
    surface->DrawMotion(x, y, boxWidth, boxHeight, sprite, &motions[static_cast<size_t>(frame)], offsetX,
                        offsetY, scale, nullptr);
}
