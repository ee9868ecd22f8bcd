#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "actor/CAbleToMakeEffect.h"

// What the ground-item packet handlers tell an item on the ground (message 4).
struct GROUND_ITEM_INFO {
    std::array<char, 32> idText{};  // the item id as decimal text, zero-terminated
    int32_t groundId = 0;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t subX = 0;  // sixteenths of a cell, 0..15
    int32_t subY = 0;
    int32_t falling = 0;  // 1: just dropped, falls to the ground
    int32_t count = 0;
    uint8_t identified = 0;
    int16_t itemType = 0;
    uint8_t showEffect = 0;  // 1 shows the drop effects
    uint16_t grade = 0;      // drop grade 1..5; other values show no grade effect
};

// An item lying on the map: its ground sprite, a short fall after a drop,
// a periodic yellow sparkle, the drop effects, a label and a pick rectangle.
// The world finds it by its ground id and removes it; it never removes itself.
class CItem : public CAbleToMakeEffect {
public:
    // SendMsg message: value1 points at a GROUND_ITEM_INFO.
    static constexpr int32_t kMsgSetUp = 4;
    // The sparkle: the fixed colour shows for the last ticks of each cycle.
    static constexpr int32_t kSparkleCycleTicks = 92;
    static constexpr int32_t kSparkleStartTick = 90;
    // The drop fall: start height above the ground, start speed and the
    // growth of the speed per tick.
    static constexpr float kFallHeight = 15.0f;
    static constexpr float kFallStartSpeed = -0.6f;
    static constexpr float kFallAcceleration = 0.083f;
    // The grade effects are kGradeEffectBase + grade for grades 1..5.
    static constexpr int32_t kGradeEffectBase = 1186;
    // The pick entry: the job field, the pick kind, the depth bias and the
    // smallest side at screen ratio 1.
    static constexpr int32_t kPickSubject = 32001;
    static constexpr int32_t kPickKind = 1;
    static constexpr float kPickDepthBias = 300.0f;
    static constexpr float kMinPickSize = 34.0f;

    CItem();
    // An item known only by its ground id, until message 4 fills it.
    explicit CItem(int32_t groundId);
    ~CItem() override = default;

    // The sparkle and the fall; always true.
    bool OnProcess() override;
    // Message 4 places and dresses the item; others go to the effect list.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // While visible: a smaller shadow, then the sprite.
    void Render(const C3dMatrix& viewMatrix) override;
    // Registers the item's pick entry, at least the minimum size on each side.
    void RegisterPickRect(const LayerDrawParam& bounds, float screenX, float screenY) override;

    std::string m_label;  // the display name and count
    uint32_t m_itemId16 = 0;
    uint8_t m_identified = 0;
    int32_t m_itemId = 0;
    int32_t m_groundId = 0;
    int32_t m_falling = 0;
    float m_fallSpeed = kFallStartSpeed;
    float m_fallBase = 0.0f;  // height at which the fall starts
    int16_t m_itemType = 0;
    // The cell the item lies on, for the player's approach.
    int32_t m_cellX = 0;
    int32_t m_cellY = 0;

private:
    void SetUp(const GROUND_ITEM_INFO& info);
    void MakeLabel(const char* idText, uint8_t identified, int32_t count);
    void LaunchDropEffects(const GROUND_ITEM_INFO& info);
    void LaunchAtGround(int32_t effectId, float groundHeight);
    float GroundHeight() const;
};
