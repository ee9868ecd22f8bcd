#pragma once

#include <cstddef>

class ScriptRunBudget;
struct lua_State;

// The string library of a sandboxed script state, made safe to run on user
// text: the pattern functions (find, match, gmatch, gsub) are replaced by a
// matcher of the same pattern language that draws every step from the run's
// budget and refuses patterns that nest too deep, and rep refuses results
// longer than kMaxRepeatedBytes. Everything else of the library is kept.
namespace bounded_strings {

// The longest string string.rep makes.
inline constexpr size_t kMaxRepeatedBytes = 1024 * 1024;
// The deepest the matcher goes into a pattern (each optional, repeated or
// captured item is one level).
inline constexpr int kMaxMatchDepth = 200;

// Replaces the functions in the state's `string` table, which must exist.
// `budget` must outlive the state. Runs inside a protected call.
void Install(lua_State* state, ScriptRunBudget* budget);

}  // namespace bounded_strings
