/*
 * Checks how text labels wrap and size themselves, how markup and links print and are found by
 * point, and where texts and fonts come from. The fixture opens one font and one panel object, and
 * Label() hangs each new label below that panel. Layout is read straight after a setter, with no
 * frame between, while the colours of drawn characters are read after Frames(). UIText and
 * TulmExpand share static state, which a label prepares before UIText is called directly.
 */
#include <fstream>
#include <iterator>

#include "platform/runtime/text.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_label_helper.h"
#include "toolkit_fixture.h"

namespace mavo::testing {
namespace {

class LabelTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        font = UIDynamicFont::Open(kFontPath);
        object = SceneObject::Create("panel");
        object->AddComponent<UIPanel>();
    }
    void TearDown() override {
        // The lookup is a static that one test installs, so it is cleared here; otherwise it would
        // change the keyed labels of later tests.
        UIlabelHelper::getUIText = nullptr;
        ToolkitTest::TearDown();
    }
    // Adds a label under the panel and sets its text last, after font, size and width. The
    // top-left pivot puts the text to the right of and below the label's origin, so a local point
    // such as (5, -5) falls into its box.
    UILabel& Label(const std::string& text, int width = 400,
                   UILabel::Overflow o = UILabel::Overflow::ResizeHeight) {
        auto& l = Child(*object, "label").AddComponent<UILabel>();
        l.SetFont(font);
        l.SetFontSize(20);
        l.SetPivot(UIWidget::Pivot::TopLeft);
        l.SetOverflowMethod(o);
        l.SetWidth(width);
        l.SetText(text);
        return l;
    }
    /// The world point of a printed position (label's space).
    static Vector3 World(UILabel& l, Vector3 local) { return l.transform().TransformPoint(local); }
    Ref<UIDynamicFont> font;
    Ref<SceneObject> object;
};

TEST_F(LabelTest, LayoutIsCurrentWithinTheCallThatChangedIt) {
    auto& l = Label("第一行\nsecond line", 400);
    EXPECT_EQ(l.height(), 40 + 0) << "two lines of 20 without spacing";
    EXPECT_GT(l.printedSize().x, 50);
    l.SetText("one");
    EXPECT_EQ(l.height(), 20);
    l.SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    EXPECT_EQ(l.width(), Mathf::CeilToInt(l.printedSize().x));
}

TEST_F(LabelTest, WordEndsDecideWhereLatinTextBreaks) {
    // "hello world" is wider than the label, which breaks inside "world" without word ends.
    auto& l = Label("hello world", 1000);
    const int full = Mathf::CeilToInt(l.printedSize().x);
    // Eight units less than the whole line needs costs just the last letter, which moves to a
    // second line.
    l.SetWidth(full - 8);
    ASSERT_NE(l.processedText().find('\n'), std::string::npos);
    EXPECT_EQ(l.processedText().substr(0, l.processedText().find('\n')), "hello worl");
    l.SetMarkTheEndOfWord(true);
    EXPECT_EQ(l.processedText(), "hello\nworld");
    EXPECT_TRUE(UIText::isMarkTheEndOfWord) << "the label prepared the shared settings";
}

TEST_F(LabelTest, ChineseWrapsAtAnyCharacter) {
    // At size 20 three characters fill 60 of the 65 units and a fourth would need 80, so the eight
    // split 3 + 3 + 2: two added newlines and three lines of 20.
    auto& l = Label("中文文字换行测试", 65);
    EXPECT_EQ(text::ToUtf16(l.processedText()).size(), 8u + 2) << l.processedText();
    EXPECT_EQ(l.height(), 60);
}

TEST_F(LabelTest, LinkNumbersUnderAPoint) {
    auto& l = Label("ab [url=3x]link[/url] [url=12]more[/url]", 1000);
    // UIText prints with shared static settings, so this label loads its own before the direct
    // call below; otherwise the positions would follow whatever was set last.
    l.UpdateTextSettings();
    std::vector<Vector3> verts;
    std::vector<int> indices;
    UIText::PrintExactCharacterPositions(l.processedText16(), verts, indices);
    auto centreOf = [&](size_t printed) {
        // Each printed character has two entries in verts, opposite corners, whose mean plus the
        // text origin is its centre in label space. Tags take no entry, so index 4 is the i of
        // "link".
        Vector3 a = verts[printed * 2], b = verts[printed * 2 + 1];
        Vector2 o = l.TextOrigin();
        return World(l, {(a.x + b.x) * 0.5f + o.x, (a.y + b.y) * 0.5f + o.y, 0});
    };
    // Printed characters: a b ' ' l i n k ' ' m o r e
    EXPECT_EQ(l.GetUrlCurSelectIndex(centreOf(0)), -1) << "before the first link";
    EXPECT_EQ(l.GetUrlCurSelectIndex(centreOf(4)), 3);
    EXPECT_EQ(l.GetUrlCurSelectIndex(centreOf(9)), 1) << "only one digit is read";
    EXPECT_EQ(l.GetUrlAtPosition(centreOf(4)), "3x");
    EXPECT_EQ(l.GetUrlCurSelectIndex(World(l, {-500, 500, 0})), -1) << "no character there";
}

TEST_F(LabelTest, CharacterPositionsClampAtBothEnds) {
    auto& l = Label("ab", 1000);
    Vector3 first = TulmExpand::GetPositionAtCharacterIndex(&l, 0, true);
    Vector3 last = TulmExpand::GetPositionAtCharacterIndex(&l, 3, true);
    EXPECT_EQ(TulmExpand::GetPositionAtCharacterIndex(&l, -1, true), first)
        << "a negative index gives the first";
    EXPECT_EQ(TulmExpand::GetPositionAtCharacterIndex(&l, 99, true), last) << "past the end gives the last";
    EXPECT_GT(last.x, first.x);
    EXPECT_TRUE(TulmExpand::mTempVerts.empty());
    EXPECT_EQ(UIText::font, nullptr) << "the font reference is dropped after measuring";

    auto& markup = Label("[ff0000][-]", 1000);
    EXPECT_EQ(TulmExpand::GetPositionAtCharacterIndex(&markup, -1, true), Vector3())
        << "all markup prints nothing";
    EXPECT_EQ(TulmExpand::GetPositionAtCharacterIndex(nullptr, 0, true), Vector3());

    Vector4 box = TulmExpand::GetLabelFontSize(&l, false);
    EXPECT_LT(box.x, box.z);
    EXPECT_GT(box.y, box.w);
}

TEST_F(LabelTest, MarkupColoursAndStripsTags) {
    auto& l = Label("[ff0000]r[-]w[u]u[/u]", 1000);
    EXPECT_EQ(text::ToUtf8(UIText::StripSymbols(l.processedText16())), "rwu");
    l.SetSupportEncoding(false);
    EXPECT_GT(l.printedSize().x, 100) << "without encoding the tags print as text";
    l.SetSupportEncoding(true);
    Frames();
    // Four colours per character: entry 0 belongs to r inside the red tag, entry 4 to w after [-]
    // has ended it. The size check keeps both reads in range.
    ASSERT_GE(l.geometry.cols.size(), 8u);
    EXPECT_EQ(l.geometry.cols[0], Color(1, 0, 0, 1));
    EXPECT_EQ(l.geometry.cols[4], Color(1, 1, 1, 1));
}

TEST_F(LabelTest, AnyByteStringIsSafeText) {
    const std::string cases[] = {
        std::string("\xff\xfe\x80\xc3", 4),
        std::string("[", 1),
        "[url=",
        "[url=9",
        "[ff00",
        "[-][-][-]",
        "[sub][sup][b][i]x",
        std::string("a\0b", 3),
        "\xed\xa0\x80",
        std::string(3000, '['),
        "\xf0\x9f\x98\x80 emoji",
        "\n\n\n",
    };
    // Nothing is asserted on the results: the loop passes when layout, drawing and the three
    // lookups get through each string without a crash or an exception.
    for (const std::string& text : cases) {
        auto& l = Label(text, 100, UILabel::Overflow::ShrinkContent);
        l.SetHeight(40);
        Frames();
        (void)l.GetUrlCurSelectIndex(World(l, {5, -5, 0}));
        (void)TulmExpand::GetPositionAtCharacterIndex(&l, 5, false);
        (void)TulmExpand::GetLabelFontSize(&l, true);
        DestroyImmediate(&l.sceneObject());
    }
}

TEST_F(LabelTest, TextLookupAtCreation) {
    auto make = [&](const std::string& key) {
        auto o = SceneObject::Create("keyed");
        o->transform().SetParent(&object->transform(), false);
        // Fields are filled before creation, as a template fills them.
        o->SetActive(false);
        auto& l = o->AddComponent<UILabel>();
        l.SetText("template");
        l.mMulLanguage = key;
        // Activation is what applies the lookup, so the key and the fallback text have to be in
        // place by now.
        o->SetActive(true);
        return l.text();
    };
    EXPECT_EQ(make("KEY"), "template") << "before the game installs its lookup";
    UIlabelHelper::getUIText = [](const std::string& key, const std::string&) {
        return key == "KEY" ? std::string("游戏") : std::string();
    };
    // An empty key leaves the text alone, although this lookup would have returned an empty
    // string; an unknown key does replace the text with that empty result.
    EXPECT_EQ(make(""), "template");
    EXPECT_EQ(make("KEY"), "游戏");
    EXPECT_EQ(make("MISSING"), "");
    EXPECT_EQ(UIlabelHelper::GetColorByEnum(LabelColor::Color_LvSe), Color(1, 1, 1, 1));
    EXPECT_EQ(UIlabelHelper::GetColorByEnum(LabelColor::Color_HongSe), Color(1, 0, 0, 1));
}

TEST_F(LabelTest, FontFilesInBundlesReadAsDynamicFonts) {
    RegisterToolkitAssetReaders();
    struct Context : AssetContext {
        std::string path = "ui/fonts/main.ttc";
        const std::string& CurrentPath() const override { return path; }
        Ref<Asset> Resolve(std::string_view) override { return nullptr; }
    } context;
    std::ifstream in(kFontPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The reader is chosen by the path, which also gives the asset its name: the file name without
    // folder and extension.
    const AssetReader* reader = AssetReaders::Find(context.path);
    ASSERT_NE(reader, nullptr);
    Ref<Asset> asset = (*reader)(bytes, context);
    auto* read = dynamic_cast<UIDynamicFont*>(asset.Get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name(), "main");
    GlyphInfo g;
    EXPECT_TRUE(read->GetGlyph(U'汉', 24, FontStyle::Normal, g));
    EXPECT_GT(g.advance, 20);
    const std::vector<uint8_t> junk(100, 7);
    EXPECT_THROW((*reader)(junk, context), ContentError);
}

}  // namespace
}  // namespace mavo::testing
