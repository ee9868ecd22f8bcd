/*
 * Answers questions about hat effects by calling named functions in the client's script state, and
 * adds the answers to built-in offsets to place a clip at an actor's head. Each Ask function
 * fetches the state anew and falls back to a neutral answer, so callers need no error path.
 * GetHatOffsetX and GetHatOffsetY take an effect id and turn it into a hat index themselves, while
 * the Ask functions expect the index.
 */
#include "effect/HatEffectScript.h"

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "effect/ClipEffectIds.h"
#include "script/CLuaBridge.h"

namespace {

// Head heights above the actor's position for the small bodies and the others.
constexpr int32_t kSmallBodyHeadHeight = 16;
constexpr int32_t kSmallBodyRidingHeadHeight = 21;
constexpr int32_t kSmallDoramRidingHeadHeight = 17;
constexpr int32_t kBodyHeadHeight = 18;
constexpr int32_t kBodyRidingHeadHeight = 23;
constexpr int32_t kDoramRidingHeadHeight = 18;
// Taken off every vertical head offset.
constexpr int32_t kHatHeadOffsetLift = 7;

bool AskHatFlag(const char* function, int32_t hatIndex) {
    CLuaBridge* script = GetClientState().m_luaState;
    bool answer = false;
    // The letter after > goes with the type of the variable that receives the answer: b a bool, s
    // a string pointer, l a double, d an int32_t. Change both together.
    if (script == nullptr || !script->CallFunc(function, "d>b", hatIndex, &answer)) return false;
    return answer;
}

// The head height of an actor above its position; 0 without one.
int32_t HatHeadHeight(const CGameActor* actor, bool ignoreRiding) {
    if (actor == nullptr) return 0;
    const CClientState& state = GetClientState();
    const int32_t job = actor->GetDisplayJob();
    const bool riding = actor->m_riding != 0;
    // The mount kind is also the height a mounted display job adds.
    if (state.IsSmallBodyJob(job)) {
        // Returns before the mount kind is added, so ignoring riding leaves out both the riding
        // height and the mount's.
        if (ignoreRiding) return kSmallBodyHeadHeight;
        if (riding) return state.IsDoramJob(job) ? kSmallDoramRidingHeadHeight : kSmallBodyRidingHeadHeight;
        return actor->GetMountKind() + kSmallBodyHeadHeight;
    }
    if (ignoreRiding) return kBodyHeadHeight;
    if (riding) return state.IsDoramJob(job) ? kDoramRidingHeadHeight : kBodyRidingHeadHeight;
    return actor->GetMountKind() + kBodyHeadHeight;
}

}  // namespace

std::optional<std::string> AskHatClipName(int32_t hatIndex) {
    CLuaBridge* script = GetClientState().m_luaState;
    const char* name = nullptr;
    if (script == nullptr || !script->CallFunc("GetHatEfResName", "d>s", hatIndex, &name) || name == nullptr)
        return std::nullopt;
    // Copied into a string of its own, so the result does not depend on how long the script's
    // pointer stays valid.
    return std::string(name);
}

double AskHatOffsetX(int32_t hatIndex) {
    CLuaBridge* script = GetClientState().m_luaState;
    double offset = 0.0;
    if (script == nullptr || !script->CallFunc("GetHatEfPosX", "d>l", hatIndex, &offset)) return 0.0;
    return offset;
}

int32_t AskHatOffsetY(int32_t hatIndex) {
    CLuaBridge* script = GetClientState().m_luaState;
    int32_t offset = 0;
    if (script == nullptr || !script->CallFunc("GetHatEfPos", "d>d", hatIndex, &offset)) return 0;
    return offset;
}

bool AskHatIgnoresRiding(int32_t hatIndex) { return AskHatFlag("IsIgnoredRidingState", hatIndex); }

bool AskHatScalesWhenShrunk(int32_t hatIndex) { return AskHatFlag("IsAdjustSizeWhenShrinkState", hatIndex); }

bool AskHatMovesWhenShrunk(int32_t hatIndex) {
    return AskHatFlag("IsAdjustPositionWhenShrinkState", hatIndex);
}

bool AskHatRendersBeforeCharacter(int32_t hatIndex) {
    return AskHatFlag("IsRenderBeforeCharacter", hatIndex);
}

float GetHatOffsetX(int32_t effectId, std::string_view clipName) {
    float offset = HatOffsetXForId(effectId);
    // Matches anywhere in the name, and the first match wins. The value replaces the id's offset,
    // but the script's is still added below: "superstar" with a script answer of 1.5 gives 6.5.
    if (clipName.find("strangelights") != std::string_view::npos) {
        offset = 5.0f;
    } else if (clipName.find("superstar") != std::string_view::npos) {
        offset = 5.0f;
    } else if (clipName.find("ljosalfar") != std::string_view::npos) {
        offset = 8.0f;
    }
    if (effectId >= kFirstScriptHatEffectId)
        offset = static_cast<float>(static_cast<double>(offset) +
                                    AskHatOffsetX(effectId - kFirstScriptHatEffectId));
    return offset;
}

int32_t GetHatOffsetY(int32_t effectId, const CGameActor* actor) {
    const bool isScriptHat = effectId >= kFirstScriptHatEffectId;
    // Negative for ids below the first script hat, so it is used only behind isScriptHat.
    const int32_t hatIndex = effectId - kFirstScriptHatEffectId;
    const bool ignoreRiding = isScriptHat && AskHatIgnoresRiding(hatIndex);
    int32_t offset = HatHeadHeight(actor, ignoreRiding) + HatOffsetYForId(effectId);
    if (isScriptHat) offset += AskHatOffsetY(hatIndex);
    // A standing actor of normal body with mount kind 0 and nothing added by id or script gets 18
    // - 7 = 11.
    return offset - kHatHeadOffsetLift;
}
