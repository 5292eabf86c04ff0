// The toolkit's classes as scripts and templates see them. Widgets are global names; the
// event methods ("OnClick"...) are left out on purpose: the input camera calls host
// components directly and sends events by name only to components that register them
// (script-side ones), so nothing hears an event twice.

#include "platform/script/types.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/tulm_expand.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_drag_drop_item.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_filter_dc_widget.h"
#include "platform/toolkit/ui_grid.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_label_helper.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_popup_list.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toggle.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/toolkit/ui_wrap_content.h"

namespace mavo {
namespace {

// The primary template is declared but has no body, so a template argument that is not a pointer
// to member stops the build on an incomplete type instead of binding something odd.
template <class M>
struct FieldOf;
// Splits the type of a pointer to member into its owner and its value type, which lets the two
// helpers below be given a single argument such as &UILabel::effectColor. By the language's rules,
// Class is the class that declares the member: naming an inherited member through a derived class
// still yields the base.
template <class C, class T>
struct FieldOf<T C::*> {
    using Class = C;
    using Type = T;
};

/// A widget field that changes how the widget draws: a script that writes it sees the change
/// on the next frame, as a template that sets it before the first draw does.
template <auto Member>
auto RedrawnGetter() {
    // The member is a template argument, not a capture, so the unary plus can turn the lambda into
    // a plain function pointer. It returns a copy: changing one component of the returned value
    // leaves the widget as it was until the whole value goes back through the setter.
    return +[](typename FieldOf<decltype(Member)>::Class& widget) { return widget.*Member; };
}
// The writing half of the pair. Nothing ties a getter to its setter, so a registration has to name
// the same member in both, or a script would read one field and write another.
template <auto Member>
auto RedrawnSetter() {
    using Field = FieldOf<decltype(Member)>;
    // The parameter types come from the member itself, so a field whose type changes in its header
    // needs no edit here. Each member gets a function of its own, which is why no state has to
    // travel with the pointer.
    return +[](typename Field::Class& widget, typename Field::Type value) {
        // The value is stored before the widget is marked, so whatever MarkAsChanged looks at
        // already sees the new one. There is no comparison with the old value: writing the same
        // colour twice marks the widget twice.
        widget.*Member = value;
        // This call limits the helper to members whose declaring class has MarkAsChanged, in
        // practice UIWidget and the classes derived from it. A member of any other class fails to
        // compile.
        widget.MarkAsChanged();
    };
}

// Each table pairs a script name with an enumerator by hand. An enumerator added in a header stays
// unknown to scripts until it gets a row here, and renaming a string breaks the scripts and
// templates that spell it. Enums nested in a C++ class carry a dotted name.
void RegisterEnums(Types& types) {
    // The rows run from the top down and from left to right. The pairs carry the enumerators
    // themselves and not numbers, so the order of the rows does not affect the values.
    types.Enum<UIWidget::Pivot>("UIWidget.Pivot", {{"TopLeft", UIWidget::Pivot::TopLeft},
                                                   {"Top", UIWidget::Pivot::Top},
                                                   {"TopRight", UIWidget::Pivot::TopRight},
                                                   {"Left", UIWidget::Pivot::Left},
                                                   {"Center", UIWidget::Pivot::Center},
                                                   {"Right", UIWidget::Pivot::Right},
                                                   {"BottomLeft", UIWidget::Pivot::BottomLeft},
                                                   {"Bottom", UIWidget::Pivot::Bottom},
                                                   {"BottomRight", UIWidget::Pivot::BottomRight}});
    // The enum has a capital R. The panel's own field is renderQueue with a small r, registered
    // with the panel, and UIMaterial has a separate field of that same name.
    types.Enum<UIPanel::RenderQueue>("UIPanel.RenderQueue", {{"Automatic", UIPanel::RenderQueue::Automatic},
                                                             {"StartAt", UIPanel::RenderQueue::StartAt},
                                                             {"Explicit", UIPanel::RenderQueue::Explicit}});
    // No class named UIDrawCall is registered in these functions, so the dotted string is simply
    // the full name of the enum and does not hang from a script class.
    types.Enum<UIDrawCall::Clipping>("UIDrawCall.Clipping",
                                     {{"None", UIDrawCall::Clipping::None},
                                      {"TextureMask", UIDrawCall::Clipping::TextureMask},
                                      {"SoftClip", UIDrawCall::Clipping::SoftClip},
                                      {"ConstrainButDontClip", UIDrawCall::Clipping::ConstrainButDontClip}});
    types.Enum<UIRoot::Scaling>("UIRoot.Scaling",
                                {{"Flexible", UIRoot::Scaling::Flexible},
                                 {"Constrained", UIRoot::Scaling::Constrained},
                                 {"ConstrainedOnMobiles", UIRoot::Scaling::ConstrainedOnMobiles}});
    types.Enum<UILabel::Overflow>("UILabel.Overflow", {{"ShrinkContent", UILabel::Overflow::ShrinkContent},
                                                       {"ClampContent", UILabel::Overflow::ClampContent},
                                                       {"ResizeFreely", UILabel::Overflow::ResizeFreely},
                                                       {"ResizeHeight", UILabel::Overflow::ResizeHeight}});
    types.Enum<UILabel::Effect>("UILabel.Effect", {{"None", UILabel::Effect::None},
                                                   {"Shadow", UILabel::Effect::Shadow},
                                                   {"Outline", UILabel::Effect::Outline},
                                                   {"Outline8", UILabel::Effect::Outline8}});
    // Alignment belongs to the text engine and not to the label, so scripts spell it
    // UIText.Alignment even though they use it through a label's alignment property.
    types.Enum<UIText::Alignment>("UIText.Alignment", {{"Automatic", UIText::Alignment::Automatic},
                                                       {"Left", UIText::Alignment::Left},
                                                       {"Center", UIText::Alignment::Center},
                                                       {"Right", UIText::Alignment::Right},
                                                       {"Justified", UIText::Alignment::Justified}});
    // A free enum in C++, hence a global name without a dot, like LabelColor below.
    types.Enum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                        {"Bold", FontStyle::Bold},
                                        {"Italic", FontStyle::Italic},
                                        {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // The type also decides how alpha-tested clicks work: HitAlphaCheck looks at pixels for Simple
    // alone. For Sliced, Tiled and Filled it answers true at once, before it even compares the
    // point with the widget's rectangle.
    types.Enum<UIBasicSprite::Type>("UIBasicSprite.Type", {{"Simple", UIBasicSprite::Type::Simple},
                                                           {"Sliced", UIBasicSprite::Type::Sliced},
                                                           {"Tiled", UIBasicSprite::Type::Tiled},
                                                           {"Filled", UIBasicSprite::Type::Filled}});
    // UIProgressBar has an enum with the same short name but other members. The dotted prefix
    // keeps the two apart, so neither may be shortened to FillDirection.
    types.Enum<UIBasicSprite::FillDirection>("UIBasicSprite.FillDirection",
                                             {{"Horizontal", UIBasicSprite::FillDirection::Horizontal},
                                              {"Vertical", UIBasicSprite::FillDirection::Vertical},
                                              {"Radial90", UIBasicSprite::FillDirection::Radial90},
                                              {"Radial180", UIBasicSprite::FillDirection::Radial180},
                                              {"Radial360", UIBasicSprite::FillDirection::Radial360}});
    types.Enum<UIBasicSprite::Flip>("UIBasicSprite.Flip",
                                    {{"Nothing", UIBasicSprite::Flip::Nothing},
                                     {"Horizontally", UIBasicSprite::Flip::Horizontally},
                                     {"Vertically", UIBasicSprite::Flip::Vertically},
                                     {"Both", UIBasicSprite::Flip::Both}});
    // Four directions for bars, unrelated to the sprite enum above: a sprite's Horizontal has no
    // counterpart here, since a bar tells LeftToRight from RightToLeft.
    types.Enum<UIProgressBar::FillDirection>("UIProgressBar.FillDirection",
                                             {{"LeftToRight", UIProgressBar::FillDirection::LeftToRight},
                                              {"RightToLeft", UIProgressBar::FillDirection::RightToLeft},
                                              {"BottomToTop", UIProgressBar::FillDirection::BottomToTop},
                                              {"TopToBottom", UIProgressBar::FillDirection::TopToBottom}});
    types.Enum<UIScrollView::Movement>("UIScrollView.Movement",
                                       {{"Horizontal", UIScrollView::Movement::Horizontal},
                                        {"Vertical", UIScrollView::Movement::Vertical},
                                        {"Unrestricted", UIScrollView::Movement::Unrestricted},
                                        {"Custom", UIScrollView::Movement::Custom}});
    types.Enum<UIScrollView::DragEffect>(
        "UIScrollView.DragEffect", {{"None", UIScrollView::DragEffect::None},
                                    {"Momentum", UIScrollView::DragEffect::Momentum},
                                    {"MomentumAndSpring", UIScrollView::DragEffect::MomentumAndSpring}});
    // Arrangement and Sorting both have a Horizontal and a Vertical. They are separate C++ types,
    // so a value of one must not be passed where the other is expected, whatever numbers lie
    // behind them.
    types.Enum<UIGrid::Arrangement>("UIGrid.Arrangement", {{"Horizontal", UIGrid::Arrangement::Horizontal},
                                                           {"Vertical", UIGrid::Arrangement::Vertical},
                                                           {"CellSnap", UIGrid::Arrangement::CellSnap}});
    types.Enum<UIGrid::Sorting>("UIGrid.Sorting", {{"None", UIGrid::Sorting::None},
                                                   {"Alphabetic", UIGrid::Sorting::Alphabetic},
                                                   {"Horizontal", UIGrid::Sorting::Horizontal},
                                                   {"Vertical", UIGrid::Sorting::Vertical},
                                                   {"Custom", UIGrid::Sorting::Custom}});
    types.Enum<UIInput::InputType>("UIInput.InputType", {{"Standard", UIInput::InputType::Standard},
                                                         {"AutoCorrect", UIInput::InputType::AutoCorrect},
                                                         {"Password", UIInput::InputType::Password}});
    // These names are separate from InputType above: a field can combine, say, the Password type
    // with the Integer validation, because UIInput keeps the two in different fields.
    types.Enum<UIInput::Validation>("UIInput.Validation",
                                    {{"None", UIInput::Validation::None},
                                     {"Integer", UIInput::Validation::Integer},
                                     {"Float", UIInput::Validation::Float},
                                     {"Alphanumeric", UIInput::Validation::Alphanumeric},
                                     {"Username", UIInput::Validation::Username},
                                     {"Name", UIInput::Validation::Name},
                                     {"Filename", UIInput::Validation::Filename}});
    types.Enum<UIInput::OnReturnKey>("UIInput.OnReturnKey", {{"Default", UIInput::OnReturnKey::Default},
                                                             {"Submit", UIInput::OnReturnKey::Submit},
                                                             {"NewLine", UIInput::OnReturnKey::NewLine}});
    types.Enum<UITweener::Method>("UITweener.Method", {{"Linear", UITweener::Method::Linear},
                                                       {"EaseIn", UITweener::Method::EaseIn},
                                                       {"EaseOut", UITweener::Method::EaseOut},
                                                       {"EaseInOut", UITweener::Method::EaseInOut},
                                                       {"BounceIn", UITweener::Method::BounceIn},
                                                       {"BounceOut", UITweener::Method::BounceOut}});
    // Style and Method are independent settings of a tween, held in two fields of UITweener, so
    // each style can be combined with each easing method.
    types.Enum<UITweener::Style>("UITweener.Style", {{"Once", UITweener::Style::Once},
                                                     {"Loop", UITweener::Style::Loop},
                                                     {"PingPong", UITweener::Style::PingPong}});
    // The strings repeat the enumerators letter for letter, including the capital L in OutLine.
    // Scripts and templates have to use the same spelling, so a tidier name here would cut them
    // off from the value.
    types.Enum<LabelColor>("LabelColor", {{"Select", LabelColor::Select},
                                          {"Color_def_HeiZongSe", LabelColor::Color_def_HeiZongSe},
                                          {"Color_def_QianZongSe", LabelColor::Color_def_QianZongSe},
                                          {"Color_HuiSe", LabelColor::Color_HuiSe},
                                          {"Color_FenSe", LabelColor::Color_FenSe},
                                          {"Color_HongSe", LabelColor::Color_HongSe},
                                          {"Color_ChengSe", LabelColor::Color_ChengSe},
                                          {"Color_ZiSe", LabelColor::Color_ZiSe},
                                          {"Color_LanSe", LabelColor::Color_LanSe},
                                          {"Color_LvSe", LabelColor::Color_LvSe},
                                          {"Color_ShenHeSe", LabelColor::Color_ShenHeSe},
                                          {"Color_DanHuangSe", LabelColor::Color_DanHuangSe},
                                          {"Color_QianHuangSe", LabelColor::Color_QianHuangSe},
                                          {"Color_QianHeSe", LabelColor::Color_QianHeSe},
                                          {"Color_MiBaiSe", LabelColor::Color_MiBaiSe},
                                          {"Color_LvSe_OutLine", LabelColor::Color_LvSe_OutLine}});
}

// Registers the things widgets draw with, and the event lists they call back through. None of
// these derive from Behaviour. Within this function, as in the others, a base class is registered
// before the classes that name it as their second template argument.
void RegisterAssets(Types& types) {
    // Both sizes have a getter and no setter, so scripts can measure a picture but not resize it.
    // Pixel reads are not offered here; scripts reach them indirectly through HitAlphaCheck on a
    // UITexture.
    types.Class<UIBitmap>("UIBitmap")
        .Property("width", &UIBitmap::width)
        .Property("height", &UIBitmap::height);
    types.Class<UIMaterial>("UIMaterial").Field("renderQueue", &UIMaterial::renderQueue);
    // The value in braces stands in for the argument of GetListOfSprites when a script leaves it
    // out. The other defaults in this file work the same way, filling parameters from the end of
    // the list.
    types.Class<UIAtlas>("UIAtlas")
        .Field("texture", &UIAtlas::texture)
        .Field("pixelSize", &UIAtlas::pixelSize)
        .Method("GetListOfSprites", &UIAtlas::GetListOfSprites, {Value("")});
    // Registered as the common base, so a script can hold either kind of font and still read these
    // two properties. They have no setter; the writable size belongs to the derived classes.
    types.Class<UIFont>("UIFont")
        .Property("defaultSize", &UIFont::defaultSize)
        .Property("isDynamic", &UIFont::isDynamic);
    types.Class<UIBitmapFont, UIFont>("UIBitmapFont")
        .Field("atlas", &UIBitmapFont::atlas)
        .Field("spriteName", &UIBitmapFont::spriteName)
        .Field("size", &UIBitmapFont::size)
        .Field("baseOffset", &UIBitmapFont::baseOffset);
    types.Class<UIDynamicFont, UIFont>("UIDynamicFont").Field("size", &UIDynamicFont::size);
    // Add has two parameters and one default, so a script may pass just the function and get
    // oneShot = false. The callback arrives by value and is handed on with std::move, which saves
    // a second copy. Count is a getter without a setter.
    types.Class<EventList>("EventList")
        .Property("Count", &EventList::Count)
        .Method("Add", +[](EventList& l, Callback<void()> f, bool oneShot) { l.Add(std::move(f), oneShot); },
                {Value(false)})
        .Method("Set", &EventList::Set)
        .Method("Remove", &EventList::Remove)
        .Method("Clear", &EventList::Clear)
        .Method("Execute", &EventList::Execute);
    // The same operations in static form, with the list as first argument. The list comes by
    // reference, so EventDelegate.Add(list, f) and list.Add(f) change the same object. The two
    // sets differ slightly: Clear and Count exist on the list class alone, IsValid here alone.
    types.Statics("EventDelegate")
        .Static("Add", +[](EventList& l, Callback<void()> f, bool oneShot) { l.Add(std::move(f), oneShot); },
                {Value(false)})
        .Static(
            "Set", +[](EventList& l, Callback<void()> f) { l.Set(std::move(f)); })
        .Static(
            "Remove", +[](EventList& l, Callback<void()> f) { return l.Remove(f); })
        .Static(
            "Execute", +[](EventList& l) { l.Execute(); })
        .Static(
            "IsValid", +[](EventList& l) { return l.IsValid(); });
}

// The kind of registration decides what a script's write does. Field binds the member itself, so a
// write stores the value and runs no widget code. Property with two functions sends the write
// through the setter, and Property with one function offers no way to write. Turning a Property
// into a Field therefore silently drops whatever its setter does.
void RegisterWidgets(Types& types) {
    // The scaling settings are plain fields: storing a new manualHeight runs nothing at that
    // moment. UpdateScale is registered beside them as the explicit call, and the two derived
    // values below the fields can be read but not set.
    types.Class<UIRoot, Behaviour>("UIRoot")
        .Field("scalingStyle", &UIRoot::scalingStyle)
        .Field("manualWidth", &UIRoot::manualWidth)
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("minimumHeight", &UIRoot::minimumHeight)
        .Field("maximumHeight", &UIRoot::maximumHeight)
        .Field("fitWidth", &UIRoot::fitWidth)
        .Field("fitHeight", &UIRoot::fitHeight)
        .Field("adjustByDPI", &UIRoot::adjustByDPI)
        .Property("activeHeight", &UIRoot::activeHeight)
        .Property("pixelSizeAdjustment", &UIRoot::pixelSizeAdjustment)
        .Method("UpdateScale", &UIRoot::UpdateScale);
    // Holds what widgets and panels share, so alpha and the anchor calls are registered once for
    // both. SetAnchor takes the target as a reference and passes on its address, so this route
    // cannot hand over a null target. The four integers keep their order on the way through; r
    // already names the rect, hence rr for the third.
    types.Class<UIRect, Behaviour>("UIRect")
        .Property("alpha", &UIRect::alpha, &UIRect::SetAlpha)
        .Property("isAnchored", &UIRect::isAnchored)
        .Method(
            "SetAnchor",
            +[](UIRect& r, Transform& t, int l, int b, int rr, int top) { r.SetAnchor(&t, l, b, rr, top); })
        .Method("UpdateAnchors", &UIRect::UpdateAnchors)
        .Method("ResetAnchors", &UIRect::ResetAnchors)
        .Method("CalculateFinalAlpha", &UIRect::CalculateFinalAlpha);
    // Names labels the two parameters of SetDimensions and acts on the method registered just
    // before it, so the two calls have to stay next to each other. pivotOffset is a fraction of
    // the size: HitAlphaCheck adds it times the width to a local x, so with an offset of 0.5 and a
    // width of 200, local -100 becomes 0 and local 50 becomes 150.
    types.Class<UIWidget, UIRect>("UIWidget")
        .Property("width", &UIWidget::width, &UIWidget::SetWidth)
        .Property("height", &UIWidget::height, &UIWidget::SetHeight)
        .Property("depth", &UIWidget::depth, &UIWidget::SetDepth)
        .Property("color", &UIWidget::color, &UIWidget::SetColor)
        .Property("pivot", &UIWidget::pivot, &UIWidget::SetPivot)
        .Property("pivotOffset", &UIWidget::pivotOffset)
        .Property("finalAlpha", &UIWidget::finalAlpha)
        .Property("isVisible", &UIWidget::isVisible)
        .Property("panel", &UIWidget::panel)
        .Property("localSize", &UIWidget::localSize)
        .Field("autoResizeBoxCollider", &UIWidget::autoResizeBoxCollider)
        .Method("SetDimensions", &UIWidget::SetDimensions)
        .Names({"width", "height"})
        .Method("MarkAsChanged", &UIWidget::MarkAsChanged)
        .Method("ResizeCollider", &UIWidget::ResizeCollider)
        .Method("CreatePanel", &UIWidget::CreatePanel);
    // Clipping, base region and offset go through setters, while clipSoftness and clipTexture are
    // plain fields whose writes run no panel code. GetDrawCallsRenderQ is a static that scripts
    // call with a panel; the lambda passes a pointer to that panel's own draw call list.
    // finalClipRegion also feeds GetDragAmount, which uses its z and w as the width and height of
    // the view.
    types.Class<UIPanel, UIRect>("UIPanel")
        .Property("depth", &UIPanel::depth, &UIPanel::SetDepth)
        .Field("renderQueue", &UIPanel::renderQueue)
        .Field("startingRenderQueue", &UIPanel::startingRenderQueue)
        .Property("clipping", &UIPanel::clipping, &UIPanel::SetClipping)
        .Property("baseClipRegion", &UIPanel::baseClipRegion, &UIPanel::SetBaseClipRegion)
        .Property("clipOffset", &UIPanel::clipOffset, &UIPanel::SetClipOffset)
        .Field("clipSoftness", &UIPanel::clipSoftness)
        .Field("clipTexture", &UIPanel::clipTexture)
        .Property("finalClipRegion", &UIPanel::finalClipRegion)
        .Property("hasClipping", &UIPanel::hasClipping)
        .Field("onClipMove", &UIPanel::onClipMove)
        .Method("SetDirty", &UIPanel::SetDirty)
        .Method("Refresh", &UIPanel::Refresh)
        .Static(
            "GetDrawCallsRenderQ", +[](UIPanel& p) { return UIPanel::GetDrawCallsRenderQ(&p.drawCalls()); });
    // The three m_ members are plain fields, unlike the label's effect fields: writing one does
    // not mark the widget. UpdateSubMaterials and the inherited MarkAsChanged are separate calls.
    types.Class<UIFilterDCWidget, UIWidget>("UIFilterDCWidget")
        .Field("m_renderQLen", &UIFilterDCWidget::m_renderQLen)
        .Field("m_needBatch", &UIFilterDCWidget::m_needBatch)
        .Field("m_needClipChild", &UIFilterDCWidget::m_needClipChild)
        .Method("UpdateSubMaterials", &UIFilterDCWidget::UpdateSubMaterials);
    // A Behaviour and not a UIWidget, so it has no pivot, depth or colour in scripts. Its box is
    // given by center and size alone, both written directly.
    types.Class<UIBoxCollider, Behaviour>("UIBoxCollider")
        .Field("center", &UIBoxCollider::center)
        .Field("size", &UIBoxCollider::size);
    // Scripts hand over a bare UIFont pointer while SetFont takes a Ref, so the lambda wraps it.
    // The effect and gradient members have no setters of their own in this table and go through
    // the redraw helpers; registered as fields they would change without the widget being marked.
    // mMulLanguage is a plain field, and mIsMarkTheEndOfWord reads the member but writes through
    // its setter.
    types.Class<UILabel, UIWidget>("UILabel")
        .Property("text", &UILabel::text, &UILabel::SetText)
        .Property(
            "font", &UILabel::font, +[](UILabel& l, UIFont* f) { l.SetFont(Ref<UIFont>(f)); })
        .Property("fontSize", &UILabel::fontSize, &UILabel::SetFontSize)
        .Property("fontStyle", &UILabel::fontStyle, &UILabel::SetFontStyle)
        .Property("alignment", &UILabel::alignment, &UILabel::SetAlignment)
        .Property("overflowMethod", &UILabel::overflowMethod, &UILabel::SetOverflowMethod)
        .Property("maxLineCount", &UILabel::maxLineCount, &UILabel::SetMaxLineCount)
        .Property("supportEncoding", &UILabel::supportEncoding, &UILabel::SetSupportEncoding)
        .Property("processedText", &UILabel::processedText)
        .Property("printedSize", &UILabel::printedSize)
        .Property("effectStyle", RedrawnGetter<&UILabel::effectStyle>(),
                  RedrawnSetter<&UILabel::effectStyle>())
        .Property("effectColor", RedrawnGetter<&UILabel::effectColor>(),
                  RedrawnSetter<&UILabel::effectColor>())
        .Property("effectDistance", RedrawnGetter<&UILabel::effectDistance>(),
                  RedrawnSetter<&UILabel::effectDistance>())
        .Property("applyGradient", RedrawnGetter<&UILabel::applyGradient>(),
                  RedrawnSetter<&UILabel::applyGradient>())
        .Property("gradientTop", RedrawnGetter<&UILabel::gradientTop>(),
                  RedrawnSetter<&UILabel::gradientTop>())
        .Property("gradientBottom", RedrawnGetter<&UILabel::gradientBottom>(),
                  RedrawnSetter<&UILabel::gradientBottom>())
        .Field("mMulLanguage", &UILabel::mMulLanguage)
        .Property(
            "mIsMarkTheEndOfWord", +[](UILabel& l) { return l.mIsMarkTheEndOfWord; },
            &UILabel::SetMarkTheEndOfWord)
        .Method("SetSpacing", &UILabel::SetSpacing)
        .Method("UpdateTextSettings", &UILabel::UpdateTextSettings)
        .Method("GetCharacterIndexAtPosition", &UILabel::GetCharacterIndexAtPosition)
        .Method("GetUrlAtPosition", &UILabel::GetUrlAtPosition)
        .Method("GetUrlCurSelectIndex", &UILabel::GetUrlCurSelectIndex)
        // Extension operations reached as label methods.
        .Method(
            "GetPositionAtCharacterIndex",
            +[](UILabel& l, int index, bool precise) {
                // The reference makes the null test in TulmExpand moot here, but its destroyed and
                // empty text tests still count. With four visible characters there are eight
                // positions, so index 20 gives position 7 and -1 gives position 0.
                // GetLabelFontSize returns extents, not a font size: positions (0, 0) and (30,
                // -20) give (0, 0, 30, -20), which is 30 wide and 20 high. It prints the processed
                // text, while the position lookup prints the label's raw text.
                return TulmExpand::GetPositionAtCharacterIndex(&l, index, precise);
            })
        .Method(
            "GetLabelFontSize",
            +[](UILabel& l, bool precise) { return TulmExpand::GetLabelFontSize(&l, precise); });
    // Registered ahead of UISprite and UITexture, which both inherit these properties. flip is a
    // bare member, so it takes the redraw helpers where its neighbours have setters.
    types.Class<UIBasicSprite, UIWidget>("UIBasicSprite")
        .Property("type", &UIBasicSprite::type, &UIBasicSprite::SetType)
        .Property("fillDirection", &UIBasicSprite::fillDirection, &UIBasicSprite::SetFillDirection)
        .Property("fillAmount", &UIBasicSprite::fillAmount, &UIBasicSprite::SetFillAmount)
        .Property("invert", &UIBasicSprite::invert, &UIBasicSprite::SetInvert)
        .Property("flip", RedrawnGetter<&UIBasicSprite::flip>(), RedrawnSetter<&UIBasicSprite::flip>());
    // The atlas comes in as a bare pointer and is wrapped in a Ref for SetAtlas, just as a label's
    // font is. Reading gives back whatever the sprite's own getter returns.
    types.Class<UISprite, UIBasicSprite>("UISprite")
        .Property(
            "atlas", &UISprite::atlas, +[](UISprite& s, UIAtlas* a) { s.SetAtlas(Ref<UIAtlas>(a)); })
        .Property("spriteName", &UISprite::spriteName, &UISprite::SetSpriteName)
        .Method("MakePixelPerfect", &UISprite::MakePixelPerfect);
    // HitAlphaCheck maps the point to a texel by proportion. A 100 by 50 widget showing the whole
    // of a 200 by 100 picture, touched at (25, 10) from its corner, has u = 0.25 and v = 0.2 and
    // reads pixel (50, 20); alpha above 0.2 is a hit. An unreadable or absent picture counts as
    // hit. SetAlphaClickFilter installs this test with a handle to the widget, and a handle that
    // yields null is a miss.
    types.Class<UITexture, UIBasicSprite>("UITexture")
        .Property(
            // Templates and scripts hand over plain pictures as well as bitmaps; what the
            // widget shows reads back as its bitmap.
            "mainTexture", +[](UITexture& t) -> Object* { return t.mainTexture(); },
            +[](UITexture& t, Object* picture) {
                // The parameter is a general Object so that several kinds of picture fit one
                // property. The conversion gives a Ref, which keeps the bitmap held until it is
                // handed on below.
                Ref<UIBitmap> shown = UIBitmap::Of(picture);
                // The error is raised when something was passed and could not be turned into a
                // bitmap. A null picture is allowed through, so a script can assign null without
                // an exception. The test comes before the widget is touched, so after an error it
                // still shows its former picture.
                if (picture && !shown) throw ArgumentError(picture->Describe() + " is no picture");
                // shown is not used after this line, so its reference is moved along instead of
                // being counted once more.
                t.SetMainTexture(std::move(shown));
            })
        .Property("uvRect", &UITexture::uvRect, &UITexture::SetUVRect)
        .Field("border", &UITexture::border)
        .Method("MakePixelPerfect", &UITexture::MakePixelPerfect)
        .Method(
            "SetAlphaClickFilter",
            +[](UITexture& t, bool open, float alpha) { TulmExpand::SetAlphaClickFilter(&t, open, alpha); })
        .Method(
            "HitAlphaCheck",
            +[](UITexture& t, const Vector3& w) { return TulmExpand::HitAlphaCheck(&t, w); });
    // A component of its own, not a kind of sprite. isPlaying cannot be assigned; Play and Pause
    // are the calls offered. Writing namePrefix only stores the text, and RebuildSpriteList is a
    // separate call.
    types.Class<UISpriteAnimation, Behaviour>("UISpriteAnimation")
        .Field("framesPerSecond", &UISpriteAnimation::framesPerSecond)
        .Field("namePrefix", &UISpriteAnimation::namePrefix)
        .Field("loop", &UISpriteAnimation::loop)
        .Field("snap", &UISpriteAnimation::snap)
        .Property("isPlaying", &UISpriteAnimation::isPlaying)
        .Method("Play", &UISpriteAnimation::Play)
        .Method("Pause", &UISpriteAnimation::Pause)
        .Method("ResetToBeginning", &UISpriteAnimation::ResetToBeginning)
        .Method("RebuildSpriteList", &UISpriteAnimation::RebuildSpriteList);
    // The small l in the name is the spelling in C++ and in scripts alike, and scripts look it up
    // by exactly this string. It is a set of functions without instances, so ForExpandStart takes
    // the label as its argument.
    types.Statics("UIlabelHelper")
        .Static(
            "ForExpandStart", +[](UILabel& l) { UIlabelHelper::ForExpandStart(l); })
        .Static("GetColorByEnum", &UIlabelHelper::GetColorByEnum);
}

// Covers the camera, the listener and the controls a user operates. Several controls expose a
// static current through a getter lambda: it reads the variable at the moment of the call, and
// having no setter it cannot be assigned from a script, as a StaticField could.
void RegisterInput(Types& types) {
    // The switches and thresholds belong to one camera, while touch id, event position, hovered
    // and selected object are static and so shared by all cameras. Assigning selectedObject goes
    // through SetSelectedObject; hoveredObject has a getter alone. The two static fields are bound
    // directly, so a script can overwrite them.
    types.Class<UICamera, Behaviour>("UICamera")
        .Field("useMouse", &UICamera::useMouse)
        .Field("useTouch", &UICamera::useTouch)
        .Field("useKeyboard", &UICamera::useKeyboard)
        .Field("eventReceiverMask", &UICamera::eventReceiverMask)
        .Field("tooltipDelay", &UICamera::tooltipDelay)
        .Field("mouseDragThreshold", &UICamera::mouseDragThreshold)
        .Field("mouseClickThreshold", &UICamera::mouseClickThreshold)
        .Field("touchDragThreshold", &UICamera::touchDragThreshold)
        .Field("touchClickThreshold", &UICamera::touchClickThreshold)
        .StaticField("currentTouchID", &UICamera::currentTouchID)
        .StaticField("lastEventPosition", &UICamera::lastEventPosition)
        .StaticProperty("hoveredObject", &UICamera::hoveredObject)
        .StaticProperty("selectedObject", &UICamera::selectedObject, &UICamera::SetSelectedObject)
        .Method("ScreenToWorldPoint", &UICamera::ScreenToWorldPoint)
        .Method("WorldToScreenPoint", &UICamera::WorldToScreenPoint)
        .Method("Raycast", &UICamera::Raycast);
    // The click-sound hook (sound url, volume).
    types.Delegate<void(const std::string&, float)>("Action_string_float");
    // Handlers are fields that scripts assign, one for each event. The sound handler is static, so
    // one assignment serves every listener. Get takes the scene object by reference and returns
    // the address of the listener it is given back, so the C++ side of this call does not produce
    // null.
    types.Class<UIEventListener, Behaviour>("UIEventListener")
        .Field("onSubmit", &UIEventListener::onSubmit)
        .Field("onClick", &UIEventListener::onClick)
        .Field("onDoubleClick", &UIEventListener::onDoubleClick)
        .Field("onHover", &UIEventListener::onHover)
        .Field("onPress", &UIEventListener::onPress)
        .Field("onSelect", &UIEventListener::onSelect)
        .Field("onScroll", &UIEventListener::onScroll)
        .Field("onDragStart", &UIEventListener::onDragStart)
        .Field("onDrag", &UIEventListener::onDrag)
        .Field("onDragOver", &UIEventListener::onDragOver)
        .Field("onDragOut", &UIEventListener::onDragOut)
        .Field("onDragEnd", &UIEventListener::onDragEnd)
        .Field("onDrop", &UIEventListener::onDrop)
        .Field("onKey", &UIEventListener::onKey)
        .Field("onTooltip", &UIEventListener::onTooltip)
        .Field("onLongPress", &UIEventListener::onLongPress)
        .Field("m_soundUrl", &UIEventListener::m_soundUrl)
        .Field("m_cdTime", &UIEventListener::m_cdTime)
        .Field("lastClickTime", &UIEventListener::lastClickTime)
        .Property("isCdend", &UIEventListener::isCdend)
        .StaticField("onSoundManagerEventPlayOneShot2DHandler",
                     &UIEventListener::onSoundManagerEventPlayOneShot2DHandler)
        .Static(
            "Get", +[](SceneObject& o) { return &UIEventListener::Get(o); });
    // The state can be changed in two ways: assigning value runs SetValue, and calling Set runs
    // Set, whose last parameter is true when left out. onChange is an ordinary field holding the
    // handlers, so replacing it runs no toggle code.
    types.Class<UIToggle, Behaviour>("UIToggle")
        .Field("group", &UIToggle::group)
        .Field("activeSprite", &UIToggle::activeSprite)
        .Field("startsActive", &UIToggle::startsActive)
        .Field("startsChecked", &UIToggle::startsChecked)
        .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
        .Field("onChange", &UIToggle::onChange)
        .Field("index", &UIToggle::index)
        .Field("onChecked", &UIToggle::onChecked)
        .Field("isStartClick", &UIToggle::isStartClick)
        .Property("isClick", &UIToggle::isClick, &UIToggle::SetIsClick)
        .Property("value", &UIToggle::value, &UIToggle::SetValue)
        .Method("Set", &UIToggle::Set, {Value(true)})
        .Method("Start", &UIToggle::Start)
        .StaticProperty(
            "current", +[] { return UIToggle::current; })
        .Static("GetActiveToggle", &UIToggle::GetActiveToggle);
    // Of the four colours, defaultColor alone has a setter; hover, pressed and disabledColor are
    // stored directly, so writing them runs no button code. Enabling also goes through a setter,
    // SetIsEnabled.
    types.Class<UIButton, Behaviour>("UIButton")
        .Field("tweenTarget", &UIButton::tweenTarget)
        .Property("defaultColor", &UIButton::defaultColor, &UIButton::SetDefaultColor)
        .Field("hover", &UIButton::hover)
        .Field("pressed", &UIButton::pressed)
        .Field("disabledColor", &UIButton::disabledColor)
        .Field("duration", &UIButton::duration)
        .Field("onClick", &UIButton::onClick)
        .Property("isEnabled", &UIButton::isEnabled, &UIButton::SetIsEnabled)
        .StaticProperty(
            "current", +[] { return UIButton::current; });
    // AbsUpdateBar differs from ForceUpdate by running the change list first. It does so when the
    // bar is active and enabled and the list is valid, with current pointing at the bar during the
    // calls and null afterwards. ForceUpdate then runs in either case, so an inactive bar is
    // refreshed without its handlers being called. Handlers should read current while they run and
    // not keep it for later.
    types.Class<UIProgressBar, Behaviour>("UIProgressBar")
        .Field("foregroundWidget", &UIProgressBar::foregroundWidget)
        .Field("backgroundWidget", &UIProgressBar::backgroundWidget)
        .Field("thumb", &UIProgressBar::thumb)
        .Field("fillDirection", &UIProgressBar::fillDirection)
        .Field("numberOfSteps", &UIProgressBar::numberOfSteps)
        .Field("onChange", &UIProgressBar::onChange)
        .Property("value", &UIProgressBar::value, &UIProgressBar::SetValue)
        .Method("ForceUpdate", &UIProgressBar::ForceUpdate)
        .Method(
            "AbsUpdateBar", +[](UIProgressBar& b) { TulmExpand::AbsUpdateBar(&b); })
        .StaticProperty(
            "current", +[] { return UIProgressBar::current; });
    // Adds no members, but the entry is still needed: it gives the class its script name and links
    // it to UIProgressBar, from which it inherits everything above.
    types.Class<UISlider, UIProgressBar>("UISlider");
    // barSize is the one addition to the bar it derives from, and it is written through a setter.
    types.Class<UIScrollBar, UIProgressBar>("UIScrollBar")
        .Property("barSize", &UIScrollBar::barSize, &UIScrollBar::SetBarSize);
    // Script text arrives as std::string and Insert works on UTF-16, hence the conversion. A
    // character outside the basic plane becomes two UTF-16 units, so the length of the inserted
    // text need not equal its number of visible characters. Scripts can move the cursor, but the
    // two selection ends have no setter.
    types.Class<UIInput, Behaviour>("UIInput")
        .Field("label", &UIInput::label)
        .Field("inputType", &UIInput::inputType)
        .Field("validation", &UIInput::validation)
        .Field("onReturnKey", &UIInput::onReturnKey)
        .Field("characterLimit", &UIInput::characterLimit)
        .Field("defaultText", &UIInput::defaultText)
        .Field("caretColor", &UIInput::caretColor)
        .Field("selectionColor", &UIInput::selectionColor)
        .Field("onSubmit", &UIInput::onSubmit)
        .Field("onChange", &UIInput::onChange)
        .Property("value", &UIInput::value, &UIInput::SetValue)
        .Property("isSelected", &UIInput::isSelected, &UIInput::SetSelected)
        .Property("cursorPosition", &UIInput::cursorPosition, &UIInput::SetCursorPosition)
        .Property("selectionStart", &UIInput::selectionStart)
        .Property("selectionEnd", &UIInput::selectionEnd)
        .Method(
            "Insert", +[](UIInput& i, const std::string& t) { i.Insert(text::ToUtf16(t)); })
        .Method("Submit", &UIInput::Submit)
        .StaticProperty(
            "current", +[] { return UIInput::current; });
}

// Registers the components that arrange or move other objects: scroll views, grids, wrapping
// lists, drag and drop, and popup lists. They all derive directly from Behaviour, so the widget
// properties such as depth and pivot do not come with them.
void RegisterLayout(Types& types) {
    // GetDragAmount compares the view's position with the range it can travel. With content from 0
    // to 500 and a view 200 wide, the ends are 100 and 400, so a position of 250 gives 150 / 300 =
    // 0.5. When both directions can move, the horizontal one is reported. Without a panel, or with
    // content that is zero in either dimension, the result is 0. RestrictWithinBounds treats both
    // omitted arguments as true.
    types.Class<UIScrollView, Behaviour>("UIScrollView")
        .Field("movement", &UIScrollView::movement)
        .Field("dragEffect", &UIScrollView::dragEffect)
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
        .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
        .Field("momentumAmount", &UIScrollView::momentumAmount)
        .Field("customMovement", &UIScrollView::customMovement)
        .Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar)
        .Field("verticalScrollBar", &UIScrollView::verticalScrollBar)
        .Field("onDragStarted", &UIScrollView::onDragStarted)
        .Field("onDragFinished", &UIScrollView::onDragFinished)
        .Field("onMomentumMove", &UIScrollView::onMomentumMove)
        .Field("onStoppedMoving", &UIScrollView::onStoppedMoving)
        .Property("panel", &UIScrollView::panel)
        .Property("isDragging", &UIScrollView::isDragging)
        .Property("canMoveHorizontally", &UIScrollView::canMoveHorizontally)
        .Property("canMoveVertically", &UIScrollView::canMoveVertically)
        .Method("RestrictWithinBounds", &UIScrollView::RestrictWithinBounds, {Value(true), Value(true)})
        .Method("MoveRelative", &UIScrollView::MoveRelative)
        .Method("MoveAbsolute", &UIScrollView::MoveAbsolute)
        .Method("SetDragAmount", &UIScrollView::SetDragAmount)
        .Method("ResetPosition", &UIScrollView::ResetPosition)
        .Method("UpdateScrollbars", &UIScrollView::UpdateScrollbars, {Value(true)})
        .Method("DisableSpring", &UIScrollView::DisableSpring)
        .Method(
            "GetDragAmount", +[](UIScrollView& s) { return TulmExpand::GetDragAmount(&s); })
        .StaticProperty(
            "current", +[] { return UIScrollView::current; });
    // Begin returns the component, so a script can set onFinished on the result. Its position
    // comes before the float; the tweens further down take the float first, and mixing up the two
    // orders is an easy mistake.
    types.Class<SpringPanel, Behaviour>("SpringPanel")
        .Field("target", &SpringPanel::target)
        .Field("strength", &SpringPanel::strength)
        .Field("onFinished", &SpringPanel::onFinished)
        .Static(
            "Begin", +[](SceneObject& o, Vector3 p, float s) { return &SpringPanel::Begin(o, p, s); });
    // Carries nothing but a link to the scroll view, which scripts and templates may redirect by
    // plain assignment.
    types.Class<UIDragScrollView, Behaviour>("UIDragScrollView")
        .Field("scrollView", &UIDragScrollView::scrollView);
    // There are two ways to ask for a new layout: Reposition is a direct call, whereas
    // repositionNow is a plain field, so setting it runs no layout code at that moment. The same
    // holds for cellWidth, cellHeight and the other settings, which are stored and nothing more.
    types.Class<UIGrid, Behaviour>("UIGrid")
        .Field("arrangement", &UIGrid::arrangement)
        .Field("sorting", &UIGrid::sorting)
        .Field("pivot", &UIGrid::pivot)
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Field("cellWidth", &UIGrid::cellWidth)
        .Field("cellHeight", &UIGrid::cellHeight)
        .Field("hideInactive", &UIGrid::hideInactive)
        .Field("keepWithinPanel", &UIGrid::keepWithinPanel)
        .Field("onReposition", &UIGrid::onReposition)
        .Field("repositionNow", &UIGrid::repositionNow)
        .Method("Reposition", &UIGrid::Reposition);
    // WrapContent is the method and UIWrapContent the component; scripts need both names.
    // onInitializeItem is a field like the index limits, so assigning a handler does not call it
    // for items that are already there.
    types.Class<UIWrapContent, Behaviour>("UIWrapContent")
        .Field("itemSize", &UIWrapContent::itemSize)
        .Field("cullContent", &UIWrapContent::cullContent)
        .Field("minIndex", &UIWrapContent::minIndex)
        .Field("maxIndex", &UIWrapContent::maxIndex)
        .Field("hideInactive", &UIWrapContent::hideInactive)
        .Field("onInitializeItem", &UIWrapContent::onInitializeItem)
        .Method("SortBasedOnScrollMovement", &UIWrapContent::SortBasedOnScrollMovement)
        .Method("SortAlphabetically", &UIWrapContent::SortAlphabetically)
        .Method("WrapContent", &UIWrapContent::WrapContent);
    // Its single field names the target for dropped items and is written directly, without a
    // setter.
    types.Class<UIDragDropContainer, Behaviour>("UIDragDropContainer")
        .Field("reparentTarget", &UIDragDropContainer::reparentTarget);
    // The options are plain fields, but isDragging has a getter alone: scripts can ask about a
    // drag in progress and cannot start or end one by assigning it.
    types.Class<UIDragDropItem, Behaviour>("UIDragDropItem")
        .Field("cloneOnDrag", &UIDragDropItem::cloneOnDrag)
        .Field("pressAndHoldDelay", &UIDragDropItem::pressAndHoldDelay)
        .Field("interactable", &UIDragDropItem::interactable)
        .Property("isDragging", &UIDragDropItem::isDragging);
    // Here atlas and font are plain fields, while the sprite and the label set theirs through
    // functions that take a Ref. AddItem is registered in the form that takes a text alone. value
    // has a setter, data and isOpen do not, so the list is opened and closed with Show and Close.
    types.Class<UIPopupList, Behaviour>("UIPopupList")
        .Field("atlas", &UIPopupList::atlas)
        .Field("backgroundSprite", &UIPopupList::backgroundSprite)
        .Field("font", &UIPopupList::font)
        .Field("fontSize", &UIPopupList::fontSize)
        .Field("textColor", &UIPopupList::textColor)
        .Field("backgroundColor", &UIPopupList::backgroundColor)
        .Field("textLabel", &UIPopupList::textLabel)
        .Field("onChange", &UIPopupList::onChange)
        .Property("value", &UIPopupList::value, &UIPopupList::SetValue)
        .Property("data", &UIPopupList::data)
        .Property("isOpen", &UIPopupList::isOpen)
        .Method(
            "AddItem", +[](UIPopupList& p, const std::string& t) { p.AddItem(t); })
        .Method("Clear", &UIPopupList::Clear)
        .Method("Show", &UIPopupList::Show)
        .Method("Close", &UIPopupList::Close)
        .StaticProperty(
            "current", +[] { return UIPopupList::current; });
}

// The base class carries timing, style and playback. Each derived tween adds from and to, and a
// static Begin that returns the tween, so a script can go on to set the inherited method, delay or
// onFinished on the result.
void RegisterTweeners(Types& types) {
    // Play without an argument means Play(true). tweenFactor and direction are for reading;
    // scripts change the course of a tween through the play methods, ResetToBeginning or Sample.
    // current is a getter alone, so handlers can read it but not replace it.
    types.Class<UITweener, Behaviour>("UITweener")
        .Field("method", &UITweener::method)
        .Field("style", &UITweener::style)
        .Field("delay", &UITweener::delay)
        .Field("duration", &UITweener::duration)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .Field("onFinished", &UITweener::onFinished)
        .Property("tweenFactor", &UITweener::tweenFactor)
        .Property("direction", &UITweener::direction)
        .Method("Play", &UITweener::Play, {Value(true)})
        .Method("PlayForward", &UITweener::PlayForward)
        .Method("PlayReverse", &UITweener::PlayReverse)
        .Method("Toggle", &UITweener::Toggle)
        .Method("ResetToBeginning", &UITweener::ResetToBeginning)
        .Method("Sample", &UITweener::Sample)
        .Method("Finish", &UITweener::Finish)
        .StaticProperty(
            "current", +[] { return UITweener::current; });
    // Begin takes the object, then the float, then the vector. worldSpace is not among its
    // arguments, so a script that wants to change it does so on the tween that Begin returns.
    types.Class<TweenPosition, UITweener>("TweenPosition")
        .Field("from", &TweenPosition::from)
        .Field("to", &TweenPosition::to)
        .Field("worldSpace", &TweenPosition::worldSpace)
        .Property("value", &TweenPosition::value, &TweenPosition::SetValue)
        .Static(
            "Begin", +[](SceneObject& o, float d, Vector3 p) { return &TweenPosition::Begin(o, d, p); });
    // No value property is registered for scale or rotation, unlike the other tweens here. Scripts
    // set from and to on these two, or call Begin.
    types.Class<TweenScale, UITweener>("TweenScale")
        .Field("from", &TweenScale::from)
        .Field("to", &TweenScale::to)
        .Static(
            "Begin", +[](SceneObject& o, float d, Vector3 s) { return &TweenScale::Begin(o, d, s); });
    // Begin expects a Quaternion, so a script that holds angles has to convert them before the
    // call.
    types.Class<TweenRotation, UITweener>("TweenRotation")
        .Field("from", &TweenRotation::from)
        .Field("to", &TweenRotation::to)
        .Static(
            "Begin", +[](SceneObject& o, float d, Quaternion r) { return &TweenRotation::Begin(o, d, r); });
    // The last two arguments are both floats, so swapping them raises no type error: the target
    // alpha comes last, as the target value does in the tweens above.
    types.Class<TweenAlpha, UITweener>("TweenAlpha")
        .Field("from", &TweenAlpha::from)
        .Field("to", &TweenAlpha::to)
        .Property("value", &TweenAlpha::value, &TweenAlpha::SetValue)
        .Static(
            "Begin", +[](SceneObject& o, float d, float a) { return &TweenAlpha::Begin(o, d, a); });
    // Follows the same pattern, with a Color as the last argument and value going through a
    // setter.
    types.Class<TweenColor, UITweener>("TweenColor")
        .Field("from", &TweenColor::from)
        .Field("to", &TweenColor::to)
        .Property("value", &TweenColor::value, &TweenColor::SetValue)
        .Static(
            "Begin", +[](SceneObject& o, float d, Color c) { return &TweenColor::Begin(o, d, c); });
    // This tween starts from a progress bar and not from a scene object, and its Begin is given
    // both ends of the range instead of the target alone. The four methods that copy between the
    // current value and the ends are offered to scripts for this tween alone.
    types.Class<TweenProgressBar, UITweener>("TweenProgressBar")
        .Field("from", &TweenProgressBar::from)
        .Field("to", &TweenProgressBar::to)
        .Field("m_ProgressBar", &TweenProgressBar::m_ProgressBar)
        .Property("cachedProgress", &TweenProgressBar::cachedProgress)
        .Property("value", &TweenProgressBar::value, &TweenProgressBar::SetValue)
        .Method("SetStartToCurrentValue", &TweenProgressBar::SetStartToCurrentValue)
        .Method("SetEndToCurrentValue", &TweenProgressBar::SetEndToCurrentValue)
        .Method("SetCurrentValueToStart", &TweenProgressBar::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &TweenProgressBar::SetCurrentValueToEnd)
        .Static(
            "Begin", +[](UIProgressBar& b, float d, float from, float to) {
                // Three floats follow the bar, and the compiler cannot tell them apart: the range
                // goes last, start before end, as in Begin(bar, 0.5, 0, 1) for a run from 0 to 1.
                // The address of the returned reference is what the script receives.
                return &TweenProgressBar::Begin(b, d, from, to);
            });
}

}  // namespace

// The single entry point; the helpers above sit in an unnamed namespace and cannot be called from
// elsewhere. A new group of types has to be called from here, or its names never reach the table.
void RegisterToolkitTypes(Types& types) {
    // Takes no Types argument, so it adds no names to this table itself. It is a separate
    // registration that runs along with the script types.
    RegisterToolkitAssetReaders();
    // Enums come first, so that their names exist before the classes whose properties deal in
    // them.
    RegisterEnums(types);
    RegisterAssets(types);
    // Follows the assets, since widgets refer to them: a label to its font, a sprite to its atlas,
    // a texture to its bitmap.
    RegisterWidgets(types);
    RegisterInput(types);
    // Placed after the input group, in which the progress and scroll bars are registered; the
    // scroll view has fields for a horizontal and a vertical bar.
    RegisterLayout(types);
    // Comes last because TweenProgressBar works on UIProgressBar, which the input group registers.
    RegisterTweeners(types);
}

}  // namespace mavo
