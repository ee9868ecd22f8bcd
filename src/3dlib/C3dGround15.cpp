/*
 * Turns a loaded ground file into a mesh of textured, light-mapped and vertex-lit surfaces, then
 * answers height, colour and corner queries on it. Build runs the stages in a fixed order: light
 * maps into atlas pages, file tiles into a working copy, surfaces from both, and vertex colours
 * last. Tiles point into the surface array and surfaces point into the light map records, so
 * neither array may reallocate once such pointers are taken. BuildCellColors is a separate pass
 * over the finished tiles and the attribute grid, which has 2 x 2 cells per tile. Until it has run
 * after a Build, cell colour queries answer white.
 */
#include "3dlib/C3dGround15.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "3dlib/CTexture.h"
#include "3dlib/CTextureCache.h"
#include "resource/C3dAttr.h"
#include "resource/CGndRes.h"

namespace {

constexpr int32_t kAtlasSize = 256;
// 32 columns x 32 rows of 8 x 8 light maps fill a 256 x 256 page exactly; these four constants
// have to change together.
constexpr int32_t kAtlasSlots = 1024;
constexpr int32_t kAtlasColumns = 32;
constexpr int32_t kLightmapTexels = 8;
// Start value of the minimum searches, and negated of the maximum searches. A tile without a top
// reports this inverted range, which leaves the result alone when it is merged with real heights.
constexpr float kNoTopLow = 999999.0f;
// How far a cell's mean height may lie below the lowest corner of the tile's top before
// BuildCellColors leaves the cell white instead of giving it the light of that top.
constexpr float kBridgeClearance = 2.5f;

// Texels of an 8 x 8 light map read for a record: the representative colour
// and the four samples (row 1 / row 5, column 1 / column 5).
constexpr int32_t kRepresentativeTexel = 4 * kLightmapTexels + 4;
constexpr int32_t kSampleTexels[4] = {1 * kLightmapTexels + 1, 1 * kLightmapTexels + 5,
                                      5 * kLightmapTexels + 1, 5 * kLightmapTexels + 5};

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A light map holds 64 intensity bytes followed by 64 red, green, blue triples. Texel 9 therefore
// takes its alpha from byte 9 and its red from byte 64 + 27 = 91.
uint32_t TexelArgb(const CGndRes::Lightmap& map, int32_t texel) {
    const uint32_t alpha = map[texel];
    const uint32_t red = map[64 + 3 * texel];
    const uint32_t green = map[64 + 3 * texel + 1];
    const uint32_t blue = map[64 + 3 * texel + 2];
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// sum += value, inline in the normal loops.
void AddInto(C3dVector& sum, const C3dVector& value) {
    sum.x += value.x;
    sum.y += value.y;
    sum.z += value.z;
}

// The product is an int, so it is capped before it is narrowed: 100 gives 200, and 200 gives 255
// instead of wrapping to 144.
uint8_t DoubledChannel(uint8_t value) { return static_cast<uint8_t>(std::min(255, value * 2)); }

}  // namespace

C3dGround15::C3dGround15() = default;

void C3dGround15::UsedRatios(const CTexture* texture, float& ratioU, float& ratioV) {
    ratioU = 1.0f;
    ratioV = 1.0f;
    if (texture == nullptr) {
        return;
    }
    if (texture->GetWidth() > 0 && texture->GetUsedWidth() > 0) {
        ratioU = static_cast<float>(texture->GetUsedWidth()) / static_cast<float>(texture->GetWidth());
    }
    if (texture->GetHeight() > 0 && texture->GetUsedHeight() > 0) {
        ratioV = static_cast<float>(texture->GetUsedHeight()) / static_cast<float>(texture->GetHeight());
    }
}

C3dGround15::~C3dGround15() = default;

// Makes a grid of empty tiles with white samples and white cell colours, four cells per tile and
// three floats per cell. Negative sizes count as 0. The light maps are left as they are.
void C3dGround15::SetSize(int32_t width, int32_t height) {
    m_surfaces.clear();
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    const size_t tileCount = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_tiles.assign(tileCount, GROUND_TILE{});
    m_tileSamples.assign(tileCount * 4, 0xFFFFFFFF);
    m_cellColors.assign(tileCount * 4 * 3, 1.0f);
    m_waterFrameCounter = 0;
    m_wavePhase = 0;
}

// Sets the grid size but leaves the tile array empty. GetTile checks against the size and not the
// array, so it must not be called between this and the end of BuildSurfaces.
void C3dGround15::BeginTiles(int32_t width, int32_t height) {
    m_surfaces.clear();
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    const size_t tileCount = TileCount();
    // Room only: BuildSurfaces appends each tile and its samples once, built.
    m_tiles.clear();
    m_tiles.reserve(tileCount);
    m_tileSamples.clear();
    m_tileSamples.reserve(tileCount * 4);
    // BuildCellColors makes the cell colours, each once.
    m_cellColors.clear();
    m_waterFrameCounter = 0;
    m_wavePhase = 0;
}

size_t C3dGround15::TileCount() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height); }

// The size goes to 0 together with the arrays, so that GetTile answers null for all coordinates
// instead of indexing an empty array.
void C3dGround15::ClearMesh() {
    m_surfaces.clear();
    m_cellColors.clear();
    m_tiles.clear();
    m_tileSamples.clear();
    m_lightmaps.records.clear();
    m_lightmaps.pages.clear();
    m_width = 0;
    m_height = 0;
}

// Tiles lie row by row: with a width of 10, tile (3, 2) is entry 23. Callers rely on the null for
// coordinates off the grid, for example when they look at neighbours of a border tile.
GROUND_TILE* C3dGround15::GetTile(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return nullptr;
    }
    return &m_tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

// The cast is sound because the other overload changes nothing; it just shares the bounds check.
const GROUND_TILE* C3dGround15::GetTile(int32_t x, int32_t y) const {
    return const_cast<C3dGround15*>(this)->GetTile(x, y);
}

// The world origin lies at tile corner width / 2. With 10 tiles of size 10 the corners run from
// -50 at x = 0 to 50 at x = 10, so x may equal the width here.
float C3dGround15::TileCornerX(int32_t x) const { return static_cast<float>(x - m_width / 2) * m_tileSize; }

float C3dGround15::TileCornerZ(int32_t y) const { return static_cast<float>(y - m_height / 2) * m_tileSize; }

void C3dGround15::Build(CGndRes& gnd, const C3dVector& lightDir, const C3dVector& diffuse,
                        const C3dVector& ambient) {
    m_resourceValid = gnd.IsValid();
    // Empties the surfaces before BuildLightmaps discards the records they point to.
    BeginTiles(gnd.GetWidth(), gnd.GetHeight());
    // Has to be set before BuildSurfaces, whose corner positions are multiples of it.
    m_tileSize = gnd.GetTileSize();
    m_ambient = ambient;
    BuildLightmaps(gnd);
    ReadFileTiles(gnd);
    // One entry per texture name and a last one shared by all indices outside the name table.
    // TextureOf relies on that extra entry being there.
    m_surfaceTextures.assign(static_cast<size_t>(gnd.GetTextureCount()) + 1, SurfaceTexture{});
    BuildSurfaces(gnd);
    LightVertices(lightDir, diffuse, ambient);
}

// Keeps a copy of the file's tiles so that BuildSurfaces can look ahead to the next row and
// column. A tile the file does not give becomes a default one, which keeps entry x + y * width in
// step with the grid.
void C3dGround15::ReadFileTiles(const CGndRes& gnd) {
    // Built in place, row by row: no pass of default tiles first.
    m_fileTiles.clear();
    m_fileTiles.reserve(TileCount());
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            m_fileTiles.push_back(gnd.GetTile(x, y).value_or(GND_TILE{}));
        }
    }
}

// Looks a texture up at its first use and keeps the answer with its ratios, so surfaces that share
// a texture ask the cache once per build. With 5 names, indices -1 and 7 both land in slot 5. The
// reference holds until the next Build reassigns the table.
const C3dGround15::SurfaceTexture& C3dGround15::TextureOf(const CGndRes& gnd, int32_t index) {
    const size_t names = m_surfaceTextures.size() - 1;
    const size_t slot =
        (index >= 0 && static_cast<size_t>(index) < names) ? static_cast<size_t>(index) : names;
    SurfaceTexture& entry = m_surfaceTextures[slot];
    if (!entry.resolved) {
        const std::string name(gnd.GetTextureName(index));
        entry.texture = CTextureCache::GetInstance().GetTexture(name.c_str(), false, false);
        UsedRatios(entry.texture, entry.ratioU, entry.ratioV);
        entry.resolved = true;
    }
    return entry;
}

// Packs the light maps in file order into atlas pages and makes one record for each. Light map
// 1,030 goes to page 1, slot 6, which is column 6 of row 0. It must run before BuildSurfaces,
// which takes pointers to the records and copies their coordinates.
void C3dGround15::BuildLightmaps(CGndRes& gnd) {
    m_lightmaps.records.clear();
    m_lightmaps.pages.clear();
    const int32_t count = std::max(0, gnd.GetLightmapCount());
    m_lightmaps.records.reserve(static_cast<size_t>(count));

    std::vector<uint32_t> pixels;
    CGndRes::Lightmap map{};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t slot = i % kAtlasSlots;
        if (slot == 0) {
            // A new page starts zeroed, so slots that the last light maps do not reach stay 0
            // rather than showing texels of the page before.
            pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
        }
        const int32_t column = slot % kAtlasColumns;
        const int32_t row = slot / kAtlasColumns;
        gnd.GetLightmap(i, map);
        for (int32_t ty = 0; ty < kLightmapTexels; ++ty) {
            for (int32_t tx = 0; tx < kLightmapTexels; ++tx) {
                const size_t px = static_cast<size_t>(column * kLightmapTexels + tx);
                const size_t py = static_cast<size_t>(row * kLightmapTexels + ty);
                pixels[py * kAtlasSize + px] = TexelArgb(map, ty * kLightmapTexels + tx);
            }
        }
        LIGHTMAP_RECORD& record = m_lightmaps.records.emplace_back();
        const uint32_t representative = TexelArgb(map, kRepresentativeTexel);
        record.red = static_cast<uint8_t>(representative >> 16);
        record.green = static_cast<uint8_t>(representative >> 8);
        record.blue = static_cast<uint8_t>(representative);
        for (int32_t k = 0; k < 4; ++k) {
            record.samples[k] = TexelArgb(map, kSampleTexels[k]);
        }
        // The coordinates run from texel 1 to texel 7 of the slot, not 0 to 8, so bilinear
        // filtering does not blend in the neighbouring light map. Column 2 gives 17 / 256 to 23 /
        // 256.
        const float u0 = Clamp01(static_cast<float>(column * kLightmapTexels + 1) / kAtlasSize);
        const float u1 = Clamp01(static_cast<float>(column * kLightmapTexels + 7) / kAtlasSize);
        const float v0 = Clamp01(static_cast<float>(row * kLightmapTexels + 1) / kAtlasSize);
        const float v1 = Clamp01(static_cast<float>(row * kLightmapTexels + 7) / kAtlasSize);
        for (int32_t k = 0; k < 4; ++k) {
            // Bit 0 of a corner number selects high x and bit 1 high z; the same numbering is used
            // for vertices, heights and samples.
            record.u[k] = (k & 1) != 0 ? u1 : u0;
            record.v[k] = (k & 2) != 0 ? v1 : v0;
        }
        // A page is made when its last slot is filled or the light maps run out. With 1,500 light
        // maps that happens at i = 1,023 and i = 1,499.
        if (slot == kAtlasSlots - 1 || i == count - 1) {
            m_lightmaps.pages.emplace_back(CTextureCache::GetInstance().CreateTextureFromPixels(
                kAtlasSize, kAtlasSize, pixels.data(), PIXELKIND_4444, false, true));
        }
    }
    // A page's texture does not exist until its last light map is packed, so the records get their
    // texture pointers in a second pass. The pages keep ownership.
    for (int32_t i = 0; i < count; ++i) {
        m_lightmaps.records[static_cast<size_t>(i)].texture =
            m_lightmaps.pages[static_cast<size_t>(i / kAtlasSlots)].get();
    }
}

// Appends one surface with the given corners and returns a pointer into m_surfaces, or null, with
// nothing appended, when the file has no such surface. The caller must have reserved the room:
// growing the array would invalidate the pointers already stored in tiles.
GROUND_SURFACE* C3dGround15::AddSurface(CGndRes& gnd, int32_t fileSurface, const C3dVector corners[4]) {
    const std::optional<GND_SURFACE> source = gnd.GetSurface(fileSurface);
    if (!source) {
        return nullptr;
    }
    GROUND_SURFACE& out = m_surfaces.emplace_back();
    const SurfaceTexture& texture = TextureOf(gnd, source->textureIndex);
    out.texture = texture.texture;
    const float ratioU = texture.ratioU;
    const float ratioV = texture.ratioV;
    const LIGHTMAP_RECORD* record = nullptr;
    // An index past the last record leaves the surface without a light map: null pointers and
    // light map coordinates of 0.
    if (source->lightmapIndex < m_lightmaps.records.size()) {
        record = &m_lightmaps.records[source->lightmapIndex];
    }
    out.lightmap = record;
    out.lightmapTexture = record != nullptr ? record->texture : nullptr;
    // This colour is the file's. LightVertices reads it as the base colour of grid points and
    // writes its results to the vertices instead.
    out.colour = source->colour;
    for (int32_t k = 0; k < 4; ++k) {
        GROUND_VERTEX& vertex = out.vertices[k];
        vertex.pos = corners[k];
        vertex.u = source->u[static_cast<size_t>(k)] * ratioU;
        vertex.v = source->v[static_cast<size_t>(k)] * ratioV;
        vertex.lu = record != nullptr ? record->u[k] : 0.0f;
        vertex.lv = record != nullptr ? record->v[k] : 0.0f;
    }
    return &out;
}

void C3dGround15::BuildSurfaces(CGndRes& gnd) {
    // One surface per slot a tile fills, so that a file that names one
    // surface from several tiles still gets every tile drawn in its place.
    const auto isSurface = [&gnd](int32_t index) { return index >= 0 && index < gnd.GetSurfaceCount(); };
    // Counts the slots under the same border conditions as the build loop below. A slot built but
    // not counted could make the array grow and break the tiles' pointers.
    size_t slotCount = 0;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            const GND_TILE& cube = m_fileTiles[static_cast<size_t>(x + y * m_width)];
            slotCount += isSurface(cube.topSurface) ? 1 : 0;
            slotCount += (y + 1 < m_height && isSurface(cube.frontSurface)) ? 1 : 0;
            slotCount += (x + 1 < m_width && isSurface(cube.rightSurface)) ? 1 : 0;
        }
    }
    m_surfaces.clear();
    m_surfaces.reserve(slotCount);
    std::vector<WallBuildInfo>& walls = m_wallInfos;
    walls.clear();

    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            // Appended in row order, which is the order GetTile expects.
            GROUND_TILE& tile = m_tiles.emplace_back();
            const float x0 = TileCornerX(x);
            const float x1 = TileCornerX(x + 1);
            const float z0 = TileCornerZ(y);
            const float z1 = TileCornerZ(y + 1);
            for (int32_t k = 0; k < 4; ++k) {
                // The water quad covers the tile's footprint at height 0; the tile's own heights
                // play no part in it.
                tile.water[k] = C3dVector((k & 1) != 0 ? x1 : x0, 0.0f, (k & 2) != 0 ? z1 : z0);
            }
            const GND_TILE* cube = &m_fileTiles[static_cast<size_t>(x + y * m_width)];
            const auto& h = cube->heights;
            std::copy(h.begin(), h.end(), tile.heights);
            const C3dVector top[4] = {{x0, h[0], z0}, {x1, h[1], z0}, {x0, h[2], z1}, {x1, h[3], z1}};
            tile.top = AddSurface(gnd, cube->topSurface, top);
            // The tile's colour is the light map's representative colour doubled and capped, so
            // 128 and above become 255. The samples are copied out so that cell lookups need not
            // go through surface and record.
            if (tile.top != nullptr && tile.top->lightmap != nullptr) {
                const LIGHTMAP_RECORD& lightmap = *tile.top->lightmap;
                tile.red = DoubledChannel(lightmap.red);
                tile.green = DoubledChannel(lightmap.green);
                tile.blue = DoubledChannel(lightmap.blue);
                m_tileSamples.insert(m_tileSamples.end(), std::begin(lightmap.samples),
                                     std::end(lightmap.samples));
            } else {
                // Each tile must add four samples, lit or not, because SampleIndex finds them at
                // tile index * 4.
                m_tileSamples.insert(m_tileSamples.end(), 4, 0xFFFFFFFF);
            }
            // A wall along z joins corners 2 and 3 of this tile to corners 0 and 1 of the next
            // row's tile. The last row has no such neighbour and gets no wall.
            if (y + 1 < m_height) {
                const GND_TILE* next = &m_fileTiles[static_cast<size_t>(x + (y + 1) * m_width)];
                const float n0 = next ? next->heights[0] : 0.0f;
                const float n1 = next ? next->heights[1] : 0.0f;
                const C3dVector wall[4] = {{x0, h[2], z1}, {x1, h[3], z1}, {x0, n0, z1}, {x1, n1, z1}};
                tile.wallY = AddSurface(gnd, cube->frontSurface, wall);
                if (tile.wallY != nullptr) {
                    WallBuildInfo info;
                    // AddSurface has just appended this wall, so it is the last entry.
                    info.surface = m_surfaces.size() - 1;
                    // The height difference at the low-x end decides which way the whole wall
                    // faces: with h[2] = 0 and n0 = 5 it faces -z, and with equal heights +z.
                    info.normal = n0 > h[2] ? C3dVector(0, 0, -1) : C3dVector(0, 0, 1);
                    // The wall is vertical, so its upper and lower corners share two grid points
                    // and take their base colours from the same places.
                    const int32_t gx[4] = {x, x + 1, x, x + 1};
                    for (int32_t k = 0; k < 4; ++k) {
                        info.gridX[k] = gx[k];
                        info.gridY[k] = y + 1;
                    }
                    walls.push_back(info);
                }
            }
            if (x + 1 < m_width) {
                const GND_TILE* next = &m_fileTiles[static_cast<size_t>(x + 1 + y * m_width)];
                const float n0 = next ? next->heights[0] : 0.0f;
                const float n2 = next ? next->heights[2] : 0.0f;
                // Corner 0 is at the high-z end here and corner 1 at the low-z end. The texture
                // coordinates follow this order, and the grid rows in gy below have to match it.
                const C3dVector wall[4] = {{x1, h[3], z1}, {x1, h[1], z0}, {x1, n2, z1}, {x1, n0, z0}};
                tile.wallX = AddSurface(gnd, cube->rightSurface, wall);
                if (tile.wallX != nullptr) {
                    WallBuildInfo info;
                    info.surface = m_surfaces.size() - 1;
                    info.normal = n0 > h[1] ? C3dVector(-1, 0, 0) : C3dVector(1, 0, 0);
                    const int32_t gy[4] = {y + 1, y, y + 1, y};
                    for (int32_t k = 0; k < 4; ++k) {
                        info.gridX[k] = x + 1;
                        info.gridY[k] = gy[k];
                    }
                    walls.push_back(info);
                }
            }
        }
    }
}

// Tops are shaded smoothly with normals shared at grid points, walls flat with one normal each.
// The triangle normals and top colours must be gathered first, since the per-vertex steps read
// them.
void C3dGround15::LightVertices(const C3dVector& lightDir, const C3dVector& diffuse,
                                const C3dVector& ambient) {
    BuildTriangleNormals();
    CollectTopColours();
    const VertexLight light{lightDir, diffuse, ambient};
    // The tops meeting at a grid point at one height share the normal there:
    // it is kept for the two grid rows of the tile row being lit.
    const size_t points = static_cast<size_t>(m_width) + 1;
    m_pointNormals.assign(points * 2, PointNormal{});
    for (int32_t y = 0; y < m_height; ++y) {
        // The two buffers swap roles from row to row: the far grid row of tile row y is the near
        // one of row y + 1, so its normals carry over.
        PointNormal* rows[2] = {&m_pointNormals[static_cast<size_t>(y & 1) * points],
                                &m_pointNormals[static_cast<size_t>((y + 1) & 1) * points]};
        // Clears just the far row, which still holds the normals of a grid row already passed; the
        // near row's entries are wanted.
        std::fill(rows[1], rows[1] + points, PointNormal{});
        for (int32_t x = 0; x < m_width; ++x) {
            GROUND_TILE& tile = *GetTile(x, y);
            if (tile.top == nullptr) {
                continue;
            }
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t gx = x + (k & 1);
                const int32_t gy = y + (k >> 1);
                PointNormal& point = rows[k >> 1][gx];
                // Each point remembers one height. Where tops meet at different heights the entry
                // is recomputed for the corner at hand, so a step never borrows the other level's
                // normal.
                if (!point.known || !(point.height == tile.heights[k])) {
                    point.normal = GridPointNormal(gx, gy, tile.heights[k]);
                    point.height = tile.heights[k];
                    point.known = true;
                }
                tile.top->vertices[k].colour = LitColour(light, point.normal, gx, gy);
            }
        }
    }
    for (const WallBuildInfo& wall : m_wallInfos) {
        for (int32_t k = 0; k < 4; ++k) {
            m_surfaces[wall.surface].vertices[k].colour =
                LitColour(light, wall.normal, wall.gridX[k], wall.gridY[k]);
        }
    }
}

// Scales the grid point's base colour by diffuse * lit + ambient, capped at 1 for each channel.
// With diffuse 0.5, lit 0.5 and ambient 0.25 the factor is 0.5, and a channel of 200 becomes 100.
// A normal facing away from the light direction gets ambient light alone. The result is opaque.
uint32_t C3dGround15::LitColour(const VertexLight& light, const C3dVector& normal, int32_t gridX,
                                int32_t gridY) const {
    const float lit = std::max(0.0f, normal.Dot(light.direction));
    const uint32_t c = GridPointSurfaceColour(gridX, gridY);
    const float factors[3] = {std::min(1.0f, light.diffuse.x * lit + light.ambient.x),
                              std::min(1.0f, light.diffuse.y * lit + light.ambient.y),
                              std::min(1.0f, light.diffuse.z * lit + light.ambient.z)};
    uint32_t colour = 0xFF000000;
    for (int32_t channel = 0; channel < 3; ++channel) {
        const int32_t shift = 16 - 8 * channel;
        const float value = static_cast<float>((c >> shift) & 0xFF) * factors[channel];
        colour |= static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f)) << shift;
    }
    return colour;
}

void C3dGround15::CollectTopColours() {
    m_topColours.resize(m_tiles.size());
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const GROUND_SURFACE* top = m_tiles[i].top;
        m_topColours[i] = top != nullptr ? top->colour : 0;
    }
}

// A grid point takes the colour of the tile whose corner 0 it is, so the tops around it agree on
// one base colour. Points on the high-x and high-z borders have no such tile and give 0, which
// LitColour turns into opaque black.
uint32_t C3dGround15::GridPointSurfaceColour(int32_t gridX, int32_t gridY) const {
    if (gridX < 0 || gridY < 0 || gridX >= m_width || gridY >= m_height) {
        return 0;
    }
    return m_topColours[static_cast<size_t>(gridX) +
                        static_cast<size_t>(gridY) * static_cast<size_t>(m_width)];
}

void C3dGround15::BuildTriangleNormals() {
    // Two triangle normals per top: corners 0-1-2 (A) and 3-2-1 (B); zero
    // where there is no top. Every entry is written here, so a ground of the
    // size built before needs no fill first.
    m_triangleA.resize(m_tiles.size());
    m_triangleB.resize(m_tiles.size());
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const GROUND_SURFACE* top = m_tiles[i].top;
        if (top == nullptr) {
            m_triangleA[i] = C3dVector();
            m_triangleB[i] = C3dVector();
            continue;
        }
        const C3dVector* p[4] = {&top->vertices[0].pos, &top->vertices[1].pos, &top->vertices[2].pos,
                                 &top->vertices[3].pos};
        // Each triangle takes its two edges in an order that makes both normals of a flat top
        // point to the same side; swapping one pair would make them cancel out in GridPointNormal.
        m_triangleA[i] = (*p[1] - *p[0]).Cross(*p[2] - *p[0]).Normalized();
        m_triangleB[i] = (*p[2] - *p[3]).Cross(*p[1] - *p[3]).Normalized();
    }
}

// Adds up the normals of the triangles that touch a grid point at the given height and normalises
// the sum. On level ground inside the map that is six triangles: one each from corners 0 and 3,
// two each from corners 1 and 2.
C3dVector C3dGround15::GridPointNormal(int32_t gx, int32_t gy, float height) const {
    C3dVector sum;
    // The four tiles around the grid point and the corner each has there.
    for (int32_t corner = 0; corner < 4; ++corner) {
        const int32_t nx = gx - (corner & 1);
        const int32_t ny = gy - (corner >> 1);
        const GROUND_TILE* other = GetTile(nx, ny);
        // Tops at another height stay out of the sum, which keeps the edge of a step sharp. The
        // exact comparison works because the heights are unmodified copies from the file.
        if (other == nullptr || other->top == nullptr || other->heights[corner] != height) {
            continue;
        }
        const size_t index = static_cast<size_t>(nx) + static_cast<size_t>(ny) * m_width;
        // Triangle A lacks corner 3 and triangle B lacks corner 0; corners 1 and 2 lie on the
        // diagonal and belong to both.
        if (corner != 3) {
            AddInto(sum, m_triangleA[index]);
        }
        if (corner != 0) {
            AddInto(sum, m_triangleB[index]);
        }
    }
    return sum.Normalized();
}

// Gives 0 to 0 off the grid, but the inverted range 999999 to -999999 for a tile without a top, so
// a caller that reads a single tile has to expect a minimum above the maximum.
void C3dGround15::GetTileHeightRange(int32_t x, int32_t y, float& minimum, float& maximum) {
    const GROUND_TILE* tile = GetTile(x, y);
    if (tile == nullptr) {
        minimum = 0.0f;
        maximum = 0.0f;
        return;
    }
    minimum = kNoTopLow;
    maximum = -kNoTopLow;
    if (tile->top == nullptr) {
        return;
    }
    // A top's corners stand at the tile's heights.
    for (const float height : tile->heights) {
        minimum = std::min(minimum, height);
        maximum = std::max(maximum, height);
    }
}

void C3dGround15::GetRectHeightRange(const TileRect& rect, float& minimum, float& maximum) {
    minimum = 0.0f;
    maximum = 0.0f;
    // Two opposite corners on the grid, in rising order, put the whole rectangle on it. The order
    // test is strict, so a rectangle one tile wide or deep also gives 0 to 0.
    if (GetTile(rect.x0, rect.y0) == nullptr || GetTile(rect.x1, rect.y1) == nullptr || rect.x0 >= rect.x1 ||
        rect.y0 >= rect.y1) {
        return;
    }
    // Kept in locals: stores through the outputs would hold up every step.
    float rectLow = kNoTopLow;
    float rectHigh = -kNoTopLow;
    for (int32_t y = rect.y0; y <= rect.y1; ++y) {
        for (int32_t x = rect.x0; x <= rect.x1; ++x) {
            float low = 0.0f;
            float high = 0.0f;
            GetTileHeightRange(x, y, low, high);
            rectLow = std::min(rectLow, low);
            rectHigh = std::max(rectHigh, high);
        }
    }
    minimum = rectLow;
    maximum = rectHigh;
}

// False between a Build and the BuildCellColors that follows it, since BeginTiles empties the
// colours.
bool C3dGround15::HasLightColors() { return !m_cellColors.empty(); }

// Gives each attribute cell the light of the ground around it. The tiles and samples must be
// complete and the attribute grid set beforehand; without a cell the mean height counts as 0.
void C3dGround15::BuildCellColors() {
    // Made a row at a time in a small buffer and appended: each colour goes
    // into the big array once, which is new memory on a first load.
    m_cellColors.clear();
    m_cellColors.reserve(m_tiles.size() * 4 * 3);
    const int32_t cellsX = m_width * 2;
    // Without tiles the loop must not run, as it takes the address of a tile at the start of each
    // row.
    const int32_t cellsY = m_tiles.empty() ? 0 : m_height * 2;
    std::vector<float> row(static_cast<size_t>(cellsX) * 3);
    // Read only: asking the grid for a changeable cell would count as a change of it.
    const C3dAttr* attr = m_attr;
    for (int32_t cy = 0; cy < cellsY; ++cy) {
        const GROUND_TILE* tileRow = &m_tiles[static_cast<size_t>(cy / 2) * static_cast<size_t>(m_width)];
        float* out = row.data();
        for (int32_t cx = 0; cx < cellsX; ++cx, out += 3) {
            float mean = 0.0f;
            const ATTR_CELL* cell = attr != nullptr ? attr->GetCell(cx, cy) : nullptr;
            if (cell != nullptr) {
                mean = (cell->heights[0] + cell->heights[1] + cell->heights[2] + cell->heights[3]) / 4.0f;
            }
            // The lowest corner of the tile's top, as GetTileHeightRange gives it.
            const GROUND_TILE& tile = tileRow[cx / 2];
            float low = kNoTopLow;
            if (tile.top != nullptr) {
                low = std::min({low, tile.heights[0], tile.heights[1], tile.heights[2], tile.heights[3]});
            }
            float colour[3] = {1.0f, 1.0f, 1.0f};
            // With a lowest corner of 10, a mean of 8 passes the limit of 7.5 and is lit, while 7
            // stays white. A tile without a top has a low of 999999, so ordinary heights fail the
            // test and stay white too.
            if (mean >= low - kBridgeClearance) {
                LightColourOfCell(cx, cy, colour);
            }
            std::copy(std::begin(colour), std::end(colour), out);
        }
        m_cellColors.insert(m_cellColors.end(), row.begin(), row.end());
    }
}

// Averages the samples of the cell and its four direct neighbours, then adds the mean intensity to
// each colour channel. Five samples of 0x33404040 give 51 / 255 + 64 / 128 = 0.7 for each channel.
void C3dGround15::LightColourOfCell(int32_t cx, int32_t cy, float colour[3]) const {
    static constexpr int32_t kOffsets[5][2] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    static const SampleMeans means;
    // An inner cell has all four neighbours on the grid and can index the samples directly. Border
    // cells go through CellSample, which answers white for a neighbour off the grid.
    const bool inside = cx > 0 && cy > 0 && cx + 1 < m_width * 2 && cy + 1 < m_height * 2;
    uint32_t samples[5];
    for (size_t i = 0; i < 5; ++i) {
        const int32_t x = cx + kOffsets[i][0];
        const int32_t y = cy + kOffsets[i][1];
        samples[i] = inside ? m_tileSamples[SampleIndex(x, y)] : CellSample(x, y);
    }
    uint32_t sums[4] = {};
    for (const uint32_t sample : samples) {
        sums[0] += sample >> 24;
        sums[1] += (sample >> 16) & 0xFF;
        sums[2] += (sample >> 8) & 0xFF;
        sums[3] += sample & 0xFF;
    }
    // The sums index the tables directly and reach 5 x 255 = 1,275, so the tables must cover that
    // index.
    const float weight = means.intensity[sums[0]];
    for (size_t k = 0; k < 3; ++k) {
        colour[k] = means.channel[sums[k + 1]] + weight;
    }
    // Dividing all channels by the largest brings the colour into range without shifting its hue,
    // which capping each channel would do.
    const float largest = std::max({colour[0], colour[1], colour[2]});
    if (largest > 1.0f) {
        for (int32_t k = 0; k < 3; ++k) {
            colour[k] /= largest;
        }
    }
}

// Tabulates the mean of five samples by their sum, to save the divisions per cell. Intensity is
// scaled by 255 but colour by 128, so a channel mean of 128 already counts as full.
C3dGround15::SampleMeans::SampleMeans() {
    for (size_t sum = 0; sum < intensity.size(); ++sum) {
        intensity[sum] = (static_cast<float>(sum) / 5.0f) / 255.0f;
        channel[sum] = (static_cast<float>(sum) / 5.0f) / 128.0f;
    }
}

// Returns true in all cases; off the grid, or with no colours made, the answer is white. With a
// width of 10 tiles, cell (3, 2) starts at float (3 + 2 * 20) * 3 = 129.
bool C3dGround15::GetCellColor(int32_t cx, int32_t cy, float& red, float& green, float& blue) {
    red = 1.0f;
    green = 1.0f;
    blue = 1.0f;
    if (cx < 0 || cy < 0 || cx >= m_width * 2 || cy >= m_height * 2 || m_cellColors.empty()) {
        return true;
    }
    const size_t index = (static_cast<size_t>(cx) + static_cast<size_t>(cy) * m_width * 2) * 3;
    red = m_cellColors[index];
    green = m_cellColors[index + 1];
    blue = m_cellColors[index + 2];
    return true;
}

// Stores the values as given, without a range check, and ignores cells that do not exist. The next
// BuildCellColors replaces them.
void C3dGround15::SetCellColor(int32_t cx, int32_t cy, float red, float green, float blue) {
    if (cx < 0 || cy < 0 || cx >= m_width * 2 || cy >= m_height * 2 || m_cellColors.empty()) {
        return;
    }
    const size_t index = (static_cast<size_t>(cx) + static_cast<size_t>(cy) * m_width * 2) * 3;
    m_cellColors[index] = red;
    m_cellColors[index + 1] = green;
    m_cellColors[index + 2] = blue;
}

// With a width of 10, cell (5, 3) lies in tile (2, 1), entry 12, at corner 1 + 2 = 3, which gives
// sample 51. Nothing is checked here: the caller must pass a cell on the grid.
size_t C3dGround15::SampleIndex(int32_t cx, int32_t cy) const {
    const size_t tileIndex =
        static_cast<size_t>(cx / 2) + static_cast<size_t>(cy / 2) * static_cast<size_t>(m_width);
    return tileIndex * 4 + static_cast<size_t>((cx & 1) + 2 * (cy & 1));
}

uint32_t C3dGround15::CellSample(int32_t cx, int32_t cy) const {
    // The sign has to be tested before halving, because -1 / 2 is 0 and would pass for the first
    // tile.
    if (cx < 0 || cy < 0 || cx / 2 >= m_width || cy / 2 >= m_height || m_tileSamples.empty()) {
        return 0xFFFFFFFF;
    }
    return m_tileSamples[SampleIndex(cx, cy)];
}

void C3dGround15::SampleLightmap(int32_t cx, int32_t cy, int32_t& intensity, int32_t& red, int32_t& green,
                                 int32_t& blue) const {
    const uint32_t sample = CellSample(cx, cy);
    intensity = static_cast<int32_t>(sample >> 24);
    red = static_cast<int32_t>((sample >> 16) & 0xFF);
    green = static_cast<int32_t>((sample >> 8) & 0xFF);
    blue = static_cast<int32_t>(sample & 0xFF);
}

// Floor, not truncation, keeps negative positions in the right tile: with 10 tiles of size 10, x =
// -5 gives -1 + 5 = 4, where truncation would give 5. The result may be off the grid, which
// GetTile then catches.
void C3dGround15::GetTileOf(float x, float z, int32_t& outX, int32_t& outY) const {
    outX = static_cast<int32_t>(std::floor(x / m_tileSize)) + m_width / 2;
    outY = static_cast<int32_t>(std::floor(z / m_tileSize)) + m_height / 2;
}

void C3dGround15::GetTileLightColor(float x, float z, uint8_t out[3]) const {
    int32_t tx = 0;
    int32_t ty = 0;
    GetTileOf(x, z, tx, ty);
    const GROUND_TILE* tile = GetTile(tx, ty);
    out[0] = tile != nullptr ? tile->red : 255;
    out[1] = tile != nullptr ? tile->green : 255;
    out[2] = tile != nullptr ? tile->blue : 255;
}

// Places the cell by itself, at half a tile per side, with heights from the attribute grid and
// corners in the usual order. With 10 tiles of size 10, cell 0 starts at (0 - 10) * 5 = -50. `out`
// is untouched on failure.
bool C3dGround15::GetCellQuad(int32_t cx, int32_t cy, C3dVector out[4]) const {
    if (cx < 0 || cy < 0 || cx >= m_width * 2 || cy >= m_height * 2 || m_attr == nullptr) {
        return false;
    }
    const ATTR_CELL* cell = m_attr->GetCell(cx, cy);
    if (cell == nullptr) {
        return false;
    }
    const float half = m_tileSize / 2.0f;
    const float x0 = static_cast<float>(cx - m_width) * half;
    const float z0 = static_cast<float>(cy - m_height) * half;
    for (int32_t k = 0; k < 4; ++k) {
        out[k] = C3dVector((k & 1) != 0 ? x0 + half : x0, cell->heights[static_cast<size_t>(k)],
                           (k & 2) != 0 ? z0 + half : z0);
    }
    return true;
}

bool C3dGround15::GetCellCorners(C3dVector out[4], int32_t cx, int32_t cy) {
    // Halving would turn -1 into tile 0, so negative cells are turned away first.
    if (cx < 0 || cy < 0) {
        return false;
    }
    const GROUND_TILE* tile = GetTile(cx / 2, cy / 2);
    if (tile == nullptr || tile->top == nullptr) {
        return false;
    }
    const ATTR_CELL* cell = m_attr != nullptr ? m_attr->GetCell(cx, cy) : nullptr;
    for (int32_t k = 0; k < 4; ++k) {
        out[k] = tile->top->vertices[k].pos;
        // Without an attribute cell the corners keep the heights of the tile's top.
        if (cell != nullptr) {
            out[k].y = cell->heights[static_cast<size_t>(k)];
        }
    }
    return true;
}
