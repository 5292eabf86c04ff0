#pragma once
// `UIExample`: a showcase of the program's widgets for developers. At start it fills a list
// (with a pull-to-refresh), selects a tab, wires a text input, three bars, a pager and a
// drop-down list to log lines, and builds a small quest tree. Every widget event is logged,
// so the screen doubles as a check that the widgets raise what they promise.

#include <string>

#include "platform/engine/component.h"

namespace mavo {

class SceneObject;
class UILabel;
class UIListView;
class UITabPanel;
class UITreeView;

class UIExample : public Behaviour {
public:
    Handle<UIListView> uiList;
    Handle<UITabPanel> tabPanel;
    Handle<UILabel> lblMultiLanguage;
    int maxCount = 0;  // the number the next list entry shows
    Handle<UITreeView> treeView;

    void OnStart() override;
    void Test();
    void handlerRadio() {}
    void test2() {}

private:
    /// Appends `count` entries, each the decimal text of the next number.
    void AppendItems(int count);
    /// The widget of type T on the descendant named `name`, or null.
    template <class T>
    T* Named(const std::string& name) const;

    void ShowMultiLanguage();
    void SetUpList();
    void SetUpTabs();
    void SetUpInput();
    void SetUpBars();
    void SetUpPager();
    void SetUpComboBox();
    void SetUpTree();
};

}  // namespace mavo
