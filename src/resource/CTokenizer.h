#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The program's line tokenizer: splits one line of text into tokens at white
// space and drops a "//" comment. Bytes 0x80-0xFF never count as white
// space, so double-byte characters stay inside their token.
class CTokenizer {
public:
    static constexpr size_t kMaxLineLength = 1023;
    static constexpr size_t kMaxTokenLength = 1023;

    // Reads the next line of `stream` and splits it. A line longer than
    // kMaxLineLength fails the stream after its first kMaxLineLength bytes,
    // which are still split.
    void ReadLine(std::istream& stream);

    // Replaces the tokens with those of `line`. A "//" ends the line and drops
    // the token it stands in; longer tokens keep their first kMaxTokenLength
    // bytes.
    void Split(std::string_view line);

    size_t GetTokenCount() const { return m_tokens.size(); }

    // Token `index`. For an index without a token it shows "Error in
    // CTokenizer :: operator []" and then each token of the line in an
    // "Error" box, and answers an empty token.
    const std::string& operator[](int index) const;

private:
    std::vector<std::string> m_tokens;
};
