#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "3dlib/C3dMath.h"
#include "actor/CRenderObject.h"
#include "actor/LayerDrawing.h"

class CActRes;
class CMotion;
class CSprRes;

// An actor of the world: a character, monster or NPC drawn from sprite
// layers. This class holds what the character layer drawing reads and the
// operations it calls; the actor code fills in movement, states and packets.
class CGameActor : public CRenderObject {
public:
    CGameActor();
    ~CGameActor() override = default;

    // The sprite resource of a layer kind, or null.
    CSprRes* GetLayerSpr(int32_t kind) const;
    // The action resource of a layer kind, or null for a kind beyond the layers.
    CActRes* GetLayerAct(int32_t kind) const;
    void SetLayer(int32_t kind, CSprRes* spr, CActRes* act);

    // The job whose body sprite is drawn. The job tables will map costume
    // and riding states to their fixed or mounted ids; until then it is the
    // actor's job.
    virtual int32_t GetDisplayJob() const;
    // The replacement-body value: the actor's own override when not -1,
    // else the first of the three further values that is not -1, else -1.
    // The player's actor will answer the client state's value instead.
    virtual int32_t GetBodyReplacement() const;
    // Draws the actor as its replacement body. The replacement bodies come
    // with the actor code; until then only the screen position is stored.
    virtual void DrawReplacedBody(const C3dMatrix& viewMatrix, int32_t zero, const C3dVector& viewPos,
                                  float screenX, float screenY, float layerScale, float spriteZoom,
                                  float invW);
    // Draws the robe outside the layer order in phase 0 or 1. The robe
    // scripts ("_New_DrawOnTop", "DrawOnTop") come with the actor code; until
    // then no robe is drawn here.
    virtual void DrawRobe(int32_t phase, const C3dMatrix& viewMatrix, int32_t* drawnCount,
                          const C3dVector& viewPos, float screenX, float screenY, float layerScale,
                          float spriteZoom, float invW);
    // Multiplies the scale by the factors of the size-changing states. The
    // states come with the actor code; until then the scale stays.
    virtual void ApplySizeStates(float* scale);
    // The motion of a layer at the actor's action and motion. The mounted
    // display jobs that use an alternative head action come with the job
    // tables; until then useAlt is always cleared. Null without a resource.
    virtual const CMotion* PickLayerMotion(int32_t kind, const CActRes* act, int32_t* altAction,
                                           int32_t* altMotion, bool* useAlt);
    // Shifts the layer by the sway state. The sway state comes with the
    // actor code; until then nothing moves. For the head the (unshifted)
    // values are written to the outs.
    virtual void ApplySwayOffset(int32_t kind, int32_t* x, int32_t* y, int32_t* headX, int32_t* headY);
    // Store the two depth values into the quad. The per-kind biases come with
    // the actor code; until then the values are stored as they are.
    virtual void SetHeadgearDepth(int32_t kind, LayerQuad& quad, float depth1, float depth2);
    virtual void SetLayerDepth(int32_t kind, LayerQuad& quad, float depth1, float depth2);
    // Final adjustment of a quad by the display states (colour, transparency,
    // render mode). The display states come with the actor code; until then
    // the quad stays as it is.
    virtual void PrepareLayerQuad(LayerQuad& quad, const CSprClip& clip, int32_t kind,
                                  const uint32_t* palette, const CSprImage* image, uint32_t* renderMode,
                                  int32_t offsetX, int32_t offsetY);
    // Draws a quad while the timed view effect of kind 2 runs. The effect's
    // own drawing comes with the view effects; until then the plain drawing.
    virtual void DrawLayerQuadTimed(const LayerQuad& quad, const uint32_t* palette, uint32_t renderMode,
                                    float screenX, float screenY);
    // Draws extra copies of a quad for the state flags. The states come with
    // the actor code; until then nothing is added.
    virtual void DrawStateOverlays(const LayerQuad& quad, const uint32_t* palette);
    // Whether the headgear of this kind takes its vertical offset from the
    // mount. The mounted states (and the script "IsIgnoredRidingState") come
    // with the actor code; until then false.
    virtual bool UsesMountHeadOffset(int32_t kind) const;
    // The vertical difference between the first attach point of the mount's
    // motion (at the actor's action and motion) and that of the head motion
    // when their attrs agree; 0 without a mount or a matching point.
    int32_t GetMountHeadOffsetY(const CMotion& headMotion) const;
    // The message handler. The actor code handles the messages; until then
    // every message answers 0.
    intptr_t SendMsg(CGameObject* sender, int32_t message, intptr_t value1, intptr_t value2, intptr_t value3,
                     intptr_t value4) override;
    // The first motion of the current action (in m_actRes) whose event name
    // is "atk"; else the motion count minus 2, or 0 for an action of one motion.
    int32_t FindAttackFrame() const;

    // Read by the world's lookups.
    uint32_t m_aid = 0;        // the actor id
    uint32_t m_gid = 0;        // the character id
    uint8_t m_objectType = 0;  // as the server's actor entries give it; 0 for a player character

    // Stand-in: the actor code sets the screen-scale factor each frame; the
    // windows that follow an actor read it.
    float m_screenScale = 1.0f;

    // Read by the layer drawing.
    C3dVector m_pos;
    int32_t m_baseAction = 0;  // the action is m_baseAction + direction 0-7
    int32_t m_action = 0;
    int32_t m_motion = 0;
    int32_t m_job = 0;
    int32_t m_sex = 0;
    int32_t m_headTurn = 0;  // 0, 1 or 2
    int32_t m_headgear1 = 0;
    int32_t m_headgear2 = 0;
    int32_t m_headgear3 = 0;
    int32_t m_robe = 0;
    uint8_t m_isHelmRobe = 0;     // set with m_robe from the script "IsHelmRobe"
    int32_t m_garmentOption = 0;  // 1 hides the weapon layers
    uint32_t m_effectState = 0;
    int32_t m_bodyPalette = 0;
    int32_t m_headPalette = 0;
    std::string m_bodyPaletteName;
    std::string m_headPaletteName;
    std::string m_imfName;  // the layer-priority file
    uint32_t m_animStartTime = 0;
    int32_t m_zoom = 1;
    float m_zoomFactor = 1.0f;
    uint8_t m_wantsBounds = 0;        // the pick rectangle is asked for
    uint32_t m_extraRenderFlags = 0;  // added to the flags of every sprite quad
    int32_t m_bodyReplacement = -1;   // own override
    std::array<int32_t, 3> m_otherBodyReplacements{-1, -1, -1};
    CActRes* m_actRes = nullptr;    // the actor's own action resource
    CActRes* m_mountAct = nullptr;  // the mount's action resource, null without a mount

    // Written by the layer drawing.
    float m_spriteZoom = 1.0f;
    uint8_t m_eventFlag = 0;
    std::array<char, 128> m_eventText{};
    uint8_t m_layersDrawn = 0;

    // ---- Guild services (stand-in: the actor code adds the emblem and
    // whatever the guild id changes) ----
public:
    virtual void SetGuildId(int32_t guildId) { m_guildId = guildId; }
    int32_t GetGuildId() const { return m_guildId; }
    int32_t m_guildId = 0;
    // ---- end of the guild services ----

private:
    std::array<CSprRes*, LAYER_COUNT> m_layerSpr{};
    std::array<CActRes*, LAYER_COUNT> m_layerAct{};
};
