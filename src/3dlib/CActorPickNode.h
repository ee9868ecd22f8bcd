#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>

// One rectangle that a drawn actor, ground item or ground skill registered
// for mouse picking.
struct PICK_ENTRY {
    float left = 0.0f;
    float top = 0.0f;
    float depth = 0.0f;  // screen depth plus the object's kind bias
    float right = 0.0f;
    float bottom = 0.0f;
    float depthAgain = 0.0f;  // the same value as depth
    int32_t id = 0;
    int32_t subject = 0;  // the registering object's own classification
    int32_t kind = 0;     // 0, 3 or 4; the game mode's input pass acts on it
    int32_t extra = 0;
};

// Widens (and heightens) a pick rectangle that is narrower than `minimum`
// pixels by half the shortfall, in whole pixels, on each side.
void GrowPickEntryToMinimum(PICK_ENTRY& entry, int32_t minimum);

// Enters `entry` into the root's tree for a drawn rectangle: left and right
// may come in either order, depthAgain takes the depth, and the rectangle is
// grown to `minimum` pixels (GrowPickEntryToMinimum).
void InsertPickEntry(PICK_ENTRY entry, int32_t minimum);

// A node of the screen-space tree of pick rectangles. The game mode builds
// the process-wide root (GetRoot) over the screen when it enters a map,
// clears it before each frame is drawn and when it leaves; the drawing code
// inserts one entry per pickable object; the input pass picks at the mouse.
// A build keeps the tree's nodes and entries for the next frame's inserts
// instead of freeing them, so that a frame allocates nothing once the tree
// has held its most entries.
//
// Children: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, split at
// (right / 2, bottom / 2).
class CActorPickNode {
public:
    CActorPickNode() = default;
    virtual ~CActorPickNode();

    CActorPickNode(const CActorPickNode&) = delete;
    CActorPickNode& operator=(const CActorPickNode&) = delete;

    // The tree every pickable object registers in.
    static CActorPickNode& GetRoot();

    // Clears the node, stores the rectangle and, while depth is above 0,
    // splits it into four children built with depth - 1.
    void Build(int32_t depth, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Appends the entry to the leaf its top-left corner falls in.
    void Insert(std::unique_ptr<PICK_ENTRY> entry);
    // The same with a copy of `entry`, in an entry the last build kept when
    // there is one.
    void Insert(const PICK_ENTRY& entry);
    // The entry with the largest positive depth + depthAgain whose rectangle
    // strictly contains (x, y); the earlier entry on a tie; null when none.
    const PICK_ENTRY* Pick(int32_t x, int32_t y) const;
    // Deletes the entries, the kept ones and the children.
    void Clear();

    // The child a point falls in.
    int32_t ChildIndexOf(int32_t x, int32_t y) const;
    static bool Contains(const PICK_ENTRY& entry, int32_t x, int32_t y);

    bool HasChildren() const { return m_children[0] != nullptr; }
    const std::list<std::unique_ptr<PICK_ENTRY>>& GetEntries() const { return m_entries; }
    const CActorPickNode* GetChild(int32_t index) const { return m_children[index].get(); }

private:
    using EntryList = std::list<std::unique_ptr<PICK_ENTRY>>;

    const PICK_ENTRY* PickInLeaf(int32_t x, int32_t y) const;
    // Build's work: this node's and its descendants' entries move to `kept`,
    // the children that the new shape still has are built again in place.
    void Rebuild(int32_t depth, int32_t left, int32_t top, int32_t right, int32_t bottom, EntryList& kept);
    // Moves the entries of this node and of its descendants to `kept`.
    void KeepEntries(EntryList& kept);
    CActorPickNode& LeafOf(const PICK_ENTRY& entry);

    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    std::array<std::unique_ptr<CActorPickNode>, 4> m_children;
    EntryList m_entries;
    // Entries of earlier builds, each reused by an insert through this node.
    EntryList m_keptEntries;
};
