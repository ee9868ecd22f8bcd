-- The sample client's data: just enough script for the client to start on a
-- machine without game data. Every query answers "nothing known".

-- Names of jobs, accessories and weapons, and the sounds of weapon hits.
-- The sample map's NPCs, warp portal and monster are the named jobs: their
-- names are the file names of their sprites.
SampleJobNames = { [45] = "sample_portal", [46] = "sample_guide", [47] = "sample_merchant",
                   [1002] = "sample_slime" }
function ReqJobName(job) return SampleJobNames[job] or "" end
function ReqshadowFactor(job) return 1 end
function ReqAccName(id) return "" end
function ReqWeaponName(weapon) return "" end
function ReqWeaponHitWaveName(weapon) return "" end

-- Weapons: every weapon id is its own, and none shoots arrows.
function GetRealWeaponId(weapon) return weapon end
function IsItemUsingArrow(weaponClass) return false end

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

function GetTableStringValueForC(tableName, key)
    local values = _G[tableName]
    if values == nil then return nil end
    return values[key]
end

-- The microblog posting service of the demo's web services.
TwitterDataUrl = { Upload = "http://127.0.0.1:6980/sns/upload", Auth = "http://127.0.0.1:6980/sns/auth" }

-- Hotkeys and items drawn see-through: none.
function ResetTheHotKey() end
function querytransparentiteminfo(row) return 0, 0, 0, 0 end

-- Actors: no NPC keeps others at a distance, no robe covers the helmet, no
-- effect is drawn when effects are switched off.
function GetNpcLocationRadius(job) return 0 end
TB_Layer_Priority = {}
function TB_Layer_Priority.IsHelmRobe(robe) return false end
function IsForceRenderEffect(effect) return false end

-- Sizes and places of the windows that take them from the scripts (width,
-- height, x and y on a 1024 x 768 screen): the key settings window only.
SampleWindowInfo = { [156] = { 460, 470, 282, 149 } }
function GetWindowInfo(id)
  local info = SampleWindowInfo[id]
  if info == nil then return 0, 0, 0, 0 end
  return info[1], info[2], info[3], info[4]
end

-- Globals by name, for the effect-tool scripts of the maps: whether one
-- exists, and its value.
function IsExistValue(name) return _G[name] ~= nil end
function GetValue(name) return _G[name] end

-- The attendance window's banner strip: the sample world shows no banners.
function set_checkAttendance_banner() end
