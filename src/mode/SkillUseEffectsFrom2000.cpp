#include "mode/SkillUseEffects.h"

bool PlaySkillUseEffectFrom2000(SkillUseRecipe& /*recipe*/) { return false; }
