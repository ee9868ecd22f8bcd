#pragma once

#include <cstdint>
#include <random>

#include "FuzzTarget.h"

namespace fuzz {

// Makes damaged copies of valid inputs: flipped bits, boundary values written
// over bytes and 16- and 32-bit fields, cut, grown, shortened and repeated
// runs. The same seed gives the same sequence.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : m_random(seed) {}

    // A copy of `input` with one to four changes.
    Bytes Mutate(const Bytes& input);

private:
    size_t Below(size_t count);
    void FlipBit(Bytes& bytes);
    void SetByte(Bytes& bytes);
    void SetField(Bytes& bytes, size_t width);
    void Truncate(Bytes& bytes);
    void InsertRun(Bytes& bytes);
    void EraseRun(Bytes& bytes);
    void RepeatRun(Bytes& bytes);

    std::mt19937_64 m_random;
};

}  // namespace fuzz
