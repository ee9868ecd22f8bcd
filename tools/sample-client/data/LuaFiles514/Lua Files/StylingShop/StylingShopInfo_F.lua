-- The styling shop asks its goods through these functions; the tables
-- StylingShopGoods (the goods of each key in order) and StylingShopPrices
-- (the zido price of every goods of a key) come from StylingShopInfo.
-- An unknown key is an empty table.

local function GoodsOf(key)
	return StylingShopGoods and StylingShopGoods[key] or {}
end

function StylingShop_GetSizeInTable(key)
	return #GoodsOf(key)
end

function StylingShop_GetGoods(key, position)
	return GoodsOf(key)[position] or 0
end

function StylingShop_GetSeqnumber_by_goods(key, goods)
	for position, value in ipairs(GoodsOf(key)) do
		if value == goods then
			return position
		end
	end
	return 0
end

function StylingShop_GetIsColoring_by_goods(hairStyle)
	return true
end

function StylingShop_GetIsDoram_by_goods(key, item)
	return false
end

function StylingShop_GetPayment_by_goods(key, goods)
	local price = StylingShopPrices and StylingShopPrices[key] or 0
	return price, 0, 0
end
