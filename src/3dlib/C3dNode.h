#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/C3dKeyTracks.h"
#include "3dlib/C3dMath.h"
#include "3dlib/C3dMesh.h"

class C3dActor;
class C3dGround15;
class C3dNodeRes;
class CTexture;
struct TLVERTEX;

// On at start: model nodes draw with the ground light baked into them
// instead of their own lit colours. The game mode clears it when it enters a
// map and sets it to (lighting option == 0) when the option is toggled.
extern bool BakedLightSwitch;

// Non-zero: model faces that touch or cross the renderer's guard band are
// dropped when drawn with culling. Start-up sets it from the setup program's
// value (0 when missing).
extern int32_t ClipRectSwitch;

// The ground that model lighting reads its tile light colours from: the
// ground of the game mode's world while the game mode runs, else null (then
// instances keep no baked ground light).
C3dGround15* GetModelLightGround();
void SetModelLightGround(C3dGround15* ground);

// What lighting made for one mesh face: the ARGB colours of its three
// corners and their texture coordinates (u, v).
struct C3dFaceData {
    std::array<uint32_t, 3> colours{};
    std::array<std::array<float, 2>, 3> uv{};
};

// The per-instance copy of one node of a model resource. The nodes of an
// instance form a tree that mirrors the resource's node tree; each keeps its
// own key tracks and current local matrix, the colours and texture
// coordinates its lighting produced, and draws its mesh (shared with the
// resource, as are its textures) as screen triangles grouped by texture slot.
// The base does nothing on Create, Animate and Render; C3dNodeV1 and
// C3dNodeV2 serve the two model formats.
class C3dNode {
public:
    C3dNode(C3dActor* owner, C3dNode* parent);
    virtual ~C3dNode();

    C3dNode(const C3dNode&) = delete;
    C3dNode& operator=(const C3dNode&) = delete;

    virtual void Create(const C3dNodeRes& resource);
    virtual void Animate(double frame);
    // Draws the node and its children with `parent` as the parent matrix
    // (model space to camera space for a root node).
    virtual void Render(const C3dMatrix& parent, bool mirrored, bool cull);

    // This node when its name equals `name`, else the first match among the
    // children, depth first in child order; null when none.
    C3dNode* FindByName(const std::string& name);
    // Widens [minimum, maximum] by every mesh vertex of this subtree.
    void CollectBounds(C3dVector& minimum, C3dVector& maximum, const C3dMatrix& parent) const;
    // Makes the face colours (by `shadeType`: 0 flat white, 1 face normals,
    // 2 corner normals) and texture coordinates of this subtree, then bakes
    // the ground light.
    void ApplyLight(const C3dMatrix& parent, const C3dVector& lightDir, const C3dVector& diffuse,
                    const C3dVector& ambient, int32_t shadeType);
    // Adds the ground's tile light under each corner to the corner colours.
    // A null ground leaves the baked light as it is.
    void BakeGroundLight(const C3dMatrix& matrix, const C3dGround15* ground);
    // Draws this node and all its descendants half transparent next frame.
    void SetHighlight();

    const std::string& GetName() const { return m_name; }
    C3dActor* GetOwner() const { return m_owner; }
    C3dNode* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<C3dNode>>& GetChildren() const { return m_children; }
    const C3dMesh* GetMesh() const { return m_mesh; }
    const C3dMatrix& GetLocalMatrix() const { return m_localMatrix; }
    const std::vector<CTexture*>& GetTextures() const { return m_textures; }
    float GetAlphaFactor() const { return m_alphaFactor; }
    const std::vector<C3dFaceData>& GetFaceData() const { return m_faceData; }
    // Red, green, blue of corners 0, 1 and 2: nine values per face.
    const std::vector<int32_t>& GetGroundLight() const { return m_groundLight; }
    bool IsHighlighted() const { return m_highlight != 0; }

protected:
    // Sizes the face data and the ground light to the mesh's face count.
    void SizeFaceArrays();
    // Projects the mesh through `matrix` and adds its triangles to the
    // renderer, one primitive per run of equal texture slot.
    void DrawMesh(const C3dMatrix& matrix, bool mirrored, bool cull, std::vector<TLVERTEX>& scratch);
    // Whether a projected triangle faces the viewer (first-format winding).
    virtual bool IsFrontFacing(const TLVERTEX& p0, const TLVERTEX& p1, const TLVERTEX& p2) const;
    // Whether the face is drawn from both sides (first format: any non-zero flag).
    virtual bool IsTwoSided(const C3dFace& face) const;
    // The texture transform of a slot; null when the slot has none.
    virtual const C3dTexAnimState* FindTexAnimState(int32_t slot) const;

    std::string m_name;
    C3dActor* m_owner = nullptr;
    C3dNode* m_parent = nullptr;
    std::vector<std::unique_ptr<C3dNode>> m_children;
    const C3dMesh* m_mesh = nullptr;
    C3dMatrix m_localMatrix;
    std::vector<CTexture*> m_textures;
    float m_alphaFactor = 1.0f;
    std::vector<C3dFaceData> m_faceData;
    std::vector<int32_t> m_groundLight;
    uint8_t m_highlight = 0;

private:
    // True when every index of the face lies inside the mesh's vertices.
    bool HasValidVertices(const C3dFace& face) const;
    // The texture of a slot, taken modulo the slot count; null without slots.
    CTexture* TextureOfSlot(int32_t slot) const;
    // The three corner colours of a face by shade type.
    std::array<uint32_t, 3> LightFace(int32_t faceIndex, const C3dMatrix& matrix, const C3dVector& lightDir,
                                      const C3dVector& diffuse, const C3dVector& ambient,
                                      int32_t shadeType) const;
    // The drawn colour of one corner, by the scene tint, highlight and baked-light state.
    uint32_t DrawnColour(int32_t faceIndex, int32_t corner) const;
};

// A node of a first-format instance: its scale, rotation and position key
// tracks, evaluated at whole frames.
class C3dNodeV1 : public C3dNode {
public:
    C3dNodeV1(C3dActor* owner, C3dNode* parent);

    // `resource` must be a C3dNodeResV1.
    void Create(const C3dNodeRes& resource) override;
    void Animate(double frame) override;
    void Render(const C3dMatrix& parent, bool mirrored, bool cull) override;

    const std::vector<C3dScaleKey>& GetScaleKeys() const { return m_scaleKeys; }
    const std::vector<C3dRotKey>& GetRotKeys() const { return m_rotKeys; }
    const std::vector<C3dPosKey>& GetPosKeys() const { return m_posKeys; }

private:
    std::vector<C3dScaleKey> m_scaleKeys;
    std::vector<C3dRotKey> m_rotKeys;
    std::vector<C3dPosKey> m_posKeys;
};

// A node of a second-format instance: the resource matrix, the base matrix
// relative to the parent's, its key tracks evaluated at fractional frames and
// the texture animations of its slots.
class C3dNodeV2 : public C3dNode {
public:
    C3dNodeV2(C3dActor* owner, C3dNode* parent);

    // `resource` must be a C3dNodeResV2.
    void Create(const C3dNodeRes& resource) override;
    void Animate(double frame) override;
    void Render(const C3dMatrix& parent, bool mirrored, bool cull) override;

    // (u, v) moved by the texture transform of `slot`; unchanged when the
    // slot has no state.
    void TransformTexCoord(int32_t slot, float& u, float& v) const;

    const C3dMatrix& GetResourceMatrix() const { return m_resourceMatrix; }
    const C3dMatrix& GetBaseMatrix() const { return m_baseMatrix; }
    const std::map<int32_t, C3dTexAnimState>& GetTexAnimStates() const { return m_texAnimStates; }

protected:
    bool IsFrontFacing(const TLVERTEX& p0, const TLVERTEX& p1, const TLVERTEX& p2) const override;
    bool IsTwoSided(const C3dFace& face) const override;
    const C3dTexAnimState* FindTexAnimState(int32_t slot) const override;

private:
    C3dMatrix m_resourceMatrix;
    C3dMatrix m_baseMatrix;
    std::vector<C3dVecKey> m_scaleKeys;
    std::vector<C3dRotKey> m_rotKeys;
    std::vector<C3dVecKey> m_posKeys;
    std::map<int32_t, C3dTexAnimTrack> m_texAnims;
    std::map<int32_t, C3dTexAnimState> m_texAnimStates;
};
