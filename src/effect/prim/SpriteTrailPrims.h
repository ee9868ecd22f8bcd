#pragma once

class C3dMatrix;
class CEffectPrim;
class CSprRes;
class PrimKindTable;
struct C3dVector;
struct CSprClip;
struct ScreenQuad;

// The sprite primitives that fly through the world with a trail of
// after-images (ids 5 to 8). Their script gives them a sprite and an act
// file, sets m_trailCount and fills the trail.

// Id 5: a spark that flies along m_matrix, drifts, steers and wobbles at
// random and can end on the owner's target point.
bool StepWanderingSprite(CEffectPrim& prim);
// The motion of the wandering spark about m_origin (change frame, speeds,
// flight, drift, steering, wobble), shared with the launch-point mover.
void StepWanderingSpriteMotion(CEffectPrim& prim);
// Id 6: a coin that flies off and bounces on the ground.
bool StepBouncingCoin(CEffectPrim& prim);
// Id 7: a light circling the owner.
bool StepCirclingLight(CEffectPrim& prim);
// Id 8: a particle spiralling about m_axis while it flies.
bool StepSpiralSprite(CEffectPrim& prim);

// The tail of the sprite kinds: the alpha step, the trail shift and the
// sprite animation; false once a sprite animation that does not loop is over.
bool StepSpriteTrailTail(CEffectPrim& prim);
// The angle m_rotation less the camera's yaw (0 without a game camera).
float SpriteTrailFacingRoll(const CEffectPrim& prim);

// Draws every trail record as the sprite's current motion, the newest
// first: ids 5, 6, 7, 8, 21, 40, 46, 51, 84, 85 and 124.
void DrawTrailSprites(CEffectPrim& prim, const C3dMatrix& view);

// Where a sprite drawn at a world point stands on the screen: the projected
// point, the point's depth in view space and the screen pixels per world unit there.
struct SpriteAnchor {
    float screenX = 0.0f;
    float screenY = 0.0f;
    float viewDepth = 0.0f;
    float pixelScale = 0.0f;
};
// Projects `pos` through `view`; false when the point lies at or behind the eye.
bool ProjectSpriteAnchor(const C3dVector& pos, const C3dMatrix& view, SpriteAnchor& anchor);
// The screen quad of one clip of the primitive's sprite drawn at the anchor
// and scaled by `scale`, placed and mirrored as the render object places its
// own sprite clips, the hop and the squash applied (the edge depths, the
// colour and the turn are the caller's to set and are left unset); false for
// a clip without an image and for one that lies off the screen.
bool PlaceSpriteClip(const CEffectPrim& prim, const SpriteAnchor& anchor, float scale, const CSprClip& clip,
                     const CSprRes& sprite, ScreenQuad& quad);

void RegisterSpriteTrailPrims(PrimKindTable& table);
