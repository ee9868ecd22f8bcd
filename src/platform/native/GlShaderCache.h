#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/native/GlDrawState.h"
#include "platform/native/GlShaderSource.h"

namespace platform {

// A linked program of one fragment shader variant, with its uniform
// locations and the uniform values last given to it (so that a value the
// program holds already is not sent again).
struct GlProgram {
    uint32_t name = 0;
    int32_t targetSize = -1;
    int32_t textureFactor = -1;
    int32_t alphaRef = -1;
    int32_t fogColour = -1;
    int32_t keyRange = -1;
    int32_t keyShift = -1;
    int32_t keyWidth = -1;

    float sentTargetSize[2] = {-1.0f, -1.0f};
    uint64_t sentTextureFactor = ~0ull;  // 32-bit values; all ones: nothing sent yet
    uint64_t sentAlphaRef = ~0ull;
    uint64_t sentFogColour = ~0ull;
    GlKeyState sentKeys[2];
    bool keysSent[2] = {false, false};
};

// The fragment shader variants of the GL device, made from a GlShaderKey on
// first use and kept for the device's life.
class GlShaderCache {
public:
    // Compiles the vertex shaders the programs share (one passes the diffuse
    // colour on flat); false with `error` set when the GL refuses them.
    bool Initialise(std::string& error);
    // The program of `key`, compiled and linked on first use; null when the
    // GL refuses it (the reason is in GetLastError()).
    GlProgram* Get(const GlShaderKey& key);

    size_t GetProgramCount() const { return m_programs.size(); }
    const std::string& GetLastError() const { return m_lastError; }

private:
    bool Build(const GlShaderKey& key, GlProgram& program);

    // Indexed by GlShaderKey::flatDiffuse.
    uint32_t m_vertexShaders[2] = {0, 0};
    std::map<GlShaderKey, GlProgram> m_programs;
    std::string m_lastError;
};

}  // namespace platform
