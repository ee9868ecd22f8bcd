/*
 * Builds GLSL source text by joining fixed pieces with expressions generated from a GlShaderKey. A
 * fragment shader is the version line, the diffuse declaration, a header that opens main, a block
 * for each running stage, then the alpha test, the fog and the closing brace. The stages are
 * chained through the shader variable `current`, which starts as the diffuse colour and ends as
 * the output. Nothing here calls the GL, so equal keys give equal text.
 */
#include "platform/native/GlShaderSource.h"

#include "platform/RenderStates.h"

namespace platform {

// Screen x and y are pixels with pixel centres at whole numbers; GL puts its
// centres at halves, so positions move by half a pixel (a hair less, so that an
// edge on a whole number never lies exactly on a pixel centre). Rows are kept
// top-down in every framebuffer, like the CPU copies. w = 1 / rhw makes the
// interpolation perspective-correct.
namespace {

// Ends before vDiffuse is declared, because that declaration varies. GLSL wants #version ahead of
// any declaration, so this piece must come first.
const char* const kVertexHeader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aUv0;
layout(location = 4) in vec2 aUv1;
uniform vec2 uTargetSize;
)";

// An rhw of zero or less counts as 1, which avoids a division by zero. The offset is 127/256: in a
// target 640 wide, x = 320 becomes 320.496 and lands just right of the centre, at about 0.0016.
// Depth 0..1 is stretched to -1..1, and multiplying by w cancels the division by w that GL does
// later.
const char* const kVertexBody = R"(out vec4 vSpecular;
out vec2 vUv0;
out vec2 vUv1;
void main() {
    float rhw = aPosition.w > 0.0 ? aPosition.w : 1.0;
    float w = 1.0 / rhw;
    vec2 pixel = aPosition.xy + vec2(0.49609375);
    vec2 ndc = pixel / uTargetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, (aPosition.z * 2.0 - 1.0) * w, w);
    vDiffuse = aDiffuse;
    vSpecular = aSpecular;
    vUv0 = aUv0;
    vUv1 = aUv1;
}
)";

// The diffuse colour's declaration; `direction` is "in" or "out".
std::string DiffuseDeclaration(bool flat, const char* direction) {
    // GLSL 3.30 wants the same interpolation qualifier on both sides, so a program's two shaders
    // must be made with the same `flat`.
    return std::string(flat ? "flat " : "") + direction + " vec4 vDiffuse;\n";
}

// Kept apart from the header because the diffuse declaration goes between them and #version must
// stay first.
const char* const kFragmentVersion = "#version 330 core\n";

// Leaves main open, so whoever appends to it must close the brace. SampleKeyed rebuilds the raw
// texel from its channels: a channel 5 bits wide with shift 10 and value 1.0 gives 31 << 10 =
// 31744. The key is tested on the single texel under the coordinate, while the returned colour
// comes through the sampler's own filtering. `texel`, `colour` and `alpha` start without a value;
// each stage sets them before reading them.
const char* const kFragmentHeader = R"(in vec4 vSpecular;
in vec2 vUv0;
in vec2 vUv1;
out vec4 fragColour;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform uvec2 uKeyRange[2];
uniform uvec4 uKeyShift[2];
uniform uvec4 uKeyWidth[2];
uniform vec4 uTextureFactor;
uniform int uAlphaRef;
uniform vec3 uFogColour;

// A texel of a colour-keyed texture: discarded when its raw value lies in the key range.
vec4 SampleKeyed(int stage, sampler2D sampler, vec2 uv) {
    ivec2 size = textureSize(sampler, 0);
    ivec2 p = ivec2(floor(uv * vec2(size)));
    p = ((p % size) + size) % size;
    vec4 t = texelFetch(sampler, p, 0);
    uint raw = 0u;
    for (int c = 0; c < 4; ++c) {
        uint width = uKeyWidth[stage][c];
        if (width == 0u) continue;
        uint maxValue = (1u << width) - 1u;
        raw |= uint(round(t[c] * float(maxValue))) << uKeyShift[stage][c];
    }
    if (raw >= uKeyRange[stage].x && raw <= uKeyRange[stage].y) discard;
    return texture(sampler, uv);
}

void main() {
    vec4 current = vDiffuse;
    vec4 texel;
    vec4 colour;
    float alpha;
)";

// The value of a stage argument.
std::string Argument(uint32_t argument) {
    // The result must stay one self-contained term, since Operation appends ".rgb" or ".a" to it
    // and multiplies it without adding parentheses.
    std::string value;
    switch (argument & TextureArg::SourceMask) {
        case TextureArg::Diffuse:
            value = "vDiffuse";
            break;
        case TextureArg::Texture:
            value = "texel";
            break;
        case TextureArg::TFactor:
            value = "uTextureFactor";
            break;
        case TextureArg::Specular:
            value = "vSpecular";
            break;
        default:
            value = "current";
            break;
    }
    // The complement comes before the alpha replicate, so with both flags a texture argument
    // becomes vec4((vec4(1.0) - texel).a).
    if ((argument & TextureArg::Complement) != 0) value = "(vec4(1.0) - " + value + ")";
    if ((argument & TextureArg::AlphaReplicate) != 0) value = "vec4(" + value + ".a)";
    return value;
}

// The result of a stage operation on two arguments.
std::string Operation(uint32_t op, const std::string& a1, const std::string& a2) {
    // The expressions have no outer parentheses, so a caller that takes a component must add them.
    // An operation not listed passes `current` through.
    switch (op) {
        case TextureOp::SelectArg1:
            return a1;
        case TextureOp::SelectArg2:
            return a2;
        case TextureOp::Modulate:
            return a1 + " * " + a2;
        case TextureOp::Modulate2x:
            return a1 + " * " + a2 + " * 2.0";
        case TextureOp::Modulate4x:
            return a1 + " * " + a2 + " * 4.0";
        case TextureOp::Add:
            return a1 + " + " + a2;
        case TextureOp::AddSigned:
            return a1 + " + " + a2 + " - 0.5";
        case TextureOp::AddSigned2x:
            return "(" + a1 + " + " + a2 + " - 0.5) * 2.0";
        case TextureOp::Subtract:
            return a1 + " - " + a2;
        // A sum that cannot pass 1 for inputs in 0..1: 0.5 and 0.5 give 0.75.
        case TextureOp::AddSmooth:
            return a1 + " + " + a2 + " - " + a1 + " * " + a2;
        // mix(x, y, a) gives y at a = 1, so the second argument is written first: full alpha
        // selects a1, zero alpha selects a2.
        case TextureOp::BlendDiffuseAlpha:
            return "mix(" + a2 + ", " + a1 + ", vDiffuse.a)";
        case TextureOp::BlendTextureAlpha:
            return "mix(" + a2 + ", " + a1 + ", texel.a)";
        case TextureOp::BlendFactorAlpha:
            return "mix(" + a2 + ", " + a1 + ", uTextureFactor.a)";
        case TextureOp::BlendTextureAlphaPm:
            return a1 + " + " + a2 + " * (1.0 - texel.a)";
        case TextureOp::BlendCurrentAlpha:
            return "mix(" + a2 + ", " + a1 + ", current.a)";
        case TextureOp::ModulateAlphaAddColor:
            return "vec4(" + a1 + ".rgb + " + a1 + ".a * " + a2 + ".rgb, " + a1 + ".a)";
        default:
            return "current";
    }
}

// The code of a stage; `clamps`: its result is clamped to 0..1.
std::string StageCode(int32_t index, const GlStageKey& stage, bool clamps) {
    const std::string number = std::to_string(index);
    const std::string sampler = "uTexture" + number;
    const std::string uv = stage.secondUv ? "vUv1" : "vUv0";
    std::string code = "    // stage " + number + "\n";
    if (stage.keyed) {
        code += "    texel = SampleKeyed(" + number + ", " + sampler + ", " + uv + ");\n";
    } else {
        code += "    texel = texture(" + sampler + ", " + uv + ");\n";
    }
    // Colour and alpha go into separate variables, because both expressions may read `current`,
    // which must still hold the previous stage's result.
    code +=
        "    colour = " + Operation(stage.colourOp, Argument(stage.colourArg1), Argument(stage.colourArg2)) +
        ";\n";
    // In the other cases the stage leaves the alpha of `current` unchanged.
    if (stage.alphaOp > TextureOp::Disable && stage.alphaOp != TextureOp::ModulateAlphaAddColor) {
        // The parentheses make .a apply to the whole expression; without them it would bind to the
        // last operand alone.
        code += "    alpha = (" +
                Operation(stage.alphaOp, Argument(stage.alphaArg1), Argument(stage.alphaArg2)) + ").a;\n";
    } else {
        code += "    alpha = current.a;\n";
    }
    if (clamps) {
        code += "    current = clamp(vec4(colour.rgb, alpha), 0.0, 1.0);\n";
    } else {
        code += "    current = vec4(colour.rgb, alpha);\n";
    }
    return code;
}

// The condition under which a fragment of alpha `value` (0..255) passes.
std::string AlphaPasses(uint32_t alphaFunc) {
    // The text refers to `value` and `reference`, which MakeGlFragmentShaderSource declares just
    // before it. A comparison not listed passes every fragment.
    switch (alphaFunc) {
        case Compare::Never:
            return "false";
        case Compare::Less:
            return "value < reference";
        case Compare::Equal:
            return "value == reference";
        case Compare::LessEqual:
            return "value <= reference";
        case Compare::Greater:
            return "value > reference";
        case Compare::NotEqual:
            return "value != reference";
        case Compare::GreaterEqual:
            return "value >= reference";
        default:
            return "true";
    }
}

}  // namespace

std::string MakeGlVertexShaderSource(bool flatDiffuse) {
    return kVertexHeader + DiffuseDeclaration(flatDiffuse, "out") + kVertexBody;
}

std::string MakeGlFragmentShaderSource(const GlShaderKey& key) {
    std::string source = kFragmentVersion + DiffuseDeclaration(key.flatDiffuse, "in") + kFragmentHeader;
    // The last running stage must be known before any code is written, since it alone may go
    // unclamped. With no running stage this stays -1, the next loop does nothing and the diffuse
    // colour is the result.
    int32_t lastRunning = -1;
    for (int32_t index = 0; index < static_cast<int32_t>(key.stages.size()); ++index) {
        if (key.stages[static_cast<size_t>(index)].runs) lastRunning = index;
    }
    for (int32_t index = 0; index <= lastRunning; ++index) {
        const GlStageKey& stage = key.stages[static_cast<size_t>(index)];
        if (stage.runs) source += StageCode(index, stage, index != lastRunning || key.clampsLastStage);
    }
    if (key.alphaFunc != 0) {
        // Comparing whole numbers makes the equality tests exact: alpha 0.25 is 63.75 and becomes
        // 64. Only the low eight bits of the reference count.
        source += "    int value = int(round(clamp(current.a, 0.0, 1.0) * 255.0));\n";
        source += "    int reference = uAlphaRef & 255;\n";
        source += "    if (!(" + AlphaPasses(key.alphaFunc) + ")) discard;\n";
    }
    // A specular alpha of 1 keeps the colour and 0 gives pure fog colour. Alpha itself is not
    // fogged.
    if (key.fog) source += "    current.rgb = mix(uFogColour, current.rgb, clamp(vSpecular.a, 0.0, 1.0));\n";
    source += "    fragColour = current;\n}\n";
    return source;
}

}  // namespace platform
