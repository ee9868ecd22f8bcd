#pragma once

namespace platform {

// The one shader program of the GL device: the vertex stage turns
// transformed-and-lit vertices into clip positions, the fragment stage runs
// the two texture stages, colour keys, vertex fog and the alpha test.
extern const char* const kGlVertexShaderSource;
extern const char* const kGlFragmentShaderSource;

}  // namespace platform
