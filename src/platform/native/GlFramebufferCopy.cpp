#include "platform/native/GlFramebufferCopy.h"

#include <epoxy/gl.h>

namespace platform {

namespace {

// The bits of `size` (a GL_FRAMEBUFFER_ATTACHMENT_*_SIZE) of the read
// framebuffer's `attachment`, 0 when it has none.
GLint AttachedBits(GLenum attachment, GLenum size) {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE) return 0;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment, size, &bits);
    return bits;
}

}  // namespace

bool GlFramebufferCopy::Take(uint32_t source, int32_t width, int32_t height) {
    const bool made = m_framebuffer != 0 && m_source == source && m_width == width && m_height == height;
    if (!made && !Make(source, width, height)) return false;
    Blit(source, m_framebuffer);
    return glGetError() == GL_NO_ERROR;
}

void GlFramebufferCopy::PutBack(uint32_t target) { Blit(m_framebuffer, target); }

void GlFramebufferCopy::Blit(uint32_t from, uint32_t to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glDisable(GL_SCISSOR_TEST);  // it clips blits too
    if (m_upsideDown) {
        glBlitFramebuffer(0, 0, m_width, m_height, 0, m_height, m_width, 0, m_blitMask, GL_NEAREST);
    } else {
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, m_blitMask, GL_NEAREST);
    }
    glEnable(GL_SCISSOR_TEST);
}

bool GlFramebufferCopy::Make(uint32_t source, int32_t width, int32_t height) {
    DeleteGlObjects();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    const bool window = source == 0;
    const GLint depthBits =
        AttachedBits(window ? GL_DEPTH : GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencilBits =
        AttachedBits(window ? GL_STENCIL : GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    // A blit of depth (or of depth and stencil) needs the same layout on both sides.
    if (depthBits != 24 || (stencilBits != 0 && stencilBits != 8)) return false;
    const bool stencil = stencilBits == 8;
    // The colour is stored in the source's byte order, which lets the
    // rasteriser put it back as plain memory too. The window's is BGRA: an
    // RGBA texture asked for with no size and given as BGRA bytes gets it
    // (a sized RGBA8 is stored RGBA, as the device's own back buffer is).
    // Bound on the upload unit, as the device's textures are when made.
    const GLint colourFormat = window ? GL_RGBA : GL_RGBA8;
    glGenTextures(1, &m_colour);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    glTexImage2D(GL_TEXTURE_2D, 0, colourFormat, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, width,
                          height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER,
                              stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              m_depth);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DeleteGlObjects();
        return false;
    }
    m_source = source;
    m_upsideDown = window;
    m_width = width;
    m_height = height;
    m_blitMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0);
    return true;
}

void GlFramebufferCopy::DeleteGlObjects() {
    if (m_framebuffer != 0) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_colour != 0) glDeleteTextures(1, &m_colour);
    if (m_depth != 0) glDeleteRenderbuffers(1, &m_depth);
    m_framebuffer = 0;
    m_colour = 0;
    m_depth = 0;
    m_width = 0;
    m_height = 0;
}

}  // namespace platform
