/*
 * Edits a UTF-16 text with a caret and a selection anchor, and shows it through a label. Typed
 * text and keys count only while the input is selected; both lead to one insertion routine that
 * deletes the selection, filters the characters, refreshes the label and then notifies. Caret and
 * highlight are textures created under the label on selection and destroyed on deselection. One
 * handle shared by all inputs records which is selected, and `current` names the input whose
 * callbacks are running.
 */
#include "platform/toolkit/ui_input.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo {
namespace {
// One handle serves every input, so selecting another input simply overwrites it.
Handle<UIInput>& Selection() {
    static Handle<UIInput> h;
    return h;
}
Ref<UIBitmap> WhitePixel() {
    static Ref<UIBitmap> white = [] {
        auto b = Make<UIBitmap>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) b->SetPixel(x, y, Color::white());
        return b;
    }();
    return white;
}
bool IsDigit(char16_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// The nearest position at or before `at` that does not fall inside a surrogate pair.
size_t CharacterBoundary(const std::u16string& s, size_t at) {
    // For "a" followed by a surrogate pair, position 2 lies between the halves and becomes 1.
    if (at > 0 && at < s.size() && IsLowSurrogate(s[at]) && IsHighSurrogate(s[at - 1])) return at - 1;
    return at;
}
// One character left or right of `at`: a surrogate pair is one character.
int StepLeft(const std::u16string& s, int at) {
    if (at <= 0) return 0;
    return static_cast<int>(CharacterBoundary(s, static_cast<size_t>(at - 1)));
}
int StepRight(const std::u16string& s, int at) {
    const int n = static_cast<int>(s.size());
    if (at >= n) return n;
    const auto i = static_cast<size_t>(at);
    // Moves by two only over a complete pair; a lone high half counts as one character.
    return at + (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]) ? 2 : 1);
}
}  // namespace

UIInput* UIInput::selection() {
    return Selection().Get();
}

std::string UIInput::value() const {
    return text::ToUtf8(value_);
}

// Replaces the text without running Validate; only the character limit applies. The limit counts
// UTF-16 units, so a pair uses two.
void UIInput::Set(const std::string& v, bool notify) {
    std::u16string next = text::ToUtf16(v);
    if (characterLimit > 0 && static_cast<int>(next.size()) > characterLimit)
        next.resize(CharacterBoundary(next, static_cast<size_t>(characterLimit)));
    // An equal text ends here: the caret stays, and neither the label nor onChange is touched.
    if (next == value_) return;
    value_ = std::move(next);
    caret_ = anchor_ = static_cast<int>(value_.size());
    UpdateLabel();
    if (notify && EventDelegate::IsValid(onChange)) {
        // The earlier value is put back afterwards, because a handler may set another input and
        // run that one's callbacks inside this one.
        UIInput* previous = current;
        current = this;
        EventDelegate::Execute(onChange);
        current = previous;
    }
}

// Only asks the camera to change its selected object; this input's own selection state changes in
// OnSelect.
void UIInput::SetSelected(bool on) {
    UICamera::SetSelectedObject(on ? &sceneObject() : nullptr);
}

int UIInput::ClampPosition(int p) const {
    const int n = static_cast<int>(value_.size());
    return static_cast<int>(CharacterBoundary(value_, static_cast<size_t>(std::clamp(p, 0, n))));
}

void UIInput::SetCursorPosition(int p) {
    caret_ = anchor_ = ClampPosition(p);
    UpdateCaret();
}

// The anchor takes `start` and the caret takes `end`, so `end` may lie before `start`. Both are
// clamped to the text and moved off the middle of a surrogate pair.
void UIInput::SetSelection(int start, int end) {
    anchor_ = ClampPosition(start);
    caret_ = ClampPosition(end);
    UpdateCaret();
}

// Returns the character to insert, possibly changed, or 0 to drop it. `t` is the text before the
// insertion and `pos` the place where the character would go.
char16_t UIInput::Validate(const std::u16string& t, int pos, char16_t ch) const {
    // A custom validator replaces the built-in rules entirely.
    if (onValidate) return onValidate(t, pos, ch);
    switch (validation) {
        case Validation::Integer:
            if (IsDigit(ch)) return ch;
            // A minus is accepted only at the very front and only once: "-5" passes, while the
            // minus typed after "5" is dropped.
            return ch == '-' && pos == 0 && t.find(u'-') == std::u16string::npos ? ch : 0;
        case Validation::Float:
            if (IsDigit(ch)) return ch;
            if (ch == '-' && pos == 0 && t.find(u'-') == std::u16string::npos) return ch;
            return ch == '.' && t.find(u'.') == std::u16string::npos ? ch : 0;
        case Validation::Alphanumeric:
            return IsDigit(ch) || IsLetter(ch) ? ch : 0;
        case Validation::Username: {
            const char16_t lower = ch >= 'A' && ch <= 'Z' ? static_cast<char16_t>(ch + 32) : ch;
            return IsDigit(lower) || IsLetter(lower) ? lower : 0;
        }
        case Validation::Name: {
            if (!IsLetter(ch) && ch != ' ' && ch != '\'') return 0;
            // Words are capitalised and the rest lowered, so "mARY ann" becomes "Mary Ann". Only a
            // space starts a new word: "O'Neil" becomes "O'neil". A leading or second consecutive
            // space is dropped.
            const bool wordStart = pos == 0 || t[static_cast<size_t>(pos - 1)] == u' ';
            if (ch == ' ' && (pos == 0 || t[static_cast<size_t>(pos - 1)] == u' ')) return 0;
            if (IsLetter(ch) && wordStart && ch >= 'a') return static_cast<char16_t>(ch - 32);
            if (IsLetter(ch) && !wordStart && ch <= 'Z') return static_cast<char16_t>(ch + 32);
            return ch;
        }
        case Validation::Filename: {
            static constexpr std::u16string_view bad = u":/\\<>|*?\"";
            return bad.find(ch) == std::u16string_view::npos ? ch : 0;
        }
        default:
            return ch;
    }
}

// Changes only the text and the caret; refreshing the label and notifying are left to the caller.
void UIInput::DeleteSelection() {
    if (anchor_ == caret_) return;
    const int s = selectionStart(), e = selectionEnd();
    value_.erase(static_cast<size_t>(s), static_cast<size_t>(e - s));
    caret_ = anchor_ = s;
}

// An empty input is useful too: it deletes the selection with the usual refresh and notification,
// which is how OnKey erases.
void UIInput::Insert(std::u16string_view input) {
    // Kept for comparison at the end, so onChange fires at most once per call, and not when a
    // selection is replaced by the same text.
    const std::u16string before = value_;
    DeleteSelection();
    for (size_t i = 0; i < input.size(); ++i) {
        char16_t ch = input[i];
        // Erasing is done in OnKey, so the control characters for it in typed text are skipped.
        if (ch == u'\b' || ch == 127) continue;
        if (IsHighSurrogate(ch) || IsLowSurrogate(ch)) {
            // A character beyond the basic plane goes in whole or not at all; a stray half is dropped.
            if (!IsHighSurrogate(ch) || i + 1 >= input.size() || !IsLowSurrogate(input[i + 1])) continue;
            if (characterLimit > 0 && static_cast<int>(value_.size()) + 2 > characterLimit) break;
            // Steps onto the low half before validation, so a refused pair is skipped as a whole.
            ++i;
            // The validator sees only the high half, and only a 0 counts; a changed character is
            // ignored for pairs.
            if ((validation != Validation::None || onValidate) && Validate(value_, caret_, ch) == 0) continue;
            value_.insert(static_cast<size_t>(caret_), input.substr(i - 1, 2));
            caret_ = anchor_ = caret_ + 2;
            continue;
        }
        if (ch == u'\r' || ch == u'\n') {
            if (onReturnKey != OnReturnKey::NewLine) continue;
            ch = u'\n';
        } else if (ch < u' ') {
            continue;
        }
        // Tested after the selection was deleted, so a full field still accepts a replacement.
        // Reaching the limit ends the whole insertion.
        if (characterLimit > 0 && static_cast<int>(value_.size()) >= characterLimit) break;
        if (validation != Validation::None || onValidate) ch = Validate(value_, caret_, ch);
        if (ch == 0) continue;
        value_.insert(value_.begin() + caret_, ch);
        caret_ = anchor_ = caret_ + 1;
    }
    // The label is refreshed before the handlers run, so they find it showing the new text.
    UpdateLabel();
    if (value_ != before && EventDelegate::IsValid(onChange)) {
        UIInput* previous = current;
        current = this;
        EventDelegate::Execute(onChange);
        current = previous;
    }
}

void UIInput::Submit() {
    if (!EventDelegate::IsValid(onSubmit)) return;
    UIInput* previous = current;
    current = this;
    EventDelegate::Execute(onSubmit);
    current = previous;
}

void UIInput::UpdateLabel() {
    AdoptLabel();
    UILabel* l = label.Get();
    if (!l) return;
    // The placeholder shows only while the text is empty and the input is not selected.
    if (value_.empty() && !isSelected()) {
        l->SetText(defaultText);
    } else if (inputType == InputType::Password) {
        // One asterisk stands for each UTF-16 unit, not each character, so caret positions in the
        // value match those in the label.
        l->SetText(std::string(value_.size(), '*'));
    } else {
        l->SetText(text::ToUtf8(value_));
    }
    UpdateCaret();
}

void UIInput::UpdateCaret() {
    UILabel* l = label.Get();
    UITexture* c = caretWidget_.Get();
    UITexture* h = highlight_.Get();
    // The textures exist only between selection and deselection; at other times there is nothing
    // to place.
    if (!l || !c || !h) return;
    // The printed positions of the label's text: caret k sits at the left of printed character k.
    l->UpdateTextSettings();
    std::vector<Vector3> verts;
    std::vector<int> indices;
    // UIText keeps shared state: the label's settings go in first, then the text is prepared and
    // measured, and ClearFont ends the use.
    UIText::Prepare(l->processedText16());
    UIText::PrintApproximateCharacterPositions(l->processedText16(), verts, indices);
    const Vector2 o = l->TextOrigin();
    // Each printed character has two vertices: position 3 reads verts[6]. Past the end of five
    // characters it takes the last vertex, verts[9], lowered by one line height. With no
    // characters it sits one line below the text origin.
    auto at = [&](int k) {
        const int count = static_cast<int>(indices.size());
        if (count == 0) return Vector3(o.x, o.y - UIText::finalLineHeight, 0);
        if (k < count)
            return Vector3(verts[static_cast<size_t>(k) * 2].x + o.x,
                           verts[static_cast<size_t>(k) * 2].y + o.y, 0);
        const Vector3& last = verts[static_cast<size_t>(count) * 2 - 1];
        return Vector3(last.x + o.x, last.y + o.y - UIText::finalLineHeight, 0);
    };
    const float lineHeight = UIText::finalLineHeight;
    UIText::ClearFont();
    Vector3 p = at(caret_);
    c->transform().SetLocalPosition(p);
    c->SetDimensions(2, Mathf::RoundToInt(lineHeight));
    c->SetColor(caretColor);
    if (anchor_ != caret_) {
        Vector3 a = at(selectionStart()), b = at(selectionEnd());
        h->transform().SetLocalPosition(a);
        h->SetDimensions(std::max(2, Mathf::RoundToInt(b.x - a.x)), Mathf::RoundToInt(lineHeight));
        h->SetAlpha(selectionColor.a);
    } else {
        // Without a selection the highlight is hidden through its alpha and stays ready for the
        // next one.
        h->SetAlpha(0);
    }
}

UITexture* UIInput::caret() const {
    return caretWidget_.Get();
}

// Takes effect once per label: a label assigned later is adopted at the next UpdateLabel. A
// defaultText that is already set wins over the label's own text.
void UIInput::AdoptLabel() {
    UILabel* l = label.Get();
    if (!l || adopted_.Get() == l) return;
    adopted_ = label;
    l->SetSupportEncoding(ShowsMarkup());
    // The label's own text is the placeholder: taken before the first value replaces it,
    // whenever that value comes.
    if (defaultText.empty()) defaultText = l->text();
}

void UIInput::OnStart() {
    if (!label) {
        if (auto* l = sceneObject().GetComponentInChildren<UILabel>()) label = Handle<UILabel>(l);
    }
    UpdateLabel();
}

void UIInput::OnSelect(bool selected) {
    UILabel* l = label.Get();
    if (selected) {
        Selection() = Handle<UIInput>(this);
        caret_ = anchor_ = static_cast<int>(value_.size());
        // Created only when there is a label and no caret yet, so being selected again does not
        // add a second pair.
        if (l && !caretWidget_) {
            auto make = [&](const char* name, int depthOffset, Color color) {
                auto o = SceneObject::Create(name);
                o->transform().SetParent(&l->transform(), false);
                auto& t = o->AddComponent<UITexture>();
                t.SetMainTexture(WhitePixel());
                t.SetPivot(UIWidget::Pivot::BottomLeft);
                // The highlight goes one depth below the label and the caret one above, which
                // keeps the text in front of the highlight.
                t.SetDepth(l->depth() + depthOffset);
                t.SetColor(color);
                return Handle<UITexture>(&t);
            };
            highlight_ = make("Highlight", -1, selectionColor);
            caretWidget_ = make("Caret", 1, caretColor);
        }
    } else {
        // Another input may already have taken the selection, and its entry must not be cleared.
        if (Selection().Get() == this) Selection() = nullptr;
        if (UITexture* c = caretWidget_.Get()) DestroyImmediate(&c->sceneObject());
        if (UITexture* h = highlight_.Get()) DestroyImmediate(&h->sceneObject());
        caretWidget_ = nullptr;
        highlight_ = nullptr;
    }
    // Runs after the selection and the textures have changed, because the choice of placeholder
    // and the caret's placement depend on them.
    UpdateLabel();
}

void UIInput::OnKey(KeyCode key) {
    if (!isSelected()) return;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const int n = static_cast<int>(value_.size());
    auto move = [&](int to) {
        caret_ = std::clamp(to, 0, n);
        // With shift held the anchor stays, so the selection stretches from it to the caret.
        // Without shift the selection collapses to the new position.
        if (!shift) anchor_ = caret_;
        UpdateCaret();
    };
    switch (key) {
        case KeyCode::Backspace:
            // With nothing selected, the character to the left is selected first and then removed
            // like any selection, so a surrogate pair goes as a whole. At position 0 nothing is
            // selected and the text stays.
            if (anchor_ == caret_ && caret_ > 0) anchor_ = StepLeft(value_, caret_);
            Insert(u"");
            break;
        case KeyCode::Delete:
            if (anchor_ == caret_ && caret_ < n) anchor_ = StepRight(value_, caret_);
            Insert(u"");
            break;
        case KeyCode::LeftArrow:
            // Steps from the caret even when there is a selection: with 2 to 5 selected and the
            // caret at 5, the left arrow alone goes to 4.
            move(StepLeft(value_, caret_));
            break;
        case KeyCode::RightArrow:
            move(StepRight(value_, caret_));
            break;
        case KeyCode::UpArrow:
            move(0);
            break;
        case KeyCode::DownArrow:
            move(n);
            break;
        case KeyCode::Return:
            if (onReturnKey == OnReturnKey::NewLine) {
                // The line break passes through Insert, so the character limit and the validation
                // can still refuse it.
                Insert(u"\n");
            } else {
                Submit();
            }
            break;
        case KeyCode::Escape:
            SetSelected(false);
            break;
        default:
            break;
    }
}

void UIInput::OnDisable() {
    // A disabled input gives up the selection, which would otherwise still name it.
    if (isSelected()) SetSelected(false);
}

void UIInput::Update() {
    if (!isSelected()) return;
    const std::string& typed = Input::inputString();
    // Everything typed in one frame goes in together, so it causes at most one onChange.
    if (!typed.empty()) Insert(text::ToUtf16(typed));
}

}  // namespace mavo
