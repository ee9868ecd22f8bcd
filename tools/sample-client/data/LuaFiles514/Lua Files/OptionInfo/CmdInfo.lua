-- The chat commands' switches: the sample has none to restore or save.
function SetCmdOnOffList() end
function SaveToFileCmdOnOffValueEx(flag) end
