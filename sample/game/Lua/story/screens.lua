-- The plot screens that the game writes itself: the story player opens them by name with a
-- data list (host lists count from 0) and closes them when their node is disposed or the
-- plot ends.

local function Item(data, index)
    if data == nil or data.Count == nil or index >= data.Count then return nil end
    return data:get_Item(index)
end

local function SetText(module, path, text)
    local object = module:Find(path)
    if object == nil then return end
    object:GetComponent(TypeOf(UILabel)).text = text or ""
end

-- A spoken line on a strip along the bottom: [seconds, text, node number, skip-all flag].
local MuBu = DefineModule("StoryMuBuDialogUI", ModuleKind.Plain)
MuBu.lines = {}

function MuBu:OnShow(data)
    local text = tostring(Item(data, 1) or "")
    MuBu.lines[#MuBu.lines + 1] = text
    SetText(self, "Label_Content", text)
end

-- The prompt of a scene animator state: [node number, seconds, countdown flag, skip-all flag].
local Animator = DefineModule("StoryOperateAnimatorUI", ModuleKind.Plain)
Animator.shown = 0

function Animator:OnShow(data)
    Animator.shown = Animator.shown + 1
    local seconds = tonumber(tostring(Item(data, 1) or 0)) or 0
    SetText(self, "Label_Prompt", string.format("... %.1f s", seconds))
end

return {MuBu = MuBu, Animator = Animator}
