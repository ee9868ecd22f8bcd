#pragma once

#include <cstdint>
#include <string>

class CView;
class CWorld;

// The scene of the map the client is on, as actors, effects and the rest of
// the client read it: the world, the camera and the questions about the map's
// cells. The game mode on a map implements it and is the live scene from its
// map entry until it leaves the map or goes; outside a map there is none.
class LiveScene {
public:
    virtual ~LiveScene() = default;

    // The current world and camera, not owned; null while there is none.
    virtual CWorld* GetSceneWorld() const = 0;
    virtual CView* GetSceneView() const = 0;
    // The world file name of the current map (a ".rsw" name).
    virtual const std::string& GetWorldName() const = 0;
    // The camera's rotation (longitude) in degrees; 0 without a camera.
    virtual float GetCameraRotation() const = 0;
    // The world position of the centre of attribute cell (cellX, cellY), or
    // of its sub-cell (subX, subY) in sixteenths; (0, 0) without a grid.
    virtual void CellToWorld(int32_t cellX, int32_t cellY, float& worldX, float& worldZ) const = 0;
    virtual void CellSubToWorld(int32_t cellX, int32_t cellY, int32_t subX, int32_t subY, float& worldX,
                                float& worldZ) const = 0;
    // The attribute cell of a world point, and its sub-cell in sixteenths;
    // zeros without a grid.
    virtual void WorldToCell(float worldX, float worldZ, int32_t& cellX, int32_t& cellY) const = 0;
    virtual void WorldToCellSub(float worldX, float worldZ, int32_t& cellX, int32_t& cellY, int32_t& subX,
                                int32_t& subY) const = 0;
};

// Makes `scene` the live scene; null when the client leaves the map.
void SetLiveScene(LiveScene* scene);
// The live scene, or null outside a map.
LiveScene* GetLiveScene();
// The live scene's world and camera; null outside a map or while it has none.
CWorld* LiveWorld();
CView* LiveView();
