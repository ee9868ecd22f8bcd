#include "ui/controls/UISpriteButton.h"

#include "3dlib/CDCBitmap.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"

namespace {

constexpr size_t kExtensionLength = 3;
constexpr int32_t kHeadClip = 1;

template <typename T>
const T* CachedRes(const std::string& name) {
    if (name.empty()) return nullptr;
    return dynamic_cast<const T*>(CResourceCache::GetInstance().GetRes(name.c_str()));
}

// The image the clip shows, or null.
const CSprImage* ClipImage(const CSprRes& sprite, const CSprClip& clip) {
    if (clip.spriteIndex == -1) return nullptr;
    return sprite.GetImage(clip.spriteType, clip.spriteIndex);
}

// The first clip of the motion that shows an image, or null.
const CSprClip* FirstDrawnClip(const CMotion& motion) {
    for (const CSprClip& clip : motion.clips) {
        if (clip.spriteIndex != -1) return &clip;
    }
    return nullptr;
}

}  // namespace

UISpriteButton::UISpriteButton() = default;

UISpriteButton::~UISpriteButton() = default;

void UISpriteButton::SetSpriteName(const char* path) {
    const std::string name = path != nullptr ? path : "";
    if (name.size() < kExtensionLength) {
        m_sprName.clear();
        m_actName.clear();
        return;
    }
    const std::string stem = name.substr(0, name.size() - kExtensionLength);
    m_sprName = stem + "spr";
    m_actName = stem + "act";
}

void UISpriteButton::SetActName(const char* name) { m_actName = name != nullptr ? name : ""; }

void UISpriteButton::SetPaletteName(const char* name) { m_paletteName = name != nullptr ? name : ""; }

const CActRes* UISpriteButton::LoadAct() const { return CachedRes<CActRes>(m_actName); }

const CSprRes* UISpriteButton::LoadSpr() const { return CachedRes<CSprRes>(m_sprName); }

const uint32_t* UISpriteButton::LoadPalette() const {
    const CPaletteRes* palette = CachedRes<CPaletteRes>(m_paletteName);
    return palette != nullptr ? palette->GetColours().data() : nullptr;
}

int32_t UISpriteButton::GetFrameWidth(int32_t action, int32_t motion) const {
    const CActRes* act = LoadAct();
    const CSprRes* sprite = LoadSpr();
    if (act == nullptr || sprite == nullptr) return 0;
    const CSprImage* image = ClipImage(*sprite, act->GetMotion(action, motion).GetClip(0));
    return image != nullptr ? image->width : 0;
}

int32_t UISpriteButton::GetFrameHeight(int32_t action, int32_t motion) const {
    const CActRes* act = LoadAct();
    const CSprRes* sprite = LoadSpr();
    if (act == nullptr || sprite == nullptr) return 0;
    const CSprImage* image = ClipImage(*sprite, act->GetMotion(action, motion).GetClip(0));
    return image != nullptr ? image->height : 0;
}

void UISpriteButton::OnDraw() {
    const CActRes* act = LoadAct();
    const CSprRes* sprite = LoadSpr();
    if (act == nullptr || sprite == nullptr) return;
    const CMotion& motion = act->GetMotion(m_action, m_motion);
    CDCBitmap* surface = GetSurface();
    const CSprClip* first = FirstDrawnClip(motion);
    const CSprImage* firstImage = first != nullptr ? ClipImage(*sprite, *first) : nullptr;
    if (surface != nullptr && firstImage != nullptr) {
        // Every clip keeps its offset from the first, which is centred on the button.
        const int32_t originX = m_width / 2 - first->x - firstImage->width / 2;
        const int32_t originY = m_height / 2 - first->y - firstImage->height / 2;
        surface->DrawMotion(0, 0, m_width, m_height, sprite, &motion, originX, originY, 1.0f, LoadPalette());
    }
    if (m_animate != 0) AdvanceMotion(*act);
}

void UISpriteButton::AdvanceMotion(const CActRes& act) {
    ++m_motion;
    if (m_action >= act.GetActionCount()) {
        m_action = 0;
        m_motion = 0;
    }
    if (m_motion >= act.GetMotionCount(m_action)) m_motion = 0;
}

UIWindow* UISpriteButton::ContainingWindow() {
    UIWindow* root = GetRootWindow();
    return root != this ? root : nullptr;
}

void UISpriteButton::OnLBtnDown(int32_t x, int32_t y) {
    UIButton::OnLBtnDown(x, y);
    if (UIWindow* window = ContainingWindow()) window->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int32_t x, int32_t y) {
    OnLBtnDown(x, y);
    if (UIWindow* window = ContainingWindow()) window->OnLBtnDblClk(x + m_x, y + m_y);
}

void UISpriteButton::OnMouseMove(int32_t x, int32_t y) {
    if (UIWindow* window = ContainingWindow()) window->OnMouseMove(x + m_x, y + m_y);
}

void UISpriteButton::OnMouseHover(int32_t x, int32_t y) {
    UIButton::OnMouseHover(x, y);
    if (UIWindow* window = ContainingWindow()) window->OnMouseHover(x + m_x, y + m_y);
}

void UIHeadsprButton::OnDraw() {
    CDCBitmap* surface = GetSurface();
    const CActRes* act = LoadAct();
    const CSprRes* sprite = LoadSpr();
    if (surface == nullptr || act == nullptr || sprite == nullptr) return;
    const CSprClip& clip = act->GetMotion(m_action, 0).GetClip(kHeadClip);
    if (ClipImage(*sprite, clip) == nullptr) return;
    CMotion still;
    still.clips.push_back(clip);
    still.clips.back().x = 0;
    still.clips.back().y = 0;
    still.clipCount = 1;
    surface->DrawMotion(0, 0, m_width, m_height, sprite, &still, 0, 0, 1.0f, LoadPalette());
}

void UINoneVisibleButton::OnDraw() { ClearDC(0xFFFF00FF); }
