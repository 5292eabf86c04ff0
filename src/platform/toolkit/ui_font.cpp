/*
 * Turns characters into quads and texture coordinates, either by scaling entries of a ready glyph
 * table or by rendering with FreeType into an atlas that fills on demand. A dynamic lookup tries
 * the cache first, then renders the glyph and finds it a place on a shelf of the atlas. When there
 * is no room, the atlas is reset, the cache emptied and the generation raised, so coordinates kept
 * from an earlier generation must be fetched again. Requesting a whole text beforehand runs the
 * same lookup, so that a reset happens before the text is printed.
 */
#include "platform/toolkit/ui_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <fstream>
#include <iterator>

namespace mavo {

// ---- Bitmap fonts ----

bool UIBitmapFont::GetGlyph(char32_t ch, int s, FontStyle, GlyphInfo& out) {
    auto it = glyphs.find(ch);
    if (it == glyphs.end() || !atlas || !atlas->texture) return false;
    const BitmapGlyph& g = it->second;
    // A design size of 0 or less turns scaling off. Otherwise a request for 24 from a font of size
    // 16 scales by 1.5, and an advance of 10 becomes 15.
    const float scale = size > 0 ? static_cast<float>(s) / size : 1.0f;
    int ox = 0, oy = 0;
    // A sprite name the atlas does not know leaves the origin at 0, 0, the same as an empty name.
    if (const UISpriteData* sprite = spriteName.empty() ? nullptr : atlas->GetSprite(spriteName)) {
        ox = sprite->x;
        oy = sprite->y;
    }
    // Table offsets grow downwards from the line's top while quads grow upwards, hence the minus
    // signs. With offsetY 2, height 10, baseOffset 0 and scale 1 the quad spans -12 to -2.
    out.v0 = Vector2(g.offsetX * scale, -(g.offsetY + g.height - baseOffset) * scale);
    out.v1 = Vector2((g.offsetX + g.width) * scale, -(g.offsetY - baseOffset) * scale);
    Rect uv = atlas->ConvertToTexCoords(ox + g.x, oy + g.y, g.width, g.height);
    out.u0 = Vector2(uv.x, uv.y);
    out.u1 = Vector2(uv.x + uv.width, uv.y + uv.height);
    out.advance = g.advance * scale;
    return true;
}

// ---- FreeType ----

class FreeTypeFace {
public:
    // FreeType reads from this memory for as long as the face lives and makes no copy, so the
    // bytes are kept as a member and the class cannot be copied.
    FreeTypeFace(std::vector<uint8_t> bytes, const std::string& name, int index) : bytes_(std::move(bytes)) {
        if (FT_Init_FreeType(&library_) != 0) throw ContentError(name + ": the font library did not start");
        if (FT_New_Memory_Face(library_, bytes_.data(), static_cast<FT_Long>(bytes_.size()), index, &face_) !=
            0) {
            // The destructor does not run when a constructor throws, so the library has to be
            // released here.
            FT_Done_FreeType(library_);
            throw ContentError(name + ": not a font file");
        }
    }
    ~FreeTypeFace() {
        // The face belongs to the library and has to go first.
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool SetSize(int size) {
        if (size == size_) return true;
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) != 0) return false;
        size_ = size;
        return true;
    }
    float Ascent(int size) {
        if (!SetSize(size)) return static_cast<float>(size);
        // FreeType metrics count in 1/64 pixel: an ascender of 1216 is 19 pixels.
        return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
    }
    /// Renders the glyph into the face's slot; false when the font has no such character.
    bool Render(char32_t ch, int size, FontStyle style) {
        if (!SetSize(size)) return false;
        FT_UInt index = FT_Get_Char_Index(face_, ch);
        // Index 0 means the face has no glyph for the character; a space is exempt from this test.
        if (index == 0 && ch != U' ') return false;
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return false;
        // Bold and italic are made from the regular glyph after loading, and must be applied
        // before the render call turns the outline into pixels.
        if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic)
            FT_GlyphSlot_Embolden(face_->glyph);
        if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic)
            FT_GlyphSlot_Oblique(face_->glyph);
        return FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }
    FT_GlyphSlot slot() const { return face_->glyph; }

private:
    std::vector<uint8_t> bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int size_ = 0;
};

namespace {
constexpr int kFirstAtlas = 512;
constexpr int kLargestAtlas = 2048;
constexpr int kPadding = 1;
constexpr int kWhite = 4;  // side of the opaque block kept in the corner for underlines
}  // namespace

// Constructor and destructor are defined here because the header only declares FreeTypeFace, and
// the unique_ptr needs the complete type to delete it.
UIDynamicFont::UIDynamicFont() = default;
UIDynamicFont::~UIDynamicFont() = default;

Ref<UIDynamicFont> UIDynamicFont::Open(const std::string& path, int faceIndex) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open the font");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    // The full path goes in as the name so that a load error shows it; the short name replaces it
    // afterwards.
    auto font = FromBytes(std::move(bytes), path, faceIndex);
    font->SetName(name);
    return font;
}

Ref<UIDynamicFont> UIDynamicFont::FromBytes(std::vector<uint8_t> bytes, std::string name, int faceIndex) {
    auto font = Make<UIDynamicFont>();
    font->face_ = std::make_unique<FreeTypeFace>(std::move(bytes), name, faceIndex);
    font->SetName(name);
    font->ResetAtlas(kFirstAtlas);
    return font;
}

float UIDynamicFont::Ascent(int s) const {
    return face_->Ascent(s);
}

// Leaves cache_ and generation_ alone: a caller resetting an atlas in use must clear the one and
// raise the other, or old rectangles would be taken for valid.
void UIDynamicFont::ResetAtlas(int side) {
    if (!atlas_) atlas_ = Make<UIBitmap>();
    atlas_->SetName(name() + " glyphs");
    atlas_->Resize(side, side);
    for (int y = 0; y < kWhite; ++y) {
        for (int x = 0; x < kWhite; ++x) atlas_->SetPixel(x, y, Color::white());
    }
    // The first shelf begins right of the white block and counts as 4 high, so the next shelf
    // starts at row 5 or above and cannot overwrite the block.
    shelfX_ = kWhite + kPadding;
    shelfY_ = 0;
    shelfH_ = kWhite;
}

// Points at the middle of the white block, 2 pixels in, so filtering does not reach its edge. The
// result depends on the atlas width and is stale after a resize.
bool UIDynamicFont::WhiteTexel(Vector2& uv) const {
    if (!atlas_ || atlas_->width() == 0) return false;
    const float half = (kWhite * 0.5f) / static_cast<float>(atlas_->width());
    uv = Vector2(half, half);
    return true;
}

// Shelf packing: glyphs go left to right, and a new shelf opens above the tallest glyph of the
// current one. At side 512 with shelfX_ 500, a width of 12 needs 513 and moves to the next shelf.
bool UIDynamicFont::Place(int w, int h, int& x, int& y) {
    const int side = atlas_->width();
    if (w + kPadding > side || h + kPadding > side) return false;
    if (shelfX_ + w + kPadding > side) {
        shelfY_ += shelfH_ + kPadding;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPadding > side) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

// Returns false only when the atlas has no room. A character the font cannot render gives true
// with `exists` false, so the miss is cached and not tried again.
bool UIDynamicFont::Rasterise(const Key& key, Cached& out) {
    out = Cached{};
    if (!face_->Render(key.ch, key.size, key.style)) return true;
    FT_GlyphSlot slot = face_->slot();
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    int px = 0, py = 0;
    // A glyph without pixels, such as a space, takes no room in the atlas but keeps its advance.
    if (w > 0 && h > 0 && !Place(w, h, px, py)) return false;
    ++rasterised;
    auto& pixels = atlas_->MutablePixels();
    const int side = atlas_->width();
    for (int row = 0; row < h; ++row) {
        // FreeType rows run top to bottom; the bitmap's rows run bottom to top.
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        const int dy = py + (h - 1 - row);
        for (int col = 0; col < w; ++col) {
            uint8_t* dst = &pixels[(static_cast<size_t>(dy) * side + px + col) * 4];
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = src[col];
        }
    }
    const float ascent = face_->Ascent(key.size);
    // bitmap_top counts up from the baseline, but quads are measured from the line's top: ascent
    // 19 and bitmap_top 14 put the glyph's top at -5.
    const float top = -(ascent - static_cast<float>(slot->bitmap_top));
    out.exists = true;
    out.px = px;
    out.py = py;
    out.pw = w;
    out.ph = h;
    out.glyph.v0 = Vector2(static_cast<float>(slot->bitmap_left), top - h);
    out.glyph.v1 = Vector2(static_cast<float>(slot->bitmap_left + w), top);
    out.glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const float inv = 1.0f / static_cast<float>(side);
    out.glyph.u0 = Vector2(px * inv, py * inv);
    out.glyph.u1 = Vector2((px + w) * inv, (py + h) * inv);
    return true;
}

bool UIDynamicFont::GetGlyph(char32_t ch, int s, FontStyle style, GlyphInfo& out) {
    if (s <= 0) return false;
    Key key{ch, s, style};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Cached c;
        if (!Rasterise(key, c)) {
            // The atlas is full: grow it (or start it afresh at the largest size). Every
            // glyph handed out before is invalid now, which the generation tells labels.
            ResetAtlas(std::min(atlas_->width() * 2, kLargestAtlas));
            cache_.clear();
            ++generation_;
            // A second failure means the glyph does not fit even an empty atlas of the new size;
            // it is then cached as missing.
            if (!Rasterise(key, c)) c = Cached{};
        }
        it = cache_.emplace(key, c).first;
    }
    if (!it->second.exists) return false;
    out = it->second.glyph;
    return true;
}

void UIDynamicFont::RequestCharacters(std::u16string_view text, int s, FontStyle style) {
    const uint32_t before = generation_;
    for (int attempt = 0; attempt < 2; ++attempt) {
        GlyphInfo g;
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t ch = text[i];
            if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size()) {
                // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600.
                ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            if (ch >= 32) GetGlyph(ch, s, style, g);
        }
        // A rebuild in the middle of the text dropped the glyphs before it: ask again once.
        if (generation_ == before || attempt == 1) break;
    }
}

}  // namespace mavo
