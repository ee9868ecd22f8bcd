#include "effect/CMorEffect.h"

// Placeholder bodies, replaced as the routines are written.

bool CMorEffect::ProcessMainTable() { return true; }
