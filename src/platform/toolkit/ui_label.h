#pragma once
// A label: text printed with a bitmap or dynamic font, aligned, wrapped or fitted to its
// rectangle, with markup, shadow or outline, and a vertical gradient.
//
// Layout is right on read: setting the text (or anything that changes layout) processes
// it at once, so `processedText`, `printedSize` and the size of a resizing label are
// current within the call that changed them. Any byte string is accepted as text.

#include <functional>
#include <string>

#include "platform/toolkit/ui_text.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

class UILabel : public UIWidget {
public:
    enum class Effect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
    enum class Overflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
    using Alignment = UIText::Alignment;

    const std::string& text() const { return text_; }
    void SetText(std::string value);

    UIFont* font() const { return font_.Get(); }
    void SetFont(Ref<UIFont> f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    Overflow overflowMethod() const { return overflow_; }
    void SetOverflowMethod(Overflow o);
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    void SetSpacing(int x, int y);
    int maxLineCount() const { return maxLines_; }
    void SetMaxLineCount(int n);
    bool supportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool on);

    Effect effectStyle = Effect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1, 1};
    bool applyGradient = false;
    Color gradientTop = Color::white();
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1};
    /// Re-process and refill after changing the effect or gradient fields above.
    void MarkEffectsChanged() { MarkAsChanged(); }

    /// A UI-text key replaced by the scripts' text when the label is created; empty for none.
    std::string mMulLanguage;
    /// Wrap at word ends (spaces) rather than at any character.
    bool mIsMarkTheEndOfWord = false;
    void SetMarkTheEndOfWord(bool on);

    /// The text as wrapped for printing (UTF-16), and its size.
    const std::u16string& processedText16() const { return processed_; }
    std::string processedText() const;
    Vector2 printedSize() const { return printedSize_; }
    /// The font size used after shrinking.
    int finalFontSize() const { return finalFontSize_; }

    /// Prepares the text engine's shared settings for this label (before printing or measuring).
    void UpdateTextSettings();

    /// The character index (UTF-16, in the processed text) under a world point; -1 for none.
    int GetCharacterIndexAtPosition(const Vector3& worldPos, bool precise);
    /// The link number of a "[url=N...]" link under the point: 0..9, or -1.
    int GetUrlCurSelectIndex(const Vector3& worldPos);
    /// The target of the link under the point, or empty.
    std::string GetUrlAtPosition(const Vector3& worldPos);

    /// Offset of the printed text's top left from the widget's pivot.
    Vector2 TextOrigin() const;

    UIBitmap* mainTexture() const override { return font_ ? font_->texture() : nullptr; }
    void OnFill(UIGeometry& geometry) override;
    void OnCreate() override;

protected:
    void OnResize() override;
    void OnPanelUpdate() override;

private:
    void ProcessText();

    std::string text_;
    std::u16string text16_;
    std::u16string processed_;
    Ref<UIFont> font_;
    int fontSize_ = 16;
    int finalFontSize_ = 16;
    FontStyle fontStyle_ = FontStyle::Normal;
    Alignment alignment_ = Alignment::Left;
    Overflow overflow_ = Overflow::ShrinkContent;
    int spacingX_ = 0, spacingY_ = 0;
    int maxLines_ = 0;
    bool encoding_ = true;
    Vector2 printedSize_;
    uint32_t fontGeneration_ = 0;
    bool processing_ = false;
};

}  // namespace mavo
