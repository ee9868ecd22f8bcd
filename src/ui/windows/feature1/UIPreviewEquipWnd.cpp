/*
 * Shows the player's character in a small viewport and tries a headgear or garment on it without
 * touching the player. The whole look lives in the renderer: ResetToPlayer copies it from the
 * player, and PreviewItem then overwrites single places. Beside the view id of each headgear place
 * the renderer keeps an occupant mask, which tells how many places the item there fills, so that a
 * new item can push out what it collides with. Without a game world at creation there is no
 * renderer, and turning, resetting and previewing do nothing.
 */
#include "ui/windows/feature1/UIPreviewEquipWnd.h"

#include <string>
#include <vector>

#include "world/CWorld.h"
#include "3dlib/RenderPrim.h"
#include "actor/CCharacterRender.h"
#include "actor/CPlayer.h"
#include "app/CClientState.h"
#include "app/CModeHost.h"
#include "data/ItemRecord.h"
#include "ui/UIGameModeLink.h"
#include "script/MsgStr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/UIBasicButton.h"
#include "ui/controls/UIBitmapButton.h"
#include "ui/controls/UIStaticText.h"

namespace {

// Message-table texts.
constexpr int32_t kMsgPreviewTitle = 2960;
constexpr int32_t kMsgPreviewReset = 2975;

constexpr int32_t kPreviewTitleFontHeight = 12;
constexpr int32_t kPreviewDirections = 8;
constexpr int32_t kPreviewButtonTop = 151;
constexpr int32_t kPreviewButtonMargin = 13;
constexpr int32_t kPreviewResetWidth = 80;
constexpr int32_t kPreviewResetBottomGap = 30;

// Equipment positions of the three headgear places.
constexpr int32_t kPreviewBottomPosition = 0;
constexpr int32_t kPreviewTopPosition = 8;
constexpr int32_t kPreviewMiddlePosition = 9;

// The headgears that fill more than one place.
constexpr uint32_t kPreviewBottomTop = 0x0101;
// Each combined mask is the sum of single-place bits: 0x0201 is kBottom 0x0001 with kMiddle
// 0x0200. Testing one bit therefore tells whether an item covers that place.
constexpr uint32_t kPreviewBottomMiddle = 0x0201;
constexpr uint32_t kPreviewTopMiddle = 0x0300;
constexpr uint32_t kPreviewAllThree = 0x0301;

constexpr uint32_t kPreviewGround = 0x00000000;
constexpr uint32_t kPreviewPictureColour = 0xFFFFFFFF;
constexpr const char* kPreviewBackground = "유저인터페이스\\equip_preview\\bg_mounting2.bmp";

// The player's character while the game runs on a map; null otherwise.
CPlayer* PreviewPlayer() {
    const auto* mode = GetGameModeLink();
    if (mode == nullptr || mode->GetWorld() == nullptr) return nullptr;
    // This can be null even when the world exists, so callers test the player separately.
    return mode->GetWorld()->GetPlayer();
}

bool HasPreviewWorld() {
    const auto* mode = GetGameModeLink();
    return mode != nullptr && mode->GetWorld() != nullptr;
}

// Where an item is worn, or for an item not worn, where it can be worn.
uint32_t PreviewLocationMask(const ITEM_RECORD& item) {
    // The worn location wins over the wearable one. An item with location 0 and wear mask 0x1000
    // comes out as kBottom, 0x0001.
    const int32_t mask = item.m_location != 0 ? item.m_location : item.m_wearMask;
    return UIPreviewEquipWnd::NormalLocationMask(static_cast<uint32_t>(mask));
}

// A headgear place: its view id and the mask of the item that fills it.
struct PreviewPlace {
    // Both members refer straight into the renderer's fields, so writing to a place changes the
    // look at once, and a place must not outlive its renderer.
    int32_t& view;
    uint32_t& occupant;

    void Clear() {
        view = 0;
        occupant = 0;
    }
    // Clears the place when its occupant covers any bit of `mask`.
    void ClearIfCovers(uint32_t mask) {
        // With mask kTop, an occupant of 0x0101 shares the bit 0x0100 and the place is cleared; an
        // occupant of 0x0001 stays.
        if ((occupant & mask) != 0) Clear();
    }
};

}  // namespace

UIPreviewEquipWnd::UIPreviewEquipWnd() : UIFrameWnd(1) {}

UIPreviewEquipWnd::~UIPreviewEquipWnd() = default;

uint32_t UIPreviewEquipWnd::NormalLocationMask(uint32_t mask) {
    // Whole masks are compared, not single bits: 0x1400 becomes 0x0101, but a mix such as 0x1001
    // passes through unchanged and then matches no case in PreviewItem.
    switch (mask) {
        case 0x1000:
            return kBottom;
        case 0x0400:
            return kTop;
        case 0x0800:
            return kMiddle;
        case 0x1400:
            return kPreviewBottomTop;
        case 0x1800:
            return kPreviewBottomMiddle;
        case 0x0C00:
            return kPreviewTopMiddle;
        case 0x1C00:
            return kPreviewAllThree;
        case 0x2000:
            return kGarment;
        default:
            return mask;
    }
}

// ---- Children ----

void UIPreviewEquipWnd::OnCreate(int32_t w, int32_t h) {
    MakeBaseButton();
    MakeCloseButton("", 0);
    MakeTitle();
    // Base button, close button and title exist in either case; the renderer and the three preview
    // buttons need a world.
    if (!HasPreviewWorld()) return;

    // The renderer must exist before ResetToPlayer, which returns at once without one.
    m_render = std::make_unique<CCharacterRender>(w, h);
    ResetToPlayer();
    MakeButtons(w, h);
}

// The title twice: a white copy one pixel down and right under the plain one.
void UIPreviewEquipWnd::MakeTitle() {
    const char* title = MsgStr(kMsgPreviewTitle);
    const int32_t width = GetTextWidth(title, 0, 0, kPreviewTitleFontHeight, 0, 0);
    const int32_t height = GetTextHeight(title, 0, 0, kPreviewTitleFontHeight, 0, 0);

    auto* shade = new UIStaticText();
    shade->Create(width, height);
    shade->SetText(title, 0);
    shade->SetTextColor(255, 255, 255);
    shade->Move(19, 4);
    AddChild(shade);

    auto* plain = new UIStaticText();
    plain->Create(width, height);
    plain->SetText(title, 0);
    plain->Move(18, 3);
    AddChild(plain);
}

void UIPreviewEquipWnd::MakeButtons(int32_t w, int32_t h) {
    m_turnLeftButton = MakeStateButton(kTurnLeftId, kPreviewButtonMargin, kPreviewButtonTop,
                                       "equip_preview\\chr_arrow_rotate_l", nullptr);
    m_turnRightButton =
        MakeStateButton(kTurnRightId, 0, kPreviewButtonTop, "equip_preview\\chr_arrow_rotate_r", nullptr);
    // The button is first made at x 0 because its own width is needed to place it. A button 20
    // wide in a window 280 wide lands at 280 - 20 - 13 = 247.
    m_turnRightButton->Move(w - m_turnRightButton->m_width - kPreviewButtonMargin, kPreviewButtonTop);

    m_resetButton = new UIBasicButton();
    m_resetButton->Create(kPreviewResetWidth, UIBasicButton::kDefaultHeight);
    m_resetButton->SetText(kPreviewResetWidth, MsgStr(kMsgPreviewReset));
    // In a window of 280 by 260 an 80 wide button stands at (100, 230).
    m_resetButton->Move((w - m_resetButton->m_width) / 2, h - kPreviewResetBottomGap);
    m_resetButton->m_id = kResetId;
    m_resetButton->m_invalidateParent = 1;
    AddChild(m_resetButton);
}

// ---- Placement ----

void UIPreviewEquipWnd::UsePlacement(WindowPlacement* record) {
    // The record is stored before the null test, so a null record also detaches the window and
    // SaveInfo then writes nothing. The window keeps only the pointer, so the record has to
    // outlive its use here.
    m_placement = record;
    if (record == nullptr) return;
    // The defaults must be filled in before the move, which takes its position from the record.
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void UIPreviewEquipWnd::SaveInfo() {
    if (m_placement == nullptr) return;
    m_placement->x = m_x;
    m_placement->y = m_y;
}

// ---- Messages ----

intptr_t UIPreviewEquipWnd::SendMsg(UIWindow* sender, int32_t message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
    // The cases break instead of returning, so every message, handled or not, also goes on to the
    // frame window below.
    switch (message) {
        case kMsgPlacement:
            UsePlacement(reinterpret_cast<WindowPlacement*>(a1));
            break;
        case kMsgPreviewItem:
            if (const auto* item = reinterpret_cast<const ITEM_RECORD*>(a1)) PreviewItem(*item);
            break;
        case kWndMsgCommand:
            switch (a1) {
                case kCloseButtonId:
                    // The manager removes the window after this message.
                    g_windowMgr.DeleteWindow(kWindowId);
                    break;
                case kResetId:
                    ResetToPlayer();
                    break;
                case kTurnLeftId:
                    Turn(1);
                    break;
                case kTurnRightId:
                    Turn(-1);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIPreviewEquipWnd::Turn(int32_t step) {
    if (m_render == nullptr) return;
    // Adding 8 keeps the left side from going negative, where % would give a negative direction:
    // from 0, a step of -1 gives (0 - 1 + 8) % 8 = 7, and from 7 a step of +1 gives 16 % 8 = 0.
    m_render->m_action = (m_render->m_action + step + kPreviewDirections) % kPreviewDirections;
    Invalidate();
}

// ---- Look ----

void UIPreviewEquipWnd::ResetToPlayer() {
    // The direction in m_action is not touched, so a reset keeps the character turned as it was.
    // With no player only the shadow is switched off and the rest of the look stays.
    if (m_render == nullptr) return;
    CCharacterRender& render = *m_render;
    render.m_drawShadow = 0;
    const CPlayer* player = PreviewPlayer();
    if (player == nullptr) return;

    render.m_job = player->GetDisplayJob();
    render.m_baseJob = player->m_lookJob;
    render.m_sex = player->m_sex;
    render.m_head = player->m_head;
    render.m_bodyPalette = player->m_paletteNo;
    render.m_headPalette = player->m_headPalette;
    render.m_headgearBottom = player->m_headgearBottom;
    render.m_headgearTop = player->m_headgearTop;
    render.m_headgearMid = player->m_headgearMid;
    render.m_bodyStyle = player->m_costume;
    render.SetRobeItem(player->m_robe);
    // Only a riding value of exactly 1 counts as mounted; other values show the character on foot.
    render.m_mounted = player->m_riding == 1 ? 1 : 0;
    render.m_viewportAdjustX = kViewportOffsetX;
    render.m_viewportAdjustY = kViewportOffsetY;
    // This has to follow the copying of the three headgear view ids, since it looks up the worn
    // items by them.
    ReadWornOccupants();
    Invalidate();
}

void UIPreviewEquipWnd::ReadWornOccupants() {
    CCharacterRender& render = *m_render;
    // Masks left from an earlier preview describe nothing the player wears.
    render.m_bottomOccupant = 0;
    render.m_topOccupant = 0;
    render.m_midOccupant = 0;
    const CClientState& state = GetClientState();
    // Records a worn item in every place it fills, not just in the one that carries its view id.
    // Each position accepts only the masks whose view PreviewItem would store there; other masks
    // leave the occupants at 0.
    const auto occupy = [&render](int32_t position, uint32_t mask) {
        if (position == kPreviewBottomPosition) {
            if (mask == kBottom) {
                render.m_bottomOccupant = kBottom;
            } else if (mask == kPreviewAllThree) {
                render.m_bottomOccupant = render.m_topOccupant = render.m_midOccupant = kPreviewAllThree;
            }
        } else if (position == kPreviewTopPosition) {
            if (mask == kTop) {
                render.m_topOccupant = kTop;
            } else if (mask == kPreviewBottomTop) {
                render.m_topOccupant = render.m_bottomOccupant = kPreviewBottomTop;
            } else if (mask == kPreviewTopMiddle) {
                render.m_topOccupant = render.m_midOccupant = kPreviewTopMiddle;
            } else if (mask == kPreviewAllThree) {
                render.m_bottomOccupant = render.m_topOccupant = render.m_midOccupant = kPreviewAllThree;
            }
        } else if (mask == kMiddle) {
            render.m_midOccupant = kMiddle;
        } else if (mask == kPreviewBottomMiddle) {
            render.m_midOccupant = render.m_bottomOccupant = kPreviewBottomMiddle;
        }
    };
    const std::pair<int32_t, int32_t> places[] = {{render.m_headgearBottom, kPreviewBottomPosition},
                                                  {render.m_headgearTop, kPreviewTopPosition},
                                                  {render.m_headgearMid, kPreviewMiddlePosition}};
    for (const auto& [view, position] : places) {
        // View 0 is an empty place, so no item is searched and its occupant changes only if an
        // item of another place covers it.
        if (view == 0) continue;
        for (const ITEM_RECORD& worn : {state.GetEquipItem(position), state.GetCostumeEquipItem(position)}) {
            // The view id decides whether the normal or the costume item is the one being shown.
            // If both have the same view, both are recorded and the costume, coming second, has
            // the last word.
            if (worn.m_viewId == view) occupy(position, PreviewLocationMask(worn));
        }
    }
}

// An item filling several places puts its view id in one of them and 0 in the others, so it is not
// shown twice, while its mask goes into all of them. There is no Invalidate here; OnProcess asks
// for the redraw.
void UIPreviewEquipWnd::PreviewItem(const ITEM_RECORD& item) {
    if (m_render == nullptr) return;
    CCharacterRender& render = *m_render;
    const int32_t view = item.m_viewId;
    PreviewPlace bottom{render.m_headgearBottom, render.m_bottomOccupant};
    PreviewPlace top{render.m_headgearTop, render.m_topOccupant};
    PreviewPlace middle{render.m_headgearMid, render.m_midOccupant};
    switch (PreviewLocationMask(item)) {
        case kBottom:
            // Only neighbours that reach into this place give way. If one headgear fills all three
            // places, the others hold 0x0301, which contains 0x0001, and both are cleared.
            top.ClearIfCovers(kBottom);
            middle.ClearIfCovers(kBottom);
            bottom.view = view;
            bottom.occupant = kBottom;
            break;
        case kTop:
            bottom.ClearIfCovers(kTop);
            middle.ClearIfCovers(kTop);
            top.view = view;
            top.occupant = kTop;
            break;
        case kMiddle:
            bottom.ClearIfCovers(kMiddle);
            top.ClearIfCovers(kMiddle);
            middle.view = view;
            middle.occupant = kMiddle;
            break;
        case kPreviewBottomTop:
            // The middle survives only if its item fills the middle alone. Any wider item also
            // needs the bottom or the top, which are taken now; an occupant of 0 is cleared too.
            if (middle.occupant != kMiddle) middle.Clear();
            top.view = view;
            bottom.view = 0;
            top.occupant = bottom.occupant = kPreviewBottomTop;
            break;
        case kPreviewBottomMiddle:
            if (top.occupant != kTop) top.Clear();
            middle.view = view;
            bottom.view = 0;
            middle.occupant = bottom.occupant = kPreviewBottomMiddle;
            break;
        case kPreviewTopMiddle:
            if (bottom.occupant != kBottom) bottom.Clear();
            top.view = view;
            middle.view = 0;
            top.occupant = middle.occupant = kPreviewTopMiddle;
            break;
        case kPreviewAllThree:
            // No place needs clearing first, because all three views and occupants are
            // overwritten.
            bottom.view = view;
            top.view = 0;
            middle.view = 0;
            bottom.occupant = top.occupant = middle.occupant = kPreviewAllThree;
            break;
        case kGarment:
            // The garment has no occupant mask and leaves the headgear as it is.
            render.SetRobeItem(view);
            break;
        default:
            break;
    }
}

// ---- Frame ----

void UIPreviewEquipWnd::OnProcess() { Invalidate(); }

void UIPreviewEquipWnd::OnDraw() {
    // Ground and picture are put down before the character so that they lie behind it.
    SetColorQuad(m_width, m_height, kPreviewGround);
    AddTextureQuad(0, 0, kPreviewBackground, kPreviewPictureColour, 0, 0);
    // A window made without a world still shows its background.
    if (m_render == nullptr) return;
    std::vector<RPRIM*> prims;
    m_render->RenderInViewport(prims);
    // The character's primitives are all quads from the renderer's pool.
    for (RPRIM* prim : prims) m_quads.push_back(static_cast<RPRIM_QUAD*>(prim));
}
