#include "effect/prim/CEffectPrim.h"

#include <algorithm>
#include <string>

#include "3dlib/CTextureCache.h"
#include "actor/CAbleToMakeEffect.h"
#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "effect/CMorEffect.h"
#include "effect/prim/CEffectPrimPool.h"
#include "effect/prim/PrimKindTable.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/StringUtils.h"
#include "world/CWorld.h"
#include "world/LiveScene.h"

namespace {

// The kinds that stand where their owner effect stands at the start of every frame.
bool FollowsOwnerEffect(int32_t primId) {
    switch (primId) {
        case 23:
        case 28:
        case 29:
        case 30:
        case 32:
        case 35:
        case 60:
        case 68:
        case 99:
        case 104:
        case 105:
        case 106:
        case 108:
        case 109:
        case 111:
        case 130:
        case 131:
        case 132:
        case 138:
        case 139:
        case 144:
        case 145:
        case 146:
        case 147:
        case 149:
        case 151:
        case 158:
        case 161:
        case 171:
        case 173:
            return true;
        default:
            return false;
    }
}

// The answer of the render gate for one character.
enum class PrimGateAnswer { Shown, Hidden, Undecided };

// Party members stay visible on the maps that mark either map-kind flag.
bool PrimGateSeesPartyMember(const CWorld& world, uint32_t accountId) {
    if (world.m_isPvpMap != 1 && world.m_isSecondPvpMap != 1) return false;
    return GetClientState().IsPartyMember(static_cast<int32_t>(accountId), true);
}

// Hidden when the character cannot be seen or is in a hiding state.
PrimGateAnswer PrimGateCheckActor(const CWorld& world, uint32_t accountId, const CGameActor& actor) {
    if (PrimGateSeesPartyMember(world, accountId)) return PrimGateAnswer::Shown;
    if (actor.m_visible == 0 || actor.m_shown == 0 || TestEffectStateBit2(actor.m_effectState))
        return PrimGateAnswer::Hidden;
    return PrimGateAnswer::Undecided;
}

// The second character of effect 232: its account id is the owner's
// parameter y; a value that is no account id shows the primitive.
bool PrimGateShowsSecondCharacter(const CWorld& world, float idValue) {
    if (!(idValue >= 0.0f && idValue < 4294967296.0f)) return true;
    const auto accountId = static_cast<uint32_t>(idValue);
    if (accountId == static_cast<uint32_t>(GetClientState().m_aid)) return true;
    const CGameActor* actor = world.GetActorOrPlayer(accountId);
    if (actor == nullptr) return true;
    return PrimGateCheckActor(world, accountId, *actor) != PrimGateAnswer::Hidden;
}

// The pool of the records. It is never destroyed: the world may delete
// its primitives after the program's other statics are gone.
CEffectPrimPool& PrimPool() {
    // About 2 KB a record: 4,096 kept records hold 8 MB at most.
    constexpr size_t kKeptRecords = 4096;
    static CEffectPrimPool* pool = new CEffectPrimPool(sizeof(CEffectPrim), kKeptRecords);
    return *pool;
}

}  // namespace

void* CEffectPrim::operator new(size_t size) {
    void* memory = PrimPool().Take(size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void* CEffectPrim::operator new(size_t size, const std::nothrow_t&) noexcept { return PrimPool().Take(size); }

void CEffectPrim::operator delete(void* memory, size_t size) noexcept { PrimPool().Give(memory, size); }

// Only when the constructor of a nothrow launch throws: back to the pool
// (no class derives from the primitive, so the record has its size).
void CEffectPrim::operator delete(void* memory, const std::nothrow_t&) noexcept {
    PrimPool().Give(memory, sizeof(CEffectPrim));
}

size_t CEffectPrim::GetPooledCount() { return PrimPool().GetKeptCount(); }

CEffectPrim::CEffectPrim() {
    m_color = 0xFFFFFFFF;
    m_renderFlags = 1;
}

CEffectPrim::~CEffectPrim() {
    CMorEffect* owner = m_owner;
    m_owner = nullptr;
    if (owner != nullptr) owner->SendMsg(this, CMorEffect::kMsgPrimGone, 0, 0, 0, 0);
}

void CEffectPrim::Init(CMorEffect* owner, int32_t primId, float x, float y, float z) {
    m_owner = owner;
    m_offset.x += x;
    m_offset.y += y;
    m_offset.z += z;
    m_primId = primId;
    if (owner != nullptr) {
        m_origin = owner->m_pos;
        m_pos = owner->m_pos;
    }
    m_phase = 0;
}

bool CEffectPrim::OnProcess() { return ProcessWith(GetPrimKindTable()); }

void CEffectPrim::Render(const C3dMatrix& viewMatrix) { RenderWith(GetPrimKindTable(), viewMatrix); }

bool CEffectPrim::ProcessWith(const PrimKindTable& table) {
    if (m_owner == nullptr) return false;
    if (FollowsOwnerEffect(m_primId)) m_pos = m_owner->m_pos;
    if (!PrimKindTable::IsLegalId(m_primId)) {
        // Reported once per primitive: a box on every frame would stall the game.
        if (!m_illegalIdReported) {
            m_illegalIdReported = true;
            std::string text;
            ErrorMsg(FormatString(text, "Illegal Effect PrimitiveId %d", m_primId), platform::MB_OK);
        }
    } else if (PrimStep step = table.GetStep(m_primId); step != nullptr) {
        if (!step(*this)) return false;
    }
    m_frame += 1;
    return m_frame <= m_lifeTime;
}

void CEffectPrim::RenderWith(const PrimKindTable& table, const C3dMatrix& viewMatrix) {
    if (m_visible == 0) return;
    if (!IsShown()) return;
    if (!PrimKindTable::IsLegalId(m_primId)) return;
    if (PrimDrawing drawing = table.GetDrawing(m_primId); drawing != nullptr) drawing(*this, viewMatrix);
}

void CEffectPrim::OnOwnerMsg(CGameObject* /*sender*/, int32_t message, int32_t flag) {
    if (message == kMsgOwnerGone && flag == 0) m_owner = nullptr;
}

bool CEffectPrim::IsShown() const {
    if (m_owner == nullptr) return true;
    const CClientState& state = GetClientState();
    if (state.m_isEffectOn != 1) return m_owner->m_forceRender != 0;
    if (m_owner->m_forceRender == 1) return true;

    const CAbleToMakeEffect* subject = m_owner->GetOwner();
    if (subject == nullptr || subject->m_id == 0 || subject->m_id == state.m_aid) return true;
    const CWorld* world = LiveWorld();
    if (world == nullptr) return true;
    const auto accountId = static_cast<uint32_t>(subject->m_id);
    // Not the player's id (answered above), so no look at the player first.
    const CGameActor* actor = world->GetActorRemembering(accountId, m_ownerCharacterLookup);
    if (actor == nullptr || actor->m_objectType != 0) return true;
    const PrimGateAnswer answer = PrimGateCheckActor(*world, accountId, *actor);
    if (answer != PrimGateAnswer::Undecided) return answer == PrimGateAnswer::Shown;
    if (m_owner->m_effectId == 232) return PrimGateShowsSecondCharacter(*world, m_owner->m_param.y);
    return true;
}

CTexture* CEffectPrim::TextureAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_texture.size()) return nullptr;
    return m_texture[static_cast<size_t>(index)];
}

void CEffectPrim::AddTexture(const char* name) {
    m_texture.push_back(CTextureCache::GetInstance().GetTexture(name, false, false));
    m_numTexture = static_cast<int32_t>(m_texture.size());
}

void CEffectPrim::AddTextureSeries(const char* prefix, const char* suffix, int32_t first, int32_t last,
                                   int32_t step) {
    if (step < 1) return;
    for (int32_t number = first; number <= last; number += step) {
        std::string name = prefix;
        if (number >= 0 && number < 10) name += '0';
        name += std::to_string(number);
        name += suffix;
        AddTexture(name.c_str());
    }
}
