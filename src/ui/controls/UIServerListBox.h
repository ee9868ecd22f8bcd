#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"

// The server list of the server selection window: hovering a row with a
// tooltip shows it in a balloon beside the list that follows the mouse up
// and down.
class UIServerListBox : public UIListBox {
public:
    static constexpr int32_t kBalloonOffsetX = 80;
    static constexpr int32_t kBalloonOffsetY = -6;
    static constexpr int32_t kBalloonLineBytes = 50;

    UIServerListBox();
    ~UIServerListBox() override;

    void OnMouseHover(int32_t x, int32_t y) override;

    // The open balloon; null when none (also after the manager removed it).
    UIWindow* GetToolTipBalloon() const;

    // One text per row, filled by the owner; an empty text means no tooltip.
    std::vector<std::string> m_toolTips;
    // The open balloon, a top-level window of the window manager.
    UIWindow* m_toolTipBalloon = nullptr;

private:
    void RemoveBalloon();
    int32_t m_balloonSerial = 0;
};
