#pragma once
// Text input: a label that takes typed text while selected, with a caret, a selection,
// a validator, a character limit and a password mode. Return submits (or starts a new
// line); the change list runs on every edit. Indices count UTF-16 units.

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UILabel;
class UITexture;

class UIInput : public Behaviour, public UIEventHandler {
public:
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class Validation {
        None = 0,
        Integer = 1,
        Float = 2,
        Alphanumeric = 3,
        Username = 4,
        Name = 5,
        Filename = 6
    };
    enum class OnReturnKey { Default = 0, Submit = 1, NewLine = 2 };

    static inline UIInput* current = nullptr;
    static UIInput* selection();

    Handle<UILabel> label;
    InputType inputType = InputType::Standard;
    Validation validation = Validation::None;
    OnReturnKey onReturnKey = OnReturnKey::Default;
    int characterLimit = 0;
    std::string defaultText;
    Color caretColor{0.8f, 0.8f, 0.8f, 1};
    Color selectionColor{1, 0.87f, 0.55f, 0.5f};
    /// Returns the character to insert (0 to refuse it), given the text and the caret.
    std::function<char16_t(const std::u16string& text, int pos, char16_t ch)> onValidate;
    Ref<EventList> onSubmit = Make<EventList>();
    Ref<EventList> onChange = Make<EventList>();

    std::string value() const;
    void SetValue(const std::string& v) { Set(v, true); }
    void Set(const std::string& v, bool notify);
    bool isSelected() const { return selection() == this; }
    void SetSelected(bool on);

    int cursorPosition() const { return caret_; }
    void SetCursorPosition(int p);
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    void SetSelection(int start, int end);
    /// Inserts text at the caret, replacing the selection; each character passes the validator.
    virtual void Insert(std::u16string_view text);
    void Submit();
    /// The character the validator accepts for `ch` at `pos`, or 0.
    char16_t Validate(const std::u16string& text, int pos, char16_t ch) const;

    void OnStart() override;
    void OnSelect(bool selected) override;
    void OnKey(KeyCode key) override;
    void OnDisable() override;
    void Update() override;

    /// The caret widget while selected (a thin texture in the label's colour).
    UITexture* caret() const;

protected:
    /// Shows the value (or the default text, or stars) in the label; subclasses may draw their own.
    virtual void UpdateLabel();
    virtual void UpdateCaret();
    void DeleteSelection();
    /// Whether the label renders colour and style tags; a plain input shows typed brackets as text.
    virtual bool ShowsMarkup() const { return false; }
    /// Takes the label's placeholder text and sets its markup switch, once per label.
    void AdoptLabel();
    /// `p` kept inside the text and off the middle of a surrogate pair.
    int ClampPosition(int p) const;

private:
    std::u16string value_;
    int caret_ = 0;
    int anchor_ = 0;
    Handle<UILabel> adopted_;
    Handle<UITexture> caretWidget_;
    Handle<UITexture> highlight_;
};

}  // namespace mavo
