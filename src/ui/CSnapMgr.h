#pragma once

#include <cstdint>
#include <set>

class UIWindow;

// The docking manager: windows registered here dock to one another and to
// the anchor window, and an anchor drag moves its whole group.
//
// Stand-in: it knows which windows are registered and which is the anchor,
// but keeps no links yet, so no window is docked to another; every group
// operation acts on an empty group and every registered window drags alone.
class CSnapMgr {
public:
    static CSnapMgr& GetInstance();

    // Makes `window` the anchor unless one exists or the window is registered.
    void RegisterAnchor(UIWindow* window);
    // Registers a dockable window (not the anchor, not twice).
    void Register(UIWindow* window);
    // Forgets the window (it is being destroyed).
    void Unregister(UIWindow* window);
    // Forgets every window and the anchor.
    void Clear();

    bool IsRegistered(const UIWindow* window) const;
    bool IsAnchor(const UIWindow* window) const { return window != nullptr && window == m_anchor; }

    // For the anchor: every window docked to it stores its drag origin.
    void StoreLinkedOrigins(UIWindow* window);
    // For the anchor: the largest snap correction any docked window would
    // need when moved by (dx, dy); (0, 0) otherwise.
    void GetGroupCorrection(UIWindow* window, int32_t dx, int32_t dy, int32_t& gx, int32_t& gy);
    // For the anchor: moves every docked window by (dx, dy) from its drag origin.
    void MoveGroup(UIWindow* window, int32_t dx, int32_t dy);
    // Recomputes the links of the docked windows after a drag of `window`.
    void UpdateLinks(UIWindow* window);

private:
    UIWindow* m_anchor = nullptr;
    std::set<const UIWindow*> m_registered;
};
