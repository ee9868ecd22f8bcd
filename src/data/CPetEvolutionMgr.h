#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct lua_State;

struct PetEvolutionMaterial {
    int32_t itemId = 0;
    int32_t count = 0;  // above 0
};

// One evolution of a pet egg: the egg it becomes and what that consumes.
struct PetEvolution {
    int32_t evolvedEggId = 0;
    std::vector<PetEvolutionMaterial> materials;  // no item twice
};

// The pet evolution data of the data script "system\PetEvolutionCln_van.lub":
// for each pet egg its evolutions, and the eggs whose pets feed themselves.
// Filled once while the client state is built; read-only afterwards.
class CPetEvolutionMgr {
public:
    static constexpr const char* kScriptName = "system\\PetEvolutionCln_van.lub";

    // Creates the manager and loads its script. False when one exists, and
    // when the script did not load (no manager is left then).
    static bool CreateInstance();
    static void DestroyInstance();
    static CPetEvolutionMgr* GetInstance() { return s_instance; }

    virtual ~CPetEvolutionMgr() = default;

    // Runs the data script; false after a box captioned "CPetEvolutionMgr".
    bool LoadScript();

    // The eggs the egg evolves into, in the order the script first named
    // them; false and nothing when the egg has no evolution.
    bool GetEvolutionTargets(int32_t petEggId, std::vector<int32_t>& targets) const;
    // The materials of one evolution; false and nothing when the egg does not
    // evolve into that target.
    bool GetEvolutionMaterials(int32_t petEggId, int32_t evolvedEggId,
                               std::vector<PetEvolutionMaterial>& materials) const;
    bool IsAutoFeedingPet(int32_t petEggId) const;

    // The natives of the data script.
    static int InsertEvolutionRecipeLGU(lua_State* state);
    static int InsertPetAutoFeeding(lua_State* state);

private:
    CPetEvolutionMgr() = default;

    const PetEvolution* FindEvolution(int32_t petEggId, int32_t evolvedEggId) const;

    inline static CPetEvolutionMgr* s_instance = nullptr;

    std::map<int32_t, std::vector<PetEvolution>> m_recipes;
    std::vector<int32_t> m_autoFeedingEggs;  // in insertion order, no egg twice
};
