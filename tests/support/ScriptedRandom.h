#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/RandomSource.h"

namespace testkit {

// Hands out a fixed sequence of values, starting over when it runs out, and
// records the seeds it was given.
class ScriptedRandom final : public platform::RandomSource {
public:
    ScriptedRandom(std::initializer_list<int> values) : m_values(values) {}

    void Seed(uint32_t seed) override { m_seeds.push_back(seed); }
    int Rand() override {
        if (m_values.empty()) return 0;
        const int value = m_values[m_next % m_values.size()];
        ++m_next;
        return value;
    }

    size_t Draws() const { return m_next; }
    const std::vector<uint32_t>& Seeds() const { return m_seeds; }

private:
    std::vector<int> m_values;
    size_t m_next = 0;
    std::vector<uint32_t> m_seeds;
};

}  // namespace testkit
