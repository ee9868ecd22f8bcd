/*
 * Bounds-checked clip look-up and attach-point comparison for animation frames.
 */
#include "resource/CMotion.h"

const CSprClip& CMotion::GetClip(int32_t index) const {
    static const CSprClip emptyClip;
    // As unsigned, -1 becomes 4294967295, so one comparison refuses negative indexes too.
    if (static_cast<uint32_t>(index) >= clips.size()) return emptyClip;
    return clips[static_cast<size_t>(index)];
}

bool CMotion::FirstAttachPointMatches(const CMotion& other) const {
    return !attachPoints.empty() && !other.attachPoints.empty() &&
           attachPoints.front().attr == other.attachPoints.front().attr;
}
