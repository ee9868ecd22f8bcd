#pragma once

#include <cstdint>

#include "ui/UIFrameWnd.h"

class WindowPlacement;

// The frame the party booking windows share: a minimise button that folds
// the window to its title and back, and a place kept in the window placement
// record the window manager hands over.
class PartyBookingFrame : public UIFrameWnd {
public:
    void SaveInfo() override;

protected:
    // Folds the window to `minimisedHeight`, or back to the height it had.
    void ToggleMinimised(int32_t minimisedHeight);
    // Keeps the record (made valid first) and moves the window to its place.
    void UsePlacement(WindowPlacement* record);

    uint8_t m_minimised = 0;

private:
    int32_t m_savedHeight = 0;
    WindowPlacement* m_placement = nullptr;
};
