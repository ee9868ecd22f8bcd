#pragma once

#include <cstdint>

// Angles of the world seen from the game mode's camera. Every function
// answers 0 when no game mode runs.

// The angle in degrees, 0 <= a < 360, of a world angle as seen on screen:
// minus the camera's horizontal angle minus the world angle, wrapped.
float GetScreenAngle(float angle);
// The screen direction 0..7 of a world angle: a / 45 truncated, or with
// `nearest` the direction nearest to a (0 below 22.5 and above 337.5).
int32_t GetScreenDirIndex(float angle, bool nearest);
// Whole degrees 0..359 of minus the camera angle minus the world angle,
// truncated and then wrapped.
int32_t GetCameraRelativeAngle(float angle);
// The world angle 0 <= a < 360 in degrees from (x1, z1) toward (x2, z2).
float AngleBetween(float x1, float z1, float x2, float z2);
