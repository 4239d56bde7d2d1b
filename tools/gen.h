// The default data set generator: pictures drawn from the colour emoji font, the DejaVu fonts and
// our own shapes; sounds synthesised. Deterministic: the same build writes the same bytes.
//
// Each data module lives in its own file and registers itself with DATA_MODULE(name); make_data
// runs every module (or those named on its command line) against the output folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gen {

// A picture in memory: 0xAARRGGBB, row-major.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;

    Picture() = default;
    Picture(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

constexpr uint32_t argb(int a, int r, int g, int b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
constexpr uint32_t rgb(int r, int g, int b) { return argb(255, r, g, b); }

enum class Face { Sans, SansBold, Mono, MonoBoldOblique, Serif };

// One emoji (UTF-8, may be a sequence) from the colour emoji font, scaled smoothly to fit a box of
// size x size, centred, transparent around it.
Picture emoji(const std::string& utf8, int size);
// Text in a DejaVu face at a pixel size, in one colour, on transparent.
Picture text(const std::string& utf8, Face face, int size, uint32_t colour);

// Smooth scaling to w x h.
Picture scale(const Picture& p, int w, int h);
// Source-over composition of src onto dst with src's top-left at (x, y).
void blit(Picture& dst, const Picture& src, int x, int y);
// Composes src centred on (cx, cy).
void blit_centred(Picture& dst, const Picture& src, int cx, int cy);
void fill_rect(Picture& p, int x, int y, int w, int h, uint32_t colour);
void fill_circle(Picture& p, double cx, double cy, double r, uint32_t colour);  // anti-aliased
void fill_round_rect(Picture& p, int x, int y, int w, int h, int radius, uint32_t colour);
// A filled polygon (even-odd rule), anti-aliased; points in pixel coordinates.
void fill_poly(Picture& p, const std::vector<std::pair<double, double>>& points, uint32_t colour);
// A vertical gradient from top to bottom colour.
void gradient(Picture& p, uint32_t top, uint32_t bottom);
// Replaces every pure black opaque pixel by (1, 1, 1) so that the picture loads masked without holes,
// and makes every pixel with alpha below 128 pure black, opaque (the mask colour), the rest opaque.
void flatten_for_mask(Picture& p);
// Composes onto an opaque background colour (alpha 255 everywhere).
void flatten_onto(Picture& p, uint32_t background);

// Writers; folders are made as needed. Each returns false on failure (make_data then fails).
bool save_png(const std::string& path, const Picture& p);            // with alpha
bool save_jpg(const std::string& path, const Picture& p, int quality = 90);
bool save_bmp(const std::string& path, const Picture& p);            // 24-bit, alpha dropped
bool save_wav(const std::string& path, const std::vector<float>& samples, int rate = 22050);  // mono 16-bit
bool save_ogg(const std::string& path, const std::vector<float>& samples, int rate = 44100);  // mono Vorbis
bool copy_file(const std::string& from, const std::string& to);
// Reads a BMP, PNG or JPEG back (for checks of what was written); empty when it cannot.
Picture load_picture(const std::string& path);
void make_dirs(const std::string& path);
bool write_text(const std::string& path, const std::string& text);

// Synthesis helpers: a tone of freq Hz for seconds with an attack-decay envelope.
std::vector<float> tone(double freq, double seconds, int rate, double volume = 0.5);
void mix_into(std::vector<float>& dst, const std::vector<float>& src, size_t offset);

// Deterministic pseudo-random numbers for the generator.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 2654435761u + 1) {}
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
};

// Module registry.
using Module = std::function<bool(const std::string& root)>;  // root ends with '/'
bool register_module(const std::string& name, Module m);
// Every registered module by name.
const std::map<std::string, Module>& modules();

}  // namespace gen

#define DATA_MODULE(name)                                                              \
    static bool data_module_##name(const std::string& root);                            \
    static const bool data_module_registered_##name =                                   \
        gen::register_module(#name, data_module_##name);                                \
    static bool data_module_##name(const std::string& root)
