-- The sample client's chat layout until the player saves one: a "General"
-- tab that shows every kind of line and a "Talk" tab with what players say
-- (public chat, whispers, party and guild lines: kinds 1 to 4, option2 to
-- option5). The chat window is locked.
CanDragWnd = 0

local function AllKinds(block)
  for option = 1, 22 do block["option" .. option] = 1 end
  return block
end

ChatSubWnd_1 = AllKinds({ XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "General" })

ChatSubWnd_2 = {
  XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Talk",
  option2 = 1, option3 = 1, option4 = 1, option5 = 1,
}
