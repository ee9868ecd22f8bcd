#pragma once

// The scale of an emitter's particle (EmitterParticle), with two marks that
// say what the particle's matrix holds, so that the emitter need not write
// the matrix again nor check it against what it kept. The matrix itself
// lies with the emitter (CEmitterEffect::GetParticleMatrix), out of the
// particle's record: a frame mostly leaves it alone. Every writer of the
// scale or the matrix clears the marks that it can make untrue.
class EmitterParticleShape {
public:
    float GetScale() const { return m_scale; }
    // A new scale: the matrix no longer holds the facing turn scaled by it.
    void SetScale(float scale) {
        m_scale = scale;
        m_holdsFacingTurn = false;
    }

    // The matrix was written whole: it is marked as holding neither the
    // facing turn nor the matrix the corners were kept for.
    void ForgetMatrix() {
        m_holdsFacingTurn = false;
        m_cornersKept = false;
    }

    // Whether the matrix is the emitter's facing turn scaled by (scale,
    // scale, 1), as the emitter's camera-facing move wrote it last: while it
    // is, that move leaves the matrix as it is. Every other writer of the
    // matrix or the scale clears the mark, and so does the emitter when its
    // facing turn changes.
    bool HoldsFacingTurn() const { return m_holdsFacingTurn; }
    void MarkFacingTurn() { m_holdsFacingTurn = true; }
    void ForgetFacingTurn() { m_holdsFacingTurn = false; }

    // Whether the emitter's kept corner sums of the particle were worked
    // out from its matrix; every writer of the matrix clears the mark.
    bool AreCornersKept() const { return m_cornersKept; }
    void MarkCornersKept() { m_cornersKept = true; }

private:
    float m_scale = 1.0f;
    bool m_holdsFacingTurn = false;
    bool m_cornersKept = false;
};
