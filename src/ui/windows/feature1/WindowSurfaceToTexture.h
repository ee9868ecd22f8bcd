#pragma once

#include <cstdint>
#include <vector>

class CTexture;
struct RPRIM_QUAD;

// Renders `quads`, in order and each with its own texture, into `texture`
// over a cleared w x h picture, through a render-target texture of the 3D
// device. A null `texture` is first made at w x h (32-bit) and stored back.
// False when no texture or render target can be made or selected; the
// device draws into the back buffer again afterwards.
bool WindowSurfaceToTexture(int32_t w, int32_t h, const std::vector<RPRIM_QUAD*>& quads, CTexture*& texture);
