#pragma once

#include <cstdint>

namespace platform {

// The C runtime's rand()/srand(): values 0..kRandMax.
class RandomSource {
public:
    static constexpr int kRandMax = 0x7FFF;

    virtual ~RandomSource() = default;

    virtual void Seed(uint32_t seed) = 0;
    virtual int Rand() = 0;
};

// The generator of the Windows C runtime, so that a seed gives the same
// sequence as there: state = state * 214013 + 2531011, result bits 16-30.
// A new generator behaves as if seeded with 1.
class CRuntimeRandom final : public RandomSource {
public:
    void Seed(uint32_t seed) override { m_state = seed; }
    int Rand() override {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    uint32_t m_state = 1;
};

}  // namespace platform
