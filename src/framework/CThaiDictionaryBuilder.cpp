/*
 * Collects words in a character trie and turns it into the file layout that CThaiWordBreak reads.
 * AddWord grows the trie and keeps the word and node counts; Build has a Writer lay the trie out
 * and puts a header holding those counts in front. Build leaves the trie as it is, so more words
 * can be added and the file built again. AppendToFile sends the same bytes to the platform's file
 * system.
 */
#include "framework/CThaiDictionaryBuilder.h"

#include <memory>
#include <utility>

#include "framework/CThaiWordBreak.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace {

constexpr size_t kMaxOffset = 0x3FFFFF;  // 22 bits
constexpr size_t kMaxChain = 0x1F;       // a chain's count byte stays below 0x20
constexpr uint8_t kListWordEnd = 0x80;
constexpr uint8_t kListTerminator = 0x40;
constexpr uint8_t kChainWordEnd = 0x2;
constexpr uint8_t kChainHasChildren = 0x4;

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

// Writes the trie into the data bytes; each node's child list follows the
// node directly, its entries filled in once the children are placed.
class CThaiDictionaryBuilder::Writer {
public:
    // Entries are reached by index, because WriteNode grows m_data and may move its storage. The
    // single word "AB" gives 00 00 04 40 02 41 42 02: an entry pointing to offset 4, the
    // terminator, then a chain of two characters with the word-end flag after B.
    bool WriteList(const Node& owner) {
        const size_t list = m_data.size();
        const uint8_t ownerFlag = owner.wordEnd ? kListWordEnd : 0;
        m_data.resize(list + 3 * owner.children.size() + 1);
        m_data.back() = kListTerminator | ownerFlag;
        size_t entry = list;
        for (const auto& [character, child] : owner.children) {
            const size_t node = m_data.size();
            // A larger offset would spill into bits 6 and 7, which mark the terminator and the
            // word end.
            if (node > kMaxOffset || !WriteNode(character, *child)) return false;
            m_data[entry] = static_cast<uint8_t>(ownerFlag | (node >> 16));
            m_data[entry + 1] = static_cast<uint8_t>(node >> 8);
            m_data[entry + 2] = static_cast<uint8_t>(node);
            entry += 3;
        }
        return m_data.size() <= kMaxOffset + 1;
    }

    std::vector<uint8_t>& Data() { return m_data; }

private:
    bool WriteNode(uint8_t character, const Node& node) {
        // A leaf comes here too; its empty list is the lone terminator 0xC0.
        if (node.children.size() != 1) {
            m_data.push_back(character);
            return WriteList(node);
        }
        // A run of nodes without siblings becomes one chain.
        std::vector<std::pair<uint8_t, const Node*>> chain{{character, &node}};
        // A longer run stops at 31 characters; the last of them gets a list of one entry, whose
        // node continues the run.
        while (chain.size() < kMaxChain && chain.back().second->children.size() == 1) {
            const auto& only = *chain.back().second->children.begin();
            chain.emplace_back(only.first, only.second.get());
        }
        m_data.push_back(static_cast<uint8_t>(chain.size()));
        for (size_t i = 0; i < chain.size(); ++i) {
            const Node& link = *chain[i].second;
            const bool last = i + 1 == chain.size();
            uint8_t flag = link.wordEnd ? kChainWordEnd : 0;
            if (last && !link.children.empty()) flag |= kChainHasChildren;
            m_data.push_back(chain[i].first);
            if (flag != 0) m_data.push_back(flag);
        }
        const Node& end = *chain.back().second;
        return end.children.empty() || WriteList(end);
    }

    std::vector<uint8_t> m_data;
};

CThaiDictionaryBuilder::CThaiDictionaryBuilder() : m_root(std::make_unique<Node>()) {}

CThaiDictionaryBuilder::~CThaiDictionaryBuilder() = default;

bool CThaiDictionaryBuilder::AddWord(std::string_view word) {
    if (word.empty()) return false;
    // All bytes are checked before the trie is touched, so a rejected word leaves no partial
    // branch.
    for (const char c : word) {
        if (static_cast<uint8_t>(c) < 0x20) return false;
    }
    Node* node = m_root.get();
    for (const char c : word) {
        std::unique_ptr<Node>& child = node->children[static_cast<uint8_t>(c)];
        if (!child) {
            child = std::make_unique<Node>();
            ++m_nodeCount;
        }
        node = child.get();
    }
    if (!node->wordEnd) {
        node->wordEnd = true;
        ++m_wordCount;
    }
    return true;
}

std::vector<uint8_t> CThaiDictionaryBuilder::Build() const {
    Writer writer;
    // An empty trie still yields the terminator 0x40, so no data here means only that the offsets
    // ran out.
    if (!writer.WriteList(*m_root)) return {};
    const std::vector<uint8_t>& data = writer.Data();

    std::vector<uint8_t> file(CThaiWordBreak::kHeaderSize, 0);
    file[256] = 0xFF;  // 767, little-endian
    file[257] = 0x02;
    file[258] = 2;
    PutLittleEndian32(file, 260, m_wordCount);
    PutLittleEndian32(file, 264, m_nodeCount);
    // CThaiWordBreak rejects a file whose check value differs from this sum; for "AB" alone it is
    // 2 + 2 * 1 = 4.
    PutLittleEndian32(file, 268, m_nodeCount + 2 * m_wordCount);
    PutLittleEndian32(file, 272, static_cast<uint32_t>(data.size()));
    file[276] = 1;
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

bool CThaiDictionaryBuilder::AppendToFile(std::string_view gamePath) const {
    const std::vector<uint8_t> bytes = Build();
    if (bytes.empty()) return false;
    const std::unique_ptr<platform::HostFile> file =
        platform::GetFileSystem().Open(gamePath, platform::FileMode::Append);
    return file && file->Write(bytes.data(), bytes.size()) == bytes.size() && file->Flush();
}
