/*
 * Makes native types and functions reachable by name from templates and scripts, all through one
 * call on a caller-owned registry. It binds an enum, three Behaviour classes and two groups of
 * static functions. Members go in as member pointers, computed values as captureless lambdas,
 * where the leading plus turns each lambda into a plain function pointer. The quoted strings are
 * the names the other side uses, so changing one breaks its users even though the C++ still
 * compiles.
 */
#include "app/types.h"

#include "app/game_start_loader.h"
#include "app/l_main_app.h"
#include "app/main_app.h"
#include "app/screenshot_requests.h"
#include "platform/runtime/settings.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_label.h"
#include "services/bridge_control.h"

namespace mavo {

void RegisterAppTypes(Types& types) {
    // Each string repeats its enumerator exactly; an enumerator added to LanguageType needs its
    // own row here to be known by name.
    types.Enum<LanguageType>("LanguageType", {{"cn_cn", LanguageType::cn_cn},
                                              {"kr_kr", LanguageType::kr_kr},
                                              {"tha_tha", LanguageType::tha_tha},
                                              {"tw_tw", LanguageType::tw_tw},
                                              {"en_en", LanguageType::en_en},
                                              {"jpn_jpn", LanguageType::jpn_jpn},
                                              {"vn_vn", LanguageType::vn_vn},
                                              {"ina_ina", LanguageType::ina_ina}});
    // The three fields are bound directly to the members, while languageType and Instatce run a
    // call on each read and are given no setter here.
    types.Class<LMainApp, Behaviour>("LMainApp")
        .Field("labInfo", &LMainApp::labInfo)
        .Field("languageArea", &LMainApp::languageArea)
        .Field("bridgeControl", &LMainApp::bridgeControl)
        .Property("languageType", +[](LMainApp& app) { return app.languageType(); })
        .StaticProperty("Instatce", +[]() { return LMainApp::Instatce(); })
        .Static("enterGame", &LMainApp::enterGame)
        .Static("updateDownProgress", &LMainApp::updateDownProgress);
    // fnComplete is the one member bound, so a script can reach the loader's completion hook.
    types.Class<GameStartLoader, Behaviour>("GameStartLoader").Field("fnComplete", &GameStartLoader::fnComplete);
    // Bound with its name and base alone; no member of its own is exposed.
    types.Class<MainApp, Behaviour>("MainApp");
    // The package's settings with the command line's overrides, read-only for the scripts.
    types.Statics("Settings")
        .Static(
            "GetString", +[](const std::string& key) { return Settings::Instance().GetString(key); })
        .Names({"key"})
        .Static(
            "GetString",
            +[](const std::string& key, const std::string& fallback) {
                // Second entry under the same name: the parameter count, one or two, tells the
                // overloads apart.
                return Settings::Instance().GetString(key, fallback);
            })
        .Names({"key", "fallback"})
        .Static(
            "GetNumber", +[](const std::string& key) { return Settings::Instance().GetNumber(key); })
        .Names({"key"})
        .Static(
            "GetBool", +[](const std::string& key) { return Settings::Instance().GetBool(key); })
        .Names({"key"});
    // Saves the frame being made as a PNG once it is drawn; a path that cannot be written is
    // an error in the log.
    types.Statics("Screenshot").Static("Save", +[](const std::string& path) { app::ScreenshotRequests::Request(path); });
}

}  // namespace mavo
