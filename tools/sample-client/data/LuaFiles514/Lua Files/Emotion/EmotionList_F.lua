-- The emotion functions the client calls. Indexes count from 0.

local function EmotionAt(index)
  return EmotionList[index + 1]
end

function GetEmotionOrderListSize()
  return #EmotionList
end

function GetEmotionActionByWndIdx(index)
  local entry = EmotionAt(index)
  if entry == nil then return -1 end
  return entry.emotion
end

function GetEmotionMsg(index)
  local entry = EmotionAt(index)
  if entry == nil then return "" end
  return entry.text
end

function ReqEmotionByIndex(index)
  local entry = EmotionAt(index)
  if entry ~= nil then c_ReqEmotion(entry.emotion) end
end

-- The emotion of a typed word (asked for at once), or -1 for a word that
-- is no emotion.
function ReqEmotionByMsgStr(word)
  for _, entry in ipairs(EmotionList) do
    if entry.text == word then return c_ReqEmotion(entry.emotion) end
  end
  return -1
end

-- The action of the emotion figure that shows emotion number `emotion`
-- over a head: the sample figure has one action per emotion number.
function GetEmotionAction(emotion)
  for _, entry in ipairs(EmotionList) do
    if entry.emotion == emotion then return entry.emotion end
  end
  return -1
end
