/*
 * Turns a row of cards through the places they held at set-up, driven by drags, direct calls and a
 * release timer. InitCircleDragManager records places and scales; afterwards Slot works out from
 * curSelectIndex where a card belongs, and tweens carry it there. OnDrag feeds dragOffset into
 * Preview or Snap, OnDragEnd hands over to HandleRelease after a delay, and Snap and SpringBack
 * raise the lock that Update lowers. The scales have to be given before the cards, because they
 * are copied while the slots are built.
 */
#include "ui/circle_drag_manager.h"

#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_tweener.h"

namespace mavo {

namespace {

constexpr float kMoveTime = 0.3f;

SceneObject* ChildNamed(SceneObject* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* child = parent->transform().Find(name);
    return child ? &child->sceneObject() : nullptr;
}

}  // namespace

// Runs again from SetGoDrag, so the three handlers are emptied before they are added; otherwise a
// repeated call on the same object would handle a drag twice.
void CircleDragManager::OnCreate() {
    SceneObject* target = GoDrag.Get();
    if (!target) return;
    UIEventListener& listener = UIEventListener::Get(*target);
    listener.onDrag = nullptr;
    listener.onDrag.Add(this, &CircleDragManager::OnDrag);
    listener.onDragEnd = nullptr;
    listener.onDragEnd.Add(this, &CircleDragManager::OnDragEnd);
    listener.onDragStart = nullptr;
    listener.onDragStart.Add(this, &CircleDragManager::OnDragStart);
}

void CircleDragManager::SetGoDrag(SceneObject* value) {
    GoDrag = value;
    OnCreate();
}

// Wraps to an end of the ring, not by modulo: with 5 cards, 5 and 7 both give 0, and -1 and -3
// both give 4. No card moves until Snap runs.
void CircleDragManager::SetCurSelectIndex(int32_t value) {
    const int n = count();
    if (value > n - 1) value = 0;
    if (value < 0) value = n - 1;
    curSelectIndex = value;
}

void CircleDragManager::SetCurSelectNextIndex(int32_t value) {
    const int n = count();
    if (value > n - 1) value = 0;
    if (value < 0) value += n;
    curSelectNextIndex = value;
}

// The C++ remainder keeps the sign of the dividend, hence the added count: with 5 cards, card 0
// under selection 2 gives -2, then 3. The count is the divisor, so the ring must not be empty. The
// result also overwrites curSelectNextIndex, which therefore reflects the last card looked up.
int CircleDragManager::Slot(int i, int selection) {
    SetCurSelectNextIndex(((i - selection) % count() + count()) % count());
    return curSelectNextIndex;
}

void CircleDragManager::InitCircleDragManagerData(const LuaTableRef& luaTabel) {
    if (!luaTabel) return;
    const LuaTableRef scales = luaTabel.GetAt<LuaTableRef>(1);
    std::vector<float> given;
    for (int k = 1; scales && k <= scales.Length(); ++k) given.push_back(scales.GetAt<float>(k));
    arryScale.insert(arryScale.begin(), given.begin(), given.end());
    (void)luaTabel.GetAt<LuaRef>(2);  // handed over by the scripts and not used
}

// The cards must already stand in their ring layout, since their current places become the slots.
// The card, panel, widget and slot lists grow together so that one position addresses the same
// card in all of them; a missing panel is kept as a null entry for that reason.
void CircleDragManager::InitCircleDragManager(const LuaTableRef& luaTabel, int selectIndex) {
    effectTransDic.clear();
    for (int k = 1; luaTabel && k <= luaTabel.Length(); ++k) {
        SceneObject* card = luaTabel.GetAt<SceneObject*>(k);
        if (!card) continue;
        const int index = k - 1;
        CircleDragData data;
        data.index = index;
        // With 3 scales given, the fourth card falls back to full size.
        data.defaultScaleValue = index < static_cast<int>(arryScale.size()) ? arryScale[index] : 1.0f;
        data.defaultPos = card->transform().localPosition();
        dragDataList.push_back(data);
        goList.emplace_back(card);
        SceneObject* panel = ChildNamed(card, "panel");
        goChildList.emplace_back(panel);
        goWidgetList.emplace_back(card->GetComponent<UIWidget>());
        if (SceneObject* effect = ChildNamed(panel, "effect"); effect && !effectTransDic.count(index))
            effectTransDic[index] = &effect->transform();
    }
    if (goList.empty()) return;
    SetCurSelectIndex(selectIndex);
    Snap(false);
}

UISprite* CircleDragManager::PanelSprite(int i) const {
    SceneObject* panel = goChildList[static_cast<size_t>(i)].Get();
    return panel ? panel->GetComponent<UISprite>() : nullptr;
}

void CircleDragManager::OnDragStart(SceneObject*) { currentTime = 0; }

// Offsets add up until slidingDistanve is reached. With the default 80, a total of -20 previews a
// quarter of the turn to the next card, and -80 snaps there and restarts from zero. Movement
// during the lock is dropped, not saved up.
void CircleDragManager::OnDrag(SceneObject*, Vector2 delta) {
    if (beginChangeNextPos || goList.empty()) return;
    beginChangePos = true;
    dragOffset = dragOffset + delta;
    const float x = dragOffset.x, distance = slidingDistanve;
    if (x < 0) {
        const float m = std::max(x, -distance);
        if (distance + m <= 0) {
            dragOffset = Vector2();
            SetCurSelectIndex(curSelectIndex + 1);
            Snap(true);
        } else {
            Preview(true, std::fabs(m) / distance);
        }
    } else if (x > 0) {
        const float m = std::min(x, distance);
        if (m >= distance) {
            dragOffset = Vector2();
            SetCurSelectIndex(curSelectIndex - 1);
            Snap(false);
        } else {
            Preview(false, m / distance);
        }
    }
}

void CircleDragManager::OnDragEnd(SceneObject*) {
    CancelRelease();
    if (!GameVars::tickUtils) {
        HandleRelease();
        return;
    }
    // The timer may outlive the component, so the callback holds a handle and checks it.
    Handle<CircleDragManager> self(this);
    delayKey = GameVars::tickUtils->SetTimeOut(changePosTime, [self](const Value&) {
        if (CircleDragManager* manager = self.Get()) manager->HandleRelease();
    });
}

void CircleDragManager::CancelRelease() {
    if (delayKey != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(delayKey);
    delayKey = 0;
}

// The key is cleared first because the timer has already fired. With a distance of 80, an offset
// of 41 selects the previous card, while exactly 40 springs back. A snap during the drag has
// zeroed the offset, so the release then tweens to the same slots.
void CircleDragManager::HandleRelease() {
    delayKey = 0;
    beginChangePos = false;
    if (goList.empty()) return;
    const float x = dragOffset.x, half = slidingDistanve / 2;
    if (x > half) {
        SetCurSelectIndex(curSelectIndex - 1);
        Snap(false);
    } else if (x < -half) {
        SetCurSelectIndex(curSelectIndex + 1);
        Snap(true);
    } else {
        SpringBack();
    }
    dragOffset = Vector2();
}

// Place and scale lie between the two slots by the fraction: from scale 1.0 to 0.6 at 0.25 gives
// 0.9. The selection stays unchanged, so SpringBack can still return the cards.
void CircleDragManager::Preview(bool leftwards, float fraction) {
    const int n = count(), s = curSelectIndex;
    const int before = s == 0 ? n - 1 : s - 1;
    for (int i = 0; i < n; ++i) {
        SceneObject* card = goList[static_cast<size_t>(i)].Get();
        if (!card) continue;
        const CircleDragData& from = dragDataList[static_cast<size_t>(Slot(i, s))];
        const CircleDragData& to = dragDataList[static_cast<size_t>(Slot(i, leftwards ? s + 1 : s - 1))];
        TweenPosition::Begin(*card, kMoveTime, from.defaultPos + (to.defaultPos - from.defaultPos) * fraction);
        if (SceneObject* panel = goChildList[static_cast<size_t>(i)].Get()) {
            const float scale = from.defaultScaleValue + (to.defaultScaleValue - from.defaultScaleValue) * fraction;
            TweenScale::Begin(*panel, kMoveTime, Vector3::one() * scale);
        }
        // The two cards that may cross the ring hide while it turns.
        if (i == s || i == before)
            if (UISprite* sprite = PanelSprite(i)) sprite->SetAlpha(0);
    }
}

// Card i tweens to its slot under the current selection, its panel to the slot's scale.
TweenPosition& CircleDragManager::MoveToSlot(int i, SceneObject& card) {
    const CircleDragData& slot = dragDataList[static_cast<size_t>(Slot(i, curSelectIndex))];
    TweenPosition& move = TweenPosition::Begin(card, kMoveTime, slot.defaultPos);
    // A show callback left by an interrupted move must not fire on this one; callers add theirs
    // afterwards.
    move.onFinished->Clear();
    if (SceneObject* panel = goChildList[static_cast<size_t>(i)].Get())
        TweenScale::Begin(*panel, kMoveTime, Vector3::one() * slot.defaultScaleValue);
    return move;
}

void CircleDragManager::Snap(bool leftwards) {
    beginChangeNextPos = true;
    currentNextTime = 0;
    const int n = count(), s = curSelectIndex;
    // The crossing card passes between the first and last slot. With 5 cards and new selection 2,
    // a left turn takes card 1 from slot 0 to 4, and a right turn takes card 2 from slot 4 to 0.
    const int crossing = leftwards ? (s == 0 ? n - 1 : s - 1) : s;
    for (int i = 0; i < n; ++i) {
        SceneObject* card = goList[static_cast<size_t>(i)].Get();
        if (!card) continue;
        TweenPosition& move = MoveToSlot(i, *card);
        SceneObject* panel = goChildList[static_cast<size_t>(i)].Get();

        const bool highlighted = i - s == n / 2 || s - i == n / 2;
        auto it = effectTransDic.find(i);
        if (it != effectTransDic.end() && it->second) it->second->sceneObject().SetActive(highlighted);
        if (SceneObject* black = ChildNamed(panel, "bgBlack")) black->SetActive(!highlighted);

        UISprite* sprite = PanelSprite(i);
        if (!sprite) continue;
        if (i == crossing) {
            sprite->SetAlpha(0);
            Handle<UISprite> shown(sprite);
            move.onFinished->Add([shown] {
                if (UISprite* s = shown.Get()) s->SetAlpha(1);
            }, true);
        } else if (sprite->alpha() <= 0) {
            // A card hidden by a preview or an earlier crossing has no show callback on its new
            // tween, so this fade brings it back.
            TweenAlpha& fade = TweenAlpha::Begin(sprite->sceneObject(), 0.01f, 1);
            fade.delay = 0.1f;
        }
    }
}

// The selection is left alone; a sprite hidden by the preview reappears when its card arrives.
void CircleDragManager::SpringBack() {
    beginChangeNextPos = true;
    currentNextTime = 0;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        SceneObject* card = goList[static_cast<size_t>(i)].Get();
        if (!card) continue;
        TweenPosition& move = MoveToSlot(i, *card);
        if (UISprite* sprite = PanelSprite(i); sprite && sprite->alpha() <= 0) {
            Handle<UISprite> shown(sprite);
            move.onFinished->Add([shown] {
                if (UISprite* s = shown.Get()) s->SetAlpha(1);
            }, true);
        }
    }
}

void CircleDragManager::DragSelectIndex(int selectIndex) {
    if (selectIndex == curSelectIndex || goList.empty()) return;
    SetCurSelectIndex(selectIndex);
    Snap(true);
}

void CircleDragManager::DragLeft() {
    if (goList.empty()) return;
    SetCurSelectIndex(curSelectIndex + 1);
    Snap(true);
}

void CircleDragManager::DragRight() {
    if (goList.empty()) return;
    SetCurSelectIndex(curSelectIndex - 1);
    Snap(false);
}

void CircleDragManager::OnClearCircleDragManagerData() {
    CancelRelease();
    effectTransDic.clear();
}

// The lock lasts for changeNextPosTime, which is separate from the tween length kMoveTime:
// changing one leaves the other as it was.
void CircleDragManager::Update() {
    if (!beginChangeNextPos) return;
    currentNextTime += Time::deltaTime();
    if (currentNextTime > changeNextPosTime) beginChangeNextPos = false;
}

void CircleDragManager::OnDestroy() { CancelRelease(); }

}  // namespace mavo
