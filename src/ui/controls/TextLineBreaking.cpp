/*
 * Cuts text into lines by counting bytes, in a plain and an item-aware form. Both walk a cursor
 * over whole characters and remember the last place after a run of blanks as the break candidate;
 * when the line reaches the budget it ends at the candidate, or at the cursor when there is none.
 * The cursor is not moved back, so the bytes past the candidate already belong to the next line.
 * Once all lines are cut, a second pass repeats the font code in front of the later ones.
 */
#include "ui/controls/TextLineBreaking.h"

#include <cstring>
#include <string_view>

#include "3dlib/TextDrawing.h"
#include "data/ItemRecord.h"
#include "ui/WindowTextScan.h"

namespace {

constexpr std::string_view kItemIdMarker = "^nItemID^";
// Nine decimal digits give at most 999999999, so the item id always fits in an int32_t.
constexpr size_t kItemIdRunMax = 9;
constexpr size_t kFontCodeLength = 3;
constexpr size_t kColorCodeLength = 7;

bool IsBlank(char byte) { return byte == ' '; }

// The text's font-switch code, empty when charset tags are off or there is none.
std::string FontCodeOf(std::string_view text) {
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t position = FindCharsetCode(text.data(), length);
    if (position >= length) return {};
    return std::string(text.substr(static_cast<size_t>(position), kFontCodeLength));
}

// Puts the font code in front of every line from `first` on, after a leading
// colour code when `afterColorCode` is set and the line starts with one.
void RepeatFontCode(std::vector<std::string>& lines, size_t first, const std::string& code,
                    bool afterColorCode) {
    // The code goes in after the cutting and is not counted, so a line can exceed the budget by
    // its three bytes.
    if (code.empty()) return;
    for (size_t i = first; i < lines.size(); ++i) {
        std::string& line = lines[i];
        // With the code "|00", the line "^FF0000name" becomes "^FF0000|00name".
        const bool colorFirst = afterColorCode && IsColorCode(line.data(), line.data() + line.size());
        line.insert(colorFirst ? kColorCodeLength : 0, code);
    }
}

bool IsHexRunChar(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

// The state of the item-aware breaker: the text, the line being built and its
// break candidate, and the bytes of the line that do not count (colour codes).
class ItemTagBreaker {
public:
    // The text is a view and the lines are a reference, so both must outlive the breaker.
    ItemTagBreaker(std::string_view text, std::vector<std::string>& lines, int32_t budget, bool crFlag)
        : m_text(text), m_lines(lines), m_budget(budget), m_crFlag(crFlag) {}

    void Run() {
        while (m_cursor < m_text.size()) {
            // A taker that matches moves the cursor itself, and the loop then tries all of them
            // again at the new place. Only when none matches is an ordinary character stepped, so
            // each pass advances.
            if (TakeCarriageReturn() || TakeColorCode() || TakeItemIdTag() || TakeLineFeed()) continue;
            KeepBracketSpanWhole();
            StepCharacter();
        }
        // A text that ends exactly at a line end leaves nothing over and adds no empty line.
        if (m_lineStart < m_text.size()) m_lines.push_back(std::string(m_text.substr(m_lineStart)));
    }

private:
    char At(size_t position) const { return m_text[position]; }

    // Leaves the cursor alone: `nextStart` lies before it when a line breaks at the candidate.
    void EndLineAt(size_t lineEnd, size_t nextStart) {
        m_lines.push_back(std::string(m_text.substr(m_lineStart, lineEnd - m_lineStart)));
        m_lineStart = nextStart;
        m_candidate = nextStart;
        m_uncounted = 0;
        m_uncountedAtCandidate = 0;
    }

    bool TakeCarriageReturn() {
        if (!m_crFlag || At(m_cursor) != '\r') return false;
        const size_t lineEnd = m_cursor;
        ++m_cursor;
        while (m_cursor < m_text.size() && At(m_cursor) == '\n') ++m_cursor;
        EndLineAt(lineEnd, m_cursor);
        return true;
    }

    bool TakeColorCode() {
        const char* position = m_text.data() + m_cursor;
        if (!IsColorCode(position, m_text.data() + m_text.size())) return false;
        m_cursor += kColorCodeLength;
        m_uncounted += kColorCodeLength;
        return true;
    }

    bool TakeItemIdTag() {
        int32_t length = 0;
        int32_t itemId = 0;
        const char* position = m_text.data() + m_cursor;
        if (!FindItemIdTag(position, m_text.data() + m_text.size(), length, itemId)) return false;
        const size_t markerEnd = m_cursor + static_cast<size_t>(length);
        // The text before the marker becomes a line even when it is empty, and the marker itself
        // goes into no line.
        EndLineAt(m_cursor, markerEnd);
        // An id of 0 adds no name line. A name is pushed as it is, without being measured against
        // the budget.
        if (itemId != 0) {
            ITEM_RECORD record;
            record.m_idText = std::to_string(itemId);
            std::string name;
            record.CopyName(name);
            m_lines.push_back(std::move(name));
        }
        m_cursor = markerEnd;
        return true;
    }

    bool TakeLineFeed() {
        if (At(m_cursor) != '\n') return false;
        ++m_cursor;
        EndLineAt(m_cursor, m_cursor);
        return true;
    }

    // Cannot go below zero, as `m_uncounted` covers only codes between the line start and the
    // cursor. After "^FF0000ab" the count is 9 - 7 = 2.
    size_t CountedBytes(size_t position) const { return position - m_lineStart - m_uncounted; }

    // A "[...]" span that would end past the budget but is shorter than a
    // line moves to the next line whole.
    void KeepBracketSpanWhole() {
        // At the line start a move would only add an empty line.
        if (At(m_cursor) != '[' || m_cursor == m_lineStart || m_budget <= 0) return;
        const size_t spanEnd = NextClosingBracket(m_cursor);
        if (spanEnd >= m_text.size()) return;
        const size_t spanLength = spanEnd + 1 - m_cursor;
        const size_t budget = static_cast<size_t>(m_budget);
        // With a budget of 20 and 15 bytes counted, a span of 12 would reach 27 and moves down.
        // Colour codes inside the span do count in its length.
        if (CountedBytes(m_cursor) + spanLength > budget && spanLength < budget)
            EndLineAt(m_cursor, m_cursor);
    }

    // The first ']' at or after `from` (the text size when there is none).
    // The answer is kept, so that a text of many '[' is scanned once.
    size_t NextClosingBracket(size_t from) {
        // The cursor only moves forward, so a kept answer at or after `from` is still the first
        // one. The text size is kept the same way when no bracket is left.
        if (m_closingBracket == kUnknown || m_closingBracket < from) {
            m_closingBracket = from;
            while (m_closingBracket < m_text.size() && At(m_closingBracket) != ']')
                m_closingBracket = NextLanguageChar(m_text, m_closingBracket);
        }
        return m_closingBracket;
    }

    void StepCharacter() {
        m_cursor = NextLanguageChar(m_text, m_cursor);
        // The run is taken whole, so it stays at the end of its line and the next line starts with
        // the character after it.
        if (m_cursor < m_text.size() && (IsBlank(At(m_cursor)) || At(m_cursor) == ']')) {
            while (m_cursor < m_text.size() && (IsBlank(At(m_cursor)) || At(m_cursor) == ']')) ++m_cursor;
            m_candidate = m_cursor;
            m_uncountedAtCandidate = m_uncounted;
        }
        // Compared as signed numbers, so a budget of 0 or less ends a line at every step.
        if (static_cast<int64_t>(CountedBytes(m_cursor)) < m_budget) return;
        if (m_candidate > m_lineStart) {
            // Has to be read before EndLineAt, which zeroes both counters. Codes between the
            // candidate and the cursor now lie in the new line and must stay uncounted there.
            const size_t uncountedAfter = m_uncounted - m_uncountedAtCandidate;
            EndLineAt(m_candidate, m_candidate);
            m_uncounted = uncountedAfter;
        } else {
            EndLineAt(m_cursor, m_cursor);
        }
    }

    std::string_view m_text;
    std::vector<std::string>& m_lines;
    int32_t m_budget;
    bool m_crFlag;
    size_t m_cursor = 0;
    size_t m_lineStart = 0;
    size_t m_candidate = 0;
    size_t m_uncounted = 0;
    size_t m_uncountedAtCandidate = 0;
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    size_t m_closingBracket = kUnknown;
};

}  // namespace

void WrapTextToLines(const char* text, std::vector<std::string>& lines, int32_t budget) {
    if (text == nullptr) return;
    const std::string_view all(text);
    // `lines` may already hold other text; the font code must not be added to those entries.
    const size_t firstLine = lines.size();
    size_t lineStart = 0;
    size_t candidate = 0;
    size_t cursor = 0;
    while (cursor < all.size()) {
        cursor = NextLanguageChar(all, cursor);
        if (cursor < all.size() && IsBlank(all[cursor])) {
            while (cursor < all.size() && IsBlank(all[cursor])) ++cursor;
            candidate = cursor;
        }
        const bool atLineFeed = cursor < all.size() && all[cursor] == '\n';
        // With a budget of 7, "aaaa bbbb" reaches it at byte 7 and breaks after the blank at 5,
        // giving "aaaa " and "bbbb".
        if (!atLineFeed && static_cast<int64_t>(cursor - lineStart) < budget) continue;
        // At a line feed the next line starts with it; the next step moves
        // the cursor over it, so every line feed starts a line of its own.
        if (atLineFeed) candidate = cursor;
        const size_t lineEnd = (candidate > lineStart) ? candidate : cursor;
        lines.push_back(std::string(all.substr(lineStart, lineEnd - lineStart)));
        lineStart = lineEnd;
        candidate = lineEnd;
    }
    if (lineStart < all.size()) lines.push_back(std::string(all.substr(lineStart)));
    RepeatFontCode(lines, firstLine + 1, FontCodeOf(all), false);
}

void WrapItemTagTextToLines(const char* text, std::vector<std::string>& lines, int32_t budget, bool crFlag) {
    if (text == nullptr) return;
    const std::string_view all(text);
    const size_t firstLine = lines.size();
    ItemTagBreaker(all, lines, budget, crFlag).Run();
    RepeatFontCode(lines, firstLine + 1, FontCodeOf(all), true);
}

bool IsColorCode(const char* position, const char* end) { return IsColourCode(position, end); }

bool FindItemIdTag(const char* position, const char* end, int32_t& length, int32_t& itemId) {
    if (position == nullptr || end == nullptr || position >= end) return false;
    const size_t available = static_cast<size_t>(end - position);
    // The length is tested first, so that memcmp does not read past `end`.
    if (available < kItemIdMarker.size() ||
        std::memcmp(position, kItemIdMarker.data(), kItemIdMarker.size()) != 0)
        return false;
    const char* run = position + kItemIdMarker.size();
    size_t runLength = 0;
    while (runLength < kItemIdRunMax && run + runLength < end && IsHexRunChar(run[runLength])) ++runLength;
    if (runLength == 0) return false;
    int32_t value = 0;
    // Stops at the first letter, though the length covers the whole run: "^nItemID^501A" gives
    // length 13 and id 501, while "^nItemID^A5" gives length 11 and id 0.
    for (size_t i = 0; i < runLength && run[i] >= '0' && run[i] <= '9'; ++i)
        value = value * 10 + (run[i] - '0');
    length = static_cast<int32_t>(kItemIdMarker.size() + runLength);
    itemId = value;
    return true;
}
