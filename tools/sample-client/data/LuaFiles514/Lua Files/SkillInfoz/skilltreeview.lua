-- The skill tree of each job: each skill with its cell in the tree grid
-- (row * 7 + column) and the skills it needs first.
SKILL_TREEVIEW_FOR_JOB = {
	[0] = {
		{ SKID.MV_MEND, 0, {} },
		{ SKID.MV_SPARK_BOLT, 1, {} },
		{ SKID.MV_VENDING, 2, {} },
	},
	[1] = {
		{ SKID.MV_MEND, 0, {} },
		{ SKID.MV_SPARK_BOLT, 1, { { SKID.MV_MEND, 1 } } },
		{ SKID.MV_VENDING, 2, {} },
	},
}

function InitSkillTreeView(job, tab)
	local tree = SKILL_TREEVIEW_FOR_JOB[job]
	if tree == nil then
		return
	end
	for _, entry in ipairs(tree) do
		local skillId = entry[1]
		local info = SKILL_INFO_LIST[skillId]
		if info ~= nil then
			c_AddSkillList(tab, skillId, info[1], entry[2], info.MaxLv, 1)
			for _, need in ipairs(entry[3]) do
				c_AddNeedSkillList(skillId, need[1], need[2])
			end
		end
	end
end

function JobSkillTab_GetTabName(job)
	return "Basic", "First", "Second"
end
