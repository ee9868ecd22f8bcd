-- What the dressing room offers: hair colours and clothes colours by
-- palette number, hair styles by head number, costumes by body style.
DressHairColours = {
	{ "Natural", 0 },
	{ "Chestnut", 1 },
	{ "Ash", 2 },
}
DressHairStyles = {
	{ "Short", 1 },
	{ "Tied", 2 },
	{ "Long", 3 },
	{ "Curly", 4 },
}
DressClothesColours = {
	{ "Original", 0 },
	{ "Forest", 1 },
}
DressCostumes = {
	{ "Everyday clothes", 0 },
}
