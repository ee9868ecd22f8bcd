/*
 * Turns a text of one-line statements into action records and a few display settings, then answers
 * questions about them by action number. Load copies the file into memory and passes one tokenised
 * line at a time to ReadStatement, which stores settings itself and hands action lines to
 * ReadAction. The index of the current rsx name travels through these calls by reference, so the
 * order of lines decides which name an action gets. Queries check their ranges and fall back to
 * default values, so callers may ask for any action number.
 */
#include "resource/CRmaRes.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <sstream>

#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"
#include "resource/CFile.h"
#include "resource/CResourceCache.h"
#include "resource/CTokenizer.h"

namespace {

// The one prototype the cache clones.
CRmaRes g_rmaPrototype;

// The leading decimal integer of a token ("12abc" is 12, "abc" is 0), held to
// the 32-bit range like the C library's conversion.
int32_t TokenToInt(const std::string& token) {
    size_t position = 0;
    bool negative = false;
    if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
        negative = token[position] == '-';
        ++position;
    }
    int64_t value = 0;
    // One above the largest int32_t, because the negative side reaches 2147483648. Holding the
    // value here at each digit also keeps the 64-bit product from overflowing: "99999999999" ends
    // as 2147483647, and with a minus sign as -2147483648.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; position < token.size() && token[position] >= '0' && token[position] <= '9'; ++position) {
        value = std::min(value * 10 + (token[position] - '0'), kLimit);
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min(value, kLimit - 1));
}

// The leading decimal fraction of a token ("0.5x" is 0.5), 0 when there is
// none. Read without the C locale, whose decimal point may differ.
float TokenToFloat(const std::string& token) {
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // std::from_chars takes a leading minus but refuses a plus, so "+0.5" would otherwise read as
    // 0.
    if (first != last && *first == '+') ++first;
    double value = 0;
    const std::from_chars_result result = std::from_chars(first, last, value);
    if (result.ec != std::errc()) return 0.0f;
    return static_cast<float>(value);
}

}  // namespace

std::unique_ptr<CRes> CRmaRes::Clone() { return std::make_unique<CRmaRes>(); }

bool CRmaRes::Load(const std::string& name) {
    CFile file;
    if (!file.Open(name, CFile::kModeRead)) return false;
    const uint8_t* image = file.Advance(file.GetSize());
    // The bytes are copied before the file closes. A null image gives an empty text.
    std::string text(reinterpret_cast<const char*>(image), image != nullptr ? file.GetSize() : 0);
    file.Close();
    // The text ends at its first zero byte, as a zero-terminated buffer would.
    text.resize(std::strlen(text.c_str()));

    std::istringstream stream(text);
    CTokenizer tokens;
    // Stays -1 until the first "#rsxname"; actions defined before it store -1 and have no name.
    int32_t rsxIndex = -1;
    while (!stream.fail()) {
        tokens.ReadLine(stream);
        // A blank line must stop here, or ReadStatement would report it as a syntax error.
        if (tokens.GetTokenCount() == 0 || tokens[0].empty()) continue;
        ReadStatement(tokens, rsxIndex);
    }
    return true;
}

// Needs a non-empty first token. A setting given twice keeps its last value.
void CRmaRes::ReadStatement(const CTokenizer& tokens, int32_t& rsxIndex) {
    const std::string& key = tokens[0];
    if (key == "#rsxname") {
        ++rsxIndex;
        m_rsxNames.resize(static_cast<size_t>(rsxIndex) + 1);
        m_rsxNames[rsxIndex] = tokens[1];
    } else if (key == "#action") {
        ReadAction(tokens, rsxIndex);
    } else if (key == "#interiorzoom") {
        m_interiorZoom = TokenToFloat(tokens[1]);
    } else if (key == "#interioroffsetx") {
        m_interiorOffsetX = TokenToInt(tokens[1]);
    } else if (key == "#interioroffsety") {
        m_interiorOffsetY = TokenToInt(tokens[1]);
    } else if (key == "#interiorframes") {
        m_interiorFrames[0] = TokenToInt(tokens[1]);
        m_interiorFrames[1] = TokenToInt(tokens[2]);
    } else if (key == "#shadowzoom") {
        m_shadowZoom = TokenToFloat(tokens[1]);
    } else {
        ErrorMsg("Syntax Error in Rma", platform::MB_OK);
    }
}

void CRmaRes::ReadAction(const CTokenizer& tokens, int32_t rsxIndex) {
    const int32_t action = TokenToInt(tokens[1]);
    // A number that cannot index the action list is a syntax error.
    if (action < 0 || action > kMaxActionNumber) {
        ErrorMsg("Syntax Error in Rma", platform::MB_OK);
        return;
    }
    const size_t index = static_cast<size_t>(action);
    if (index >= m_actionEntries.size()) {
        // Both lists grow together because they share the action number as index. A first "#action
        // 5" makes six entries, and 0 to 4 keep param2 at -1, so they count as undefined.
        m_actionEntries.resize(index + 1);
        m_actionRsxIndex.resize(index + 1, 0);
    }
    RmaAction& entry = m_actionEntries[index];
    // A repeated action is reported, yet the later line still overwrites the earlier values.
    if (entry.param2 != -1) ErrorMsg("중복되는 액션이 있음", platform::MB_OK);

    entry.param1 = TokenToInt(tokens[2]);
    entry.param2 = TokenToInt(tokens[3]);
    entry.param3 = TokenToInt(tokens[4]);
    // Extra values start at the sixth token: "#action 3 1 2 4 7 8" stores 7 and 8. A repeated
    // action without extras keeps the earlier ones.
    if (tokens.GetTokenCount() >= 6) {
        entry.extraValues.clear();
        for (size_t i = 5; i < tokens.GetTokenCount(); ++i) {
            entry.extraValues.push_back(TokenToInt(tokens[static_cast<int>(i)]));
        }
    }
    m_actionRsxIndex[index] = rsxIndex;
}

void CRmaRes::Reset() {
    m_actionEntries.clear();
    m_rsxNames.clear();
    m_actionRsxIndex.clear();
}

bool CRmaRes::IsActionDefined(int32_t action) const {
    return action >= 0 && static_cast<size_t>(action) < m_actionEntries.size() &&
           m_actionEntries[action].param2 != -1;
}

int32_t CRmaRes::GetFirstExtraValue(int32_t action) const {
    const std::vector<int32_t>& values = GetAction(action).extraValues;
    return values.empty() ? -1 : values.front();
}

bool CRmaRes::HasExtraValue(int32_t action, int32_t value) const {
    const std::vector<int32_t>& values = GetAction(action).extraValues;
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The reference points into the name list, so it must not be kept across Reset.
const std::string& CRmaRes::GetRsxName(int32_t action) const {
    static const std::string noName;
    if (action < 0 || static_cast<size_t>(action) >= m_actionRsxIndex.size()) return noName;
    const int32_t rsxIndex = m_actionRsxIndex[action];
    if (rsxIndex < 0 || static_cast<size_t>(rsxIndex) >= m_rsxNames.size()) return noName;
    return m_rsxNames[rsxIndex];
}

// One shared default entry answers for numbers outside the list, so the getters need no range
// check of their own.
const RmaAction& CRmaRes::GetAction(int32_t action) const {
    static const RmaAction undefined;
    if (action < 0 || static_cast<size_t>(action) >= m_actionEntries.size()) return undefined;
    return m_actionEntries[action];
}

void RegisterRmaResType(CResourceCache& cache) { cache.RegisterType("rma", "model\\", &g_rmaPrototype); }
