#include "platform/native/GlShaderSource.h"

namespace platform {

// Screen x and y are pixels with pixel centres at whole numbers; GL puts its
// centres at halves, so positions move by half a pixel (a hair less, so that an
// edge on a whole number never lies exactly on a pixel centre). Rows are kept
// top-down in every framebuffer, like the CPU copies. w = 1 / rhw makes the
// interpolation perspective-correct.
const char* const kGlVertexShaderSource = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aUv0;
layout(location = 4) in vec2 aUv1;
uniform vec2 uTargetSize;
out vec4 vDiffuse;
out vec4 vSpecular;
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

// Operation and argument numbers are those of the stage states.
const char* const kGlFragmentShaderSource = R"(#version 330 core
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vUv0;
in vec2 vUv1;
out vec4 fragColour;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform int uHasTexture[2];
uniform int uColourOp[2];
uniform int uColourArg1[2];
uniform int uColourArg2[2];
uniform int uAlphaOp[2];
uniform int uAlphaArg1[2];
uniform int uAlphaArg2[2];
uniform int uTexCoordIndex[2];
uniform int uColourKey[2];
uniform uvec2 uKeyRange[2];
uniform uvec4 uKeyShift[2];
uniform uvec4 uKeyWidth[2];
uniform vec4 uTextureFactor;
uniform int uAlphaTest;
uniform int uAlphaFunc;
uniform int uAlphaRef;
uniform int uFog;
uniform vec3 uFogColour;

vec4 texel[2];
vec4 current;

vec4 SampleStage(int stage, sampler2D sampler, vec2 uv) {
    if (uHasTexture[stage] == 0) return vec4(1.0);
    if (uColourKey[stage] != 0) {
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
    }
    return texture(sampler, uv);
}

vec4 Argument(int stage, int arg) {
    int source = arg & 15;
    vec4 value;
    if (source == 0) value = vDiffuse;
    else if (source == 1) value = current;
    else if (source == 2) value = texel[stage];
    else if (source == 3) value = uTextureFactor;
    else if (source == 4) value = vSpecular;
    else value = current;
    if ((arg & 16) != 0) value = vec4(1.0) - value;
    if ((arg & 32) != 0) value = vec4(value.a);
    return value;
}

vec4 Operate(int stage, int op, vec4 a1, vec4 a2) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return a1 * a2 * 2.0;
    if (op == 6) return a1 * a2 * 4.0;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - 0.5;
    if (op == 9) return (a1 + a2 - 0.5) * 2.0;
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    if (op == 12) return mix(a2, a1, vDiffuse.a);
    if (op == 13) return mix(a2, a1, texel[stage].a);
    if (op == 14) return mix(a2, a1, uTextureFactor.a);
    if (op == 15) return a1 + a2 * (1.0 - texel[stage].a);
    if (op == 16) return mix(a2, a1, current.a);
    if (op == 18) return vec4(a1.rgb + a1.a * a2.rgb, a1.a);
    return current;
}

bool AlphaPasses(float alpha) {
    int value = int(round(clamp(alpha, 0.0, 1.0) * 255.0));
    int reference = uAlphaRef & 255;
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return value < reference;
    if (uAlphaFunc == 3) return value == reference;
    if (uAlphaFunc == 4) return value <= reference;
    if (uAlphaFunc == 5) return value > reference;
    if (uAlphaFunc == 6) return value != reference;
    if (uAlphaFunc == 7) return value >= reference;
    return true;
}

void main() {
    texel[0] = SampleStage(0, uTexture0, uTexCoordIndex[0] == 1 ? vUv1 : vUv0);
    texel[1] = SampleStage(1, uTexture1, uTexCoordIndex[1] == 1 ? vUv1 : vUv0);
    current = vDiffuse;
    for (int stage = 0; stage < 2; ++stage) {
        if (uColourOp[stage] <= 1) break;
        vec4 colour = Operate(stage, uColourOp[stage], Argument(stage, uColourArg1[stage]),
                              Argument(stage, uColourArg2[stage]));
        float alpha = current.a;
        if (uAlphaOp[stage] > 1 && uAlphaOp[stage] != 18) {
            alpha = Operate(stage, uAlphaOp[stage], Argument(stage, uAlphaArg1[stage]),
                            Argument(stage, uAlphaArg2[stage])).a;
        }
        current = clamp(vec4(colour.rgb, alpha), 0.0, 1.0);
    }
    if (uAlphaTest != 0 && !AlphaPasses(current.a)) discard;
    if (uFog != 0) current.rgb = mix(uFogColour, current.rgb, clamp(vSpecular.a, 0.0, 1.0));
    fragColour = current;
}
)";

}  // namespace platform
