#pragma once
// `TopUpCenter`: the windows of the top layer "UITopView": window i takes depth
// 4400 + 50 × i + 1 and its mask 4400 + 50 × i; every mask shows. While no top window has
// a mask, each renumbering renumbers the pop-ups too.

#include <set>
#include <string>

#include "core/ui_top_window.h"
#include "ui/window_center.h"

namespace mavo {

class TopUpCenter : public WindowCenter<TopUpCenter, UITopWindow> {
public:
    static inline Handle<SceneObject> pRoot;
    static inline std::optional<WindowRegistry<UITopWindow>> winDic;
    static inline uint32_t maxId = 0;
    static inline std::string commonBundleKey = "ui/common.mavo3d";
    static inline int32_t windowBaseDepth = 4400;
    static inline int32_t windowOffsetDepth = 50;
    static inline bool autoDepth = true;
    static inline std::vector<std::string> helpList2;
    static constexpr const char* idPrefix = "TopWin_";
    static inline std::set<std::string, std::less<>> dicIgnoreHide;

    /// The shared set-up, then the ignore set.
    static void Init(SceneObject* root);
    static void AddTopUp(UITopWindow& window, bool isModel, const Value& showData) {
        Add(window, isModel, showData);
    }
    static void AddTopUp2(UITopWindow& window, bool isModel, const Value& showData) {
        Add(window, isModel, showData);
    }
    static void RemoveTopUp(std::string_view id) { Remove(id); }
    static void DepthTopForTopWindow(UITopWindow& window) { DepthTop(window); }
    static void UpdateDepth();
    static void RegisterIgnoreHide();
    /// Consults the ignore set and hides nothing.
    static void HideSomeTopWindow();

    static void Reset();
};

}  // namespace mavo
