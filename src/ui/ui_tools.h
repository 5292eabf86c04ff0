#pragma once
// `UITools`: the small toolbox of the interface: the safe rectangle of the screen, panel
// depths, layers, parenting, screen points to local points and the modal mask template.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Camera;
class Transform;
class UIPanel;
class UIRoot;

class UITools {
public:
    /// The screen height in pixels when the toolbox was first used, unless the scripts set
    /// another reference height.
    static int screen_height();
    static void SetScreenHeight(int height);
    static inline int s_areaSize = 42;
    static inline std::vector<UIPanel*> zeroList;
    static inline std::vector<UIPanel*> helpList;

    /// The notch factor, decided once per installation and kept in the preferences.
    static float safeYParam();
    static float GetIPhoneArea();
    /// The safe rectangle in UI-root units; y is its distance below the top of the screen.
    static Rect GetSafeRect(const UIRoot& root, bool fullWidth);
    static Vector2 GetSaferRectXY();

    static void ChangeUIPanelDepth(UIPanel& panel, int depth);
    /// Moves every panel under `transform` to a new base depth keeping their offsets.
    static void ChangeDepth(Transform& transform, int depth);
    /// An instance of the built-in mask template "UI/UIMask" under `parent`.
    static SceneObject* LoadWinMask(SceneObject& parent);
    static std::array<Vector3, 4> GetScreenSides(SceneObject& object);
    static bool ScreenPointToWorldPointInTransform(Transform& transform, Vector2 screenPoint, Camera& camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInTransform(Transform& transform, Vector2 screenPoint, Camera& camera,
                                                   Vector3& localPoint);
    static std::string Vector3ToString(Vector3 vector);
    static void SetAllLayer(Transform& transform, int layer);
    static void SetAllLayerCheck(Transform& transform, int layer);
    static void SetParent(SceneObject& child, SceneObject& parent, bool reset);
    template <class T>
    static T& GetOrCreateComponent(SceneObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }
    /// Walking up from `transform`, the top-most component of type T; null when none.
    template <class T>
    static T* FindRoot(Transform& transform) {
        T* found = nullptr;
        for (Transform* t = &transform; t; t = t->parent())
            if (T* c = t->sceneObject().GetComponent<T>()) found = c;
        return found;
    }
    static void ResetTrueShader(SceneObject* object) {}

private:
    static inline int screenHeight_ = 0;  // 0 until first taken
};

}  // namespace mavo
