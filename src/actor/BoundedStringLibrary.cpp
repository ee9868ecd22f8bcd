/*
 * Runs Lua pattern searches and string repetition for scripts under a step budget, a nesting limit
 * and a length limit. Install puts closures into the state's string table, and the pattern
 * functions among them share one budget through an upvalue. A search sets up a MatchState on the C
 * stack and tries Match at one start after another, unless find can look for plain text. Match and
 * MatchItems reach themselves again through the expand and capture helpers: a helper tries the
 * rest of the pattern and undoes its own change if that fails. Captures stay in the MatchState and
 * go to the Lua stack only after a full match.
 */
#include "actor/BoundedStringLibrary.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <lua.hpp>

#include "actor/ScriptRunBudget.h"

// The matcher keeps the pattern language of the Lua 5.1 string library
// byte for byte (classes, sets, anchors, captures, %b, %f, back references,
// and the way each function walks the subject). What it adds: every step
// is taken from the run's budget, and the nesting is bounded.
//
// Errors leave these functions through the Lua error jump, so the code here
// holds nothing that needs a destructor.

namespace bounded_strings {

namespace {

constexpr int kMaxCaptures = 32;
// Both markers are negative, so they cannot be taken for a byte count. An open capture carries
// this one until its ')' is matched; a "()" capture keeps the next one for good.
constexpr ptrdiff_t kCaptureUnfinished = -1;
constexpr ptrdiff_t kCapturePosition = -2;
constexpr char kEscape = '%';
// find searches for plain text when the pattern holds none of these. ']' and ')' are absent, so
// "a]" is looked up as those two bytes.
constexpr const char* kSpecials = "^$*+?.([%-";
// A string compare or scan costs one step per this many bytes.
constexpr ptrdiff_t kBytesPerStep = 16;

struct Capture {
    const char* init;
    ptrdiff_t length;
};

// sourceEnd is one past the last byte. depth counts nested Match calls, level the captures opened
// so far; entries of capture from level on have no meaning.
struct MatchState {
    const char* sourceInit;
    const char* sourceEnd;
    lua_State* state;
    ScriptRunBudget* budget;
    int depth;
    int level;
    Capture capture[kMaxCaptures];
};

// The ctype functions need 0..255 or EOF, and a plain char can be negative for bytes from 128 up.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

ScriptRunBudget* BudgetOf(lua_State* state, int upvalue) {
    return static_cast<ScriptRunBudget*>(lua_touserdata(state, lua_upvalueindex(upvalue)));
}

// Stops the run: the error now, and again at every instruction until the
// run ends, so that a pcall of the script cannot go on.
int StopRun(lua_State* state) {
    if (lua_Hook hook = lua_gethook(state)) lua_sethook(state, hook, lua_gethookmask(state), 1);
    return luaL_error(state, "%s", ScriptRunBudget::kStoppedMessage);
}

// Returns only if the budget could pay: StopRun leaves through the error jump, so callers need no
// check.
void Charge(lua_State* state, ScriptRunBudget* budget, ptrdiff_t steps) {
    if (!budget->Spend(steps)) StopRun(state);
}

// The extra 1 makes even an empty compare cost something: 15 bytes cost 1 step, 40 bytes cost 1 +
// 40 / 16 = 3.
void ChargeBytes(lua_State* state, ScriptRunBudget* budget, ptrdiff_t bytes) {
    Charge(state, budget, 1 + bytes / kBytesPerStep);
}

const char* Match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back reference into an index: '1' gives 0, and '0' gives -1, which is
// refused. An open capture, as in "(a%1)", is refused because its length is not known yet.
int CheckCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].length == kCaptureUnfinished)
        return luaL_error(ms->state, "invalid capture index");
    return l;
}

// Walks down from the newest capture to find the innermost open one. In "((a)b)" the first ')'
// closes index 1, the second index 0.
int CaptureToClose(MatchState* ms) {
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].length == kCaptureUnfinished) return level;
    return luaL_error(ms->state, "invalid pattern capture");
}

// The end of the single-character class that starts at p.
const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEscape:
            if (*p == '\0') luaL_error(ms->state, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            // One character is taken before the test for ']', so a ']' right after '[' or '[^' is
            // a member: "[]a]" ends at its second ']'.
            do {  // look for the closing ']'
                if (*p == '\0') luaL_error(ms->state, "malformed pattern (missing ']')");
                if (*(p++) == kEscape && *p != '\0') p++;  // skip escapes such as '%]'
            } while (*p != ']');
            return p + 1;
        default:
            return p;
    }
}

// c must be in 0..255. The lower-case letter picks the test and an upper-case one inverts it, so
// 'D' accepts what 'd' refuses. A character that names no class stands for itself, as in "%.".
bool MatchClass(int c, int classLetter) {
    bool result = false;
    switch (std::tolower(classLetter)) {
        case 'a':
            result = std::isalpha(c) != 0;
            break;
        case 'c':
            result = std::iscntrl(c) != 0;
            break;
        case 'd':
            result = std::isdigit(c) != 0;
            break;
        case 'l':
            result = std::islower(c) != 0;
            break;
        case 'p':
            result = std::ispunct(c) != 0;
            break;
        case 's':
            result = std::isspace(c) != 0;
            break;
        case 'u':
            result = std::isupper(c) != 0;
            break;
        case 'w':
            result = std::isalnum(c) != 0;
            break;
        case 'x':
            result = std::isxdigit(c) != 0;
            break;
        case 'z':
            result = c == 0;
            break;
        default:
            return classLetter == c;
    }
    return std::isupper(classLetter) ? !result : result;
}

// p is at the '[' of a set, setEnd at its ']'.
bool MatchBracketClass(int c, const char* p, const char* setEnd) {
    // The answer for a member of the set; running out of members gives the opposite. For 'b' in
    // "[^a-c]" it is false, so the range hit returns false.
    bool matches = true;
    if (*(p + 1) == '^') {
        matches = false;
        p++;
    }
    while (++p < setEnd) {
        if (*p == kEscape) {
            p++;
            if (MatchClass(c, Byte(*p))) return matches;
        } else if (*(p + 1) == '-' && p + 2 < setEnd) {
            // A '-' makes a range only if a character follows it inside the set; in "[a-]" it is a
            // plain member. p now stands on the upper end, p - 2 on the lower.
            p += 2;
            if (Byte(*(p - 2)) <= c && c <= Byte(*p)) return matches;
        } else if (Byte(*p) == c) {
            return matches;
        }
    }
    return !matches;
}

// classEnd must come from ClassEnd for the same p; for a set it is one past the ']'. The caller
// checks for the end of the subject, since '.' accepts any c.
bool SingleMatch(int c, const char* p, const char* classEnd) {
    switch (*p) {
        case '.':
            return true;
        case kEscape:
            return MatchClass(c, Byte(*(p + 1)));
        case '[':
            return MatchBracketClass(c, p, classEnd - 1);
        default:
            return Byte(*p) == c;
    }
}

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    if (*p == '\0' || *(p + 1) == '\0') luaL_error(ms->state, "unbalanced pattern");
    // At the end of the subject *s is the null byte that Lua keeps after a string, and *p is known
    // not to be null, so this fails there.
    if (*s != *p) return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    const char* start = s;
    int depth = 1;
    const char* found = nullptr;
    // The closing character is tested first, so in "%bxx" the next 'x' ends the match. For "%b()"
    // on "(a(b)c)d" depth goes 1, 2, 1, 0 and the result points at 'd'.
    while (++s < ms->sourceEnd) {
        if (*s == close) {
            if (--depth == 0) {
                found = s + 1;
                break;
            }
        } else if (*s == open) {
            depth++;
        }
    }
    Charge(ms->state, ms->budget, s - start);
    return found;
}

// Greedy repetition. For "a*ab" on "aaab" count reaches 3; the rest "ab" fails there and matches
// at 2, so one 'a' is given back. Count 0 means no repetition here; for '+', the caller has
// already taken one.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* classEnd) {
    ptrdiff_t count = 0;
    while (s + count < ms->sourceEnd && SingleMatch(Byte(*(s + count)), p, classEnd)) count++;
    Charge(ms->state, ms->budget, count);
    // Tries the rest of the pattern with the most repetitions first.
    for (; count >= 0; count--) {
        if (const char* result = Match(ms, s + count, classEnd + 1)) return result;
    }
    return nullptr;
}

// Lazy repetition: the rest is tried before each further character is taken, so the shortest match
// wins. The Match call pays for each round.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* classEnd) {
    for (;;) {
        if (const char* result = Match(ms, s, classEnd + 1)) return result;
        if (s < ms->sourceEnd && SingleMatch(Byte(*s), p, classEnd)) {
            s++;  // one more repetition
        } else {
            return nullptr;
        }
    }
}

// The capture is entered before the rest is matched, because a later ')' or back reference looks
// it up. On failure level goes back, so the next attempt starts with the captures it had.
const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
    const int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->state, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].length = what;
    ms->level = level + 1;
    const char* result = Match(ms, s, p);
    if (result == nullptr) ms->level--;
    return result;
}

// Opens the capture again when the rest fails, since backtracking may close it elsewhere. For
// "(a*)ab" on "aab" it is first closed with length 2, reopened, and then closed with length 1,
// which matches.
const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    ms->capture[l].length = s - ms->capture[l].init;
    const char* result = Match(ms, s, p);
    if (result == nullptr) ms->capture[l].length = kCaptureUnfinished;
    return result;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    // A position capture has length -2, which as size_t exceeds what any subject has left, so a
    // back reference to it fails before memcmp.
    const auto length = static_cast<size_t>(ms->capture[l].length);
    ChargeBytes(ms->state, ms->budget, static_cast<ptrdiff_t>(length));
    if (static_cast<size_t>(ms->sourceEnd - s) >= length && std::memcmp(ms->capture[l].init, s, length) == 0)
        return s + length;
    return nullptr;
}

// The pattern items from p on against the subject from s: the end of the
// match, or null.
const char* MatchItems(MatchState* ms, const char* s, const char* p) {
    // Items with one way to go on advance s and p in this loop; those that may have to retry or
    // undo something call Match and go a level deeper. Each round costs a step: matching "abc"
    // takes 4, three characters and the pattern's end.
    for (;;) {
        Charge(ms->state, ms->budget, 1);
        switch (*p) {
            case '(':
                if (*(p + 1) == ')') return StartCapture(ms, s, p + 2, kCapturePosition);
                return StartCapture(ms, s, p + 1, kCaptureUnfinished);
            case ')':
                return EndCapture(ms, s, p + 1);
            case '\0':
                return s;
            case '$':
                // An anchor only as the last character; elsewhere it is handled below as a plain
                // '$'.
                if (*(p + 1) == '\0') return s == ms->sourceEnd ? s : nullptr;
                break;
            case kEscape:
                if (*(p + 1) == 'b') {
                    s = MatchBalance(ms, s, p + 2);
                    if (s == nullptr) return nullptr;
                    p += 4;
                    continue;
                }
                if (*(p + 1) == 'f') {
                    p += 2;
                    if (*p != '[') luaL_error(ms->state, "missing '[' after '%%f' in pattern");
                    const char* setEnd = ClassEnd(ms, p);
                    // Both edges of the subject count as a null byte: the start through this test,
                    // the end through the byte after the string. So "%f[%w]" can match before the
                    // first letter and "%f[%W]" after the last.
                    const char previous = s == ms->sourceInit ? '\0' : *(s - 1);
                    if (MatchBracketClass(Byte(previous), p, setEnd - 1) ||
                        !MatchBracketClass(Byte(*s), p, setEnd - 1))
                        return nullptr;
                    p = setEnd;
                    continue;
                }
                if (std::isdigit(Byte(*(p + 1)))) {
                    s = MatchCapture(ms, s, Byte(*(p + 1)));
                    if (s == nullptr) return nullptr;
                    p += 2;
                    continue;
                }
                break;
            default:
                break;
        }
        // A single-character class, perhaps with a repetition suffix.
        const char* classEnd = ClassEnd(ms, p);
        const bool matches = s < ms->sourceEnd && SingleMatch(Byte(*s), p, classEnd);
        switch (*classEnd) {
            case '?':
                // Taking the character is tried first; if the rest then fails, the loop goes on
                // from the same s as if the item were absent.
                if (matches) {
                    if (const char* result = Match(ms, s + 1, classEnd + 1)) return result;
                }
                p = classEnd + 1;
                continue;
            case '*':
                return MaxExpand(ms, s, p, classEnd);
            case '+':
                return matches ? MaxExpand(ms, s + 1, p, classEnd) : nullptr;
            case '-':
                return MinExpand(ms, s, p, classEnd);
            default:
                if (!matches) return nullptr;
                s++;
                p = classEnd;
                continue;
        }
    }
}

const char* Match(MatchState* ms, const char* s, const char* p) {
    // Bounds the use of the C stack: the 201st nested call raises the error, and the jump abandons
    // the MatchState, so depth need not be lowered.
    if (++ms->depth > kMaxMatchDepth) luaL_error(ms->state, "pattern too complex");
    const char* result = MatchItems(ms, s, p);
    ms->depth--;
    return result;
}

void StartMatch(MatchState* ms, lua_State* state, ScriptRunBudget* budget, const char* subject,
                size_t length) {
    ms->state = state;
    ms->budget = budget;
    ms->sourceInit = subject;
    ms->sourceEnd = subject + length;
    ms->depth = 0;
    ms->level = 0;
}

// i counts from 0. Without captures the whole match stands in for the first one, so "%1" works in
// a replacement for such a pattern; a higher index is an error.
void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    if (i >= ms->level) {
        if (i == 0) {
            lua_pushlstring(ms->state, s, static_cast<size_t>(e - s));  // the whole match
        } else {
            luaL_error(ms->state, "invalid capture index");
        }
        return;
    }
    const ptrdiff_t length = ms->capture[i].length;
    if (length == kCaptureUnfinished) luaL_error(ms->state, "unfinished capture");
    if (length == kCapturePosition) {
        lua_pushinteger(ms->state, ms->capture[i].init - ms->sourceInit + 1);
    } else {
        lua_pushlstring(ms->state, ms->capture[i].init, static_cast<size_t>(length));
    }
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
    // find passes null for s, having pushed the positions itself, so a pattern without captures
    // adds nothing there.
    const int levels = ms->level == 0 && s != nullptr ? 1 : ms->level;
    luaL_checkstack(ms->state, levels, "too many captures");
    for (int i = 0; i < levels; i++) PushOneCapture(ms, i, s, e);
    return levels;
}

// A start position: negative counts back from the end; clamped to 0.
ptrdiff_t RelativePosition(ptrdiff_t position, size_t length) {
    if (position < 0) position += static_cast<ptrdiff_t>(length) + 1;
    return position >= 0 ? position : 0;
}

const char* PlainFind(lua_State* state, ScriptRunBudget* budget, const char* subject, size_t subjectLength,
                      const char* text, size_t textLength) {
    if (textLength == 0) return subject;
    if (textLength > subjectLength) return nullptr;
    ChargeBytes(state, budget, static_cast<ptrdiff_t>(subjectLength));
    const size_t restLength = textLength - 1;  // the first byte is found by memchr
    // The number of places where text can still start: 8 for a subject of 10 bytes and a text of
    // 3. memchr stays within them, so memcmp cannot run past the subject.
    size_t left = subjectLength - restLength;
    while (left > 0) {
        const auto* candidate = static_cast<const char*>(std::memchr(subject, text[0], left));
        if (candidate == nullptr) return nullptr;
        ChargeBytes(state, budget, static_cast<ptrdiff_t>(restLength));
        if (std::memcmp(candidate + 1, text + 1, restLength) == 0) return candidate;
        left -= static_cast<size_t>(candidate + 1 - subject);
        subject = candidate + 1;
    }
    return nullptr;
}

int FindOrMatch(lua_State* state, bool find) {
    ScriptRunBudget* budget = BudgetOf(state, 1);
    size_t subjectLength = 0;
    size_t patternLength = 0;
    const char* subject = luaL_checklstring(state, 1, &subjectLength);
    const char* pattern = luaL_checklstring(state, 2, &patternLength);
    // Makes an offset from the 1-based position. With length 5, -1 becomes 5 and then offset 4,
    // while -9 is clamped to 0, becomes -1 and is raised to 0 below.
    ptrdiff_t init = RelativePosition(luaL_optinteger(state, 3, 1), subjectLength) - 1;
    if (init < 0) {
        init = 0;
    } else if (static_cast<size_t>(init) > subjectLength) {
        init = static_cast<ptrdiff_t>(subjectLength);
    }
    if (find && (lua_toboolean(state, 4) || std::strpbrk(pattern, kSpecials) == nullptr)) {
        const char* found = PlainFind(state, budget, subject + init,
                                      subjectLength - static_cast<size_t>(init), pattern, patternLength);
        if (found != nullptr) {
            lua_pushinteger(state, found - subject + 1);
            lua_pushinteger(state, found - subject + static_cast<ptrdiff_t>(patternLength));
            return 2;
        }
    } else {
        MatchState ms;
        StartMatch(&ms, state, budget, subject, subjectLength);
        const bool anchor = *pattern == '^';
        if (anchor) pattern++;
        const char* start = subject + init;
        // The condition compares the old start, so the last try is at sourceEnd itself, where "x*"
        // still matches empty. An anchor allows one try.
        do {
            ms.level = 0;
            ms.depth = 0;
            if (const char* end = Match(&ms, start, pattern)) {
                if (!find) return PushCaptures(&ms, start, end);
                // For "l+" in "hello" start has offset 2 and end offset 4, so find returns 3 and
                // 4; end is already one past the match.
                lua_pushinteger(state, start - subject + 1);
                lua_pushinteger(state, end - subject);
                return PushCaptures(&ms, nullptr, nullptr) + 2;
            }
        } while (start++ < ms.sourceEnd && !anchor);
    }
    lua_pushnil(state);
    return 1;
}

int Find(lua_State* state) { return FindOrMatch(state, true); }

int MatchFunction(lua_State* state) { return FindOrMatch(state, false); }

// The iterator of gmatch; upvalues: subject, pattern, next start, budget.
int GmatchStep(lua_State* state) {
    size_t subjectLength = 0;
    const char* subject = lua_tolstring(state, lua_upvalueindex(1), &subjectLength);
    const char* pattern = lua_tostring(state, lua_upvalueindex(2));
    MatchState ms;
    StartMatch(&ms, state, BudgetOf(state, 4), subject, subjectLength);
    // After an empty match at the end the next start lies past sourceEnd, no round runs, and
    // returning no values ends the script's loop. A leading '^' is not stripped here and stands
    // for itself.
    for (const char* start = subject + static_cast<size_t>(lua_tointeger(state, lua_upvalueindex(3)));
         start <= ms.sourceEnd; start++) {
        ms.level = 0;
        ms.depth = 0;
        if (const char* end = Match(&ms, start, pattern)) {
            lua_Integer next = end - subject;
            if (end == start) next++;  // an empty match moves on by one
            lua_pushinteger(state, next);
            lua_replace(state, lua_upvalueindex(3));
            return PushCaptures(&ms, start, end);
        }
    }
    return 0;
}

int Gmatch(lua_State* state) {
    luaL_checkstring(state, 1);
    luaL_checkstring(state, 2);
    // Leaves just the two strings, so that with the two pushes below the upvalues have the order
    // GmatchStep reads.
    lua_settop(state, 2);
    lua_pushinteger(state, 0);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushcclosure(state, GmatchStep, 4);
    return 1;
}

void AddReplacementString(MatchState* ms, luaL_Buffer* buffer, const char* s, const char* e) {
    size_t length = 0;
    const char* replacement = lua_tolstring(ms->state, 3, &length);
    ChargeBytes(ms->state, ms->budget, static_cast<ptrdiff_t>(length));
    for (size_t i = 0; i < length; i++) {
        if (replacement[i] != kEscape) {
            luaL_addchar(buffer, replacement[i]);
            continue;
        }
        i++;  // the escape
        if (!std::isdigit(Byte(replacement[i]))) {
            luaL_addchar(buffer, replacement[i]);
        } else if (replacement[i] == '0') {
            luaL_addlstring(buffer, s, static_cast<size_t>(e - s));
        } else {
            PushOneCapture(ms, replacement[i] - '1', s, e);
            luaL_addvalue(buffer);
        }
    }
}

// The buffer may keep pieces on the Lua stack, so the function and table cases must leave exactly
// one value above them for luaL_addvalue to take. A table is looked up by the first capture, or by
// the whole match without captures.
void AddReplacement(MatchState* ms, luaL_Buffer* buffer, const char* s, const char* e) {
    lua_State* state = ms->state;
    switch (lua_type(state, 3)) {
        case LUA_TNUMBER:
        case LUA_TSTRING:
            AddReplacementString(ms, buffer, s, e);
            return;
        case LUA_TFUNCTION: {
            lua_pushvalue(state, 3);
            const int count = PushCaptures(ms, s, e);
            lua_call(state, count, 1);
            break;
        }
        case LUA_TTABLE:
            PushOneCapture(ms, 0, s, e);
            lua_gettable(state, 3);
            break;
        default:
            break;
    }
    if (!lua_toboolean(state, -1)) {  // nil or false keeps the matched text
        lua_pop(state, 1);
        lua_pushlstring(state, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(state, -1)) {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(buffer);
}

int Gsub(lua_State* state) {
    ScriptRunBudget* budget = BudgetOf(state, 1);
    size_t subjectLength = 0;
    const char* subject = luaL_checklstring(state, 1, &subjectLength);
    const char* pattern = luaL_checkstring(state, 2);
    const int replacementType = lua_type(state, 3);
    // The default leaves room for a match at each byte and one at the end: an empty pattern on
    // "abc" matches 4 times.
    const int maxReplacements = luaL_optint(state, 4, static_cast<int>(subjectLength + 1));
    const bool anchor = *pattern == '^';
    if (anchor) pattern++;
    luaL_argcheck(state,
                  replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                      replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                  3, "string/function/table expected");
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    MatchState ms;
    StartMatch(&ms, state, budget, subject, subjectLength);
    const char* source = subject;
    int replaced = 0;
    // An empty match copies one byte to move on, or the loop would stand still. gsub("abc", "",
    // "-") gives "-a-b-c-" and 4; the last '-' is added at the end of the subject.
    while (replaced < maxReplacements) {
        ms.level = 0;
        ms.depth = 0;
        const char* end = Match(&ms, source, pattern);
        if (end != nullptr) {
            replaced++;
            AddReplacement(&ms, &buffer, source, end);
        }
        if (end != nullptr && end > source) {
            source = end;
        } else if (source < ms.sourceEnd) {
            luaL_addchar(&buffer, *source++);
        } else {
            break;
        }
        if (anchor) break;
    }
    luaL_addlstring(&buffer, source, static_cast<size_t>(ms.sourceEnd - source));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, replaced);
    return 2;
}

// string.rep with a bounded result; upvalue 1 is the library's own rep.
int Rep(lua_State* state) {
    size_t length = 0;
    luaL_checklstring(state, 1, &length);
    const int count = luaL_checkint(state, 2);
    if (length == 0 || count <= 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    // Dividing avoids an overflow of count * length, and length is not 0 here. For 3 bytes the
    // limit is 1048576 / 3 = 349525 copies.
    luaL_argcheck(state, static_cast<size_t>(count) <= kMaxRepeatedBytes / length, 2, "result too long");
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// Expects the string table on top of the stack and leaves it there. The budget is a light
// userdata, so Lua does not own or free it.
void SetBoundedFunction(lua_State* state, const char* name, lua_CFunction function, ScriptRunBudget* budget) {
    lua_pushlightuserdata(state, budget);
    lua_pushcclosure(state, function, 1);
    lua_setfield(state, -2, name);
}

}  // namespace

// The table is changed in place, so s:find(...) reaches the new functions through the stock string
// metatable. The old rep is fetched before its field is overwritten and becomes the upvalue of
// Rep.
void Install(lua_State* state, ScriptRunBudget* budget) {
    lua_getfield(state, LUA_GLOBALSINDEX, "string");
    SetBoundedFunction(state, "find", Find, budget);
    SetBoundedFunction(state, "match", MatchFunction, budget);
    SetBoundedFunction(state, "gmatch", Gmatch, budget);
    SetBoundedFunction(state, "gsub", Gsub, budget);
    lua_getfield(state, -1, "rep");
    lua_pushcclosure(state, Rep, 1);
    lua_setfield(state, -2, "rep");
    lua_pop(state, 1);
}

}  // namespace bounded_strings
