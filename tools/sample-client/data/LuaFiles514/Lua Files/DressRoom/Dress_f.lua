-- The dressing room asks for its lists entry by entry (index 1, 2, ...)
-- until an entry gives no text.
local function DressEntry(list, index)
	local entry = list and list[index]
	if entry == nil then
		return nil
	end
	return entry[1], entry[2]
end

function _get_DressHeadPaletteList(sex, index)
	return DressEntry(DressHairColours, index)
end

function _get_Headstylelist(sex, index)
	return DressEntry(DressHairStyles, index)
end

function _get_DressBodyPaletteList(sex, index)
	return DressEntry(DressClothesColours, index)
end

function _get_dresslist(sex, job, index)
	return DressEntry(DressCostumes, index)
end
