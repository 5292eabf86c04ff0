#pragma once
// The material state of one avatar: renderer sets (one per model part: the body's view and
// each equipment part) that all get the same tint, render-queue order, shader keyword, level
// of detail and shader swap, also when they join later.
//
// The tint goes through one reused property block, so colouring creates no material copies;
// render queues use each renderer's own material instances; keywords and the shader swap
// change the shared materials. Every setter but the keyword returns early on no change.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "render/lod_material.h"

namespace mavo {

class Material;
class MaterialPropertyBlock;
class Renderer;
class Shader;

/// One renderer of a set and the base colour of its material, read at collection.
struct ARenderItem {
    Handle<Renderer> renderer;
    Color color{0, 0, 0, 0};
    bool hasMaterial = false;
    bool selfShadow = false;
};

/// The renderers under one model part's root, collected when the component is created.
class ARenderContainer final : public Component {
public:
    std::vector<ARenderItem> items;
    /// Scratch list of every collection, emptied after each.
    static inline std::vector<Renderer*> helpListRenderer;

    void OnCreate() override { ColloctAll(); }
    /// Collects again: every renderer below, inactive ones too, in hierarchy order.
    void ColloctAll();
};

class AvatarMaterial final : public Object {
public:
    static constexpr const char* kLitShader = "Game Pipeline/Lit";
    static constexpr const char* kLitTovinShader = "Game Pipeline/Lit - Tovin";

    Color _color{1, 1, 1, 1};
    Ref<List<Handle<ARenderContainer>>> dicItems = Make<List<Handle<ARenderContainer>>>();
    static inline Ref<Shader> alphaShader;
    Ref<MaterialPropertyBlock> helpBlock;
    int32_t _startRenderQ = 2501;
    std::string _keyword;
    bool _state = false;
    LODMaterial_Level _lodLevel = LODMaterial_Level::none;

    void AddItem(ARenderContainer* container);
    void RemoveItem(ARenderContainer* container);
    void AddItems(const std::vector<Handle<ARenderContainer>>& list);
    void RemoveItems(const std::vector<Handle<ARenderContainer>>& list);

    void SetColor(Color c);
    Color color() const { return _color; }
    void SetStartRenderQ(int32_t q);
    int32_t startRenderQ() const { return _startRenderQ; }
    void AddRenderQ(int32_t add);
    void SetKeyword(const std::string& keyword, bool state);
    LODMaterial_Level lodLevel() const { return _lodLevel; }
    void SetLodLevel(LODMaterial_Level level);

    // One set.
    void UpdateItemColor(ARenderContainer* container, Color c);
    void UpdateRenderQ(ARenderContainer* container);
    void AddRenderQ(ARenderContainer* container, int32_t add);
    void UpdateKeyword(ARenderContainer* container, const std::string& keyword, bool state);
    void UpdateLodLevel(ARenderContainer* container);
    void UpdateShadowH(ARenderContainer* container, float height);
    void UpdateModelYOff(ARenderContainer* container, float offset);
    void UpdateMipMaps(ARenderContainer* container, bool unMipMaps);
    void UpdateShader(ARenderContainer* container);

    /// Cells add their renderer sets through AddItems and RemoveItems; these do nothing.
    void AddAvatarCell(Object*) {}
    void RemoveAvatarCell(Object*) {}

    Shader* GetAlphaShader() const { return alphaShader.Get(); }
    static void SetAlphaShader(Shader* shader);

private:
    bool Contains(ARenderContainer* container) const;
    MaterialPropertyBlock& Block();
    void SetFloatWhereDeclared(ARenderContainer* container, const char* property, float value);
};

/// Feeds a transform's world position into the "_WorldPos" vector of the character-shadow
/// materials below it, every frame; removes itself where there are none.
class AvatarBindShadowPos final : public Behaviour {
public:
    static constexpr const char* kShadowShader = "Game Pipeline/Tovin/CharacterNormalShadow";

    Handle<Transform> bindTransform;
    Ref<List<Ref<Material>>> setMats = Make<List<Ref<Material>>>();
    int m_shaderProperty = 0;

    void OnStart() override;
    void Update() override;
};

}  // namespace mavo
