#pragma once

#include <cstdint>
#include <string>

#include "ui/UIWindow.h"

class CActRes;
class CSprRes;

// A small child window with the still picture of an NPC: every layer of the
// first frame of its first action, drawn at the window's top-left corner.
// With a navigation target set, a click starts the route guide to it. The
// quest panes place one beside the quest text.
class UINpcSprWnd : public UIWindow {
public:
    // The cursor shown over the window, and what a click asks of the guide.
    static constexpr int32_t kHandCursor = 2;
    static constexpr int32_t kNavigationKind = 0;
    static constexpr int32_t kNavigationOptions = 5;
    static constexpr int32_t kNavigationToggle = 0;
    static constexpr int32_t kNavigationValue = 1002;

    UINpcSprWnd();
    ~UINpcSprWnd() override;

    void OnDraw() override;
    void OnSetCursor(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

    // Loads "npc\<name>.act" and "npc\<name>.spr" and creates the window at
    // the size of the first image of the first frame, or at w x h without
    // one. A file that does not exist keeps the picture loaded before.
    void SetNpc(int32_t w, int32_t h, const char* name);
    void SetNavTarget(const char* target, int32_t x, int32_t y);

    std::string m_navTarget;
    CActRes* m_actRes = nullptr;  // owned by the resource cache
    CSprRes* m_sprRes = nullptr;  // owned by the resource cache
    int32_t m_navX = 0;
    int32_t m_navY = 0;
};
