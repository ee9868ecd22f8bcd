/*
 * Runs the data script, whose native calls fill a recipe table and a list of self-feeding eggs,
 * and then answers lookups from both. Each recipe call carries one material, so an evolution with
 * several materials is built up over several calls naming the same two eggs. The natives are
 * static and reach the manager being filled through the Lua state. They check their arguments
 * before they touch the tables, so a refused call leaves the data as it was.
 */
#include "data/CPetEvolutionMgr.h"

#include <algorithm>
#include <lua.hpp>
#include <string>

#include "app/CClientState.h"
#include "data/DataScript.h"

namespace {

constexpr LuaNativeFunction kEvolutionNatives[] = {
    {"InsertEvolutionRecipeLGU", CPetEvolutionMgr::InsertEvolutionRecipeLGU},
    {"InsertPetAutoFeeding", CPetEvolutionMgr::InsertPetAutoFeeding},
};

std::string NotAPetEgg(const char* prefix, int32_t id) {
    return std::string(prefix) + "PetEgg Item " + std::to_string(id) + " not found or not petegg";
}

}  // namespace

bool CPetEvolutionMgr::CreateInstance() {
    if (s_instance != nullptr) return false;
    s_instance = new CPetEvolutionMgr();
    if (s_instance->LoadScript()) return true;
    // A script can fail after some of its calls have already stored rows; deleting the whole
    // manager drops that partial data and makes GetInstance answer null again.
    DestroyInstance();
    return false;
}

void CPetEvolutionMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool CPetEvolutionMgr::LoadScript() {
    return RunDataScript({kScriptName}, kEvolutionNatives, this, "CPetEvolutionMgr",
                         MainResultCheck::kErrorColon);
}

// The result points into the egg's vector in m_recipes, so a later insertion for the same egg can
// invalidate it. Callers here use it at once and hand out copies.
const PetEvolution* CPetEvolutionMgr::FindEvolution(int32_t petEggId, int32_t evolvedEggId) const {
    const auto recipe = m_recipes.find(petEggId);
    if (recipe == m_recipes.end()) return nullptr;
    for (const PetEvolution& evolution : recipe->second) {
        if (evolution.evolvedEggId == evolvedEggId) return &evolution;
    }
    return nullptr;
}

bool CPetEvolutionMgr::GetEvolutionTargets(int32_t petEggId, std::vector<int32_t>& targets) const {
    // Clearing comes before the lookup so that a caller reusing its vector does not keep the
    // targets of an earlier egg when the answer is false.
    targets.clear();
    const auto recipe = m_recipes.find(petEggId);
    if (recipe == m_recipes.end()) return false;
    for (const PetEvolution& evolution : recipe->second) targets.push_back(evolution.evolvedEggId);
    return true;
}

bool CPetEvolutionMgr::GetEvolutionMaterials(int32_t petEggId, int32_t evolvedEggId,
                                             std::vector<PetEvolutionMaterial>& materials) const {
    const PetEvolution* evolution = FindEvolution(petEggId, evolvedEggId);
    // A miss assigns an empty vector, so old contents of the caller's vector are replaced on both
    // paths.
    materials = evolution != nullptr ? evolution->materials : std::vector<PetEvolutionMaterial>();
    return evolution != nullptr;
}

bool CPetEvolutionMgr::IsAutoFeedingPet(int32_t petEggId) const {
    return std::find(m_autoFeedingEggs.begin(), m_autoFeedingEggs.end(), petEggId) != m_autoFeedingEggs.end();
}

// (petEggId, evolvedEggId, materialItemId, materialCount); the material item
// itself is not checked.
int CPetEvolutionMgr::InsertEvolutionRecipeLGU(lua_State* state) {
    const DataScriptArgs args(state, 4);
    if (!args.IsNumber(1)) return AnswerFailure(state, "argment 1st is must number");
    if (!args.IsNumber(2)) return AnswerFailure(state, "argment 2nd is must number");
    if (!args.IsNumber(3)) return AnswerFailure(state, "argment 3th is must number");
    if (!args.IsNumber(4)) return AnswerFailure(state, "argment 4th is must number");
    const int32_t petEggId = args.Integer(1);
    const int32_t evolvedEggId = args.Integer(2);
    const PetEvolutionMaterial material{args.Integer(3), args.Integer(4)};
    if (!CClientState::IsPetEggItem(petEggId)) return AnswerFailure(state, NotAPetEgg("", petEggId));
    if (!CClientState::IsPetEggItem(evolvedEggId))
        return AnswerFailure(state, NotAPetEgg("Revolutuion ", evolvedEggId));
    if (material.count <= 0)
        return AnswerFailure(state, "Material Item Cnt " + std::to_string(material.count) + " Error");

    // Indexing creates the egg's list on first use, so it has to follow the checks above. An empty
    // list left by a refused call would make GetEvolutionTargets answer true with no targets.
    std::vector<PetEvolution>& evolutions = DataScriptOwner<CPetEvolutionMgr>(state).m_recipes[petEggId];
    const auto evolution = std::find_if(evolutions.begin(), evolutions.end(), [&](const PetEvolution& entry) {
        return entry.evolvedEggId == evolvedEggId;
    });
    // For eggs 1 and 2, the call (1, 2, 501, 3) makes the evolution with its first material, and
    // (1, 2, 502, 1) adds a second material to it. A further (1, 2, 501, 9) fails below and the
    // count of item 501 stays 3.
    if (evolution == evolutions.end()) {
        evolutions.push_back(PetEvolution{evolvedEggId, {material}});
        return AnswerGood(state);
    }
    const bool listed =
        std::any_of(evolution->materials.begin(), evolution->materials.end(),
                    [&](const PetEvolutionMaterial& entry) { return entry.itemId == material.itemId; });
    if (listed) return AnswerFailure(state, "InsertRecipe : duplicate material ITID");
    evolution->materials.push_back(material);
    return AnswerGood(state);
}

int CPetEvolutionMgr::InsertPetAutoFeeding(lua_State* state) {
    const DataScriptArgs args(state, 1);
    if (!args.IsNumber(1)) return AnswerFailure(state, "argment 1st is must number");
    const int32_t petEggId = args.Integer(1);
    if (!CClientState::IsPetEggItem(petEggId)) return AnswerFailure(state, NotAPetEgg("", petEggId));
    CPetEvolutionMgr& manager = DataScriptOwner<CPetEvolutionMgr>(state);
    // Naming an egg again is accepted and changes nothing, unlike a repeated material, which is an
    // error.
    if (!manager.IsAutoFeedingPet(petEggId)) manager.m_autoFeedingEggs.push_back(petEggId);
    return AnswerGood(state);
}
