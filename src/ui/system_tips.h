#pragma once
// The three tip modules. Each is a cached module: every request "opens" it again with the
// tip as its show data, and `Show` queues the tip.
//   `SystemTip`     one line scrolling across a strip; ten priority queues, 0 first.
//   `SystemGotTip`  pop tips stacked near the top, at most one start per 0.4 s of real time.
//   `SystemAttrTip` one rising, fading text per "_"-separated part, at a given point.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/runtime/maths.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"

namespace mavo {

class SceneObject;
class SystemGotTipItem;
class UILabel;
class UIWidget;

class SystemTip : public Module {
public:
    static constexpr int TYPE_COUNT = 10;

    std::array<std::deque<std::string>, TYPE_COUNT> m_queueList;
    int lastTipType = 0;
    Handle<SystemGotTipItem> m_labelTip;
    Handle<SceneObject> m_goElementNode;
    float labStartPos = 360;
    float labEndPos = -350;
    float moveSpeed = 100;

    void ModuleAwake() override;
    void Show(const Value& data) override;

private:
    void ShowNext();
    Ref<Tweener> scroll_;
};

class SystemGotTip : public Module {
public:
    static constexpr float PER_TIME_SHOW_TIME_STRIDE = 0.4f;
    static constexpr float PER_TIP_LIFE_TIME = 3;
    static constexpr float PER_TIP_ALPHA_HIDE_TIME = 1;

    struct TipData {
        std::string content;
        int32_t typeID = 0;
        int32_t count = 0;
    };

    std::deque<TipData> m_queTip;
    std::vector<Handle<SystemGotTipItem>> m_listLabel;
    std::deque<float> m_listTipHideTime;
    float m_lastShowTipTime = 0;
    TipData m_lastTipData;

    void ModuleAwake() override;
    void Show(const Value& data) override;
    void LateUpdate() override;

private:
    void Fill(SystemGotTipItem& item, const TipData& tip);
    void StartNext(float now);
};

class SystemAttrTipItem : public Behaviour {
public:
    Handle<UILabel> label;
    Handle<UIWidget> selfWidget;
    float STAY_TIME = 1;
    float RISING_TIME = 1;
    float RISING_DISTANCE = 50;
    float maxAlpha = 1;
    Ref<Sequence> sequence;
    float hideAlphaTime = 0;

    void SetContent(const std::string& text);
    void SetStart(const Vector3& position);
    void Stop();
    void LateUpdate() override;
};

class SystemAttrTip : public Module {
public:
    static constexpr float TIP_STAY_TIME = 0;
    static constexpr float TIP_RISING_TIME = 1.5f;
    static constexpr float TIP_RISING_DISTANCE = 50;
    static constexpr float TIP_SPACE_Y = -35;

    std::vector<Handle<SystemAttrTipItem>> itemList;
    Vector3 offset;

    void ModuleAwake() override;
    void Show(const Value& data) override;
};

}  // namespace mavo
