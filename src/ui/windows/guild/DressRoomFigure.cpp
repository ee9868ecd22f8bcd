/*
 * Turns a look into resource names through the client state, loads body and head as two separate
 * parts from the resource cache, and draws the body first so that the head lies over it. A part
 * needs both its action and its sprite, while its palette is optional; if one part cannot be
 * loaded, the other is still drawn. Parts hold plain pointers into loaded resources and own
 * nothing, so they are made afresh in every call and not kept.
 */
#include "ui/windows/guild/DressRoomFigure.h"

#include <string>

#include "3dlib/CDCBitmap.h"
#include "app/CClientState.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/windows/basic/SpriteLayers.h"

namespace {

constexpr int32_t kDressNoBodyStyle = 0;

// An empty name, a name the cache does not report as existing and a resource of another type all
// give null, so callers have one value to test.
template <typename Resource>
const Resource* DressFigureRes(const std::string& name) {
    if (name.empty()) return nullptr;
    CResourceCache& cache = CResourceCache::GetInstance();
    if (!cache.IsExistStr(name)) return nullptr;
    return dynamic_cast<const Resource*>(cache.GetResStr(name));
}

// One part of the figure: its first motion of the facing's standing action.
struct DressFigurePart {
    const CSprRes* sprite = nullptr;
    const CMotion* motion = nullptr;
    const uint32_t* palette = nullptr;
};

DressFigurePart LoadDressFigurePart(const std::string& actName, const std::string& sprName, const std::string& paletteName,
                    int32_t direction) {
    DressFigurePart part;
    const auto* action = DressFigureRes<CActRes>(actName);
    part.sprite = DressFigureRes<CSprRes>(sprName);
    // Action and sprite are of use only together, so a sprite that did load is dropped when its
    // action is missing. A missing palette does not drop the part; the pointer just stays null.
    if (action == nullptr || part.sprite == nullptr) return {};
    part.motion = &action->GetMotion(direction, 0);
    if (const auto* colours = DressFigureRes<CPaletteRes>(paletteName)) part.palette = colours->GetColours().data();
    return part;
}

// Each layer's image is centred on the layer's point, as the world draws
// characters.
void DrawDressFigurePart(CDCBitmap& surface, const DressFigurePart& part, int32_t x, int32_t y) {
    if (part.sprite == nullptr || part.motion == nullptr) return;
    const auto width = static_cast<int32_t>(surface.GetWidth());
    const auto height = static_cast<int32_t>(surface.GetHeight());
    for (const CSprClip& layer : part.motion->clips) {
        // Index -1 marks a layer without an image, so it is skipped before the lookup.
        if (layer.spriteIndex == -1) continue;
        const CSprImage* image = part.sprite->GetImage(layer.spriteType, layer.spriteIndex);
        if (image == nullptr) continue;
        // The halves are integer divisions: with x 100, layer.x 3 and an image 41 wide, the left
        // edge is 100 + 3 - 20 = 83.
        DrawSpriteLayer(surface, *part.sprite, layer, false, 0, 0, width, height,
                        x + layer.x - image->width / 2, y + layer.y - image->height / 2, part.palette);
    }
}

}  // namespace

void DrawDressRoomFigure(CDCBitmap& surface, const DressRoomLook& look, int32_t x, int32_t y) {
    CClientState& state = GetClientState();
    std::string bodyAct;
    std::string bodySpr;
    std::string bodyPalette;
    state.GetBodyActName(bodyAct, look.job, look.sex, look.costume, kDressNoBodyStyle);
    state.GetBodySprName(bodySpr, look.job, look.sex, look.costume, kDressNoBodyStyle);
    // Palette number 0 leaves the name empty, which the loader turns into a null palette.
    if (look.bodyPalette != 0)
        state.GetBodyPaletteName(bodyPalette, look.job, look.sex, look.bodyPalette, look.costume, kDressNoBodyStyle);

    // A copy, because the head name calls take its address and can change it. The head palette
    // name is built after them, from the value they leave.
    int32_t hairStyle = look.hairStyle;
    std::string headAct;
    std::string headSpr;
    std::string headPalette;
    state.GetHeadActName(headAct, look.job, look.sex, &hairStyle);
    state.GetHeadSprName(headSpr, look.job, look.sex, &hairStyle);
    if (look.hairPalette != 0) state.GetHeadPaletteName(headPalette, hairStyle, look.job, look.sex, look.hairPalette);

    const DressFigurePart body = LoadDressFigurePart(bodyAct, bodySpr, bodyPalette, look.direction);
    const DressFigurePart head = LoadDressFigurePart(headAct, headSpr, headPalette, look.direction);
    DrawDressFigurePart(surface, body, x, y);
    int32_t headX = x;
    int32_t headY = y;
    if (body.motion != nullptr && head.motion != nullptr && !body.motion->attachPoints.empty() &&
        !head.motion->attachPoints.empty()) {
        // Shifts the head so that both first attach points meet: body point (2, -60) and head
        // point (1, -5) move it by (1, -55). Without a point on either side the head keeps the
        // body's position.
        headX += body.motion->attachPoints.front().x - head.motion->attachPoints.front().x;
        headY += body.motion->attachPoints.front().y - head.motion->attachPoints.front().y;
    }
    DrawDressFigurePart(surface, head, headX, headY);
}
