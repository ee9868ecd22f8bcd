#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "3dlib/C3dMath.h"
#include "3dlib/CLensFlare.h"

class C3dActor;
class C3dModelRes;
class CRenderer;

// A sky around the camera: the sky model "skybox.rsm" drawn above the camera,
// or a textured box of five faces that turns with the camera, and the sun's
// lens flare. The camera owns at most one sky and deletes it with itself.
class CSkyBox {
public:
    static constexpr float kModelScale = 30.0f;
    static constexpr float kModelRaise = 1200.0f;
    static constexpr float kBoxHalfSize = 1250.0f;
    static constexpr float kCornerTop = -450.0f;
    static constexpr float kCornerBottom = 650.0f;
    static constexpr float kTopFaceHeight = -1240.0f;
    static constexpr float kNearPlane = 10.0f;
    static constexpr float kFarPlane = 1500.0f;
    static constexpr int32_t kFaceCount = 5;
    static const char* const kFaceTextures[kFaceCount];

    CSkyBox();
    // Gives back the model's use and deletes the instance.
    ~CSkyBox();
    CSkyBox(const CSkyBox&) = delete;
    CSkyBox& operator=(const CSkyBox&) = delete;

    // Loads the sky model through the resource cache and makes its instance at
    // the origin, rotation 0, scale 30; false (nothing made) when the model
    // cannot be loaded, which the cache has reported.
    bool Create();

    // The model sky: the instance stands 1200 above the camera, is animated
    // and drawn with the camera's matrix. Nothing without an instance.
    void RenderModel(const C3dMatrix& view, const C3dVector& cameraPosition);
    // The box sky: each face a textured polygon from the box corners turned
    // by the camera's rotation, cut at the near plane, one opaque render-list
    // entry at the far depth so the world covers it.
    void RenderBox(CRenderer& renderer, const C3dMatrix& view) const;

    // True unless the axis-aligned box lies wholly outside one of the six
    // planes of the view volume of `view` (near 10, far 1500).
    static bool IsBoxInView(const CRenderer& renderer, const C3dMatrix& view, const C3dVector& minimum,
                            const C3dVector& maximum);

    CLensFlare& GetLensFlare() { return m_lensFlare; }
    C3dActor* GetActor() const { return m_actor.get(); }
    const std::array<C3dVector, 8>& GetCorners() const { return m_corners; }

private:
    void RenderFace(CRenderer& renderer, const C3dMatrix& rotation, const std::array<C3dVector, 4>& corners,
                    const char* textureName) const;

    C3dModelRes* m_model = nullptr;
    std::unique_ptr<C3dActor> m_actor;
    // Corners 0-3 at the upper height, 4-7 at the lower, each ring in the
    // order (-x, -z), (+x, -z), (+x, +z), (-x, +z).
    std::array<C3dVector, 8> m_corners{};
    CLensFlare m_lensFlare;
};
