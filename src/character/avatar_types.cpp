/*
 * Describes the avatar classes to the type registry, which makes the listed members available by
 * name to scripts and templates. RegisterAvatarTypes is the entry point and runs one helper per
 * group: models, materials, controls and cells. Most members are bound directly; small lambdas
 * step in where a script value needs converting, such as nil, a list or a shared reference.
 * AnimationIdOf does that conversion for both places that take an animation id.
 */
#include "character/avatar_types.h"

#include "battle/shadow_thing.h"
#include "character/animation_data.h"
#include "character/avatar_cell.h"
#include "character/avatar_control_complex.h"
#include "character/avatar_control_lite.h"
#include "character/avatar_model_view.h"
#include "character/skeleton_movie.h"
#include "effects/effect_logic.h"
#include "platform/animation/animator.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// An animation id from a script: nil is no id at all, which differs from an empty one.
std::optional<std::string> AnimationIdOf(const Value& value) {
    // The test has to come before the conversion to text, which would lose the difference: nil
    // gives an empty optional, while an empty string gives an optional that holds a string.
    if (value.IsNull()) return std::nullopt;
    return value.ToString();
}

void RegisterModelTypes(Types& types) {
    // The braces after a method hold the values used for trailing arguments that a script leaves
    // out; AddClips has one such argument.
    types.Class<AnimationData, Asset>("AnimationData")
        .Constructor<>()
        .Field("animatorControllers", &AnimationData::animatorControllers)
        .Field("isInit", &AnimationData::isInit)
        .Method("Init", &AnimationData::Init)
        .Method("GetClips", &AnimationData::GetClips)
        .Method("AddClips", &AnimationData::AddClips, {Value(std::string())});
    // Only the two inputs are open to scripts and templates; the nodes come from OnCreate, which
    // calls Build. Both should be set before that: once Build has run with a model, a changed
    // `model` or `shader` no longer alters the objects already made.
    types.Class<AvatarModelView, Component>("AvatarModelView")
        .Constructor<>()
        .Field("model", &AvatarModelView::model)
        .Field("shader", &AvatarModelView::shader);
    // Models are driven by the avatar controls, not by the scripts.
    types.Class<SkeletonMovie, Behaviour>("SkeletonMovie");
    // Registered through Value rather than Class, unlike the types around it. Scripts can go
    // through the bit methods or take `value` as a whole.
    types.Value<BitBoolMap>("BitBoolMap")
        .Constructor<>()
        .Field("value", &BitBoolMap::value)
        .Method("SetBitValue", &BitBoolMap::SetBitValue)
        .Method("GetBitValue", &BitBoolMap::GetBitValue)
        .Method("ToString", &BitBoolMap::ToString);
}

void RegisterMaterialTypes(Types& types) {
    // `count` has a getter and no setter, and is worked out from `items` at each read; the list
    // itself is not exposed. The plus sign before a lambda turns it into a plain function pointer,
    // which works only while the lambda captures nothing.
    types.Class<ARenderContainer, Component>("ARenderContainer")
        .Constructor<>()
        .Method("ColloctAll", &ARenderContainer::ColloctAll)
        .Property("count", +[](const ARenderContainer& c) { return static_cast<int>(c.items.size()); });
    types.Class<AvatarBindShadowPos, Behaviour>("AvatarBindShadowPos")
        .Constructor<>()
        .Field("bindTransform", &AvatarBindShadowPos::bindTransform)
        .Field("setMats", &AvatarBindShadowPos::setMats);
    // AddRenderQ is overloaded, so each registration needs its cast to say which version is meant;
    // the bare member name would be ambiguous. `color` and `startRenderQ` are readable only, and
    // changes go through SetColor and SetStartRenderQ, whereas `lodLevel` can be assigned and
    // passes through SetLodLevel. Assigning `helpBlock` wraps the raw pointer in a Ref, so the
    // material holds its own reference to the block.
    types.Class<AvatarMaterial>("AvatarMaterial")
        .Constructor<>()
        .Method("AddItem", &AvatarMaterial::AddItem)
        .Method("RemoveItem", &AvatarMaterial::RemoveItem)
        .Method("AddItems", +[](AvatarMaterial& m, List<Handle<ARenderContainer>>* list) {
            // The script's list object is unwrapped to the plain items that AddItems takes. A null
            // list makes the call do nothing.
            if (list) m.AddItems(list->items);
        })
        .Method("RemoveItems", +[](AvatarMaterial& m, List<Handle<ARenderContainer>>* list) {
            // Handled as in AddItems: a null list removes nothing.
            if (list) m.RemoveItems(list->items);
        })
        .Method("SetColor", &AvatarMaterial::SetColor)
        .Method("SetStartRenderQ", &AvatarMaterial::SetStartRenderQ)
        .Method("AddRenderQ", static_cast<void (AvatarMaterial::*)(int32_t)>(&AvatarMaterial::AddRenderQ))
        .Method("AddRenderQ",
                static_cast<void (AvatarMaterial::*)(ARenderContainer*, int32_t)>(&AvatarMaterial::AddRenderQ))
        .Method("SetKeyword", &AvatarMaterial::SetKeyword)
        .Property("lodLevel", &AvatarMaterial::lodLevel, &AvatarMaterial::SetLodLevel)
        .Property("color", &AvatarMaterial::color)
        .Property("startRenderQ", &AvatarMaterial::startRenderQ)
        .Method("UpdateItemColor", &AvatarMaterial::UpdateItemColor)
        .Method("UpdateRenderQ", &AvatarMaterial::UpdateRenderQ)
        .Method("UpdateKeyword", &AvatarMaterial::UpdateKeyword)
        .Method("UpdateLodLevel", &AvatarMaterial::UpdateLodLevel)
        .Method("UpdateShadowH", &AvatarMaterial::UpdateShadowH)
        .Method("UpdateModelYOff", &AvatarMaterial::UpdateModelYOff)
        .Method("UpdateMipMaps", &AvatarMaterial::UpdateMipMaps)
        .Method("AddAvatarCell", &AvatarMaterial::AddAvatarCell)
        .Method("RemoveAvatarCell", &AvatarMaterial::RemoveAvatarCell)
        .StaticProperty("alphaShader", +[] { return AvatarMaterial::alphaShader.Get(); },
                        +[](Shader* s) { AvatarMaterial::SetAlphaShader(s); })
        .Property("helpBlock", +[](const AvatarMaterial& m) { return m.helpBlock.Get(); },
                  +[](AvatarMaterial& m, MaterialPropertyBlock* b) { m.helpBlock = Ref<MaterialPropertyBlock>(b); });
}

void RegisterControlTypes(Types& types) {
    using PlayEndFn = AvatarControl::PlayEndFn;
    // No constructor is registered for this base, so scripts obtain a control through the static
    // Create or construct one of the two derived types below. Play may be called with the name
    // alone: the callback is then nil and the time 0. SetAvatarCellVisible is registered once for
    // each overload, with and without the bool. The properties at the end have getters only, while
    // the fields before them can also be assigned.
    types.Class<AvatarControl>("AvatarControl")
        .Static("Create", &AvatarControl::Create)
        .StaticProperty("tmpRoot", +[] { return &AvatarControl::tmpRoot(); })
        .Method("UpdateOffYFly", &AvatarControl::UpdateOffYFly)
        .Method("UpdateBodyRender", &AvatarControl::UpdateBodyRender)
        .Method("GetAnimationClip", &AvatarControl::GetAnimationClip)
        .Method("GetAnimationTime", &AvatarControl::GetAnimationTime)
        .Method("GetNormalizedTime", &AvatarControl::GetNormalizedTime)
        .Method("PlayWithCheck", &AvatarControl::PlayWithCheck)
        .Method("Dispose", &AvatarControl::Dispose)
        .Method("Play", +[](AvatarControl& c, const std::string& name, PlayEndFn fn, float t) { c.Play(name, fn, t); },
                {Value(), Value(0.0f)})
        .Method("SetAvatarCellVisible",
                static_cast<void (AvatarControl::*)(int, bool)>(&AvatarControl::SetAvatarCellVisible))
        .Method("SetAvatarCellVisible", static_cast<void (AvatarControl::*)(int)>(&AvatarControl::SetAvatarCellVisible))
        .Method("SetAvatarCell", &AvatarControl::SetAvatarCell)
        .Method("CreateMain",
                +[](AvatarControl& c, const std::string& url, const Value& animationId, int hair) {
                    // The id is taken as a Value rather than a string so that nil survives as far
                    // as AnimationIdOf. A call with only the url therefore passes an empty
                    // optional and hair 0.
                    c.CreateMain(url, AnimationIdOf(animationId), hair);
                },
                {Value(), Value(0)})
        .Method("CreateShadowThing", &AvatarControl::CreateShadowThing)
        .Method("FindBone", &AvatarControl::FindBone)
        .Method("CrossFade",
                +[](AvatarControl& c, const std::string& name, PlayEndFn fn, float fade, float t) {
                    // Only the last argument has a default here, so a script must give the
                    // callback and the fade, unlike in Play, where the callback can be left out.
                    // Leaving out the last one passes t as 0.
                    c.CrossFade(name, fn, fade, t);
                },
                {Value(0.0f)})
        .Method("PauseAction", &AvatarControl::PauseAction)
        .Method("ResumeAction", &AvatarControl::ResumeAction)
        .Method("SetAnimationSpeed", &AvatarControl::SetAnimationSpeed)
        .Field("effectLogic", &AvatarControl::effectLogic)
        .Field("objRoot", &AvatarControl::objRoot)
        .Field("avatarMaterial", &AvatarControl::avatarMaterial)
        .Field("bodyRenderC", &AvatarControl::bodyRenderC)
        .Property("mainAnimator", &AvatarControl::mainAnimator)
        .Property("curAnimationName", &AvatarControl::curAnimationName)
        .Property("animationSpeed", &AvatarControl::animationSpeed);
    // `avatarMain` is handed out as a plain pointer and cannot be assigned from a script.
    types.Class<AvatarControlLite, AvatarControl>("AvatarControlLite")
        .Constructor<>()
        .Property("avatarMain", +[](const AvatarControlLite& c) { return c.avatarMain.Get(); });
    // `animationClipsId` keeps nil intact in both directions: writing nil empties the optional,
    // and an empty optional reads back as nil. An id that was written comes back as its text,
    // since AnimationIdOf stores strings.
    types.Class<AvatarControlComplex, AvatarControl>("AvatarControlComplex")
        .Constructor<>()
        .Method("Stop", &AvatarControlComplex::Stop)
        .Method("ShowAllForFirst", &AvatarControlComplex::ShowAllForFirst)
        .Property("actEndCallback", +[](const AvatarControlComplex& c) { return c.actEndCallback(); })
        .Property("curAvatarMain", &AvatarControlComplex::curAvatarMain)
        .StaticProperty("helpsList", +[] { return AvatarControlComplex::helpsList().Get(); },
                        +[](List<Ref<AvatarCell>>* list) {
                            // Assigning nil puts a new empty list in place, so code that walks
                            // `helpsList` after an assignment from a script finds a list and not
                            // null.
                            AvatarControlComplex::helpsList() = list ? Ref<List<Ref<AvatarCell>>>(list)
                                                                     : Make<List<Ref<AvatarCell>>>();
                        })
        .Property("animationClipsId",
                  +[](const AvatarControlComplex& c) { return c.animationClipsId ? Value(*c.animationClipsId) : Value(); },
                  +[](AvatarControlComplex& c, const Value& id) { c.animationClipsId = AnimationIdOf(id); })
        .Field("dicReplaceAct", &AvatarControlComplex::dicReplaceAct);
}

void RegisterCellTypes(Types& types) {
    // A group of static fields with no instances. The addresses of the variables are registered,
    // not copies of their values, so the C++ side and the scripts refer to the same variables.
    types.Statics("AvatarCellType")
        .StaticField("mounts", &AvatarCellType::mounts)
        .StaticField("wing", &AvatarCellType::wing)
        .StaticField("weapon", &AvatarCellType::weapon)
        .StaticField("body", &AvatarCellType::body)
        .StaticField("hair", &AvatarCellType::hair)
        .StaticField("hat", &AvatarCellType::hat)
        .StaticField("face", &AvatarCellType::face)
        .StaticField("title", &AvatarCellType::title);
    // Cells are worn through the controls; the scripts see them only in `helpsList`.
    types.Class<AvatarCell>("AvatarCell");
}

}  // namespace

// Has to run after the effect classes are registered: AvatarControl exposes `effectLogic`, and
// none of the four helpers registers its type.
void RegisterAvatarTypes(Types& types) {
    RegisterModelTypes(types);
    RegisterMaterialTypes(types);
    // This helper registers AvatarControl ahead of the two classes derived from it; keep that
    // order when adding another control.
    RegisterControlTypes(types);
    RegisterCellTypes(types);
}

}  // namespace mavo
