/*
 * Defines the shared scene light, which holds its defaults until written.
 */
#include "3dlib/SceneLight.h"

SceneLight g_sceneLight;
