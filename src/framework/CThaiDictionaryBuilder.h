#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

// Builds dictionary files for CThaiWordBreak: words go into a character
// trie, which is written in the dictionary's format (runs of two or more
// nodes without siblings as chains) behind the 280-byte header. The client
// never runs it; it serves tools and tests.
class CThaiDictionaryBuilder {
public:
    CThaiDictionaryBuilder();
    ~CThaiDictionaryBuilder();

    // Adds a word; false for an empty word or one with a byte below 0x20,
    // which the format cannot hold. Adding a word twice keeps one.
    bool AddWord(std::string_view word);

    uint32_t GetWordCount() const { return m_wordCount; }
    uint32_t GetNodeCount() const { return m_nodeCount; }

    // Header and data of the dictionary file; empty when the data would pass
    // the format's 22-bit offsets.
    std::vector<uint8_t> Build() const;
    // Appends Build() to a file (a game path); false when nothing was
    // written completely.
    bool AppendToFile(std::string_view gamePath) const;

private:
    struct Node {
        bool wordEnd = false;
        std::map<uint8_t, std::unique_ptr<Node>> children;
    };

    class Writer;

    std::unique_ptr<Node> m_root;
    uint32_t m_wordCount = 0;
    uint32_t m_nodeCount = 0;
};
