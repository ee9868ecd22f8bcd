#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One sprite image placed in an animation frame.
struct CSprClip {
    int32_t x = 0;             // left edge from the actor's position, unzoomed pixels
    int32_t y = 0;             // top edge, likewise
    int32_t spriteIndex = -1;  // index into the sprite's image list, -1 for no image
    uint32_t flags = 0;        // bit 0: drawn mirrored left to right
    // Red, green, blue, alpha, in this order.
    std::array<uint8_t, 4> colour{0xFF, 0xFF, 0xFF, 0xFF};
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    int32_t angle = 0;       // added to the drawing's own rotation
    int32_t spriteType = 0;  // the sprite's image list: 0 indexed, 1 true colour
};

// An anchor of a frame; two layers are fitted onto each other at the points
// of equal attr.
struct CAttachPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t attr = 0;
};

// One animation frame of an action: the clips drawn in order, an event and
// the attach points.
class CMotion {
public:
    // The most clips a frame keeps.
    static constexpr int32_t kMaxClips = 1000;

    // Clip `index`, or a shared empty clip (no image) for an index outside
    // the stored clips; negative indexes are outside.
    const CSprClip& GetClip(int32_t index) const;
    // True when both frames have attach points and their first points share attr.
    bool FirstAttachPointMatches(const CMotion& other) const;

    std::array<int32_t, 4> rect1{};  // kept as read
    std::array<int32_t, 4> rect2{};  // kept as read
    std::vector<CSprClip> clips;     // at most kMaxClips
    int32_t clipCount = 0;           // the file's clip count; may exceed the stored clips
    int32_t eventId = -1;            // index into the action file's event names, -1 for none
    std::vector<CAttachPoint> attachPoints;
    int32_t attachCount = 0;  // the file's attach-point count
};
