#pragma once
// `LogEnableVars`: verbose log switches per area. All off until the scripts turn them on.

namespace mavo {

class LogEnableVars {
public:
    static inline bool enableLoadLog = false;          // loader, asset cache and downloads
    static inline bool enableNetLog = false;           // frames sent and received
    static inline bool enableErrorNetLog = false;
    static inline bool enableLuaConfigLog = false;     // script-held configuration lookups
    static inline bool enableAnimationModule = false;  // scripted animation
    static inline bool enableStoryModule = false;      // story plots
    static inline bool enableLuaFightLog = false;
};

}  // namespace mavo
