/*
 * Draws the player's character in a look that can differ from the one worn, and edits that look
 * through small buttons. All of it turns on m_look: controls and other windows change it, and
 * DrawTextures hands it to the renderer anew on each visible draw. OnDraw paints only the ground
 * and shadow, while the figure goes through a texture of its own placed over the window. A button
 * click runs from SendMsg to OnControl and ends with a repaint of this window and the open shop.
 */
#include "ui/windows/feature1/styleshop/UIDisplayCharacter.h"

#include <vector>

#include "3dlib/CTexture.h"
#include "3dlib/RenderPrim.h"
#include "3dlib/ScreenRects.h"
#include "actor/CCharacterRender.h"
#include "app/CClientState.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "resource/CBitmapRes.h"
#include "script/MsgStr.h"
#include "ui/UIResBitmap.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/windows/feature1/WindowSurfaceToTexture.h"
#include "ui/windows/feature1/styleshop/StyleShopAids.h"
#include "ui/windows/feature1/styleshop/StylingShopGoods.h"
#include "ui/windows/feature1/styleshop/UIStylingShopWnd.h"

namespace {

// Facings run from 0 to 7; Turn keeps the value in that range.
constexpr int32_t kDisplayCharacterDirections = 8;
constexpr int32_t kPreviewShadowX = 32;
constexpr int32_t kPreviewShadowY = 76;
// The feet stand at (width / 2 + 1, height - 33).
constexpr float kFeetFromRightOfCentre = 2.0f;
constexpr int32_t kFeetAboveBottom = 33;
constexpr int32_t kMsgFavouriteSaved = 2819;
constexpr int32_t kMsgFavouritesFull = 2817;

// One button of the preview: its command id, its three faces and its position within the window.
struct ControlRow {
    int32_t id;
    const char* normal;
    const char* hover;
    const char* pressed;
    int32_t x;
    int32_t y;
};

// MakeControls builds the buttons from this table, and OnControl acts on the same ids, so a new
// row also needs a case there. The arrows use their hover picture as the pressed one too.
constexpr ControlRow kControls[] = {
    {UIDisplayCharacter::kPreviousHairStyleId, "유저인터페이스\\styleshop\\arrow_chr_l_upper_out.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_l_upper_over.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_l_upper_over.bmp", 15, 30},
    {UIDisplayCharacter::kNextHairStyleId, "유저인터페이스\\styleshop\\arrow_chr_r_upper_out.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_r_upper_over.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_r_upper_over.bmp", 95, 30},
    {UIDisplayCharacter::kPreviousClothesColourId, "유저인터페이스\\styleshop\\arrow_chr_l_upper_out.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_l_upper_over.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_l_upper_over.bmp", 15, 59},
    {UIDisplayCharacter::kNextClothesColourId, "유저인터페이스\\styleshop\\arrow_chr_r_upper_out.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_r_upper_over.bmp",
     "유저인터페이스\\styleshop\\arrow_chr_r_upper_over.bmp", 95, 59},
    {UIDisplayCharacter::kFavouriteId, "유저인터페이스\\styleshop\\btn_favorite_off.bmp",
     "유저인터페이스\\styleshop\\btn_favorite_off_over.bmp", "유저인터페이스\\styleshop\\btn_favorite_on.bmp",
     7, 83},
    {UIDisplayCharacter::kResetId, "유저인터페이스\\styleshop\\btn_refresh_out.bmp",
     "유저인터페이스\\styleshop\\btn_refresh_over.bmp", "유저인터페이스\\styleshop\\btn_refresh_press.bmp", 7,
     101},
    {UIDisplayCharacter::kTurnLeftId, "유저인터페이스\\styleshop\\btn_rotatearrow_l_out.bmp",
     "유저인터페이스\\styleshop\\btn_rotatearrow_l_over.bmp",
     "유저인터페이스\\styleshop\\btn_rotatearrow_l_press.bmp", 39, 108},
    {UIDisplayCharacter::kTurnRightId, "유저인터페이스\\styleshop\\btn_rotatearrow_r_out.bmp",
     "유저인터페이스\\styleshop\\btn_rotatearrow_r_over.bmp",
     "유저인터페이스\\styleshop\\btn_rotatearrow_r_press.bmp", 60, 108},
};

}  // namespace

UIDisplayCharacter::UIDisplayCharacter() : UIDisplayCharacter(false) {}

UIDisplayCharacter::UIDisplayCharacter(bool noControls) : m_noControls(noControls ? 1 : 0) {
    MarkTexturesBelow();
}

// The texture is held by a raw pointer and deleted here. The renderer is freed by its unique_ptr,
// which needs the complete CCharacterRender type; the header only declares it, so the destructor
// has to be defined in this file.
UIDisplayCharacter::~UIDisplayCharacter() { delete m_figure; }

void UIDisplayCharacter::OnCreate(int32_t w, int32_t h) {
    Resize(w, h);
    m_creationTime = platform::GetClock().TimeGetTime();
    if (m_noControls == 0) MakeControls();
    // Creating the window overwrites any look set earlier, so SetLook and CopyFrom belong after
    // Create.
    ResetToPlayerLook();
    m_shadowX = kPreviewShadowX;
    m_shadowY = kPreviewShadowY;
}

void UIDisplayCharacter::MakeControls() {
    for (const ControlRow& row : kControls) {
        UIBitmapButton* button = AddStyleShopButton(*this, new UIBitmapButton(), row.normal, row.hover,
                                                    row.pressed, row.id, row.x, row.y);
        // Stays null for a preview without controls, which SaveAsFavourite checks.
        if (row.id == kFavouriteId) m_favouriteButton = button;
    }
}

void UIDisplayCharacter::CopyFrom(const UIDisplayCharacter& other) { SetLook(other.m_look); }

// Copies the whole look, including slot number and facing, and asks for a repaint.
void UIDisplayCharacter::SetLook(const StyleLook& look) {
    m_look = look;
    Invalidate();
}

// Writes the fields one by one so that the rest of the look survives. It asks for no repaint
// itself; for the reset button SendMsg does that afterwards.
void UIDisplayCharacter::ResetToPlayerLook() {
    const CClientState& state = GetClientState();
    m_look.robe = state.m_robe;
    m_look.hairStyle = state.m_headType;
    m_look.bodyStyle = state.m_bodyStyle;
    m_look.hairPalette = state.m_headPalette;
    m_look.bodyPalette = state.m_bodyPalette;
    // The player's headgear array runs bottom, top, mid. This differs from the group numbers of
    // the accessory page, where 0 is top, 1 is mid and 2 is bottom.
    m_look.bottomView = state.m_headgears[0];
    m_look.topView = state.m_headgears[1];
    m_look.midView = state.m_headgears[2];
}

void UIDisplayCharacter::SetShadow(bool on) {
    m_shadowBitmap = on ? kShadowOn : kShadowOff;
    Invalidate();
}

// Unlike SetShadow this requests no repaint, so the new place shows when the window is next drawn.
void UIDisplayCharacter::SetShadowPosition(int32_t x, int32_t y) {
    m_shadowX = x;
    m_shadowY = y;
}

// ---- Drawing ----

void UIDisplayCharacter::OnDraw() {
    ClearDC(kStyleShopWhite);
    DrawBitmap(m_shadowX, m_shadowY, LoadUIBitmap(m_shadowBitmap), true);
}

// Walks up the parent chain to the root. One hidden ancestor is enough for false, even if this
// window's own flag is set.
bool UIDisplayCharacter::IsShownOnScreen() const {
    for (const UIWindow* window = this; window != nullptr; window = window->m_parent) {
        if (window->m_isShown == 0) return false;
    }
    return true;
}

// Needs m_render to exist. Job and sex come from the player's current state and not from the look,
// so they follow the player at each draw.
void UIDisplayCharacter::ApplyLookToRender() {
    CClientState& state = GetClientState();
    CCharacterRender& render = *m_render;
    render.m_drawShadow = 0;
    render.m_job = state.m_job;
    render.m_baseJob = state.m_job;
    render.m_sex = state.GetSex();
    render.m_bodyStyle = m_look.bodyStyle;
    render.m_head = m_look.hairStyle;
    render.m_headgearBottom = m_look.bottomView;
    render.m_headgearTop = m_look.topView;
    render.m_headgearMid = m_look.midView;
    render.m_bodyPalette = m_look.bodyPalette;
    render.m_headPalette = m_look.hairPalette;
    // The facing, 0 to 7, serves directly as the action number.
    render.m_action = m_look.direction;
    render.m_mounted = 0;
    // The robe goes through a setter and not a plain field, so it is set only when it differs from
    // the renderer's current one.
    if (render.m_robe != m_look.robe) render.SetRobeItem(m_look.robe);
    // The adjustments count double, measured from the middle of the window: 2 puts the feet 1
    // pixel right of centre. For a height of 130 the vertical value is 130 - 66 = 64, and 65 + 32
    // = 97 is 33 above the bottom.
    render.m_viewportAdjustX = kFeetFromRightOfCentre;
    render.m_viewportAdjustY = static_cast<float>(m_height - 2 * kFeetAboveBottom);
}

// Turns the look into a picture on screen in three steps: the renderer collects primitives,
// WindowSurfaceToTexture draws them into m_figure, and that texture is drawn at the window's
// global position. The base class draws first, even when the figure is skipped.
void UIDisplayCharacter::DrawTextures() {
    UIWindow::DrawTextures();
    if (!IsShownOnScreen() || m_width < 1 || m_height < 1) return;
    // Made on the first visible draw, with the window's size at that moment, and reused from then
    // on.
    if (m_render == nullptr) m_render = std::make_unique<CCharacterRender>(m_width, m_height);
    ApplyLookToRender();
    std::vector<RPRIM*> prims;
    m_render->RenderInViewport(prims);
    std::vector<RPRIM_QUAD*> quads;
    quads.reserve(prims.size());
    // The character's primitives are all quads from the renderer's pool.
    for (RPRIM* prim : prims) quads.push_back(static_cast<RPRIM_QUAD*>(prim));
    // This is the one place where m_figure can be given a texture, which the destructor later
    // deletes. On failure the figure is left out of this draw.
    if (!WindowSurfaceToTexture(m_width, m_height, quads, m_figure)) return;
    int32_t x = 0;
    int32_t y = 0;
    GetGlobalCoor(x, y);
    RenderTextureRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(m_width),
                      static_cast<float>(m_height), kStyleShopWhite, m_figure);
}

// ---- Controls ----

intptr_t UIDisplayCharacter::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
    // The sender is not looked at, so another window can work a preview by sending a control id
    // with a null sender, as the favourites page does to turn its slots.
    if (message != kWndMsgCommand) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    OnControl(static_cast<int32_t>(a1));
    Invalidate();
    if (UIStylingShopWnd* shop = OpenStylingShop()) shop->InvalidateAll();
    return 0;
}

// The arrow cases pass the look's own field to the step functions, together with the key of the
// goods table to step through. Unknown ids change nothing.
void UIDisplayCharacter::OnControl(int32_t id) {
    switch (id) {
        case kResetId:
            ResetToPlayerLook();
            break;
        // Turning right lowers the facing and turning left raises it.
        case kTurnRightId:
            Turn(-1);
            break;
        case kTurnLeftId:
            Turn(1);
            break;
        case kPreviousHairStyleId:
            StylingShopGoods::StepPrevious(StylingShopGoods::GetStylingKeyName(StylingShopGoods::kHairStyle),
                                           m_look.hairStyle);
            break;
        case kNextHairStyleId:
            StylingShopGoods::StepNext(StylingShopGoods::GetStylingKeyName(StylingShopGoods::kHairStyle),
                                       m_look.hairStyle);
            break;
        case kPreviousClothesColourId:
            StylingShopGoods::StepPrevious(
                StylingShopGoods::GetStylingKeyName(StylingShopGoods::kBodyPalette), m_look.bodyPalette);
            break;
        case kNextClothesColourId:
            StylingShopGoods::StepNext(StylingShopGoods::GetStylingKeyName(StylingShopGoods::kBodyPalette),
                                       m_look.bodyPalette);
            break;
        case kFavouriteId:
            SaveAsFavourite();
            break;
        default:
            break;
    }
}

void UIDisplayCharacter::Turn(int32_t step) {
    // Out-of-range facings wrap to the far end, as the turn buttons go round.
    const int32_t next = m_look.direction + step;
    // With 8 facings, 7 + 1 becomes 0, 0 - 1 becomes 7, and 3 - 1 is simply 2. This suits steps of
    // one: a larger step past an end would still land on the far end and not be carried over.
    if (step < 0 && next < 0) {
        m_look.direction = kDisplayCharacterDirections - 1;
    } else if (step > 0 && next >= kDisplayCharacterDirections) {
        m_look.direction = 0;
    } else {
        m_look.direction = next;
    }
}

// Does nothing without a favourite button or while that button's m_clickParam is nonzero. The shop
// does the storing; success is told in a message box, failure by a new tooltip on the button.
void UIDisplayCharacter::SaveAsFavourite() {
    if (m_favouriteButton == nullptr || m_favouriteButton->m_clickParam != 0) return;
    UIStylingShopWnd* shop = OpenStylingShop();
    if (shop == nullptr) return;
    if (shop->AddToMyStyle()) {
        StyleShopModalBox(kMsgFavouriteSaved, 0);
    } else {
        m_favouriteButton->SetToolTip(MsgStr(kMsgFavouritesFull));
    }
}
