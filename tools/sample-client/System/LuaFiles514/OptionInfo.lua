-- The options and their defaults.
OptionInfoList = {}
OptionInfoList["WIDTH"] = 1024
OptionInfoList["HEIGHT"] = 768
OptionInfoList["BITPERPIXEL"] = 32
OptionInfoList["ISFULLSCREENMODE"] = 0
DefaultOptionList = { Bgm_Volume = 100, Effect_Volume = 100 }
