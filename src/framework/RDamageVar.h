#pragma once

#include <cstdint>

// Holds one integer, 0 until it is set.
class RDamageVar {
public:
    RDamageVar() = default;
    virtual ~RDamageVar() = default;

    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

private:
    int32_t m_value = 0;
};
