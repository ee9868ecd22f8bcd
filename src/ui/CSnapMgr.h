#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class UIWindow;

// One window taking part in docking, with the windows docked to each of its
// four edges. Side k's list holds the windows touching this window's edge k
// (0 left, 1 top, 2 right, 3 bottom); when R is in list k of S, S is in the
// opposite list of R.
class SnapObject {
public:
    static constexpr int32_t kLeft = 0;
    static constexpr int32_t kTop = 1;
    static constexpr int32_t kRight = 2;
    static constexpr int32_t kBottom = 3;
    static constexpr int32_t kNoSide = -1;
    static int32_t Opposite(int32_t side);

    explicit SnapObject(UIWindow* window) : m_window(window) {}
    virtual ~SnapObject() = default;
    SnapObject(const SnapObject&) = delete;
    SnapObject& operator=(const SnapObject&) = delete;

    // The edge of this window that `other` touches: the edges coincide to the
    // pixel and the windows overlap along them (a shared corner counts);
    // kNoSide otherwise.
    int32_t GetTouchingSide(const SnapObject& other) const;
    // Takes the first occurrence of `other` out of each side list.
    void RemoveLink(const SnapObject* other);
    // Searches through the links, marking what it passes; the caller clears
    // the marks first. Reaches counts this object itself, IsConnectedTo not.
    bool Reaches(const SnapObject* target);
    bool IsConnectedTo(const SnapObject* target);
    // Whether `target` is this object or lies above it through top links only.
    // `maxSteps` bounds the walk by the number of registered windows.
    bool ReachesUpward(const SnapObject* target, size_t maxSteps) const;
    // The height of the column stacked on `side`, this window included,
    // following the last listed window of positive height at each step.
    int32_t GetStackHeight(int32_t side, size_t maxSteps) const;
    // Moves this window and, through `side` links, the windows beyond it, each
    // once; records the moved rectangles.
    void MoveChain(int32_t dx, int32_t dy, int32_t side);

    UIWindow* m_window;  // not owned
    std::array<std::vector<SnapObject*>, 4> m_links;
    int32_t m_visited = 0;
};

// The docking manager: windows registered here link to one another when their
// edges meet; an anchor drag moves the whole group linked to the anchor, and a
// window changing its height moves the windows docked below or above it.
class CSnapMgr {
public:
    static CSnapMgr& GetInstance();

    CSnapMgr() = default;
    virtual ~CSnapMgr() = default;
    CSnapMgr(const CSnapMgr&) = delete;
    CSnapMgr& operator=(const CSnapMgr&) = delete;

    // Makes `window` the anchor unless one exists or the window is registered.
    void RegisterAnchor(UIWindow* window);
    // Registers a docking window (not the anchor, not twice) and links it.
    void Register(UIWindow* window);
    // Forgets the window and every link to it (it is being destroyed).
    void Unregister(UIWindow* window);
    // Forgets every window and the anchor.
    void Clear();

    bool IsRegistered(const UIWindow* window) const;
    bool IsAnchorWindow(const UIWindow* window) const;
    // The window is registered, not the anchor, and linked to the anchor
    // directly or through other windows.
    bool IsInAnchorGroup(const UIWindow* window);
    // Both are registered and `second` is linked to `first`, directly or
    // through other windows.
    bool AreLinked(const UIWindow* first, const UIWindow* second);

    // For the anchor: every window of its group stores its drag origin.
    void StoreLinkedOrigins(UIWindow* window);
    // For the anchor: the largest snap correction, per axis, that any window of
    // its group needs when moved by (dx, dy); (0, 0) otherwise.
    void GetGroupCorrection(UIWindow* window, int32_t dx, int32_t dy, int32_t& gx, int32_t& gy);
    // For the anchor: moves every window of its group by (dx, dy) from its
    // drag origin.
    void MoveGroup(UIWindow* window, int32_t dx, int32_t dy);
    // For a registered window: recomputes the links of all windows.
    void UpdateLinks(UIWindow* window);
    // After `window` changed its height by dy (dx 0, side kBottom): moves the
    // windows docked below it, or keeps its bottom edge and moves it and the
    // windows above it when its column stands on the screen bottom or on the
    // anchor. Relinks at the end.
    void MoveLinkedWindows(UIWindow* window, int32_t dx, int32_t dy, int32_t side);

private:
    SnapObject* Find(const UIWindow* window) const;
    void Relink(SnapObject& object);
    void RelinkAll();
    void ClearVisited();
    bool IsOnAnchorUpwardChain(const SnapObject& object) const;
    // Whether the column below the window, as it stood before the window's
    // height changed by dy, ends on the screen bottom.
    bool StandsOnScreenBottom(const SnapObject& object, int32_t dy) const;
    // Whether a height change may move the window itself: its column does not
    // hang from the screen top, and the anchor moves only when standing on
    // the screen bottom.
    bool MayMoveItself(const SnapObject& object, int32_t dy) const;

    SnapObject* m_anchor = nullptr;
    std::vector<std::unique_ptr<SnapObject>> m_objects;  // registration order
};
