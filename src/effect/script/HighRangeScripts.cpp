#include "effect/CMorEffect.h"
#include "effect/script/HighRangeRows.h"

// Placeholder body, replaced as the dispatch is written.

bool CMorEffect::ProcessHighRange() { return true; }
