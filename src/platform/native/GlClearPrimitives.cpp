#include "platform/native/GlClearPrimitives.h"

#include "platform/RenderStates.h"

namespace platform {

namespace {

// The diffuse colour is the vertex's second member, stored B, G, R, A.
constexpr size_t kDiffuseAlphaOffset = 16 + 3;

// Whether a stage argument's alpha is 0 when the diffuse alpha is 0 and,
// as `currentIsZero` says, the alpha the stage receives. The texture, the
// texture factor and the specular colour may have any alpha; every other
// source reads what the stage receives (see GlShaderSource.cpp).
bool ArgumentAlphaIsZero(uint32_t argument, bool currentIsZero) {
    if ((argument & TextureArg::Complement) != 0) return false;
    switch (argument & TextureArg::SourceMask) {
        case TextureArg::Diffuse:
            return true;
        case TextureArg::Texture:
        case TextureArg::TFactor:
        case TextureArg::Specular:
            return false;
        default:
            return currentIsZero;
    }
}

// Whether the alpha a stage passes on is 0, as ArgumentAlphaIsZero.
bool StageAlphaIsZero(const GlStageKey& stage, bool currentIsZero) {
    // Without an alpha operation of its own the stage keeps the alpha it receives.
    if (stage.alphaOp <= TextureOp::Disable || stage.alphaOp == TextureOp::ModulateAlphaAddColor)
        return currentIsZero;
    const bool first = ArgumentAlphaIsZero(stage.alphaArg1, currentIsZero);
    const bool second = ArgumentAlphaIsZero(stage.alphaArg2, currentIsZero);
    switch (stage.alphaOp) {
        case TextureOp::SelectArg1:
            return first;
        case TextureOp::SelectArg2:
            return second;
        case TextureOp::Modulate:
        case TextureOp::Modulate2x:
        case TextureOp::Modulate4x:
            // Every argument is finite, so a product with 0 is 0.
            return first || second;
        default:
            return false;
    }
}

}  // namespace

bool BlendKeepsTargetAtAlphaZero(const GlDrawState& state) {
    if (!state.blend) return false;
    if (state.sourceBlend == Blend::BothSrcAlpha) return true;
    return state.sourceBlend == Blend::SrcAlpha &&
           (state.destBlend == Blend::InvSrcAlpha || state.destBlend == Blend::One);
}

bool ZeroDiffuseAlphaKeepsTarget(const GlDrawState& state) {
    if (state.depthTest && state.depthWrite) return false;
    if (!BlendKeepsTargetAtAlphaZero(state)) return false;
    // The shader starts from the diffuse colour; fog changes only the colour.
    bool alphaIsZero = true;
    for (const GlStageKey& stage : state.shader.stages) {
        if (stage.runs) alphaIsZero = StageAlphaIsZero(stage, alphaIsZero);
    }
    return alphaIsZero;
}

void DropPrimitivesWithoutDiffuseAlpha(const uint8_t* vertices, size_t stride, size_t corners,
                                       std::vector<uint32_t>& indices) {
    const auto clear = [&](size_t first) {
        for (size_t corner = first; corner < first + corners; ++corner) {
            if (vertices[indices[corner] * stride + kDiffuseAlphaOffset] != 0) return false;
        }
        return true;
    };
    size_t kept = 0;
    for (size_t first = 0; first + corners <= indices.size(); first += corners) {
        if (clear(first)) continue;
        for (size_t corner = first; corner < first + corners; ++corner) indices[kept++] = indices[corner];
    }
    indices.resize(kept);
}

}  // namespace platform
