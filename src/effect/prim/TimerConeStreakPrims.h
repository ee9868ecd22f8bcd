#pragma once

class PrimKindTable;

// The timers, hidden cones and falling streaks: enters their steps and drawings in the kind table.
void RegisterTimerConeStreakPrims(PrimKindTable& table);
