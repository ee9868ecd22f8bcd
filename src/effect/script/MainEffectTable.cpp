/*
 * Turns an effect id into its case of the main table and runs one frame of it. ProcessMainTable
 * goes through an index built once, while the sound cases are searched row by row in a list of
 * their own. A false result ends the effect, whether it comes from the case, from the clip or from
 * an id without a case.
 */
#include "effect/script/MainEffectTable.h"

#include <algorithm>
#include <array>

#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrim.h"

namespace {

// The ids of the main table run from 0 to this one.
constexpr int32_t kMainTableLastId = 490;

using MainTableCaseIndex = std::array<const MainEffectCase*, kMainTableLastId + 1>;

// Every id's case, looked up once.
MainTableCaseIndex BuildMainTableCaseIndex() {
    MainTableCaseIndex index{};
    for (const MainEffectCase& entry : MainEffectCases()) {
        for (const int32_t id : entry.ids) {
            // Ids outside the array are skipped, and if two cases list one id the later wins. The
            // index stores pointers, so the table must stay in place.
            if (id >= 0 && id <= kMainTableLastId) index[static_cast<size_t>(id)] = &entry;
        }
    }
    return index;
}

bool MainTableListsId(const std::vector<int32_t>& ids, int32_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

const MainEffectCase* FindMainEffectCase(int32_t effectId) {
    static const MainTableCaseIndex index = BuildMainTableCaseIndex();
    if (effectId < 0 || effectId > kMainTableLastId) return nullptr;
    return index[static_cast<size_t>(effectId)];
}

const MainSoundClipCase* FindMainSoundClipCase(int32_t effectId) {
    for (const MainSoundClipCase& entry : MainSoundClipCases()) {
        if (MainTableListsId(entry.ids, effectId)) return &entry;
    }
    return nullptr;
}

bool RunMainSoundClipCase(CMorEffect& effect) {
    const MainSoundClipCase* entry = FindMainSoundClipCase(effect.m_effectId);
    if (entry == nullptr) return false;
    if (entry->followOwner) effect.RefreshFromOwner();
    const bool soundFrame = MainTableListsId(entry->frames, effect.m_stateCnt);
    // The random number is drawn only on a sound frame with a modulo above 0.
    if (soundFrame && (entry->randomModulo <= 0 || RandomBelow(entry->randomModulo) == 0)) {
        if (entry->place == MainSoundPlace::kListener) {
            effect.PlayListenerSound(entry->wave, entry->height);
        } else {
            effect.PlayScriptSoundAt(entry->wave, entry->height);
        }
    }
    // The clip steps on every frame, sound or not, and its answer decides whether the effect goes
    // on.
    return effect.PlayClip(0.0f, -80.0f, 0.0f);
}

bool CMorEffect::ProcessMainTable() {
    const MainEffectCase* entry = FindMainEffectCase(m_effectId);
    // An id without a case ends the effect; the invalid ids were reported before the dispatch.
    if (entry == nullptr || entry->run == nullptr) return false;
    return entry->run(*this);
}
