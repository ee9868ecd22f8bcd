#pragma once

// The two process-wide sprite halving flags. The client configuration sets
// them from its sprite mode at start-up and whenever the graphics settings
// change; the sprite loader reads both once per image and stores that image
// at half width, half height or both, to save memory. Both are clear by
// default.
//
// A sprite keeps the size it was loaded with until it is loaded again.

struct SpriteHalvingFlags {
    bool horizontal = false;
    bool vertical = false;
};

// The flags now in force.
SpriteHalvingFlags GetSpriteHalving();
void SetSpriteHalving(SpriteHalvingFlags flags);

// Sets the flags from the sprite mode setting: 0 halves both ways, 1 only
// vertically, 2 (the default) and any other value not at all.
void ApplySpriteMode(int spriteMode);

// Clears both flags for the life of the object and then puts the saved ones
// back, for sprites that must be loaded at full size (mouse cursors, number
// sprites).
class ScopedFullSizeSprites {
public:
    ScopedFullSizeSprites();
    ~ScopedFullSizeSprites();

    ScopedFullSizeSprites(const ScopedFullSizeSprites&) = delete;
    ScopedFullSizeSprites& operator=(const ScopedFullSizeSprites&) = delete;

private:
    SpriteHalvingFlags m_saved;
};
