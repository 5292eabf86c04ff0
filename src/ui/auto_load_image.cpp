/*
 * Loads a picture or a movie-clip prefab by item name and shows it under the component's own
 * object. `Load` passes the item to the loader, and `Complete` runs within that call if the data
 * is already held, otherwise later; callbacks should therefore be set before loading. The load
 * callbacks keep only a handle and `Complete` checks `isDestroy`, so a late result for a destroyed
 * component does nothing. `Play` can come before the clip exists: it records the wish, and
 * `Complete` carries it out.
 */
#include "ui/auto_load_image.h"

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "platform/engine/engine.h"
#include "platform/content/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toolkit.h"
#include "ui/ui_movie_clip.h"
#include "ui/ui_tools.h"
#include "update/loading_bg_ui.h"

namespace mavo {
namespace {

template <class T>
T* CreateUnder(Transform* parent) {
    // A null parent gives null, so callers of `Create` must check the result.
    if (!parent) return nullptr;
    Ref<SceneObject> child = UIToolkit::AddChild(parent->sceneObject());
    return &child->AddComponent<T>();
}

/// Loads one item (priority 0, no retries, released by the cache policy); `done` runs at once
/// when the loader already holds it.
void LoadItem(const std::string& item, Callback<void()> done, LoadDataItem::ErrorFn failed = {}) {
    GameLoader* loader = GameVars::loader.Get();
    // Without a loader neither `done` nor `failed` is called.
    if (!loader) return;
    if (loader->IsLoadedData(item)) {
        done();
        return;
    }
    loader->Load(item, std::move(done), {}, {}, std::move(failed), 0, 0, false);
}

}  // namespace

AutoLoadImage* AutoLoadImage::Create(Transform* parent) { return CreateUnder<AutoLoadImage>(parent); }

void AutoLoadImage::OnCreate() { Init(); }

void AutoLoadImage::Init() {
    // Lets `Init` be called by hand before or after `OnCreate` without repeating the setup.
    if (isInit) return;
    isInit = true;
    uiTexture = Handle<UITexture>(&UITools::GetOrCreateComponent<UITexture>(sceneObject()));
}

void AutoLoadImage::OnStart() {
    // `loadPath` is read only here; to change the picture after the start, call `Load`.
    if (!loadPath.empty()) Load(loadPath);
}

void AutoLoadImage::Load(const std::string& item) {
    // Must be set before the request: an item already held completes inside `LoadItem`, and
    // `Complete` drops whatever differs from `url`.
    url = item;
    Handle<AutoLoadImage> self(this);
    LoadItem(item, [self, item] {
        if (AutoLoadImage* image = self.Get()) image->Complete(item);
    });
}

void AutoLoadImage::Complete(const std::string& item) {
    // Only the last requested picture is shown.
    if (isDestroy || item != url) return;
    GameLoader* loader = GameVars::loader.Get();
    UITexture* widget = uiTexture.Get();
    if (!loader || !widget) return;
    widget->SetMainTexture(LoadingBGUI::AsBitmap(loader->GetData_Obj(item)));
    // Comes after the texture is set, because the widget takes its size from it. The callback runs
    // last and sees the finished widget.
    if (pixelPerfect) widget->MakePixelPerfect();
    if (fnOnLoadComplete) fnOnLoadComplete();
}

void AutoLoadImage::OnDestroy() { isDestroy = true; }

AutoLoadMovieClip* AutoLoadMovieClip::Create(Transform* parent) { return CreateUnder<AutoLoadMovieClip>(parent); }

void AutoLoadMovieClip::OnStart() {
    if (!loadPath.empty()) Load(loadPath);
    // Works whether or not the clip is there yet: if `Load` completed at once this starts it,
    // otherwise `Complete` does.
    if (autoPlay) Play(defaultLoop);
}

void AutoLoadMovieClip::Load(const std::string& item) {
    url = item;
    Handle<AutoLoadMovieClip> self(this);
    LoadItem(
        item,
        [self, item] {
            if (AutoLoadMovieClip* clip = self.Get()) clip->Complete(item);
        },
        [self](Ref<List<std::string>>) {
            if (AutoLoadMovieClip* clip = self.Get(); clip && clip->fnIOError) clip->fnIOError();
        });
}

void AutoLoadMovieClip::Complete(const std::string& item) {
    if (isDestroy) return;
    GameLoader* loader = GameVars::loader.Get();
    auto* prefab = loader ? dynamic_cast<Prefab*>(loader->GetData_Obj(item)) : nullptr;
    if (!prefab) return;
    // Every completed load adds a child (placed and layered as the toolkit adds children);
    // earlier ones stay.
    Ref<SceneObject> child = prefab->Instantiate(&transform());
    // Clears the placement stored in the prefab, so the clip sits at this object's origin,
    // unrotated and at scale 1.
    child->transform().SetLocalPosition(Vector3());
    child->transform().SetLocalRotation(Quaternion::identity());
    child->transform().SetLocalScale(Vector3::one());
    UITools::SetAllLayer(child->transform(), sceneObject().layer());
    UIMovieClip* clip = child->GetComponentInChildren<UIMovieClip>(true);
    // `Play`, `Stop` and the depth act on the clip of the last completed load; a prefab without a
    // `UIMovieClip` leaves the handle empty.
    movieClip = Handle<UIMovieClip>(clip);
    if (!clip) return;
    clip->onPlayComplete.Add(this, &AutoLoadMovieClip::HandlerPlayComplete);
    ApplyDepth(depth);
    if (isPlaying) Play(isLoop);
}

void AutoLoadMovieClip::ApplyDepth(int32_t /*unused*/) {
    UIMovieClip* clip = movieClip.Get();
    // The depth comes from the field, not from the argument; -1 keeps the prefab's own depth.
    if (!clip || depth == -1) return;
    if (auto* widget = clip->GetComponent<UIWidget>()) widget->SetDepth(depth);
}

void AutoLoadMovieClip::Play(bool loop) {
    isPlaying = true;
    isLoop = loop;
    if (UIMovieClip* clip = movieClip.Get()) {
        clip->loop = loop;
        clip->Play();
    }
}

void AutoLoadMovieClip::Stop() {
    isPlaying = false;
    // Clearing `autoPlay` too keeps a clip stopped before `OnStart` from being started there;
    // clearing `isPlaying` does the same for a load still under way.
    autoPlay = false;
    if (UIMovieClip* clip = movieClip.Get()) clip->Pause();
}

void AutoLoadMovieClip::HandlerPlayComplete() {
    if (fnPlayComplete) fnPlayComplete();
    // Destroys the whole object, not just the clip, and only after the callback has run.
    if (isAutoDestroy) Destroy(&sceneObject());
}

void AutoLoadMovieClip::OnDestroy() {
    isDestroy = true;
    // Dropping the callbacks also releases whatever they captured.
    fnPlayComplete.Clear();
    fnIOError.Clear();
}

}  // namespace mavo
