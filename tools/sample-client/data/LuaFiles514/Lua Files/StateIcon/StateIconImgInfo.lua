-- The sample client's status icons. The sample names no icon of its own:
-- an empty name lets the client use the icon of its built-in table.
function GetEFSTImgFileName(statusId, iconType)
    return ""
end
