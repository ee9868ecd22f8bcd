-- The layer order of the character drawings: no job draws its robe over
-- the other layers in a window.
function IsTopLayer(job)
	return false
end
