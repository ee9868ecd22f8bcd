/*
 * Draws a character figure for a window, either into the window's surface or through the renderer.
 * SetLook copies a look into the character renderer, and both drawing methods call Compose, which
 * refills the shared layer list only when the look, place, scale or cache state has changed. Each
 * then walks the layers in order. The surface path uses scale 1 and the screen path the job's
 * sprite scale, so one figure drawn both ways is composed again at each switch where those scales
 * differ.
 */
#include "ui/UICharacterFigure.h"

#include <cmath>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "3dlib/LayerDrawing.h"
#include "3dlib/RenderPrim.h"
#include "app/CClientState.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/UIWindow.h"

namespace {

// Over the windows, in the order handed over.
constexpr uint32_t kOnScreenFlags = RPF_NOZ | RPF_SORTED;

// Rounds to the nearest pixel; a plain cast would cut 99.9 down to 99 and shift layers against
// each other.
int32_t Rounded(float value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

UICharacterFigure::UICharacterFigure() {
    // Standing, facing the viewer; windows show no ground shadow.
    m_render.m_action = 0;
    m_render.m_motion = 0;
    m_render.m_drawShadow = 0;
}

CharacterLook PlayerBareLook() {
    const CClientState& state = GetClientState();
    // The headgear and robe fields keep their default of 0, which is what makes the look bare.
    CharacterLook look;
    look.job = state.m_job;
    look.sex = state.m_sex;
    look.bodyStyle = state.m_bodyStyle;
    look.hairStyle = state.m_headType;
    look.bodyPalette = state.m_bodyPalette;
    look.headPalette = state.m_headPalette;
    return look;
}

void UICharacterFigure::SetLook(const CharacterLook& look) {
    // The same look is skipped only once it has been composed. The first look must go through even
    // if it equals the default one, because m_render has not received it yet.
    if (m_composed && look == m_look) return;
    m_look = look;
    // Makes the next Compose rebuild the layers, even at the same place and scale.
    m_composed = false;
    m_render.m_job = look.job;
    m_render.m_baseJob = look.job;
    m_render.m_sex = look.sex;
    m_render.m_bodyStyle = look.bodyStyle;
    m_render.m_head = look.hairStyle;
    m_render.m_headgearBottom = look.bottomHeadgear;
    m_render.m_headgearTop = look.topHeadgear;
    m_render.m_headgearMid = look.middleHeadgear;
    m_render.m_bodyPalette = look.bodyPalette;
    m_render.m_headPalette = look.headPalette;
    m_render.SetRobeItem(look.robe);
}

void UICharacterFigure::Compose(int32_t x, int32_t y, float scale) {
    // The kept layers point to images of loaded resources, so any unload since the last
    // composition makes them unfit for use.
    const uint64_t unloads = CResourceCache::GetInstance().GetUnloadCount();
    if (m_composed && m_composedX == x && m_composedY == y && m_composedScale == scale &&
        m_composedUnloadCount == unloads) {
        return;
    }
    // A robe behind the body is only drawn once the body has been: a new
    // figure is composed twice so that its first picture is whole.
    const bool bodyNeverDrawn = m_render.m_bodyFlags == -1;
    if (bodyNeverDrawn) m_render.RenderAtPoint(static_cast<float>(x), static_cast<float>(y), scale, m_layers);
    m_render.RenderAtPoint(static_cast<float>(x), static_cast<float>(y), scale, m_layers);
    m_composed = true;
    m_composedX = x;
    m_composedY = y;
    m_composedScale = scale;
    // The count is read again here, so that unloads during the composition itself do not force
    // another one on the next draw.
    m_composedUnloadCount = CResourceCache::GetInstance().GetUnloadCount();
}

void UICharacterFigure::DrawIntoSurface(UIWindow& window, int32_t x, int32_t y) {
    CDCBitmap* surface = window.GetSurface();
    if (surface == nullptr || g_renderer == nullptr) return;
    Compose(x, y, 1.0f);
    for (const CharPlacedLayer& layer : m_layers) {
        const CSprImage* image = layer.quad.image;
        if (image == nullptr) continue;
        float uv[4] = {};
        CTexture* texture = FindSpriteImageTexture(*image, layer.palette, uv);
        if (texture == nullptr) continue;
        // A mirrored quad runs from right to left; its image starts at the
        // right edge less the one pixel the quad adds.
        const bool mirrored = layer.quad.left > layer.quad.right;
        const int32_t left = Rounded(mirrored ? layer.quad.right - 1.0f : layer.quad.left);
        const int32_t top = Rounded(layer.quad.top);
        // The uv values are fractions of the texture and are turned into pixel positions: 0.25 of
        // a 256-pixel width is 64. An image stored at half size has a halved value of 1 and gets
        // blocks of 2 pixels, restoring its size.
        surface->DrawTextureBlocks(left, top, texture,
                                   Rounded(uv[0] * static_cast<float>(texture->GetWidth())),
                                   Rounded(uv[1] * static_cast<float>(texture->GetHeight())), image->width,
                                   image->height, mirrored, image->halvedX + 1, image->halvedY + 1);
    }
}

void UICharacterFigure::DrawOnScreen(int32_t x, int32_t y, uint32_t colour) {
    if (g_renderer == nullptr) return;
    Compose(x, y, GetJobSpriteScale(m_look.job));
    for (const CharPlacedLayer& layer : m_layers) {
        // The colour and rotation are set on a copy, so the kept layers stay as composed and the
        // next call may use another colour.
        CharLayerQuad quad = layer.quad;
        quad.color = colour;
        quad.rotation = 0.0f;
        if (RPRIM* prim = m_render.BuildRenderItem(quad, layer.palette, layer.flags)) {
            g_renderer->AddPrim(prim, kOnScreenFlags);
        }
    }
}
