/*
 * Screens register themselves under their class name as they are created, which also hides them,
 * and their button handlers then call the manager, game or stage singleton, doing nothing when it
 * is absent. ShowFrame serves a live registered screen or builds one from frameDatas. Showing a
 * screen does not hide another, so callers must hide what they replace.
 */
#include "minigame/pz_frames.h"

#include "minigame/pz_game_manager.h"
#include "minigame/pz_logic.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/type_info.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_grid.h"
#include "platform/toolkit/ui_label.h"

namespace mavo {

void PZ_FrameBase::showFrame() { sceneObject().SetActive(true); }

void PZ_FrameBase::hideFrame() { sceneObject().SetActive(false); }

// Null is ignored, so ShowFrame can pass on a failed component lookup. A replaced screen only
// loses its map entry; it is not destroyed here.
void PZ_FrameManager::registerFrame(const std::string& key, PZ_FrameBase* frame) {
    if (!frame) return;
    map[key] = Handle<PZ_FrameBase>(frame);
    frame->sceneObject().SetActive(false);
}

PZ_FrameBase* PZ_FrameManager::ShowFrame(const std::string& key) {
    auto found = map.find(key);
    // An entry whose handle has gone empty counts as unregistered, so the screen is built again
    // from its template.
    if (found == map.end() || !found->second) {
        for (const PZ_FrameBaseData& data : frameDatas->items) {
            if (data.frameName != key) continue;
            if (data.prefab) {
                Ref<SceneObject> instance = data.prefab->Instantiate(uiCanvas ? &uiCanvas->transform() : nullptr);
                // The key doubles as a type name: it must match both the template's frameName and
                // a registered class, or no component is found.
                const TypeInfo* type = TypeRegistry::Instance().FindByName(key);
                auto* frame = type ? dynamic_cast<PZ_FrameBase*>(instance->GetComponent(*type)) : nullptr;
                registerFrame(key, frame);
            }
            break;
        }
        // The first lookup may predate the new entry, so it is repeated. It still fails when the
        // template, its prefab or the component was missing.
        found = map.find(key);
        if (found == map.end() || !found->second) return nullptr;
    }
    // registerFrame leaves a new screen switched off, so this call is needed for fresh screens as
    // well as hidden ones.
    found->second->showFrame();
    return found->second.Get();
}

PZ_FrameBase* PZ_FrameManager::HideFrame(const std::string& key) {
    auto found = map.find(key);
    if (found == map.end() || !found->second) return nullptr;
    found->second->hideFrame();
    return found->second.Get();
}

namespace {
// T is deduced from the caller's this, so kFrameName is the concrete class's own constant, not the
// base's.
template <class T>
void RegisterSelf(T* frame) {
    if (PZ_FrameManager* manager = PZ_FrameManager::Instance()) manager->registerFrame<T>(frame);
}
}  // namespace

void PZ_GameFrame::OnCreate() { RegisterSelf(this); }

void PZ_GameFrame::onBtnBack() {
    if (PZ_GameManager* game = PZ_GameManager::Instance()) game->GameExit();
}

void PZ_GameFrame::onBtnSetting() {
    if (PZ_Logic* logic = PZ_Logic::Instance()) logic->ResetStage();
}

void PZ_MainFrame::OnCreate() { RegisterSelf(this); }

void PZ_MainFrame::onBtnStart() {
    if (PZ_FrameManager* manager = PZ_FrameManager::Instance()) manager->showFrame<PZ_LevelFrame>();
}

void PZ_MainFrame::onBtnTest() {
    if (PZ_GameManager* game = PZ_GameManager::Instance()) game->GameStart(999);
}

void PZ_LevelFrame::OnCreate() { RegisterSelf(this); }

void PZ_LevelFrame::onBtnLevel(int index) {
    if (PZ_GameManager* game = PZ_GameManager::Instance()) game->GameStart(index);
}

void PZ_LevelFrame::refreshList(int count) {
    if (!itemPrefab || !grid) return;
    for (int i = 0; i < count; ++i) {
        Ref<SceneObject> item = itemPrefab->Instantiate(&grid->transform());
        // Names and level ids count from 0 and only the label from 1: i = 0 gives "Level_0", label
        // "1" and onBtnLevel(0).
        item->SetName("Level_" + std::to_string(i));
        if (auto* label = item->GetComponentInChildren<UILabel>(true)) label->SetText(std::to_string(i + 1));
        if (auto* button = item->GetComponent<UIButton>()) {
            Callback<void()> click;
            // The number in the identity differs for each row, and i is captured by value because
            // the click comes after the loop has ended.
            click.Add(CallbackIdentity{button, {static_cast<uint64_t>(i) + 1, 0}}, [this, i] { onBtnLevel(i); }, this);
            button->onClick->Add(std::move(click));
        }
    }
    grid->SetEnabled(true);
    grid->Reposition();
}

std::vector<std::string> PZ_FrameName::GetAllFrames() {
    std::vector<std::string> names;
    const TypeInfo* base = TypeOf<PZ_FrameBase>();
    if (!base) return names;
    for (const auto& type : TypeRegistry::Instance().All()) {
        // The base class and types without a create function are left out, as neither can serve as
        // a concrete screen.
        if (type.get() != base && type->IsA(*base) && type->create) names.push_back(type->FullName());
    }
    return names;
}

}  // namespace mavo
