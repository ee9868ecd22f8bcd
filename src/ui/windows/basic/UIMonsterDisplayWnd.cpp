/*
 * Draws one sprite picture in a small closable window. Message 62 stores the sprite name and
 * invalidates the window, and the next OnDraw loads the files by that name, collects the drawable
 * layers and paints them over the panel. The window itself keeps only the name, so a name that
 * fails to load just leaves the panel empty.
 */
#include "ui/windows/basic/UIMonsterDisplayWnd.h"

#include <algorithm>
#include <vector>

#include "3dlib/CDCBitmap.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CSprRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"
#include "ui/windows/basic/SpriteLayers.h"

namespace {

constexpr int32_t kMonsterPanelTop = 17;
// The panel leaves this much of the window's height below it.
constexpr int32_t kMonsterPanelHeightLeft = 38;

// The layers of motion 0 of action 0 that have an image, with their images.
struct MonsterLayer {
    // Both pointers are borrowed from the loaded files, so a list of these is usable only while
    // its SpriteWithAction is alive.
    const CSprClip* layer = nullptr;
    const CSprImage* image = nullptr;
};

// Index -1 marks a layer without a picture. Those and layers whose image is not found are dropped
// here, which lets DrawSprite dereference both pointers unchecked. The order of the clips is kept,
// and so is the drawing order.
std::vector<MonsterLayer> MonsterLayersWithImages(const SpriteWithAction& files) {
    std::vector<MonsterLayer> shown;
    for (const CSprClip& layer : files.action->GetMotion(0, 0).clips) {
        if (layer.spriteIndex == -1) continue;
        const CSprImage* image = files.sprite->GetImage(layer.spriteType, layer.spriteIndex);
        if (image != nullptr) shown.push_back({&layer, image});
    }
    return shown;
}

}  // namespace

UIMonsterDisplayWnd::UIMonsterDisplayWnd() = default;

UIMonsterDisplayWnd::~UIMonsterDisplayWnd() = default;

void UIMonsterDisplayWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { MakeCloseButton("", 0); }

void UIMonsterDisplayWnd::OnDraw() {
    DrawTitleBar(true, "", 0);
    FillBox(0, kMonsterPanelTop, m_width, m_height - kMonsterPanelHeightLeft, GetColorChipGdi(2, 2));
    DrawSprite();
}

void UIMonsterDisplayWnd::DrawSprite() {
    CDCBitmap* surface = GetSurface();
    if (surface == nullptr || m_spriteName.empty()) return;
    const SpriteWithAction files = LoadSpriteWithAction("npc\\" + m_spriteName);
    if (!files.IsLoaded()) return;

    // The layer reaching furthest left and up decides the shift that brings
    // the picture into the box, and its image the centring.
    const std::vector<MonsterLayer> layers = MonsterLayersWithImages(files);
    // For example, a 41 x 61 image at (-30, -50) gives mx 30, bx (75 - 41) / 2 = 17, my 50 and by
    // 32, so it lands at (17, 32). A layer at x -10 then goes to 37 and keeps its distance of 20.
    // If no layer has a negative coordinate on an axis, that axis gets neither shift nor centring.
    int32_t mx = 0;
    int32_t my = 0;
    int32_t bx = 0;
    int32_t by = 0;
    for (const MonsterLayer& shown : layers) {
        if (-shown.layer->x > mx) {
            mx = -shown.layer->x;
            bx = (kBoxWidth - shown.image->width) / 2;
        }
        if (-shown.layer->y > my) {
            my = -shown.layer->y;
            by = (kBoxHeight - shown.image->height) / 2;
        }
    }
    for (const MonsterLayer& shown : layers) {
        // An image larger than the box makes the centring negative: a width of 95 gives bx -10,
        // which is held at 0 here.
        const int32_t x = std::max(shown.layer->x + bx + mx, 0);
        const int32_t y = std::max(shown.layer->y + by + my, 0);
        DrawSpriteLayer(*surface, *files.sprite, *shown.layer, false, 0, 0, kBoxWidth, kBoxHeight, x, y);
    }
}

intptr_t UIMonsterDisplayWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
    switch (message) {
        case kMsgShowSprite: {
            const auto* name = reinterpret_cast<const char*>(a1);
            m_spriteName = name != nullptr ? name : "";
            Invalidate();
            g_windowMgr.BringToTop(this);
            return 0;
        }
        case kWndMsgCommand:
            if (a1 == kCloseButtonId) g_windowMgr.DeleteWindow(kWindowId);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
    }
}
