#pragma once

// The pets of the sample world, shared by the folder's generator (which
// writes the pet data script, the evolution script and the pets' pictures)
// and whoever hands a demo character a pet. Header only: constants.

#include <array>
#include <cstdint>

#include "sample_data/SampleItems.h"
#include "sample_data/SampleWorld.h"

namespace sample_world {

// One pet: the egg item it hatches from, its class (a monster job, whose
// sprite it walks with), the name the windows show, its picture below the
// interface's illustration folder and the item it eats.
struct SamplePet {
    int32_t eggId;
    int32_t petClass;
    const char* name;
    const char* illustration;
    int32_t foodId;
};

inline constexpr int32_t kSlimePupClass = kMonsterJob;
inline constexpr int32_t kGreatSlimeClass = 1003;

inline constexpr std::array<SamplePet, 2> kSamplePets = {{
    {kSlimeEggId, kSlimePupClass, "Slime Pup", "slime_pup", kAppleId},
    {kGreatSlimeEggId, kGreatSlimeClass, "Great Slime", "great_slime", kAppleId},
}};

// The folder of the pets' pictures as the data script names it (below the
// texture folder); its no-picture stand-in is "pet_noimage".
inline constexpr const char* kPetIllustrationFolder = "userinterface\\illust\\";

// The one evolution: the slime pup becomes a great slime for two red tonics
// and a slime card.
struct SampleEvolutionMaterial {
    int32_t itemId;
    int32_t count;
};
inline constexpr int32_t kEvolvingEggId = kSlimeEggId;
inline constexpr int32_t kEvolvedEggId = kGreatSlimeEggId;
inline constexpr std::array<SampleEvolutionMaterial, 2> kEvolutionMaterials = {{
    {kRedTonicId, 2},
    {kSlimeCardId, 1},
}};

}  // namespace sample_world
