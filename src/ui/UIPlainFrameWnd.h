#pragma once

#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class WindowPlacement;

// The frame window the factory makes for a window id whose own class is not
// built yet: the id's size, position and title, and the id's placement
// record, which it takes over (moving to the record's position) and writes
// its position back into when it saves.
class UIPlainFrameWnd : public UIFrameWnd {
public:
    UIPlainFrameWnd(const char* className, const char* title);

    // Checks `record` (its defaults are written when it is not valid), moves
    // the window to it and keeps it for SaveInfo. Null: no record.
    void UsePlacement(WindowPlacement* record);
    void SaveInfo() override;

    // The class this window stands in for, and its title ("" without one).
    const std::string& GetClassName() const { return m_className; }
    const std::string& GetTitle() const { return m_title; }
    // The mode value the class would be constructed with; -1 for none.
    int32_t m_mode = -1;

private:
    std::string m_className;
    std::string m_title;
    WindowPlacement* m_record = nullptr;  // not owned; lives in the manager's layout
};

// What the factory makes for a window id whose own class is not built yet:
// it draws nothing and has no controls, so a click on its place goes to what
// lies under it (another window or the world) rather than to an invisible
// window.
class UIUnbuiltFrameWnd : public UIPlainFrameWnd {
public:
    using UIPlainFrameWnd::UIPlainFrameWnd;
    UIWindow* HitTest(int32_t x, int32_t y) override;
};
