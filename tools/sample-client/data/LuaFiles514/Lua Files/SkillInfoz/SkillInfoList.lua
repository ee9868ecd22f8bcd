-- What the client shows of each skill: its name, highest level and the SP
-- each level costs.
SKILL_INFO_LIST = {
	[SKID.MV_SPARK_BOLT] = {
		"MV_SPARK_BOLT",
		SkillName = "Spark Bolt",
		MaxLv = 9,
		SpAmount = { 12, 14, 16, 18, 20, 22, 24, 26, 28 },
		bSeperateLv = false,
		AttackRange = { 9, 9, 9, 9, 9, 9, 9, 9, 9 },
	},
	[SKID.MV_MEND] = {
		"MV_MEND",
		SkillName = "Mend",
		MaxLv = 9,
		SpAmount = { 13, 16, 19, 22, 25, 28, 31, 34, 37 },
		bSeperateLv = true,
		AttackRange = { 9, 9, 9, 9, 9, 9, 9, 9, 9 },
	},
	[SKID.MV_VENDING] = {
		"MV_VENDING",
		SkillName = "Vending",
		MaxLv = 10,
		SpAmount = { 20, 20, 20, 20, 20, 20, 20, 20, 20, 20 },
		bSeperateLv = false,
		AttackRange = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 },
	},
}
