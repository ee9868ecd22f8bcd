/*
 * Keeps the screen rectangles that drawing registers and finds the one under the mouse through a
 * tree of quarter splits. Entries live in leaves, chosen by their top-left corner alone, so a
 * rectangle may reach into areas that other leaves cover. Build must run before the frame's
 * inserts, since it empties the leaves into the kept list of the node it is called on. Insert by
 * copy draws from that same list, so both calls belong on the same node.
 */
#include "3dlib/CActorPickNode.h"

#include <algorithm>
#include <memory>
#include <utility>

CActorPickNode::~CActorPickNode() { Clear(); }

CActorPickNode& CActorPickNode::GetRoot() {
    static CActorPickNode root;
    return root;
}

void GrowPickEntryToMinimum(PICK_ENTRY& entry, int32_t minimum) {
    // The size is cut to whole pixels before the comparison, and an odd shortfall loses its last
    // pixel: width 5 with minimum 10 grows by 2 on each side and ends at 9.
    const auto width = static_cast<int32_t>(entry.right - entry.left);
    if (width < minimum) {
        const auto grow = static_cast<float>((minimum - width) / 2);
        entry.left -= grow;
        entry.right += grow;
    }
    const auto height = static_cast<int32_t>(entry.bottom - entry.top);
    if (height < minimum) {
        const auto grow = static_cast<float>((minimum - height) / 2);
        entry.top -= grow;
        entry.bottom += grow;
    }
}

void InsertPickEntry(PICK_ENTRY entry, int32_t minimum) {
    const float left = entry.left;
    entry.left = std::min(left, entry.right);
    entry.right = std::max(left, entry.right);
    entry.depthAgain = entry.depth;
    GrowPickEntryToMinimum(entry, minimum);
    CActorPickNode::GetRoot().Insert(entry);
}

void CActorPickNode::Build(int32_t depth, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Rebuild(depth, left, top, right, bottom, m_keptEntries);
}

void CActorPickNode::Rebuild(int32_t depth, int32_t left, int32_t top, int32_t right, int32_t bottom,
                             EntryList& kept) {
    // Splicing moves list nodes without allocating or copying, so the entries survive the change
    // of shape and can be filled again.
    kept.splice(kept.end(), m_entries);
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    if (depth <= 0) {
        // A shallower build drops the children below this level, so their entries must be rescued
        // before reset destroys them.
        for (std::unique_ptr<CActorPickNode>& child : m_children) {
            if (child == nullptr) continue;
            child->KeepEntries(kept);
            child.reset();
        }
        return;
    }
    // ChildIndexOf repeats this split, and the two must agree, or lookups would go to a different
    // child than the one built for the point.
    const int32_t sx = right / 2;
    const int32_t sy = bottom / 2;
    const int32_t rects[4][4] = {{left, top, sx, sy},
                                 {sx + 1, top, right, sy},
                                 {sx + 1, sy + 1, right, bottom},
                                 {left, sy + 1, sx, bottom}};
    for (int32_t i = 0; i < 4; ++i) {
        if (m_children[i] == nullptr) m_children[i] = std::make_unique<CActorPickNode>();
        m_children[i]->Rebuild(depth - 1, rects[i][0], rects[i][1], rects[i][2], rects[i][3], kept);
    }
}

void CActorPickNode::KeepEntries(EntryList& kept) {
    kept.splice(kept.end(), m_entries);
    kept.splice(kept.end(), m_keptEntries);
    for (std::unique_ptr<CActorPickNode>& child : m_children) {
        if (child != nullptr) child->KeepEntries(kept);
    }
}

int32_t CActorPickNode::ChildIndexOf(int32_t x, int32_t y) const {
    const bool right = x > m_right / 2;
    const bool lower = y > m_bottom / 2;
    if (right) return lower ? 2 : 1;
    return lower ? 3 : 0;
}

bool CActorPickNode::Contains(const PICK_ENTRY& entry, int32_t x, int32_t y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    return entry.left < fx && fx < entry.right && entry.top < fy && fy < entry.bottom;
}

CActorPickNode& CActorPickNode::LeafOf(const PICK_ENTRY& entry) {
    CActorPickNode* node = this;
    // The corner is truncated toward zero as the screen coordinates are.
    const int32_t x = static_cast<int32_t>(entry.left);
    const int32_t y = static_cast<int32_t>(entry.top);
    while (node->HasChildren()) node = node->m_children[node->ChildIndexOf(x, y)].get();
    return *node;
}

void CActorPickNode::Insert(std::unique_ptr<PICK_ENTRY> entry) {
    if (entry == nullptr) return;
    LeafOf(*entry).m_entries.push_back(std::move(entry));
}

void CActorPickNode::Insert(const PICK_ENTRY& entry) {
    EntryList& leafEntries = LeafOf(entry).m_entries;
    if (m_keptEntries.empty()) {
        leafEntries.push_back(std::make_unique<PICK_ENTRY>(entry));
        return;
    }
    // The oldest kept entry moves to the leaf together with its list node and is then overwritten
    // completely, so nothing of its former contents remains.
    leafEntries.splice(leafEntries.end(), m_keptEntries, m_keptEntries.begin());
    *leafEntries.back() = entry;
}

const PICK_ENTRY* CActorPickNode::Pick(int32_t x, int32_t y) const {
    if (!HasChildren()) return PickInLeaf(x, y);
    const int32_t first = ChildIndexOf(x, y);
    // The point's own quarter is tried first, then the others, because a rectangle is stored by
    // its corner and may cover a point in another quarter. The first child with a hit ends the
    // search, so depths are compared within one leaf.
    if (const PICK_ENTRY* found = m_children[first]->Pick(x, y)) return found;
    for (int32_t i = 0; i < 4; ++i) {
        if (i == first) continue;
        if (const PICK_ENTRY* found = m_children[i]->Pick(x, y)) return found;
    }
    return nullptr;
}

const PICK_ENTRY* CActorPickNode::PickInLeaf(int32_t x, int32_t y) const {
    const PICK_ENTRY* best = nullptr;
    // Starting from 0 means that an entry whose sum is 0 or negative is not picked.
    float bestSum = 0.0f;
    for (const std::unique_ptr<PICK_ENTRY>& entry : m_entries) {
        if (!Contains(*entry, x, y)) continue;
        const float sum = entry->depth + entry->depthAgain;
        if (sum > bestSum) {
            best = entry.get();
            bestSum = sum;
        }
    }
    return best;
}

void CActorPickNode::Clear() {
    m_entries.clear();
    m_keptEntries.clear();
    for (std::unique_ptr<CActorPickNode>& child : m_children) child.reset();
}
