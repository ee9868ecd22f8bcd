// The status ids and the effects, colours and jobs they show.

#include "actor/StatusVisualTables.h"

namespace {

// Several statuses may lead to one effect, as 110, 473 and 1121 all give 375, so an effect id
// alone does not tell which status is on. The rows are not sorted by status, so a lookup has to
// scan them and cannot bisect.
constexpr StatusEffectPair kOwnedEffects[] = {
    {110, 375},  {473, 375},  {1121, 375}, {113, 382},  {123, 394},  {153, 419},  {198, 601},
    {200, 604},  {201, 604},  {207, 617},  {263, 586},  {328, 788},  {330, 755},  {351, 789},
    {358, 752},  {379, 744},  {433, 453},  {437, 940},  {606, 963},  {655, 963},  {656, 1004},
    {657, 1003}, {660, 544},  {676, 1019}, {713, 1037}, {716, 1057}, {717, 1048}, {734, 1049},
    {735, 404},  {736, 1055}, {737, 1054}, {107, 368},  {464, 368},
};

// Effects are shared in groups here: statuses 70, 74, 83 and 454 all give 865, and 79, 82 and 448
// all give 864.
constexpr StatusEffectPair kOwnedEffectsRemovedOnce[] = {
    {70, 865},  {74, 865}, {83, 865}, {454, 865}, {71, 873},  {77, 873}, {72, 877},
    {73, 861},  {75, 38},  {76, 871}, {80, 871},  {78, 867},  {79, 864}, {82, 864},
    {448, 864}, {81, 875}, {84, 875}, {452, 87},  {453, 799},
};

// The second number is a colour preset, not an effect id, so it must not be passed on as one.
// Statuses 2 and 161 share preset 130, and 25 and 188 share 128.
constexpr StatusEffectPair kColouredCopies[] = {
    {2, 130}, {161, 130}, {68, 250}, {25, 128}, {188, 128}, {31, 169},
};

// The second number is a hat key. No key occurs twice, so in this table a key also identifies its
// status.
constexpr StatusEffectPair kHatEffects[] = {
    {674, 1012}, {718, 1034}, {719, 1035}, {728, 1036}, {779, 1079}, {822, 1083}, {823, 1084},
    {825, 1085}, {826, 1086}, {849, 1087}, {857, 1089}, {863, 1092}, {864, 1091}, {872, 1095},
};

constexpr StatusEffectPair kManagerEffectsAtActor[] = {
    {756, 1139}, {760, 1136}, {859, 1090}, {896, 1110}, {917, 1119},
};

constexpr StatusEffectPair kManagerEffectsRestarted[] = {
    {1038, 1215}, {1039, 1217}, {1040, 1214}, {1041, 1221}, {1043, 1216},
};

// Status and effect ids are separate number ranges that overlap: 1139 is a status in this table
// but an effect in kManagerEffectsAtActor. Swapping the two columns of a row would still compile.
constexpr StatusEffectPair kResolvedOwnedEffects[] = {
    {1139, 1398}, {1141, 1420}, {1142, 396}, {1148, 1525}, {1165, 1610}, {1167, 1601},
};

// Every row up to mounted job 4178 sets the job field directly, and every row after it goes
// through the setter. A base job of 0 is a real value (4124 maps to 0), so it cannot serve as a
// sign that there is no entry.
constexpr RidingJobPair kRidingJobs[] = {
    {4114, 25, true},    {4117, 4049, true},  {4115, 24, true},    {4116, 1, true},     {4118, 4011, true},
    {4119, 5, true},     {4120, 4078, true},  {4121, 4019, true},  {4122, 3, true},     {4123, 4047, true},
    {4124, 0, true},     {4125, 15, true},    {4126, 4, true},     {4127, 4070, true},  {4128, 23, true},
    {4129, 4057, true},  {4130, 2, true},     {4131, 16, true},    {4132, 4067, true},  {4133, 4055, true},
    {4134, 9, true},     {4135, 4017, true},  {4136, 4010, true},  {4137, 18, true},    {4138, 10, true},
    {4139, 4016, true},  {4140, 4059, true},  {4141, 6, true},     {4142, 17, true},    {4143, 4072, true},
    {4144, 4018, true},  {4145, 12, true},    {4146, 4013, true},  {4147, 20, true},    {4148, 4068, true},
    {4149, 19, true},    {4150, 4012, true},  {4151, 4069, true},  {4152, 4021, true},  {4153, 4020, true},
    {4154, 11, true},    {4155, 4046, true},  {4156, 8, true},     {4157, 4009, true},  {4158, 4023, true},
    {4159, 4024, true},  {4160, 4025, true},  {4161, 4026, true},  {4162, 4027, true},  {4163, 4028, true},
    {4164, 4034, true},  {4165, 4035, true},  {4166, 4038, true},  {4167, 4039, true},  {4168, 4040, true},
    {4169, 4041, true},  {4170, 4042, true},  {4171, 4043, true},  {4172, 4045, true},  {4173, 4097, true},
    {4174, 4099, true},  {4175, 4101, true},  {4176, 4103, true},  {4177, 4104, true},  {4178, 4105, true},
    {4179, 4106, false}, {4180, 4107, false}, {4182, 4108, false}, {4183, 4001, false}, {4184, 4002, false},
    {4185, 4003, false}, {4186, 4004, false}, {4187, 4005, false}, {4188, 4006, false}, {4189, 4007, false},
    {4181, 4029, false}, {4192, 4190, false}, {4193, 4191, false}, {4194, 4031, false}, {4195, 4032, false},
    {4196, 4033, false}, {4197, 4058, false}, {4205, 4100, false}, {4198, 4056, false}, {4206, 4098, false},
    {4199, 7, false},    {4200, 4008, false}, {4207, 4030, false}, {4201, 4066, false}, {4208, 4102, false},
    {4202, 4054, false}, {4209, 4096, false}, {4203, 14, false},   {4204, 4015, false}, {4210, 4037, false},
    {4213, 4211, false}, {4214, 4212, false}, {4216, 4215, false}, {4230, 4222, false}, {4231, 4223, false},
    {4232, 4224, false}, {4233, 4225, false}, {4234, 4226, false}, {4235, 4227, false}, {4236, 4228, false},
    {4237, 4229, false}, {4219, 4218, false}, {4221, 4220, false}, {4245, 4239, false}, {4246, 4240, false},
    {4247, 4241, false}, {4248, 4242, false},
};

}  // namespace

// Each of these accessors returns a view of a constant table with static storage, so nothing is
// copied and the span stays valid for the whole run.
std::span<const StatusEffectPair> StatusOwnedEffects() { return kOwnedEffects; }
std::span<const StatusEffectPair> StatusOwnedEffectsRemovedOnce() { return kOwnedEffectsRemovedOnce; }
std::span<const StatusEffectPair> StatusColouredCopies() { return kColouredCopies; }
std::span<const StatusEffectPair> StatusHatEffects() { return kHatEffects; }
std::span<const StatusEffectPair> StatusManagerEffectsAtActor() { return kManagerEffectsAtActor; }
std::span<const StatusEffectPair> StatusManagerEffectsRestarted() { return kManagerEffectsRestarted; }
std::span<const StatusEffectPair> StatusResolvedOwnedEffects() { return kResolvedOwnedEffects; }
std::span<const RidingJobPair> RidingJobs() { return kRidingJobs; }

// Scans from the front and stops at the first match, so a second row for the same status would
// have no effect. With the owned effects, status 473 gives 375; an empty table gives -1.
int32_t FindStatusEffect(std::span<const StatusEffectPair> table, int32_t status) {
    for (const StatusEffectPair& pair : table) {
        if (pair.status == status) return pair.effect;
    }
    // No table above holds -1 as its second number, so the result cannot be confused with a listed
    // one.
    return -1;
}

// Only the mounted job is compared: 4124 finds the row with base job 0, while asking for job 0
// itself gives null.
const RidingJobPair* FindRidingJob(int32_t mountedJob) {
    for (const RidingJobPair& pair : kRidingJobs) {
        // The loop variable must stay a reference, because the address handed out is that of the
        // table row; the address of a copy would dangle after the return.
        if (pair.mountedJob == mountedJob) return &pair;
    }
    return nullptr;
}
