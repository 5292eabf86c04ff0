/*
 * Lays out marked-up UTF-16 text with the settings held in UIText's static fields, producing
 * wrapped strings, sizes, quads and hit-test cells. Measuring and printing share one walk that
 * applies tags and hands each visible character to a callback; the aligned variant may walk twice,
 * first for line widths, then to place characters. Wrapping has its own loop, and its output suits
 * the walk, which starts a new line only at a newline. Settings must be in place before a call,
 * because the line height is derived from them on entry.
 */
#include "platform/toolkit/ui_text.h"

#include <algorithm>

namespace mavo {
namespace {

/// What the markup has switched on so far.
struct Style {
    int sub = 0;  // 1 sub, 2 sup
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false, url = false;
    // Combines markup with the base style, so [/b] ends markup bold but cannot remove bold that
    // the label's own font style sets.
    FontStyle fontStyle() const {
        FontStyle base = UIText::fontStyle;
        bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
        bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
        return b && i ? FontStyle::BoldAndItalic
               : b    ? FontStyle::Bold
               : i    ? FontStyle::Italic
                      : FontStyle::Normal;
    }
    // Sub and sup text is three quarters of the font size, at least 1: 16 gives 12.
    int size() const {
        return sub ? std::max(1, Mathf::RoundToInt(UIText::fontSize * 0.75f)) : UIText::fontSize;
    }
};

bool Matches(std::u16string_view text, int index, std::u16string_view tag) {
    return text.size() >= static_cast<size_t>(index) + tag.size() &&
           text.substr(static_cast<size_t>(index), tag.size()) == tag;
}

bool IsHex(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that passed IsHex. Setting bit 0x20 folds upper case to lower, so 'F' and
// 'f' both give 15.
int HexValue(char16_t c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

/// Parses one tag at `index`, updating style and colours; true when it was a tag.
bool ParseTag(std::u16string_view text, int& index, Style& style, std::vector<Color>* colors) {
    // On every false return `index` and the style are unchanged, so callers can treat the bracket
    // as ordinary text.
    if (index < 0 || static_cast<size_t>(index) >= text.size() || text[static_cast<size_t>(index)] != u'[')
        return false;
    struct Simple {
        std::u16string_view tag;
        void (*apply)(Style&);
    };
    // Tags match exactly, lower case included. The flags do not nest: after [b][b] a single [/b]
    // ends bold.
    static const Simple simple[] = {
        {u"[b]", [](Style& s) { s.bold = true; }},        {u"[/b]", [](Style& s) { s.bold = false; }},
        {u"[i]", [](Style& s) { s.italic = true; }},      {u"[/i]", [](Style& s) { s.italic = false; }},
        {u"[u]", [](Style& s) { s.underline = true; }},   {u"[/u]", [](Style& s) { s.underline = false; }},
        {u"[s]", [](Style& s) { s.strike = true; }},      {u"[/s]", [](Style& s) { s.strike = false; }},
        {u"[c]", [](Style& s) { s.ignoreColor = true; }}, {u"[/c]", [](Style& s) { s.ignoreColor = false; }},
        {u"[sub]", [](Style& s) { s.sub = 1; }},          {u"[/sub]", [](Style& s) { s.sub = 0; }},
        {u"[sup]", [](Style& s) { s.sub = 2; }},          {u"[/sup]", [](Style& s) { s.sub = 0; }},
        {u"[/url]", [](Style& s) { s.url = false; }},
    };
    for (const auto& s : simple) {
        if (Matches(text, index, s.tag)) {
            s.apply(style);
            index += static_cast<int>(s.tag.size());
            return true;
        }
    }
    if (Matches(text, index, u"[-]")) {
        // The bottom entry is never popped, so callers can read back() after surplus [-] tags. The
        // tag is consumed either way.
        if (colors && colors->size() > 1) colors->pop_back();
        index += 3;
        return true;
    }
    if (Matches(text, index, u"[url=")) {
        // The search starts after the five units of "[url=" and stops at the first closing
        // bracket. Without one the text is not a tag.
        size_t close = text.find(u']', static_cast<size_t>(index) + 5);
        if (close == std::u16string_view::npos) return false;
        style.url = true;
        index = static_cast<int>(close) + 1;
        return true;
    }
    // The place of the closing bracket decides between the two forms. For "[ff8000]" at index 0
    // the bracket is at 7, and index moves on by 8. The length test must come first, as it guards
    // the read of that bracket.
    for (int digits : {6, 8}) {
        Color c;
        if (static_cast<size_t>(index) + digits + 2 <= text.size() &&
            text[static_cast<size_t>(index + digits + 1)] == u']' &&
            UIText::ParseColor(text, index + 1, digits, c)) {
            if (colors) colors->push_back(c);
            index += digits + 2;
            return true;
        }
    }
    return false;
}

// Joins a surrogate pair into one code point and reports two units: D83D DE00 becomes 0x10000 +
// 0xF400 + 0x200 = 0x1F600. An unpaired surrogate is returned as it is with one unit, so a loop
// adding `units` always advances.
char32_t CodePointAt(std::u16string_view text, int i, int& units) {
    char32_t ch = text[static_cast<size_t>(i)];
    units = 1;
    if (ch >= 0xD800 && ch <= 0xDBFF && static_cast<size_t>(i) + 1 < text.size()) {
        char16_t low = text[static_cast<size_t>(i) + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            units = 2;
            return 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return ch;
}

/// One visible character as the walk lays it out.
struct Placed {
    // Position in the source text, in UTF-16 units with markup counted, so it can be used directly
    // on the caller's string.
    int index;
    char32_t ch;
    float x, y;  // pen position and the line's top
    GlyphInfo glyph;
    // False for blanks that were given an advance without a glyph; they take up room but draw no
    // quad.
    bool hasGlyph;
    float yOffset;
    Style style;
    Color color;
    int line;
};

float Advance(const Placed& p) {
    return p.glyph.advance;
}

/// Walks the text line by line; `visit(Placed&)` for each visible character, `endLine(line, width)`.
template <class Visit, class EndLine>
void Walk(std::u16string_view text, Visit&& visit, EndLine&& endLine) {
    // The buffer is kept between calls to reuse its memory. A visitor must therefore not start
    // another Walk on the same thread, which would reset the colours of the outer one.
    thread_local std::vector<Color> colors;
    colors.clear();
    colors.push_back(Color::white());
    Style style;
    float x = 0, y = 0, lineWidth = 0;
    int line = 0;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        char16_t c = text[static_cast<size_t>(i)];
        // Style and colours are left alone here, so markup opened on one line carries on to the
        // next.
        if (c == u'\n') {
            endLine(line, lineWidth);
            ++line;
            x = 0;
            lineWidth = 0;
            y -= UIText::finalLineHeight;
            ++i;
            continue;
        }
        if (c < u' ') {
            ++i;
            continue;
        }
        // When the tag parses, `i` is already past it; otherwise the bracket falls through and is
        // laid out as a character.
        if (UIText::encoding && c == u'[' && ParseTag(text, i, style, &colors)) continue;
        int units = 1;
        char32_t ch = CodePointAt(text, i, units);
        Placed p{i, ch, x, y, {}, false, 0, style, colors.back(), line};
        const int size = style.size();
        if (UIText::font && UIText::font->GetGlyph(ch, size, style.fontStyle(), p.glyph)) {
            p.hasGlyph = true;
        } else if (ch == U' ' || ch == 0x3000) {
            // Without a glyph, a space still advances a quarter of the size and an ideographic
            // space the full size: 4 and 16 at size 16.
            p.glyph.advance = size * (ch == U' ' ? 0.25f : 1.0f);
        }
        // At font size 20 the small size is 15, so sub moves down by 5 + 2 = 7 and sup, below,
        // moves up by 1.
        if (style.sub == 1) p.yOffset = -(UIText::fontSize - size) - UIText::fontSize * 0.1f;
        if (style.sub == 2) p.yOffset = UIText::fontSize * 0.05f;
        visit(p);
        // The width leaves out the spacing after the last character, while the pen includes it.
        // Two advances of 10 with spacing 2 give a width of 22 and a pen at 24.
        lineWidth = x + Advance(p);
        x += Advance(p) + UIText::spacingX;
        i += units;
    }
    // The last line has no newline to end it. It is reported here even when empty, so the number
    // of reports is the number of newlines plus one.
    endLine(line, lineWidth);
}

// In a width of 100, a line of 33 moves by 33 when centred (33.5 rounded down) and by 67 when
// right aligned. A line wider than the rectangle gets a negative offset. The other alignments
// start at 0.
float AlignmentOffset(float lineWidth) {
    switch (UIText::alignment) {
        case UIText::Alignment::Center:
            return std::floor((UIText::rectWidth - lineWidth) * 0.5f);
        case UIText::Alignment::Right:
            return static_cast<float>(UIText::rectWidth) - lineWidth;
        default:
            return 0;
    }
}

/// Line widths for alignment, then the walk again with each line moved.
template <class Visit>
void WalkAligned(std::u16string_view text, Visit&& visit) {
    thread_local std::vector<float> widths;
    widths.clear();
    const bool aligned =
        UIText::alignment == UIText::Alignment::Center || UIText::alignment == UIText::Alignment::Right;
    // The offset of a line depends on its full width, which is not known when its first character
    // is visited, hence a separate pass.
    if (aligned)
        Walk(
            text, [](Placed&) {}, [](int, float w) { widths.push_back(w); });
    Walk(
        text,
        [&](Placed& p) {
            // Moves the visitor's copy; the pen inside Walk stays unaligned, so the offset does
            // not build up along the line.
            if (aligned && static_cast<size_t>(p.line) < widths.size())
                p.x += AlignmentOffset(widths[static_cast<size_t>(p.line)]);
            visit(p);
        },
        [](int, float) {});
}

// Besides the space, these are the hair, zero-width and thin spaces. The ideographic space is not
// a word end.
bool IsWordEnd(char32_t ch) {
    return ch == U' ' || ch == 0x200A || ch == 0x200B || ch == 0x2009;
}

}  // namespace

void UIText::Update() {
    finalLineHeight = static_cast<float>(fontSize) + spacingY;
}

void UIText::Prepare(std::u16string_view text) {
    if (!font || !font->isDynamic()) return;
    font->RequestCharacters(text, fontSize, fontStyle);
    if (encoding && text.find(u'[') != std::u16string_view::npos) {
        // Markup may switch styles and sizes; ask for each that the text uses.
        for (FontStyle s : {FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
            // Any opening bracket in the text leads to these requests, even one that turns out not
            // to start a tag.
            if (s != fontStyle) font->RequestCharacters(text, fontSize, s);
        }
        // This must stay the same formula as Style::size(), or glyphs would be requested at one
        // size and looked up at another.
        font->RequestCharacters(text, std::max(1, Mathf::RoundToInt(fontSize * 0.75f)), fontStyle);
    }
}

// Reads `digits` / 2 pairs, at most four, into a colour whose alpha defaults to 1. "ff8000" gives
// 1, 128/255 and 0. `out` is written only on success.
bool UIText::ParseColor(std::u16string_view text, int offset, int digits, Color& out) {
    if (offset < 0 || static_cast<size_t>(offset + digits) > text.size()) return false;
    float v[4] = {0, 0, 0, 1};
    for (int k = 0; k < digits / 2; ++k) {
        char16_t hi = text[static_cast<size_t>(offset + k * 2)],
                 lo = text[static_cast<size_t>(offset + k * 2 + 1)];
        if (!IsHex(hi) || !IsHex(lo)) return false;
        v[k] = static_cast<float>(HexValue(hi) * 16 + HexValue(lo)) / 255.0f;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

// Digits after the sixth are ignored, and fewer than six give white.
Color UIText::ParseColor24(std::string_view hex) {
    std::u16string digits(hex.begin(), hex.end());
    Color c = Color::white();
    if (digits.size() < 6 || !ParseColor(digits, 0, 6, c)) return Color::white();
    return c;
}

bool UIText::ParseSymbol(std::u16string_view text, int& index) {
    Style style;
    return ParseTag(text, index, style, nullptr);
}

// Does not consult `encoding`: "a[b]c" becomes "ac" whatever the setting. Brackets that start no
// tag are kept.
std::u16string UIText::StripSymbols(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (int i = 0; i < static_cast<int>(text.size());) {
        if (text[static_cast<size_t>(i)] == u'[' && ParseSymbol(text, i)) continue;
        out.push_back(text[static_cast<size_t>(i)]);
        ++i;
    }
    return out;
}

bool UIText::WrapText(std::u16string_view text, std::u16string& finalText, bool keepCharCount) {
    finalText.clear();
    Update();
    if (rectWidth < 1 || rectHeight < 1 || finalLineHeight < 1) return text.empty();
    // The last line needs no spacing below it, so spacingY is added before dividing. With font
    // size 16, spacing 4 and height 56, 60 / 20 gives 3 lines. At least one line is always
    // allowed.
    const int byHeight = std::max(1, static_cast<int>(std::floor((rectHeight + spacingY) / finalLineHeight)));
    const int lineLimit = maxLines > 0 ? std::min(maxLines, byHeight) : byHeight;
    Style style;
    thread_local std::vector<Color> colors;
    colors.assign(1, Color::white());
    const int n = static_cast<int>(text.size());
    // `wordStart` is the index just after the latest word end on the current line, or -1 when the
    // line has no such break point.
    int lineStart = 0, lines = 1, wordStart = -1;
    float x = 0;
    bool fitted = true;
    // Copies the source from `lineStart`, tags included, then adds a break; the caller must move
    // `lineStart` on. With keepCharCount the space before the break stays.
    auto emitLine = [&](int end, bool dropSpace) {
        finalText.append(text.substr(static_cast<size_t>(lineStart), static_cast<size_t>(end - lineStart)));
        if (dropSpace && !keepCharCount && !finalText.empty() && finalText.back() == u' ')
            finalText.pop_back();
        finalText.push_back(u'\n');
    };
    for (int i = 0; i < n;) {
        char16_t c = text[static_cast<size_t>(i)];
        if (c == u'\n') {
            // A newline on the last allowed line counts as overflow even if nothing follows it:
            // "a\n" with a limit of 1 returns false.
            if (lines >= lineLimit) {
                fitted = false;
                finalText.append(
                    text.substr(static_cast<size_t>(lineStart), static_cast<size_t>(i - lineStart)));
                return false;
            }
            ++lines;
            // Stepping past the newline first makes the copied slice include it.
            ++i;
            finalText.append(text.substr(static_cast<size_t>(lineStart), static_cast<size_t>(i - lineStart)));
            lineStart = i;
            x = 0;
            wordStart = -1;
            continue;
        }
        if (c < u' ') {
            ++i;
            continue;
        }
        if (encoding && c == u'[' && ParseTag(text, i, style, &colors)) continue;
        int units = 1;
        char32_t ch = CodePointAt(text, i, units);
        GlyphInfo g;
        float w = 0;
        if (font && font->GetGlyph(ch, style.size(), style.fontStyle(), g)) {
            w = g.advance;
        } else if (ch == U' ' || ch == 0x3000) {
            w = style.size() * (ch == U' ' ? 0.25f : 1.0f);
        }
        const bool wordEnd = isMarkTheEndOfWord && IsWordEnd(ch);
        // Requiring x > 0 lets a character wider than the rectangle stand on a line by itself
        // instead of breaking again forever. A word end may overhang the edge, so it does not
        // start the next line.
        if (x > 0 && x + w > rectWidth && !wordEnd) {
            if (lines >= lineLimit) {
                fitted = false;
                finalText.append(
                    text.substr(static_cast<size_t>(lineStart), static_cast<size_t>(i - lineStart)));
                return false;
            }
            ++lines;
            // With advances of 10 and a width of 45, the "d" of "ab cd" would reach 50. "ab" is
            // emitted and the loop goes back to "c", measuring the word again from x = 0.
            if (isMarkTheEndOfWord && wordStart > lineStart && wordStart <= i) {
                // The word that does not fit moves whole to the next line.
                emitLine(wordStart, true);
                lineStart = wordStart;
                i = wordStart;
                x = 0;
                wordStart = -1;
                style = Style{};
                continue;
            }
            // No word start to return to, so the line breaks before this character, which is then
            // placed first on the new line below.
            emitLine(i, false);
            lineStart = i;
            x = 0;
            wordStart = -1;
        }
        x += w + spacingX;
        i += units;
        if (wordEnd) wordStart = i;
    }
    finalText.append(text.substr(static_cast<size_t>(lineStart)));
    return fitted;
}

Vector2 UIText::CalculatePrintedSize(std::u16string_view text) {
    Update();
    if (text.empty()) return {};
    float maxWidth = 0;
    int lines = 0;
    Walk(
        text, [](Placed&) {},
        [&](int, float w) {
            maxWidth = std::max(maxWidth, w);
            ++lines;
        });
    // The spacing after the last line is taken off, matching the line count in WrapText: 3 lines
    // of 20 with spacing 4 are 56 high.
    return {maxWidth, lines * finalLineHeight - spacingY};
}

void UIText::Print(std::u16string_view text, UIGeometry& out) {
    Update();
    Vector2 white;
    // Underlines and strikes are quads that sample one white texel of the font's texture, so
    // without one they are left out.
    const bool lines = font && font->WhiteTexel(white);
    WalkAligned(text, [&](Placed& p) {
        Color c = p.style.ignoreColor ? tint : tint * p.color;
        if (p.hasGlyph && p.glyph.v1.x > p.glyph.v0.x) {
            Vector2 v0(p.x + p.glyph.v0.x, p.y + p.glyph.v0.y + p.yOffset);
            Vector2 v1(p.x + p.glyph.v1.x, p.y + p.glyph.v1.y + p.yOffset);
            out.AddQuad(v0, v1, p.glyph.u0, p.glyph.u1, c);
            if (gradient) {
                // Colours run from the bottom of the line to its top.
                const size_t base = out.cols.size() - 4;
                for (size_t k = 0; k < 4; ++k) {
                    // Gives 0 at the bottom of the line and 1 at its top: with line height 20 and
                    // top -20, a vertex at -30 gets 0.5. Clamping covers vertices outside the
                    // line, and the maximum avoids division by zero.
                    float t = Mathf::Clamp01((out.verts[base + k].y - (p.y - finalLineHeight)) /
                                             std::max(1.0f, finalLineHeight));
                    out.cols[base + k] = c * Color::Lerp(gradientBottom, gradientTop, t);
                }
            }
        }
        // Tested apart from the glyph so that spaces are lined too. Each piece extends over the
        // spacing after its character, which joins it to the next.
        if (lines && (p.style.underline || p.style.strike)) {
            const float thickness = std::max(1.0f, fontSize / 16.0f);
            const float y = p.style.underline ? p.y - fontSize + thickness : p.y - fontSize * 0.5f;
            out.AddQuad({p.x, y - thickness}, {p.x + p.glyph.advance + spacingX, y}, white, white, c);
        }
    });
}

// Appends without clearing, two vertices for each index; the lookups rely on that pairing. These
// cells are a full line high and leave out the spacing after the character.
void UIText::PrintApproximateCharacterPositions(std::u16string_view text, std::vector<Vector3>& verts,
                                                std::vector<int>& indices) {
    Update();
    WalkAligned(text, [&](Placed& p) {
        verts.push_back({p.x, p.y - finalLineHeight, 0});
        verts.push_back({p.x + p.glyph.advance, p.y, 0});
        indices.push_back(p.index);
    });
}

void UIText::PrintExactCharacterPositions(std::u16string_view text, std::vector<Vector3>& verts,
                                          std::vector<int>& indices) {
    Update();
    // Each character's cell: from its pen position across its advance and the spacing after
    // it, from the top of its line down by the font size. Cells tile the line, so a point
    // between two letters or above a short one still finds its character, and a character's
    // edges stand at its line's height whatever the shape of its glyph.
    WalkAligned(text, [&](Placed& p) {
        verts.push_back({p.x, p.y - static_cast<float>(fontSize), 0});
        verts.push_back({p.x + p.glyph.advance + spacingX, p.y, 0});
        indices.push_back(p.index);
    });
}

int UIText::GetExactCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int>& indices,
                                   Vector2 pos) {
    for (size_t i = 0; i < indices.size() && i * 2 + 1 < verts.size(); ++i) {
        const Vector3& a = verts[i * 2];
        const Vector3& b = verts[i * 2 + 1];
        // Left and bottom edges belong to the cell and right and top edges do not, so a point on a
        // shared edge matches one cell.
        if (pos.x >= a.x && pos.x < b.x && pos.y >= a.y && pos.y < b.y) return indices[i];
    }
    return -1;
}

int UIText::GetApproximateCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int>& indices,
                                         Vector2 pos) {
    float best = 1e30f;
    int found = 0;
    for (size_t i = 0; i < indices.size() && i * 2 + 1 < verts.size(); ++i) {
        const Vector3& a = verts[i * 2];
        const Vector3& b = verts[i * 2 + 1];
        const float dy = pos.y < a.y ? a.y - pos.y : (pos.y > b.y ? pos.y - b.y : 0);
        const float mid = (a.x + b.x) * 0.5f;
        // The weight makes the line matter before the column: one unit above or below a cell costs
        // as much as 1000 units sideways.
        const float d = dy * 1000.0f + std::fabs(pos.x - mid);
        if (d < best) {
            best = d;
            // Past the middle, the caret goes after the character: in a cell from 10 to 20, x = 17
            // gives the index plus one.
            found = pos.x > mid ? indices[i] + 1 : indices[i];
        }
    }
    return found;
}

}  // namespace mavo
