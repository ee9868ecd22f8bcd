#include "effect/EffectLengthTable.h"

namespace {

struct EffectLength {
    int32_t effectId;
    int32_t frames;
};

// The listed lengths; the other ids keep the default.
constexpr EffectLength kEffectLengths[] = {
    {25, 40},     {91, 9999},   {97, 9999},   {315, 9999},  {316, 200},   {317, 9999},
    {341, 9999},  {465, 1000},  {634, 23},    {638, 23},    {639, 23},    {640, 23},
    {641, 23},    {642, 23},    {825, 29999}, {827, 29999}, {828, 29999}, {829, 29999},
    {856, 29999}, {860, 29999}, {912, 1000},  {916, 2000},  {917, 2000},  {918, 2000},
    {919, 1000},  {920, 40},    {921, 1000},  {926, 32797}, {929, 9999},  {959, 60},
    {1020, 100},  {1026, 999},  {1050, 999},  {1051, 999},  {1059, 350},  {1120, 1120},
};

}  // namespace

int32_t GetEffectLength(int32_t effectId) {
    for (const EffectLength& entry : kEffectLengths) {
        if (entry.effectId == effectId) return entry.frames;
    }
    return kDefaultEffectLength;
}
