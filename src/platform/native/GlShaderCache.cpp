/*
 * Builds GL programs on demand from a key of shader settings and keeps them for reuse. Initialise
 * has to run first, with a GL context current, because it compiles the vertex shaders that Build
 * links with a fragment shader generated from the key. Get looks in the map and calls Build on a
 * miss; a failed build leaves its reason in m_lastError.
 */
#include "platform/native/GlShaderCache.h"

#include <epoxy/gl.h>

namespace platform {

namespace {

// Returns 0 on failure, which GL does not use as a shader name. A log longer than the buffer is
// cut short.
GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlShaderCache::Initialise(std::string& error) {
    for (const bool flatDiffuse : {false, true}) {
        const std::string source = MakeGlVertexShaderSource(flatDiffuse);
        m_vertexShaders[flatDiffuse] = CompileShader(GL_VERTEX_SHADER, source.c_str(), error);
        if (m_vertexShaders[flatDiffuse] == 0) return false;
    }
    // The variant of the start states, so that a device whose GL cannot
    // build programs fails to open instead of drawing nothing.
    GlShaderKey modulate;
    modulate.stages[0].runs = true;
    modulate.stages[0].colourOp = 4;
    modulate.stages[0].colourArg1 = 2;
    modulate.stages[0].alphaOp = 4;
    modulate.stages[0].alphaArg1 = 2;
    // The program stays in the map, so a later Get with this key finds it ready.
    if (Get(modulate) == nullptr) {
        error = m_lastError;
        return false;
    }
    return true;
}

GlProgram* GlShaderCache::Get(const GlShaderKey& key) {
    const auto found = m_programs.find(key);
    if (found != m_programs.end()) return &found->second;
    GlProgram program;
    // A failure is not remembered, so the next Get with this key builds again.
    if (!Build(key, program)) return nullptr;
    return &m_programs.emplace(key, program).first->second;
}

bool GlShaderCache::Build(const GlShaderKey& key, GlProgram& program) {
    const std::string source = MakeGlFragmentShaderSource(key);
    const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, source.c_str(), m_lastError);
    if (fragmentShader == 0) return false;
    const GLuint name = glCreateProgram();
    const GLuint vertexShader = m_vertexShaders[key.flatDiffuse];
    glAttachShader(name, vertexShader);
    glAttachShader(name, fragmentShader);
    glLinkProgram(name);
    // The vertex shader is shared between programs, so it is detached and kept. The fragment
    // shader is still attached when deleted, so GL merely marks it and frees it along with the
    // program.
    glDetachShader(name, vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        m_lastError = "shader link failed";
        glDeleteProgram(name);
        return false;
    }
    program.name = name;
    // A uniform that is not active in this variant gets location -1, which GL ignores in glUniform
    // calls.
    program.targetSize = glGetUniformLocation(name, "uTargetSize");
    program.textureFactor = glGetUniformLocation(name, "uTextureFactor");
    program.alphaRef = glGetUniformLocation(name, "uAlphaRef");
    program.fogColour = glGetUniformLocation(name, "uFogColour");
    program.keyRange = glGetUniformLocation(name, "uKeyRange");
    program.keyShift = glGetUniformLocation(name, "uKeyShift");
    program.keyWidth = glGetUniformLocation(name, "uKeyWidth");
    // The samplers read texture units 0 and 1 for good; the program is made
    // current here only for that, the device binds what it draws with.
    GLint previous = 0;
    // Saved and put back so that a build in the middle of drawing leaves the bound program as it
    // was.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(name);
    glUniform1i(glGetUniformLocation(name, "uTexture0"), 0);
    glUniform1i(glGetUniformLocation(name, "uTexture1"), 1);
    glUseProgram(static_cast<GLuint>(previous));
    return true;
}

}  // namespace platform
