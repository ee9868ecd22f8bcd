// The renderer's screen set-up, projection, fog and texture-stage presets.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "3dlib/C3dDevice.h"
#include "3dlib/CRenderer.h"
#include "3dlib/FogLanes.h"
#include "3dlib/ProjectionLanes.h"
#include "framework/ErrorMsg.h"
#include "platform/MessageBoxes.h"

using platform::RenderState;
using platform::StageState;
namespace TextureOp = platform::TextureOp;
namespace TextureArg = platform::TextureArg;

float ScreenSpriteScale = 0.0f;
float SpriteTiltA = 0.0f;
float SpriteTiltB = 0.0f;

namespace {

constexpr float kNearPlane = kProjectionNearPlane;
constexpr float kFarPlane = 1500.0f;
constexpr float kDepthRange = 1490.0f;
constexpr float kBaseSpriteFactor = 0.16f;
// The field of view of the fog's projection matrix (the float 0x3E860A90).
const float kFogFieldOfView = std::bit_cast<float>(uint32_t{0x3E860A90});

uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

}  // namespace

FogSettings& GetFogSettings() {
    static FogSettings settings;
    return settings;
}

void CRenderer::SetScreenSize(int32_t w, int32_t h) {
    m_width = w;
    m_height = h;
    m_halfWidth = w / 2;
    m_halfHeight = h / 2;
    m_centreX = m_halfWidth;
    m_centreY = m_halfHeight;
    m_aspect = w != 0 ? static_cast<float>(h) / static_cast<float>(w) : 0.0f;
    const float tan7 = static_cast<float>(std::tan(static_cast<double>(0.13089966773986816f)));
    m_projScaleY = static_cast<float>(m_halfHeight) / tan7;
    m_projScaleX = static_cast<float>(m_halfWidth) / tan7 * m_aspect;
    m_cotHalfFov = static_cast<float>(std::tan(static_cast<double>(1.4398963451385498f)));
    m_cotHalfFovAspect = m_cotHalfFov * m_aspect;
    m_screenXRatio = static_cast<float>(w) / 640.0f;
    m_screenYRatio = static_cast<float>(h) / 480.0f;

    ScreenSpriteScale = static_cast<float>(h) * 1.34f / 768.0f;
    const float tilt = m_screenYRatio != 0.0f ? kBaseSpriteFactor / m_screenYRatio : 0.0f;
    SpriteTiltA = tilt;
    SpriteTiltB = tilt;
}

void CRenderer::SetPixelKind(int32_t kind) { m_pixelKind = kind; }

void CRenderer::GetPickRay(float x, float y, const C3dMatrix& viewInverse, const C3dVector& origin,
                           C3dRay& outRay) const {
    const float halfWidth = static_cast<float>(m_halfWidth);
    const float halfHeight = static_cast<float>(m_halfHeight);
    const float a = halfWidth * (x / halfWidth - 1.0f) / m_projScaleX;
    const float b = -(halfHeight * (1.0f - y / halfHeight)) / m_projScaleY;
    const float(&m)[4][3] = viewInverse.m;
    const C3dVector direction(a * m[0][0] + b * m[1][0] + m[2][0], a * m[0][1] + b * m[1][1] + m[2][1],
                              a * m[0][2] + b * m[1][2] + m[2][2]);
    outRay.direction = direction.Normalized();
    outRay.origin = origin;
}

void CRenderer::SetFog(int32_t on) {
    m_vertexFogCapable =
        (m_device->GetCaps().triangleRasterCaps & platform::Caps::RasterFogVertex) != 0 ? 1 : 0;
    m_fogOn = on;
    m_device->SetRenderState(RenderState::FogEnable, on != 0 ? 1 : 0);
    m_fogDirty = 1;
    FogSettings& fog = GetFogSettings();
    fog.rangeFog = 1;
    fog.mode = platform::FogMode::Linear;
}

void CRenderer::ApplyFog() {
    if (m_fogDirty == 0) return;
    m_fogDirty = 0;
    if (m_fogOn == 0) return;

    const FogSettings& fog = GetFogSettings();
    float projection[16] = {};
    SetProjectionMatrix(projection, kFogFieldOfView, m_aspect, kNearPlane, kFarPlane);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_device->SetTransform(platform::TransformKind::World, identity);
    m_device->SetTransform(platform::TransformKind::View, identity);
    m_device->SetTransform(platform::TransformKind::Projection, projection);
    m_device->SetRenderState(RenderState::FogColor, fog.colour);

    if (fog.mode == platform::FogMode::Linear) {
        if (m_vertexFogCapable == 0) {
            m_device->SetRenderState(RenderState::FogEnable, 0);
            return;
        }
        m_device->SetRenderState(RenderState::FogStart, FloatBits(fog.start * kDepthRange + kNearPlane));
        m_device->SetRenderState(RenderState::FogEnd, FloatBits(fog.end * kDepthRange + kNearPlane));
        m_device->SetRenderState(RenderState::FogDensity, FloatBits(fog.density));
        m_device->SetRenderState(RenderState::FogTableMode, platform::FogMode::None);
        m_device->SetRenderState(RenderState::FogVertexMode, fog.mode);
    } else {
        if (m_vertexFogCapable != 0) {
            m_device->SetRenderState(RenderState::FogTableMode, platform::FogMode::None);
            m_device->SetRenderState(RenderState::FogVertexMode, fog.mode);
        } else {
            ErrorMsg("Your graphic accelerator does not support fog effect.", platform::MB_OK);
        }
        m_device->SetRenderState(RenderState::FogDensity, FloatBits(fog.density));
    }
    if (m_vertexFogCapable != 0 && fog.rangeFog != 0)
        m_device->SetRenderState(RenderState::RangeFogEnable, 1);
}

namespace {

// An argument state the preset leaves alone.
constexpr uint32_t kUnset = 0xFFFFFFFF;

struct StageOp {
    uint32_t op;
    uint32_t arg1;
    uint32_t arg2;
};

struct RenderModePreset {
    StageOp colour0;
    StageOp alpha0;
    uint32_t stage1Op;  // Disable for modes 0..4
    uint32_t stage1Arg1;
};

constexpr uint32_t kTex = TextureArg::Texture;
constexpr uint32_t kDiff = TextureArg::Diffuse;
constexpr uint32_t kTexComplement = TextureArg::Texture | TextureArg::Complement;
constexpr uint32_t kTexAlphaReplicate = TextureArg::Texture | TextureArg::AlphaReplicate;
constexpr StageOp kModulate{TextureOp::Modulate, kTex, kDiff};
constexpr StageOp kAdd{TextureOp::Add, kTex, kDiff};
constexpr StageOp kSelectTexture{TextureOp::SelectArg1, kTex, kUnset};
constexpr StageOp kSelectDiffuse{TextureOp::SelectArg2, kUnset, kDiff};

constexpr RenderModePreset kRenderModes[16] = {
    {kModulate, kModulate, TextureOp::Disable, kUnset},
    {kModulate, kSelectTexture, TextureOp::Disable, kUnset},
    {kModulate, kSelectTexture, TextureOp::Disable, kUnset},
    {kAdd, kSelectDiffuse, TextureOp::Disable, kUnset},
    {{TextureOp::BlendTextureAlpha, kTex, kDiff}, kSelectDiffuse, TextureOp::Disable, kUnset},
    {kModulate, kSelectDiffuse, TextureOp::Modulate, kTex},
    {{TextureOp::Modulate, kTexComplement, kDiff}, kSelectDiffuse, TextureOp::Modulate, kTexComplement},
    {kSelectTexture, kSelectTexture, TextureOp::Modulate, kTexAlphaReplicate},
    {kModulate, kSelectTexture, TextureOp::Add, kTex},
    {kModulate, kSelectDiffuse, TextureOp::BlendTextureAlpha, kTex},
    {kModulate, kSelectDiffuse, TextureOp::BlendDiffuseAlpha, kTex},
    {kModulate, kSelectDiffuse, TextureOp::Add, kTex},
    {kModulate, kSelectDiffuse, TextureOp::Add, kTexComplement},
    {kAdd, kSelectTexture, TextureOp::Modulate, kTex},
    {kModulate, kSelectDiffuse, TextureOp::Modulate2x, kTex},
    {kModulate, kSelectDiffuse, TextureOp::AddSigned, kTex},
};

void ApplyStageOp(platform::RenderDevice& device, StageState opState, StageState arg1State,
                  StageState arg2State, const StageOp& op) {
    device.SetTextureStageState(0, opState, op.op);
    if (op.arg1 != kUnset) device.SetTextureStageState(0, arg1State, op.arg1);
    if (op.arg2 != kUnset) device.SetTextureStageState(0, arg2State, op.arg2);
}

}  // namespace

void CRenderer::SetRenderMode(int32_t mode) {
    if (mode < 0 || mode > 15) return;
    const RenderModePreset& preset = kRenderModes[mode];
    ApplyStageOp(*m_device, StageState::ColorOp, StageState::ColorArg1, StageState::ColorArg2,
                 preset.colour0);
    ApplyStageOp(*m_device, StageState::AlphaOp, StageState::AlphaArg1, StageState::AlphaArg2, preset.alpha0);
    m_device->SetTextureStageState(0, StageState::TexCoordIndex, 0);
    if (preset.stage1Op == TextureOp::Disable) {
        m_device->SetTextureStageState(1, StageState::ColorOp, TextureOp::Disable);
        m_device->SetTextureStageState(1, StageState::AlphaOp, TextureOp::Disable);
        return;
    }
    m_device->SetTextureStageState(1, StageState::TexCoordIndex, 1);
    m_device->SetTextureStageState(1, StageState::ColorOp, preset.stage1Op);
    m_device->SetTextureStageState(1, StageState::ColorArg1, preset.stage1Arg1);
    m_device->SetTextureStageState(1, StageState::ColorArg2, TextureArg::Current);
    m_device->SetTextureStageState(1, StageState::AlphaOp, TextureOp::SelectArg1);
    m_device->SetTextureStageState(1, StageState::AlphaArg1, TextureArg::Texture);
}

namespace {

using projection_lanes::FloatLanes;
using PointBits = fog_lanes::SpecularLanes;
constexpr std::size_t kPointLanes = 4;

// The helpers of ProjectFoggedVertices below are compiled into its loop,
// where the lanes stay in registers.

// Points side by side: lane i holds point i's x, y and z.
struct PointLanes {
    FloatLanes x;
    FloatLanes y;
    FloatLanes z;
};

// Four points that lie one after the other: their twelve floats loaded as
// three rows of four and sorted into lanes. Each shuffle takes two lanes of
// its first vector and two of its second, which a vector unit does in one
// step; a lane is repeated where the next shuffle reads only one of the two.
[[gnu::always_inline]] inline PointLanes LoadFourPoints(const C3dVector* points) {
    static_assert(sizeof(C3dVector) == 3 * sizeof(float), "a point is three floats");
    // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3
    const auto* floats = reinterpret_cast<const char*>(points);
    FloatLanes row0;
    FloatLanes row1;
    FloatLanes row2;
    std::memcpy(&row0, floats, sizeof(row0));
    std::memcpy(&row1, floats + sizeof(row0), sizeof(row1));
    std::memcpy(&row2, floats + 2 * sizeof(row0), sizeof(row2));
    const FloatLanes x2x3 = __builtin_shufflevector(row1, row2, 2, 2, 5, 5);
    const FloatLanes y0y1 = __builtin_shufflevector(row0, row1, 1, 1, 4, 4);
    const FloatLanes y2y3 = __builtin_shufflevector(row1, row2, 3, 3, 6, 6);
    const FloatLanes z0z1 = __builtin_shufflevector(row0, row1, 2, 2, 5, 5);
    const FloatLanes z2z3 = __builtin_shufflevector(row2, row2, 0, 0, 3, 3);
    return {__builtin_shufflevector(row0, x2x3, 0, 3, 4, 6), __builtin_shufflevector(y0y1, y2y3, 0, 2, 4, 6),
            __builtin_shufflevector(z0z1, z2z3, 0, 2, 4, 6)};
}

// The first `count` (1 to 3) points, the last one repeated in the lanes left over.
[[gnu::always_inline]] inline PointLanes LoadFewPoints(const C3dVector* points, std::size_t count) {
    const C3dVector& p0 = points[0];
    const C3dVector& p1 = points[std::min<std::size_t>(1, count - 1)];
    const C3dVector& p2 = points[std::min<std::size_t>(2, count - 1)];
    const C3dVector& p3 = points[count - 1];
    return {FloatLanes{p0.x, p1.x, p2.x, p3.x}, FloatLanes{p0.y, p1.y, p2.y, p3.y},
            FloatLanes{p0.z, p1.z, p2.z, p3.z}};
}

// What ProjectFoggedVertices works with, taken once for all its groups: the
// matrix (each of its numbers in every lane), the screen's scale and centre,
// and the fog.
struct GroupProjection {
    FloatLanes matrix[4][3];
    float scaleX;
    float scaleY;
    float centreX;
    float centreY;
    bool fogged;
    fog_lanes::FogLaneSettings fog;
};

// Vertices of four points: x, y, z, rhw and the specular colour of each lane.
struct VertexLanes {
    projection_lanes::ScreenLanes screen;
    FloatLanes depth;
    PointBits specular;
};

// ProjectVertex and FogVertex of four points at once. Points in front of the
// eye whose projection is finite, nearly all of them, take the plain
// projection; a group with any other point takes the projection with its
// fallbacks, which gives the plain one's very lanes where a point needs none.
[[gnu::always_inline]] inline VertexLanes ProjectGroup(const GroupProjection& projection, const PointLanes& p) {
    const FloatLanes(&m)[4][3] = projection.matrix;
    // ProjectOnto: the point through the matrix, then onto the screen.
    const FloatLanes vx = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    const FloatLanes vy = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    const FloatLanes vz = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    VertexLanes vertices;
    // CalcProjectedZ, and FogSpecular: 1 / rhw is the same division for both.
    FloatLanes inverseRhw;
    const projection_lanes::PlainScreenLanes onScreen = projection_lanes::ViewOntoScreenPlainly(
        vx, vy, vz, projection.scaleX, projection.scaleY, projection.centreX, projection.centreY);
    if (onScreen.plain) {
        vertices.screen = onScreen.screen;
        inverseRhw = 1.0f / vertices.screen.rhw;
        vertices.depth = ProjectedDepthInRange(vertices.screen.rhw, inverseRhw);
    } else {
        vertices.screen = projection_lanes::ViewOntoScreen(vx, vy, vz, projection.scaleX, projection.scaleY,
                                                           projection.centreX, projection.centreY);
        inverseRhw = 1.0f / vertices.screen.rhw;
        vertices.depth = projection_lanes::ProjectedDepth(vertices.screen.rhw, inverseRhw);
    }
    vertices.specular = PointBits{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    if (projection.fogged)
        vertices.specular = fog_lanes::FogSpecular(inverseRhw, projection.fog);
    return vertices;
}

// Vertices 0..lanes-1 of `out` from the lanes: lane i gives vertex i its
// x, y, z, rhw and specular, and diffuse, u and v 0.
[[gnu::always_inline]] inline void StoreVertices(const VertexLanes& vertices, std::size_t lanes, TLVERTEX* out) {
    static_assert(offsetof(TLVERTEX, diffuse) == sizeof(FloatLanes) &&
                      offsetof(TLVERTEX, specular) == offsetof(TLVERTEX, diffuse) + 4 &&
                      sizeof(TLVERTEX) == 2 * sizeof(FloatLanes),
                  "a vertex is two rows of four fields, the second diffuse, specular, u and v");
    projection_lanes::StoreVertexPoints(vertices.screen.x, vertices.screen.y, vertices.depth,
                                        vertices.screen.rhw, lanes, out);
    const PointBits zero = {0u, 0u, 0u, 0u};
    const PointBits specular = vertices.specular;
    // Diffuse, specular, u, v.
    const PointBits colours[kPointLanes] = {__builtin_shufflevector(zero, specular, 0, 4, 0, 0),
                                            __builtin_shufflevector(zero, specular, 0, 5, 0, 0),
                                            __builtin_shufflevector(zero, specular, 0, 6, 0, 0),
                                            __builtin_shufflevector(zero, specular, 0, 7, 0, 0)};
    for (std::size_t lane = 0; lane < lanes; ++lane)
        std::memcpy(&out[lane].diffuse, &colours[lane], sizeof(PointBits));
}

}  // namespace

void CRenderer::ProjectFoggedVertices(const C3dVector* points, std::size_t count, const C3dMatrix& matrix,
                                      TLVERTEX* out) const {
    const FogSettings& fog = GetFogSettings();
    GroupProjection projection;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            projection.matrix[row][column] = projection_lanes::AllLanes(matrix.m[row][column]);
    }
    projection.scaleX = m_projScaleX;
    projection.scaleY = m_projScaleY;
    projection.centreX = static_cast<float>(m_halfWidth);
    projection.centreY = static_cast<float>(m_halfHeight);
    projection.fogged = m_vertexFogCapable != 0;
    projection.fog = fog_lanes::MakeFogLaneSettings(fog.start, fog.end - fog.start);
    // Whole groups of four, with the number of lanes known to the stores,
    // then the few points left.
    std::size_t first = 0;
    for (; first + kPointLanes <= count; first += kPointLanes)
        StoreVertices(ProjectGroup(projection, LoadFourPoints(points + first)), kPointLanes, out + first);
    if (first < count) {
        const std::size_t lanes = count - first;
        StoreVertices(ProjectGroup(projection, LoadFewPoints(points + first, lanes)), lanes, out + first);
    }
}
