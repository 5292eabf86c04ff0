// The widget showcase as a developer opens it: the sample booted into its example scene, the
// widgets filled at start, every widget event logged, and the frame drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "debug/ui_example.h"
#include "developer_scene.h"
#include "platform/content/image_data.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_popup_list.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_toggle.h"
#include "ui/ui_click_helpers.h"
#include "ui/ui_drag_refresh.h"
#include "ui/ui_item_render.h"
#include "ui/ui_list_view.h"
#include "ui/ui_page_part.h"
#include "ui/ui_tab_panel.h"
#include "ui/ui_tree_view.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Boots the example scene and drives its widgets straight through their own methods. The fixture
// keeps the UIExample component, and the tests reach widgets through its fields or by a path below
// its transform. Most checks change a widget and then count the matching Info lines in the log,
// which shows that the scene's handlers ran with the right values. The last test draws a frame
// instead and counts pixels by colour.
class UIExampleTest : public DeveloperScene {
protected:
    void SetUp() override {
        Boot("UIExample");
        // A fatal failure inside Boot only leaves Boot itself, so it is checked here before the
        // scene is searched.
        if (HasFatalFailure()) return;
        SceneObject* object = SceneObject::Find("UIExample");
        ASSERT_TRUE(object) << "the example scene is the boot scene";
        example = object->GetComponent<UIExample>();
        ASSERT_TRUE(example);
    }
    // Gives null when the path finds nothing, so a test can assert on the widget before using it.
    template <class T>
    T* Widget(const std::string& path) {
        Transform* found = example->transform().Find(path);
        return found ? found->sceneObject().GetComponent<T>() : nullptr;
    }
    // Reads the list's data, not its rows; the rows' labels are compared with their data
    // separately.
    std::vector<std::string> Entries() {
        std::vector<std::string> texts;
        for (const Value& v : example->uiList->dataList->items) texts.push_back(v.ToString());
        return texts;
    }
    int Count(const std::string& text) { return CountLogLines(logs, LogLevel::Info, text); }

    UIExample* example = nullptr;
};

// Both ends are included: Numbers(0, 14) gives fifteen texts, "0" to "14".
std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> texts;
    for (int i = from; i <= to; ++i) texts.push_back(std::to_string(i));
    return texts;
}

TEST_F(UIExampleTest, TheListStartsWithFifteenEntriesAndARefreshAddsFive) {
    EXPECT_EQ(Entries(), Numbers(0, 14));
    EXPECT_EQ(example->uiList->selectedIndex(), 1);
    example->uiList->SetSelectedIndex(2);
    EXPECT_EQ(Count("OnChange UIListView 2"), 1);
    auto* refresh = Widget<UIDragRefresh>("ListWindow");
    ASSERT_TRUE(refresh);
    refresh->CallRefresh();
    EXPECT_EQ(Entries(), Numbers(0, 19));
    // The data has grown as soon as CallRefresh returns, but the rows get two frames before their
    // labels are read.
    game->Frames(2);
    // The rows show their entries' texts.
    int shown = 0;
    for (auto* row : example->uiList->mPanel->sceneObject().GetComponentsInChildren<UIItemRender>()) {
        if (auto* label = row->transform().Find("Label")) {
            EXPECT_EQ(label->sceneObject().GetComponent<UILabel>()->text(), row->data.ToString());
            ++shown;
        }
    }
    // Rows without a Label child are skipped above, so this keeps the loop from passing with
    // nothing compared: at least four rows must have matched.
    EXPECT_GT(shown, 3);
}

TEST_F(UIExampleTest, TheQuestTreeSortsItsBranchDescendingAndTheTextIsTranslated) {
    UITreeView& tree = *example->treeView;
    UITreeNodeRender* branch = tree.dicNodes.at("root3").Get();
    ASSERT_TRUE(branch);
    // Fatal, because the next lines index both children.
    ASSERT_EQ(branch->childNodes.size(), 2u);
    EXPECT_EQ(branch->childNodes[0]->key, "2");
    EXPECT_EQ(branch->childNodes[1]->key, "1");
    EXPECT_EQ(tree.dicNodes.at("root2")->GetData().ToString(), "支线任务");
    // The node is selected by its key, while the logged line carries its text.
    tree.SetSelectedNode(Value("3"));
    EXPECT_EQ(Count("onChange 任务3"), 1);

    EXPECT_TRUE(example->lblMultiLanguage->sceneObject().activeSelf());
    EXPECT_EQ(example->lblMultiLanguage->text(), "多语言文本");
}

TEST_F(UIExampleTest, EveryControlLogsItsEvents) {
    EXPECT_EQ(example->tabPanel->selectedIndex(), 0);
    example->tabPanel->SetSelectedIndex(1);
    EXPECT_EQ(Count("OnChange UITabPanel 1"), 1);
    auto* pager = Widget<UIPagePart>("PagePart");
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->pageCount(), 5);
    pager->SetCurrentIndex(3);
    EXPECT_EQ(Count("UIPagePart onChange PageCount:5  Index:3"), 1);
    auto* bar = Widget<UIScrollBar>("VScrollBar");
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(bar->barSize(), 0.3f);
    // 0.25 has an exact binary form, so the logged text can be matched literally.
    Widget<UISlider>("Slider")->SetValue(0.25f);
    EXPECT_EQ(Count("UISlider onChange 0.25"), 1);

    auto* combo = Widget<UIPopupList>("ComboBox");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->items, (std::vector<std::string>{"label_1", "label_2", "label_3"}));
    EXPECT_EQ(combo->value(), "lable_1");
    combo->SetValue("label_2");
    EXPECT_EQ(Count("label_2  data_2"), 1);

    auto* input = Widget<UIInput>("TextInput");
    ASSERT_TRUE(input);
    input->SetSelected(true);
    input->Insert(u"ab");
    EXPECT_EQ(input->value(), "ab") << "the validator accepts every character";
    // The validator runs once per inserted character with the position it will take: a at 0, then
    // b at 1.
    EXPECT_EQ(Count("onValidate charIndex: 0  addedChar: a"), 1);
    EXPECT_EQ(Count("onValidate charIndex: 1  addedChar: b"), 1);
    EXPECT_GE(Count("text onChange ab"), 1);
    input->Submit();
    EXPECT_EQ(Count("text onSubmit ab"), 1);
}

TEST_F(UIExampleTest, TheScreenShowsTheSelectionAndThePages) {
    example->treeView->SetNodeOpen("root1", true);
    example->treeView->SetNodeOpen("root3", true);
    game->Frames(2);
    RenderPipeline::Instance().RenderFrame();
    const fs::path shot =
        mavo::testing::ProcessScratch() / "ui-example.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "ui_example.png", fs::copy_options::overwrite_existing);
    // The picture is read into memory before the file is removed, and the result is asserted only
    // afterwards, so a failed read leaves no file behind.
    auto bytes = files::Read(shot);
    fs::remove(shot);
    ASSERT_TRUE(bytes);
    Ref<ImageData> image = DecodeImage(*bytes, shot.string());
    int accent = 0, firstPage = 0;
    const Bytes& p = image->pixels();
    // Four bytes per pixel, red first. A pixel of 255, 180, 40 counts as accent and one of 180,
    // 40, 40 as first page; the red ranges do not overlap, so no pixel counts twice.
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const int r = p[i], g = p[i + 1], b = p[i + 2];
        if (r > 230 && g > 150 && g < 200 && b < 70) ++accent;    // selection markers and the lit tab
        if (r > 160 && r < 200 && g < 80 && b < 80) ++firstPage;  // the page of tab 0
    }
    EXPECT_GT(accent, 200);
    EXPECT_GT(firstPage, 2000);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace mavo::testing
