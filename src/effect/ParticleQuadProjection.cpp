#include "effect/ParticleQuadProjection.h"

#include "effect/EffectLookups.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace particle_quad {

namespace {

constexpr float kParticleDegreesToRadians = 3.141592f / 180.0f;

// The turn about the vertical axis that makes a quad face a camera at
// `longitude` degrees. Every particle of a frame asks for the same camera,
// so the last answer is kept.
const C3dMatrix& CameraYawMatrix(float longitude) {
    static float lastLongitude = 0.0f;
    static C3dMatrix lastYaw;  // the identity: the turn for longitude 0
    if (longitude != lastLongitude) {
        lastYaw.MakeRotateY(longitude * kParticleDegreesToRadians);
        lastLongitude = longitude;
    }
    return lastYaw;
}

// The camera-facing turn followed by the view: CameraYawMatrix(longitude) x
// view. Every particle of a frame asks for the same camera, so the last
// answer is kept.
const C3dMatrix& CameraYawThenView(float longitude, const C3dMatrix& view) {
    static float lastLongitude = 0.0f;
    static C3dMatrix lastView;
    static C3dMatrix lastYawThenView;  // yaw 0 x the identity view
    if (longitude != lastLongitude || std::memcmp(view.m, lastView.m, sizeof(view.m)) != 0) {
        lastYawThenView.MakeProduct(CameraYawMatrix(longitude), view);
        lastLongitude = longitude;
        lastView = view;
    }
    return lastYawThenView;
}

// The rows of a matrix padded to four lanes with 0.
void PadRows(const C3dMatrix& source, LaneRows& out) {
    for (size_t row = 0; row < 4; ++row)
        out.row[row] = FloatLanes{source.m[row][0], source.m[row][1], source.m[row][2], 0.0f};
}

}  // namespace

bool LiveViewRows(bool useOwnMatrix, LaneRows& viewRows, LaneRows& yawThenViewRows) {
    if (g_renderer == nullptr) return false;
    // Within an effect pass, the view the pass found.
    const CView* view = EffectLiveView();
    if (view == nullptr) return false;
    const C3dMatrix& viewMatrix = view->GetViewMatrix();
    PadRows(viewMatrix, viewRows);
    PadRows(useOwnMatrix ? viewMatrix : CameraYawThenView(view->GetLongitude(), viewMatrix), yawThenViewRows);
    return true;
}

}  // namespace particle_quad
