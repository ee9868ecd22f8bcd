#pragma once

#include <vector>

#include "effect/script/EffectCaseRow.h"

// The cases of the effect ids 491 to 1709 that have a script, one row per case.
const std::vector<EffectCaseRow>& HighRangeCaseRows();
