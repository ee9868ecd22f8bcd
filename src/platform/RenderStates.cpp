/*
 * Turns state numbers of the fixed-function pipeline into the words that trace lines show, such as
 * ZENABLE in "SetRenderState ZENABLE 1". Two independent switches do the work, one for each enum,
 * and share no data, so calls may come in any order and from any thread. A number that no case
 * matches leaves its switch and is returned as decimal text.
 */
#include "platform/RenderStates.h"

namespace platform {

// The spellings are part of the trace text, so changing one changes what readers of a trace must
// match. No default label is present, which lets a compiler that checks enum switches warn when a
// new enumerator has no case.
std::string RenderStateName(RenderState state) {
    switch (state) {
        case RenderState::TexturePerspective:
            return "TEXTUREPERSPECTIVE";
        case RenderState::ZEnable:
            return "ZENABLE";
        case RenderState::ZWriteEnable:
            return "ZWRITEENABLE";
        case RenderState::AlphaTestEnable:
            return "ALPHATESTENABLE";
        case RenderState::SrcBlend:
            return "SRCBLEND";
        case RenderState::DestBlend:
            return "DESTBLEND";
        case RenderState::CullMode:
            return "CULLMODE";
        case RenderState::ZFunc:
            return "ZFUNC";
        case RenderState::AlphaRef:
            return "ALPHAREF";
        case RenderState::AlphaFunc:
            return "ALPHAFUNC";
        case RenderState::AlphaBlendEnable:
            return "ALPHABLENDENABLE";
        case RenderState::FogEnable:
            return "FOGENABLE";
        case RenderState::FogColor:
            return "FOGCOLOR";
        case RenderState::FogTableMode:
            return "FOGTABLEMODE";
        case RenderState::FogStart:
            return "FOGSTART";
        case RenderState::FogEnd:
            return "FOGEND";
        case RenderState::FogDensity:
            return "FOGDENSITY";
        case RenderState::ColorKeyEnable:
            return "COLORKEYENABLE";
        case RenderState::RangeFogEnable:
            return "RANGEFOGENABLE";
        case RenderState::Lighting:
            return "LIGHTING";
        case RenderState::Ambient:
            return "AMBIENT";
        case RenderState::FogVertexMode:
            return "FOGVERTEXMODE";
    }
    // Reached for a value cast from a plain number, which the enum's fixed uint32_t type allows:
    // 26 matches no case and gives "26". The cast is needed because a scoped enum does not convert
    // to an integer by itself.
    return std::to_string(static_cast<uint32_t>(state));
}

// Kept apart from RenderStateName because the two enums reuse numbers: 15 is BORDERCOLOR here but
// ALPHATESTENABLE there.
std::string StageStateName(StageState state) {
    switch (state) {
        case StageState::ColorOp:
            return "COLOROP";
        case StageState::ColorArg1:
            return "COLORARG1";
        case StageState::ColorArg2:
            return "COLORARG2";
        case StageState::AlphaOp:
            return "ALPHAOP";
        case StageState::AlphaArg1:
            return "ALPHAARG1";
        case StageState::AlphaArg2:
            return "ALPHAARG2";
        case StageState::TexCoordIndex:
            return "TEXCOORDINDEX";
        // The combined state keeps its own name, so the text differs from setting ADDRESSU or
        // ADDRESSV alone.
        case StageState::Address:
            return "ADDRESS";
        case StageState::AddressU:
            return "ADDRESSU";
        case StageState::AddressV:
            return "ADDRESSV";
        case StageState::BorderColor:
            return "BORDERCOLOR";
        case StageState::MagFilter:
            return "MAGFILTER";
        case StageState::MinFilter:
            return "MINFILTER";
        case StageState::MipFilter:
            return "MIPFILTER";
    }
    // Gaps in the numbering end here too: 7 gives "7".
    return std::to_string(static_cast<uint32_t>(state));
}

}  // namespace platform
