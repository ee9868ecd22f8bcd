-- The jobs whose skill trees a job's window shows, the job itself first.
JOB_INHERIT_CHAIN = {
	[0] = { 0 },
	[1] = { 1, 0 },
}

JobInheritTable = {}

-- Fills JobInheritTable for the job and answers how many jobs it holds;
-- -1 for a job without a chain.
function GetInheritJob(job)
	local chain = JOB_INHERIT_CHAIN[job]
	if chain == nil then
		return -1
	end
	JobInheritTable = {}
	for step, inherited in ipairs(chain) do
		JobInheritTable[step] = inherited
	end
	return #chain
end
