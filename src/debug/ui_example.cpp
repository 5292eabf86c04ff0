/*
 * Runs one setup method per widget kind, all called from Test when the component starts. The
 * label, the list, the tabs and the tree come from handles on the component; the other widgets are
 * looked up by object name below its transform. A missing widget skips its own step only, so a
 * partial scene still shows the rest. Handlers reach their widget through the static `current` of
 * its class or through a captured handle, and test it for null before use.
 */
#include "debug/ui_example.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/runtime/value.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_popup_list.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_toggle.h"
#include "ui/ui_click_helpers.h"
#include "ui/ui_drag_refresh.h"
#include "ui/ui_list_view.h"
#include "ui/ui_page_part.h"
#include "ui/ui_tab_panel.h"
#include "ui/ui_tree_view.h"

namespace mavo {

namespace {

// Depth first: a child's own name is tested before its subtree, and its whole subtree before the
// next sibling. With children A (holding an X) and X, a search for X returns the one inside A. The
// parent itself is not tested.
Transform* FindDescendant(const Transform& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.GetChild(i);
        if (child.sceneObject().name() == name) return &child;
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

// A bar's change log names the widget kind first, as the other widgets' logs do.
template <class Bar>
void LogBarChanges(Bar* bar, const char* kind) {
    // Named gives null for a missing widget, so callers can pass its result straight in.
    if (!bar) return;
    // The handler lives on after this call, so it keeps a handle and tests it on each change
    // instead of holding the raw pointer.
    Handle<Bar> self(bar);
    bar->onChange->Add([self, kind] {
        if (self) Log::Info(std::string(kind) + " onChange " + Value(self->value()).ToString());
    });
}

}  // namespace

template <class T>
T* UIExample::Named(const std::string& name) const {
    // Only the first object with the name counts: if it lacks a T the result is null, even when a
    // later namesake has one.
    Transform* found = FindDescendant(transform(), name);
    return found ? found->sceneObject().GetComponent<T>() : nullptr;
}

void UIExample::OnStart() {
    Test();
}

// A second call would append another 15 list entries, numbered on from `maxCount`, and add the
// change handlers again; only the drop-down list is emptied before it is filled.
void UIExample::Test() {
    ShowMultiLanguage();
    SetUpList();
    SetUpTabs();
    SetUpInput();
    SetUpBars();
    SetUpPager();
    SetUpComboBox();
    SetUpTree();
}

void UIExample::ShowMultiLanguage() {
    UIMultiLanguage::dic["key1"] = "多语言文本";
    // The label translates itself when it wakes, so it waits inactive in the view until the
    // text is in the table.
    if (UILabel* label = lblMultiLanguage.Get()) label->sceneObject().SetActive(true);
}

void UIExample::AppendItems(int count) {
    UIListView* list = uiList.Get();
    if (!list) return;
    // From a `maxCount` of 0 the first fill shows "0" to "14" and the first refresh "15" to "19",
    // which leaves the counter at 20.
    for (int i = 0; i < count; ++i) list->AddData(Value(std::to_string(maxCount++)));
}

void UIExample::SetUpList() {
    UIListView* list = uiList.Get();
    if (!list) {
        Log::Warning("UIExample: no list to show");
        return;
    }
    list->onChange->Add([] {
        if (UIListView* sender = UIListView::current)
            Log::Info("OnChange UIListView " + std::to_string(sender->selectedIndex()));
    });
    // Entries come before the selection, since index 1 needs a second entry, and the handler
    // before both, so a change raised by the selection is logged.
    AppendItems(15);
    list->SetSelectedIndex(1);
    if (UIScrollView* scroll = list->mScrollView.Get()) {
        scroll->ResetPosition();
        if (auto* refresh = scroll->sceneObject().GetComponent<UIDragRefresh>()) {
            Handle<UIExample> self(this);
            // A pull can come long after this method has returned, so the example is reached
            // through a handle.
            refresh->fnOnRefresh = Callback<void()>([self] {
                if (self) self->AppendItems(5);
            });
        }
    }
}

void UIExample::SetUpTabs() {
    UITabPanel* tabs = tabPanel.Get();
    if (!tabs) return;
    // Nothing is captured: the sender is read from `current`, and no line is logged when that is
    // null.
    tabs->onChange->Add([] {
        if (UITabPanel* sender = UITabPanel::current)
            Log::Info("OnChange UITabPanel " + std::to_string(sender->selectedIndex()));
    });
    tabs->SetSelectedIndex(0);
}

void UIExample::SetUpInput() {
    UIInput* input = Named<UIInput>("TextInput");
    if (!input) return;
    Handle<UIInput> self(input);
    input->onChange->Add([self] {
        if (self) Log::Info("text onChange " + self->value());
    });
    input->onSubmit->Add([self] {
        if (self) Log::Info("text onSubmit " + self->value());
    });
    // Hands back the character it was given, so the hook watches the input without altering it.
    input->onValidate = [](const std::u16string&, int charIndex, char16_t addedChar) {
        Log::Info("onValidate charIndex: " + std::to_string(charIndex) +
                  "  addedChar: " + text::ToUtf8(std::u16string(1, addedChar)));
        return addedChar;
    };
}

// Logging is attached before the values are set, so changes raised by SetValue are logged too. The
// slider gets no value here.
void UIExample::SetUpBars() {
    auto* progress = Named<UIProgressBar>("ProgressBar");
    auto* slider = Named<UISlider>("Slider");
    auto* scrollBar = Named<UIScrollBar>("VScrollBar");
    LogBarChanges(progress, "UIProgressBar");
    LogBarChanges(slider, "UISlider");
    LogBarChanges(scrollBar, "UIScrollBar");
    if (progress) progress->SetValue(1);
    if (scrollBar) {
        scrollBar->SetValue(1);
        scrollBar->SetBarSize(0.3f);
    }
}

void UIExample::SetUpPager() {
    auto* pager = Named<UIPagePart>("PagePart");
    if (!pager) return;
    pager->onChange->Add([] {
        if (UIPagePart* sender = UIPagePart::current) {
            Log::Info("UIPagePart onChange PageCount:" + std::to_string(sender->pageCount()) +
                      "  Index:" + std::to_string(sender->currentIndex()));
        }
    });
    // Follows the handler's registration, so a page change it raises reaches the log.
    pager->InitPage(0, 5);
}

void UIExample::SetUpComboBox() {
    auto* combo = Named<UIPopupList>("ComboBox");
    if (!combo) return;
    Handle<UIPopupList> self(combo);
    combo->onChange->Add([self] {
        if (self) Log::Info(self->value() + "  " + self->data().ToString());
    });
    // Drops the items the control already had, leaving just the three added below. Each pairs a
    // shown text with a data value, and the handler logs both.
    combo->Clear();
    combo->AddItem("label_1", Value("data_1"));
    combo->AddItem("label_2", Value("data_2"));
    combo->AddItem("label_3", Value("data_3"));
    // Not one of the items' texts: the control shows it without picking an item.
    combo->SetValue("lable_1");
}

void UIExample::SetUpTree() {
    UITreeView* tree = treeView.Get();
    if (!tree) return;
    // Each parent is added before its children, and an empty parent id marks a top node. The last
    // argument is true for the nodes that get no children here. The result is root1 holding root3
    // (with 1 and 2) and 4, and root2 holding 3.
    tree->AddNode("", "root1", Value("主线任务"), false);
    tree->AddNode("root1", "root3", Value("分支1"), false);
    tree->AddNode("root3", "1", Value("任务1"), true);
    tree->AddNode("root3", "2", Value("任务2"), true);
    tree->AddNode("root1", "4", Value("任务4"), true);
    tree->AddNode("", "root2", Value("支线任务"), false);
    tree->AddNode("root2", "3", Value("任务3"), true);
    Handle<UITreeView> self(tree);
    tree->onChange->Add([self] {
        if (self) Log::Info("onChange " + self->selectedData().ToString());
    });
    tree->onLayout->Add([] { Log::Info("treeView onLayout"); });
    // Descending by the data's text.
    tree->SortAllChildNode(Value("root3"),
                           [](const Value& a, const Value& b) { return a.ToString() > b.ToString(); });
}

}  // namespace mavo
