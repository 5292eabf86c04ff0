#pragma once
// Equipment cells: one piece of equipment shown on a complex avatar (`AvatarCell`) or alone
// in a UI preview (`AvatarCellDisplay`). A cell is described by one `AvatarCellInfo`, found
// by its equipment display id when the cell is made. From it the cell builds its parts
// (copies of a template from the loader's cache, or animated models), binds each part to a
// bone of the avatar's body (a mount carries the body instead), attaches looping effects to
// bones, may replace the body's stand and run actions, and adds its renderers to the
// avatar's material state.

#include <string>
#include <variant>
#include <vector>

#include "character/avatar_material.h"
#include "effects/bind_info.h"
#include "effects/effect_thing.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AvatarControlComplex;
class LuaTableRef;
class Prefab;
class SceneObject;
class SkeletonMovie;
class Transform;

/// The slot of a cell; a complex avatar wears one cell per type. Each value is a bit of the
/// hidden-cell mask.
class AvatarCellType {
public:
    static constexpr int mounts = 1;
    static constexpr int wing = 2;
    static constexpr int weapon = 3;
    static constexpr int body = 6;  // never worn as a cell
    static constexpr int hair = 10;
    static constexpr int hat = 28;
    static constexpr int face = 29;
    static constexpr int title = 30;
};

/// How parts are made.
enum class AvatarCell_ObjType : int32_t { normal = 0, skinMovie = 1, skinMesh = 2, complex = 3 };
/// How parts are bound.
enum class AvatarCell_AttachType : int32_t { append = 0, main = 1, skinMesh = 2 };

struct AvatarCell_Thing {
    std::string name;
    BindInfo bindInfo;
};

struct AvatarCell_Effect {
    BindInfo bindInfo;
    std::string resUrl;
    std::string imgId;
};

/// The record of one equipment display.
class AvatarCellInfo final : public Object {
public:
    /// The scripts' table of equipment displays, one row per display id.
    static constexpr const char* kTable = "equipDisplay";

    Ref<List<std::string>> allUrl = Make<List<std::string>>();
    std::string resUrl;
    std::string modelId;
    std::string aniId;
    std::vector<AvatarCell_Thing> thingList;
    std::vector<AvatarCell_Effect> effectList;
    Ref<List<float>> interfaceposition = Make<List<float>>();
    int32_t type = 0;
    int32_t attachType = 0;
    float headY = 0;
    std::string body_Stand;
    std::string body_move;
    bool hideWing = false;
    bool hideWeapon = false;
    bool needAdaptGround = false;

    /// The display's row of the scripts' table, read once; null when there is none.
    static Ref<AvatarCellInfo> Find(int equipId);
    /// Reads a row: texts, numbers, {x, y, z} vectors and lists of parts and effects.
    static Ref<AvatarCellInfo> FromTable(const LuaTableRef& row);
};

/// A part of a cell: a copied object, an animated model or an effect.
struct AvatarCellPart {
    Handle<SceneObject> object;      // a copy of the template
    Handle<SkeletonMovie> movie;     // an animated model
    EffectUse effect;                // a looping effect; this use only, as a bulk recovery may reuse it
    BindInfo bindInfo;

    SceneObject* sceneObject() const;
};

/// What both kinds of cells share: the record, the parts and their building.
class AvatarCellBase : public Object {
public:
    AvatarCellBase(int type, int equipId);

    int32_t type = 0;
    int32_t equipId = 0;
    Ref<AvatarCellInfo> info;
    Handle<SkeletonMovie> skeletonMovie;
    Handle<SceneObject> mainObj;
    std::vector<Handle<ARenderContainer>> listRenderContainer;
    /// The parts in insertion order.
    std::vector<AvatarCellPart> dicPart;
    bool isLoading = false;
    bool isCreated = false;
    bool isDestroy = false;

    void Ani_Play(const std::string& name);
    /// `fadeLength` is a fraction of the current state's length.
    void Ani_CrossFade(const std::string& name, float fadeLength);
    const std::string& resUrl() const;

protected:
    /// Makes the effects of the record, each looping, as parts.
    void CreateEffects();
    /// Binds an effect to the descendant of `mainObj` named by its bone, else to `mainObj`.
    Transform* BindEffectToMain(AvatarCellPart& part);
    /// Wakes a part; an animated part plays `action` when it has that state, else "Stand".
    void WakePart(AvatarCellPart& part, const std::string& action);
    /// A copy of the template (or of its child of that name) as a part, parked under the
    /// avatar cache root, with its renderer set when asked.
    SceneObject* AddCopiedPart(const Prefab& templateAsset, const std::string* childName, const BindInfo& bindInfo,
                               bool collectRenderers);
    void DestroyParts();
};

/// A cell worn by a complex avatar.
class AvatarCell final : public AvatarCellBase {
public:
    AvatarCell(int type, int equipId) : AvatarCellBase(type, equipId) {}

    Handle<AvatarControlComplex> avatar;
    Callback<void(AvatarCell*)> fnLoaded;
    bool isLoaded = false;
    bool isVisble = false;
    // Slots of the record's shape that nothing fills.
    Handle<Object> skinnedRender;
    Handle<SceneObject> cellObj;

    void Load();
    void OnLoadComplete();
    /// The items a display needs loaded first; none.
    static Ref<List<std::string>> GetLoadList(int equipId) { return {}; }
    void CreateAll();
    void Show();
    void Hide();
    void ChangeBodyAct(bool isReset);
    void SetEffectColor(Color c);
    void Dispose();

private:
    void BindPart(AvatarCellPart& part);
};

/// A cell shown alone in a UI preview.
class AvatarCellDisplay final : public AvatarCellBase {
public:
    AvatarCellDisplay(int type, int equipId) : AvatarCellBase(type, equipId) {}

    Callback<void(AvatarCellDisplay*)> fnLoaded;
    std::string curAniName;

    void Load();
    void LoadComplete();
    void CreateAll();
    void Show();
    void Ani_Play(const std::string& name);
    void Dispose();
};

}  // namespace mavo
