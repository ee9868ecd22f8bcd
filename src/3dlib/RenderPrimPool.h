#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// A pool of render primitive records that lives as long as the renderer. The
// records lie in large blocks that never move, so a record stays at its
// address for the pool's life; the cursor goes back to the first record
// every frame and the records are lent again, keeping their fields.
template <typename Record>
class RenderPrimPool {
public:
    explicit RenderPrimPool(std::size_t initialSize) {
        AddBlock(initialSize > 0 ? initialSize : 1);
        StartBlock(0);
    }

    // The next record. When every record is lent, a new block as large as the
    // whole pool so far is added.
    Record* Take() {
        if (m_next == m_blockEnd) NextBlock();
        return m_next++;
    }

    // The next `count` records, one after the other in one block. When the
    // block being lent has too few left, the lending moves on to the next
    // block large enough; the records it passes over stay unused this frame.
    Record* TakeRun(std::size_t count) {
        while (static_cast<std::size_t>(m_blockEnd - m_next) < count) NextBlock();
        Record* run = m_next;
        m_next += count;
        return run;
    }

    // Hands back the last `count` records of the run taken last (at most its
    // length), unused: the next take lends them again.
    void GiveBack(std::size_t count) { m_next -= count; }

    // Lends the records again from the first one.
    void Rewind() { StartBlock(0); }

    // Calls `visit` with every record lent since the last rewind, in the order
    // lent, and with those that a run passed over.
    template <typename Visit>
    void ForEachLent(Visit visit) {
        for (std::size_t block = 0; block <= m_block; ++block) {
            Record* records = m_blocks[block].records.get();
            const std::size_t count =
                block < m_block ? m_blocks[block].size : static_cast<std::size_t>(m_next - records);
            for (std::size_t i = 0; i < count; ++i) visit(records[i]);
        }
    }

private:
    struct Block {
        std::unique_ptr<Record[]> records;
        std::size_t size = 0;
    };

    void AddBlock(std::size_t size) {
        m_blocks.push_back(Block{std::make_unique<Record[]>(size), size});
        m_recordCount += size;
    }

    void NextBlock() {
        if (m_block + 1 == m_blocks.size()) AddBlock(m_recordCount);
        StartBlock(m_block + 1);
    }

    void StartBlock(std::size_t block) {
        m_block = block;
        m_next = m_blocks[block].records.get();
        m_blockEnd = m_next + m_blocks[block].size;
    }

    std::vector<Block> m_blocks;
    std::size_t m_recordCount = 0;
    std::size_t m_block = 0;       // the block of the next record
    Record* m_next = nullptr;      // the next record within that block
    Record* m_blockEnd = nullptr;  // the end of that block
};
