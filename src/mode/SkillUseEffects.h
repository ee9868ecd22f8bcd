#pragma once

class SkillUseRecipe;

// The per-skill results of a skill-use notice. Each plays the recipe of the
// notice's skill id and answers true, or answers false when it holds no
// recipe for that id.
//
// Recipes of the skills whose smallest id is below 2000.
bool PlaySkillUseEffectBelow2000(SkillUseRecipe& recipe);
// Recipes of the skills whose smallest id is 2000 or above.
bool PlaySkillUseEffectFrom2000(SkillUseRecipe& recipe);
