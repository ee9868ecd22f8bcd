#include "data/JobAlternatives.h"

#include <array>

namespace {

// Each job with its alternative ids; every other id stands for itself.
struct JobAlternatives {
    int32_t job;
    std::array<int32_t, 5> alternatives;
};

constexpr JobAlternatives kJobAlternatives[] = {
    {0, {4001, 4023}},
    {1, {4002, 4024}},
    {2, {4003, 4025}},
    {3, {4004, 4026}},
    {4, {4005, 4027}},
    {5, {4006, 4028}},
    {6, {4007, 4029}},
    {7, {4008, 4030, 4054, 4060, 4096}},
    {8, {4009, 4031, 4057, 4063, 4099}},
    {9, {4010, 4032, 4055, 4061, 4097}},
    {10, {4011, 4033, 4058, 4064, 4100}},
    {11, {4012, 4034, 4056, 4062, 4098}},
    {12, {4013, 4035, 4059, 4065, 4101}},
    {14, {4015, 4037, 4066, 4073, 4102}},
    {15, {4016, 4038, 4070, 4077, 4106}},
    {16, {4017, 4039, 4067, 4074, 4103}},
    {17, {4018, 4040, 4072, 4079, 4108}},
    {18, {4019, 4041, 4071, 4078, 4107}},
    {19, {4020, 4042, 4068, 4075, 4104}},
    {20, {4021, 4043, 4069, 4076, 4105}},
    {23, {4045, 4190, 4191}},
    {24, {4215, 4228, 4229}},
    {25, {4211, 4212, 4222, 4223, 4224}},
    {4046, {4225}},
    {4047, {4226, 4239, 4241}},
    {4049, {4227, 4240, 4242}},
};

}  // namespace

int32_t NormalizeJobId(int32_t job) {
    for (const JobAlternatives& entry : kJobAlternatives) {
        if (job == entry.job) return job;
        // The alternatives list ends at its first zero.
        for (const int32_t alternative : entry.alternatives)
            if (alternative != 0 && alternative == job) return entry.job;
    }
    return job;
}
