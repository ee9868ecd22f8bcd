-- The chat commands' switches: the sample has none to restore.
function SetCmdOnOffList() end

-- Starts the saved file anew with this script's part (the sample has no
-- switches to save); the client then writes one line per option after it.
function SaveToFileCmdOnOffValueEx(flag)
    local file = io.open("SaveData\\OptionInfo.lua", "wb")
    if file == nil then return end
    file:write("-- Written by the client when it ends.\r\n")
    file:close()
end
