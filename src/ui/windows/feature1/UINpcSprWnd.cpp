/*
 * Loads the action and sprite files of an NPC from the resource cache and paints the clips of one
 * still frame onto the window's own surface. SetNpc comes first, as it loads the pair and creates
 * the window; OnDraw needs both files and otherwise leaves just the key colour. SetNavTarget is
 * independent of the picture and decides whether releasing the left button starts navigation.
 */
#include "ui/windows/feature1/UINpcSprWnd.h"

#include <cmath>
#include <string_view>

#include "3dlib/CDCBitmap.h"
#include "3dlib/CRenderer.h"
#include "3dlib/CTexture.h"
#include "app/CMode.h"
#include "app/CModeHost.h"
#include "framework/CLanguage.h"
#include "platform/CodePage.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/windows/navigation/CNaviMgr.h"

namespace {

// Fills the surface wherever no clip is drawn.
constexpr uint32_t kNpcPictureKey = 0xFFFF00FF;

// A name from the quest tables becomes part of a resource path: it may not
// leave the NPC folder.
// The name is stepped by the characters of the client's code page, so that
// the second byte of a double-byte character is never taken for a separator.
bool IsPlainNpcName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    const uint32_t codePage = GetLanguageSettings().codePage;
    for (size_t at = 0; at < name.size(); at = platform::NextCharOffset(codePage, name, at)) {
        const char c = name[at];
        if (c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

// The pointer changes only when the file exists and has the expected type; in other cases the
// caller's earlier value stays.
template <typename Resource>
void LoadNpcResource(const std::string& path, Resource*& resource) {
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(path)) return;
    if (auto* loaded = dynamic_cast<Resource*>(cache.GetResStr(path))) resource = loaded;
}

// The image of a clip of the first frame, or null.
const CSprImage* NpcClipImage(const CSprRes& sprite, const CSprClip& clip) {
    if (clip.spriteIndex == -1) return nullptr;
    return sprite.GetImage(clip.spriteType, clip.spriteIndex);
}

// Turns a texture coordinate from 0 to 1 into a pixel position: 0.25 in a texture 256 wide gives
// 64. Rounding matters, since a product of 63.9999 would be cut to 63 and shift the picture by one
// pixel.
int32_t TexelOf(float coordinate, int32_t textureSize) {
    return static_cast<int32_t>(std::lround(coordinate * static_cast<float>(textureSize)));
}

}  // namespace

UINpcSprWnd::UINpcSprWnd() = default;

UINpcSprWnd::~UINpcSprWnd() = default;

void UINpcSprWnd::SetNpc(int32_t w, int32_t h, const char* name) {
    // A null or refused name loads nothing, but the window is still created below.
    if (name != nullptr && IsPlainNpcName(name)) {
        const std::string base = std::string("npc\\") + name;
        LoadNpcResource(base + ".act", m_actRes);
        LoadNpcResource(base + ".spr", m_sprRes);
    }
    if (m_actRes != nullptr && m_sprRes != nullptr) {
        // The first clip with an image index chooses the size.
        for (const CSprClip& clip : m_actRes->GetMotion(0, 0).clips) {
            if (clip.spriteIndex == -1) continue;
            if (const CSprImage* image = NpcClipImage(*m_sprRes, clip)) {
                Create(image->width, image->height);
                return;
            }
            // Later clips are not tried: if the first indexed clip has no image, the size falls
            // back to the one passed in.
            break;
        }
    }
    Create(w, h);
}

void UINpcSprWnd::SetNavTarget(const char* target, int32_t x, int32_t y) {
    // Null becomes an empty target, which OnLBtnUp takes as no navigation.
    m_navTarget = target != nullptr ? target : "";
    m_navX = x;
    m_navY = y;
}

void UINpcSprWnd::OnDraw() {
    ClearDC(kNpcPictureKey);
    if (m_parent != nullptr) m_parent->Invalidate();
    if (m_actRes == nullptr || m_sprRes == nullptr) return;
    for (const CSprClip& clip : m_actRes->GetMotion(0, 0).clips) {
        const CSprImage* image = NpcClipImage(*m_sprRes, clip);
        if (image == nullptr) continue;
        CTexture* texture = nullptr;
        float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Indexed images carry no texture of their own. They are looked up in the renderer's
        // sprite cache together with the palette and added when absent; uv then tells where the
        // image lies in the shared texture. For other images uv stays zero and drawing starts at
        // the texture's corner.
        if (clip.spriteType == CSprRes::kIndexedList) {
            if (g_renderer == nullptr) continue;
            const uint32_t* palette = m_sprRes->GetPalette().data();
            texture = g_renderer->FindCachedSprite(image, palette, uv);
            if (texture == nullptr) texture = g_renderer->CacheSpriteImage(image, palette, uv);
        } else {
            texture = image->texture;
        }
        if (texture == nullptr) continue;
        if (image->width != m_width || image->height != m_height) {
            // A new back buffer starts undefined: it is keyed out again.
            Resize(image->width, image->height);
            ClearDC(kNpcPictureKey);
        }
        CDCBitmap* surface = GetSurface();
        if (surface == nullptr) continue;
        // The source corner comes from uv, while the size comes from the image, as the texture may
        // be larger than the picture.
        surface->DrawTextureBlocks(0, 0, texture, TexelOf(uv[0], texture->GetWidth()),
                                   TexelOf(uv[1], texture->GetHeight()), image->width, image->height,
                                   (clip.flags & 1) != 0, 1, 1);
    }
}

void UINpcSprWnd::OnSetCursor(int32_t /*x*/, int32_t /*y*/) {
    if (CMode* mode = g_modeHost.GetCurrentMode()) mode->SetCursor(kHandCursor);
}

void UINpcSprWnd::OnLBtnUp(int32_t /*x*/, int32_t /*y*/) {
    if (m_navTarget.empty()) return;
    if (CNaviMgr* navigation = CNaviMgr::GetInstance()) {
        navigation->StartNavigation(m_navTarget, kNavigationKind, kNavigationOptions, kNavigationToggle,
                                    m_navX, m_navY, kNavigationValue);
    }
}

intptr_t UINpcSprWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                              intptr_t a4) {
    // The base class sees the message, but its result is dropped and the sender gets 0.
    UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    return 0;
}
