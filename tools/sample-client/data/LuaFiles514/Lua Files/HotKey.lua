-- The sample client's key bindings: the behaviour a key combination runs.
-- HotKeyBehaviors[modifier][key]: modifiers 0 (none), 16 (Shift), 17 (Ctrl)
-- and 18 (Alt); keys are virtual-key codes. A key not listed runs nothing.
HotKeyBehaviors = {
  -- F1 to F9: the first row of the shortcut bar.
  [0] = { [112] = 0, [113] = 1, [114] = 2, [115] = 3, [116] = 4, [117] = 5, [118] = 6, [119] = 7, [120] = 8 },
  -- Alt+Q: the equipment window.
  [18] = { [81] = 101 },
}

function GetBehaviorOfHotKey2(set, key, modifier)
  local keys = HotKeyBehaviors[modifier]
  if keys == nil or keys[key] == nil then return -1 end
  return keys[key]
end
