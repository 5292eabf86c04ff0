#pragma once
// The text engine: markup, wrapping, measuring and printing of label text.
//
// Its settings are shared state, set by the last label that prepared it for printing or
// measuring (other code measures with them too). Text is UTF-16; character indices count
// UTF-16 units. Positions have their origin at the text's top left, y growing upwards, so
// every printed position has y <= 0.
//
// Markup (when `encoding` is on): [RRGGBB] and [RRGGBBAA] push a colour, [-] pops it;
// [b] [i] [u] [s] [c] (ignore colours) [sub] [sup] [url=...] and their closing tags.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_font.h"
#include "platform/toolkit/ui_geometry.h"

namespace mavo {

class UIText {
public:
    enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };

    static inline UIFont* font = nullptr;
    static inline int fontSize = 16;
    static inline FontStyle fontStyle = FontStyle::Normal;
    static inline Alignment alignment = Alignment::Left;
    static inline Color tint = Color::white();
    static inline int rectWidth = 1000000;
    static inline int rectHeight = 1000000;
    static inline int maxLines = 0;
    static inline bool gradient = false;
    static inline Color gradientBottom = Color::white();
    static inline Color gradientTop = Color::white();
    static inline bool encoding = false;
    static inline float spacingX = 0;
    static inline float spacingY = 0;
    /// Wrapping ends words at spaces only while this is set; otherwise any character may break.
    static inline bool isMarkTheEndOfWord = false;
    static inline float finalLineHeight = 16;

    /// Recomputes the derived values after the settings changed.
    static void Update();
    /// Makes the font rasterise the characters of `text` in the styles it uses.
    static void Prepare(std::u16string_view text);
    /// Drops the font reference (after a one-off measurement).
    static void ClearFont() { font = nullptr; }

    /// Skips a markup tag at `index`; true (and `index` past it) when there is one.
    static bool ParseSymbol(std::u16string_view text, int& index);
    static std::u16string StripSymbols(std::u16string_view text);

    /// Inserts line breaks so that the text fits `rectWidth`; lines beyond `maxLines` or
    /// `rectHeight` are dropped. False when something was dropped.
    static bool WrapText(std::u16string_view text, std::u16string& finalText, bool keepCharCount = false);
    /// Width and height of the printed (already wrapped) text.
    static Vector2 CalculatePrintedSize(std::u16string_view text);
    /// Appends the glyph quads of the text.
    static void Print(std::u16string_view text, UIGeometry& out);
    /// Two positions per visible character (bottom left, top right of its cell) and its index.
    static void PrintApproximateCharacterPositions(std::u16string_view text, std::vector<Vector3>& verts,
                                                   std::vector<int>& indices);
    /// Each character's cell (bottom left, top right) as tall as the font and widened by the
    /// spacing after it, so that a line's cells tile it: what hit tests and placements over
    /// characters use.
    static void PrintExactCharacterPositions(std::u16string_view text, std::vector<Vector3>& verts,
                                             std::vector<int>& indices);
    /// The index of the character whose rectangle contains `pos`, or -1.
    static int GetExactCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int>& indices,
                                      Vector2 pos);
    /// The index of the caret position nearest to `pos` (one past the text for its end), or 0.
    static int GetApproximateCharacterIndex(const std::vector<Vector3>& verts,
                                            const std::vector<int>& indices, Vector2 pos);
    /// Colour from six hexadecimal digits ("ff8000"); white when they are not.
    static Color ParseColor24(std::string_view hex);
    /// Colour from "RRGGBB" markup at `offset`.
    static bool ParseColor(std::u16string_view text, int offset, int digits, Color& out);
};

}  // namespace mavo
