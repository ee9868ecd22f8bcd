#pragma once

#include <cstdint>

#include "3dlib/C3dMath.h"
#include "actor/CGameObject.h"

class CAbleToMakeEffect;

// A numbered skill effect launched on an object that can own effects. The
// owner keeps it in its effect list; the effect tells the owner by message
// 23 when it goes, and the owner tells it by message 24 when the owner goes.
//
// Stand-in: the skill effect scripts give an effect its clips, sounds and
// its own end; until then an effect lasts until its owner goes and then asks
// the world to remove it.
class CMorEffect : public CGameObject {
public:
    static constexpr int32_t kMsgLeaving = 23;
    static constexpr int32_t kMsgOwnerGone = 24;
    static constexpr int32_t kMsgSetValue = 80;
    // The two values that pick what the effect shows (a number, an option).
    static constexpr int32_t kMsgSetShowValues = 44;

    CMorEffect() = default;
    // Tells a remaining owner that the effect leaves.
    ~CMorEffect() override;

    // Binds the effect to its owner, its id and its offset from the owner.
    void Init(CAbleToMakeEffect* owner, int32_t effectId, const C3dVector& offset);

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // The frame at which the effect ends; Init takes it from the effect
    // length table. A holder keeps an effect running by moving it later.
    virtual int32_t GetLength() const { return m_length; }
    virtual void SetLength(int32_t frame) { m_length = frame; }

    int32_t GetEffectId() const { return m_effectId; }
    CAbleToMakeEffect* GetOwner() const { return m_owner; }
    const C3dVector& GetOffset() const { return m_offset; }
    bool GetForceRender() const { return m_forceRender; }
    // The value last handed over by message 80.
    intptr_t GetValue() const { return m_value; }
    void SetForceRender(bool forceRender) { m_forceRender = forceRender; }
    // The values last handed over by message 44.
    intptr_t GetShowValue1() const { return m_showValue1; }
    intptr_t GetShowValue2() const { return m_showValue2; }

private:
    CAbleToMakeEffect* m_owner = nullptr;
    int32_t m_effectId = 0;
    int32_t m_length = 0;
    C3dVector m_offset;
    bool m_forceRender = false;
    intptr_t m_value = 0;
    intptr_t m_showValue1 = 0;
    intptr_t m_showValue2 = 0;
    bool m_ended = false;
};
