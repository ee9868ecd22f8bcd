-- The option queries: an option the table does not hold answers -1.
function l_GetOptionValue(key)
    local value = OptionInfoList[key]
    if value == nil then return -1 end
    return value
end

function l_GetDefaultOptionValue(key)
    local value = DefaultOptionList[key]
    if value == nil then return -1 end
    return value
end
