-- The sample client's data: just enough script for the client to start on a
-- machine without game data. Every query answers "nothing known".

-- Names of jobs, accessories and weapons, and the sounds of weapon hits.
function ReqJobName(job) return "" end
function ReqshadowFactor(job) return 1 end
function ReqAccName(id) return "" end
function ReqWeaponName(weapon) return "" end
function ReqWeaponHitWaveName(weapon) return "" end

-- Values of the settings tables, read by name.
function GetTableIntValueForC(tableName, key)
    local values = _G[tableName]
    if values == nil or values[key] == nil then return -1 end
    return values[key]
end

function GetTableBoolValueForC(tableName, key)
    local values = _G[tableName]
    return values ~= nil and values[key] == true
end

-- Hotkeys and items drawn see-through: none.
function ResetTheHotKey() end
function querytransparentiteminfo(row) return 0, 0, 0, 0 end
