-- Queries the client asks of the skill tables.

function GetSkillIdName(skillId)
	local info = SKILL_INFO_LIST[skillId]
	if info == nil then
		return ""
	end
	return info[1]
end

function GetSkillName(skillId)
	local info = SKILL_INFO_LIST[skillId]
	if info == nil then
		return ""
	end
	return info.SkillName
end

-- True for a skill the player may cast at a lower level than the learnt one.
function IsLevelUseSkill(skillId)
	local info = SKILL_INFO_LIST[skillId]
	return info ~= nil and info.bSeperateLv == true
end

function GetLevelUseSpAmount(skillId, level)
	local info = SKILL_INFO_LIST[skillId]
	if info == nil or info.SpAmount == nil or info.SpAmount[level] == nil then
		return 0
	end
	return info.SpAmount[level]
end

function GetSkillAttackRange(skillId, level)
	local info = SKILL_INFO_LIST[skillId]
	if info == nil or info.AttackRange == nil or info.AttackRange[level] == nil then
		return 1
	end
	return info.AttackRange[level]
end

-- The description of a skill as one text, a line break after each line.
function GetSkillDescript(job, skillId, flag)
	local lines = SKILL_DESCRIPT[skillId]
	if lines == nil then
		return ""
	end
	return table.concat(lines, "\n")
end
