#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"

class CAbleToMakeEffect;
class CEffectPrim;

// A numbered skill effect launched on an object that can own effects. The
// owner keeps it in its effect list; the effect tells the owner by message
// 23 when it goes, and the owner tells it by message 24 when the owner goes.
//
// The effect launches primitives (LaunchPrim) and keeps a list of the live
// ones: a primitive tells the effect by message 25 when it goes, and the
// effect tells its primitives by message 24 when the effect goes.
//
// Stand-in: the skill effect scripts give an effect its clips, sounds and
// its own end; until then an effect lasts until its owner goes and then asks
// the world to remove it.
class CMorEffect : public CGameObject {
public:
    // The first value points to three floats that become m_param; the second,
    // when not zero, to three floats that become m_param2.
    static constexpr int32_t kMsgSetParams = 14;
    static constexpr int32_t kMsgLeaving = 23;
    static constexpr int32_t kMsgOwnerGone = 24;
    // From a primitive: value 0, the sender is gone; any other value, every
    // primitive of the effect is told that the effect is gone.
    static constexpr int32_t kMsgPrimGone = 25;
    static constexpr int32_t kMsgSetValue = 80;
    // The two values that pick what the effect shows (a number, an option).
    static constexpr int32_t kMsgSetShowValues = 44;

    CMorEffect() = default;
    // Tells its primitives that it is gone, then a remaining owner that it leaves.
    ~CMorEffect() override;

    // Binds the effect to its owner, its id and its offset from the owner;
    // the effect stands at the owner's position and keeps the offset in m_param.
    void Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset);

    // A new primitive of `primId` owned by this effect at the launch offset,
    // listed here and in the world's object list, which owns it; null when
    // it cannot be made or there is no world.
    CEffectPrim* LaunchPrim(int32_t primId, float x, float y, float z);
    const std::list<CEffectPrim*>& GetPrimList() const { return m_primList; }

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // The frame at which the effect ends; Init takes it from the effect
    // length table. A holder keeps an effect running by moving it later.
    virtual int32_t GetLength() const { return m_duration; }
    virtual void SetLength(int32_t frame) { m_duration = frame; }

    int32_t GetEffectId() const { return m_effectId; }
    CAbleToMakeEffect* GetOwner() const { return m_owner; }
    const C3dVector& GetOffset() const { return m_offset; }
    bool GetForceRender() const { return m_forceRender != 0; }
    // The value last handed over by message 80.
    intptr_t GetValue() const { return m_value; }
    void SetForceRender(bool forceRender) { m_forceRender = forceRender ? 1 : 0; }
    // The values last handed over by message 44.
    intptr_t GetShowValue1() const { return m_showValue1; }
    intptr_t GetShowValue2() const { return m_showValue2; }

    // ---- Fields the primitives read (public: scripts write them directly) ----
    C3dVector m_pos;  // where the effect stands: its owner's position at Init
    int32_t m_effectId = 0;
    int32_t m_stateCnt = 0;  // frames processed so far
    int32_t m_duration = 0;  // frame at which the effect ends
    C3dVector m_param;       // the launch offset, or the first vector of message 14
    C3dVector m_param2;      // the second vector of message 14
    C3dVector m_screenPos;   // the owner's position on the screen (x, y pixels, z depth)
    int32_t m_hitFlag = 0;   // set to 1 by a primitive of the effect that hit its mark
    // Colour overrides (red, green, blue) of the primitives' quads; -1 keeps the colour.
    std::array<int32_t, 3> m_msgValue{-1, -1, -1};
    uint8_t m_forceRender = 0;  // shown even while effects are switched off

private:
    // Tells every listed primitive that the effect is gone and empties the list.
    void ReleasePrims();

    CAbleToMakeEffect* m_owner = nullptr;
    C3dVector m_offset;
    std::list<CEffectPrim*> m_primList;
    intptr_t m_value = 0;
    intptr_t m_showValue1 = 0;
    intptr_t m_showValue2 = 0;
    bool m_ended = false;
};
