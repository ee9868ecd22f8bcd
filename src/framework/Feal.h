#pragma once

#include <cstdint>

// FEAL-8 as published: 8-byte blocks, 8-byte key. The key schedule is one
// process-wide set of sixteen 16-bit subkeys written by FealSetKey, so the
// cipher serves one thread at a time.
void FealSetKey(const uint8_t* key);
void FealEncrypt(const uint8_t* in, uint8_t* out);
void FealDecrypt(const uint8_t* in, uint8_t* out);

// The building blocks, on big-endian packed bytes.
uint32_t FealF(uint32_t alpha, uint16_t beta);
uint32_t FealFK(uint32_t alpha, uint32_t beta);
uint8_t FealS0(uint8_t a, uint8_t b);  // ROT2(a + b)
uint8_t FealS1(uint8_t a, uint8_t b);  // ROT2(a + b + 1)
uint8_t FealRot2(uint8_t x);
