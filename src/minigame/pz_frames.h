#pragma once
// The mini-game's small screen framework: `PZ_FrameManager` keeps one screen per class name
// (registered by the screens themselves as they are made, or made from `frameDatas` on first
// show); `PZ_FrameBase` is every screen, shown and hidden by switching its object.

#include <map>
#include <string>

#include "platform/content/prefab.h"
#include "platform/engine/component.h"
#include "platform/runtime/collections.h"

namespace mavo {

class SceneObject;
class UIGrid;

class PZ_FrameBase : public Behaviour {
public:
    static constexpr const char* kFrameName = "PZ_FrameBase";
    void showFrame();
    void hideFrame();
};

/// A screen template known to the manager and the class name of the screen it holds.
struct PZ_FrameBaseData {
    Ref<Prefab> prefab;
    std::string frameName;
};

class PZ_FrameManager : public Behaviour {
public:
    static inline Handle<PZ_FrameManager> _instance;
    static PZ_FrameManager* Instance() { return _instance.Get(); }

    std::map<std::string, Handle<PZ_FrameBase>> map;
    Handle<SceneObject> uiCanvas;
    Ref<List<PZ_FrameBaseData>> frameDatas = Make<List<PZ_FrameBaseData>>();

    /// Stores `frame` under `key` (replacing an earlier one) and hides it.
    void registerFrame(const std::string& key, PZ_FrameBase* frame);
    template <class T>
    void registerFrame(T* frame) {
        registerFrame(T::kFrameName, frame);
    }
    /// The shown screen of that class, made from its template when none is registered; null
    /// when there is neither.
    template <class T>
    T* showFrame() {
        return dynamic_cast<T*>(ShowFrame(T::kFrameName));
    }
    template <class T>
    PZ_FrameBase* hideFrame() {
        return HideFrame(T::kFrameName);
    }
    template <class T>
    T* getFrame() const {
        auto it = map.find(T::kFrameName);
        return it == map.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }

    PZ_FrameBase* ShowFrame(const std::string& key);
    PZ_FrameBase* HideFrame(const std::string& key);
    void OnCreate() override { _instance = Handle<PZ_FrameManager>(this); }
};

class PZ_GameFrame : public PZ_FrameBase {
public:
    static constexpr const char* kFrameName = "PZ_GameFrame";
    void onBtnBack();
    void onBtnSetting();
    void OnCreate() override;
};

class PZ_MainFrame : public PZ_FrameBase {
public:
    static constexpr const char* kFrameName = "PZ_MainFrame";
    void onBtnStart();
    void onBtnTest();
    void OnCreate() override;
};

class PZ_LevelFrame : public PZ_FrameBase {
public:
    static constexpr const char* kFrameName = "PZ_LevelFrame";
    int levelCount = 1;
    Ref<Prefab> itemPrefab;
    Handle<UIGrid> grid;

    void onBtnLevel(int index);
    /// One button per level under the grid, labelled from 1.
    void refreshList(int count);
    void OnCreate() override;
    void OnStart() override { refreshList(levelCount); }
};

/// The names a screen template may give as its `frameName`.
class PZ_FrameName {
public:
    /// Every registered class below `PZ_FrameBase`, in registration order.
    static std::vector<std::string> GetAllFrames();
    static std::vector<std::string> NameList() { return GetAllFrames(); }
};

}  // namespace mavo
