/*
 * Message 4 fills an item from a ground record: position first, then the fall, sprite, ids, label
 * and drop effects, each using what was set before it. From then on OnProcess derives both the
 * sparkle and the fall from the time since m_actionStartTime, so neither depends on the frame
 * rate. Render draws the result, and RegisterPickRect makes the drawn bounds clickable under the
 * ground id.
 */
#include "actor/CItem.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "3dlib/CActorPickNode.h"
#include "3dlib/CRenderer.h"
#include "app/CClientState.h"
#include "data/CItemInfoMgr.h"
#include "data/ItemRecord.h"
#include "effect/CEffectMgr.h"
#include "effect/CMorEffect.h"
#include "resource/C3dAttr.h"
#include "script/CheckedFormat.h"
#include "script/MsgStr.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// "%s : %d 개": the item's name and count.
constexpr int32_t kMsgItemNameAndCount = 183;
constexpr float kShadowScale = 0.4f;

// The item id of the decimal text; 0 for text that is not a number.
int32_t ItemIdOfText(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

}  // namespace

CItem::CItem() {
    m_hasShadow = 1;
    m_pickable = 1;
    m_zoom = 1.0f;
    // Opaque yellow, meant for the frames on which OnProcess sets m_useFixedColor.
    m_fixedColor = 0xFFFFFF00;
}

CItem::CItem(int32_t groundId) : CItem() { m_groundId = groundId; }

intptr_t CItem::SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2,
                        intptr_t value3, intptr_t value4) {
    if (message != kMsgSetUp)
        return CAbleToMakeEffect::SendMsg(sender, message, value1, value2, value3, value4);
    // A null record changes nothing, yet the message still counts as handled.
    if (value1 != 0) SetUp(*reinterpret_cast<const GROUND_ITEM_INFO*>(value1));
    return 0;
}

void CItem::SetUp(const GROUND_ITEM_INFO& info) {
    // The id text is cut at its last byte, so a record without a terminator
    // is still read within its field.
    std::array<char, 32> idText = info.idText;
    // At most 31 characters of the id remain.
    idText.back() = '\0';

    m_groundId = info.groundId;
    // Stands as the label if MakeLabel cannot format the name and count.
    m_label = idText.data();
    m_cellX = info.cellX;
    m_cellY = info.cellY;
    if (GetLiveScene() != nullptr)
        GetLiveScene()->CellSubToWorld(info.cellX, info.cellY, info.subX, info.subY, m_pos.x, m_pos.z);
    // Samples the ground under m_pos.x and m_pos.z, so it has to follow the cell conversion.
    // Without a live scene those two keep their earlier values.
    m_pos.y = GroundHeight();
    if (info.falling != 0) {
        m_falling = 1;
        m_fallSpeed = kFallStartSpeed;
        // Height grows downwards here: subtracting lifts the item 15 units above the ground.
        m_pos.y -= kFallHeight;
    } else {
        m_falling = 0;
    }
    m_fallBase = m_pos.y;

    const std::string path = GetClientState().GetItemSpritePath(idText.data(), info.identified != 0);
    SetSprRes((path + ".spr").c_str());
    SetActRes((path + ".act").c_str());

    m_itemId = ItemIdOfText(idText.data());
    m_itemType = info.itemType;
    // Keeps the low 16 bits only: id 70000 becomes 4464, while m_itemId holds the full number.
    m_itemId16 = static_cast<uint16_t>(m_itemId);
    m_identified = info.identified;
    MakeLabel(idText.data(), info.identified, info.count);
    m_actionStartTime = GetObjectTime();
    // Runs last because the effect lookup reads m_itemId and the placement reads m_pos.
    if (info.showEffect == 1) LaunchDropEffects(info);
}

void CItem::MakeLabel(const char* idText, uint8_t identified, int32_t count) {
    ITEM_RECORD record;
    record.m_idText = idText;
    record.m_identified = identified;
    // The record is built only to get a display name, so a refine level never shows in the label.
    record.m_refine = 0;
    std::string text;
    // A message table whose text does not take a name and a number keeps the id text.
    if (CheckedFormat(text, MsgStr(kMsgItemNameAndCount), {record.GetDisplayName().c_str(), count}).IsOk())
        m_label = text;
}

void CItem::LaunchDropEffects(const GROUND_ITEM_INFO& info) {
    const float groundHeight = GroundHeight();
    const CItemInfoMgr* itemInfo = CItemInfoMgr::GetInstance();
    const int32_t dropEffect = itemInfo != nullptr ? itemInfo->GetEffectInfo(m_itemId) : -1;
    if (dropEffect >= 0) LaunchAtGround(dropEffect, groundHeight);
    // Grade 3 launches effect 1189. This is independent of the item's own effect, so one drop can
    // show both.
    if (info.grade >= 1 && info.grade <= 5) LaunchAtGround(kGradeEffectBase + info.grade, groundHeight);
}

// The manager's effect when it has one for the id, else one of the item's
// own effects moved to the item's ground point.
void CItem::LaunchAtGround(int32_t effectId, float groundHeight) {
    CEffectMgr* manager = CEffectMgr::GetInstance();
    if (manager != nullptr &&
        manager->LaunchEffect(m_groundId, effectId, m_pos.x, groundHeight, m_pos.z, 0, -1, 0) != nullptr) {
        return;
    }
    CMorEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
    // The offset is relative to the item, which may still be in the air: 15 units up gives an
    // offset of 15, putting the effect on the ground.
    if (effect != nullptr) effect->Init(this, effectId, C3dVector{0.0f, groundHeight - m_pos.y, 0.0f});
}

float CItem::GroundHeight() const {
    const CWorld* world = LiveWorld();
    const C3dAttr* attr = world != nullptr ? world->GetAttr() : nullptr;
    // Without a world or height data the ground counts as height 0.
    return attr != nullptr ? attr->GetHeight(m_pos.x, m_pos.z) : 0.0f;
}

bool CItem::OnProcess() {
    const float t = static_cast<float>(GetObjectTime() - m_actionStartTime) / kAnimationUnitMs;
    // Ticks 90 and 91 of each 92 show the colour: tick 182 gives 90 and sparkles, tick 184 gives 0
    // and does not.
    m_useFixedColor = static_cast<int32_t>(t) % kSparkleCycleTicks >= kSparkleStartTick ? 1 : 0;
    if (m_falling != 0) {
        // The height comes from the total elapsed ticks, not from the last frame. The negative
        // start speed first carries the item about 1.1 units up, near tick 3.6; on level ground it
        // covers the 15 units down between ticks 17 and 18.
        m_pos.y = (t * kFallAcceleration + m_fallSpeed) * t + m_fallBase;
        const float groundHeight = GroundHeight();
        // Greater means below the ground, so the item is put exactly on it and the fall ends; a
        // late frame cannot leave it sunk.
        if (m_pos.y > groundHeight) {
            m_pos.y = groundHeight;
            m_falling = 0;
        }
    }
    return true;
}

void CItem::Render(const C3dMatrix& viewMatrix) {
    if (m_visible == 0) return;
    // Drawn before the sprite, and scaled with the item's zoom.
    DrawShadow(viewMatrix, m_zoom * kShadowScale);
    DrawSprite(viewMatrix, false);
}

void CItem::RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) {
    // An item that cannot be picked also skips the screen position update at the end.
    if (m_pickable == 0) return;
    const float ratio = g_renderer != nullptr ? g_renderer->GetScreenXRatio() : 1.0f;
    // The minimum follows the screen ratio: 34 pixels at 1, 51 at 1.5.
    const auto minimum = static_cast<int32_t>(ratio * kMinPickSize);
    InsertPickEntry({.left = bounds.left,
                     .top = bounds.top,
                     .depth = bounds.depth + kPickDepthBias,
                     .right = bounds.right,
                     .bottom = bounds.bottom,
                     .id = m_groundId,
                     .subject = kPickSubject,
                     .kind = kPickKind},
                    minimum);
    SetScreenPos(screenX, screenY);
}
