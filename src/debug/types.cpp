// The debug components' type tables: the boot scene and the error pop-up's template name
// them, and the pop-up's buttons call its click handlers by name.

#include "debug/types.h"

#include "debug/fps_text.h"
#include "debug/log_manager.h"
#include "platform/script/types.h"

namespace mavo {

void RegisterDebugTypes(Types& types) {
    types.Class<FPSText, Behaviour>("FPSText")
        .Field("updateInterval", &FPSText::updateInterval)
        .Field("updateInterval2", &FPSText::updateInterval2)
        .StaticField("isActiveFpsShow", &FPSText::isActiveFpsShow)
        .StaticField("moreText", &FPSText::moreText)
        .StaticField("robotText", &FPSText::robotText)
        .StaticProperty(
            "instance", +[]() { return FPSText::instance; });
    types.Class<LogManager, Behaviour>("LogManager")
        .Field("path", &LogManager::path)
        .Method("ShowLog", &LogManager::ShowLog)
        .Method("Clear", &LogManager::Clear);
    types.Class<LogWindow, Behaviour>("LogWindow")
        .Method("SetText", &LogWindow::SetText)
        .Method("OnClickClose", &LogWindow::OnClickClose)
        .Method("OnClickClear", &LogWindow::OnClickClear)
        .Method("OnClickClipboard", &LogWindow::OnClickClipboard);
}

}  // namespace mavo
