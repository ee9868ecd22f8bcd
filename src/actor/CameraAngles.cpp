#include "actor/CameraAngles.h"

#include <cmath>

#include "3dlib/C3dMath.h"
#include "world/CView.h"
#include "world/LiveScene.h"

namespace {

// The camera's horizontal angle; false without a game mode.
bool GetCameraAngle(float& cameraAngle) {
    if (GetLiveScene() == nullptr) return false;
    cameraAngle = LiveView() != nullptr ? LiveView()->GetLongitude() : 0.0f;
    return true;
}

float WrapCameraDegrees(float angle) {
    // Inside (-360, 360) the remainder is the angle itself (fmod is exact
    // and keeps the sign, also of -0), so the costly call is left out for
    // the angles a frame almost always has.
    float wrapped = angle > -360.0f && angle < 360.0f ? angle : std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative value can round up to 360 itself.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

float GetScreenAngle(float angle) {
    float cameraAngle = 0.0f;
    if (!GetCameraAngle(cameraAngle)) return 0.0f;
    return WrapCameraDegrees(-cameraAngle - angle);
}

int32_t GetScreenDirIndex(float angle, bool nearest) {
    if (GetLiveScene() == nullptr) return 0;
    const float a = GetScreenAngle(angle);
    if (!nearest) return static_cast<int32_t>(a / 45.0f);
    if (a < 22.5f || a > 337.5f) return 0;
    return static_cast<int32_t>((a + 22.5f) / 45.0f);
}

int32_t GetCameraRelativeAngle(float angle) {
    float cameraAngle = 0.0f;
    if (!GetCameraAngle(cameraAngle)) return 0;
    int32_t degrees = static_cast<int32_t>(-cameraAngle - angle) % 360;
    if (degrees < 0) degrees += 360;
    return degrees;
}

float AngleBetween(float x1, float z1, float x2, float z2) {
    const float radians = std::atan2(x2 - x1, -(z2 - z1));
    return WrapCameraDegrees(radians * 180.0f / kPi);
}
