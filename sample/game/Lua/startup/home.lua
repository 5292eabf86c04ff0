-- The home screen and its pop-up: a click on "OpenBtn" opens the notice window, a click on
-- its "CloseBtn" closes it again.

local Home = DefineModule("HomeUI", ModuleKind.Plain)
Home.popUpsOpened = 0

function Home:OnShow()
    if self.bound then return end
    self.bound = true
    self:OnClick("OpenBtn", function()
        Home.popUpsOpened = Home.popUpsOpened + 1
        OpenModule("NoticeWin", "opened from the home screen", true)
    end)
end

local Notice = DefineModule("NoticeWin", ModuleKind.Window)
Notice.shown = false

function Notice:OnShow(data)
    Notice.shown = true
    Notice.data = data
    if self.bound then return end
    self.bound = true
    self:OnClick("CloseBtn", function() self:CloseSelf() end)
end

function Notice:OnClose() Notice.shown = false end

return {Home = Home, Notice = Notice}
