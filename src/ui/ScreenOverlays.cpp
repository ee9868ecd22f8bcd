/*
 * Draws three overlays per call of DrawScreenOverlays: an hourly rating mark, a two-team score
 * board and a row distortion. The first two add quads to the renderer through DrawScreenTexture
 * and DrawScreenSprite, while the distortion rewrites back-buffer rows in place. The mark and the
 * distortion keep their progress between draws in two process-wide states that advance one step
 * per draw, so their speed follows the frame rate. The mark starts itself from the local clock;
 * the distortion waits until its state is given cycles and a mode.
 */
#include "ui/ScreenOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ClientOptions.h"
#include "app/CClientState.h"
#include "framework/CLanguage.h"
#include "platform/Clock.h"
#include "platform/LocalTime.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

namespace {

constexpr float kOverlayRhw = 0.0999f;
constexpr int32_t kAgeRatingMaxAlpha = 220;
constexpr uint32_t kScoreBoardColour = 0xCDFFFFFF;
constexpr uint32_t kScreenFlags = RPF_NOZ | RPF_SORTED;

// Takes a position already in screen pixels. z is computed from the same rhw, so the two depth
// values always agree.
void FillVertex(TLVERTEX& vertex, float x, float y, float rhw, uint32_t colour, float u, float v) {
    vertex.x = x;
    vertex.y = y;
    vertex.z = CalcProjectedZ(rhw);
    vertex.rhw = rhw;
    vertex.diffuse = colour;
    vertex.specular = 0xFFFFFFFF;
    vertex.tu = u;
    vertex.tv = v;
}

// Multiplies two 0xAARRGGBB colours channel by channel.
uint32_t ModulateColour(uint32_t a, uint32_t b) {
    // The division by 255 makes 0xFF neutral: 255 * 128 / 255 gives 128, while 128 * 128 / 255
    // gives 64, rounded down. Each product stays within 0..255 and so cannot spill into the next
    // channel.
    uint32_t result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const uint32_t product = ((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) / 255;
        result |= product << shift;
    }
    return result;
}

// Step 1: the age-rating mark, faded in at the full hour and out ten seconds later.
void DrawAgeRating() {
    if (GetLanguageSettings().serviceType != 0) return;
    const std::optional<platform::LocalDateTime> now =
        platform::BreakDownLocalTime(platform::GetClock().UnixTime());
    if (!now) return;
    AgeRatingState& rating = GetAgeRatingState();
    // The state is remembered before the transitions below, so that the early return can tell a
    // mark that was hidden on entry from one already fading.
    const uint8_t before = rating.state;
    const bool fullHour = now->minute == 0 && now->second == 0;
    // The state test lets the fade start once: later draws within the same second find state 1 and
    // do not reset the counter. A mark started at 14:00:00 turns to fading out at 14:00:10.
    if (fullHour && rating.state == 0) {
        rating.state = 1;
        rating.counter = 0;
    } else if (now->minute == 0 && now->second > 9 && rating.state == 1) {
        rating.state = 2;
    }
    // A hidden mark is drawn on no second but the full hour's; once it is visible, it goes on
    // being drawn until its fade-out ends.
    if (before < 1 && !fullHour) return;

    if (rating.state == 1) {
        // One alpha step per draw: 220 draws reach the full strength, which stays below 255 so
        // that the mark is slightly transparent. Fading out takes as many draws as the alpha
        // reached, and at 0 the state returns to hidden, ready for the next hour.
        if (rating.counter < kAgeRatingMaxAlpha) ++rating.counter;
    } else if (rating.state == 2) {
        if (rating.counter > 0) --rating.counter;
        if (rating.counter == 0) rating.state = 0;
    }
    CTexture* texture =
        CTextureCache::GetInstance().GetTexture("유저인터페이스\\T_GameGrade.tga", false, false);
    const auto screenWidth = static_cast<float>(g_renderer->GetWidth());
    const auto usedWidth = static_cast<float>(texture->GetUsedWidth());
    const auto usedHeight = static_cast<float>(texture->GetUsedHeight());
    // The counter becomes the alpha byte over white, which leaves the picture's own colours: a
    // counter of 110 gives 0x6EFFFFFF. It must stay within 0..255 to fit that byte.
    const uint32_t colour = static_cast<uint32_t>(rating.counter) << 24 | 0xFFFFFF;
    // The mark is drawn at its pixel size, with its right edge 140 pixels from the screen's right
    // edge, so a wider picture grows to the left.
    DrawScreenTexture(screenWidth - usedWidth - 140.0f, 45.0f, screenWidth - 140.0f, usedHeight + 45.0f, 0.0f,
                      kOverlayRhw, colour, texture, 0.0f, 0.0f, 1.0f, 1.0f);
}

// The last two decimal digits of a score (one below 10) with the units digit at x0.
void DrawScore(int32_t score, float x0, float y, CActRes* act, CSprRes* spr) {
    // The digit itself is the action number in the font's action file. A score of 7 draws one
    // digit; 123 draws 3 at x0 and 2 to the left of it, since 123 / 10 % 10 is 2.
    const int32_t units = score % 10;
    DrawScreenSprite(0, x0, y, act, spr, units, 0, 1.0f, nullptr, 0xFFFFFFFF, kScreenFlags);
    if (score >= 10)
        DrawScreenSprite(0, x0 - 32.0f, y, act, spr, score / 10 % 10, 0, 1.0f, nullptr, 0xFFFFFFFF,
                         kScreenFlags);
}

// Step 2: the two-team score board.
void DrawScoreBoard() {
    CClientState& state = GetClientState();
    // A negative score on either side hides the whole board, not just that team's row.
    if (!state.IsMapProperty19() || state.m_teamScoreA < 0 || state.m_teamScoreB < 0) return;
    const auto screenWidth = static_cast<float>(g_renderer->GetWidth());
    CTextureCache& textures = CTextureCache::GetInstance();
    DrawScreenTexture(screenWidth - 280.0f, 26.0f, screenWidth - 232.0f, 74.0f, 0.0f, kOverlayRhw,
                      kScoreBoardColour, textures.GetTexture("effect\\사자(A).bmp", false, false), 0.0f, 0.0f,
                      1.0f, 1.0f);
    DrawScreenTexture(screenWidth - 280.0f, 84.0f, screenWidth - 232.0f, 132.0f, 0.0f, kOverlayRhw,
                      kScoreBoardColour, textures.GetTexture("effect\\독수리(B).bmp", false, false), 0.0f,
                      0.0f, 1.0f, 1.0f);
    CResourceCache& resources = CResourceCache::GetInstance();
    // A failed cast gives null, and DrawScreenSprite draws nothing for null, so without the font
    // the team pictures still appear.
    auto* spr = dynamic_cast<CSprRes*>(resources.GetRes("이팩트\\RankFont.spr"));
    auto* act = dynamic_cast<CActRes*>(resources.GetRes("이팩트\\RankFont.act"));
    // Both rows share one units column. With scores 5 and 7 it lies 207 pixels from the right
    // edge. With 12 and 5 it moves to 175, which puts the tens digit at 207 and keeps the 5 under
    // the 2.
    const bool bothSmall = state.m_teamScoreA < 10 && state.m_teamScoreB < 10;
    const float x0 = screenWidth - (bothSmall ? 207.0f : 175.0f);
    DrawScore(state.m_teamScoreA, x0, 50.0f, act, spr);
    DrawScore(state.m_teamScoreB, x0, 108.0f, act, spr);
}

// Step 3: repeats or shifts bands of rows of the finished picture.
void DrawDistortion() {
    DistortionState& distortion = GetDistortionState();
    if (GetClientOptions().effect == 0 || distortion.cycles <= 0 || distortion.mode == DISTORTION_OFF) return;
    // After a successful lock each way out has to unlock the back buffer, including the early
    // return below.
    if (!g_renderer->LockBackBuffer()) return;
    uint8_t* bits = g_renderer->GetBackBufferBits();
    const int32_t pitch = g_renderer->GetBackBufferPitch();
    // The smaller of the two heights bounds the loop, so no row beyond the end of the surface is
    // touched.
    const int32_t height =
        std::min(g_renderer->GetHeight(), g_renderer->GetDevice()->GetBackBuffer().GetHeight());
    if (bits == nullptr || pitch <= 0 || height <= 0) {
        g_renderer->UnlockBackBuffer();
        return;
    }
    std::vector<uint8_t> rowBuffer(static_cast<size_t>(pitch));
    // A fresh state has phase 0, which would make the band 0 and the modulo below divide by zero.
    if (distortion.phase < 2) distortion.phase = 2;
    // The band height swells and shrinks over a cycle: phases 2, 4, 6, 8, 10, 12, 14, 16 give
    // bands of 2, 4, 6, 8, 10, 8, 6, 4 rows.
    const int32_t band = distortion.phase <= 10 ? distortion.phase : 20 - distortion.phase;
    for (int32_t row = height - 1; row >= 0; --row) {
        uint8_t* line = bits + static_cast<ptrdiff_t>(row) * pitch;
        // Rows are walked from the bottom up. The bottom row and each multiple of the band are
        // left as they are and copied to the buffer, which then overwrites the rows above. With
        // band 4 and 480 rows, row 479 fills 478 and 477, then row 476 fills 475 to 473.
        if (row == height - 1 || row % band == 0) {
            std::memcpy(rowBuffer.data(), line, rowBuffer.size());
        } else if (distortion.mode == DISTORTION_REPEAT_ROWS) {
            std::memcpy(line, rowBuffer.data(), rowBuffer.size());
        } else {
            // The shift is a random multiple of 16 from 0 to 112, counted in bytes, not pixels.
            // The copy is shortened by the same amount to end within the row, and the bytes left
            // of the shift keep the row's own picture.
            const int32_t shift = 16 * (platform::GetRandom().Rand() % 8);
            if (shift < pitch)
                std::memcpy(line + shift, rowBuffer.data(), static_cast<size_t>(pitch - shift));
        }
    }
    const int32_t phase = distortion.phase + 2;
    // Phase 16 is the last of a cycle, so a cycle lasts eight draws from phase 2. When the count
    // reaches 0, the test at the top stops the effect.
    if (phase > 16 || phase > INT16_MAX) {
        if (distortion.cycles > 0) --distortion.cycles;
        distortion.phase = 2;
    } else {
        distortion.phase = static_cast<int16_t>(phase);
    }
    g_renderer->UnlockBackBuffer();
}

}  // namespace

AgeRatingState& GetAgeRatingState() {
    // Created with its default values on the first call. Callers get a reference to the one
    // object, so a change made through it is seen by the next draw.
    static AgeRatingState state;
    return state;
}

DistortionState& GetDistortionState() {
    static DistortionState state;
    return state;
}

void DrawScreenTexture(float left, float top, float right, float bottom, float angle, float rhw,
                       uint32_t colour, CTexture* texture, float u0, float v0, float uScale, float vScale) {
    if (g_renderer == nullptr || texture == nullptr) return;
    RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
    if (prim == nullptr) return;
    float u1 = u0;
    float v1 = v0;
    if (texture->GetWidth() > 0 && texture->GetHeight() > 0) {
        // The used area may be smaller than the texture: 100 used pixels of 128 end at u 0.78125
        // when u0 is 0 and uScale is 1. Without this the unused border would be stretched into the
        // quad.
        u1 = u0 +
             static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth()) * uScale;
        v1 = v0 +
             static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight()) * vScale;
    }
    // Corners go top left, top right, bottom left, bottom right, the order a four-vertex triangle
    // strip needs. The texture coordinates below must keep the same order.
    float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    if (angle != 0.0f) {
        const float centreX = (left + right) / 2.0f;
        const float centreY = (top + bottom) / 2.0f;
        const float radians = angle / 180.0f * 3.141592f;
        const float sine = std::sin(radians);
        const float cosine = std::cos(radians);
        for (float* corner : corners) {
            const float dx = corner[0] - centreX;
            const float dy = corner[1] - centreY;
            // Screen y grows downwards, so a positive angle turns the quad clockwise: at 90
            // degrees a point right of the centre moves below it.
            corner[0] = centreX + dx * cosine - dy * sine;
            corner[1] = centreY + dx * sine + dy * cosine;
        }
    }
    const float texCoords[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    for (int32_t i = 0; i < 4; ++i) {
        FillVertex(prim->quad[i], corners[i][0], corners[i][1], rhw, colour, texCoords[i][0],
                   texCoords[i][1]);
    }
    prim->vertices = prim->quad;
    prim->vertexCount = 4;
    prim->indices = nullptr;
    prim->indexCount = 0;
    prim->primType = platform::PrimitiveType::TriangleStrip;
    prim->texture = texture;
    g_renderer->AddPrim(prim, kScreenFlags);
}

void DrawScreenSprite(int32_t /*mode*/, float x, float y, CActRes* act, CSprRes* spr, int32_t action,
                      int32_t frame, float scale, const uint32_t* palette, uint32_t colour, uint32_t flags) {
    if (g_renderer == nullptr || act == nullptr || spr == nullptr) return;
    const uint32_t* pagePalette = palette != nullptr ? palette : spr->GetPalette().data();
    const CMotion& motion = act->GetMotion(action, frame);
    for (const CSprClip& clip : motion.clips) {
        // An index of -1 marks an empty clip. It is skipped, as is a clip whose image or texture
        // cannot be had, and the remaining clips are still drawn.
        if (clip.spriteIndex == -1) continue;
        const CSprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
        if (image == nullptr) continue;
        CTexture* texture = nullptr;
        float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        // Indexed images hold palette numbers, so they need a texture made for this image and
        // palette pair. It is looked up first and built on a miss, and uv receives its place in
        // the page. Other images bring their own texture and use all of it.
        if (clip.spriteType == CSprRes::kIndexedList) {
            texture = g_renderer->FindCachedSprite(image, pagePalette, uv);
            if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, pagePalette, uv);
        } else {
            texture = image->texture;
        }
        if (texture == nullptr) continue;
        const float left = x + static_cast<float>(clip.x) * clip.zoomX * scale;
        const float top = y + static_cast<float>(clip.y) * clip.zoomY * scale;
        const float right = left + static_cast<float>(image->DrawnWidth()) * clip.zoomX * scale;
        const float bottom = top + static_cast<float>(image->DrawnHeight()) * clip.zoomY * scale;
        // Swapping the left and right texture coordinates mirrors the picture inside the same
        // rectangle, so the clip's position does not change.
        if (clip.flags != 0) std::swap(uv[0], uv[2]);
        // The clip stores red, green, blue, alpha; the vertex wants alpha on top, then red, green,
        // blue.
        const uint32_t clipColour = static_cast<uint32_t>(clip.colour[3]) << 24 |
                                    static_cast<uint32_t>(clip.colour[0]) << 16 |
                                    static_cast<uint32_t>(clip.colour[1]) << 8 | clip.colour[2];
        RPRIM_QUAD* prim = g_renderer->AllocQuadPrim();
        // Running out of quads ends the whole sprite, leaving the clips added so far.
        if (prim == nullptr) return;
        const float corners[4][4] = {{left, top, uv[0], uv[1]},
                                     {right, top, uv[2], uv[1]},
                                     {left, bottom, uv[0], uv[3]},
                                     {right, bottom, uv[2], uv[3]}};
        for (int32_t i = 0; i < 4; ++i) {
            FillVertex(prim->quad[i], corners[i][0], corners[i][1], 0.99999f,
                       ModulateColour(colour, clipColour), corners[i][2], corners[i][3]);
        }
        prim->vertices = prim->quad;
        prim->vertexCount = 4;
        prim->indices = nullptr;
        prim->indexCount = 0;
        prim->primType = platform::PrimitiveType::TriangleStrip;
        prim->texture = texture;
        g_renderer->AddPrim(prim, flags);
    }
}

// The overlays draw through the process-wide renderer, as every screen
// drawing does; another renderer draws none.
void CRenderer::DrawScreenOverlays() {
    // The test also proves g_renderer is not null, which the steps below rely on when they ask it
    // for the screen width.
    if (g_renderer != this) return;
    DrawAgeRating();
    DrawScoreBoard();
    DrawDistortion();
}
