#pragma once
// Fonts for labels. A bitmap font is an atlas sprite and a glyph table; a dynamic font
// rasterises glyphs with FreeType into a glyph atlas of its own as texts ask for them.
//
// Glyph rectangles are relative to the pen: x from the pen position, y from the top of
// the line (downwards is negative).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/ui_atlas.h"
#include "platform/toolkit/ui_bitmap.h"

namespace mavo {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphInfo {
    Vector2 v0, v1;  // bottom left, top right
    Vector2 u0, u1;  // texture coordinates of v0 and v1
    float advance = 0;
};

class UIFont : public Asset {
public:
    /// The glyph of `ch` at `size` pixels; false when the font has none.
    virtual bool GetGlyph(char32_t ch, int size, FontStyle style, GlyphInfo& out) = 0;
    virtual float Ascent(int size) const = 0;
    /// The size the font was designed or rasterised for.
    virtual int defaultSize() const = 0;
    virtual UIBitmap* texture() const = 0;
    virtual bool isDynamic() const { return false; }
    /// Texture coordinates of an opaque texel (for underlines), if the font has one.
    virtual bool WhiteTexel(Vector2& uv) const { return false; }
    /// Makes sure the glyphs of `text` are in the texture before printing.
    virtual void RequestCharacters(std::u16string_view text, int size, FontStyle style) {}
    /// Changes when earlier glyph coordinates became invalid (the glyph atlas was rebuilt).
    uint32_t generation() const { return generation_; }

protected:
    uint32_t generation_ = 1;
};

/// A glyph of a bitmap font, in pixels of its atlas sprite (origin top left).
struct BitmapGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // from the pen and the line's top
    int advance = 0;
};

class UIBitmapFont final : public UIFont {
public:
    Ref<UIAtlas> atlas;
    /// The sprite of the atlas holding the glyphs; the whole texture when empty.
    std::string spriteName;
    int size = 16;
    int baseOffset = 0;
    std::map<char32_t, BitmapGlyph> glyphs;

    bool GetGlyph(char32_t ch, int size, FontStyle style, GlyphInfo& out) override;
    float Ascent(int s) const override { return static_cast<float>(s); }
    int defaultSize() const override { return size; }
    UIBitmap* texture() const override { return atlas ? atlas->texture.Get() : nullptr; }
};

class FreeTypeFace;

class UIDynamicFont final : public UIFont {
public:
    /// Opens a font file (.ttf, .otf, .ttc); throws `ContentError` naming it when it is bad.
    static Ref<UIDynamicFont> Open(const std::string& path, int faceIndex = 0);
    static Ref<UIDynamicFont> FromBytes(std::vector<uint8_t> bytes, std::string name, int faceIndex = 0);
    UIDynamicFont();
    ~UIDynamicFont() override;

    int size = 20;

    bool GetGlyph(char32_t ch, int size, FontStyle style, GlyphInfo& out) override;
    float Ascent(int size) const override;
    int defaultSize() const override { return size; }
    UIBitmap* texture() const override { return atlas_.Get(); }
    bool isDynamic() const override { return true; }
    bool WhiteTexel(Vector2& uv) const override;
    void RequestCharacters(std::u16string_view text, int size, FontStyle style) override;

    /// Glyphs rasterised so far (cache misses); tests read it.
    int rasterised = 0;
    /// The glyph atlas side in pixels; starts at 512 and grows to 2048 before it is rebuilt.
    int atlasSize() const { return atlas_ ? atlas_->width() : 0; }

private:
    struct Key {
        char32_t ch;
        int size;
        FontStyle style;
        friend bool operator<(const Key& a, const Key& b) {
            if (a.ch != b.ch) return a.ch < b.ch;
            if (a.size != b.size) return a.size < b.size;
            return a.style < b.style;
        }
    };
    struct Cached {
        bool exists = false;
        GlyphInfo glyph;
        int px = 0, py = 0, pw = 0, ph = 0;  // place in the atlas (pixels, origin bottom left)
    };
    bool Rasterise(const Key& key, Cached& out);
    bool Place(int w, int h, int& x, int& y);
    void ResetAtlas(int side);

    std::unique_ptr<FreeTypeFace> face_;
    Ref<UIBitmap> atlas_;
    std::map<Key, Cached> cache_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace mavo
