#pragma once
// Action event 21: darkens the fight behind a curtain in front of the fight camera (alpha
// 0.7), holds it, fades it back and hides it. The curtain object stays under the camera for
// later casts; a cut-off event hides it at once.

#include "battle/a_event_base.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Transform;
class TweenColor;

class AEvent_SceneCurtain final : public AEvent_Base {
public:
    static constexpr float kDarkAlpha = 0.7f;
    static constexpr int kRenderQueue = 2100;

    float alpha = 0;
    float startTransTime = 0;
    float endTransTime = 0;
    float lifeTime = 0;
    Handle<Transform> curtain;
    Handle<TweenColor> tweenColor;
    Color originColor{0, 0, 0, 0};
    Color changeColor;
    /// 1 fading in or shown, 2 fading out, 3 over.
    int step = 1;
    float countTime = 0;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;

    void CreateCurtain();
    void SetTweenColor(Color from, Color to, float duration);
    void ShowCurtain(bool show);
    void DestroyCurtain();
};

}  // namespace mavo
