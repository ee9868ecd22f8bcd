-- The quest catalogue: this sample offers no quests.
function RecommendedQuestInfoLoad()
end

function RecommendedQuestActiveLoad()
end
