#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "actor/CRenderObject.h"

class CMorEffect;

// A render object that owns numbered skill effects: it launches them, keeps
// the list of those it launched (in launch order, not owning them: the world
// deletes them) and tells them by message 24 when it goes.
class CAbleToMakeEffect : public CRenderObject {
public:
    // Messages of the effect list.
    static constexpr int32_t kMsgEffectLeaving = 23;
    static constexpr int32_t kMsgOwnerGone = 24;
    static constexpr int32_t kMsgEffectValue = 80;
    static constexpr int32_t kMsgStopSlotA = 84;
    static constexpr int32_t kMsgStartSlotA = 85;
    static constexpr int32_t kMsgStartSlotB = 86;
    static constexpr int32_t kMsgStopSlotB = 87;
    static constexpr int32_t kMsgEndEffect = 109;
    static constexpr int32_t kMsgQueryEffect = 120;
    static constexpr int32_t kMsgEffectParam = 143;

    static constexpr int32_t kMaxEffectId = 60000;
    static constexpr int32_t kRememberedEffect = 127;
    static constexpr int32_t kCharacterOnlyEffect = 166;
    static constexpr int32_t kRollingCutterEffect = 837;

    CAbleToMakeEffect() = default;
    // Sends message 24 to every effect still listed.
    ~CAbleToMakeEffect() override;

    // The effect list's messages; other ids are ignored.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;

    // Launches effect `effectId` on this object at the offset (dx, dy, dz)
    // turned about the vertical axis by the whole degrees of `angle`. Null
    // for a refused id (below 0 or above 60000, 166 on a non-character) or
    // while there is no world to run it in.
    CMorEffect* LaunchEffect(int32_t effectId, float dx, float dy, float dz, float angle);
    // Some listed effect has that id.
    bool HasEffect(int32_t effectId) const;
    // The number of listed effects with that id.
    size_t CountEffects(int32_t effectId) const;
    // The effect object itself is listed.
    bool OwnsEffectObject(const CGameObject* effect) const;

    const std::list<CMorEffect*>& GetEffectList() const { return m_effectList; }
    CMorEffect* GetSlotEffectA() const { return m_slotEffectA; }
    CMorEffect* GetSlotEffectB() const { return m_slotEffectB; }
    int32_t GetEffect127Launched() const { return m_effect127Launched; }

    // The eight most recently launched effect ids, newest first, for the crash report.
    static const std::array<int32_t, 8>& GetRecentEffectIds() { return s_recentEffectIds; }

protected:
    // Sends message 24 to every listed effect and empties the list and slots.
    void ReleaseEffects();

private:
    void OnEffectLeaving(const CGameObject* effect);
    void StopSlotEffect(CMorEffect*& slot);
    void StartSlotEffect(CMorEffect*& slot, int32_t effectId, intptr_t value, bool replace);
    // Ends the first listed effect of that id (message 24) and unlists it.
    void EndFirstEffect(int32_t effectId);
    bool FindListedEffect(int32_t effectId);
    void SendToEffects(int32_t effectId, intptr_t value);
    void RememberLaunch(int32_t effectId);

    int32_t m_effect127Launched = 0;
    std::list<CMorEffect*> m_effectList;  // may hold null entries
    CMorEffect* m_slotEffectA = nullptr;  // messages 85 and 84
    CMorEffect* m_slotEffectB = nullptr;  // messages 86 and 87

    inline static std::array<int32_t, 8> s_recentEffectIds{};
};
