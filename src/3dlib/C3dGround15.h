#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/C3dGround.h"
#include "resource/CGndRes.h"

struct TLVERTEX;

// A vertex of a ground surface: world position, lit colour (0xAARRGGBB),
// texture coordinates and light-map coordinates.
struct GROUND_VERTEX {
    C3dVector pos;
    uint32_t colour = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
    float lu = 0.0f;
    float lv = 0.0f;
};

// A drawable quad of the ground: a tile's top or one of its walls.
struct GROUND_SURFACE {
    GROUND_VERTEX vertices[4];
    CTexture* texture = nullptr;
    CTexture* lightmapTexture = nullptr;
    const LIGHTMAP_RECORD* lightmap = nullptr;
    uint32_t colour = 0;
    bool seeThrough = false;
};

// One tile of the ground. Corner order: 0 = (x, y), 1 = (x + 1, y),
// 2 = (x, y + 1), 3 = (x + 1, y + 1).
struct GROUND_TILE {
    float heights[4] = {};
    C3dVector water[4];
    GROUND_SURFACE* top = nullptr;
    GROUND_SURFACE* wallX = nullptr;  // toward x + 1
    GROUND_SURFACE* wallY = nullptr;  // toward y + 1
    uint32_t frameStamp = 0xFFFFFFFF;
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
};

// The ground of a map built from its ground mesh file: textured tops and
// walls lit by the map's light, light maps packed into atlas pages, a light
// colour per attribute cell, the water and the overlays laid on cells.
// Drawing and water live in C3dGround15Drawing.cpp.
class C3dGround15 : public C3dGround {
public:
    C3dGround15();
    ~C3dGround15() override;

    void SetSize(int32_t width, int32_t height) override;
    void Build(CGndRes& gnd, const C3dVector& lightDir, const C3dVector& diffuse,
               const C3dVector& ambient) override;
    void ClearMesh() override;
    void DrawTilesPlain(const C3dMatrix& view, const TileRect& rect, bool clip) override;
    void DrawTiles(const C3dMatrix& view, const TileRect& rect, bool clip) override;
    void GetTileHeightRange(int32_t x, int32_t y, float& minimum, float& maximum) override;
    void GetRectHeightRange(const TileRect& rect, float& minimum, float& maximum) override;
    void MarkSeeThrough(const C3dRay& ray, int32_t x, int32_t y, float maxDistance) override;
    bool HasLightColors() override;
    void BuildCellColors() override;
    bool GetCellColor(int32_t cx, int32_t cy, float& red, float& green, float& blue) override;
    void DrawGrid(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour) override;
    void DrawCellTextureUV(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour, CTexture* texture,
                           const QuadUV& uv) override;
    void DrawCellSquare(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour,
                        CTexture* texture) override;
    bool GetCellCorners(C3dVector out[4], int32_t cx, int32_t cy) override;

    // The tile under a world point (may lie outside the ground).
    void GetTileOf(float x, float z, int32_t& outX, int32_t& outY) const;
    // The light colour of the tile under a world point; white outside.
    void GetTileLightColor(float x, float z, uint8_t out[3]) const;
    // The world corners of attribute cell (cx, cy) with the cell's corner
    // heights; false outside the ground or the attribute grid.
    bool GetCellQuad(int32_t cx, int32_t cy, C3dVector out[4]) const;
    void SetCellColor(int32_t cx, int32_t cy, float red, float green, float blue);
    // The light-map sample of the quarter of a tile that holds cell (cx, cy):
    // intensity and colour, all 255 where there is no top surface.
    void SampleLightmap(int32_t cx, int32_t cy, int32_t& intensity, int32_t& red, int32_t& green,
                        int32_t& blue) const;
    void DrawCellTexture(const C3dMatrix& view, int32_t cx, int32_t cy, uint32_t colour, CTexture* texture,
                         const QuadUV& uv);

    // Water of the map; the speed is kept modulo 360 and an animation speed
    // below 1 is taken as 1.
    void SetWaterParams(float level, int32_t type, int32_t animSpeed, int32_t pitch, int32_t speed,
                        float height);
    // One logic tick of the water: the next water texture and wave phase.
    void AdvanceWater();

    // The tile (x, y), or null outside the ground.
    GROUND_TILE* GetTile(int32_t x, int32_t y);
    const GROUND_TILE* GetTile(int32_t x, int32_t y) const;
    const std::vector<GROUND_SURFACE>& GetSurfaces() const { return m_surfaces; }

private:
    // A texture's used size over its allocated size along u and v (1 for a
    // texture without a size).
    static void UsedRatios(const CTexture* texture, float& ratioU, float& ratioV);

    // What lighting needs of a wall besides the wall itself.
    struct WallBuildInfo {
        size_t surface = 0;  // in m_surfaces
        C3dVector normal;    // the wall's axis normal
        int32_t gridX[4] = {};
        int32_t gridY[4] = {};
    };

    // The mean of five sample bytes with the sum as index, scaled as a cell's
    // light colour takes it: intensity / 255, colour channels / 128.
    struct SampleMeans {
        SampleMeans();
        std::array<float, 5 * 255 + 1> intensity{};
        std::array<float, 5 * 255 + 1> channel{};
    };

    // The normal of the tops at a grid point at one height.
    struct PointNormal {
        C3dVector normal;
        float height = 0.0f;
        bool known = false;
    };

    // The map's light as the vertices are lit.
    struct VertexLight {
        C3dVector direction;
        C3dVector diffuse;
        C3dVector ambient;
    };

    // A ground texture as the surfaces use it, looked up once per build.
    struct SurfaceTexture {
        bool resolved = false;
        CTexture* texture = nullptr;
        float ratioU = 1.0f;
        float ratioV = 1.0f;
    };

    // Build steps.
    void BuildLightmaps(CGndRes& gnd);
    // Sets the size for Build and makes room for the tiles and their light
    // map samples, which BuildSurfaces then appends in row order.
    void BeginTiles(int32_t width, int32_t height);
    size_t TileCount() const;
    void ReadFileTiles(const CGndRes& gnd);
    void BuildSurfaces(CGndRes& gnd);
    // Appends the surface made of file surface `fileSurface` with the given
    // corners (room for it is reserved); null when the file has no such surface.
    GROUND_SURFACE* AddSurface(CGndRes& gnd, int32_t fileSurface, const C3dVector corners[4]);
    // The texture of texture index `index` of the file (an index outside
    // the names stands for the empty name).
    const SurfaceTexture& TextureOf(const CGndRes& gnd, int32_t index);
    // The two triangle normals of each tile's top.
    void BuildTriangleNormals();
    // The normal of a top's corner at grid point (gx, gy) and the given
    // height: the mean of the triangle normals of the tops that meet there
    // at that height.
    C3dVector GridPointNormal(int32_t gx, int32_t gy, float height) const;
    void LightVertices(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient);
    // The colour of a vertex at grid point (gridX, gridY) with the given normal.
    uint32_t LitColour(const VertexLight& light, const C3dVector& normal, int32_t gridX, int32_t gridY) const;
    // Fills m_topColours from the tiles' tops.
    void CollectTopColours();
    // The colour of the top of the tile at grid point (gridX, gridY); 0 where there is none.
    uint32_t GridPointSurfaceColour(int32_t gridX, int32_t gridY) const;
    float TileCornerX(int32_t x) const;
    float TileCornerZ(int32_t y) const;

    // Drawing steps.
    void DrawTile(const C3dMatrix& view, GROUND_TILE& tile, int32_t x, int32_t y, bool clip);
    void DrawWater(const C3dMatrix& view, GROUND_TILE& tile, int32_t x, int32_t y);
    void DrawSurface(const C3dMatrix& view, GROUND_SURFACE& surface, bool clip);
    void DrawSurfacePlain(const C3dMatrix& view, GROUND_SURFACE& surface, bool clip);
    bool ProjectSurface(const C3dMatrix& view, const GROUND_SURFACE& surface, TLVERTEX out[4],
                        bool clip) const;
    // The light-map sample (0xAARRGGBB) of cell (cx, cy); 0xFFFFFFFF where
    // there is none.
    uint32_t CellSample(int32_t cx, int32_t cy) const;
    // The index in m_tileSamples of the sample of cell (cx, cy), which must lie on the ground.
    size_t SampleIndex(int32_t cx, int32_t cy) const;
    // The light colour of cell (cx, cy) from its sample and its four neighbours' samples.
    void LightColourOfCell(int32_t cx, int32_t cy, float colour[3]) const;
    float WaterHeightAt(int32_t gx, int32_t gy) const;
    // The corners of attribute cell (cx, cy) on its tile's top, with the
    // cell's corner heights; false where the tile has no top.
    bool GetCellHalfQuad(int32_t cx, int32_t cy, C3dVector out[4]);
    void DrawOverlayQuad(const C3dMatrix& view, const C3dVector corners[4], uint32_t colour,
                         CTexture* texture, const QuadUV& uv, float depthBias);

    std::vector<GROUND_SURFACE> m_surfaces;
    std::vector<float> m_cellColors;  // r, g, b per attribute cell, made by BuildCellColors
    std::vector<GROUND_TILE> m_tiles;
    // The four light-map samples of each tile's top (as LIGHTMAP_RECORD::
    // samples), all 0xFFFFFFFF where the tile has no top or no light map.
    std::vector<uint32_t> m_tileSamples;
    C3dVector m_ambient;

    // Working memory of Build, kept so that the next map reuses it.
    std::vector<GND_TILE> m_fileTiles;
    std::vector<WallBuildInfo> m_wallInfos;
    std::vector<SurfaceTexture> m_surfaceTextures;
    std::vector<C3dVector> m_triangleA;
    std::vector<C3dVector> m_triangleB;
    std::vector<PointNormal> m_pointNormals;  // two grid rows while the tops are lit
    std::vector<uint32_t> m_topColours;       // the colour of each tile's top, 0 where there is none
};
