/*
 * Finds windows that touch edge to edge, keeps each contact as a link in both directions, and
 * moves linked windows together. Relink compares rectangles and writes the links; searches and
 * moves then follow the links instead of the positions, so the links stay as they were during a
 * move until RelinkAll runs. The marked searches share m_visited, which ClearVisited must reset
 * before a new search or chain move. An anchor drag uses StoreLinkedOrigins, GetGroupCorrection
 * and MoveGroup, while a height change goes through MoveLinkedWindows, which relinks at its end.
 */
#include "ui/CSnapMgr.h"

#include <algorithm>
#include <cstdlib>

#include "ui/ScreenLayout.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

namespace {

// Whether the closed intervals [a, a + aLength] and [b, b + bLength] share a point.
bool Overlap(int32_t a, int32_t aLength, int32_t b, int32_t bLength) { return a <= b + bLength && b <= a + aLength; }

}  // namespace

// ---- SnapObject ----

int32_t SnapObject::Opposite(int32_t side) {
    // Indexed by side: left (0) gives right, top (1) gives bottom. kNoSide would turn into a huge
    // index and make at() throw, so Relink skips it before calling here.
    static constexpr std::array<int32_t, 4> kOpposite = {kRight, kBottom, kLeft, kTop};
    return kOpposite.at(static_cast<size_t>(side));
}

int32_t SnapObject::GetTouchingSide(const SnapObject& other) const {
    const UIWindow& a = *m_window;
    const UIWindow& b = *other.m_window;
    const bool vertical = Overlap(a.m_y, a.m_height, b.m_y, b.m_height);
    const bool horizontal = Overlap(a.m_x, a.m_width, b.m_x, b.m_width);
    // Left and right are tested first, so windows sharing just a corner count as docked sideways.
    // With this window at x 100 and the other at x 0 and 100 wide, 100 == 0 + 100 gives kLeft,
    // provided their vertical ranges meet.
    if (a.m_x == b.m_x + b.m_width && vertical) return kLeft;
    if (b.m_x == a.m_x + a.m_width && vertical) return kRight;
    if (a.m_y == b.m_y + b.m_height && horizontal) return kTop;
    if (b.m_y == a.m_y + a.m_height && horizontal) return kBottom;
    return kNoSide;
}

void SnapObject::RemoveLink(const SnapObject* other) {
    for (auto& list : m_links) {
        const auto found = std::find(list.begin(), list.end(), other);
        if (found != list.end()) list.erase(found);
    }
}

bool SnapObject::Reaches(const SnapObject* target) {
    // The mark is tested before the target, so a target already marked is not found. Without marks
    // the recursion would circle, because a link exists in both directions.
    if (m_visited != 0) return false;
    if (this == target) return true;
    m_visited = 1;
    for (const auto& list : m_links) {
        for (SnapObject* linked : list) {
            if (linked->Reaches(target)) return true;
        }
    }
    return false;
}

bool SnapObject::IsConnectedTo(const SnapObject* target) {
    // A window does not count as connected to itself. Marking the start keeps paths that lead back
    // here from being searched again.
    if (m_visited != 0 || this == target) return false;
    m_visited = 1;
    for (const auto& list : m_links) {
        for (SnapObject* linked : list) {
            if (linked->Reaches(target)) return true;
        }
    }
    return false;
}

// Leaves the marks alone, so it can run in the middle of a marked move; maxSteps ends the
// recursion if top links form a loop.
bool SnapObject::ReachesUpward(const SnapObject* target, size_t maxSteps) const {
    if (this == target) return true;
    if (maxSteps == 0) return false;
    return std::any_of(m_links[kTop].begin(), m_links[kTop].end(), [&](const SnapObject* above) {
        return above->ReachesUpward(target, maxSteps - 1);
    });
}

int32_t SnapObject::GetStackHeight(int32_t side, size_t maxSteps) const {
    int32_t total = 0;
    const SnapObject* current = this;
    for (size_t step = 0; current != nullptr && step < maxSteps; ++step) {
        // Heights of 100, 40 and 20 in one column add up to 160.
        total += current->m_window->m_height;
        const SnapObject* next = nullptr;
        for (const SnapObject* linked : current->m_links.at(static_cast<size_t>(side))) {
            if (linked->m_window->m_height >= 1) next = linked;
        }
        current = next;
    }
    return total;
}

void SnapObject::MoveChain(int32_t dx, int32_t dy, int32_t side) {
    if (side == kNoSide || m_visited != 0) return;
    // Set before the recursion, so a window reachable by two routes moves once. The links still
    // describe the docking before the move, which keeps the chain together while positions change.
    m_visited = 1;
    m_window->m_x += dx;
    m_window->m_y += dy;
    g_windowMgr.RecordWindowRect(m_window);
    for (SnapObject* linked : m_links.at(static_cast<size_t>(side))) linked->MoveChain(dx, dy, side);
}

// ---- CSnapMgr ----

CSnapMgr& CSnapMgr::GetInstance() {
    static CSnapMgr instance;
    return instance;
}

SnapObject* CSnapMgr::Find(const UIWindow* window) const {
    for (const auto& object : m_objects) {
        if (object->m_window == window) return object.get();
    }
    return nullptr;
}

void CSnapMgr::RegisterAnchor(UIWindow* window) {
    if (window == nullptr || m_anchor != nullptr || IsRegistered(window)) return;
    // Held by pointer so that its address survives growth of the list; m_anchor and the links
    // store raw addresses. No links are made here: the anchor gets them when a later window
    // registers or RelinkAll runs.
    m_objects.push_back(std::make_unique<SnapObject>(window));
    m_anchor = m_objects.back().get();
}

void CSnapMgr::Register(UIWindow* window) {
    if (window == nullptr || IsAnchorWindow(window) || IsRegistered(window)) return;
    auto object = std::make_unique<SnapObject>(window);
    Relink(*object);
    m_objects.push_back(std::move(object));
}

void CSnapMgr::Unregister(UIWindow* window) {
    SnapObject* object = Find(window);
    if (object == nullptr) return;
    if (object == m_anchor) m_anchor = nullptr;
    for (const auto& other : m_objects) {
        // The links are raw pointers, so they must go before the object is destroyed below.
        for (auto& list : other->m_links) std::erase(list, object);
    }
    std::erase_if(m_objects, [object](const auto& entry) { return entry.get() == object; });
}

void CSnapMgr::Clear() {
    m_objects.clear();
    m_anchor = nullptr;
}

bool CSnapMgr::IsRegistered(const UIWindow* window) const { return Find(window) != nullptr; }

bool CSnapMgr::IsAnchorWindow(const UIWindow* window) const {
    return m_anchor != nullptr && m_anchor->m_window == window;
}

void CSnapMgr::ClearVisited() {
    for (const auto& object : m_objects) object->m_visited = 0;
}

bool CSnapMgr::IsInAnchorGroup(const UIWindow* window) {
    if (m_anchor == nullptr || IsAnchorWindow(window)) return false;
    SnapObject* object = Find(window);
    if (object == nullptr) return false;
    ClearVisited();
    return object->IsConnectedTo(m_anchor);
}

bool CSnapMgr::AreLinked(const UIWindow* first, const UIWindow* second) {
    ClearVisited();
    SnapObject* firstObject = Find(first);
    SnapObject* secondObject = Find(second);
    if (firstObject == nullptr || secondObject == nullptr) return false;
    // Passing the same window twice gives false, as IsConnectedTo leaves out its own start.
    return firstObject->IsConnectedTo(secondObject);
}

void CSnapMgr::Relink(SnapObject& object) {
    for (const auto& other : m_objects) {
        const int32_t side = object.GetTouchingSide(*other);
        // Old entries go on both ends before new ones are added, so the pair is not listed twice
        // when RelinkAll meets it from either end.
        object.RemoveLink(other.get());
        other->RemoveLink(&object);
        if (side == SnapObject::kNoSide) continue;
        object.m_links.at(static_cast<size_t>(side)).push_back(other.get());
        other->m_links.at(static_cast<size_t>(SnapObject::Opposite(side))).push_back(&object);
    }
}

void CSnapMgr::RelinkAll() {
    for (const auto& object : m_objects) Relink(*object);
}

void CSnapMgr::StoreLinkedOrigins(UIWindow* window) {
    if (!IsAnchorWindow(window)) return;
    for (const auto& object : m_objects) {
        if (IsInAnchorGroup(object->m_window)) object->m_window->StoreDragOrigin();
    }
}

void CSnapMgr::GetGroupCorrection(UIWindow* window, int32_t dx, int32_t dy, int32_t& gx, int32_t& gy) {
    gx = 0;
    gy = 0;
    if (!IsAnchorWindow(window)) return;
    for (const auto& object : m_objects) {
        UIWindow* member = object->m_window;
        if (!IsInAnchorGroup(member)) continue;
        const int32_t x = member->m_x;
        const int32_t y = member->m_y;
        // The member is moved for a trial, since GetSnapOffset takes the window and no position,
        // and is put back afterwards. DragTo counts from the stored drag origin, so
        // StoreLinkedOrigins has to run before.
        member->DragTo(dx, dy);
        int32_t ex = 0;
        int32_t ey = 0;
        g_windowMgr.GetSnapOffset(member, ex, ey, 1);
        member->m_x = x;
        member->m_y = y;
        // Each axis keeps the correction of greatest size with its sign: -3 and 2 give -3. On
        // equal sizes the earlier window wins, and gx and gy may come from different windows.
        if (std::abs(gx) < std::abs(ex)) gx = ex;
        if (std::abs(gy) < std::abs(ey)) gy = ey;
    }
}

void CSnapMgr::MoveGroup(UIWindow* window, int32_t dx, int32_t dy) {
    if (!IsAnchorWindow(window)) return;
    for (const auto& object : m_objects) {
        UIWindow* member = object->m_window;
        // Membership follows the links, which this loop does not change, so members already moved
        // do not split the group.
        if (!IsInAnchorGroup(member)) continue;
        member->DragTo(dx, dy);
        g_windowMgr.RecordWindowRect(member);
    }
}

void CSnapMgr::UpdateLinks(UIWindow* window) {
    if (IsRegistered(window)) RelinkAll();
}

bool CSnapMgr::IsOnAnchorUpwardChain(const SnapObject& object) const {
    if (m_anchor == nullptr || &object == m_anchor) return false;
    const auto& aboveAnchor = m_anchor->m_links[SnapObject::kTop];
    return std::any_of(aboveAnchor.begin(), aboveAnchor.end(), [&](const SnapObject* above) {
        return above->ReachesUpward(&object, m_objects.size());
    });
}

bool CSnapMgr::StandsOnScreenBottom(const SnapObject& object, int32_t dy) const {
    const int32_t down = object.GetStackHeight(SnapObject::kBottom, m_objects.size());
    // The bottom edge of the column below the window before it changed height.
    const int32_t bottom = object.m_window->m_y - dy + down;
    // For a window at y 500 that grew from 60 to 100 (dy 40) above one 40 high, down is 140 and
    // the result 500 - 40 + 140 = 600, equal to the old 500 + 60 + 40.
    return bottom == CurrentScreenSize().height;
}

bool CSnapMgr::MayMoveItself(const SnapObject& object, int32_t dy) const {
    const UIWindow& window = *object.m_window;
    const int32_t up = object.GetStackHeight(SnapObject::kTop, m_objects.size());
    // A window at y 100, 50 high, below one 100 high has its bottom at 150 and a stack of 150, so
    // nothing is free above the column.
    if (window.m_y + window.m_height == up) return false;  // the column hangs from the screen top
    return &object != m_anchor || StandsOnScreenBottom(object, dy);
}

void CSnapMgr::MoveLinkedWindows(UIWindow* window, int32_t dx, int32_t dy, int32_t side) {
    if (m_objects.empty()) return;
    ClearVisited();
    SnapObject* object = Find(window);
    if (object == nullptr) return;
    if (side != SnapObject::kNoSide) {
        // Keeps MoveChain from moving this window again if the links lead back to it.
        object->m_visited = 1;
        if (MayMoveItself(*object, dy)) {
            // Growing upward: the window keeps its bottom edge and pushes the
            // column above it.
            if (side == SnapObject::kBottom &&
                (IsOnAnchorUpwardChain(*object) || StandsOnScreenBottom(*object, dy))) {
                // At y 500, grown from 60 to 100, the window goes to 460 and its bottom stays at
                // 560. The column above gets the same -40; a shrinking window turns the direction
                // round.
                dy = -dy;
                side = SnapObject::kTop;
            }
            if (side == SnapObject::kTop) {
                window->m_x += dx;
                window->m_y += dy;
                g_windowMgr.RecordWindowRect(window);
            }
        }
        // Uses the links from before the height change. Relinking earlier would drop the very
        // neighbours that no longer touch and have to follow.
        for (SnapObject* linked : object->m_links.at(static_cast<size_t>(side))) linked->MoveChain(dx, dy, side);
    }
    RelinkAll();
}
