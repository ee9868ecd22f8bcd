-- Effect tuning of the sample map: the placed effects in the order the map
-- file lists them, by kind.

_sample_effect_version = 2

_sample_emitterInfo = {}
_sample_magicfloorInfo = {}
_sample_evilsPawInfo = {}
_sample_animatedEmitterInfo = {}
_sample_ez2strInfo = {
	{ file = "morvania\\sparkle.str", layer = 5, scale = 1.0, alpha = 1.0 },
}

function ReadEZ2STRInfoz(name)
	for i, info in ipairs(_G[name] or {}) do
		SetEZ2STRInfo(i - 1, 47, info.file)
		SetEZ2STRInfo(i - 1, 48, info.layer)
		SetEZ2STRInfo(i - 1, 49, info.scale)
		SetEZ2STRInfo(i - 1, 50, info.alpha)
	end
end

function ReadEmitterInfoz(name)
end

function ReadMagicFloorInfoz(name)
end

function ReadEvilsPawInfoz(name)
end

function ReadAnimatedEmitterInfoz(name)
end
