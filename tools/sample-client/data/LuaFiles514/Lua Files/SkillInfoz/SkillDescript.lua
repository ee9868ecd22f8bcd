-- The lines the skill description window shows for each skill.
SKILL_DESCRIPT = {
	[SKID.MV_SPARK_BOLT] = {
		"Spark Bolt",
		"Max Lv : 9",
		"Type : Offensive",
		"Target : an enemy",
		"Throws a bolt of sparks at one enemy.",
		"The bolt is ready again after 2 seconds.",
	},
	[SKID.MV_MEND] = {
		"Mend",
		"Max Lv : 9",
		"Type : Recovery",
		"Target : yourself",
		"Closes your wounds: 60 HP at level 1, more at each level.",
		"Mend is ready again after 4 seconds.",
	},
	[SKID.MV_VENDING] = {
		"Vending",
		"Max Lv : 10",
		"Type : Active",
		"Target : yourself",
		"Opens a shop with items from your cart: 3 items at level 1, one more at each level.",
		"Other players buy from it by clicking its sign.",
	},
}
