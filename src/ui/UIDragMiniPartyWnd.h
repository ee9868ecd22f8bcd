#pragma once

#include <array>
#include <cstdint>

#include "app/ClientStateRecords.h"
#include "ui/UIFrameWnd.h"

class UIPcGage;

// The ghost of a party member dragged out of the messenger's party list
// towards a mini party slot. The messenger makes it on a press on a party
// row; the window manager moves it with the mouse (less the grab offsets)
// at half opacity. Dropped outside the messenger, it pins the member in a
// mini party window.
class UIDragMiniPartyWnd : public UIFrameWnd {
public:
    // Where a row's content starts and how tall a row is, per layout mode of
    // the messenger (0 full, 1 compact).
    struct RowGeometry {
        int32_t x = 0;
        int32_t y = 0;
        int32_t height = 0;
    };
    static constexpr std::array<RowGeometry, 2> kRowGeometry{{{5, 5, 34}, {4, 1, 27}}};
    static constexpr int32_t kGaugeWidth = 60;
    static constexpr int32_t kGaugeHeight = 5;

    UIDragMiniPartyWnd() = default;

    // Makes the gauge when there is none; a ghost of a valid member is
    // dragging from now on.
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // The drop.
    void OnLBtnUp(int32_t x, int32_t y) override;

    // Removes the gauge (the member's actor is not in view).
    void RemoveGauge();
    UIPcGage* GetGauge() const { return m_gauge; }
    const RowGeometry& GetRowGeometry() const;

    PARTY_MEMBER_RECORD m_member;
    // The messenger row it came from and the messenger's layout mode.
    int32_t m_listIndex = 0;
    int32_t m_layoutMode = 0;
    // Where in the ghost the mouse holds it.
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
    bool m_isDragging = false;
    bool m_isFinished = false;

private:
    UIPcGage* m_gauge = nullptr;  // a child, owned by the window tree
};
