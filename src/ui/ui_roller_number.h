#pragma once
// `UIRollerNumber`: a slot-machine digit. A strip of digit copies scrolls under a clipping
// panel for a while and then gives way to a still digit showing the target number.

#include <map>
#include <string>

#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

class SceneObject;
class UIWrapContent;

class UIRollerNumber : public UIScrollView {
public:
    std::map<int32_t, Handle<SceneObject>> m_dicObj;
    Handle<UIWrapContent> m_wrapContent;
    /// The still digit, and the template of the strip's copies.
    Handle<SceneObject> m_prefab;
    /// Prefix of the digit sprite names ("": the number alone).
    std::string m_spriteName;
    int32_t m_startNumber = 0;
    int32_t m_endNumber = 9;
    float m_startTime = 0;
    float m_rollSpeed = 1;
    bool m_tweenSpeed = true;
    float m_currSpeed = 0;
    bool m_isRolling = false;
    float m_StopTime = 0;
    int32_t m_targetNum = 0;
    Vector3 m_deltaVec;
    int32_t m_iStartNumber = 0;

    void ScrollToNumber(int num, float useTime);
    void ScrollToNumber(int num, float useTime, float speed);
    void WaitScrollToNumber(float waitTime, int num, float useTime);
    void WaitScrollToNumber(float waitTime, int num, float useTime, float speed);
    void SetInitShow(int num);
    /// One drag step of the strip by `distV`.
    void Roller(Vector3 distV);
    /// Builds the strip again, dropping the copies of an earlier build.
    void ReInit();
    void TestRoller() { ScrollToNumber(5, 3); }
    bool isInit() const { return m_init; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool Build();
    bool CheckBuilt();
    void BeginRoll();
    void EndRoll();
    void ShowStrip(bool rolling);
    void OnUpdateItem(SceneObject* go, int index, int realIndex);
    void ShowNumber(SceneObject& digit, int num);
    bool m_init = false;
};

}  // namespace mavo
