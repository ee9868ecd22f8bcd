#pragma once

#include <cstdint>

class CImfRes;
class CTexture;
struct CSprImage;

// The layer kinds of a character.
inline constexpr int32_t LAYER_BODY = 0;
inline constexpr int32_t LAYER_HEAD = 1;
inline constexpr int32_t LAYER_HEADGEAR1 = 2;
inline constexpr int32_t LAYER_HEADGEAR2 = 3;
inline constexpr int32_t LAYER_HEADGEAR3 = 4;
inline constexpr int32_t LAYER_WEAPON = 5;
inline constexpr int32_t LAYER_WEAPON2 = 6;
inline constexpr int32_t LAYER_HAND3 = 7;
inline constexpr int32_t LAYER_ROBE = 8;
inline constexpr int32_t LAYER_COUNT = 9;
// GetLayerDrawOrder's answer for a position without a layer.
inline constexpr int32_t LAYER_NONE = 9;

// A screen rectangle with a depth: the area covered by a character's body and head.
struct LayerDrawParam {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float depth = 0.0f;

    // Inline: every drawn sprite leaves one behind.
    void Init(float leftValue, float topValue, float rightValue, float bottomValue, float depthValue) {
        left = leftValue;
        top = topValue;
        right = rightValue;
        bottom = bottomValue;
        depth = depthValue;
    }
};

// The layer kind drawn at position 0-8 of a character for (action, motion),
// or LAYER_NONE. The layers of priority 0 and 1 come from the layer-priority
// file; without the file those positions have no layer.
int32_t GetLayerDrawOrder(const CImfRes* imf, int32_t position, int32_t baseAction, int32_t action,
                          int32_t motion);
// 1 for the head, else 0.
int32_t IsHeadLayer(int32_t kind);
// True for the actions that show the hand-held layers: 32-39 and 80-95.
bool IsWeaponLayerAction(int32_t action);

// The texture of a sprite image and its coordinates (u0, v0, u1, v1): the
// image's own texture, else a slot of the sprite pages decoded with
// `palette`; null when neither can be had.
CTexture* FindSpriteImageTexture(const CSprImage& image, const uint32_t* palette, float uv[4]);

// 1 while the player's own actor is in its tinting state (bit 0x10 of its
// state word): models take the map's ambient colour and water is drawn pale.
extern int32_t SceneTintFlag;
