// The default data set generator's drawing, writing and synthesis helpers.
#include "gen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace gen {

namespace {

constexpr const char* emoji_font_path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* dejavu_dir = "/usr/share/fonts/truetype/dejavu/";

// Initialised once per run through a function-local static. If SDL_ttf was already started
// elsewhere, that start is reused. If TTF_Init fails, the false result sticks for the whole run,
// so every later open_font gets null without retrying.
bool ttf_ready() {
    static const bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

// Caches by the (path, size) pair, and failures are cached too. A missing font prints its error
// once; later calls for the same pair return the stored null without another attempt.
TTF_Font* open_font(const std::string& path, int size) {
    // Kept open for the whole run (and never destroyed, so the fonts stay reachable to the end).
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>;
    auto key = std::make_pair(path, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = ttf_ready() ? TTF_OpenFont(path.c_str(), size) : nullptr;
    if (!f) std::fprintf(stderr, "make_data: cannot open font %s: %s\n", path.c_str(), SDL_GetError());
    fonts[key] = f;
    return f;
}

// Maps a face to its DejaVu file name. The return after the switch covers an enum value that
// matches no case.
const char* face_file(Face face) {
    switch (face) {
        case Face::Sans: return "DejaVuSans.ttf";
        case Face::SansBold: return "DejaVuSans-Bold.ttf";
        case Face::Mono: return "DejaVuSansMono.ttf";
        case Face::MonoBoldOblique: return "DejaVuSansMono-BoldOblique.ttf";
        case Face::Serif: return "DejaVuSerif.ttf";
    }
    return "DejaVuSans.ttf";
}

// Takes an SDL surface (any format) into a Picture and frees it.
Picture from_surface(SDL_Surface* s) {
    // A null surface, such as a failed render or load, gives an empty 0x0 picture. ARGB8888 is a
    // packed 32-bit format with alpha in the top byte, which is the same word layout as Picture.
    Picture p;
    if (!s) return p;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return p;
    p = Picture(c->w, c->h);
    SDL_LockSurface(c);
    // Copied row by row because the surface pitch may be larger than w * 4 bytes of padding-free
    // pixels.
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&p.px[size_t(y) * c->w], static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(c->w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return p;
}

// A surface that shares the picture's pixels (valid while p lives).
SDL_Surface* as_surface(const Picture& p) {
    // The pixels are not copied, so writing through the surface would change p. The const_cast is
    // only there because SDL takes a non-const pointer. Each saver frees the surface before p can
    // go away.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.px.data()), p.w, p.h, 32, p.w * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

// Errors from making folders are ignored here; they show up as the following write failing.
void make_parent(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) make_dirs(parent.string());
}

// Crops to the smallest rectangle holding every pixel with some alpha.
Picture crop_to_content(const Picture& p) {
    // Starts with an inverted box so that the first pixel found sets it. If x1 is still -1,
    // nothing has any alpha and the result is an empty picture, which emoji reports as not
    // rendered.
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if ((p.at(x, y) >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return Picture();
    Picture out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.at(x, y) = p.at(x0 + x, y0 + y);
    return out;
}

// Source-over of one colour with an extra coverage factor (0..1).
inline uint32_t over(uint32_t dst, uint32_t src, double cover) {
    // Source-over on straight (not premultiplied) alpha: out alpha = sa + da(1 - sa), and each
    // channel is weighted by its alpha, then divided by the out alpha. For example, opaque white
    // at cover 0.5 onto opaque black gives sa 0.5, oa 1, and channels lround(127.5) = 128.
    double sa = ((src >> 24) & 255) / 255.0 * cover;
    if (sa <= 0) return dst;
    double da = ((dst >> 24) & 255) / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    auto ch = [&](int shift) {
        double s = (src >> shift) & 255, d = (dst >> shift) & 255;
        return int(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    return argb(int(std::lround(oa * 255)), ch(16), ch(8), ch(0));
}

// Fills with a coverage function evaluated at pixel centres with 4x4 supersampling.
template <class Inside>
void fill_shape(Picture& p, int x0, int y0, int x1, int y1, uint32_t colour, Inside inside) {
    // Clipping the box to the picture means inside() is only asked about real pixels; a shape
    // entirely off the picture loops zero times.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, p.w - 1);
    y1 = std::min(y1, p.h - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            // Samples 16 sub-pixel centres (offsets 0.125, 0.375, 0.625, 0.875 on each axis). For
            // example, 12 of 16 inside composes the colour at coverage 0.75.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++n;
            if (n) p.at(x, y) = over(p.at(x, y), colour, n / 16.0);
        }
}

}  // namespace

Picture emoji(const std::string& utf8, int size) {
    Picture out(size, size);
    // The glyph is always rendered at the one font size 109, then cropped and scaled, so size only
    // affects the final resampling. Without the font the transparent box is returned.
    TTF_Font* f = open_font(emoji_font_path, 109);
    if (!f) return out;
    SDL_Color white{255, 255, 255, 255};
    Picture raw = from_surface(TTF_RenderUTF8_Blended(f, utf8.c_str(), white));
    // The colour glyphs come with their colours already multiplied by alpha: divide it out, or
    // every edge gets a dark rim.
    for (auto& v : raw.px) {
        uint32_t a = v >> 24;
        if (a == 0 || a == 255) continue;
        // Rounded division by alpha, capped at 255. For example, a = 128 with a stored channel of
        // 64 gives (64*255 + 64) / 128 = 128.
        auto un = [&](int shift) { return std::min(255u, (((v >> shift) & 255) * 255 + a / 2) / a); };
        v = (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
    }
    Picture glyph = crop_to_content(raw);
    if (glyph.w == 0) {
        std::fprintf(stderr, "make_data: emoji %s did not render: %s\n", utf8.c_str(), SDL_GetError());
        return out;
    }
    // Fits the longer side to the box. For example, a 136x128 glyph in size 100 gives k = 0.735, w
    // = 100, h = 94, blitted at (0, 3).
    double k = std::min(double(size) / glyph.w, double(size) / glyph.h);
    int w = std::max(1, int(std::lround(glyph.w * k))), h = std::max(1, int(std::lround(glyph.h * k)));
    blit(out, scale(glyph, w, h), (size - w) / 2, (size - h) / 2);
    return out;
}

Picture text(const std::string& utf8, Face face, int size, uint32_t colour) {
    TTF_Font* f = open_font(std::string(dejavu_dir) + face_file(face), size);
    // An empty string returns an empty picture before any rendering.
    if (!f || utf8.empty()) return Picture();
    SDL_Color c{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255};
    Picture p = from_surface(TTF_RenderUTF8_Blended(f, utf8.c_str(), c));
    // The text is rendered opaque, and the colour's own alpha is then applied to each pixel's
    // coverage, rounded. For example, coverage 255 with colour alpha 128 gives (255*128 + 127) /
    // 255 = 128.
    int a = int(colour >> 24);
    if (a != 255)
        for (auto& v : p.px) v = (v & 0xFFFFFF) | (uint32_t(((v >> 24) * a + 127) / 255) << 24);
    return p;
}

// Separable resampling with premultiplied alpha: a box filter where it shrinks, linear where it grows.
Picture scale(const Picture& p, int w, int h) {
    // A non-positive target gives a picture of size zero on that side; an empty source gives a
    // transparent picture of the requested size.
    if (w <= 0 || h <= 0 || p.w == 0 || p.h == 0) return Picture(std::max(w, 0), std::max(h, 0));
    // Same size returns a plain copy with no resampling.
    if (w == p.w && h == p.h) return p;
    // weights[i] = list of (source index, weight) for destination i
    auto weights = [](int from, int to) {
        std::vector<std::vector<std::pair<int, double>>> wt(to);
        double k = double(from) / to;
        for (int i = 0; i < to; ++i) {
            // Shrinking: destination i covers source span [i*k, (i+1)*k), and each source pixel it
            // overlaps gets overlap / k, so the weights sum to 1. For example, 800 to 264 gives k
            // = 3.03, so pixel 0 takes sources 0, 1 and 2 at 0.33 each and source 3 at 0.01.
            if (k > 1) {
                double a = i * k, b = (i + 1) * k;
                for (int s = int(a); s < std::min(from, int(std::ceil(b))); ++s) {
                    double o = std::min(b, s + 1.0) - std::max(a, double(s));
                    if (o > 0) wt[i].push_back({s, o / k});
                }
            } else {
                // Growing, or an unchanged axis: centres are mapped and two neighbours are mixed
                // linearly. Clamping repeats the edge pixel. For example, 2 to 4 at i = 0 gives c
                // = -0.25, and both taps land on source 0.
                double c = (i + 0.5) * k - 0.5;
                int s = int(std::floor(c));
                double t = c - s;
                int s0 = std::clamp(s, 0, from - 1), s1 = std::clamp(s + 1, 0, from - 1);
                wt[i].push_back({s0, 1 - t});
                wt[i].push_back({s1, t});
            }
        }
        return wt;
    };
    auto wx = weights(p.w, w), wy = weights(p.h, h);
    // premultiplied floats
    std::vector<float> src(size_t(p.w) * p.h * 4);
    for (size_t i = 0; i < p.px.size(); ++i) {
        uint32_t v = p.px[i];
        float a = ((v >> 24) & 255) / 255.0f;
        src[i * 4 + 0] = a;
        src[i * 4 + 1] = ((v >> 16) & 255) * a;
        src[i * 4 + 2] = ((v >> 8) & 255) * a;
        src[i * 4 + 3] = (v & 255) * a;
    }
    // The horizontal pass fills mid (w by the source height); the vertical pass then reads it into
    // the output.
    std::vector<float> mid(size_t(w) * p.h * 4, 0.0f);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < w; ++x)
            for (auto [s, k] : wx[x])
                for (int c = 0; c < 4; ++c)
                    mid[(size_t(y) * w + x) * 4 + c] += float(k) * src[(size_t(y) * p.w + s) * 4 + c];
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (auto [s, k] : wy[y])
                for (int c = 0; c < 4; ++c) acc[c] += float(k) * mid[(size_t(s) * w + x) * 4 + c];
            // Alpha is divided back out. Zero alpha becomes a fully transparent 0 rather than a
            // division by zero.
            float a = std::clamp(acc[0], 0.0f, 1.0f);
            if (a <= 0) {
                out.at(x, y) = 0;
                continue;
            }
            auto ch = [&](float v) { return std::clamp(int(std::lround(v / a)), 0, 255); };
            out.at(x, y) = argb(int(std::lround(a * 255)), ch(acc[1]), ch(acc[2]), ch(acc[3]));
        }
    return out;
}

// Clips each pixel against dst. Opaque source pixels are copied exactly, alpha 0 is skipped, and
// the rest go through over().
void blit(Picture& dst, const Picture& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.h) continue;
        for (int sx = 0; sx < src.w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.w) continue;
            uint32_t s = src.at(sx, sy);
            uint32_t a = s >> 24;
            if (a == 255)
                dst.at(dx, dy) = s;
            else if (a)
                dst.at(dx, dy) = over(dst.at(dx, dy), s, 1.0);
        }
    }
}

// Integer halving: with an odd size, the extra pixel falls right of or below the centre.
void blit_centred(Picture& dst, const Picture& src, int cx, int cy) { blit(dst, src, cx - src.w / 2, cy - src.h / 2); }

// Clipped to the picture, with no anti-aliasing. A translucent colour still blends through over().
void fill_rect(Picture& p, int x, int y, int w, int h, uint32_t colour) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, p.h); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, p.w); ++xx) p.at(xx, yy) = over(p.at(xx, yy), colour, 1.0);
}

void fill_circle(Picture& p, double cx, double cy, double r, uint32_t colour) {
    double r2 = r * r;
    // The box is widened with floor and ceil, and fill_shape treats x1 and y1 as inclusive, so
    // edge pixels with partial coverage are sampled.
    fill_shape(p, int(std::floor(cx - r)), int(std::floor(cy - r)), int(std::ceil(cx + r)), int(std::ceil(cy + r)),
               colour, [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2; });
}

void fill_round_rect(Picture& p, int x, int y, int w, int h, int radius, uint32_t colour) {
    // The radius is limited to half the shorter side. A sample is inside when it lies within r of
    // its nearest point on the inner rectangle shrunk by r. With radius 0, this reduces to the
    // plain rectangle [x, x+w] by [y, y+h].
    double r = std::clamp(radius, 0, std::min(w, h) / 2);
    fill_shape(p, x, y, x + w - 1, y + h - 1, colour, [&](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        double qx = std::clamp(px, x + r, x + w - r), qy = std::clamp(py, y + r, y + h - r);
        return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
    });
}

void fill_poly(Picture& p, const std::vector<std::pair<double, double>>& points, uint32_t colour) {
    // Fewer than three points encloses nothing, so nothing is drawn.
    if (points.size() < 3) return;
    double x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
    for (auto [x, y] : points) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    fill_shape(p, int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1)), colour,
               [&](double px, double py) {
                   bool in = false;
                   for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                       auto [xi, yi] = points[i];
                       auto [xj, yj] = points[j];
                       // Even-odd ray cast to the right: each edge straddling py flips the state.
                       // The straddle test also skips horizontal edges, so yj - yi is never zero
                       // in the division.
                       if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
                   }
                   return in;
               });
}

void gradient(Picture& p, uint32_t top, uint32_t bottom) {
    for (int y = 0; y < p.h; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row. Alpha is interpolated too. A
        // one-row picture gets the top colour.
        double t = p.h > 1 ? double(y) / (p.h - 1) : 0;
        auto mix = [&](int shift) {
            return int(std::lround(((top >> shift) & 255) * (1 - t) + ((bottom >> shift) & 255) * t));
        };
        uint32_t c = argb(mix(24), mix(16), mix(8), mix(0));
        for (int x = 0; x < p.w; ++x) p.at(x, y) = c;
    }
}

void flatten_for_mask(Picture& p) {
    for (auto& v : p.px) {
        // The alpha threshold is 128. Opaque black is moved to (1, 1, 1) so that only pixels that
        // were transparent end up as the mask colour.
        if ((v >> 24) < 128)
            v = 0xFF000000u;
        else {
            v |= 0xFF000000u;
            if ((v & 0xFFFFFF) == 0) v = rgb(1, 1, 1);
        }
    }
}

void flatten_onto(Picture& p, uint32_t background) {
    // The background is forced opaque, so the out alpha is 1 and every pixel ends opaque.
    for (auto& v : p.px) v = over(background | 0xFF000000u, v, 1.0);
}

void make_dirs(const std::string& path) {
    std::error_code ec;
    // Failure is ignored here and surfaces when the following write fails.
    std::filesystem::create_directories(path, ec);
}

bool save_png(const std::string& path, const Picture& p) {
    make_parent(path);
    SDL_Surface* s = as_surface(p);
    // The surface shares p's pixels, so nothing is copied. SDL_FreeSurface accepts null, so the
    // failure path frees the same way.
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "make_data: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool save_jpg(const std::string& path, const Picture& p, int quality) {
    make_parent(path);
    Picture opaque = p;
    // JPEG has no alpha, so the copy is flattened onto black first and then converted to packed
    // RGB.
    flatten_onto(opaque, rgb(0, 0, 0));
    SDL_Surface* s = as_surface(opaque);
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    bool ok = c && IMG_SaveJPG(c, path.c_str(), quality) == 0;
    if (!ok) std::fprintf(stderr, "make_data: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return ok;
}

bool save_bmp(const std::string& path, const Picture& p) {
    make_parent(path);
    SDL_Surface* s = as_surface(p);
    // Converted to 24-bit BGR so that SDL_SaveBMP writes a file without alpha.
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    bool ok = c && SDL_SaveBMP(c, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "make_data: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// Little-endian byte order, as the WAV format requires.
void put16(std::string& b, int v) {
    b.push_back(char(v & 255));
    b.push_back(char((v >> 8) & 255));
}
void put32(std::string& b, uint32_t v) {
    put16(b, int(v & 0xFFFF));
    put16(b, int(v >> 16));
}
}  // namespace

bool save_wav(const std::string& path, const std::vector<float>& samples, int rate) {
    make_parent(path);
    std::string b;
    // Two bytes per sample. The RIFF size is the file length minus 8. For example, 1 s at 22050 Hz
    // gives data = 44100 and RIFF size 44136.
    uint32_t data = uint32_t(samples.size() * 2);
    b += "RIFF";
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, uint32_t(rate));
    // The byte rate is rate * 2 for mono 16-bit; the two fields that follow are block align 2 and
    // 16 bits per sample.
    put32(b, uint32_t(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, data);
    // Clamped to [-1, 1] and scaled by 32767, so -1 becomes -32767.
    for (float s : samples) put16(b, int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(b.data(), std::streamsize(b.size()));
    bool ok = bool(f);
    if (!ok) std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
    return ok;
}

bool save_ogg(const std::string& path, const std::vector<float>& samples, int rate) {
    make_parent(path);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A VBR quality of 0.4 with one channel. On refusal, only vi is set up, so only it is cleared.
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        std::fprintf(stderr, "make_data: the Vorbis encoder refused %d Hz mono\n", rate);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // Sets up the Ogg stream for the encoded packets.
    ogg_stream_init(&os, 0x5EED);  // a fixed serial keeps the file the same from run to run
    ogg_page og;
    ogg_packet op, oc, ocode;
    // The three header packets are flushed into their own pages before any audio, as Vorbis
    // streams require.
    vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &oc);
    ogg_stream_packetin(&os, &ocode);
    auto write_page = [&]() {
        f.write(reinterpret_cast<const char*>(og.header), og.header_len);
        f.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) write_page();
    size_t pos = 0;
    bool eos = false;
    // Feeds 1024-sample chunks. Once samples run out, wrote(0) marks the end, which leads the
    // encoder to emit a final page flagged end-of-stream; writing that page ends the loop. Empty
    // input reaches the end mark on the first pass.
    while (!eos) {
        size_t n = std::min<size_t>(1024, samples.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) buf[0][i] = samples[pos + i];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    write_page();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in the reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The stream state is checked once after all writes, so a failure in the middle is reported
    // only here.
    bool ok = bool(f);
    if (!ok) std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
    return ok;
}

bool copy_file(const std::string& from, const std::string& to) {
    make_parent(to);
    std::error_code ec;
    // Overwrites an existing target. Errors are reported through ec rather than an exception.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "make_data: cannot copy %s to %s: %s\n", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

// A failed load gives a null surface and so an empty picture.
Picture load_picture(const std::string& path) { return from_surface(IMG_Load(path.c_str())); }

bool write_text(const std::string& path, const std::string& text) {
    make_parent(path);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    bool ok = bool(f);
    if (!ok) std::fprintf(stderr, "make_data: cannot write %s\n", path.c_str());
    return ok;
}

std::vector<float> tone(double freq, double seconds, int rate, double volume) {
    // The sample count is truncated; a negative length gives no samples.
    size_t n = size_t(std::max(0.0, seconds) * rate);
    std::vector<float> out(n);
    // The attack lasts 8 ms, or a quarter of the tone if that is shorter. It is a linear rise,
    // then an exponential decay that reaches e^-4 at the end.
    const double attack = std::min(0.008, seconds / 4);
    const double two_pi = 6.283185307179586;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double env = t < attack ? t / attack : std::exp(-4.0 * (t - attack) / std::max(seconds - attack, 1e-6));
        // fade the last few milliseconds to avoid a click at the end
        double tail = seconds - t;
        if (tail < 0.005) env *= tail / 0.005;
        // The three harmonics peak at most at 1 + 0.25 + 0.08 = 1.33, so dividing by 1.33 keeps
        // each sample within volume.
        double s = std::sin(two_pi * freq * t) + 0.25 * std::sin(2 * two_pi * freq * t) +
                   0.08 * std::sin(3 * two_pi * freq * t);
        out[i] = float(volume * env * s / 1.33);
    }
    return out;
}

void mix_into(std::vector<float>& dst, const std::vector<float>& src, size_t offset) {
    // Grows dst with silence as needed. Sums are not limited here; save_wav clamps on writing.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i];
}

namespace {
std::map<std::string, Module>& module_table() {
    // A function-local static, so registrations made from other files' static initialisers find
    // the table already built, whatever the order of initialisation.
    static std::map<std::string, Module> table;
    return table;
}
}  // namespace

bool register_module(const std::string& name, Module m) {
    // Returns false for a name already taken; the first registration is kept.
    return module_table().emplace(name, std::move(m)).second;
}

const std::map<std::string, Module>& modules() { return module_table(); }

}  // namespace gen
