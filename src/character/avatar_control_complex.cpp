#include "character/avatar_control_complex.h"

#include "battle/battle_tools.h"
#include "battle/shadow_thing.h"
#include "character/avatar_cell.h"
#include "effects/effect_logic.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "ui/ui_tools.h"

namespace mavo {

AvatarControlComplex::AvatarControlComplex() = default;
// A body still on its way, and the parts of hidden cells, wait under the avatar cache root for
// this control to show them; without the control nothing ever would, so they go with it. A
// body already shown and the parts on it hang under `objRoot` and go with their owner.
AvatarControlComplex::~AvatarControlComplex() {
    if (SkeletonMovie* loading = loadAvatarMain.Get()) loading->Dispose();
    for (const Ref<AvatarCell>& cell : dicAvatarCell->Values()) {
        if (!cell->isVisble) cell->Dispose();
    }
}

Ref<List<Ref<AvatarCell>>>& AvatarControlComplex::helpsList() {
    static Ref<List<Ref<AvatarCell>>> list = Make<List<Ref<AvatarCell>>>();
    return list;
}

// Bodies.

void AvatarControlComplex::CreateMain(const std::string& modelUrl, std::optional<std::string> animationId, int hair) {
    if (modelUrl == mainModelId && animationId == animationClipsId) return;
    mainModelId = modelUrl;
    animationClipsId = animationId;
    if (SkeletonMovie* loading = loadAvatarMain.Get()) loading->Dispose();
    loadAvatarMain = {};
    if (hair > 0) {
        needWaitHairLoaded = true;
        SetAvatarCell(AvatarCellType::hair, hair);
    }
    SkeletonMovie* body = SkeletonMovie::Create(modelUrl, std::move(animationId));
    body->sceneObject().SetName("Avatar");
    body->isAutoCreate = false;
    body->fnLoaded = WeakCall(this, &AvatarControlComplex::OnLoadCompleted);
    loadAvatarMain = Handle<SkeletonMovie>(body);
    body->Load();
}

void AvatarControlComplex::OnLoadCompleted(SkeletonMovie* movie) {
    if (!movie) return;
    if (isFirst && dicAvatarLoad->Count() > 0) return;  // the last first cell continues
    if (movie == avatarMain.Get()) return;
    if (movie != loadAvatarMain.Get()) {
        movie->Dispose();  // replaced while it loaded
        return;
    }
    if (needWaitHairLoaded && !dicAvatarCell->Contains(AvatarCellType::hair)) return;
    // The swap needs the new body's view (animator, renderers, bones and states): it runs
    // once the view is made, while the old body stays in place. The view is made on the
    // layer the body will be shown on, which picks the quality variant of its asset.
    if (SceneObject* root = objRoot.Get()) UITools::SetAllLayer(movie->transform(), root->layer());
    if (movie->hasView()) {
        SwapInBody(*movie);
        return;
    }
    movie->fnViewCreated = WeakCall(this, &AvatarControlComplex::OnBodyViewCreated);
    movie->CreateView();
}

void AvatarControlComplex::SwapInBody(SkeletonMovie& movie) {
    movie.fnViewCreated.Clear();
    if (&movie != loadAvatarMain.Get()) return;
    if (Animator* animator = movie.animator.Get()) animator->SetSpeed(m_animationSpeed);
    isFirst = false;
    HideAllCell();
    if (effectLogic) effectLogic->UnBindAll();
    if (SkeletonMovie* old = avatarMain.Get()) old->Dispose();
    avatarMain = Handle<SkeletonMovie>(&movie);
    UpdateBodyRender(&movie);
    loadAvatarMain = {};
    PlaceUnderRoot(movie);
    if (effectLogic) effectLogic->BindAll();
    UpdateAllCell();
    isReady = true;
    LoadAllCell();
    if (isPlay) Play(animationName, fnPlayEnd, 0);
    KeepPaused(movie);
}

void AvatarControlComplex::ShowAllForFirst() {
    isFirst = false;
    if (SkeletonMovie* loading = loadAvatarMain.Get()) OnLoadCompleted(loading);
}

void AvatarControlComplex::Dispose() {
    for (const Ref<AvatarCell>& cell : dicAvatarCell->Values()) cell->Dispose();
    for (const Ref<AvatarCell>& cell : dicAvatarLoad->Values()) cell->Dispose();
    dicAvatarCell->Clear();
    dicAvatarLoad->Clear();
    if (SkeletonMovie* body = avatarMain.Get()) body->Dispose();
    if (SkeletonMovie* loading = loadAvatarMain.Get()) loading->Dispose();
    avatarMain = {};
    loadAvatarMain = {};
    // No body is left to end the play, and a script's callback on it usually holds this very
    // control: kept, the two would keep each other for ever.
    fnPlayEnd.Clear();
}

// Playing.

std::string AvatarControlComplex::ReplacedAct(const std::string& name) const {
    const std::string* replaced = dicReplaceAct->Find(name);
    return replaced ? *replaced : name;
}

void AvatarControlComplex::PlayOnBody(const std::string& name, PlayEndFn callback, float normalizedTime, bool fade,
                                      float fadeLength) {
    isPlay = true;
    animationName = name;
    fnPlayEnd = std::move(callback);
    SkeletonMovie* body = avatarMain.Get();
    if (isReady && body) {
        PlayEndFn onEnd;
        if (fnPlayEnd) onEnd = WeakCall(this, &AvatarControlComplex::OnPlayEnd);
        if (fade) {
            body->CrossFade(ReplacedAct(name), onEnd, fadeLength, normalizedTime);
        } else {
            body->PlayInternal(ReplacedAct(name), onEnd, normalizedTime);
        }
    } else if (fnPlayEnd) {
        // Nobody waits for a body that is not there: the caller hears the end at once, and
        // the action plays without a callback when the body arrives.
        PlayEndFn ended = std::move(fnPlayEnd);
        fnPlayEnd.Clear();
        ended();
    }
    for (const Ref<AvatarCell>& cell : dicAvatarCell->Values()) {
        if (fade) {
            cell->Ani_CrossFade(name, fadeLength);
        } else {
            cell->Ani_Play(name);
        }
    }
}

void AvatarControlComplex::Play(const std::string& name, PlayEndFn callback, float normalizedTime) {
    PlayOnBody(name, std::move(callback), normalizedTime, false, 0);
}

void AvatarControlComplex::CrossFade(const std::string& name, PlayEndFn callback, float fadeLength,
                                     float normalizedTime) {
    PlayOnBody(name, std::move(callback), normalizedTime, true, fadeLength);
}

void AvatarControlComplex::OnPlayEnd() {
    PlayEndFn ended = std::move(fnPlayEnd);
    fnPlayEnd.Clear();
    ended();
}

void AvatarControlComplex::PlayWithCheck(const std::string& name) {
    if (name != animationName) Play(name, {}, 0);
}

void AvatarControlComplex::Stop() {
    if (SkeletonMovie* body = avatarMain.Get(); isReady && body) body->Stop();
    isPlay = false;
}

Animator* AvatarControlComplex::mainAnimator() const {
    SkeletonMovie* body = avatarMain.Get();
    return body ? body->animator.Get() : nullptr;
}

AnimationClip* AvatarControlComplex::GetAnimationClip(const std::string& name) {
    SkeletonMovie* body = avatarMain.Get();
    return body ? body->GetAnimationClip(name) : nullptr;
}

float AvatarControlComplex::GetAnimationTime(const std::string& name) {
    AnimationClip* clip = GetAnimationClip(name);
    return clip ? clip->length() : -1;
}

float AvatarControlComplex::GetNormalizedTime() {
    SkeletonMovie* body = avatarMain.Get();
    return body ? body->normalizedTime() : 0;
}

Transform* AvatarControlComplex::FindBone(const std::string& name) {
    SkeletonMovie* body = avatarMain.Get();
    return body ? body->FindBone(name) : nullptr;
}

void AvatarControlComplex::PauseAction() {
    actionPaused_ = true;
    if (SkeletonMovie* body = avatarMain.Get()) body->Pause();
}

void AvatarControlComplex::ResumeAction() {
    actionPaused_ = false;
    if (SkeletonMovie* body = avatarMain.Get()) body->Resume();
}

void AvatarControlComplex::SetAnimationSpeed(float value) {
    m_animationSpeed = value;
    Animator* animator = mainAnimator();
    if (!animator) return;
    animator->SetSpeed(value);
    for (const Ref<AvatarCell>& cell : dicAvatarCell->Values()) {
        SkeletonMovie* part = cell->skeletonMovie.Get();
        if (Animator* partAnimator = part ? part->animator.Get() : nullptr) partAnimator->SetSpeed(value);
    }
}

ShadowThing* AvatarControlComplex::CreateShadowThing() {
    SkeletonMovie* body = avatarMain.Get();
    if (!body) return nullptr;
    ShadowThing* thing = ShadowThingOf(*body);
    if (!thing) return nullptr;
    Ref<AvatarCell>* hairCell = dicAvatarCell->Find(AvatarCellType::hair);
    SkeletonMovie* hair = hairCell ? (*hairCell)->skeletonMovie.Get() : nullptr;
    Transform* head = BattleTools::FindChildRecursive(&thing->transform(), "Head");
    if (!hair || !head) return thing;
    if (Ref<ShadowItem> item = hair->CreateShadowItem()) {
        BattleTools::SetTransformParent(&item->gameObject->transform(), head, true);
        thing->AddItem(std::move(item));
    }
    return thing;
}

// Equipment.

void AvatarControlComplex::SetAvatarCell(int type, int equipId) {
    if (type == AvatarCellType::body) return;
    if (equipId <= 0) {
        if (Ref<AvatarCell>* worn = dicAvatarCell->Find(type)) {
            Ref<AvatarCell> cell = *worn;
            dicAvatarCell->Remove(type);
            dicAvatarCellIds->Remove(type);
            cell->Hide();
            cell->Dispose();
        }
        dicAvatarCellIds->Set(type, -1);
        return;
    }
    if (const int* wanted = dicAvatarCellIds->Find(type); wanted && *wanted == equipId) return;
    dicAvatarCellIds->Set(type, equipId);
    if (dicAvatarLoad->Contains(equipId)) return;
    auto cell = Make<AvatarCell>(type, equipId);
    cell->avatar = Handle<AvatarControlComplex>(this);
    cell->fnLoaded = WeakCall(this, &AvatarControlComplex::addAvatarCell);
    dicAvatarLoad->Set(equipId, cell);
    if (isReady || isFirst) cell->Load();
}

void AvatarControlComplex::addAvatarCell(AvatarCell* arrived) {
    Ref<AvatarCell> cell(arrived);
    dicAvatarLoad->Remove(cell->equipId);
    const int* wanted = dicAvatarCellIds->Find(cell->type);
    if (!wanted || *wanted != cell->equipId) {
        cell->Dispose();  // changed or removed while it loaded
        return;
    }
    SkeletonMovie* part = cell->skeletonMovie.Get();
    if (Animator* animator = part ? part->animator.Get() : nullptr) animator->SetSpeed(m_animationSpeed);
    if (Ref<AvatarCell>* worn = dicAvatarCell->Find(cell->type); worn && *worn != cell) (*worn)->Dispose();
    dicAvatarCell->Set(cell->type, cell);
    if (isFirst) {
        // The first body and its first cells appear together.
        SkeletonMovie* loading = loadAvatarMain.Get();
        if (dicAvatarLoad->Count() == 0 && loading && loading->isLoaded()) {
            isFirst = false;
            OnLoadCompleted(loading);
        }
        return;
    }
    // Before the body is in place the swap shows it with the others.
    if (isReady && !mapHideCell.GetBitValue(cell->type)) cell->Show();
}

void AvatarControlComplex::SetAvatarCellVisible(int type, bool value) {
    AvatarControl::SetAvatarCellVisible(type, value);
    if (isReady) UpdateAllCell();
}

void AvatarControlComplex::SetAvatarCellVisible(int mask) {
    AvatarControl::SetAvatarCellVisible(mask);
    if (isReady) UpdateAllCell();
}

void AvatarControlComplex::UpdateAllCell() {
    for (const Ref<AvatarCell>& cell : dicAvatarCell->Values()) {
        if (mapHideCell.GetBitValue(cell->type)) {
            cell->Hide();
        } else {
            cell->Show();
        }
    }
}

void AvatarControlComplex::HideAllCell() {
    for (const Ref<AvatarCell>& cell : dicAvatarCell->Values()) cell->Hide();
}

void AvatarControlComplex::LoadAllCell() {
    auto& list = helpsList();
    for (const Ref<AvatarCell>& cell : dicAvatarLoad->Values()) list->Add(cell);
    // A cell's load may re-enter this control; the copy keeps the walk safe.
    std::vector<Ref<AvatarCell>> cells = list->items;
    list->items.clear();
    for (const Ref<AvatarCell>& cell : cells) cell->Load();
}

}  // namespace mavo
