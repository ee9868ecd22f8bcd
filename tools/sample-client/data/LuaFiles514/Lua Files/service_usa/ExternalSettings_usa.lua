-- Level limits and auras of the sample service (the sample folder's service type).
MaxLevelTable = {
    BaseLevel = 99, BaseLevel3rd = 99, BaseLevelExtend2 = 99, BaseLevelUpperJob = 99, BaseLevelHomun = 99,
    JobLevelNovice = 10, JobLevelSuperNovice = 50, JobLevelBase = 50, JobLevel2nd = 50, JobLevel3rd = 50,
    JobLevelExtend2 = 50, JobLevelUpperJob = 50, BaseLevelDoram = 99, JobLevelDoram = 50,
}
MakeableRace = { Doram = false }
