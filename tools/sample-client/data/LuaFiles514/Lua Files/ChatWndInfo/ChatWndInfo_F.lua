-- Turns the chat layout's blocks ChatSubWnd_1, ChatSubWnd_2, ... into the
-- client's tab and detached-window lists, in block order.
local number = 1
while type(_G["ChatSubWnd_" .. number]) == "table" do
  local block = _G["ChatSubWnd_" .. number]
  local index = SetSubChatWndList(block.TabState, block.TabName, block.XPos or 0, block.YPos or 0,
                                  block.Width or 0, block.Height or 0)
  for option = 1, 22 do
    SetSubChatWndOption(block.TabState, index, option, block["option" .. option] or 0)
  end
  number = number + 1
end
