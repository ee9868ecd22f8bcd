#include "resource/SpriteHalving.h"

#include <atomic>

namespace {

// Sprites may be loaded on the world's loading thread while the main thread
// applies new settings, so each flag is atomic.
std::atomic<bool> g_halveHorizontal{false};
std::atomic<bool> g_halveVertical{false};

}  // namespace

SpriteHalvingFlags GetSpriteHalving() {
    SpriteHalvingFlags flags;
    flags.horizontal = g_halveHorizontal;
    flags.vertical = g_halveVertical;
    return flags;
}

void SetSpriteHalving(SpriteHalvingFlags flags) {
    g_halveHorizontal = flags.horizontal;
    g_halveVertical = flags.vertical;
}

void ApplySpriteMode(int spriteMode) {
    SpriteHalvingFlags flags;
    flags.horizontal = spriteMode == 0;
    flags.vertical = spriteMode == 0 || spriteMode == 1;
    SetSpriteHalving(flags);
}

ScopedFullSizeSprites::ScopedFullSizeSprites() : m_saved(GetSpriteHalving()) {
    SetSpriteHalving(SpriteHalvingFlags{});
}

ScopedFullSizeSprites::~ScopedFullSizeSprites() { SetSpriteHalving(m_saved); }
