#pragma once
// `UIEncodeInput`: a chat input field that keeps colour and style tags rendering while
// selected, never lets typing split a link span, and draws its own label, caret and selection.

#include <string>
#include <vector>

#include "platform/toolkit/ui_input.h"
#include "ui/rich_faces.h"

namespace mavo {

class UIEncodeInput : public UIInput {
public:
    /// A copy of the whole-link pattern's text; the operations use the chat helpers' pattern.
    static inline std::string strUrlAll;
    /// Where the shown text starts in a scrolled single-line field; shared by all fields.
    static inline int mDrawStart = 0;

    std::vector<EncodeUrlInfo> encodeUrlInfos;
    /// The label's colour while it shows the placeholder text, and while it shows a value.
    Color defaultColor{0.7f, 0.7f, 0.7f, 1};
    Color activeTextColor = Color::white();

    void SearchUrlEncode();
    void ReturnUrlEncode();
    void Insert(std::u16string_view text) override;
    void OnSelect(bool selected) override;
    void OnStart() override;

protected:
    void UpdateLabel() override;
    bool ShowsMarkup() const override { return true; }
    void UpdateCaret() override {}

private:
    UITexture& OverlayWidget(Handle<UITexture>& widget, const char* name);
    void HideOverlay();
    void PlaceOverlay(UILabel& label, const std::u16string& shown);
    Handle<UITexture> mCaret, mHighlight;
    float mNextBlink = 0;
    float mLastAlpha = 0;
};

}  // namespace mavo
