/*
 * Turns a received text into a ground picture. SendMsg copies the text and its cell and calls
 * BuildTexture, which lays the characters out with LayOutText, copies their glyphs onto a fresh
 * canvas and records the player's rotation. Render then only maps that canvas onto the cells, with
 * CellUV supplying the turned coordinates. The canvas is owned and deleted here, while the glyph
 * sheet comes from the texture cache and is not deleted.
 */
#include "effect/CGraffiSkill.h"

#include <cmath>
#include <cstring>

#include "3dlib/C3dGround15.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "world/CWorld.h"
#include "actor/ActorInternals.h"
#include "actor/CPlayer.h"

namespace {

// The effects' value of pi, for the canvas's turn.
constexpr float kGraffitiPi = 3.141592f;
// Rows of glyphs in the sheet.
constexpr int32_t kGlyphsPerRow = 8;
// Texts shorter than this many characters are lowered toward the middle.
constexpr int32_t kCentringLength = 144;
constexpr int32_t kCentringStep = 24;
constexpr uint32_t kGraffitiColour = 0xFFFFFFFF;

bool HasFullWidth(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9');
}

// The width of the next word, from `word` on, at one full glyph per character.
int32_t NextWordWidth(const char* word) {
    // Narrow characters count as full ones too, so a word may wrap earlier than its laid-out width
    // needs: "HI!" counts 96 but takes 80.
    int32_t width = 0;
    for (const char* c = word; *c != '\0' && *c != ' '; ++c) width += CGraffiSkill::kGlyphSize;
    return width;
}

}  // namespace

CGraffiSkill::CGraffiSkill() = default;

CGraffiSkill::~CGraffiSkill() { ReleaseTexture(); }

bool CGraffiSkill::OnProcess() { return true; }

intptr_t CGraffiSkill::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                               intptr_t value3, intptr_t /*value4*/) {
    switch (message) {
        case kMsgUnitId:
            m_unitId = static_cast<int32_t>(value1);
            // The world finds ground skills by their actor id.
            SetId(m_unitId);
            return 0;
        case kMsgExtra:
            m_extra = static_cast<int32_t>(value1);
            return 0;
        case kMsgText: {
            const auto* text = reinterpret_cast<const char*>(value1);
            m_text.fill('\0');
            // At most 255 bytes go into 256 cleared ones, so a longer text is cut and still ends
            // in a zero.
            if (text != nullptr) std::strncpy(m_text.data(), text, kMaxTextBytes);
            m_cellX = static_cast<int32_t>(value2);
            m_cellY = static_cast<int32_t>(value3);
            BuildTexture();
            return 0;
        }
        default:
            return CGameActor::SendMsg(sender, message, value1, value2, value3, 0);
    }
}

int32_t CGraffiSkill::GlyphOf(char character) {
    if (character >= 'A' && character <= 'Z') return character - 'A';
    if (character >= 'a' && character <= 'z') return character - 71;
    if (character == '?') return 53;
    if (character == '!') return 54;
    if (character >= '0' && character <= '9') return character + 6;
    return -1;
}

CGraffiSkill::TextLayout CGraffiSkill::LayOutText(const char* text) {
    TextLayout layout;
    const auto length = static_cast<int32_t>(std::strlen(text));
    // Whole steps only: 100 characters give 44 / 24 = 1 and start at y 36, while 121 to 167
    // characters start at 0.
    layout.cursorY += (kCentringLength - length) / kCentringStep * kLineHeight;
    // A space at the very start takes the text's length as its width.
    int32_t previousWidth = length;
    for (const char* c = text; *c != '\0'; ++c) {
        int32_t x = layout.cursorX;
        int32_t width = HasFullWidth(*c) ? kGlyphSize : kNarrowGlyphWidth;
        if (*c == ' ') {
            // A later space is as wide as the character before it: 32 after a letter, 16 after a
            // question mark.
            width = previousWidth;
            // A word that would cross the line's end starts the next line.
            if (c[1] != ' ' && x + NextWordWidth(c + 1) >= kLineEnd) {
                // At x 256 a three-letter word reaches 256 + 96 = 352 and wraps; the space is
                // dropped, so the new line begins with the word.
                layout.cursorY += kLineHeight;
                layout.cursorX = 0;
                continue;
            }
        }
        // This also breaks words too long for a line: ten full glyphs end at 320, and an eleventh
        // would reach 352 and moves down.
        if (x + width >= kLineEnd) {
            layout.cursorY += kLineHeight;
            x = 0;
            layout.cursorX = 0;
        }
        const int32_t glyph = *c == ' ' ? -1 : GlyphOf(*c);
        // Characters without a glyph place nothing but still move the cursor, leaving a gap.
        if (glyph >= 0) layout.glyphs.push_back({glyph, x, layout.cursorY, width});
        layout.cursorX = x + width;
        previousWidth = width;
    }
    return layout;
}

void CGraffiSkill::BuildTexture() {
    const TextLayout layout = LayOutText(m_text.data());
    m_cursorX = layout.cursorX;
    m_cursorY = layout.cursorY;
    CTextureCache& cache = CTextureCache::GetInstance();
    // The black around the glyphs stays transparent on the ground.
    m_glyphs = cache.GetTexture(kGlyphSheet, true, false);
    // The old canvas has to go before m_canvas is overwritten, or each further text would leak
    // one.
    ReleaseTexture();
    m_canvas = cache.CreateTexture(kCanvasSize, kCanvasSize, PIXELKIND_8888);
    if (m_canvas != nullptr && m_glyphs != nullptr) {
        for (const GlyphPlacement& placement : layout.glyphs) {
            // Glyph 26 sits in column 2 of row 3, so its source is (64, 96).
            const int32_t sourceX = placement.glyph % kGlyphsPerRow * kGlyphSize;
            const int32_t sourceY = placement.glyph / kGlyphsPerRow * kGlyphSize;
            m_canvas->CopyRect(*m_glyphs, sourceX, sourceY, placement.width, kGlyphSize, placement.x,
                               placement.y, placement.width, kGlyphSize);
        }
    }
    const CWorld* world = LiveWorld();
    const CPlayer* player = world != nullptr ? world->GetPlayer() : nullptr;
    m_angle = player != nullptr ? player->m_rotation : 0.0f;
}

void CGraffiSkill::ReleaseTexture() {
    delete m_canvas;
    m_canvas = nullptr;
}

QuadUV CGraffiSkill::CellUV(int32_t column, int32_t row, float angle) {
    const float radians = angle * kGraffitiPi / 180.0f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float half = static_cast<float>(kCellsAcross / 2);
    const auto across = static_cast<float>(kCellsAcross);
    QuadUV uv;
    // Corners in the order (i, f), (i + 1, f), (i, f + 1), (i + 1, f + 1).
    for (int32_t k = 0; k < 4; ++k) {
        // Measured from the centre so that the turn pivots there. At angle 0 the first corner of
        // cell (0, 0) has a = b = -9 and gets u 1, v 0; the last corner of cell (17, 17) gets u 0,
        // v 1.
        const float a = static_cast<float>(column + (k & 1)) - half;
        const float b = static_cast<float>(row + (k >> 1)) - half;
        uv.u[k] = 1.0f - (b * s + a * c + half) / across;
        uv.v[k] = (b * c - a * s + half) / across;
    }
    return uv;
}

void CGraffiSkill::Render(const C3dMatrix& viewMatrix) {
    const CWorld* world = LiveWorld();
    C3dGround15* ground = world != nullptr ? world->GetGround() : nullptr;
    if (ground == nullptr || m_canvas == nullptr) return;
    const int32_t half = kCellsAcross / 2;
    for (int32_t row = 0; row < kCellsAcross; ++row) {
        for (int32_t column = 0; column < kCellsAcross; ++column) {
            // Column 9 and row 9 fall on the centre cell, so the block reaches 9 cells below it
            // and 8 above in each direction.
            ground->DrawCellTexture(viewMatrix, m_cellX + column - half, m_cellY + row - half,
                                    kGraffitiColour, m_canvas, CellUV(column, row, m_angle));
        }
    }
}
