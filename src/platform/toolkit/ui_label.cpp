/*
 * Lays out a label's text and turns it into vertices. Setters that change the layout run
 * ProcessText at once: it loads the label's settings into the static fields of UIText, wraps the
 * UTF-16 text into processed_ and, for the resizing modes, sets the widget's size. OnFill later
 * loads the settings again, prints processed_ and moves the result to TextOrigin. Hit tests
 * prepare UIText the same way, so the indices they find refer to processed_ and not to the text
 * that was set.
 */
#include "platform/toolkit/ui_label.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "platform/toolkit/ui_label_helper.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {

void UILabel::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    text::ToUtf16(text_, text16_);
    ProcessText();
}

std::string UILabel::processedText() const {
    return text::ToUtf8(processed_);
}

void UILabel::SetFont(Ref<UIFont> f) {
    if (f == font_) return;
    font_ = std::move(f);
    // Remembers which state of the glyph atlas this label was laid out with; OnPanelUpdate
    // compares against it.
    fontGeneration_ = font_ ? font_->generation() : 0;
    ProcessText();
    // The batch key (the font's texture) changed.
    if (UIPanel* p = panel()) p->OnWidgetOrderChanged();
}

void UILabel::SetFontSize(int s) {
    s = std::clamp(s, 0, 256);
    if (s == fontSize_) return;
    fontSize_ = s;
    ProcessText();
}

void UILabel::SetFontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    ProcessText();
}

void UILabel::SetAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    ProcessText();
}

void UILabel::SetOverflowMethod(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    ProcessText();
}

void UILabel::SetSpacing(int x, int y) {
    if (x == spacingX_ && y == spacingY_) return;
    spacingX_ = x;
    spacingY_ = y;
    ProcessText();
}

void UILabel::SetMaxLineCount(int n) {
    n = std::max(0, n);
    if (n == maxLines_) return;
    maxLines_ = n;
    ProcessText();
}

void UILabel::SetSupportEncoding(bool on) {
    if (on == encoding_) return;
    encoding_ = on;
    ProcessText();
}

void UILabel::SetMarkTheEndOfWord(bool on) {
    if (on == mIsMarkTheEndOfWord) return;
    mIsMarkTheEndOfWord = on;
    ProcessText();
}

// UIText holds one set of static settings for all labels, so this must run before each prepare,
// print or measure; otherwise the values of the last label processed would apply.
void UILabel::UpdateTextSettings() {
    UIText::font = font_.Get();
    UIText::fontSize = finalFontSize_;
    UIText::fontStyle = fontStyle_;
    Alignment a = alignment_;
    if (a == Alignment::Automatic) {
        const float px = pivotOffset().x;
        // Automatic follows the horizontal pivot: 0 gives Left, 0.5 gives Center and 1 gives
        // Right.
        a = px < 0.25f ? Alignment::Left : (px > 0.75f ? Alignment::Right : Alignment::Center);
    }
    UIText::alignment = a;
    Color tint = color_;
    tint.a *= finalAlpha();
    UIText::tint = tint;
    UIText::rectWidth = width_;
    UIText::rectHeight = height_;
    UIText::maxLines = maxLines_;
    UIText::gradient = applyGradient;
    UIText::gradientTop = gradientTop;
    UIText::gradientBottom = gradientBottom;
    UIText::encoding = encoding_;
    UIText::spacingX = static_cast<float>(spacingX_);
    UIText::spacingY = static_cast<float>(spacingY_);
    UIText::isMarkTheEndOfWord = mIsMarkTheEndOfWord;
    UIText::Update();
}

// The processing_ flag stops recursion: SetDimensions below can come back through OnResize, which
// would otherwise start a second layout inside this one.
void UILabel::ProcessText() {
    if (processing_) return;
    processing_ = true;
    // Starts again from the requested size, so a label shrunk earlier can grow back when its text
    // gets shorter.
    finalFontSize_ = fontSize_;
    UpdateTextSettings();
    UIText::Prepare(text16_);
    switch (overflow_) {
        case Overflow::ResizeFreely: {
            // A limit far beyond real text leaves only explicit breaks and the line limit to end a
            // line. The size is then rounded up, so a printed width of 40.2 makes a widget 41
            // wide.
            UIText::rectWidth = UIText::rectHeight = 1000000;
            UIText::WrapText(text16_, processed_);
            printedSize_ = UIText::CalculatePrintedSize(processed_);
            SetDimensions(Mathf::CeilToInt(printedSize_.x), Mathf::CeilToInt(printedSize_.y));
            break;
        }
        case Overflow::ResizeHeight: {
            // The width stays and still wraps the text; only the height is opened up and then
            // taken from the printed result.
            UIText::rectHeight = 1000000;
            UIText::WrapText(text16_, processed_);
            printedSize_ = UIText::CalculatePrintedSize(processed_);
            SetDimensions(width_, Mathf::CeilToInt(printedSize_.y));
            break;
        }
        case Overflow::ClampContent: {
            UIText::WrapText(text16_, processed_);
            printedSize_ = UIText::CalculatePrintedSize(processed_);
            break;
        }
        case Overflow::ShrinkContent: {
            // The largest size at which the whole text fits.
            for (int s = fontSize_; s > 0; --s) {
                finalFontSize_ = s;
                UIText::fontSize = s;
                // Glyphs depend on the size, so they have to be prepared again for each size
                // tried, before wrapping measures them.
                UIText::Prepare(text16_);
                // WrapText reports whether everything fitted. Size 1 is accepted even if it did
                // not, and processed_ then keeps what that last wrap produced.
                if (UIText::WrapText(text16_, processed_) || s == 1) break;
            }
            printedSize_ = UIText::CalculatePrintedSize(processed_);
            break;
        }
    }
    processing_ = false;
    MarkAsChanged();
}

void UILabel::OnResize() {
    if (!processing_) ProcessText();
}

// Only the vertices are renewed here; the wrapped text and the printed size stay as they were.
void UILabel::OnPanelUpdate() {
    // A rebuilt glyph atlas moved every glyph: print again with the new coordinates.
    if (font_ && font_->generation() != fontGeneration_) {
        fontGeneration_ = font_->generation();
        MarkAsChanged();
    }
}

// The unused height is shared out by the vertical pivot. With a height of 40 and 30 units of text,
// 10 are spare: pivot 1 starts at the top edge, 0.5 starts 5 lower and 0 starts 10 lower.
Vector2 UILabel::TextOrigin() const {
    Vector4 d = drawingDimensions();
    const float po = pivotOffset().y;
    const float spare = static_cast<float>(height_) - printedSize_.y;
    return {d.x, d.w - spare * (1.0f - po)};
}

void UILabel::OnFill(UIGeometry& g) {
    if (!font_ || processed_.empty()) return;
    UpdateTextSettings();
    UIText::Prepare(processed_);
    // Printing below already uses the current glyph coordinates, so taking over the generation
    // keeps OnPanelUpdate from asking for another refill.
    if (font_->generation() != fontGeneration_) fontGeneration_ = font_->generation();
    // The buffers may already hold vertices, so the offset and the effect touch only those from
    // start onwards.
    const size_t start = g.verts.size();
    UIText::Print(processed_, g);
    const size_t end = g.verts.size();
    const Vector2 o = TextOrigin();
    for (size_t i = start; i < end; ++i) {
        g.verts[i].x += o.x;
        g.verts[i].y += o.y;
    }
    if (effectStyle == Effect::None || end == start) return;
    static const Vector2 shadow[] = {{1, -1}};
    static const Vector2 outline[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}};
    static const Vector2 outline8[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::span<const Vector2> offsets = effectStyle == Effect::Shadow    ? std::span<const Vector2>(shadow)
                                       : effectStyle == Effect::Outline ? std::span<const Vector2>(outline)
                                                                        : std::span<const Vector2>(outline8);
    Color ec = effectColor;
    // One copy of the text is added for each offset: one for Shadow, four for Outline and eight
    // for Outline8.
    ec.a *= finalAlpha();
    for (Vector2 off : offsets) {
        for (size_t i = start; i < end; ++i) {
            g.verts.push_back(
                {g.verts[i].x + off.x * effectDistance.x, g.verts[i].y + off.y * effectDistance.y, 0});
            g.uvs.push_back(g.uvs[i]);
            Color c = ec;
            // Divides the label's own alpha out of the glyph's, leaving just the glyph's extra
            // fade. With color_.a 0.8 and a final alpha of 0.5, a glyph at 0.4 gives a factor of 1
            // and one at 0.2 gives 0.5. The lower bound avoids dividing by zero on a fully
            // transparent label.
            c.a *= g.cols[i].a / std::max(1e-6f, color_.a * finalAlpha());
            g.cols.push_back(c);
        }
    }
    // The effect copies draw under the text.
    std::rotate(g.verts.begin() + static_cast<ptrdiff_t>(start),
                g.verts.begin() + static_cast<ptrdiff_t>(end), g.verts.end());
    // Texture coordinates and colours belong to a vertex by index, so they need the same rotation
    // as the vertices. With four text vertices and a shadow, T0-T3 S0-S3 becomes S0-S3 T0-T3.
    std::rotate(g.uvs.begin() + static_cast<ptrdiff_t>(start), g.uvs.begin() + static_cast<ptrdiff_t>(end),
                g.uvs.end());
    std::rotate(g.cols.begin() + static_cast<ptrdiff_t>(start), g.cols.begin() + static_cast<ptrdiff_t>(end),
                g.cols.end());
}

// Takes the point into the label's space and then relative to TextOrigin, because UIText lays
// characters out from there while OnFill adds the origin afterwards.
int UILabel::GetCharacterIndexAtPosition(const Vector3& worldPos, bool precise) {
    if (processed_.empty()) return -1;
    Vector3 local = transform().InverseTransformPoint(worldPos);
    Vector2 o = TextOrigin();
    Vector2 p(local.x - o.x, local.y - o.y);
    thread_local std::vector<Vector3> verts;
    thread_local std::vector<int> indices;
    verts.clear();
    indices.clear();
    UpdateTextSettings();
    UIText::Prepare(processed_);
    if (precise) {
        UIText::PrintExactCharacterPositions(processed_, verts, indices);
        return UIText::GetExactCharacterIndex(verts, indices, p);
    }
    UIText::PrintApproximateCharacterPositions(processed_, verts, indices);
    return indices.empty() ? -1 : UIText::GetApproximateCharacterIndex(verts, indices, p);
}

// Searches backwards from the character for the nearest opening tag and reads the single character
// after "[url=". For "[url=3,shop]" that is 3; a target that starts with anything but a digit
// gives -1.
int UILabel::GetUrlCurSelectIndex(const Vector3& worldPos) {
    const int i = GetCharacterIndexAtPosition(worldPos, true);
    if (i < 0) return -1;
    const size_t at = processed_.rfind(u"[url=", static_cast<size_t>(i));
    if (at == std::u16string::npos || at + 5 >= processed_.size()) return -1;
    const char16_t digit = processed_[at + 5];
    return digit >= u'0' && digit <= u'9' ? digit - u'0' : -1;
}

// In "[url=shop]Go[/url]" a hit on index 10 or 11 finds the tag at 0 and its bracket at 9, so the
// target is the four characters from 5. A link without a closing tag reaches to the end of the
// text.
std::string UILabel::GetUrlAtPosition(const Vector3& worldPos) {
    const int i = GetCharacterIndexAtPosition(worldPos, true);
    if (i < 0) return {};
    const size_t at = processed_.rfind(u"[url=", static_cast<size_t>(i));
    if (at == std::u16string::npos) return {};
    const size_t close = processed_.find(u']', at);
    const size_t end = processed_.find(u"[/url]", at);
    // The point must lie inside the link, not after its closing tag.
    if (close == std::u16string::npos || (end != std::u16string::npos && end < static_cast<size_t>(i)))
        return {};
    return text::ToUtf8(std::u16string_view(processed_).substr(at + 5, close - at - 5));
}

void UILabel::OnCreate() {
    UIWidget::OnCreate();
    UIlabelHelper::ForExpandStart(*this);
}

}  // namespace mavo
