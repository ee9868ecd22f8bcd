-- The chat commands' switches. Each switch is listed with the state it had
-- when the client last ended (kept in SaveData\OptionInfo.lua, which sets
-- CmdOnOffValueList), or with the state the client gave it, so that the
-- command list shows it with its lamp.
local CmdOnOffList = { "/effect", "/sound", "/bgm", "/fog", "/snap", "/skillsnap", "/itemsnap", "/monsterhp",
    "/lightmap" }

-- The saved states by command; the saved file fills it.
CmdOnOffValueList = {}

function SetCmdOnOffList()
    local savedList = CmdOnOffValueList
    if type(savedList) ~= "table" then savedList = {} end
    for _, name in ipairs(CmdOnOffList) do
        local saved = savedList[name]
        if type(saved) == "number" and saved >= 0 then
            c_SetCmdOnOffList(name, saved)
        else
            c_SetCmdOnOffList(name, c_GetCmdOnOffValue(name))
        end
    end
end

-- What the command list's balloon says about a command; "" for none.
local CmdHelp = {
    ["/effect"] = "Shows or hides the effects of skills.",
    ["/sound"] = "Turns the sound effects on or off.",
    ["/bgm"] = "Turns the music on or off.",
    ["/fog"] = "Turns the fog of the maps on or off.",
    ["/snap"] = "Moves the pointer onto monsters near it.",
    ["/skillsnap"] = "Moves the pointer onto monsters when a skill aims.",
    ["/itemsnap"] = "Moves the pointer onto items on the ground.",
    ["/monsterhp"] = "Shows the health of monsters you fight.",
    ["/lightmap"] = "Draws the ground with its light and shadows, or evenly lit.",
    ["/sit"] = "Sits down.",
    ["/stand"] = "Stands up.",
    ["/where"] = "Tells the map and the cell you are on.",
}

function l_GetCmdHelpMsg(name, value)
    return CmdHelp[name] or ""
end

-- Starts the saved file anew with this script's part: the state of each
-- switch; the client then writes one line per option after it.
function SaveToFileCmdOnOffValueEx(flag)
    local file = io.open("SaveData\\OptionInfo.lua", "wb")
    if file == nil then return end
    file:write("-- Written by the client when it ends.\r\n")
    for _, name in ipairs(CmdOnOffList) do
        local value = c_GetCmdOnOffValue(name)
        if value >= 0 then
            file:write(string.format("CmdOnOffValueList[%q] = %d\r\n", name, value))
        end
    end
    file:close()
end
