/*
 * Edits a chat value that may contain link markup and draws it with its own caret and selection.
 * Offsets count UTF-16 units, so the UTF-8 value is converted before it is measured or cut. Typing
 * goes through Insert, which may first move the selection off a link, and then to the base input.
 * UpdateLabel chooses the visible text and its scroll start, then PlaceOverlay positions the caret
 * and highlight against the laid-out label. Both rely on mDrawStart, which is static and so is
 * recomputed on each refresh that has a label.
 */
#include "ui/ui_encode_input.h"

#include <algorithm>
#include <climits>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_text.h"
#include "platform/records/record.h"
#include "services/chat_util.h"

namespace mavo {

namespace {

int CountMatches(const ChatPattern& pattern, std::u16string_view text) {
    int count = 0;
    pattern.ForEach(text, [&](const ChatPattern::Match&) { ++count; });
    return count;
}

// Built on first use and then shared by the carets and highlights of every field; it is plain
// white so that each widget's colour alone decides how it looks.
Ref<UIBitmap>& WhiteTexture() {
    static Ref<UIBitmap> white;
    if (!white) {
        white = Make<UIBitmap>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) white->SetPixel(x, y, Color::white());
    }
    return white;
}

}  // namespace

void UIEncodeInput::OnStart() {
    UIInput::OnStart();
    // Colour and style tags keep rendering while the player types.
    if (UILabel* l = label.Get()) l->SetSupportEncoding(true);
}

void UIEncodeInput::OnSelect(bool selected) {
    UIInput::OnSelect(selected);
    if (UILabel* l = label.Get()) {
        l->SetSupportEncoding(true);
        // This field draws its own caret and selection: the plain input's stay hidden.
        for (const char* name : {"Caret", "Highlight"})
            if (Transform* t = l->transform().Find(name)) t->sceneObject().SetActive(false);
    }
    UpdateLabel();
}

// The spans are taken from the full value before the markup is hidden, and they stay in
// encodeUrlInfos because ReturnUrlEncode needs them to put the markup back. Run the two as a pair.
void UIEncodeInput::SearchUrlEncode() {
    encodeUrlInfos = FindUrlSpans(value());
    SetValue(HideUrlMarkup(value(), encodeUrlInfos));
    if (UILabel* l = label.Get()) l->SetText(value());
}

void UIEncodeInput::ReturnUrlEncode() { SetValue(RestoreUrlMarkup(value(), encodeUrlInfos)); }

void UIEncodeInput::Insert(std::u16string_view typed) {
    const std::u16string all = text::ToUtf16(value());
    const int start = std::clamp(selectionStart(), 0, static_cast<int>(all.size()));
    const int end = std::clamp(selectionEnd(), start, static_cast<int>(all.size()));
    const std::u16string_view left = std::u16string_view(all).substr(0, static_cast<size_t>(start));
    const std::u16string_view right = std::u16string_view(all).substr(static_cast<size_t>(end));
    const ChatPattern& open = *ChatUtil::regUrl;
    const ChatPattern& close = *ChatUtil::regUrlEnd;
    const int leftOpen = CountMatches(open, left), leftClose = CountMatches(close, left);
    const int rightOpen = CountMatches(open, right), rightClose = CountMatches(close, right);
    // One unclosed opening on the left and one unopened closing on the right mean both ends of the
    // selection are inside a link. With a complete link before the caret, the left counts are 1
    // and 1, so the test fails and typing goes in where it is.
    if (leftOpen >= 1 && leftOpen > leftClose && rightClose >= 1 && rightClose > rightOpen) {
        // The caret stands inside a link: typing lands after it, and a selection that cuts
        // into it takes the whole link.
        const ChatPattern::Match after = close.Find(right);
        // The match index is relative to the text right of the selection, so the selection end is
        // added: end 10 with a closing match at index 3 of length 4 gives 17.
        const int linkEnd = end + after.index + after.length;
        if (start == end) {
            SetCursorPosition(linkEnd);
        } else {
            int lastOpen = 0;
            // Each match overwrites the one before, which leaves the start of the last opening on
            // the left, the one that is still unclosed.
            open.ForEach(left, [&](const ChatPattern::Match& m) { lastOpen = m.index; });
            SetSelection(lastOpen, linkEnd);
        }
    }
    UIInput::Insert(typed);
}

// Creates the overlay widget once and stores it in the caller's handle; later calls only switch it
// back on after HideOverlay. The label must exist, as it is dereferenced here. Being the label's
// child lets PlaceOverlay set positions in the label's local space.
UITexture& UIEncodeInput::OverlayWidget(Handle<UITexture>& widget, const char* name) {
    if (UITexture* existing = widget.Get()) {
        existing->SetEnabled(true);
        existing->sceneObject().SetActive(true);
        return *existing;
    }
    UILabel& l = *label;
    Ref<SceneObject> object = SceneObject::Create(name);
    object->transform().SetParent(&l.transform(), false);
    object->SetLayer(l.sceneObject().layer());
    auto& texture = object->AddComponent<UITexture>();
    texture.SetMainTexture(WhiteTexture());
    texture.SetDepth(INT_MAX);
    texture.SetPivot(l.pivot());
    widget = &texture;
    return texture;
}

void UIEncodeInput::HideOverlay() {
    if (UITexture* c = mCaret.Get()) c->SetEnabled(false);
    if (UITexture* h = mHighlight.Get()) h->SetEnabled(false);
}

void UIEncodeInput::UpdateLabel() {
    AdoptLabel();
    UILabel* l = label.Get();
    if (!l) return;
    const std::u16string current = text::ToUtf16(value());
    const bool selected = isSelected();
    const bool empty = current.empty();
    // The placeholder colour needs both an empty value and no selection; a selected empty field
    // already uses the active colour.
    l->SetColor(empty && !selected ? defaultColor : activeTextColor);
    if (empty) {
        mDrawStart = 0;
        l->SetText(selected ? std::string() : defaultText);
        HideOverlay();
        return;
    }
    // One star per UTF-16 unit keeps the masked text as long as the value, so the caret and
    // selection offsets fit both.
    std::u16string shown = inputType == InputType::Password ? std::u16string(current.size(), u'*') : current;
    const int caretAt = std::clamp(cursorPosition(), 0, static_cast<int>(shown.size()));
    if (selected && l->maxLineCount() == 1 && l->overflowMethod() == UILabel::Overflow::ClampContent) {
        // A single line that cannot grow scrolls so that the caret stays in view.
        l->UpdateTextSettings();
        // Measures the characters from `from` up to but not including `to`, with the text settings
        // just taken from the label; ClearFont below ends that use.
        auto width = [&](int from, int to) {
            const std::u16string part = shown.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
            UIText::Prepare(part);
            return UIText::CalculatePrintedSize(part).x;
        };
        const float room = static_cast<float>(l->width());
        if (width(0, static_cast<int>(shown.size())) <= room) {
            mDrawStart = 0;
        } else {
            // The start never passes the caret, and it advances only until the text before the
            // caret fits. With characters 10 wide, room 50 and the caret at 8, it goes from 0 to
            // 3; moving the caret back to 2 then pulls it to 2.
            mDrawStart = std::clamp(mDrawStart, 0, caretAt);
            while (mDrawStart < caretAt && width(mDrawStart, caretAt) > room) ++mDrawStart;
            l->SetAlignment(mDrawStart > 0 ? UILabel::Alignment::Right : UILabel::Alignment::Left);
        }
        UIText::ClearFont();
        shown = shown.substr(static_cast<size_t>(mDrawStart));
    } else {
        mDrawStart = 0;
    }
    l->SetText(text::ToUtf8(shown));
    if (!selected) {
        HideOverlay();
        return;
    }
    PlaceOverlay(*l, shown);
}

// Measures the label's processed text, so the label must already hold `shown`. Selection offsets
// refer to the whole value and are shifted by mDrawStart to index the visible part.
void UIEncodeInput::PlaceOverlay(UILabel& l, const std::u16string& shown) {
    l.UpdateTextSettings();
    std::vector<Vector3> verts;
    std::vector<int> indices;
    UIText::Prepare(l.processedText16());
    UIText::PrintApproximateCharacterPositions(l.processedText16(), verts, indices);
    const float lineHeight = UIText::finalLineHeight;
    UIText::ClearFont();
    const Vector2 o = l.TextOrigin();
    // Gives the lower left point of character k, matching the BottomLeft pivots below. Each
    // character has two entries in verts: of three characters, k = 1 reads entry 2, while k = 3 is
    // past the end and reads entry 5, lowered by one line height. Without any characters the text
    // origin is used.
    auto at = [&](int k) {
        const int count = static_cast<int>(indices.size());
        if (count == 0) return Vector3(o.x, o.y - lineHeight, 0);
        k = std::clamp(k, 0, static_cast<int>(shown.size()));
        if (k < count) return Vector3(verts[static_cast<size_t>(k) * 2].x + o.x, verts[static_cast<size_t>(k) * 2].y + o.y, 0);
        const Vector3& last = verts[static_cast<size_t>(count) * 2 - 1];
        return Vector3(last.x + o.x, last.y + o.y - lineHeight, 0);
    };
    UITexture& caretWidget = OverlayWidget(mCaret, "Input Caret");
    caretWidget.SetPivot(UIWidget::Pivot::BottomLeft);
    caretWidget.SetColor(caretColor);
    // With a draw start of 3, a selection from 5 to 8 becomes 2 to 5. An offset scrolled out on
    // the left turns negative, and `at` clamps it to 0.
    const int from = selectionStart() - mDrawStart, to = selectionEnd() - mDrawStart;
    caretWidget.transform().SetLocalPosition(at(from));
    caretWidget.SetDimensions(2, std::max(2, static_cast<int>(lineHeight)));
    if (from != to) {
        UITexture& highlight = OverlayWidget(mHighlight, "Input Highlight");
        highlight.SetPivot(UIWidget::Pivot::BottomLeft);
        highlight.SetColor(selectionColor);
        const Vector3 a = at(from), b = at(to);
        highlight.transform().SetLocalPosition(a);
        highlight.SetDimensions(std::max(2, static_cast<int>(b.x - a.x)), std::max(2, static_cast<int>(lineHeight)));
        // OverlayWidget has just enabled the highlight, so it is switched off again when the end
        // is not to the right of the start, as when the end falls further left on another line.
        highlight.SetEnabled(b.x - a.x > 0);
    } else if (UITexture* h = mHighlight.Get()) {
        h->SetEnabled(false);
    }
    mNextBlink = Time::realtimeSinceStartup() + 0.5f;
    mLastAlpha = l.finalAlpha();
}

}  // namespace mavo
