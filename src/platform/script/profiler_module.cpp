// `profiler`: a small call profiler for scripts, required by the host's profiling switch.
//
//   local p = require "profiler"; p:start(); ...; local report = p:stop()
//
// It counts calls and the time spent inside each Lua function (by os.clock) through a debug
// hook, and `stop` logs and returns the functions that took longest. Compiled traces do not
// run hooks, so hot loops are under-counted; it answers "where does the time go", no more.

#include "platform/script/lua_internal.h"

namespace mavo::lua {

namespace {
const char kProfilerSource[] = R"lua(
local profiler = {}
local clock, getinfo, sethook = os.clock, debug.getinfo, debug.sethook

local function name_of(info)
  return (info.name or "?") .. " (" .. info.short_src .. ":" .. info.linedefined .. ")"
end

function profiler:start()
  local counts, times, stack = {}, {}, {}
  self.counts, self.times = counts, times
  sethook(function(event)
    local info = getinfo(2, "Sn")
    if not info or info.what == "C" then return end
    if event == "call" then
      local key = name_of(info)
      counts[key] = (counts[key] or 0) + 1
      stack[#stack + 1] = { key, clock() }
    elseif #stack > 0 then
      local top = stack[#stack]
      stack[#stack] = nil
      times[top[1]] = (times[top[1]] or 0) + clock() - top[2]
    end
  end, "cr")
end

function profiler:stop(limit)
  sethook()
  local rows = {}
  for key, count in pairs(self.counts or {}) do
    rows[#rows + 1] = { key = key, count = count, time = self.times[key] or 0 }
  end
  table.sort(rows, function(a, b) return a.time > b.time end)
  local lines = { "profile: seconds, calls, function" }
  for i = 1, math.min(#rows, limit or 20) do
    local row = rows[i]
    lines[#lines + 1] = string.format("%9.4f %8d  %s", row.time, row.count, row.key)
  end
  local report = table.concat(lines, "\n")
  Debugger.Log(report)
  return report
end

return profiler
)lua";

int OpenProfiler(lua_State* L) {
    if (luaL_loadbuffer(L, kProfilerSource, sizeof(kProfilerSource) - 1, "=profiler") != 0)
        return lua_error(L);
    lua_call(L, 0, 1);
    return 1;
}
}  // namespace

void OpenProfilerModule(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, OpenProfiler);
    lua_setfield(L, -2, "profiler");
    lua_pop(L, 2);
}

}  // namespace mavo::lua
