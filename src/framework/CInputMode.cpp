#include "framework/CInputMode.h"

void CInputMode::Reset() {
    m_lastKey = kNoKey;
    m_lastTone = kNone;
    m_lastShape = kNone;
}

int32_t CInputMode::WithoutTone(int32_t index) const {
    // Each group ends with its untoned form; tone t sits t - 1 places in.
    if (m_lastTone == kNone) return index;
    return index - m_lastTone + 6;
}

int32_t CInputMode::WithTone(int32_t index, int32_t tone) {
    const int32_t untoned = WithoutTone(index);
    m_lastTone = tone;
    return untoned - 6 + tone;
}
