-- The tour's online stages: the hot update that brought these scripts, and a login with the
-- game server followed by a line of chat, over one connection.
local Stages = require "tour.stages"

local M = {}

-- Message ids the sample's scripts give the messages they exchange with the server.
M.ids = { login = 101, loginRet = 102, chat = 201, chatRet = 202, chatNtf = 203 }

-- The release the update fetched says which version it is; the packaged scripts say none.
local function ReleasedVersion()
    local found, release = pcall(require, "tour.release")
    return found and type(release) == "table" and release.version or nil
end

local update = {
    name = "update", title = "Hot update", seconds = 0.5, network = true,
    start = function(run)
        -- The stage's caption below says what the demo's would and which version runs.
        require("demos.update").Start(false)
        local list = AssetVersion.instance["local"]
        Stages.Caption(run, { "[b]Hot update[/b]", "running the scripts of version " .. tostring(ReleasedVersion()),
            "cached list version: " .. tostring(not IsNull(list) and list.version or "none"),
            "from " .. tostring(HttpHelp.rootUrl) })
    end,
    check = function()
        local version = ReleasedVersion()
        if version == nil then return false, "the scripts are the packaged ones: no update was applied" end
        local list = AssetVersion.instance["local"]
        if IsNull(list) then return false, "no version list is cached" end
        if tostring(list.version) ~= tostring(version) then
            return false, "the cached list is version " .. tostring(list.version) .. ", the scripts " .. version
        end
        if CsInfoToLuaUtil.DownloadResSize ~= 0 then
            return false, CsInfoToLuaUtil.DownloadResSize .. " bytes are still to fetch"
        end
        return true
    end,
}

local function Connection() return GameNetWork.GetInstance(GameNetWork.NormalKey) end

-- Signs in, then says one line in the world channel; the server answers each and echoes the
-- line back as every listener in the channel would hear it.
local function Login(server)
    local state = {}
    local stage = {
        name = "login", title = "Login and chat with the game server", seconds = 0.5, limit = 30, network = true,
        start = function(run)
            local net = Connection()
            local Submit = WireMessages.Type("login.LoginSubmit")
            local SubmitRet = WireMessages.Type("login.LoginSubmitRet")
            local ChatSend = WireMessages.Type("role.ChatSend")
            local ChatRet = WireMessages.Type("chat.ChatSendRet")
            net.funcOnConnect = function() state.connected = true end
            net.funcOnIOError = function() state.failed = "the connection failed" end
            net.funcOnClose = function() state.closed = true end
            net:AddCallBack(M.ids.loginRet, function(event)
                state.login = event.data.data
                local line = ChatSend:New()
                line.channel = 1
                line.content = "hello from the tour"
                line.chatParams = WireMessages.Type("role.ChatParams"):New()
                local role = WireMessages.Type("role.RoleInfo"):New()
                line.chatParams.roleInfo = role
                role.id = state.login.userID
                role.pro, role.sex, role.level, role.totalgrade = 1, 0, 1, 0
                role.roleName = "tour"
                net:Cs_Send(M.ids.chat, line, true)
            end, SubmitRet)
            net:AddCallBack(M.ids.chatRet, function(event) state.chatRet = event.data.data end, ChatRet)
            net:AddCallBack(M.ids.chatNtf, function(event)
                state.heard = event.data.data
                local login = state.login
                Stages.Caption(run, { "[b]Game server[/b] " .. server, "signed in as user " .. tostring(login.userID),
                    "servers listed: " .. tostring(login.serverList.Count), "heard back: " .. tostring(state.heard.content) })
            end, ChatSend)
            local submit = Submit:New()
            submit.version = Engine.Application.version
            submit.channel = "sample"
            submit.userName = "tour"
            submit.password = ""
            submit.subChannel = ""
            submit.isPhoneLogin = false
            net:Cs_Send(M.ids.login, submit, true)
            net:Connect(server)
        end,
        done = function() return state.heard ~= nil or state.failed ~= nil end,
        check = function()
            if state.failed then return false, state.failed end
            if not state.connected then return false, "never connected to " .. server end
            local login = state.login
            if login == nil then return false, "no answer to the login" end
            if login.returnCode ~= 0 then return false, "the login was refused: " .. login.returnCode end
            if login.serverList.Count < 1 then return false, "the login listed no server" end
            if state.chatRet == nil or state.chatRet.returnCode ~= 0 then return false, "the chat line was not accepted" end
            if state.heard == nil then return false, "the chat line was not heard back" end
            if state.heard.content ~= "hello from the tour" then return false, "heard " .. tostring(state.heard.content) end
            return true
        end,
        stop = function()
            local net = Connection()
            net:RemoveCallBack(M.ids.loginRet)
            net:RemoveCallBack(M.ids.chatRet)
            net:RemoveCallBack(M.ids.chatNtf)
            net:DisposeWS()
        end,
    }
    return stage
end

function M.Stages(server)
    return { update, Login(server) }
end

return M
