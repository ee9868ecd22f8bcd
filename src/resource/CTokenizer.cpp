/*
 * Cuts text into tokens in one pass over the bytes. ReadLine fetches a line and hands it to Split,
 * which replaces the stored tokens; operator[] then reads them, so a token reference must not be
 * kept across the next Split.
 */
#include "resource/CTokenizer.h"

#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"

namespace {

// The C library's white space, decided on the byte itself so that no locale
// can make a byte of a double-byte character count as white space.
bool IsWhiteSpace(char character) {
    switch (character) {
        case ' ':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
            return true;
        default:
            return false;
    }
}

bool StartsComment(std::string_view line, size_t index) {
    return line[index] == '/' && index + 1 < line.size() && line[index + 1] == '/';
}

}  // namespace

void CTokenizer::ReadLine(std::istream& stream) {
    char line[kMaxLineLength + 1] = {};
    stream.getline(line, sizeof line);
    // The buffer converts as a C string, so a zero byte inside the line ends it here.
    Split(line);
}

void CTokenizer::Split(std::string_view line) {
    m_tokens.clear();
    std::string token;
    bool betweenTokens = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        if (betweenTokens) {
            if (IsWhiteSpace(character)) continue;
            // The first byte of the next token.
            betweenTokens = false;
            token.clear();
        }
        // Returning skips the push after the loop: "a b//c" yields only "a", while "a b //c"
        // yields both.
        if (StartsComment(line, i)) return;
        if (IsWhiteSpace(character)) {
            // At index 0 the token is still empty, so leading white space adds none.
            if (i != 0) m_tokens.push_back(token);
            betweenTokens = true;
        } else if (token.size() < kMaxTokenLength) {
            token.push_back(character);
        }
    }
    if (!line.empty() && !betweenTokens) m_tokens.push_back(token);
}

const std::string& CTokenizer::operator[](int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_tokens.size()) return m_tokens[index];
    ErrorMsg("Error in CTokenizer :: operator []", platform::MB_OK);
    for (const std::string& token : m_tokens) ErrorMsg(token, platform::MB_OK);
    // Static, so that the returned reference outlives the call.
    static const std::string noToken;
    return noToken;
}
