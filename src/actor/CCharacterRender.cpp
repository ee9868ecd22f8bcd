#include "actor/CCharacterRender.h"

#include "3dlib/CRenderer.h"
#include "actor/SpriteObjectDrawing.h"
#include "app/CClientState.h"
#include "script/CLuaBridge.h"

CCharacterRender::CCharacterRender(int32_t viewportWidth, int32_t viewportHeight)
    : m_viewportWidth(viewportWidth), m_viewportHeight(viewportHeight) {}

void CCharacterRender::SetRobeItem(int32_t robe) {
    m_robe = robe;
    CLuaBridge* lua = GetClientState().m_luaState;
    if (lua == nullptr) return;
    bool helmRobe = false;
    if (lua->CallTableFunc("TB_Layer_Priority", "IsHelmRobe", "d>b", robe, &helmRobe)) {
        m_isHelmRobe = helmRobe ? 1 : 0;
    }
}

// The set-up of every render: the projected feet and an empty pick
// rectangle over the whole screen. The layer primitives come from the
// character layer pass of the character windows, which this renderer does
// not have yet, so no layer is drawn.
void CCharacterRender::RenderLayers(const C3dMatrix& viewMatrix, std::vector<CharLayerRenderItem>& items,
                                    bool /*wantPickRect*/, bool& anyLayerDrawn) {
    items.clear();
    anyLayerDrawn = false;
    if (g_renderer == nullptr) return;
    const sprite_drawing::Projection projection = sprite_drawing::Project(m_pos, viewMatrix);
    m_screenX = projection.screenX;
    m_screenY = projection.screenY;
    m_pickRect.Init(static_cast<float>(g_renderer->GetWidth()), static_cast<float>(g_renderer->GetHeight()),
                    0.0f, 0.0f, projection.rhw);
}
