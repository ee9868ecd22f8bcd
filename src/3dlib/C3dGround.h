#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/C3dMath.h"
#include "3dlib/C3dRay.h"

class C3dAttr;
class CGndRes;
class CTexture;

// An inclusive rectangle of ground tiles: x0 .. x1 along x, y0 .. y1 along
// the world z axis.
struct TileRect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

// The texture coordinates of the four corners of a quad laid on the ground,
// in corner order 0 = (low x, low z), 1 = (high x, low z), 2 = (low x, high z),
// 3 = (high x, high z).
struct QuadUV {
    float u[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

// One light map of the ground as it sits in an atlas page: its
// representative colour (texel (4, 4)), its page, the page coordinates of its
// four corners and four samples (0xAARRGGBB, alpha the intensity) of the
// texels at row 1 column 1, row 1 column 5, row 5 column 1 and row 5 column 5.
struct LIGHTMAP_RECORD {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    CTexture* texture = nullptr;
    float u[4] = {};
    float v[4] = {};
    uint32_t samples[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
};

// The light maps of a ground: one record per light map of the file and the
// 256 x 256 atlas pages they were packed into (1,024 light maps per page).
struct LightmapStore {
    std::vector<LIGHTMAP_RECORD> records;
    std::vector<std::unique_ptr<CTexture>> pages;
};

// The base of the ground mesh of a map: its size, tile size, light maps and
// water state, and the operations the world, the camera, the scene tree and
// the effects call. Every operation does nothing here; C3dGround15 is the
// ground the world makes.
class C3dGround {
public:
    C3dGround();
    virtual ~C3dGround();
    C3dGround(const C3dGround&) = delete;
    C3dGround& operator=(const C3dGround&) = delete;

    virtual void SetSize(int32_t width, int32_t height);
    // Builds the tiles from a loaded ground mesh file with the light of the
    // map (direction, diffuse and ambient colours as r, g, b).
    virtual void Build(CGndRes& gnd, const C3dVector& lightDir, const C3dVector& diffuse,
                       const C3dVector& ambient);
    virtual void ClearMesh();
    virtual void EndFrame();
    virtual void DrawTilesPlain(const C3dMatrix& view, const TileRect& rect, bool clip);
    virtual void DrawTiles(const C3dMatrix& view, const TileRect& rect, bool clip);
    virtual void GetTileHeightRange(int32_t x, int32_t y, float& minimum, float& maximum);
    virtual void GetRectHeightRange(const TileRect& rect, float& minimum, float& maximum);
    virtual void MarkSeeThrough(const C3dRay& ray, int32_t x, int32_t y, float maxDistance);
    virtual bool HasLightColors();
    virtual void BuildCellColors();
    // The light colour of attribute cell (cx, cy); false when the ground
    // keeps no colours.
    virtual bool GetCellColor(int32_t cx, int32_t cy, float& red, float& green, float& blue);
    virtual void DrawGrid(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour);
    virtual void RaiseCell(float height, int32_t cx, int32_t cy);
    virtual void DrawCellTextureUV(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour,
                                   CTexture* texture, const QuadUV& uv);
    virtual void DrawCellSquare(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour,
                                CTexture* texture);
    // The corners of attribute cell (cx, cy); here only their heights (the y
    // of each corner) from the attribute grid. False when there is no such cell.
    virtual bool GetCellCorners(C3dVector out[4], int32_t cx, int32_t cy);

    void SetAttr(C3dAttr* attr) { m_attr = attr; }
    C3dAttr* GetAttr() const { return m_attr; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    float GetTileSize() const { return m_tileSize; }
    const LightmapStore& GetLightmaps() const { return m_lightmaps; }

    float GetWaterLevel() const { return m_waterLevel; }
    int32_t GetWaterAnimSpeed() const { return m_waterAnimSpeed; }
    int32_t GetWavePitch() const { return m_wavePitch; }
    int32_t GetWaveSpeed() const { return m_waveSpeed; }
    int32_t GetWaterType() const { return m_waterType; }
    float GetWaveHeight() const { return m_waveHeight; }
    CTexture* GetWaterTexture() const { return m_waterTexture; }
    int32_t GetWaterFrameCounter() const { return m_waterFrameCounter; }
    int32_t GetWavePhase() const { return m_wavePhase; }
    bool IsResourceValid() const { return m_resourceValid; }

protected:
    C3dAttr* m_attr = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_tileSize = 10.0f;
    LightmapStore m_lightmaps;
    float m_waterLevel = 0.0f;
    int32_t m_waterAnimSpeed = 3;
    int32_t m_wavePitch = 50;
    int32_t m_waveSpeed = 2;
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    CTexture* m_waterTexture = nullptr;
    int32_t m_waterFrameCounter = 0;
    int32_t m_wavePhase = 0;
    bool m_resourceValid = false;
};
