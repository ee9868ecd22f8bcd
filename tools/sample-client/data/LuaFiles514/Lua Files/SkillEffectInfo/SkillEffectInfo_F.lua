-- Queries the client asks of the skill effect tables. The sample client
-- describes no skill here: the built-in tables give every skill its effects.

function HaveSkillEffectInfo(skillId)
	return false
end
