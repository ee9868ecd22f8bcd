/*
 * Folds and unfolds a booking window and keeps its place in a borrowed placement record, which
 * must outlive its use here.
 */
#include "ui/windows/chat/PartyBookingFrame.h"

#include "ui/WindowPlacement.h"

void PartyBookingFrame::ToggleMinimised(int32_t minimisedHeight) {
    int32_t height = minimisedHeight;
    if (m_minimised) {
        height = m_savedHeight;
    } else {
        // Saved before Resize changes it: a 300-pixel window folds to minimisedHeight, then
        // returns to 300.
        m_savedHeight = m_height;
    }
    Resize(m_width, height);
    m_minimised = m_minimised ? 0 : 1;
}

void PartyBookingFrame::UsePlacement(WindowPlacement* record) {
    m_placement = record;
    if (record == nullptr) return;
    if (!record->IsValid()) record->SetDefault();
    Move(record->x, record->y);
}

void PartyBookingFrame::SaveInfo() {
    if (m_placement != nullptr) m_placement->SetRect({m_x, m_y, m_width, m_height});
}
