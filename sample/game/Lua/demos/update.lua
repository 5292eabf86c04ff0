-- The hot update as the scripts see it: where the resources come from, the version table,
-- what is still to fetch, and one item's cache name and remote address.
local M = { title = "Hot update" }

local function Describe()
    local table = AssetVersion.instance
    local lines = {
        "resource root: " .. tostring(HttpHelp.rootUrl),
        "files in the version table: " .. tostring(table.allVersionFiles.Count),
        "bytes still to fetch: " .. tostring(CsInfoToLuaUtil.DownloadResSize),
        "share still old: " .. tostring(CsInfoToLuaUtil.OldResourcePercent),
        "Lua.txt is cached as " .. table:GetMd5Name("Lua.txt"),
    }
    local list = table["local"]
    if not IsNull(list) then
        lines[#lines + 1] = "cached list version: " .. tostring(list.version)
    end
    return lines
end

--- Logs and shows the lines; `caption` false leaves the showing to the caller.
function M.Start(caption)
    local lines = Describe()
    for _, line in ipairs(lines) do Debugger.Log("update demo: " .. line) end
    if caption ~= false then
        table.insert(lines, 1, "[b]Hot update[/b]")
        require("tour.stages").Caption(M, lines)
        M.root = M.caption
    end
    -- Fetch whatever is still outdated in the background while the demo runs.
    AssetVersion.instance:DownloadStatusChange(true)
end

return M
