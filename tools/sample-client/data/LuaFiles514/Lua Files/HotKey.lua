-- The sample client's key bindings.
--
-- Four hotkey sets, numbered 1 to 4 in the calls: 1 and 4 the two skill-bar
-- sets, 2 the interface keys, 3 the emotion keys. Each set is a list of
-- positions from 0, each {key, modifier, description, behaviour}: key is a
-- virtual-key code (0 none), modifier 0 none, 9 Tab, 16 Shift, 17 Ctrl or
-- 18 Alt, and behaviour the number the client runs for the key (-1 none).
-- The user may bind other keys to the positions; those bindings live in
-- UserHotKeyList and in the user key file.

local function Position(key, modifier, description, behaviour)
  return { key, modifier, description, behaviour }
end

local function SkillBarSet(firstKey, keyCount, firstBehaviour, name)
  local set = {}
  for slot = 0, 17 do
    local key = 0
    if slot < keyCount then key = firstKey + slot end
    local behaviour = -1
    if firstBehaviour >= 0 then behaviour = firstBehaviour + slot end
    set[slot] = Position(key, 0, name .. " " .. (slot + 1), behaviour)
  end
  return set
end

local InterfaceKeys = {
  [1] = Position(81, 18, "Equipment", 101),
  [2] = Position(83, 18, "Skills", 102),
  [3] = Position(85, 18, "Quests", 103),
  [5] = Position(90, 18, "Party", 105),
  [6] = Position(67, 18, "Chat room", -1),
  [8] = Position(188, 17, "World view", -1),
  [9] = Position(69, 18, "Inventory", 109),
  [10] = Position(71, 18, "Guild", 110),
  [12] = Position(45, 0, "Sit", -1),
  [16] = Position(123, 0, "Shortcut bar", 117),
  [17] = Position(75, 18, "Shortcut list", -1),
  [18] = Position(80, 18, "Pet", 123),
  [19] = Position(89, 18, "Command list", 115),
  [20] = Position(84, 18, "Tip box", 154),
  [21] = Position(78, 18, "Notes", 230),
  [37] = Position(74, 18, "Cash shop", 137),
  [38] = Position(82, 17, "Replay", -1),
  [42] = Position(0, 0, "Navigation", -1),
  [46] = Position(66, 17, "Bank", -1),
  [47] = Position(65, 18, "Status", 147),
  [49] = Position(65, 17, "Achievements", 149),
  [51] = Position(77, 17, "Mail", 151),
}
-- Positions 30, 33, 34, 36, 43, 45, 53 and 58 of the interface set are kept
-- for the client and never shown; they stay empty here.
local InterfaceListSize = 60
local ReservedInterfacePositions = {
  [30] = true, [33] = true, [34] = true, [36] = true, [43] = true, [45] = true, [53] = true, [58] = true,
}

local function InterfaceSet()
  local set = {}
  for position = 0, InterfaceListSize - 1 do
    if ReservedInterfacePositions[position] then
      set[position] = Position(0, 0, "", -1)
    else
      set[position] = InterfaceKeys[position] or Position(0, 0, "Interface " .. position, -1)
    end
  end
  return set
end

local function EmotionSet()
  local set = {}
  for index = 0, 9 do
    local key = 48 + (index + 1) % 10
    set[index] = Position(key, 17, "Emotion " .. (index + 1), 210 + index)
  end
  return set
end

DefaultHotKeyList = {
  [1] = SkillBarSet(112, 9, 0, "Skill bar 1"),
  [2] = InterfaceSet(),
  [3] = EmotionSet(),
  [4] = SkillBarSet(0, 0, -1, "Skill bar 2"),
}
DefaultHotKeyListSize = { [1] = 18, [2] = InterfaceListSize, [3] = 10, [4] = 18 }

-- The user's bindings: UserHotKeyList[set][position] = {key, modifier,
-- description}. The user key file adds to it when the client starts.
UserHotKeyList = { [1] = {}, [2] = {}, [3] = {}, [4] = {} }

-- The layout of the user key file that this script writes and reads. A file
-- of another layout stops with an error when it runs, so that it changes
-- nothing and the defaults stay.
UserKeyFileFormat = 2

local KeyNames = {
  [8] = "Backspace", [9] = "Tab", [13] = "Enter", [16] = "Shift", [17] = "Ctrl", [18] = "Alt",
  [19] = "Pause", [20] = "Caps", [27] = "Esc", [32] = "Space", [33] = "PgUp", [34] = "PgDn",
  [35] = "End", [36] = "Home", [37] = "Left", [38] = "Up", [39] = "Right", [40] = "Down",
  [44] = "PrtSc", [45] = "Insert", [46] = "Delete", [106] = "Num *", [107] = "Num +",
  [109] = "Num -", [110] = "Num .", [111] = "Num /", [144] = "NumLock", [145] = "Scroll",
  [186] = ";", [187] = "=", [188] = ",", [189] = "-", [190] = ".", [191] = "/", [192] = "`",
  [219] = "[", [220] = "\\", [221] = "]", [222] = "'",
}

local function KeyName(key)
  if KeyNames[key] ~= nil then return KeyNames[key] end
  if (key >= 48 and key <= 57) or (key >= 65 and key <= 90) then return string.char(key) end
  if key >= 96 and key <= 105 then return "Num " .. (key - 96) end
  if key >= 112 and key <= 123 then return "F" .. (key - 111) end
  return ""
end

function GetKeyDes(key, modifier)
  if key == 0 then return "" end
  if modifier ~= 0 then return KeyName(modifier) .. "+" .. KeyName(key) end
  return KeyName(key)
end

local function Answer(binding)
  if binding == nil or binding[3] == nil or binding[3] == "" then return 0, 0, "", "" end
  return binding[1], binding[2], GetKeyDes(binding[1], binding[2]), binding[3]
end

local function UserBinding(set, position)
  local user = UserHotKeyList[set]
  if user == nil then return nil end
  return user[position]
end

local function DefaultBinding(set, position)
  local list = DefaultHotKeyList[set]
  if list == nil then return nil end
  return list[position]
end

function GetOriginalHotKeyListSize(set) return DefaultHotKeyListSize[set] or 0 end
function GetOriginalHotKeyInfo(set, position) return Answer(DefaultBinding(set, position)) end
function GetUserHotKeyInfo(set, position) return Answer(UserBinding(set, position)) end

-- The binding in force: the user's, else the default.
function GetHotKey(set, position)
  local user = UserBinding(set, position)
  if user ~= nil and user[3] ~= nil and user[3] ~= "" then return Answer(user) end
  return Answer(DefaultBinding(set, position))
end

function ChangeUserHotKey(set, position, description, key, modifier)
  if UserHotKeyList[set] == nil or DefaultBinding(set, position) == nil then
    error("no hotkey position " .. tostring(set) .. "/" .. tostring(position))
  end
  UserHotKeyList[set][position] = { key, modifier, description }
end

local function WriteUserKeyFile(path)
  local file = assert(io.open(path, "w"))
  file:write("-- The user's key bindings, written by the client.\n")
  file:write(string.format("assert(UserKeyFileFormat == %d, \"this user key file has layout %d, which the hotkey script does not read\")\n",
                           UserKeyFileFormat, UserKeyFileFormat))
  file:write("UserHotKeyList = {\n")
  for set = 1, 4 do
    file:write(string.format("  [%d] = {\n", set))
    local positions = {}
    for position in pairs(UserHotKeyList[set]) do positions[#positions + 1] = position end
    table.sort(positions)
    for _, position in ipairs(positions) do
      local binding = UserHotKeyList[set][position]
      file:write(string.format("    [%d] = { %d, %d, %q },\n", position, binding[1], binding[2], binding[3]))
    end
    file:write("  },\n")
  end
  file:write("}\n")
  assert(file:close())
end

function SaveUserHotKeys2(path) WriteUserKeyFile(path) end

function ClearUserHotKeys(path)
  UserHotKeyList = { [1] = {}, [2] = {}, [3] = {}, [4] = {} }
  WriteUserKeyFile(path)
end

-- Start-up puts two interface keys back to their defaults.
function ResetTheHotKey(set, position, key, modifier) end

-- The behaviour of a key combination: the first position of the interface,
-- skill-bar and emotion sets whose binding in force it is.
function GetBehaviorOfHotKey2(shortcutSet, key, modifier)
  for _, set in ipairs({ 1, 4, 2, 3 }) do
    for position = 0, GetOriginalHotKeyListSize(set) - 1 do
      local boundKey, boundModifier, _, description = GetHotKey(set, position)
      if description ~= "" and boundKey == key and boundModifier == modifier then
        return DefaultHotKeyList[set][position][4]
      end
    end
  end
  return -1
end

-- The interface position whose key opens a window, by window number: the
-- inventory, the equipment, the skills and the shortcut bar.
local WindowHotKeyPositions = { [8] = 9, [10] = 1, [37] = 2, [36] = 16 }

-- The key in force that opens a window, as its close button's tip names it;
-- "" for a window that no key opens.
function GetBeHaviorOfWindow(window)
  local position = WindowHotKeyPositions[window]
  if position == nil then return "" end
  local _, _, keyName = GetHotKey(2, position)
  return keyName
end
