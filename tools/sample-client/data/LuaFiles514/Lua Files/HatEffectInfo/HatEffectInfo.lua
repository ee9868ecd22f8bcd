-- The sample client's headgear effects. Entry i plays the clip effect
-- 1934 + i (effect -1: the key is the effect id) or names another effect.
-- The effect manager serves one clip effect id per entry of the table.
hatEffectTable = {
    [1] = { effect = -1 },   -- effect 1935
    [2] = { effect = 254 },  -- the character's own headgear effect
}

-- The number of entries of the global table `name`; 0 when there is none.
function GetTableSizeForC(name)
    local entries = _G[name]
    if type(entries) ~= "table" then return 0 end
    local count = 0
    for _ in pairs(entries) do count = count + 1 end
    return count
end

-- The effect of headgear effect key `key`; 0 for a key without an entry.
function GetHatEffectID(key)
    local entry = hatEffectTable[key]
    if entry == nil then return 0 end
    return entry.effect
end

-- Where and how the sample's headgear effects are drawn: at the head, with
-- no offset, after the character, the same while riding or shrunk.
function GetHatEfPosX(key) return 0 end
function GetHatEfPos(key) return 0 end
function IsIgnoredRidingState(key) return false end
function IsAdjustSizeWhenShrinkState(key) return false end
function IsAdjustPositionWhenShrinkState(key) return false end
function IsRenderBeforeCharacter(key) return false end
