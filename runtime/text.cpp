// TrueType fonts and text.
//
// Text is measured and drawn glyph by glyph: a string's width is the sum of its characters'
// advances, with no kerning between them, and each glyph is drawn from a picture made once per
// font and character. The built-in font (selected by every new graphics mode) is carried inside
// the library (default_font.S).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx.h"
#include "internal.h"
#include "rt.h"

extern "C" {
extern const unsigned char rt_default_font_data[];
extern const unsigned char rt_default_font_end[];
}

namespace rt {

class Font {
public:
    struct Glyph {
        int advance = 0;
        int offset = 0;  // left edge of the glyph's picture from the pen position
        std::unique_ptr<gfx::Picture> picture;
    };

    Font(TTF_Font* ttf, bool smooth) : ttf_(ttf), smooth_(smooth) {}
    ~Font() {
        glyphs_.clear();
        if (ttf_ && TTF_WasInit()) TTF_CloseFont(ttf_);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int height() const { return TTF_FontHeight(ttf_); }
    bool smooth() const { return smooth_; }
    uint64_t stamp() const { return stamp_; }

    Glyph& glyph(uint32_t ch) {
        auto it = glyphs_.find(ch);
        if (it != glyphs_.end()) return it->second;
        Glyph g;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(ttf_, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            g.advance = advance;
            // SDL_ttf puts the pen at the picture's left edge, or further right by the overhang of
            // a glyph that reaches left of the pen.
            g.offset = minx < 0 ? minx : 0;
        }
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* raw = smooth_ ? TTF_RenderGlyph32_Blended(ttf_, ch, white)
                                   : TTF_RenderGlyph32_Solid(ttf_, ch, white);
        if (raw) {
            if (SDL_Surface* s = gfx::to_argb(raw)) g.picture = std::make_unique<gfx::Picture>(s);
            SDL_FreeSurface(raw);
        }
        return glyphs_.emplace(ch, std::move(g)).first->second;
    }

private:
    TTF_Font* ttf_;
    bool smooth_;
    uint64_t stamp_ = gfx::new_stamp();
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

namespace {

constexpr int kDefaultFontSize = 14;

bool font_engine() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    std::fprintf(stderr, "cannot start the font engine: %s\n", TTF_GetError());
    return false;
}

FontRef& selected() {
    static FontRef font;
    return font;
}

const FontRef& built_in() {
    static FontRef font;
    if (!font && font_engine()) {
        SDL_RWops* rw = SDL_RWFromConstMem(rt_default_font_data,
                                           static_cast<int>(rt_default_font_end - rt_default_font_data));
        if (TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, kDefaultFontSize) : nullptr)
            font = std::make_shared<Font>(ttf, true);
    }
    return font;
}

const FontRef& current() {
    if (selected()) return selected();
    return built_in();
}

// The next character of UTF-8 text; a byte that does not start a well-formed sequence stands for
// itself (8-bit text).
uint32_t next_char(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (t & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Calls with(picture, hx) for each glyph of the text that has a picture: drawn with its handle
// at (hx, 0), its place in the line left of the text's corner.
template <typename F>
void each_glyph(Font& font, const std::string& text, F&& with) {
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
        Font::Glyph& g = font.glyph(next_char(text, i));
        if (g.picture) with(*g.picture, -(pen + g.offset));
        pen += g.advance;
    }
}

}  // namespace

FontRef load_font(const std::string& path, int size, bool smooth) {
    if (size <= 0 || size > 2000 || !font_engine()) return nullptr;
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), size);
    if (!ttf) return nullptr;
    return std::make_shared<Font>(ttf, smooth);
}

void set_font(const FontRef& font) { selected() = font; }

FontRef get_font() { return selected(); }

void draw_text(const std::string& text, double x, double y) {
    const FontRef& font = current();
    if (!font || !detail::renderer()) return;
    gfx::Command c(gfx::Command::Op::Text, {x, y}, font->stamp());
    c.text = text;
    // SDL's union takes an empty rectangle (a glyph off the screen) as nothing.
    SDL_Rect area{0, 0, 0, 0};
    each_glyph(*font, text, [&](const gfx::Picture& p, int hx) {
        const SDL_Rect r = gfx::picture_area(p, x, y, hx, 0);
        SDL_UnionRect(&area, &r, &area);
    });
    c.area = area;
    c.run = [f = font, text, x, y] {
        each_glyph(*f, text, [&](gfx::Picture& p, int hx) { gfx::draw_picture(p, f->smooth(), x, y, hx, 0); });
    };
    gfx::record(std::move(c));
}

int text_width(const std::string& text) {
    const FontRef& f = current();
    if (!f) return 0;
    int w = 0;
    for (size_t i = 0; i < text.size();) w += f->glyph(next_char(text, i)).advance;
    return w;
}

int text_height(const std::string&) {
    const FontRef& f = current();
    return f ? f->height() : 0;
}

}  // namespace rt
