// Job identifiers of the client state: the job name tables, the family
// predicates, the mounted variants of the player's job, the level caps and
// the skill tree rebuilt from the jobs the player's job inherits from.

#include <map>
#include <span>

#include "actor/CGameActor.h"
#include "app/CClientState.h"
#include "app/EffectStateBits.h"
#include "app/JobNameTable.h"
#include "script/CLuaBridge.h"
#include "script/MsgStr.h"

namespace {

// Job identifiers 0-32000 have an entry in the job name table.
constexpr int32_t kJobNameCount = 32001;
// The female and alternative names exist only for jobs below 31 and 4001-4300.
const char* const kUnknownJobName = "Zovoza";

// Sizes of the skill level vectors made with the job tables.
constexpr size_t kGuildSkillCount = 20;
// These sizes bound the skill ids that can index the vectors directly; InitJobNameTables fills
// them with zeros.
constexpr size_t kMercenarySkillCount = 258;
constexpr size_t kHomunSkillCount = 45;

// The NPC and monster classes whose names the data scripts give.
struct JobRange {
    // Both ends belong to the range.
    int32_t first;
    int32_t last;
};
// The ids index m_jobNames without a check, so a range must end below kJobNameCount; the highest
// here is 31999.
constexpr JobRange kScriptNamedJobRanges[] = {
    {45, 125}, {400, 999}, {1001, 3998}, {10000, 19998}, {20021, 31999},
};

// A job name that one service type uses instead of the built-in one.
struct ServiceJobName {
    // Compared with m_serviceType. A job without a row for the current service keeps its built-in
    // name.
    int32_t serviceType;
    int32_t job;
    const char* text;
};
constexpr ServiceJobName kServiceJobNames[] = {
    {0, 4046, "태권소년"},
    {0, 4047, "拳聖"},
    {0, 4048, "拳聖"},
    {0, 4049, "소울링커"},
    {0, 4239, "성제"},
    {0, 4243, "성제"},
    {0, 4240, "소울리퍼"},
    {1, 2, "Mage"},
    {1, 4001, "High Novice"},
    {1, 4002, "High Swordman"},
    {1, 4003, "High Mage"},
    {1, 4004, "High Archer"},
    {1, 4005, "High Acolyte"},
    {1, 4006, "High Merchant"},
    {1, 4007, "High Thief"},
    {1, 4011, "Mastersmith"},
    {1, 4017, "Scholar"},
    {1, 4019, "Biochemist"},
    {1, 4020, "Minstrel"},
    {1, 4047, "Taekwon Master"},
    {1, 4048, "Taekwon Master"},
    {1, 4071, "Geneticist"},
    {1, 4078, "Geneticist"},
    {1, 4068, "Maestro"},
    {1, 4075, "Maestro"},
    {2, 4018, "Chaser"},
    {6, 14, "Defender"},
    {6, 21, "Defender"},
    {6, 4037, "Baby Defender"},
    {6, 4044, "Baby Defender"},
    {6, 4, "Healer"},
    {6, 8, "Shaman"},
    {7, 4011, "Mastersmith"},
    {7, 4017, "Scholar"},
    {7, 4019, "Biochemist"},
    {7, 4020, "Minstrel"},
    {19, 4, "Healer"},
    {19, 8, "Shaman"},
};

// The alternative names (sex 99): job and message id, in insertion order.
struct AltJobName {
    int32_t job;
    // Turned into text when InitJobNameTables runs, so the names are those MsgStr gives at that
    // moment.
    int32_t messageId;
};
constexpr AltJobName kAltJobNames[] = {
    {23, 1682},   {4046, 3388}, {4047, 1686}, {4048, 1686},
    {4049, 1687}, {4239, 3570}, {4243, 3570}, {4240, 3571},
};

// A pair of jobs: `from` maps to `to`.
struct JobPair {
    // MapJob takes the first row with a matching `from`, so a second row for the same job would
    // have no effect.
    int32_t from;
    int32_t to;
};

// Mounted and alternative variants -> their base job.
constexpr JobPair kUnmountedJobs[] = {
    {13, 7},      {4199, 7},    {21, 14},     {4203, 14},   {4014, 4008}, {4200, 4008}, {4022, 4015},
    {4204, 4015}, {4036, 4030}, {4207, 4030}, {4044, 4037}, {4210, 4037}, {4080, 4054}, {4088, 4054},
    {4090, 4054}, {4092, 4054}, {4094, 4054}, {4202, 4054}, {4081, 4060}, {4089, 4060}, {4091, 4060},
    {4093, 4060}, {4095, 4060}, {4082, 4066}, {4201, 4066}, {4083, 4073}, {4084, 4056}, {4198, 4056},
    {4085, 4062}, {4086, 4058}, {4197, 4058}, {4087, 4064}, {4109, 4096}, {4209, 4096}, {4110, 4102},
    {4208, 4102}, {4111, 4098}, {4206, 4098}, {4112, 4100}, {4205, 4100}, {4114, 25},   {4115, 24},
    {4116, 1},    {4117, 4049}, {4118, 4011}, {4119, 5},    {4120, 4071}, {4121, 4019}, {4122, 3},
    {4123, 4047}, {4124, 0},    {4125, 15},   {4126, 4},    {4127, 4070}, {4128, 23},   {4129, 4057},
    {4130, 2},    {4131, 16},   {4132, 4067}, {4133, 4055}, {4134, 9},    {4135, 4017}, {4136, 4010},
    {4137, 18},   {4138, 10},   {4139, 4016}, {4140, 4059}, {4141, 6},    {4142, 17},   {4143, 4072},
    {4144, 4018}, {4145, 12},   {4146, 4013}, {4147, 20},   {4148, 4068}, {4149, 19},   {4150, 4012},
    {4151, 4069}, {4152, 4021}, {4153, 4020}, {4154, 11},   {4155, 4046}, {4156, 8},    {4157, 4009},
    {4158, 4023}, {4159, 4024}, {4160, 4025}, {4161, 4026}, {4162, 4027}, {4163, 4028}, {4164, 4034},
    {4165, 4035}, {4166, 4038}, {4167, 4039}, {4168, 4040}, {4169, 4041}, {4170, 4042}, {4171, 4043},
    {4172, 4045}, {4173, 4097}, {4174, 4099}, {4175, 4101}, {4176, 4103}, {4177, 4104}, {4178, 4105},
    {4179, 4106}, {4180, 4107}, {4181, 4029}, {4182, 4108}, {4183, 4001}, {4184, 4002}, {4185, 4003},
    {4186, 4004}, {4187, 4005}, {4188, 4006}, {4189, 4007}, {4192, 4190}, {4193, 4191}, {4194, 4031},
    {4195, 4032}, {4196, 4033}, {4213, 4211}, {4231, 4211}, {4214, 4212}, {4216, 4215}, {4219, 4218},
    {4221, 4220}, {4230, 4222}, {4232, 4224}, {4233, 4225}, {4234, 4226}, {4235, 4227}, {4236, 4228},
    {4237, 4229}, {4245, 4239}, {4246, 4240}, {4247, 4241}, {4248, 4242},
};

// The short version of the mapping above that the body palette paths use.
constexpr JobPair kUnmountedJobsPartial[] = {
    {4117, 4049}, {4183, 4001}, {4184, 4002}, {4185, 4003}, {4186, 4004},
    {4187, 4005}, {4188, 4006}, {4189, 4007}, {4200, 4008},
};

// Job -> body job while riding the general mount.
constexpr JobPair kMountBodyJobs[] = {
    {25, 4114},   {4049, 4117}, {24, 4115},   {1, 4116},    {4011, 4118}, {5, 4119},    {4071, 4120},
    {4078, 4120}, {4019, 4121}, {3, 4122},    {4047, 4123}, {4048, 4123}, {0, 4124},    {15, 4125},
    {4, 4126},    {4070, 4127}, {4077, 4127}, {23, 4128},   {4057, 4129}, {4063, 4129}, {2, 4130},
    {16, 4131},   {4067, 4132}, {4074, 4132}, {4055, 4133}, {4061, 4133}, {9, 4134},    {4017, 4135},
    {4010, 4136}, {18, 4137},   {10, 4138},   {4016, 4139}, {4059, 4140}, {4065, 4140}, {6, 4141},
    {17, 4142},   {4072, 4143}, {4079, 4143}, {4018, 4144}, {12, 4145},   {4013, 4146}, {20, 4147},
    {4068, 4148}, {4075, 4148}, {19, 4149},   {4012, 4150}, {4069, 4151}, {4076, 4151}, {4021, 4152},
    {4020, 4153}, {11, 4154},   {4046, 4155}, {8, 4156},    {4009, 4157}, {4023, 4158}, {4024, 4159},
    {4025, 4160}, {4026, 4161}, {4027, 4162}, {4028, 4163}, {4034, 4164}, {4035, 4165}, {4038, 4166},
    {4039, 4167}, {4040, 4168}, {4041, 4169}, {4042, 4170}, {4043, 4171}, {4045, 4172}, {4097, 4173},
    {4099, 4174}, {4101, 4175}, {4103, 4176}, {4104, 4177}, {4105, 4178}, {4106, 4179}, {4107, 4180},
    {4108, 4182}, {4001, 4183}, {4002, 4184}, {4003, 4185}, {4004, 4186}, {4005, 4187}, {4006, 4188},
    {4007, 4189}, {4029, 4181}, {4190, 4192}, {4191, 4193}, {4031, 4194}, {4032, 4195}, {4033, 4196},
    {4058, 4197}, {4064, 4197}, {4100, 4205}, {4056, 4198}, {4062, 4198}, {4098, 4206}, {7, 4199},
    {4008, 4200}, {4030, 4207}, {4066, 4201}, {4073, 4201}, {4102, 4208}, {4054, 4202}, {4060, 4202},
    {4096, 4209}, {14, 4203},   {4015, 4204}, {4037, 4210}, {4211, 4213}, {4212, 4214}, {4215, 4216},
    {4218, 4219}, {4220, 4221}, {4222, 4230}, {4223, 4231}, {4224, 4232}, {4225, 4233}, {4226, 4234},
    {4238, 4234}, {4227, 4235}, {4228, 4236}, {4229, 4237}, {4239, 4245}, {4243, 4245}, {4241, 4247},
    {4244, 4247}, {4240, 4246}, {4242, 4248},
};

// Riding variants that one effect-state bit selects for the player's job.
constexpr JobPair kPecoRidingJobs[] = {
    {7, 13},      {14, 21},     {4008, 4014}, {4015, 4022}, {4030, 4036},
    {4037, 4044}, {4066, 4082}, {4073, 4083}, {4102, 4110},
};
constexpr JobPair kUnionJobs[] = {{4047, 4048}, {4226, 4238}, {4241, 4244}};
constexpr JobPair kWolfRidingJobs[] = {{4056, 4084}, {4098, 4111}, {4062, 4085}};
constexpr JobPair kDragonRidingJobs[] = {{4054, 4080}, {4060, 4081}, {4096, 4109}};
// Selected by the separate madoMount value and not by an effect-state bit, unlike the tables
// above.
constexpr JobPair kMadoGearJobs[] = {{4058, 4086}, {4064, 4087}, {4100, 4112}};

// The coloured dragons of the two rune knight jobs (4054, 4060) without bit 19.
struct DragonColour {
    // The rows are tried in order and the first set bit wins: with bits 23 and 25 both set, job
    // 4054 becomes 4088, not 4092.
    bool (*test)(uint32_t effectState);
    int32_t forRuneKnight;
    int32_t forRuneKnightHigh;
};
constexpr DragonColour kDragonColours[] = {
    {TestEffectStateBit23, 4088, 4089},
    {TestEffectStateBit24, 4090, 4091},
    {TestEffectStateBit25, 4092, 4093},
    {TestEffectStateBit26, 4094, 4095},
};

// These ids lie outside the ranges that IsRuneKnightTierJob tests. Each is the mounted form of a
// job from 4054 to 4112; 4120, for example, unmounts to 4071. A new mounted form has to be added
// here or it falls to the ordinary level caps.
constexpr int32_t kRuneKnightTierJobs[] = {4120, 4127, 4129, 4132, 4133, 4140, 4143, 4148, 4151,
                                           4182, 4197, 4198, 4201, 4202, 4205, 4206, 4208, 4209};
// Three jobs and the bodies kMountBodyJobs gives them: 4223 with 4231, 4224 with 4232 and 4229
// with 4237.
constexpr int32_t kJobGroup4211Jobs[] = {4223, 4224, 4229, 4231, 4232, 4237};
constexpr int32_t kSmallBodySingleJobs[] = {4191, 4220, 4241, 4242, 4244, 4247, 4248};
constexpr int32_t kBardLine[] = {19, 4020, 4042, 4068, 4075, 4104};
constexpr int32_t kDancerLine[] = {20, 4021, 4043, 4069, 4076, 4105};

bool ClientStateJobsInRange(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last; }

bool Contains(std::span<const int32_t> jobs, int32_t job) {
    for (int32_t listed : jobs) {
        if (listed == job) return true;
    }
    return false;
}

// `to` of the pair whose `from` is `job`, or `job` itself.
int32_t MapJob(std::span<const JobPair> pairs, int32_t job) {
    for (const JobPair& pair : pairs) {
        if (pair.from == job) return pair.to;
    }
    return job;
}

// Relies on no row mapping a job to itself, since such a row would look the same as a missing one.
bool HasPair(std::span<const JobPair> pairs, int32_t job) { return MapJob(pairs, job) != job; }

// The pointer belongs to the string in the map and ends when that entry is changed or cleared.
const char* FindNamedJobText(const std::map<int32_t, std::string>& texts, int32_t job) {
    const auto found = texts.find(job);
    return found != texts.end() ? found->second.c_str() : nullptr;
}

// Rows are written in order, so a later row overwrites an earlier one where they overlap. lastJob
// is included, and at() throws for a job beyond the table.
void WriteJobRows(std::vector<std::string>& table, std::span<const JobTextRow> rows) {
    for (const JobTextRow& row : rows) {
        for (int32_t job = row.firstJob; job <= row.lastJob; ++job) {
            table.at(static_cast<size_t>(job)) = row.text;
        }
    }
}

}  // namespace

// Each step may overwrite names from the one before: the placeholder, the player rows, the service
// names, the script names and finally the companion rows. m_serviceType and m_luaState must be set
// before the call. A second call rebuilds the names and also sets the skill levels back to 0.
void CClientState::InitJobNameTables() {
    // Each id gets the placeholder first, so an id that no later step names still has a text.
    m_jobNames.assign(kJobNameCount, kUnknownJobName);
    WriteJobRows(m_jobNames, GetPlayerJobNameRows());

    m_femaleJobNames.clear();
    m_femaleJobNames[4050] = "Munak";
    m_femaleJobNames[4046] = "TaeKwon Girl";

    m_altJobNames.clear();
    for (const AltJobName& alt : kAltJobNames) m_altJobNames[alt.job] = MsgStr(alt.messageId);

    for (const ServiceJobName& entry : kServiceJobNames) {
        if (entry.serviceType == m_serviceType) m_jobNames[static_cast<size_t>(entry.job)] = entry.text;
    }
    // Replaces the English name entered above, so it has to come after it.
    if (m_serviceType == 0) m_femaleJobNames[4046] = "태권소녀";

    AskScriptJobNames();
    WriteJobRows(m_jobNames, GetCompanionJobNameRows());

    m_guildSkillLevels.assign(kGuildSkillCount, 0);
    m_skillBundle.m_useLevels.assign(CPlayerSkillBundle::kUseLevelCount, 0);
    m_mercenarySkillLevels.assign(kMercenarySkillCount, 0);
    m_homunSkillLevels.assign(kHomunSkillCount, 0);
}

// The data scripts name the NPC and monster classes. A failed call, or an
// answer that is not a text, keeps the preset name.
void CClientState::AskScriptJobNames() {
    // Without a script state the names already in the table stay.
    if (m_luaState == nullptr) return;
    for (const JobRange& range : kScriptNamedJobRanges) {
        for (int32_t job = range.first; job <= range.last; ++job) {
            // Starts as null for each job so that an answer without a text can be told from a
            // name.
            const char* name = nullptr;
            if (m_luaState->CallFunc("ReqJobName", "d>s", job, &name)) {
                // The assignment copies the text into the table, so nothing depends on the
                // script's own string afterwards.
                if (name != nullptr) m_jobNames[static_cast<size_t>(job)] = name;
            } else if (!HasScriptFunction("ReqJobName")) {
                // The function itself is missing, so the remaining ranges are given up as well. If
                // it exists and failed for one job only, the loop goes on with the next.
                return;
            }
        }
    }
}

// Leaves a job out of the map when the script gives a negative factor or the call fails, so
// readers must expect missing entries. Old factors are dropped even when there is no script state.
void CClientState::InitShadowFactors() {
    m_shadowFactors.clear();
    if (m_luaState == nullptr) return;
    for (int32_t job = 0; job < kJobNameCount; ++job) {
        double factor = 0.0;
        if (m_luaState->CallFunc("ReqshadowFactor", "d>l", job, &factor)) {
            if (factor >= 0.0) m_shadowFactors[job] = static_cast<float>(factor);
        } else if (!HasScriptFunction("ReqshadowFactor")) {
            return;
        }
    }
}

// Whether the main script state defines the global function `name`. The
// start-up tables ask one function for thousands of ids; when the data
// scripts lack it, the first failed call has been reported and the rest
// would fail the same way, so the loop stops there. The global is read raw,
// so no script code runs.
bool CClientState::HasScriptFunction(const char* name) const {
    lua_State* state = m_luaState == nullptr ? nullptr : m_luaState->GetState();
    if (state == nullptr) return false;
    lua_pushstring(state, name);
    // lua_rawget replaces the pushed name with the value found, so one value is left on the stack
    // and the single pop below restores it.
    lua_rawget(state, LUA_GLOBALSINDEX);
    // The type has to be read before the pop removes the value.
    const bool found = lua_isfunction(state, -1);
    lua_pop(state, 1);
    return found;
}

// A sex of 0 asks for the female name, -1 uses the player's own sex, and 99 asks for the
// alternative name. Where the special table has no row, the common name follows: job 4046 with sex
// 0 has a female name, but job 4047 does not. The pointer is valid until the tables are rebuilt.
const char* CClientState::GetJobName(int32_t job, int32_t sex) {
    if (job < 31 || ClientStateJobsInRange(job, 4001, 4300)) {
        const bool female = sex == 0 || (sex == -1 && GetSex() == 0);
        const char* special = nullptr;
        if (female) special = FindNamedJobText(m_femaleJobNames, job);
        if (sex == 99) special = FindNamedJobText(m_altJobNames, job);
        if (special != nullptr) return special;
    }
    // Compared without sign, so a negative job is beyond the table too.
    if (static_cast<uint32_t>(job) < m_jobNames.size()) return m_jobNames[static_cast<size_t>(job)].c_str();
    return "";
}

// Covers 0 to 30 and 4001 to 5999, which leaves out the companion ids from 6001 on.
bool CClientState::IsPcJob(int32_t job) const { return ClientStateJobsInRange(job, 0, 30) || ClientStateJobsInRange(job, 4001, 5999); }

bool CClientState::IsPlayerJob(int32_t job) const { return IsPcJob(job); }

// Ids 1000 to 10000 lie between the two ranges and are not NPCs.
bool CClientState::IsNpcJob(int32_t job) const { return ClientStateJobsInRange(job, 45, 999) || ClientStateJobsInRange(job, 10001, 19998); }

bool CClientState::IsSpecialActorJob(int32_t job) const { return ClientStateJobsInRange(job, 1285, 1287); }

bool CClientState::IsHomunJob(int32_t job) const { return ClientStateJobsInRange(job, 6001, 6016) || IsJob6048To6052(job); }

bool CClientState::IsJob6048To6052(int32_t job) const { return ClientStateJobsInRange(job, 6048, 6052); }

// Ids 6048 to 6052 also satisfy IsHomunJob, so code that treats the two kinds differently depends
// on which it asks first.
bool CClientState::IsMercenaryJob(int32_t job) const { return ClientStateJobsInRange(job, 6018, 6052); }

// One closed range, so it also accepts 6017, which neither of the two single predicates does.
bool CClientState::IsHomunOrMercenaryJob(int32_t job) const { return ClientStateJobsInRange(job, 6001, 6052); }

// Jobs 23 and 4045 with their mounted forms 4128 and 4172.
bool CClientState::IsEarlySuperNoviceJob(int32_t job) const {
    return job == 23 || job == 4045 || job == 4128 || job == 4172;
}

// Jobs 4190 and 4191 with their mounted forms 4192 and 4193.
bool CClientState::IsLateSuperNoviceJob(int32_t job) const { return ClientStateJobsInRange(job, 4190, 4193); }

bool CClientState::IsSuperNoviceJob(int32_t job) const {
    return IsEarlySuperNoviceJob(job) || IsLateSuperNoviceJob(job);
}

// Keep this apart from IsJobGroup4211 and IsLateSuperNoviceJob: both level cap methods pick the
// first predicate that holds, so an overlap would make their order matter.
bool CClientState::IsRuneKnightTierJob(int32_t job) const {
    return ClientStateJobsInRange(job, 4054, 4112) || ClientStateJobsInRange(job, 4173, 4180) || Contains(kRuneKnightTierJobs, job);
}

bool CClientState::IsJobGroup4211(int32_t job) const {
    return ClientStateJobsInRange(job, 4211, 4216) || ClientStateJobsInRange(job, 4239, 4248) || Contains(kJobGroup4211Jobs, job);
}

bool CClientState::IsSmallBodyJob(int32_t job) const {
    return ClientStateJobsInRange(job, 4023, 4045) || ClientStateJobsInRange(job, 4096, 4112) || ClientStateJobsInRange(job, 4158, 4182) ||
           ClientStateJobsInRange(job, 4193, 4196) || ClientStateJobsInRange(job, 4205, 4210) || ClientStateJobsInRange(job, 4222, 4238) ||
           Contains(kSmallBodySingleJobs, job);
}

// Both lists are laid out in step, so an entry of one stands beside its counterpart in the other,
// such as 19 and 20.
bool CClientState::IsPairedJobClass(int32_t job, bool secondOfPair) const {
    return Contains(
        secondOfPair ? std::span<const int32_t>(kDancerLine) : std::span<const int32_t>(kBardLine), job);
}

bool CClientState::IsNpcActor(int32_t actorId, int32_t classId) const {
    // The job answers without the actor lookup when it is an NPC's.
    if (IsNpcJob(classId)) return true;
    const CGameActor* actor = FindActor(actorId);
    // An actor that is not found counts as no NPC.
    if (actor == nullptr) return false;
    const uint8_t kind = actor->m_objectType;
    return kind == 1 || kind == 6 || kind == 12;
}

int32_t CClientState::GetMountedJob() const { return GetMountedJobFor(m_job, m_effectState, m_bMadoMount); }

// The first rule with both its state and a row for the job wins. HasPair is needed because a set
// bit alone proves nothing: job 4058 with bit 5 set has no row there and must still reach the mado
// table, where it becomes 4086.
int32_t CClientState::GetMountedJobFor(int32_t job, uint32_t effectState, int32_t madoMount) const {
    if (TestEffectStateBit5(effectState) && HasPair(kPecoRidingJobs, job))
        return MapJob(kPecoRidingJobs, job);
    if (TestEffectStateBit15(effectState) && HasPair(kUnionJobs, job)) return MapJob(kUnionJobs, job);
    if (TestEffectStateBit21(effectState) && HasPair(kWolfRidingJobs, job))
        return MapJob(kWolfRidingJobs, job);
    if (TestEffectStateBit19(effectState) && HasPair(kDragonRidingJobs, job))
        return MapJob(kDragonRidingJobs, job);
    // Reached by these two jobs only when bit 19 is clear, since bit 19 has already turned them
    // into 4080 and 4081.
    if (job == 4054 || job == 4060) {
        for (const DragonColour& colour : kDragonColours) {
            if (colour.test(effectState))
                return job == 4054 ? colour.forRuneKnight : colour.forRuneKnightHigh;
        }
    }
    if (madoMount != 0 && HasPair(kMadoGearJobs, job)) return MapJob(kMadoGearJobs, job);
    return job;
}

// Several variants lead to one base, and a job without a row is returned as it is. This does not
// undo GetMountBodyJob exactly: 4078 mounts as 4120, and 4120 unmounts to 4071.
int32_t CClientState::GetUnmountedJob(int32_t job) const { return MapJob(kUnmountedJobs, job); }

// Knows only nine variants: 4200 becomes 4008, but 13 stays 13 where the full mapping gives 7.
int32_t CClientState::GetUnmountedJobPartial(int32_t job) const { return MapJob(kUnmountedJobsPartial, job); }

// Needs the unmounted job. A mounted id has no row and comes back unchanged.
int32_t CClientState::GetMountBodyJob(int32_t job) const { return MapJob(kMountBodyJobs, job); }

void CClientState::SetJob(int32_t job) {
    // Stored before the redraw calls, so that windows drawn by them can read the new job.
    m_job = job;
    RedrawMarkedWindows();
    RefreshBasicInfoWnd();
}

// Mounted ids are covered by the predicates, so 4120 gets the same cap as 4071. A job that fits no
// group, such as 23, gets m_maxBaseLevel.
int32_t CClientState::GetBaseLevelCap(int32_t job) const {
    if (IsRuneKnightTierJob(job)) return m_maxBaseLevel3rd;
    if (IsLateSuperNoviceJob(job)) return m_maxBaseLevelExtend2;
    if (IsJobGroup4211(job)) return m_maxBaseLevelUpperJob;
    if (IsDoramJob(job)) return m_maxBaseLevelDoram;
    return m_maxBaseLevel;
}

int32_t CClientState::GetJobLevelCap(int32_t job) const {
    // Early super novices come first with a cap of their own here, while GetBaseLevelCap gives
    // them the common one.
    if (IsEarlySuperNoviceJob(job)) return m_maxJobLevelSuperNovice;
    if (ClientStateJobsInRange(job, 4008, 4022) || job == 24 || job == 25 || job == 4222 || job == 4228)
        return m_maxJobLevel2nd;
    if (job == 0 || job == 4001 || job == 4023) return m_maxJobLevelNovice;
    if (IsRuneKnightTierJob(job)) return m_maxJobLevel3rd;
    if (IsJobGroup4211(job)) return m_maxJobLevelUpperJob;
    if (IsDoramJob(job)) return m_maxJobLevelDoram;
    // Late super novices share the upper job cap for job levels, though their base level cap is a
    // separate value.
    if (IsLateSuperNoviceJob(job)) return m_maxJobLevelUpperJob;
    return m_maxJobLevelBase;
}

int32_t CClientState::GetInheritJob(int32_t step) {
    if (m_luaState == nullptr) return -1;
    const int32_t first = m_luaState->GetTableNumber("JobInheritTable", step);
    // The first answer is the key of the second lookup. Where the second list has an entry it
    // replaces the job, and -1 means that the first answer stands.
    const int32_t second = m_luaState->GetTableNumber("JOB_INHERIT_LIST2", first);
    return second == -1 ? first : second;
}

// Rebuilds the tree from the script's inheritance list for m_job, so SetJob has to come before it.
void CClientState::InitSkillTreeFromInheritance() {
    if (m_luaState == nullptr) return;
    int32_t count = -1;
    // Checked before anything is cleared, so a failed call or an unknown job keeps the present
    // tree.
    if (!m_luaState->CallFunc("GetInheritJob", "d>d", m_job, &count) || count == -1) return;
    m_skillBundle.ClearTree();
    m_skillBundle.ClearExtraSkills();
    m_skillBundle.ClearLevelOverrides();
    // Runs from the highest step down to 1. If steps 1 to 4 gave 4054, 7, 1 and 0, the calls would
    // be for 0, 1, 7 and 4054, with flags 0, 0, 1 and 2.
    for (int32_t step = count; step >= 1; --step) {
        const int32_t job = GetInheritJob(step);
        int32_t flag = 1;
        // Looks one step further on: a job whose next step is job 0 gets flag 0 as well. This test
        // comes before the tier test, so it wins where both hold.
        if (job == 0 || GetInheritJob(step + 1) == 0 || job == 4218 || job == 4220) {
            flag = 0;
        } else if (IsRuneKnightTierJob(job) || ClientStateJobsInRange(job, 4239, 4242)) {
            flag = 2;
        }
        // The result is not used, so a failure for one job does not keep the others out of the
        // tree.
        m_luaState->CallFunc("InitSkillTreeView", "dd", job, flag);
    }
}
