-- The quest catalogue: this sample offers no recommended quests.
function RecommendedQuestInfoLoad()
end

function RecommendedQuestActiveLoad()
end

-- The ongoing quests the scripts know, from QuestInfoList (by quest id).
function GetOngoingQuestInfoByID(id)
	local quest = QuestInfoList and QuestInfoList[id]
	if quest == nil then
		return false
	end
	return true, quest.Title, quest.IconName, quest.Summary, "", quest.NpcSpr, quest.Where, quest.Note, 0, 0
end

function GetOngoingDescription(id)
	local quest = QuestInfoList and QuestInfoList[id]
	if quest == nil then
		return
	end
	for _, line in ipairs(quest.Description) do
		AddOngoingDescription(id, line)
	end
end

function GetOngoingRewardInfo(id)
	local quest = QuestInfoList and QuestInfoList[id]
	if quest == nil then
		return
	end
	for _, reward in ipairs(quest.Rewards) do
		AddOngoingRewardInfo(id, reward[1], reward[2])
	end
end
