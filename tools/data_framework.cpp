// The framework's own files: the two fonts, the pointer, the six button pictures, the one-pixel
// probe and the eight shared sounds.
#include <algorithm>
#include <cmath>

#include "gen.h"

namespace {

using gen::Picture;

constexpr const char* dejavu = "/usr/share/fonts/truetype/dejavu/";
constexpr double two_pi = 6.283185307179586;
constexpr int wav_rate = 22050;

// Coverage (0..1) of a shape drawn in white on transparent.
double cover(const Picture& shape, int x, int y) { return (shape.at(x, y) >> 24) / 255.0; }

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        return int(std::lround(((a >> shift) & 255) * (1 - t) + ((b >> shift) & 255) * t));
    };
    return gen::argb(ch(24), ch(16), ch(8), ch(0));
}

// The face colour of a button at row y of h: a warm yellow with a glossy upper half.
uint32_t button_face(int y, int h) {
    double t = h > 1 ? double(y) / (h - 1) : 0;
    uint32_t c = mix(gen::rgb(255, 250, 205), gen::rgb(255, 205, 80), t);
    if (t < 0.45) c = mix(c, gen::rgb(255, 255, 255), 0.45 * (1 - t / 0.45));
    return c;
}

// One part of a button: the outer shape x range [ox, ox + ow) is the border, the inner one the
// face. Only the pixels [0, w) of the result are kept.
Picture button_part(int w, int h, int ox, int ow, int radius) {
    const uint32_t border = gen::rgb(232, 118, 18);
    Picture outer(w, h), inner(w, h);
    gen::fill_round_rect(outer, ox, 0, ow, h, radius, gen::rgb(255, 255, 255));
    const int b = h >= 50 ? 3 : 2;
    gen::fill_round_rect(inner, ox + b, b, ow - 2 * b, h - 2 * b, radius - b, gen::rgb(255, 255, 255));
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double a = cover(outer, x, y);
            if (a <= 0) continue;
            uint32_t c = mix(border, button_face(y, h), cover(inner, x, y));
            out.at(x, y) = (c & 0xFFFFFF) | (uint32_t(std::lround(a * 255)) << 24);
        }
    gen::flatten_for_mask(out);
    return out;
}

bool buttons(const std::string& root) {
    struct Size {
        int h;
        const char* body;
        const char* right;
        int radius;
    };
    const Size sizes[] = {{70, "images/button.png", "images/button_right.png", 10},
                          {50, "images/button50.png", "images/button50_right.png", 10},
                          {30, "images/button30.png", "images/button30_right.png", 8}};
    // As wide as the screen: no label can make a wider button.
    const int body_w = 800, end_w = 10;
    bool ok = true;
    for (const Size& s : sizes) {
        ok &= gen::save_png(root + s.body, button_part(body_w, s.h, 0, body_w + 40, s.radius));
        // The body shows through where the right end is transparent (both are drawn masked, the
        // end over the body), so its corners are rounded more tightly than the left end's.
        ok &= gen::save_png(root + s.right, button_part(end_w, s.h, end_w - 40, 40, 4));
    }
    return ok;
}

// The pointer: a yellow arrow with a dark blue outline, its tip at the top-left corner.
bool pointer(const std::string& root) {
    const int w = 30, h = 38;
    const double k = 1.15;
    std::vector<std::pair<double, double>> arrow = {{0, 0}, {0, 26}, {6.5, 20.5}, {11, 30.5}, {15.5, 28.5},
                                                    {11, 19}, {19, 19}};
    for (auto& [x, y] : arrow) {
        x = 1.6 + x * k;
        y = 1.6 + y * k;
    }
    Picture fill(w, h);
    gen::fill_poly(fill, arrow, gen::rgb(255, 255, 255));
    Picture out(w, h);
    const uint32_t outline = gen::rgb(20, 36, 120);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double f = cover(fill, x, y);
            // the outline: pixels near the arrow (within 1.5 pixels)
            double near = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (dx * dx + dy * dy <= 2 && fill.inside(x + dx, y + dy))
                        near = std::max(near, cover(fill, x + dx, y + dy));
            if (near < 0.5) continue;
            uint32_t face = mix(gen::rgb(255, 244, 120), gen::rgb(255, 196, 30), double(y) / h);
            out.at(x, y) = f >= 0.6 ? face : outline;
        }
    // the very tip is the hot spot: make it part of the outline
    out.at(0, 0) = outline;
    out.at(1, 0) = outline;
    out.at(0, 1) = outline;
    gen::flatten_for_mask(out);
    return gen::save_bmp(root + "images/pointer.bmp", out);
}

// ---- sounds

using Samples = std::vector<float>;

// A bell-like note: a few partials with their own decays.
Samples bell(double freq, double seconds, double volume, const std::vector<std::pair<double, double>>& partials) {
    size_t n = size_t(seconds * wav_rate);
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / wav_rate;
        double attack = std::min(1.0, t / 0.003);
        double s = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            auto [ratio, amp] = partials[k];
            s += amp * std::exp(-t * (2.5 + 2.0 * k) / seconds * 2) * std::sin(two_pi * freq * ratio * t);
        }
        double tail = std::min(1.0, (seconds - t) / 0.01);
        out[i] = float(volume * attack * tail * s);
    }
    return out;
}

void normalise(Samples& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v = float(v * peak / m);
}

Samples click_sound() {
    // a short wooden tick: a fast-decaying high tone over a tiny noise burst
    size_t n = size_t(0.06 * wav_rate);
    Samples out(n);
    gen::Random rnd(7);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / wav_rate;
        double noise = (rnd.next() % 2001 - 1000) / 1000.0;
        out[i] = float(std::exp(-t * 120) * (0.7 * std::sin(two_pi * 1900 * t) + 0.3 * std::sin(two_pi * 3100 * t)) +
                       0.25 * std::exp(-t * 400) * noise);
    }
    normalise(out, 0.7);
    return out;
}

Samples chimes_sound() {
    Samples out;
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        gen::mix_into(out, bell(notes[i], 1.1, 0.3, {{1, 1}, {2.01, 0.35}, {3.02, 0.12}}), size_t(i * 0.13 * wav_rate));
    normalise(out, 0.75);
    return out;
}

Samples beep_sound() {
    // two soft low notes, "uh-oh"
    Samples out;
    gen::mix_into(out, gen::tone(392.0, 0.2, wav_rate, 0.5), 0);
    gen::mix_into(out, gen::tone(311.1, 0.3, wav_rate, 0.5), size_t(0.18 * wav_rate));
    normalise(out, 0.6);
    return out;
}

Samples magic_sound() {
    // a quick rising sparkle of pentatonic notes
    Samples out;
    const double scale[] = {523.3, 587.3, 659.3, 784.0, 880.0};
    for (int i = 0; i < 12; ++i) {
        double f = scale[i % 5] * (1 << (i / 5));
        gen::mix_into(out, bell(f, 0.5, 0.25, {{1, 1}, {2, 0.3}}), size_t(i * 0.055 * wav_rate));
    }
    normalise(out, 0.75);
    return out;
}

Samples bounce_sound() {
    // a springy "boing": a pitch that jumps up and wobbles down
    size_t n = size_t(0.4 * wav_rate);
    Samples out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / wav_rate;
        double f = 180 + 420 * std::exp(-t * 9) + 25 * std::sin(two_pi * 14 * t);
        phase += two_pi * f / wav_rate;
        double env = std::min(1.0, t / 0.005) * std::exp(-t * 6) * std::min(1.0, (0.4 - t) / 0.02);
        out[i] = float(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    normalise(out, 0.7);
    return out;
}

Samples ping_sound() {
    Samples out = bell(1760.0, 0.7, 0.5, {{1, 1}, {2.76, 0.25}, {5.4, 0.08}});
    normalise(out, 0.7);
    return out;
}

Samples fail_sound() {
    // a falling "wah wah wah" with a little vibrato
    Samples out;
    const double notes[] = {392.0, 370.0, 349.2};
    for (int k = 0; k < 3; ++k) {
        double len = k == 2 ? 0.55 : 0.25;
        size_t n = size_t(len * wav_rate);
        Samples note(n);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / wav_rate;
            double f = notes[k] * (1 + 0.012 * std::sin(two_pi * 6 * t)) * (k == 2 ? 1 - 0.08 * t : 1);
            phase += two_pi * f / wav_rate;
            double env = std::min(1.0, t / 0.02) * std::min(1.0, (len - t) / 0.05);
            note[i] = float(env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)));
        }
        gen::mix_into(out, note, size_t(k * 0.27 * wav_rate));
    }
    normalise(out, 0.6);
    return out;
}

Samples glass_sound() {
    // a clear glass tinkle: inharmonic partials, two taps
    Samples out;
    gen::mix_into(out, bell(2200.0, 0.9, 0.4, {{1, 1}, {2.32, 0.5}, {4.25, 0.3}, {6.63, 0.15}}), 0);
    gen::mix_into(out, bell(2640.0, 0.8, 0.25, {{1, 1}, {2.32, 0.4}, {4.25, 0.2}}), size_t(0.09 * wav_rate));
    normalise(out, 0.6);
    return out;
}

}  // namespace

DATA_MODULE(framework) {
    bool ok = true;
    // The condensed cut: its widths let every fixed layout fit its screen (the spelling keyboard's
    // word row, the quizzes' "Exit" at x 725, the sums keypad).
    ok &= gen::copy_file(std::string(dejavu) + "DejaVuSansCondensed.ttf", root + "fonts/Tahoma.ttf");
    ok &= gen::copy_file(std::string(dejavu) + "DejaVuSansMono-BoldOblique.ttf", root + "fonts/courbi.ttf");
    ok &= pointer(root);
    ok &= buttons(root);
    ok &= gen::save_bmp(root + "images/white.bmp", Picture(1, 1, gen::rgb(255, 255, 255)));
    ok &= gen::save_wav(root + "sounds/click.wav", click_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/chimes.wav", chimes_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/beep.wav", beep_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/magic.wav", magic_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/bounce.wav", bounce_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/ping.wav", ping_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/fail.wav", fail_sound(), wav_rate);
    ok &= gen::save_wav(root + "sounds/glass.wav", glass_sound(), wav_rate);
    return ok;
}
