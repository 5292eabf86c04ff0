/*
 * Builds the visible parts of a piece of equipment from its Lua row: copies of a prefab, animated
 * movies and effects. The constructor reads the row into info, CreateAll makes the parts once, on
 * the first Show, and keeps them in dicPart, and mainObj is the first part that is not an effect,
 * to which the effects are bound. AvatarCell is worn: Load only reports, Show binds the parts to
 * the wearer, Hide parks them for reuse. AvatarCellDisplay has no wearer and shows itself while
 * loading. Dispose destroys the parts of either kind.
 */
#include "character/avatar_cell.h"

#include "assets/game_loader.h"
#include "battle/battle_tools.h"
#include "character/avatar_control_complex.h"
#include "character/skeleton_movie.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "effects/effect_material.h"
#include "effects/effect_thing.h"
#include "lua_host/lua_config_help.h"
#include "platform/animation/animator.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

constexpr const char* kStand = "Stand";

void PlayActionOrStand(SkeletonMovie* movie, const std::string& action) {
    movie->PlayInternal(movie->HasAni(action) ? action : kStand, {}, 0);
}

// A vector written as {x = .., y = .., z = ..} or {x, y, z}.
Vector3 ReadVector(const LuaTableRef& owner, std::string_view key, Vector3 fallback) {
    LuaTableRef v = owner.Get<LuaTableRef>(key);
    if (!v) return fallback;
    // Lua's length counts only the list part: {1, 2, 3} has length 3 and is read by index, while
    // {x = 1, y = 2, z = 3} has length 0 and is read by name.
    if (v.Length() >= 3) return {v.GetAt<float>(1), v.GetAt<float>(2), v.GetAt<float>(3)};
    return {v.Get<float>("x"), v.Get<float>("y"), v.Get<float>("z")};
}

BindInfo ReadBindInfo(const LuaTableRef& owner) {
    BindInfo bind = BindInfo::Create();
    LuaTableRef b = owner.Get<LuaTableRef>("bindInfo");
    if (!b) return bind;
    bind.boneName = b.Get<std::string>("boneName");
    bind.position = ReadVector(b, "position", Vector3::zero());
    bind.eulerAngle = ReadVector(b, "eulerAngle", Vector3::zero());
    // Scale falls back to one, not zero, as a zero scale would shrink the part to nothing.
    bind.scale = ReadVector(b, "scale", Vector3::one());
    bind.isFaceScreen = b.Get<bool>("isFaceScreen");
    return bind;
}

void PlaceLocally(Transform& t, const BindInfo& bind) {
    t.SetLocalPosition(bind.position);
    t.SetLocalEulerAngles(bind.eulerAngle);
    t.SetLocalScale(bind.scale);
}

// Null when there is no loader or the address is empty; the callers then make no copies but still
// create the effects.
Prefab* CachedTemplate(const std::string& url) {
    GameLoader* loader = GameVars::loader.Get();
    return loader && !url.empty() ? loader->GetData_Obj<Prefab>(url) : nullptr;
}

}  // namespace

// Records.

Ref<AvatarCellInfo> AvatarCellInfo::Find(int equipId) {
    LuaTableRef row = LuaConfigHelp::GetDBTableSingleConfig(kTable, equipId);
    return row ? FromTable(row) : Ref<AvatarCellInfo>();
}

Ref<AvatarCellInfo> AvatarCellInfo::FromTable(const LuaTableRef& row) {
    auto info = Make<AvatarCellInfo>();
    if (LuaTableRef urls = row.Get<LuaTableRef>("allUrl")) {
        // Lua lists count from 1, so the loop includes the length itself.
        for (int i = 1; i <= urls.Length(); ++i) info->allUrl->Add(urls.GetAt<std::string>(i));
    }
    info->resUrl = row.Get<std::string>("resUrl");
    info->modelId = row.Get<std::string>("modelId");
    info->aniId = row.Get<std::string>("aniId");
    if (LuaTableRef things = row.Get<LuaTableRef>("thingList")) {
        for (int i = 1; i <= things.Length(); ++i) {
            LuaTableRef thing = things.GetAt<LuaTableRef>(i);
            if (thing) info->thingList.push_back({thing.Get<std::string>("name"), ReadBindInfo(thing)});
        }
    }
    if (LuaTableRef effects = row.Get<LuaTableRef>("effectList")) {
        for (int i = 1; i <= effects.Length(); ++i) {
            LuaTableRef effect = effects.GetAt<LuaTableRef>(i);
            if (effect) {
                info->effectList.push_back(
                    {ReadBindInfo(effect), effect.Get<std::string>("resUrl"), effect.Get<std::string>("imgId")});
            }
        }
    }
    if (LuaTableRef position = row.Get<LuaTableRef>("interfaceposition")) {
        for (int i = 1; i <= position.Length(); ++i) info->interfaceposition->Add(position.GetAt<float>(i));
    }
    info->type = row.Get<int32_t>("type");
    info->attachType = row.Get<int32_t>("attachType");
    info->headY = row.Get<float>("headY");
    info->body_Stand = row.Get<std::string>("body_Stand");
    info->body_move = row.Get<std::string>("body_move");
    info->hideWing = row.Get<bool>("hideWing");
    info->hideWeapon = row.Get<bool>("hideWeapon");
    info->needAdaptGround = row.Get<bool>("needAdaptGround");
    return info;
}

// Parts.

SceneObject* AvatarCellPart::sceneObject() const {
    // A part is made with one of the three handles set, so the order here decides nothing between
    // kinds; it only finds the one in use.
    if (SceneObject* o = object.Get()) return o;
    if (SkeletonMovie* m = movie.Get()) return m->SceneObjectOrNull();
    if (EffectThing* e = effect.Get()) return e->SceneObjectOrNull();
    return nullptr;
}

AvatarCellBase::AvatarCellBase(int type, int equipId) : type(type), equipId(equipId) {
    // A missing row leaves info null. The cell stays usable: CreateAll returns before making
    // parts, so the loops over dicPart have nothing to do.
    info = AvatarCellInfo::Find(equipId);
    if (!info) Log::Error("EquipDisplayInfo error \t{}\t{}", type, equipId);
}

const std::string& AvatarCellBase::resUrl() const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    return info ? info->resUrl : none;
}

SceneObject* AvatarCellBase::AddCopiedPart(const Prefab& templateAsset, const std::string* childName,
                                           const BindInfo& bindInfo, bool collectRenderers) {
    // The copy is made under the parking root; a worn cell moves it from there in BindPart and
    // brings it back in Hide.
    Transform& parking = AvatarControl::tmpRoot();
    Ref<SceneObject> whole = templateAsset.Instantiate(&parking);
    Ref<SceneObject> copy = whole;
    if (childName) {
        // Only the named child is kept; the rest of the copy goes at once.
        Transform* child = whole->transform().Find(*childName);
        copy = child ? Ref<SceneObject>(&child->sceneObject()) : Ref<SceneObject>();
        // The child has to leave the whole copy before that is destroyed, or it would be destroyed
        // along with it.
        if (copy) copy->transform().SetParent(&parking, false);
        DestroyImmediate(whole.Get());
        // No child of that name: the whole copy is already gone, no part is recorded, and mainObj
        // stays as it was.
        if (!copy) return nullptr;
    }
    UITools::ResetTrueShader(copy.Get());
    dicPart.push_back({Handle<SceneObject>(copy.Get()), {}, {}, bindInfo});
    // Only the first part becomes the main one; later parts leave it alone, so the order of
    // thingList decides what the effects hang on.
    if (!mainObj.Get()) mainObj = Handle<SceneObject>(copy.Get());
    if (collectRenderers) {
        listRenderContainer.push_back(Handle<ARenderContainer>(&UITools::GetOrCreateComponent<ARenderContainer>(*copy)));
    }
    return copy.Get();
}

// Expects info to be set, which both CreateAll methods check first. Effects never become mainObj,
// so a cell made of effects alone has none, and a worn one then binds them by attach type.
void AvatarCellBase::CreateEffects() {
    for (const AvatarCell_Effect& source : info->effectList) {
        EffectThing* effect = EffectManager::ins().CreateEffectByName(source.imgId);
        if (!effect) continue;  // the manager has said why
        effect->isLoop = true;
        dicPart.push_back({{}, {}, EffectUse(effect), source.bindInfo});
    }
}

// Needs mainObj and the part's effect, which both callers test before the call. The result is
// never null: when the named bone is missing, the effect goes on the main object itself and the
// failure is logged.
Transform* AvatarCellBase::BindEffectToMain(AvatarCellPart& part) {
    SceneObject* main = mainObj.Get();
    Transform* bone = BattleTools::FindChildRecursive(&main->transform(), part.bindInfo.boneName);
    if (!bone) {
        bone = &main->transform();
        Log::Error("mainObj装备特效绑定失败!\tbonename:{}\t{}", part.bindInfo.boneName, resUrl());
    }
    BattleTools::SetTransformBind(&part.effect.Get()->transform(), bone, part.bindInfo);
    return bone;
}

void AvatarCellBase::WakePart(AvatarCellPart& part, const std::string& action) {
    if (SceneObject* object = part.object.Get()) object->SetActive(true);
    if (SkeletonMovie* movie = part.movie.Get()) {
        movie->sceneObject().SetActive(true);
        if (movie->hasView()) {
            PlayActionOrStand(movie, action);
        } else {
            // Which states the part has is known once its view is made.
            movie->fnViewCreated.Clear();
            // The action is captured by value because the handler runs after this call has
            // returned. Handlers of an earlier wake were cleared above, so when a part is woken
            // twice before its view exists, only the last action is played.
            movie->fnViewCreated.Add([action](SkeletonMovie* made) { PlayActionOrStand(made, action); });
        }
    }
    if (EffectThing* effect = part.effect.Get()) effect->Play();
}

// Does nothing in a cell without an animated part, since skeletonMovie is set only when a movie is
// made.
void AvatarCellBase::Ani_Play(const std::string& name) {
    if (SkeletonMovie* movie = skeletonMovie.Get()) movie->PlayInternal(name, {}, 0);
}

void AvatarCellBase::Ani_CrossFade(const std::string& name, float fadeLength) {
    if (SkeletonMovie* movie = skeletonMovie.Get()) movie->CrossFade(name, {}, fadeLength, 0);
}

void AvatarCellBase::DestroyParts() {
    for (const AvatarCellPart& part : dicPart) {
        if (SceneObject* object = part.sceneObject()) BattleTools::DestroyObject(object);
    }
}

// A worn cell.

void AvatarCell::Load() {
    // The flag is not reset here, so a second Load does nothing and fnLoaded is not raised again.
    // The whole load ends within the first call, so handlers have to be added before it.
    if (isLoading) return;
    isLoading = true;
    if (isDestroy) return;
    OnLoadComplete();
}

void AvatarCell::OnLoadComplete() {
    if (isDestroy) return;
    isLoaded = true;
    fnLoaded(this);
}

void AvatarCell::CreateAll() {
    if (isCreated) return;
    // Set before the record is checked, so a cell without one is not tried again at each Show.
    isCreated = true;
    if (!info) return;
    AvatarControlComplex* wearer = avatar.Get();
    if (!info->resUrl.empty() && !info->thingList.empty()) {
        Prefab* templateAsset = CachedTemplate(info->resUrl);
        for (const AvatarCell_Thing& thing : info->thingList) {
            // The type belongs to the record, so all its things are made the same way: normal
            // copies the whole template for each thing, complex takes the child with the thing's
            // name, and skinMovie makes a movie for each. A complex record with two names that
            // exist gives two parts from one template.
            switch (static_cast<AvatarCell_ObjType>(info->type)) {
                case AvatarCell_ObjType::normal:
                    if (templateAsset) AddCopiedPart(*templateAsset, nullptr, thing.bindInfo, true);
                    break;
                case AvatarCell_ObjType::complex:
                    if (templateAsset) AddCopiedPart(*templateAsset, &thing.name, thing.bindInfo, true);
                    break;
                case AvatarCell_ObjType::skinMovie: {
                    SkeletonMovie* movie = SkeletonMovie::Create(info->resUrl, info->aniId);
                    movie->sceneObject().SetName("SkeletonMovie_Cell");
                    movie->isAutoCreate = true;
                    // The part's renderers join the avatar's material state once its view
                    // exists, and its animator takes the avatar's speed. A mount shown before
                    // then had no bone to carry the body: it takes the body now.
                    Handle<AvatarCell> self(this);
                    // The movie can finish loading after the cell has been disposed or is gone, so
                    // the handler holds a handle instead of the bare pointer and tests isDestroy
                    // as well.
                    movie->fnLoaded.Add([self](SkeletonMovie* loaded) {
                        AvatarCell* cell = self.Get();
                        Animator* animator = loaded->animator.Get();
                        if (!cell || cell->isDestroy || !animator) return;
                        auto& set = UITools::GetOrCreateComponent<ARenderContainer>(animator->sceneObject());
                        cell->listRenderContainer.push_back(Handle<ARenderContainer>(&set));
                        if (AvatarControlComplex* owner = cell->avatar.Get()) {
                            // Needed because AddItems at the end of CreateAll passes on only the
                            // sets gathered by then, and a movie that loads later would be missed.
                            owner->avatarMaterial->AddItem(&set);
                            animator->SetSpeed(owner->m_animationSpeed);
                        }
                        // If the movie loads while CreateAll is still running, isVisble is false
                        // and Show does the binding itself. Parts with another attach type do not
                        // wait for bones of their own view, so they need no second binding.
                        if (!cell->isVisble || cell->info->attachType != int(AvatarCell_AttachType::main)) return;
                        for (AvatarCellPart& part : cell->dicPart) {
                            if (part.movie.Get() == loaded) cell->BindPart(part);
                        }
                    });
                    dicPart.push_back({{}, Handle<SkeletonMovie>(movie), {}, thing.bindInfo});
                    if (!mainObj.Get()) mainObj = Handle<SceneObject>(&movie->sceneObject());
                    skeletonMovie = Handle<SkeletonMovie>(movie);
                    // Started only after the handler is attached, so a load that ends inside this
                    // call is not missed.
                    movie->Load();
                    break;
                }
                default:
                    break;  // skinned-mesh records make no part
            }
        }
    }
    // Runs even when the record has no model, so a row with only an effectList still shows
    // something.
    CreateEffects();
    if (wearer) wearer->avatarMaterial->AddItems(listRenderContainer);
}

void AvatarCell::Show() {
    if (isVisble) return;
    // Parts are made on the first Show and not in Load, so a cell that is loaded but never shown
    // creates no objects.
    CreateAll();
    ChangeBodyAct(false);
    isVisble = true;
    AvatarControlComplex* wearer = avatar.Get();
    // Read after ChangeBodyAct, which may have played the body's action again, so the parts start
    // with what the wearer reports now.
    const std::string action = wearer ? wearer->curAnimationName() : std::string();
    for (AvatarCellPart& part : dicPart) {
        WakePart(part, action);
        BindPart(part);
    }
}

// Places one part and then gives it the layer of what it was bound to. Without a wearer, or when
// the part has no object, nothing is moved. Show calls it for each part, and the load handler
// calls it again for an animated mount whose bones arrived late.
void AvatarCell::BindPart(AvatarCellPart& part) {
    AvatarControlComplex* wearer = avatar.Get();
    SceneObject* partObject = part.sceneObject();
    if (!wearer || !partObject) return;
    Transform& partT = partObject->transform();
    const BindInfo& bind = part.bindInfo;
    Transform* bone = nullptr;
    // An effect in a cell with a model hangs on that model and moves with it; only an effect
    // without one follows the attach type below.
    if (part.effect.Get() && mainObj.Get()) {
        bone = BindEffectToMain(part);
    } else {
        switch (static_cast<AvatarCell_AttachType>(info ? info->attachType : -1)) {
            case AvatarCell_AttachType::append:
                bone = wearer->FindBone(bind.boneName);
                if (bone) {
                    BattleTools::SetTransformBind(&partT, bone, bind);
                } else {
                    Log::Error("装备绑定失败!\tbonename:{}\t{}", bind.boneName, resUrl());
                    // With no parent, the local values of the bind act as world values, so the
                    // part no longer follows the wearer.
                    partT.SetParent(nullptr, false);
                    PlaceLocally(partT, bind);
                }
                break;
            case AvatarCell_AttachType::main: {
                // A mount: the body rides on the part's bone.
                if (part.effect.Get()) Log::Error("特效不能作为坐骑!\t{}", resUrl());
                SkeletonMovie* body = wearer->curAvatarMain();
                // For a mount the layer comes from the body, although it is the body that gets
                // attached to the mount.
                if (body && body->layer() != partObject->layer()) UITools::SetAllLayer(partT, body->layer());
                SkeletonMovie* movie = part.movie.Get();
                Transform* mountBone = movie ? movie->FindBone(bind.boneName)
                                             : BattleTools::FindChildRecursive(&partT, bind.boneName);
                // An animated mount's bones come with its view, which binds the body then.
                const bool boneComing = movie && !movie->hasView();
                if (!mountBone && !boneComing) Log::Error("装备绑定失败!\tbonename:{}\t{}", bind.boneName, resUrl());
                if (body && mountBone) {
                    // The bind describes where the body sits on the mount, so it is applied to the
                    // body and not to the part.
                    BattleTools::SetTransformBind(&body->transform(), mountBone, bind);
                    bone = &body->transform();
                }
                // The mount takes the body's place under the root, which gives the chain root,
                // mount, bone, body. Moving the root therefore moves both.
                if (SceneObject* root = wearer->objRoot.Get()) BattleTools::SetTransformParent(&partT, &root->transform(), true);
                break;
            }
            default:
                break;  // skinned meshes are not bound
        }
    }
    // bone is still null when no bone was found, and the part then keeps its layer.
    if (bone && bone->layer() != partObject->layer()) UITools::SetAllLayerCheck(partT, bone->layer());
}

void AvatarCell::Hide() {
    if (!isVisble) return;
    isVisble = false;
    AvatarControlComplex* wearer = avatar.Get();
    const bool mount = info && static_cast<AvatarCell_AttachType>(info->attachType) == AvatarCell_AttachType::main;
    for (AvatarCellPart& part : dicPart) {
        if (SceneObject* object = part.object.Get()) object->SetActive(false);
        if (SkeletonMovie* movie = part.movie.Get()) movie->sceneObject().SetActive(false);
        if (EffectThing* effect = part.effect.Get()) effect->Stop();
        // The body has to go back to the root before the mount is parked below; as a child of the
        // mount's bone it would be carried off to the parking root with it.
        if (mount && wearer) {
            SkeletonMovie* body = wearer->curAvatarMain();
            SceneObject* root = wearer->objRoot.Get();
            if (body && root) BattleTools::SetTransformParent(&body->transform(), &root->transform(), true);
        }
        if (SceneObject* partObject = part.sceneObject()) {
            // Parts are parked and not destroyed, since isCreated stays true and the next Show
            // uses the same ones again.
            BattleTools::SetTransformParent(&partObject->transform(), &AvatarControl::tmpRoot(), true);
        }
    }
    ChangeBodyAct(true);
}

void AvatarCell::ChangeBodyAct(bool isReset) {
    AvatarControlComplex* wearer = avatar.Get();
    // A cell that replaces no actions leaves here, so showing or hiding it does not wipe the
    // replacements that another cell has set.
    if (!info || !wearer || (info->body_Stand.empty() && info->body_move.empty())) return;
    Map<std::string, std::string>& acts = *wearer->dicReplaceAct;
    // The table belongs to the wearer and holds the replacements of one cell at a time: showing a
    // second cell that has some drops those of the first.
    acts.Clear();
    if (!isReset) {
        if (!info->body_Stand.empty()) {
            // With body_Stand set to "Sit", all three standing actions map to "Sit", while the
            // running ones stay as they are unless body_move is set too.
            for (const char* act : {"Stand", "Stand_Idle", "Stand_Idle_UI"}) acts.Set(act, info->body_Stand);
        }
        if (!info->body_move.empty()) {
            for (const char* act : {"Run", "Run_Idle"}) acts.Set(act, info->body_move);
        }
    }
    // Played again, so the replacement takes effect (or is undone) at once.
    if (std::string current = wearer->curAnimationName(); !current.empty()) wearer->Play(current, {}, 0);
}

void AvatarCell::SetEffectColor(Color c) {
    for (const AvatarCellPart& part : dicPart) {
        // Only effects take the colour; copied objects and movies are passed over.
        if (EffectThing* effect = part.effect.Get()) {
            if (EffectMaterial* material = effect->GetEffectMaterial(true)) material->SetColor(c);
        }
    }
}

void AvatarCell::Dispose() {
    fnLoaded.Clear();
    // A movie that finishes loading later sees this flag in its handler and leaves the cell and
    // the wearer alone.
    isDestroy = true;
    // The renderers leave the wearer's material state before the parts that carry them are
    // destroyed.
    if (AvatarControlComplex* wearer = avatar.Get()) wearer->avatarMaterial->RemoveItems(listRenderContainer);
    DestroyParts();
}

// A display cell.

void AvatarCellDisplay::Load() {
    if (isLoading) return;
    isLoading = true;
    LoadComplete();
}

void AvatarCellDisplay::LoadComplete() {
    // Shown before the report, so a handler of fnLoaded finds the parts already made and awake.
    Show();
    fnLoaded(this);
}

void AvatarCellDisplay::CreateAll() {
    if (isCreated) return;
    isCreated = true;
    if (!info) return;
    SceneObject* last = nullptr;
    if (!info->resUrl.empty() && !info->thingList.empty()) {
        Prefab* templateAsset = CachedTemplate(info->resUrl);
        const auto kind = static_cast<AvatarCell_ObjType>(info->type);
        bool first = true;
        for (const AvatarCell_Thing& thing : info->thingList) {
            // Unlike a worn cell, a complex record is copied whole and only once, for its first
            // thing: three names give one part here, not three, because the whole template already
            // contains its children.
            const bool copies = kind == AvatarCell_ObjType::normal || (kind == AvatarCell_ObjType::complex && first);
            first = false;
            if (copies && templateAsset) {
                last = AddCopiedPart(*templateAsset, nullptr, thing.bindInfo, false);
            } else if (kind == AvatarCell_ObjType::skinMovie) {
                SkeletonMovie* movie = SkeletonMovie::Create(info->resUrl, info->aniId);
                movie->sceneObject().SetName("SkeletonMovie_Cell");
                movie->isAutoCreate = true;
                dicPart.push_back({{}, Handle<SkeletonMovie>(movie), {}, thing.bindInfo});
                if (!mainObj.Get()) mainObj = Handle<SceneObject>(&movie->sceneObject());
                skeletonMovie = Handle<SkeletonMovie>(movie);
                last = &movie->sceneObject();
                movie->Load();
            }
        }
    }
    // Just the part made last gets a render container, which is why AddCopiedPart is told above
    // not to collect any.
    if (last) listRenderContainer.push_back(Handle<ARenderContainer>(&UITools::GetOrCreateComponent<ARenderContainer>(*last)));
    CreateEffects();
}

// There is no test for being visible already, so each call wakes the parts again with the current
// action and binds the effects anew.
void AvatarCellDisplay::Show() {
    CreateAll();
    for (AvatarCellPart& part : dicPart) {
        WakePart(part, curAniName);
        // Only effects are bound; copied objects stay where they were made, as there is no wearer
        // to attach them to.
        if (!part.effect.Get() || !mainObj.Get()) continue;
        Transform* bone = BindEffectToMain(part);
        SceneObject& effectObject = part.effect.Get()->sceneObject();
        if (bone->layer() != effectObject.layer()) UITools::SetAllLayerCheck(effectObject.transform(), bone->layer());
    }
}

void AvatarCellDisplay::Ani_Play(const std::string& name) {
    // Kept even when no movie exists yet: Show hands it to WakePart, so a name set before loading
    // is the action the part starts with, or Stand if the part lacks it.
    curAniName = name;
    AvatarCellBase::Ani_Play(name);
}

void AvatarCellDisplay::Dispose() {
    fnLoaded.Clear();
    isDestroy = true;
    DestroyParts();
}

}  // namespace mavo
