/*
 * Draws buttons from sprite animations, flat colours or textures on top of the common UIButton
 * behaviour. The sprite buttons keep file names and ask the resource cache for the files at each
 * use, so a changed name takes effect at the next redraw, and without a sprite or action file
 * nothing is drawn. Their animation advances per redraw, not by elapsed time. UITextureButton
 * leaves OnDraw empty and paints in DrawTextures instead.
 */
#include "ui/controls/UISpriteButton.h"

#include "3dlib/CDCBitmap.h"
#include "3dlib/CTextureCache.h"
#include "3dlib/ScreenRects.h"
#include "resource/CActRes.h"
#include "resource/CMotion.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CSprRes.h"
#include "ui/UIResBitmap.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr size_t kExtensionLength = 3;
constexpr int32_t kHeadClip = 1;
constexpr int32_t kCaptionHeight = 12;
constexpr uint32_t kCaptionColour = 0x000000;
constexpr uint32_t kCaptionShadowColour = 0xFFFFFF;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

template <typename T>
const T* CachedRes(const std::string& name) {
    if (name.empty()) return nullptr;
    // A cached resource of another type also comes back as null, so callers need one check for an
    // unset name, a failed lookup and a wrong type.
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
    // A name shorter than the extension clears both files, since the substr length below would
    // wrap around.
    if (name.size() < kExtensionLength) {
        m_sprName.clear();
        m_actName.clear();
        return;
    }
    // The dot stays in the stem: "a/b.spr" gives "a/b.spr" and "a/b.act".
    const std::string stem = name.substr(0, name.size() - kExtensionLength);
    m_sprName = stem + "spr";
    m_actName = stem + "act";
}

// SetSpriteName overwrites the action name as well, so a differing action file has to be set after
// it.
void UISpriteButton::SetActName(const char* name) { m_actName = name != nullptr ? name : ""; }

void UISpriteButton::SetPaletteName(const char* name) { m_paletteName = name != nullptr ? name : ""; }

const CActRes* UISpriteButton::LoadAct() const { return CachedRes<CActRes>(m_actName); }

const CSprRes* UISpriteButton::LoadSpr() const { return CachedRes<CSprRes>(m_sprName); }

const uint32_t* UISpriteButton::LoadPalette() const {
    const CPaletteRes* palette = CachedRes<CPaletteRes>(m_paletteName);
    // The pointer leads into the cached palette's own colours; it is fetched again for each draw
    // and not stored.
    return palette != nullptr ? palette->GetColours().data() : nullptr;
}

const CSprImage* UISpriteButton::FrameImage(int32_t action, int32_t motion) const {
    const CActRes* act = LoadAct();
    const CSprRes* sprite = LoadSpr();
    if (act == nullptr || sprite == nullptr) return nullptr;
    // Clip 0 is measured even if it shows no image, which gives size 0. OnDraw differs: it looks
    // for the first clip that has one.
    return ClipImage(*sprite, act->GetMotion(action, motion).GetClip(0));
}

int32_t UISpriteButton::GetFrameWidth(int32_t action, int32_t motion) const {
    const CSprImage* image = FrameImage(action, motion);
    return image != nullptr ? image->width : 0;
}

int32_t UISpriteButton::GetFrameHeight(int32_t action, int32_t motion) const {
    const CSprImage* image = FrameImage(action, motion);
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
        // On a button 40 high, a first clip at y -10 with an image 20 high gives 20 + 10 - 10 =
        // 20. The clip then lands at 20 - 10 = 10, with 10 pixels free above and below.
        const int32_t originY = m_height / 2 - first->y - firstImage->height / 2;
        surface->DrawMotion(0, 0, m_width, m_height, sprite, &motion, originX, originY, 1.0f, LoadPalette());
    }
    // Advancing after the draw lets the starting motion be seen. It also runs when the motion had
    // no image, so an empty motion does not stop the animation.
    if (m_animate != 0) AdvanceMotion(*act);
}

void UISpriteButton::AdvanceMotion(const CActRes& act) {
    ++m_motion;
    // The action is brought into range first, because the motion count below is asked for that
    // action. With 4 motions, motion 3 steps to 4 and wraps to 0.
    if (m_action >= act.GetActionCount()) {
        m_action = 0;
        m_motion = 0;
    }
    if (m_motion >= act.GetMotionCount(m_action)) m_motion = 0;
}

UIWindow* UISpriteButton::ContainingWindow() {
    UIWindow* root = GetRootWindow();
    // If the button is itself the top-level window, forwarding to it would call the same handler
    // again without end, hence the null.
    return root != this ? root : nullptr;
}

void UISpriteButton::OnLBtnDown(int32_t x, int32_t y) {
    UIButton::OnLBtnDown(x, y);
    // Adding the button's position turns its coordinates into those of its parent: x 3 in a button
    // at 50 becomes 53. They are the top-level window's coordinates when the button is its direct
    // child.
    if (UIWindow* window = ContainingWindow()) window->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int32_t x, int32_t y) {
    // The press runs first, so the window receives a press and then the double click.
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
    // The clip is copied into a motion of its own, so that clearing its offset leaves the cached
    // action file, which other users share, unchanged.
    CMotion still;
    still.clips.push_back(clip);
    still.clips.back().x = 0;
    still.clips.back().y = 0;
    still.clipCount = 1;
    surface->DrawMotion(0, 0, m_width, m_height, sprite, &still, 0, 0, 1.0f, LoadPalette());
}

void UINoneVisibleButton::OnDraw() { ClearDC(0xFFFF00FF); }

UIColorButton::UIColorButton()
    : m_faceColour(GetColorChipGdi(18, 2)), m_activeColour(GetColorChipGdi(6, 2)) {}

void UIColorButton::OnDraw() {
    ClearDC(GetColorChipGdi(22, 2));
    const bool active = m_state == kStateHover || m_state == kStatePressed;
    // The fill leaves out the outermost pixel on each side, where the colour from ClearDC remains
    // as a border.
    FillBox(1, 1, m_width - 2, m_height - 2, active ? m_activeColour : m_faceColour);
    // While pressed, caption and shadow move one pixel right and down together.
    const int32_t shift = m_state == kStatePressed ? 1 : 0;
    const int32_t x = (m_width - GetTextWidth(m_caption.c_str(), 0, 0, kCaptionHeight, 0, 0)) / 2 + shift;
    const int32_t y = (m_height - kCaptionHeight) / 2 + shift;
    // The shadow is drawn first so that the caption lies over it.
    DrawTextAt(x + 1, y + 1, m_caption.c_str(), 0, 0, kCaptionHeight, kCaptionShadowColour, 0, 0);
    DrawTextAt(x, y, m_caption.c_str(), 0, 0, kCaptionHeight, kCaptionColour, 0, 0);
}

UITextureButton::UITextureButton() { MarkTexturesBelow(); }

void UITextureButton::SetTextureNames(const char* normal, const char* hover, const char* pressed,
                                      const char* disabled) {
    const std::array<const char*, 4> names = {normal, hover, pressed, disabled};
    for (size_t i = 0; i < names.size(); ++i) m_textureNames[i] = names[i] != nullptr ? names[i] : "";
}

const std::string* UITextureButton::CurrentTextureName() const {
    int32_t texture = kTextureNormal;
    // Disabled comes before the other states, but without a texture of its own the button falls
    // through to them.
    if (m_disabled && !m_textureNames[kTextureDisabled].empty()) {
        texture = kTextureDisabled;
    } else if (m_state == kStateNormal && m_toggleMode != 0 && m_toggled) {
        texture = kTexturePressed;
    } else if (m_state == kStateHover || m_state == kStatePressed) {
        // The state itself is the index, so the hover and pressed states must keep the values of
        // kTextureHover and kTexturePressed.
        texture = m_state;
    }
    const std::string& name = m_textureNames[static_cast<size_t>(texture)];
    return name.empty() ? nullptr : &name;
}

void UITextureButton::OnDraw() {}

void UITextureButton::DrawTextures() {
    const std::string* name = CurrentTextureName();
    if (name == nullptr) return;
    int32_t x = 0;
    int32_t y = 0;
    // The texture is rendered at screen coordinates and not into the button's surface, so the
    // global position is needed.
    GetGlobalCoor(x, y);
    RenderTextureRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(m_width),
                      static_cast<float>(m_height), kOpaqueWhite,
                      CTextureCache::GetInstance().GetTexture(name->c_str(), false, false));
}

void UITextureButton::OnLBtnUp(int32_t x, int32_t y) {
    // The click is judged before the base handler runs, as it depends on the capture held at the
    // moment of release.
    const bool click = !m_disabled && HoldsCapture() && IsInside(x, y);
    UIButton::OnLBtnUp(x, y);
    // The flag flips in mode 1 alone; in other non-zero modes it still selects the pressed texture
    // but has to be set from outside.
    if (click && m_toggleMode == 1) m_toggled = !m_toggled;
}
