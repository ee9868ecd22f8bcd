#pragma once

#include <cstdint>
#include <string>

// The numbers of the fixed-function 3D pipeline that the game code sets and
// that its data files carry (blend factors in effect files). They keep the
// values of the Windows 3D interface of the game's era, so that a reader can
// hold a state trace next to that interface's documentation.

namespace platform {

// Render states.
enum class RenderState : uint32_t {
    TexturePerspective = 4,
    ZEnable = 7,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    ZFunc = 23,
    AlphaRef = 24,
    AlphaFunc = 25,
    AlphaBlendEnable = 27,
    FogEnable = 28,
    FogColor = 34,
    FogTableMode = 35,
    FogStart = 36,  // float passed as its bits
    FogEnd = 37,    // float passed as its bits
    FogDensity = 38,  // float passed as its bits
    ColorKeyEnable = 41,
    RangeFogEnable = 48,
    Lighting = 137,
    Ambient = 139,
    FogVertexMode = 140,
};

// Texture stage states.
enum class StageState : uint32_t {
    ColorOp = 1,
    ColorArg1 = 2,
    ColorArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    TexCoordIndex = 11,
    Address = 12,  // sets both AddressU and AddressV
    AddressU = 13,
    AddressV = 14,
    BorderColor = 15,
    MagFilter = 16,
    MinFilter = 17,
    MipFilter = 18,
};

// Values of ColorOp and AlphaOp.
namespace TextureOp {
inline constexpr uint32_t Disable = 1;
inline constexpr uint32_t SelectArg1 = 2;
inline constexpr uint32_t SelectArg2 = 3;
inline constexpr uint32_t Modulate = 4;
inline constexpr uint32_t Modulate2x = 5;
inline constexpr uint32_t Modulate4x = 6;
inline constexpr uint32_t Add = 7;
inline constexpr uint32_t AddSigned = 8;
inline constexpr uint32_t AddSigned2x = 9;
inline constexpr uint32_t Subtract = 10;
inline constexpr uint32_t AddSmooth = 11;
inline constexpr uint32_t BlendDiffuseAlpha = 12;
inline constexpr uint32_t BlendTextureAlpha = 13;
inline constexpr uint32_t BlendFactorAlpha = 14;
inline constexpr uint32_t BlendTextureAlphaPm = 15;
inline constexpr uint32_t BlendCurrentAlpha = 16;
inline constexpr uint32_t ModulateAlphaAddColor = 18;
}  // namespace TextureOp

// Values of the stage argument states: a source, optionally with modifiers.
namespace TextureArg {
inline constexpr uint32_t Diffuse = 0;
inline constexpr uint32_t Current = 1;
inline constexpr uint32_t Texture = 2;
inline constexpr uint32_t TFactor = 3;
inline constexpr uint32_t Specular = 4;
inline constexpr uint32_t SourceMask = 0x0F;
inline constexpr uint32_t Complement = 0x10;
inline constexpr uint32_t AlphaReplicate = 0x20;
}  // namespace TextureArg

// Values of the address states.
namespace TextureAddress {
inline constexpr uint32_t Wrap = 1;
inline constexpr uint32_t Mirror = 2;
inline constexpr uint32_t Clamp = 3;
inline constexpr uint32_t Border = 4;
}  // namespace TextureAddress

// Values of MagFilter and MinFilter (Point, Linear) and of MipFilter (None, Point, Linear).
namespace TextureFilter {
inline constexpr uint32_t Point = 1;
inline constexpr uint32_t Linear = 2;
inline constexpr uint32_t MipNone = 1;
inline constexpr uint32_t MipPoint = 2;
inline constexpr uint32_t MipLinear = 3;
}  // namespace TextureFilter

// Blend factors of SrcBlend and DestBlend.
namespace Blend {
inline constexpr uint32_t Zero = 1;
inline constexpr uint32_t One = 2;
inline constexpr uint32_t SrcColor = 3;
inline constexpr uint32_t InvSrcColor = 4;
inline constexpr uint32_t SrcAlpha = 5;
inline constexpr uint32_t InvSrcAlpha = 6;
inline constexpr uint32_t DestAlpha = 7;
inline constexpr uint32_t InvDestAlpha = 8;
inline constexpr uint32_t DestColor = 9;
inline constexpr uint32_t InvDestColor = 10;
inline constexpr uint32_t SrcAlphaSat = 11;
inline constexpr uint32_t BothSrcAlpha = 12;     // source SrcAlpha, destination InvSrcAlpha
inline constexpr uint32_t BothInvSrcAlpha = 13;  // source InvSrcAlpha, destination SrcAlpha
}  // namespace Blend

// Values of ZFunc and AlphaFunc.
namespace Compare {
inline constexpr uint32_t Never = 1;
inline constexpr uint32_t Less = 2;
inline constexpr uint32_t Equal = 3;
inline constexpr uint32_t LessEqual = 4;
inline constexpr uint32_t Greater = 5;
inline constexpr uint32_t NotEqual = 6;
inline constexpr uint32_t GreaterEqual = 7;
inline constexpr uint32_t Always = 8;
}  // namespace Compare

// Values of CullMode: the winding (in screen space, y down) of the triangles that are dropped.
namespace Cull {
inline constexpr uint32_t None = 1;
inline constexpr uint32_t Clockwise = 2;
inline constexpr uint32_t CounterClockwise = 3;
}  // namespace Cull

// Values of FogTableMode and FogVertexMode.
namespace FogMode {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Exp = 1;
inline constexpr uint32_t Exp2 = 2;
inline constexpr uint32_t Linear = 3;
}  // namespace FogMode

// Primitive types.
enum class PrimitiveType : uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Vertex format bits. The device draws only transformed-and-lit vertices:
// x, y (pixels), z (0..1), rhw (1/w); diffuse ARGB; specular ARGB whose alpha
// is the fog factor (255 = no fog); then one or two (u, v) pairs.
namespace VertexFormat {
inline constexpr uint32_t XyzRhw = 0x004;
inline constexpr uint32_t Diffuse = 0x040;
inline constexpr uint32_t Specular = 0x080;
inline constexpr uint32_t Tex1 = 0x100;
inline constexpr uint32_t Tex2 = 0x200;
inline constexpr uint32_t TLVertex = XyzRhw | Diffuse | Specular | Tex1;   // 0x1C4, 32 bytes
inline constexpr uint32_t TLVertex2 = XyzRhw | Diffuse | Specular | Tex2;  // 0x2C4, 40 bytes
}  // namespace VertexFormat

// Flags of RenderDevice::Clear.
namespace ClearFlags {
inline constexpr uint32_t Target = 1;
inline constexpr uint32_t ZBuffer = 2;
inline constexpr uint32_t Stencil = 4;
}  // namespace ClearFlags

// Capability bits the game code tests (DeviceCaps).
namespace Caps {
inline constexpr uint32_t RasterFogVertex = 0x80;            // triangleRasterCaps: per-vertex fog
inline constexpr uint32_t RasterZBufferLessHsr = 0x8000;     // triangleRasterCaps: no Z buffer needed
inline constexpr uint32_t TextureOpModulateAlphaAddColor = 0x20000;  // textureOpCaps
inline constexpr uint32_t FilterLinearMipLinear = 0x20;      // textureFilterCaps
}  // namespace Caps

// The upper-case name of a state for traces ("ZENABLE", "COLOROP"); the
// number in decimal for a state without a name.
std::string RenderStateName(RenderState state);
std::string StageStateName(StageState state);

}  // namespace platform
