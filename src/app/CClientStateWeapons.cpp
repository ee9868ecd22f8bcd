// Per-job weapon, shield and attack-motion choices of the client state.

#include <cstdint>
#include <initializer_list>

#include "app/CClientState.h"
#include "script/CLuaBridge.h"

namespace {

// An inclusive range of job ids or classes.
struct IdRange {
    int32_t first;
    int32_t last;
};

using IdSet = std::initializer_list<IdRange>;

bool InSet(IdSet set, int32_t id) {
    for (const IdRange& range : set) {
        // Both ends belong to the range, so a single id is written as {13, 13}. An empty set
        // matches nothing.
        if (id >= range.first && id <= range.last) return true;
    }
    return false;
}

// Jobs that draw no sprite of their own for a shield given as an item id.
constexpr IdSet kNoShieldItemSpriteJobs = {
    {13, 13},     {21, 22},     {26, 30},     {4014, 4014}, {4022, 4022}, {4036, 4036},
    {4044, 4044}, {4050, 4052}, {4080, 4095}, {4109, 4112}, {4219, 4219},
};

// Jobs by the shield classes they draw: guard to mirror shield, guard and
// buckler, or the guard only.
constexpr IdSet kAllShieldClassJobs = {
    {1, 1},       {7, 7},       {14, 14},     {4002, 4002}, {4008, 4008}, {4015, 4015},
    {4024, 4024}, {4030, 4030}, {4037, 4037}, {4054, 4054}, {4060, 4060}, {4066, 4066},
    {4073, 4073}, {4096, 4096}, {4102, 4102}, {4218, 4218}, {4220, 4220},
};
// No job stands in more than one of the three shield class tables, so the order in which
// HasJobShieldSprite tests them does not affect the answer. A job added to two of them would make
// it matter.
constexpr IdSet kTwoShieldClassJobs = {
    {4, 6},       {8, 8},       {10, 10},     {12, 12},     {17, 18},     {4005, 4007}, {4009, 4009},
    {4011, 4011}, {4013, 4013}, {4018, 4019}, {4027, 4029}, {4031, 4031}, {4033, 4033}, {4035, 4035},
    {4040, 4041}, {4057, 4059}, {4063, 4065}, {4071, 4072}, {4078, 4079}, {4099, 4101}, {4107, 4108},
};
constexpr IdSet kGuardOnlyJobs = {
    {0, 0},       {2, 3},       {9, 9},       {11, 11},     {16, 16},     {19, 20},     {23, 23},
    {4001, 4001}, {4003, 4004}, {4010, 4010}, {4012, 4012}, {4017, 4017}, {4020, 4021}, {4023, 4023},
    {4025, 4026}, {4032, 4032}, {4034, 4034}, {4039, 4039}, {4042, 4043}, {4045, 4045}, {4055, 4056},
    {4061, 4062}, {4067, 4069}, {4074, 4076}, {4097, 4098}, {4103, 4105}, {4190, 4191},
};

// Splits the two meanings of a shield value: from here up it is an item id, below it a shield
// class.
constexpr int32_t kFirstShieldItemId = 2001;

// One row of a per-job table: the jobs and the classes that answer true.
struct JobClassRow {
    // An initializer_list refers to its ranges without owning them. The tables at namespace scope
    // keep those arrays alive for the whole run, but a row built inside a function must not be
    // copied out of it.
    IdSet jobs;
    IdSet classes;
};

// Weapon classes with a sprite of their own, by job. Jobs of no row draw
// class 1 only; the jobs of kAnyWeaponSpriteJobs draw every look.
const JobClassRow kWeaponSpriteRows[] = {
    {{{0, 0}, {23, 23}, {4001, 4001}, {4023, 4023}, {4045, 4045}, {4190, 4191}},
     {{1, 2}, {6, 6}, {8, 8}, {10, 10}, {23, 23}}},
    {{{1, 1},
      {7, 7},
      {13, 13},
      {4002, 4002},
      {4008, 4008},
      {4014, 4014},
      {4024, 4024},
      {4030, 4030},
      {4036, 4036},
      {4054, 4054},
      {4060, 4060},
      {4080, 4081},
      {4088, 4096},
      {4109, 4109}},
     {{1, 9}}},
    {{{14, 14},
      {21, 21},
      {4015, 4015},
      {4022, 4022},
      {4037, 4037},
      {4044, 4044},
      {4066, 4066},
      {4073, 4073},
      {4082, 4083},
      {4102, 4102},
      {4110, 4110}},
     {{1, 8}}},
    {{{2, 2},
      {9, 9},
      {4003, 4003},
      {4010, 4010},
      {4025, 4025},
      {4032, 4032},
      {4049, 4049},
      {4055, 4055},
      {4061, 4061},
      {4097, 4097},
      {4227, 4227},
      {4240, 4240},
      {4242, 4242}},
     {{1, 1}, {10, 10}, {23, 23}}},
    {{{3, 3},
      {11, 11},
      {4004, 4004},
      {4012, 4012},
      {4026, 4026},
      {4034, 4034},
      {4056, 4056},
      {4062, 4062},
      {4084, 4085},
      {4098, 4098},
      {4111, 4111}},
     {{1, 1}, {11, 11}}},
    {{{4, 4}, {4005, 4005}, {4027, 4027}}, {{8, 8}, {10, 10}, {23, 23}}},
    {{{5, 5},
      {10, 10},
      {4006, 4006},
      {4011, 4011},
      {4028, 4028},
      {4033, 4033},
      {4058, 4058},
      {4064, 4064},
      {4086, 4087},
      {4100, 4100},
      {4112, 4112}},
     {{1, 2}, {6, 8}}},
    {{{6, 6},
      {17, 17},
      {4007, 4007},
      {4018, 4018},
      {4029, 4029},
      {4040, 4040},
      {4072, 4072},
      {4079, 4079},
      {4108, 4108}},
     {{1, 2}, {11, 11}}},
    {{{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}},
     {{8, 8}, {10, 10}, {15, 15}, {23, 23}}},
    {{{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}},
     {{1, 2}, {6, 6}, {16, 16}, {25, 30}}},
    {{{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}},
     {{8, 8}, {10, 10}, {12, 12}, {23, 23}}},
    {{{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}},
     {{1, 2}, {10, 10}, {15, 15}, {23, 23}}},
    {{{18, 18}, {4019, 4019}, {4041, 4041}, {4071, 4071}, {4078, 4078}, {4107, 4107}},
     {{1, 2}, {6, 8}, {10, 10}, {23, 23}}},
    {{{19, 19}, {4020, 4020}, {4042, 4042}, {4068, 4068}, {4075, 4075}, {4104, 4104}},
     {{1, 1}, {11, 11}, {13, 13}}},
    {{{24, 24}, {4228, 4228}}, {{17, 21}}},
    {{{25, 25}, {4222, 4222}}, {{22, 22}}},
    {{{4047, 4048}, {4226, 4226}, {4238, 4239}, {4241, 4241}, {4243, 4244}}, {{15, 15}}},
};
constexpr IdSet kAnyWeaponSpriteJobs = {{4050, 4052}};

// The jobs that carry a second item id (the left hand) in their weapon look.
constexpr IdSet kDualWieldJobs = {{12, 12},     {4013, 4013}, {4035, 4035},
                                  {4059, 4059}, {4065, 4065}, {4101, 4101}};

// Classes that use the second attack motion, by job. The two rows whose
// answer depends on the sex are handled on their own.
constexpr IdSet kSexDependentMotionJobsA = {{0, 0},       {23, 23},     {4001, 4001},
                                            {4023, 4023}, {4045, 4045}, {4190, 4191}};
constexpr IdSet kSexDependentMotionJobsB = {{9, 9},       {4010, 4010}, {4032, 4032}, {4049, 4049},
                                            {4055, 4055}, {4061, 4061}, {4097, 4097}, {4227, 4227},
                                            {4240, 4240}, {4242, 4242}};
constexpr IdSet kAnyButBowMotionJobs = {{3, 3}, {4004, 4004}, {4026, 4026}};
// Compared with the class after GetRealWeaponId has mapped it, not with the raw look.
constexpr int32_t kBowClass = 11;

// The first row naming a job decides, so all classes of a job must stand in one row. The jobs of
// the three sets above are answered before this table is read and have no row here.
const JobClassRow kSecondMotionRows[] = {
    {{{1, 1},       {7, 7},       {13, 14},     {21, 21},     {4002, 4002}, {4008, 4008}, {4014, 4015},
      {4022, 4022}, {4024, 4024}, {4030, 4030}, {4036, 4037}, {4044, 4044}, {4054, 4054}, {4060, 4060},
      {4066, 4066}, {4073, 4073}, {4080, 4083}, {4088, 4096}, {4102, 4102}, {4109, 4110}},
     {{4, 5}}},
    {{{2, 2}, {5, 5}, {4003, 4003}, {4006, 4006}, {4025, 4025}, {4028, 4028}}, {{1, 1}}},
    {{{6, 6},       {11, 11},     {17, 17},     {19, 20},     {4007, 4007}, {4012, 4012},
      {4018, 4018}, {4020, 4021}, {4029, 4029}, {4034, 4034}, {4040, 4040}, {4042, 4043},
      {4056, 4056}, {4062, 4062}, {4068, 4069}, {4072, 4072}, {4075, 4076}, {4079, 4079},
      {4084, 4085}, {4098, 4098}, {4104, 4105}, {4108, 4108}, {4111, 4111}},
     {{11, 11}}},
    {{{8, 8}, {4009, 4009}, {4031, 4031}, {4057, 4057}, {4063, 4063}, {4099, 4099}}, {{15, 15}}},
    {{{10, 10},
      {18, 18},
      {4011, 4011},
      {4019, 4019},
      {4033, 4033},
      {4041, 4041},
      {4058, 4058},
      {4064, 4064},
      {4071, 4071},
      {4078, 4078},
      {4086, 4087},
      {4100, 4100},
      {4107, 4107},
      {4112, 4112}},
     {{2, 2}, {6, 8}}},
    {{{12, 12}, {4013, 4013}, {4035, 4035}, {4059, 4059}, {4065, 4065}, {4101, 4101}}, {{16, 16}, {25, 30}}},
    {{{15, 15}, {4016, 4016}, {4038, 4038}, {4070, 4070}, {4077, 4077}, {4106, 4106}}, {{0, 0}, {12, 12}}},
    {{{16, 16}, {4017, 4017}, {4039, 4039}, {4067, 4067}, {4074, 4074}, {4103, 4103}},
     {{5, 5}, {10, 10}, {15, 15}, {23, 23}}},
    {{{24, 24}, {4215, 4215}, {4228, 4229}}, {{18, 21}}},
    {{{25, 25}, {4211, 4212}, {4222, 4224}}, {{22, 22}}},
};

// Item id groups of the dual-wield view classes.
enum class ItemGroup { None, S, D, A };

ItemGroup ItemGroupOf(int32_t itemId) {
    // The id ranges leave gaps: 1149 is in group S, while 1150 belongs to no group. Item id 0, an
    // empty hand, also ends as None.
    if (InSet({{1100, 1149}, {13400, 13499}, {500000, 509999}}, itemId)) return ItemGroup::S;
    if (InSet({{1200, 1249}, {13000, 13099}, {28700, 28899}, {510000, 519999}}, itemId)) return ItemGroup::D;
    if (InSet({{1300, 1349}, {520000, 529999}}, itemId)) return ItemGroup::A;
    return ItemGroup::None;
}

// The look packs two 32-bit values, with the left-hand item id in the upper half and the
// right-hand one in the lower. The cast to unsigned makes the shift fill with zeros even for a
// negative look.
int32_t UpperHalf(int64_t look) { return static_cast<int32_t>(static_cast<uint64_t>(look) >> 32); }
int32_t LowerHalf(int64_t look) { return static_cast<int32_t>(static_cast<uint32_t>(look)); }

// A look up to this value is a weapon class itself; a larger one holds one or two item ids.
constexpr int32_t kLastWeaponClass = 104;

// The factors are single-precision constants widened to the result.
constexpr float kFactorSlow = 5.85f;
// 5.75, 3 and 6 are exact in binary, but 5.85 is not: as a float widened to long double it is
// about 5.8499999. Dropping its f suffix would slightly change the returned factor.
constexpr float kFactorSlower = 5.75f;
constexpr float kFactorDualWield = 3.0f;
constexpr float kFactorDefault = 6.0f;

}  // namespace

// The shield is either an item id or a small class, and each kind has its own job tables. The item
// id test comes first because the class tests would turn down every such value.
bool CClientState::HasJobShieldSprite(int32_t job, int32_t shield) const {
    if (shield >= kFirstShieldItemId) return !InSet(kNoShieldItemSpriteJobs, job);
    // Class 3 is thus drawn by job 7 but not by job 4, whose table stops at class 2. Class 0 and
    // values from 5 to 2000 answer false for every job.
    if (InSet(kAllShieldClassJobs, job)) return shield >= 1 && shield <= 4;
    if (InSet(kTwoShieldClassJobs, job)) return shield == 1 || shield == 2;
    if (InSet(kGuardOnlyJobs, job)) return shield == 1;
    return false;
}

bool CClientState::HasJobWeaponSprite(int32_t job, int64_t weaponLook) const {
    // Comes before the range test, so these jobs answer true even for item ids and negative looks.
    if (InSet(kAnyWeaponSpriteJobs, job)) return true;
    // A class test means the whole 64-bit look equals that class.
    if (weaponLook < 0 || weaponLook > kLastWeaponClass) return false;
    // Narrowing is harmless only after the range test above: a look of 4294967297 (upper half 1,
    // lower half 1) would otherwise shrink to class 1.
    const int32_t weaponClass = static_cast<int32_t>(weaponLook);
    for (const JobClassRow& row : kWeaponSpriteRows) {
        // Returns from the first matching row even when the class is not in it, so the class 1
        // default below never applies to a job with a row. Job 4, for example, has no class 1.
        if (InSet(row.jobs, job)) return InSet(row.classes, weaponClass);
    }
    return weaponClass == 1;
}

// Works in three steps: the look is reduced to one weapon class, GetRealWeaponId maps that class,
// and the job tables judge the result. A job found in no table answers false.
bool CClientState::UsesSecondAttackMotion(int32_t job, int32_t sex, int64_t weaponLook) {
    const int32_t upper = UpperHalf(weaponLook);
    const int32_t lower = LowerHalf(weaponLook);
    int32_t weaponClass = lower;
    if (weaponLook > kLastWeaponClass) {
        // An item id: the view class of the item, or of the pair held by a
        // dual-wielding job.
        if (InSet(kDualWieldJobs, job) && GetItemClassNum(upper) > 0) {
            // Reached only when the left hand has a positive class. A shield there gives -1 from
            // GetItemClassNum, so the right-hand item alone decides. With job 12, right 1201 and a
            // left 1101 of positive class, the pair gives 28, which the table accepts if the
            // mapping leaves it unchanged.
            weaponClass = GetDualWieldViewClass(lower, upper);
        } else {
            weaponClass = GetItemClassNum(lower);
        }
    }
    // Applied to looks that were already classes as well as to those derived from item ids, so the
    // tables below only deal in mapped classes.
    const int32_t c = GetRealWeaponId(weaponClass);

    if (InSet(kSexDependentMotionJobsA, job)) {
        // The same weapon can answer differently by sex: for job 0, class 1 is true with sex 0 and
        // false with sex 1. Any other sex value answers false.
        if (sex == 0) return c == 1;
        if (sex == 1) return InSet({{2, 3}, {6, 10}, {23, 23}}, c);
        return false;
    }
    if (InSet(kSexDependentMotionJobsB, job)) {
        if (sex == 0) return c == 10 || c == 23;
        if (sex == 1) return c == 1;
        return false;
    }
    // Everything but class 11 counts here, including class 0.
    if (InSet(kAnyButBowMotionJobs, job)) return c != kBowClass;
    for (const JobClassRow& row : kSecondMotionRows) {
        if (InSet(row.jobs, job)) return InSet(row.classes, c);
    }
    return false;
}

int32_t CClientState::GetDualWieldViewClass(int32_t rightItemId, int32_t leftItemId) const {
    // A lone left-hand item is treated as the right-hand one, so the switch below needs no case
    // for an empty right hand. If both ids are 0, the result is 0.
    if (rightItemId == 0) {
        rightItemId = leftItemId;
        leftItemId = 0;
    }
    const ItemGroup second = ItemGroupOf(leftItemId);
    switch (ItemGroupOf(rightItemId)) {
        case ItemGroup::S:
            // The second group picks the pair class, and a left hand of no group falls through to
            // the class of the single item. Right 1101 with left 1201 gives 28, and with left 0
            // gives 2.
            if (second == ItemGroup::S) return 26;
            if (second == ItemGroup::D) return 28;
            if (second == ItemGroup::A) return 30;
            return 2;
        case ItemGroup::D:
            if (second == ItemGroup::S) return 28;
            if (second == ItemGroup::D) return 25;
            if (second == ItemGroup::A) return 29;
            return 1;
        case ItemGroup::A:
            return second == ItemGroup::A ? 27 : 6;
        case ItemGroup::None:
            break;
    }
    return 0;
}

// The selector picks the rule set: 0 looks at the job alone, 1 also at secondValue or the weapon
// class. Any other selector, or a job without a rule, gets the default factor.
long double CClientState::GetAttackMotionFactor(int32_t job, int32_t secondValue, int32_t weaponClass,
                                                int32_t selector) const {
    if (selector == 0) {
        if (job == 5) return kFactorSlow;
        if (job == 6) return kFactorSlower;
    } else if (selector == 1) {
        if (InSet({{0, 0}, {23, 23}, {4045, 4045}, {4190, 4191}}, job) && secondValue == 1)
            return kFactorSlow;
        // The classes are 16 and the pair classes 25 to 30, the range GetDualWieldViewClass uses
        // for two grouped items. Job 12 with class 26 gets 3.0, with class 2 it gets 6.0. The
        // class is compared as passed in, without GetRealWeaponId.
        if (InSet(kDualWieldJobs, job) && InSet({{16, 16}, {25, 30}}, weaponClass)) return kFactorDualWield;
    }
    return kFactorDefault;
}

int32_t CClientState::GetItemClassNum(int32_t itemId) const {
    // These ids answer -1 before the view class is looked up. The dual-wield test in
    // UsesSecondAttackMotion relies on this value not being positive.
    if (InSet({{2101, 2199}, {28901, 28998}, {460000, 469999}}, itemId)) return -1;
    return GetItemViewClass(itemId);
}

int32_t CClientState::GetRealWeaponId(int32_t weaponId) {
    // Starts as the given id, so without a Lua state the class comes back unchanged. The script
    // function takes one integer and writes its result through the pointer.
    int32_t mapped = weaponId;
    if (m_luaState != nullptr) m_luaState->CallFunc("GetRealWeaponId", "d>d", weaponId, &mapped);
    return mapped;
}
