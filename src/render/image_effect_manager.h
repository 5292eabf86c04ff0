#pragma once
// `ImageEffectManager`: on the main camera's object, one effect component per effect type,
// the global light colours and the bloom-with-HDR switch.

#include <typeindex>
#include <unordered_map>

#include "platform/engine/scene_object.h"
#include "platform/runtime/maths.h"
#include "render/base_image_effect.h"

namespace mavo {

class ImageEffectManager final : public Behaviour {
public:
    static constexpr const char* kHdrKeyword = "ON_HDR_KEY";

    /// The manager, added to the main camera's object (with its bloom off) when there is none.
    static ImageEffectManager* instance();
    static inline Handle<ImageEffectManager> instance_;

    void OnCreate() override;
    void OnDestroy() override;

    /// The effect of type T on this object, added and switched on the first time.
    template <class T>
    T* GetEffect() {
        auto key = std::type_index(typeid(T));
        auto it = dicAllEffect.find(key);
        if (it == dicAllEffect.end()) {
            T* effect = sceneObject().GetComponent<T>();
            if (!effect) effect = &sceneObject().AddComponent<T>();
            it = dicAllEffect.emplace(key, Handle<BaseImageEffect>(effect)).first;
            effect->SetActive(true);
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    void UpdateAmbienceLight(Color color);
    void UpdateCharacterLight(Color color);
    bool EnableBloomHDR(bool value);

    std::unordered_map<std::type_index, Handle<BaseImageEffect>> dicAllEffect;
};

}  // namespace mavo
