/*
 * Runs the three kinds of on-screen tips, each fed through `Show` with a positional array that
 * `TipBody` first brings to one list form. The scrolling strip drives itself: the end of one
 * scroll calls `ShowNext` for the next text. The pop tips are only queued by `Show`; `LateUpdate`
 * starts and retires them, keeping `m_listLabel` and `m_listTipHideTime` in step so that the first
 * labels are the ones in use, oldest first. The attribute tips have no queue: a new request stops
 * all rows and starts again. An empty array clears the strip and the pop tips.
 */
#include "ui/system_tips.h"

#include <stdexcept>

#include "core/app_facade.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_convert.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_label.h"
#include "platform/tween/tween_manager.h"
#include "ui/system_got_tip_item.h"
#include "ui/tip_center.h"

namespace mavo {

namespace {

/// The show data as the array it must be: a list from the host, or a script's array.
Ref<ListBase> TipBody(const Value& data) {
    // Callers must keep the returned reference for as long as they read from it, since a script's
    // array becomes a new list that nothing else owns.
    if (auto* list = data.As<ListBase>()) return Ref<ListBase>(list);
    if (auto* script = data.As<LuaValueObject>()) {
        lua_State* L = script->ref.State();
        if (L && script->ref.Push(L)) {
            // The guard is given the stack height from before the push, so the table is popped on
            // every way out, including an exception while an entry is converted.
            lua::StackGuard guard(L, lua::Top(L) - 1);
            if (lua::IsTable(L, -1)) {
                LuaTableRef table = LuaTableRef::FromStack(L, -1);
                auto values = Make<ValueList>();
                // Script arrays count from 1 and the list from 0, so script entry 1 becomes
                // `GetValue(0)`.
                for (int i = 1; i <= table.Length(); ++i) values->Add(table.GetAt<Value>(i));
                return values;
            }
        }
    }
    throw InvalidCastError("tip data is not an array: " + data.ToString());
}

/// The label items of the children of "gridTips", in child order, up to the first child without one.
template <class Item>
std::vector<Handle<Item>> GridItems(SceneObject& view) {
    // Handles are used because the items belong to the scene; a missing "gridTips" gives an empty
    // list.
    std::vector<Handle<Item>> items;
    SceneObject* grid = TipLinks::FindStored(view, "gridTips");
    if (!grid) return items;
    for (int i = 0; i < grid->transform().childCount(); ++i) {
        SceneObject* child = grid->transform().GetChild(i).SceneObjectOrNull();
        Item* item = child ? child->GetComponent<Item>() : nullptr;
        if (!item) break;
        items.emplace_back(item);
    }
    return items;
}

Color Hex(const char* text) {
    Color colour = Color::white();
    Color::TryParseHex(text, colour);
    return colour;
}

}  // namespace

// ---- SystemTip -----------------------------------------------------------------------

void SystemTip::ModuleAwake() {
    SetIsCache(true);
    m_goElementNode = TipLinks::FindStored(GetView(), "containerElementNode");
    if (SceneObject* node = TipLinks::FindStored(GetView(), "labTipNode"))
        m_labelTip = node->GetComponent<SystemGotTipItem>();
    // The strip must begin hidden, because `Show` takes an inactive strip to mean that nothing is
    // scrolling.
    if (m_goElementNode) m_goElementNode->SetActive(false);
    for (auto& queue : m_queueList) queue.clear();
}

void SystemTip::Show(const Value& data) {
    Ref<ListBase> list = TipBody(data);
    const ListBase& body = *list;
    if (body.Count() == 0) {
        // A scroll under way is not killed here; when it ends, `ShowNext` finds the queues empty
        // and hides the strip again.
        if (m_goElementNode) m_goElementNode->SetActive(false);
        for (auto& queue : m_queueList) queue.clear();
        return;
    }
    std::string text = body.GetValue(0).ToString();
    int64_t type = body.Count() > 1 ? body.GetValue(1).ToInt() : 0;
    // The range is checked on the 64-bit value, before it is used as an array index and before
    // anything is queued.
    if (type < 0 || type >= TYPE_COUNT)
        throw std::out_of_range("system tip type " + std::to_string(type) + " is outside 0 to 9");
    m_queueList[size_t(type)].push_back(std::move(text));
    // An idle strip starts at once. A busy one is interrupted only by a lower type: while type 3
    // scrolls, type 1 cuts in, but another 3 or a 5 waits for the end. The interrupted text has
    // already left its queue and does not resume.
    if (m_goElementNode && !m_goElementNode->activeInHierarchy()) {
        m_goElementNode->SetActive(true);
        ShowNext();
    } else if (type < lastTipType) {
        ShowNext();
    }
}

void SystemTip::ShowNext() {
    // An interrupting tip ends the old scroll, so that its end does not start another tip.
    if (scroll_) scroll_->Kill();
    scroll_ = nullptr;
    // Scanning from 0 on every call gives the lowest non-empty type; within one type the texts
    // keep their order of arrival.
    for (int type = 0; type < TYPE_COUNT; ++type) {
        auto& queue = m_queueList[size_t(type)];
        if (queue.empty()) continue;
        lastTipType = type;
        std::string text = std::move(queue.front());
        queue.pop_front();
        if (!m_labelTip) return;
        m_labelTip->SetContent(text);
        Transform& moving = m_labelTip->transform();
        // The width is read after `SetContent`, so that it belongs to the new text. A width of 200
        // starts the label at x = 560 and lets it scroll for 5.6 seconds to -350.
        float width = m_labelTip->label ? float(m_labelTip->label->width()) : 0;
        moving.SetLocalPosition(Vector3(labStartPos + width, -3, 0));
        scroll_ = TweenManager::LocalMoveX(moving, labEndPos, (labStartPos + width) / moveSpeed);
        scroll_->SetEase(Ease::Linear);
        Handle<SystemTip> self(this);
        // The callback holds a handle rather than the bare pointer, as the module may be gone when
        // the scroll ends. `scroll_` is cleared first so that `ShowNext` does not kill the tween
        // that has just completed.
        scroll_->OnComplete([self] {
            if (!self) return;
            self->scroll_ = nullptr;
            self->ShowNext();
        });
        return;
    }
    if (m_goElementNode) m_goElementNode->SetActive(false);
}

// ---- SystemGotTip --------------------------------------------------------------------

void SystemGotTip::ModuleAwake() {
    SetIsCache(true);
    m_listLabel = GridItems<SystemGotTipItem>(GetView());
    for (auto& item : m_listLabel) item->sceneObject().SetActive(false);
}

void SystemGotTip::Show(const Value& data) {
    Ref<ListBase> list = TipBody(data);
    const ListBase& body = *list;
    if (body.Count() == 0) {
        m_queTip.clear();
        for (auto& item : m_listLabel)
            if (item) item->sceneObject().SetActive(false);
        return;
    }
    TipData tip;
    // The number of entries tells the kinds apart: one is a text, two or more are an item's type
    // id and count. The position is set on the module itself as the request arrives, not when the
    // tip leaves the queue.
    if (body.Count() == 1) {
        tip.content = body.GetValue(0).ToString();
        transform().SetLocalPosition(Vector3(0, 0, 0));
    } else {
        tip.typeID = int32_t(body.GetValue(0).ToInt());
        tip.count = int32_t(body.GetValue(1).ToInt());
        transform().SetLocalPosition(Vector3(0, 224, 0));
    }
    m_queTip.push_back(std::move(tip));
}

void SystemGotTip::Fill(SystemGotTipItem& item, const TipData& tip) {
    // An item tip without a valid id is a text tip without text.
    if (tip.typeID > 0)
        item.SetItemContent(tip.typeID, tip.count);
    else
        item.SetContent(tip.content);
    item.SetStart();
}

void SystemGotTip::StartNext(float now) {
    TipData tip = std::move(m_queTip.front());
    m_queTip.pop_front();
    m_lastTipData = tip;
    // The number of hide times is the number of rows in use, so `m_listLabel[shown]` is the first
    // free label.
    size_t shown = m_listTipHideTime.size();
    if (shown == 0) {
        if (m_listLabel.empty()) return;
        m_listLabel[0]->sceneObject().SetActive(true);
        Fill(*m_listLabel[0], tip);
    } else if (shown >= m_listLabel.size()) {
        // With every label in use, the oldest gives up its remaining time. Its hide time and its
        // label must leave the front together, or later times would hide the wrong rows.
        m_listTipHideTime.pop_front();
        Handle<SystemGotTipItem> oldest = m_listLabel.front();
        m_listLabel.erase(m_listLabel.begin());
        m_listLabel.push_back(oldest);
        // The oldest label is hidden when the tips were cleared while their times ran on.
        oldest->sceneObject().SetActive(true);
        Fill(*oldest, tip);
    } else {
        m_listLabel[shown]->sceneObject().SetActive(true);
        Fill(*m_listLabel[shown], tip);
    }
    // Times are added in ascending order, so `LateUpdate` need only look at the front one.
    m_listTipHideTime.push_back(now + PER_TIP_LIFE_TIME);
    size_t count = m_listTipHideTime.size();
    // Each older row is told how many tips started after it. With three rows, index 0 gets 2 and
    // index 1 gets 1, while the newest is not moved.
    for (size_t i = 0; count >= 2 && i + 1 < count; ++i) {
        SystemGotTipItem& older = *m_listLabel[i];
        if (older.sceneObject().activeSelf()) older.ToIndex(int(count - 1 - i));
    }
    m_lastShowTipTime = now;
}

void SystemGotTip::LateUpdate() {
    float now = Time::realtimeSinceStartup();
    // At most one tip starts per frame, so a burst of requests is spread out by the stride.
    if (now - m_lastShowTipTime > PER_TIME_SHOW_TIME_STRIDE && !m_queTip.empty()) {
        // Without labels nothing can be shown, so the queue is drained rather than left to grow.
        if (m_listTipHideTime.empty() && m_listLabel.empty()) {
            m_queTip.pop_front();
            return;
        }
        StartNext(now);
    }
    // The retired label goes to the back of the list, where it becomes the last free one to be
    // reused.
    if (!m_listTipHideTime.empty() && now >= m_listTipHideTime.front()) {
        Handle<SystemGotTipItem> oldest = m_listLabel.front();
        oldest->sceneObject().SetActive(false);
        m_listTipHideTime.pop_front();
        m_listLabel.erase(m_listLabel.begin());
        m_listLabel.push_back(oldest);
    }
}

// ---- SystemAttrTip -------------------------------------------------------------------

void SystemAttrTipItem::SetContent(const std::string& text) {
    if (!label) return;
    label->SetText(text);
    // A minus sign anywhere wins over a plus, so "+5-3" gets the minus gradient; a text with
    // neither sign has its gradient turned off.
    bool minus = text.find('-') != std::string::npos;
    bool plus = !minus && text.find('+') != std::string::npos;
    label->applyGradient = minus || plus;
    if (minus) {
        label->gradientTop = Hex("#FF7A52");
        label->gradientBottom = Hex("#DD4C1F");
    } else if (plus) {
        label->gradientTop = Hex("#5FFF81");
        label->gradientBottom = Hex("#1DCD43");
    }
    label->SetColor(Color::white());
    label->MarkEffectsChanged();
}

void SystemAttrTipItem::Stop() {
    if (sequence) sequence->Kill();
    sequence = nullptr;
    sceneObject().SetActive(false);
}

void SystemAttrTipItem::SetStart(const Vector3& position) {
    // The old sequence is killed before the object is activated, so a hide callback run by that
    // kill cannot undo the activation below.
    if (sequence) sequence->Kill();
    hideAlphaTime = Time::time() + STAY_TIME;
    if (selfWidget) selfWidget->SetAlpha(1);
    transform().SetLocalPosition(position);
    sceneObject().SetActive(true);
    Handle<SystemAttrTipItem> self(this);
    auto hide = [self] {
        if (self) self->sceneObject().SetActive(false);
    };
    Ref<Tweener> rise = TweenManager::LocalMove(transform(), position + Vector3(0, RISING_DISTANCE, 0), RISING_TIME);
    rise->OnComplete(hide);
    rise->OnKill(hide);
    sequence = TweenManager::CreateSequence();
    sequence->AppendInterval(STAY_TIME);
    sequence->Append(*rise);
}

void SystemAttrTipItem::LateUpdate() {
    float now = Time::time();
    // A time of zero or less means the item has never been started.
    if (hideAlphaTime <= 0 || now < hideAlphaTime || !selfWidget) return;
    // With a rising time of 1.5, the fade is 0.5 after 0.75 seconds, which halves `maxAlpha`. A
    // rising time of zero would divide by zero, so it counts as fully faded.
    float fade = RISING_TIME > 0 ? (now - hideAlphaTime) / RISING_TIME : 1;
    selfWidget->SetAlpha(maxAlpha * (1 - std::clamp(fade, 0.0f, 1.0f)));
}

void SystemAttrTip::ModuleAwake() {
    SetIsCache(true);
    itemList = GridItems<SystemAttrTipItem>(GetView());
    for (auto& item : itemList) {
        item->sceneObject().SetActive(false);
        // These values replace the item's defaults and must be set before `SetStart` reads them. A
        // stay time of 0 makes the rise and the fade begin at once.
        item->STAY_TIME = TIP_STAY_TIME;
        item->RISING_TIME = TIP_RISING_TIME;
        item->RISING_DISTANCE = TIP_RISING_DISTANCE;
    }
}

void SystemAttrTip::Show(const Value& data) {
    Ref<ListBase> list = TipBody(data);
    const ListBase& body = *list;
    std::string text = body.Count() > 0 ? body.GetValue(0).ToString() : std::string();
    const Vector3* position = body.Count() > 1 ? body.GetValue(1).AsBoxed<Vector3>() : nullptr;
    // A missing second entry, or one that is not a vector, places the rows at the origin.
    offset = position ? *position : Vector3();
    std::vector<std::string> parts;
    size_t from = 0;
    // Empty parts are kept and take up a row: "a__b" gives "a", "" and "b".
    for (size_t at; (at = text.find('_', from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    for (auto& item : itemList)
        if (item) item->Stop();
    // Parts beyond the number of items are dropped. Rows go downwards, so with an offset y of 100
    // the first three start at 100, 65 and 30.
    for (size_t i = 0; i < parts.size() && i < itemList.size(); ++i) {
        itemList[i]->SetContent(parts[i]);
        itemList[i]->SetStart(Vector3(offset.x, offset.y + TIP_SPACE_Y * float(i), 0));
    }
}

}  // namespace mavo
