#include "ui/windows/feature1/WindowSurfaceToTexture.h"

#include <memory>

#include "3dlib/C3dDevice.h"
#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/RenderPrim.h"
#include "platform/RenderDevice.h"
#include "platform/RenderStates.h"

bool WindowSurfaceToTexture(int32_t w, int32_t h, const std::vector<RPRIM_QUAD*>& quads, CTexture*& texture) {
    if (w < 1 || h < 1) return false;
    platform::RenderDevice* device = GetC3dDevice().GetRenderDevice();
    if (device == nullptr) return false;
    if (texture == nullptr) texture = CTextureCache::GetInstance().CreateTexture(w, h, PIXELKIND_8888);
    if (texture == nullptr || texture->GetDeviceSurface() == nullptr) return false;

    platform::TextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.format = texture->GetDeviceSurface()->GetPixelFormat();
    desc.renderTarget = true;
    const std::unique_ptr<platform::Surface> target = device->CreateTexture(desc);
    if (target == nullptr || !device->SetRenderTarget(target.get())) return false;

    device->Clear(nullptr, platform::ClearFlags::Target, 0, 1.0f, 0);
    for (const RPRIM_QUAD* quad : quads) {
        if (quad == nullptr) continue;
        device->SetTexture(0, quad->texture != nullptr ? quad->texture->GetDeviceSurface() : nullptr);
        device->DrawPrimitive(quad->primType, platform::VertexFormat::TLVertex, quad->quad, 4);
    }
    const bool copied = texture->CopyFromSurface(*target, platform::SurfaceRect{0, 0, w, h});
    device->SetRenderTarget(nullptr);
    return copied;
}
