#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dGround.h"
#include "effect/CSkill.h"

class CTexture;

// The ground skill unit that writes a short text on the ground: the text is
// drawn once into a square texture from a sheet of 32 x 32 glyphs, and the
// texture is laid over 18 x 18 ground cells around the unit's cell, turned
// to the way the player faced when the text arrived.
class CGraffiSkill : public CSkill {
public:
    static constexpr int32_t kMsgUnitId = 22;
    static constexpr int32_t kMsgExtra = 115;
    static constexpr int32_t kMsgText = 117;
    static constexpr int32_t kCanvasSize = 384;
    static constexpr int32_t kGlyphSize = 32;
    static constexpr int32_t kNarrowGlyphWidth = 16;
    static constexpr int32_t kLineHeight = 36;
    // A glyph that would reach this x starts a new line.
    static constexpr int32_t kLineEnd = 352;
    static constexpr int32_t kCellsAcross = 18;
    static constexpr int32_t kMaxTextBytes = 255;
    static constexpr const char* kGlyphSheet = "effect\\alpabet.bmp";

    // One glyph of a laid-out text: which glyph, where on the canvas and how wide.
    struct GlyphPlacement {
        int32_t glyph = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
    };

    CGraffiSkill();
    // Deletes the canvas.
    ~CGraffiSkill() override;

    // Does nothing; always true.
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // Lays the canvas over the cells around the centre cell.
    void Render(const C3dMatrix& viewMatrix) override;
    // Draws the text into a new canvas and keeps the player's facing.
    virtual void BuildTexture();
    virtual void ReleaseTexture();

    // The glyph of a character; -1 for characters without one.
    static int32_t GlyphOf(char character);
    // Where the glyphs of `text` go on the canvas, and where the cursor ends.
    struct TextLayout {
        std::vector<GlyphPlacement> glyphs;
        int32_t cursorX = 0;
        int32_t cursorY = 0;
    };
    static TextLayout LayOutText(const char* text);
    // The texture coordinates of cell (column, row) of the 18 x 18 cells
    // with the canvas turned by `angle` degrees.
    static QuadUV CellUV(int32_t column, int32_t row, float angle);

    int32_t m_cellX = 0;
    int32_t m_cellY = 0;
    int32_t m_extra = 0;
    CTexture* m_canvas = nullptr;
    CTexture* m_glyphs = nullptr;
    std::array<char, kMaxTextBytes + 1> m_text{};
    int32_t m_cursorX = 0;
    int32_t m_cursorY = 0;
    float m_angle = 0.0f;
};
