#pragma once

#include <vector>

#include "effect/script/EffectCaseRow.h"

// The cases of the effect ids 300 to 373, one row per case.
const std::vector<EffectCaseRow>& MidRangeCaseRows();
