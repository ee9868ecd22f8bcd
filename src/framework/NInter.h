#pragma once

#include <cstdint>

// Something that receives framework messages: a message id and two parameters.
class NInter {
public:
    virtual ~NInter() = default;

    virtual void PostMsg(uint32_t messageId, uint32_t param1, uint32_t param2) = 0;
};
