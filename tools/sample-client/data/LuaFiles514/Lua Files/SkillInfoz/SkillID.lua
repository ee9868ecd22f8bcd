-- The skills of the sample world, by their id names.
SKID = {
	MV_SPARK_BOLT = 19,
	MV_MEND = 28,
	MV_VENDING = 35,
}
