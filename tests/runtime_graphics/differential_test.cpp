// Frames shown as they come are the frames composed in full: sequences of frames, each a scene of
// drawing calls with small changes from the last (a call moved, recoloured, swapped or added, a
// pixel map written, a picture grabbed into, a read of the back buffer halfway), are played twice,
// once as they come and once with a read of the back buffer after every call (which runs each
// call at once, so that nothing is left to compose at a read halfway or at flip), and the two runs
// must show the same pixels after every flip, in the back buffer and on the window, and read the
// same pixels halfway.
//
// A sequence is made as data first (from a seeded generator or from a table) and then played, so
// that both runs draw exactly the same calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "rt.h"
#include "rt_test.h"

namespace {

// ---------------------------------------------------------------------------------------------
// What a frame is made of, as data

// The pictures, pixel maps and fonts that the calls draw, by index (made by make_assets).
enum Pic { kBackdrop, kSprite, kSpriteSharp, kShapes, kPointer, kGrabbed, kOdd, kWide, kPictures };
enum Map { kMapSmall, kMapScreen, kMapTiny, kMaps };
enum Typeface { kBuiltIn, kSmooth, kSharp, kOblique, kFonts };

struct Size {
    int w, h;
};

// The sizes of the pictures other than the backdrop (which is the screen's size).
constexpr Size kPictureSize[kPictures] = {{0, 0}, {24, 20}, {24, 20}, {16, 16},
                                          {32, 32}, {40, 30}, {7, 5}, {61, 9}};

struct Call {
    enum class Kind {
        Cls,       // colour: the clear colour
        Picture,   // what: Pic
        Text,      // what: Typeface
        Rect,      // a, b: width and height
        Line,      // a, b: the other end
        Plot,
        Pixmap,    // what: Map
        Read,      // what: 0 grab_pixmap of a x b, 1 back_pixel, 2 grab_image into kGrabbed
        DrawRead,  // the pixel map of this frame's last grab_pixmap; what: 0 as it is, 1 as a picture
    } kind = Kind::Cls;
    int what = 0;
    double x = 0, y = 0;
    int a = 0, b = 0;
    double sx = 1, sy = 1, turn = 0;
    rt::Blend blend = rt::Blend::Masked;
    double alpha = 1;
    rt::Color colour;
    std::string text;
};

// A change made between two frames, before the frame's calls.
struct Change {
    enum class Kind {
        WritePixels,  // write_pixel of count pixels of map what, from (x, y) on, of argb
        RawPixels,    // a w x h block at (x, y) of map what through pixmap_pixels, of argb
        Grab,         // grab_image into picture what from (x, y) of the back buffer
        Handle,       // the handle of picture what to (hx, hy)
    } kind = Kind::WritePixels;
    int what = 0;
    int x = 0, y = 0, w = 0, h = 0, count = 0;
    uint32_t argb = 0;
    double hx = 0, hy = 0;
};

struct FramePlan {
    std::vector<Change> before;
    std::vector<Call> calls;
};

struct Plan {
    int width = 320, height = 240;
    std::vector<FramePlan> frames;
};

const char* kind_name(Call::Kind k) {
    switch (k) {
        case Call::Kind::Cls: return "cls";
        case Call::Kind::Picture: return "picture";
        case Call::Kind::Text: return "text";
        case Call::Kind::Rect: return "rect";
        case Call::Kind::Line: return "line";
        case Call::Kind::Plot: return "plot";
        case Call::Kind::Pixmap: return "pixmap";
        case Call::Kind::Read: return "read";
        case Call::Kind::DrawRead: return "draw-read";
    }
    return "?";
}

const char* blend_name(rt::Blend b) {
    switch (b) {
        case rt::Blend::Masked: return "masked";
        case rt::Blend::Solid: return "solid";
        case rt::Blend::Alpha: return "alpha";
        case rt::Blend::Light: return "light";
    }
    return "?";
}

// The frame's calls and changes, one a line, for a failure message.
std::string describe(const FramePlan& f) {
    std::ostringstream out;
    for (const Change& c : f.before)
        out << "  before: change " << static_cast<int>(c.kind) << " of " << c.what << " at (" << c.x
            << ", " << c.y << ") " << c.w << "x" << c.h << " count " << c.count << " argb 0x" << std::hex
            << c.argb << std::dec << " handle (" << c.hx << ", " << c.hy << ")\n";
    for (size_t i = 0; i < f.calls.size(); ++i) {
        const Call& c = f.calls[i];
        out << "  " << i << ": " << kind_name(c.kind) << " " << c.what << " at (" << c.x << ", " << c.y
            << ") a " << c.a << " b " << c.b << " scale (" << c.sx << ", " << c.sy << ") turn " << c.turn
            << " " << blend_name(c.blend) << " alpha " << c.alpha << " colour (" << c.colour.r << ", "
            << c.colour.g << ", " << c.colour.b << ")";
        if (!c.text.empty()) out << " \"" << c.text << "\"";
        out << "\n";
    }
    return out.str();
}

// ---------------------------------------------------------------------------------------------
// The generator: a scene and then a frame after frame of small changes to it

class Generator {
public:
    Generator(uint32_t seed, int width, int height) : rng_(seed), w_(width), h_(height) {}

    Plan make(int frames) {
        Plan plan;
        plan.width = w_;
        plan.height = h_;
        std::vector<Call> scene{cover()};
        for (int n = num(5, 30); n > 0; --n) scene.push_back(any());
        // What the changes between frames work on is drawn somewhere among them.
        for (Call c : {picture(kGrabbed), pixmap(kMapSmall), text()})
            scene.insert(scene.begin() + num(1, static_cast<int>(scene.size())), c);
        if (chance(70)) scene.push_back(pointer());
        plan.frames.push_back(FramePlan{{}, scene});
        for (int f = 1; f < frames; ++f) plan.frames.push_back(next(scene));
        return plan;
    }

private:
    int num(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return num(0, 99) < percent; }
    // A position in quarter pixels, now and then a half or a quarter off the grid.
    double pos(int lo, int hi) { return chance(75) ? num(lo, hi) : num(lo * 4, hi * 4) / 4.0; }
    template <typename T>
    T one_of(std::initializer_list<T> list) {
        return *(list.begin() + num(0, static_cast<int>(list.size()) - 1));
    }
    rt::Color colour() { return rt::Color{num(0, 255), num(0, 255), num(0, 255)}; }

    // The first call of a scene: it sets every pixel.
    Call cover() {
        Call c;
        int k = num(0, 9);
        if (k < 4) {
            c.kind = Call::Kind::Cls;
            c.colour = colour();
        } else if (k < 8) {
            c.kind = Call::Kind::Picture;
            c.what = kBackdrop;
            c.blend = one_of({rt::Blend::Masked, rt::Blend::Solid, rt::Blend::Alpha});
            if (chance(30)) c.colour = colour();
        } else {
            c.kind = Call::Kind::Pixmap;
            c.what = kMapScreen;
        }
        return c;
    }

    Call pointer() {
        Call c;
        c.kind = Call::Kind::Picture;
        c.what = kPointer;
        c.x = num(0, w_ - 1);
        c.y = num(0, h_ - 1);
        if (chance(30)) {
            c.blend = rt::Blend::Alpha;
            c.alpha = num(30, 90) / 100.0;
        }
        return c;
    }

    // Blend mode, alpha and tint.
    void look(Call& c) {
        c.blend = one_of({rt::Blend::Masked, rt::Blend::Solid, rt::Blend::Alpha, rt::Blend::Light});
        c.alpha = (c.blend == rt::Blend::Alpha || c.blend == rt::Blend::Light) && chance(80)
                      ? num(5, 95) / 100.0
                      : 1.0;
        c.colour = chance(50) ? rt::Color{} : colour();
    }

    // Scale (a negative one mirrors) and rotation, quarter turns among them.
    void transform(Call& c) {
        c.sx = c.sy = 1;
        c.turn = 0;
        int k = num(0, 9);
        if (k >= 5 && k != 7) {
            c.sx = one_of({0.5, 1.5, 2.0, 3.0, -1.0, -1.5, 0.75, 1.25});
            c.sy = chance(60) ? c.sx : one_of({0.5, 1.0, 2.0, -1.0, -2.0, 1.5});
        }
        if (k >= 7) c.turn = chance(50) ? one_of({90.0, 180.0, 270.0, -90.0, 360.0}) : num(-3600, 3600) / 10.0;
    }

    Call picture(int what) {
        Call c;
        c.kind = Call::Kind::Picture;
        c.what = what;
        look(c);
        transform(c);
        if (c.what == kBackdrop) c.sx = c.sy = one_of({0.125, 0.25, -0.2});
        c.x = pos(-20, w_ + 20);
        c.y = pos(-20, h_ + 20);
        return c;
    }

    Call text() {
        Call c;
        c.kind = Call::Kind::Text;
        c.what = num(0, kFonts - 1);
        c.text = word();
        look(c);
        if (chance(25)) c.sx = c.sy = one_of({2.0, 0.5, 1.5, -1.0});
        if (chance(10)) c.turn = one_of({90.0, 15.0, 180.0});
        c.x = pos(-30, w_);
        c.y = pos(-10, h_);
        return c;
    }

    Call pixmap(int what) {
        Call c;
        c.kind = Call::Kind::Pixmap;
        c.what = what;
        c.x = num(-15, w_ + 5);
        c.y = num(-15, h_ + 5);
        return c;
    }

    Call any() {
        Call c;
        int k = num(0, 99);
        if (k < 40) {
            c = picture(chance(5) ? kBackdrop : num(kSprite, kWide));
        } else if (k < 55) {
            c = text();
        } else if (k < 70) {
            c.kind = Call::Kind::Rect;
            look(c);
            if (chance(25)) {
                // A fade over the whole screen.
                c.blend = rt::Blend::Alpha;
                c.alpha = num(5, 60) / 100.0;
                c.a = w_;
                c.b = h_;
            } else {
                c.x = num(-20, w_);
                c.y = num(-20, h_);
                c.a = num(1, 80);
                c.b = num(1, 60);
                if (chance(25)) transform(c);
            }
        } else if (k < 80) {
            c.kind = Call::Kind::Line;
            look(c);
            c.x = num(-50, w_ + 50);
            c.y = num(-50, h_ + 50);
            c.a = num(-50, w_ + 50);
            c.b = num(-50, h_ + 50);
        } else if (k < 88) {
            c.kind = Call::Kind::Plot;
            look(c);
            c.x = num(0, w_ - 1);
            c.y = num(0, h_ - 1);
        } else {
            c = pixmap(one_of({kMapSmall, kMapTiny}));
        }
        return c;
    }

    // A call of the scene of that kind (and what, unless -1), or 0 (the first call) when none is.
    size_t one_of_kind(const std::vector<Call>& scene, Call::Kind kind, int what = -1) {
        std::vector<size_t> found;
        for (size_t i = 1; i < scene.size(); ++i)
            if (scene[i].kind == kind && (what < 0 || scene[i].what == what)) found.push_back(i);
        return found.empty() ? 0 : found[static_cast<size_t>(num(0, static_cast<int>(found.size()) - 1))];
    }

    std::string word() {
        return one_of<std::string>({"Hello", "Pairs", "Quiz 12", "Well done!", "abc", "W", "Mm",
                                    "Try again", "7 + 5 = 12", "gyjpq", "Ok?", "iiii", "fjord/", "_J"});
    }

    // One or two calls (never the first) moved a little, now and then far.
    void move(std::vector<Call>& scene) {
        if (scene.size() < 2) return;
        for (int n = num(1, 2); n > 0; --n) {
            Call& c = scene[static_cast<size_t>(num(1, static_cast<int>(scene.size()) - 1))];
            double dx = num(-6, 6), dy = num(-6, 6);
            if (chance(12)) {
                // Partly or wholly off the screen, or far away.
                bool line = c.kind == Call::Kind::Line;
                double to_x = one_of<double>({-1000000, 1000000, -500, -10, double(w_ - 5), double(w_ + 3),
                                              double(w_ + 400), 12345678.5});
                double to_y = one_of<double>({-20, double(h_ - 4), double(h_ + 50), 30, -1000000});
                if (line) {
                    to_x = std::clamp(to_x, -2000.0, 2000.0);
                    to_y = std::clamp(to_y, -2000.0, 2000.0);
                }
                dx = std::floor(to_x - c.x);
                dy = std::floor(to_y - c.y);
            }
            c.x += dx;
            c.y += dy;
            if (c.kind == Call::Kind::Line) {
                c.a += static_cast<int>(dx);
                c.b += static_cast<int>(dy);
            }
        }
    }

    // The next frame: the scene changed (the changes stay for the frames after), or a frame of
    // its own this once.
    FramePlan next(std::vector<Call>& scene) {
        if (fades_left_ > 0) {
            --fades_left_;
            return fading_;
        }
        FramePlan f;
        const size_t n = scene.size();
        auto some = [&] { return static_cast<size_t>(num(1, static_cast<int>(n) - 1)); };
        int k = num(0, 99);
        if (k < 10) {
            // The same frame again.
        } else if (k < 35) {
            move(scene);
        } else if (k < 44) {
            Call& c = scene[some()];
            if (chance(50)) c.colour = colour();
            else c.alpha = num(0, 100) / 100.0;
        } else if (k < 50) {
            if (size_t i = one_of_kind(scene, Call::Kind::Picture); i > 0 && chance(70)) {
                scene[i].what = num(kSprite, kWide);
            } else if (size_t j = one_of_kind(scene, Call::Kind::Pixmap); j > 0 && chance(50)) {
                scene[j].what = scene[j].what == kMapSmall ? kMapTiny : kMapSmall;
            } else {
                scene[some()].blend =
                    one_of({rt::Blend::Masked, rt::Blend::Solid, rt::Blend::Alpha, rt::Blend::Light});
            }
        } else if (k < 55) {
            if (size_t i = one_of_kind(scene, Call::Kind::Text); i > 0) {
                std::string& t = scene[i].text;
                if (chance(50) && !t.empty()) t[static_cast<size_t>(num(0, static_cast<int>(t.size()) - 1))] = 'x';
                else if (chance(70)) t = word();
                else scene[i].what = (scene[i].what + 1) % kFonts;
            } else {
                scene.insert(scene.begin() + num(1, static_cast<int>(n)), text());
            }
        } else if (k < 61) {
            if (chance(50) && n > 6) scene.erase(scene.begin() + static_cast<std::ptrdiff_t>(some()));
            else scene.insert(scene.begin() + static_cast<std::ptrdiff_t>(num(1, static_cast<int>(n))), any());
        } else if (k < 67) {
            // A pixel map that the scene draws, most of the time.
            Change c;
            c.what = num(0, kMaps - 1);
            if (size_t i = one_of_kind(scene, Call::Kind::Pixmap); i > 0 && chance(80)) c.what = scene[i].what;
            const Size size = c.what == kMapScreen ? Size{w_, h_} : c.what == kMapSmall ? Size{20, 14} : Size{9, 9};
            const uint32_t a = static_cast<uint32_t>(num(0, 255));
            c.argb = a << 24 | static_cast<uint32_t>(num(0, 0xFFFFFF));
            c.x = num(0, size.w - 1);
            c.y = num(0, size.h - 1);
            if (chance(50)) {
                c.kind = Change::Kind::WritePixels;
                c.count = num(1, 12);
            } else {
                c.kind = Change::Kind::RawPixels;
                c.w = num(1, 8);
                c.h = num(1, 8);
            }
            f.before.push_back(c);
        } else if (k < 73) {
            Change c;
            c.kind = Change::Kind::Grab;
            c.what = chance(70) ? kGrabbed : kShapes;
            c.x = num(-20, w_);
            c.y = num(-20, h_);
            f.before.push_back(c);
        } else if (k < 79) {
            Call& c = scene[some()];
            if (c.kind == Call::Kind::Picture || c.kind == Call::Kind::Rect || c.kind == Call::Kind::Text)
                transform(c);
            else
                move(scene);
        } else if (k < 84) {
            Change c;
            c.kind = Change::Kind::Handle;
            c.what = num(kSprite, kWide);
            c.hx = one_of({0.0, 3.0, 7.5, -4.0, 12.25});
            c.hy = one_of({0.0, 2.0, 5.5, 10.0});
            f.before.push_back(c);
        } else if (k < 89) {
            Call& c = scene[0];
            if (chance(20) && c.kind != Call::Kind::Cls) {
                // The backdrop slides: the last frame shows at its edge.
                c.x += num(-3, 3);
                c.y += num(-3, 3);
            } else {
                c = cover();
            }
        } else if (k < 94) {
            // A fade over what the last frame showed, and the pointer on it, the same for a few
            // frames.
            Call fade;
            fade.kind = Call::Kind::Rect;
            fade.blend = rt::Blend::Alpha;
            fade.alpha = num(10, 40) / 100.0;
            fade.colour = colour();
            fade.a = w_;
            fade.b = h_;
            f.calls = {fade, pointer()};
            if (chance(50)) f.calls.push_back(any());
            fading_ = f;
            fades_left_ = num(1, 3);
            return f;
        } else {
            move(scene);
            scene[some()].colour = colour();
        }
        f.calls = scene;
        if (chance(25)) {
            // A read of the back buffer halfway, its result drawn on later now and then.
            Call r;
            r.kind = Call::Kind::Read;
            r.what = num(0, 9) < 6 ? 0 : num(1, 2);
            r.x = num(-10, w_ - 5);
            r.y = num(-10, h_ - 5);
            r.a = num(1, 40);
            r.b = num(1, 40);
            size_t at = static_cast<size_t>(num(1, static_cast<int>(f.calls.size())));
            f.calls.insert(f.calls.begin() + static_cast<std::ptrdiff_t>(at), r);
            if (r.what == 0 && chance(60)) {
                Call d;
                d.kind = Call::Kind::DrawRead;
                d.what = num(0, 1);
                look(d);
                transform(d);
                d.x = num(-10, w_);
                d.y = num(-10, h_);
                size_t after = static_cast<size_t>(num(static_cast<int>(at) + 1, static_cast<int>(f.calls.size())));
                f.calls.insert(f.calls.begin() + static_cast<std::ptrdiff_t>(after), d);
            }
        }
        return f;
    }

    std::mt19937 rng_;
    int w_, h_;
    FramePlan fading_;
    int fades_left_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Playing a plan

// A pattern of colours with every kind of alpha: opaque, transparent, half and nearly so, and a
// pure black pixel (the mask colour) now and then.
uint32_t patterned(int x, int y, int salt) {
    static constexpr uint32_t kAlphas[8] = {255, 255, 0, 128, 64, 200, 255, 1};
    uint32_t a = kAlphas[static_cast<size_t>((x * 3 + y * 5 + salt) % 8)];
    uint32_t r = static_cast<uint32_t>(30 + (x * 9 + salt) % 220);
    uint32_t g = static_cast<uint32_t>(40 + (y * 11) % 210);
    uint32_t b = static_cast<uint32_t>(60 + (x * y + salt) % 190);
    if ((x + y + salt) % 13 == 0) r = g = b = 0;
    return a << 24 | r << 16 | g << 8 | b;
}

rt::PixmapRef pattern_map(int w, int h, int salt) {
    rt::PixmapRef pm = rt::create_pixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rt::write_pixel(pm, x, y, patterned(x, y, salt));
    return pm;
}

struct Assets {
    rt::ImageRef pictures[kPictures];
    rt::PixmapRef maps[kMaps];
    rt::FontRef fonts[kFonts];
};

// Made alike in every run; the shapes and the grabbed picture are drawn and grabbed from the
// back buffer.
Assets make_assets(int w, int h) {
    Assets a;
    rt::PixmapRef backdrop = rt::create_pixmap(w, h);
    uint32_t* px = rt::pixmap_pixels(backdrop);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * w + x] = 0xFF000000u | uint32_t(1 + x * 254 / w) << 16 | uint32_t(1 + y * 254 / h) << 8 |
                            uint32_t((x ^ y) & 0xFF);
    a.pictures[kBackdrop] = rt::image_from_pixmap(backdrop, rt::kFiltered);
    rt::PixmapRef sprite = pattern_map(24, 20, 0);
    a.pictures[kSprite] = rt::image_from_pixmap(sprite);
    a.pictures[kSpriteSharp] = rt::image_from_pixmap(sprite, 0);
    rt::set_image_handle(a.pictures[kSpriteSharp], 5.5, 4.25);

    rt::PixmapRef arrow = rt::create_pixmap(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t v = 0;
            if (x <= y && x + y / 2 < 24) v = (x == 0 || x == y || x + y / 2 == 23) ? 0xFF141414u : 0xFFF0F0F0u;
            else if (x <= y + 3 && x + y / 2 < 27 && x > 1) v = 0x64000000u | 0x202020u;  // a soft shadow
            rt::write_pixel(arrow, x, y, v);
        }
    a.pictures[kPointer] = rt::image_from_pixmap(arrow);
    rt::PixmapRef odd = rt::create_pixmap(7, 5);
    rt::clear_pixels(odd, 0xFF80A0C0u);
    rt::write_pixel(odd, 3, 2, 0xFFFF2000u);
    a.pictures[kOdd] = rt::image_from_pixmap(odd, rt::kFiltered);
    rt::PixmapRef wide = pattern_map(61, 9, 5);
    for (int x = 0; x < 61; ++x) rt::write_pixel(wide, x, 4, 0x80FFFF00u);
    a.pictures[kWide] = rt::image_from_pixmap(wide);
    rt::mid_handle_image(a.pictures[kWide]);

    // Shapes drawn on the back buffer and grabbed (black is transparent); a part of the backdrop.
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::set_color(200, 40, 40);
    rt::draw_rect(2, 2, 12, 12);
    rt::set_color(40, 200, 90);
    rt::draw_line(0, 15, 15, 0);
    rt::set_color(250, 250, 0);
    rt::plot(8, 8);
    a.pictures[kShapes] = rt::create_image(16, 16);
    rt::grab_image(a.pictures[kShapes], 0, 0);
    rt::set_color(255, 255, 255);
    rt::draw_image(a.pictures[kBackdrop], 0, 0);
    a.pictures[kGrabbed] = rt::create_image(40, 30, 1, rt::kDynamic | rt::kFiltered);
    rt::grab_image(a.pictures[kGrabbed], w / 3, h / 3);
    rt::mid_handle_image(a.pictures[kGrabbed]);

    a.maps[kMapSmall] = pattern_map(20, 14, 3);
    a.maps[kMapScreen] = pattern_map(w, h, 7);
    uint32_t* screen = rt::pixmap_pixels(a.maps[kMapScreen]);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / 8 + y / 8) % 2) screen[y * w + x] |= 0xFF000000u;
    a.maps[kMapTiny] = pattern_map(9, 9, 11);

    a.fonts[kBuiltIn] = nullptr;
    a.fonts[kSmooth] = rt::load_font("fonts/Tahoma.ttf", 16);
    a.fonts[kSharp] = rt::load_font("fonts/Tahoma.ttf", 11, false);
    a.fonts[kOblique] = rt::load_font("fonts/courbi.ttf", 20);  // glyphs reach left of the pen
    return a;
}

// FNV-1a over 32-bit words.
uint64_t hash_words(const uint32_t* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
uint64_t hash_words(const std::vector<uint32_t>& v) { return hash_words(v.data(), v.size()); }

// What one frame showed.
struct Shot {
    uint64_t back = 0, window = 0, reads = 0;
    bool operator==(const Shot&) const = default;
};

struct Played {
    std::vector<Shot> shots;
    // Frames composed only in part (some pixels run, fewer than the screen's), and none at all.
    int in_part = 0, skipped = 0;
    // The frame asked to be kept, whole.
    std::vector<uint32_t> back, window;
};

void apply(const Change& c, const Assets& a) {
    switch (c.kind) {
        case Change::Kind::WritePixels:
            for (int i = 0; i < c.count; ++i)
                rt::write_pixel(a.maps[c.what], c.x + i * 3, c.y + i, c.argb + static_cast<uint32_t>(i) * 0x010203u);
            break;
        case Change::Kind::RawPixels: {
            const rt::PixmapRef& pm = a.maps[c.what];
            const int w = rt::pixmap_width(pm), h = rt::pixmap_height(pm);
            uint32_t* px = rt::pixmap_pixels(pm);
            for (int y = c.y; y < std::min(h, c.y + c.h); ++y)
                for (int x = c.x; x < std::min(w, c.x + c.w); ++x) px[y * w + x] = c.argb;
            break;
        }
        case Change::Kind::Grab: rt::grab_image(a.pictures[c.what], c.x, c.y); break;
        case Change::Kind::Handle: rt::set_image_handle(a.pictures[c.what], c.hx, c.hy); break;
    }
}

// Draws (or reads) one call; what a read saw goes to reads.
void play(const Call& c, const Assets& a, rt::PixmapRef& last_read, std::vector<uint32_t>& reads) {
    rt::set_color(c.colour.r, c.colour.g, c.colour.b);
    rt::set_blend(c.blend);
    rt::set_alpha(c.alpha);
    rt::set_transform(c.turn, c.sx, c.sy);
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    switch (c.kind) {
        case Call::Kind::Cls:
            rt::set_cls_color(c.colour.r, c.colour.g, c.colour.b);
            rt::cls();
            break;
        case Call::Kind::Picture: rt::draw_image(a.pictures[c.what], c.x, c.y); break;
        case Call::Kind::Text:
            rt::set_font(a.fonts[c.what]);
            rt::draw_text(c.text, c.x, c.y);
            break;
        case Call::Kind::Rect: rt::draw_rect(x, y, c.a, c.b); break;
        case Call::Kind::Line: rt::draw_line(x, y, c.a, c.b); break;
        case Call::Kind::Plot: rt::plot(x, y); break;
        case Call::Kind::Pixmap: rt::draw_pixmap(a.maps[c.what], x, y); break;
        case Call::Kind::Read:
            if (c.what == 0) {
                last_read = rt::grab_pixmap(x, y, c.a, c.b);
                for (int r = 0; r < c.b; ++r)
                    for (int k = 0; k < c.a; ++k) reads.push_back(rt::read_pixel(last_read, k, r));
            } else if (c.what == 1) {
                reads.push_back(rt::back_pixel(x, y));
            } else {
                rt::grab_image(a.pictures[kGrabbed], x, y);
            }
            break;
        case Call::Kind::DrawRead:
            if (!last_read) break;
            if (c.what == 0) {
                rt::draw_pixmap(last_read, x, y);
            } else {
                rt::ImageRef tile = rt::image_from_pixmap(last_read);
                rt::mid_handle_image(tile);
                rt::draw_image(tile, c.x, c.y);
            }
            break;
    }
    rt::set_transform(0, 1, 1);
}

// Plays the plan in a window of its size. With full, the back buffer is read after every call,
// which runs each call as it comes: every read halfway sees the frame so far composed in full,
// and every frame is composed in full before it is shown. Frame keep (0-based) is kept whole.
Played play(const Plan& plan, bool full, int keep = -1) {
    Played out;
    rt::test::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    h.copy_data("fonts/courbi.ttf");
    h.run([&] {
        ASSERT_TRUE(rt::open_graphics(plan.width, plan.height, 0, 60));
        Assets a = make_assets(plan.width, plan.height);
        ASSERT_TRUE(a.fonts[kSmooth] && a.fonts[kSharp] && a.fonts[kOblique]);
        for (size_t f = 0; f < plan.frames.size(); ++f) {
            const FramePlan& frame = plan.frames[f];
            for (const Change& c : frame.before) apply(c, a);
            const long long composed = rt::test::pixels_composed();
            rt::PixmapRef last_read;
            std::vector<uint32_t> reads;
            for (const Call& c : frame.calls) {
                play(c, a, last_read, reads);
                if (full) rt::back_pixel(0, 0);
            }
            rt::set_font(nullptr);
            if (full) rt::back_pixel(0, 0);
            rt::flip();
            const long long run = rt::test::pixels_composed() - composed;
            out.in_part += run > 0 && run < static_cast<long long>(plan.width) * plan.height;
            out.skipped += run == 0;
            std::vector<uint32_t> back = rt::test::back_buffer();
            std::vector<uint32_t> window = rt::test::window_pixels();
            out.shots.push_back(Shot{hash_words(back), hash_words(window), hash_words(reads)});
            if (static_cast<int>(f) == keep) {
                out.back = std::move(back);
                out.window = std::move(window);
            }
        }
    });
    return out;
}

// Where two pictures of the same size first differ, and how many pixels and which rows differ.
std::string difference(const std::vector<uint32_t>& full, const std::vector<uint32_t>& got, int width) {
    if (full.size() != got.size())
        return "sizes differ: " + std::to_string(full.size()) + " and " + std::to_string(got.size());
    std::ostringstream out;
    size_t first = full.size(), count = 0;
    int left = width, right = -1, top = -1, bottom = -1;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == got[i]) continue;
        if (first == full.size()) first = i;
        ++count;
        int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        left = std::min(left, x);
        right = std::max(right, x);
        if (top < 0) top = y;
        bottom = y;
    }
    if (count == 0) return "no difference";
    char line[200];
    std::snprintf(line, sizeof line, "first at (%d, %d): composed in full 0x%08X, as it came 0x%08X; ",
                  static_cast<int>(first) % width, static_cast<int>(first) / width, full[first], got[first]);
    out << line << count << " pixels differ within x " << left << ".." << right << ", y " << top << ".." << bottom;
    return out.str();
}

// Plays the plan both ways and expects the same frames; the first frame that differs is played
// again and reported by its first differing pixel. Returns the run as it came.
Played expect_same_frames(const Plan& plan, const std::string& name) {
    Played came = play(plan, false);
    const Played full = play(plan, true);
    EXPECT_EQ(came.shots.size(), plan.frames.size()) << name;
    EXPECT_EQ(full.shots.size(), plan.frames.size()) << name;
    if (came.shots.size() != plan.frames.size() || full.shots.size() != plan.frames.size()) return came;
    for (size_t f = 0; f < plan.frames.size(); ++f) {
        const Shot& a = came.shots[f];
        const Shot& b = full.shots[f];
        EXPECT_EQ(b.window, b.back) << name << " frame " << f << ": composed in full, the window is not the back buffer";
        if (a == b && a.window == a.back) continue;
        const int k = static_cast<int>(f);
        const Played came_k = play(plan, false, k);
        const Played full_k = play(plan, true, k);
        ADD_FAILURE() << name << " frame " << f << " of " << plan.frames.size() << ":\n"
                      << "  back buffer: " << difference(full_k.back, came_k.back, plan.width) << "\n"
                      << "  window: " << difference(full_k.window, came_k.window, plan.width) << "\n"
                      << "  window against its own back buffer: "
                      << difference(came_k.back, came_k.window, plan.width) << "\n"
                      << "  reads halfway " << (a.reads == b.reads ? "agree" : "differ") << "\n"
                      << "the frame:\n" << describe(plan.frames[f])
                      << (f > 0 ? "the frame before:\n" + describe(plan.frames[f - 1]) : std::string());
        break;
    }
    return came;
}

// ---------------------------------------------------------------------------------------------
// Random sequences

struct Sequence {
    uint32_t seed;
    int width, height, frames;
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << "seed " << s.seed << ", " << s.width << "x" << s.height << ", " << s.frames << " frames";
}

class RandomFrames : public ::testing::TestWithParam<Sequence> {};

TEST_P(RandomFrames, ShowWhatComposingInFullShows) {
    const Sequence& s = GetParam();
    const Plan plan = Generator(s.seed, s.width, s.height).make(s.frames);
    const std::string name = "seed " + std::to_string(s.seed) + " at " + std::to_string(s.width) + "x" +
                             std::to_string(s.height);
    const Played came = expect_same_frames(plan, name);

    // The sequence really changes the picture from frame to frame.
    std::set<uint64_t> distinct;
    for (const Shot& shot : came.shots) distinct.insert(shot.back);
    EXPECT_GT(distinct.size(), plan.frames.size() / 3) << name;
    // And it takes the ways a frame can be shown: composed only where it changed, and not at all.
    EXPECT_GT(came.in_part, static_cast<int>(plan.frames.size()) / 8) << name;
    EXPECT_GT(came.skipped, 0) << name;
    std::printf("%s: %d of %zu frames composed in part, %d not at all\n", name.c_str(), came.in_part,
                plan.frames.size(), came.skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RandomFrames,
    ::testing::Values(Sequence{1, 320, 240, 40}, Sequence{2, 320, 240, 40}, Sequence{3, 320, 240, 40},
                      Sequence{5, 320, 240, 40}, Sequence{8, 320, 240, 40}, Sequence{13, 320, 240, 40},
                      Sequence{21, 320, 240, 40}, Sequence{34, 320, 240, 40}, Sequence{55, 320, 240, 40},
                      Sequence{89, 320, 240, 40}, Sequence{144, 320, 240, 40}, Sequence{233, 320, 240, 40},
                      Sequence{377, 800, 600, 30}),
    [](const ::testing::TestParamInfo<Sequence>& info) {
        return "Seed" + std::to_string(info.param.seed) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

// ---------------------------------------------------------------------------------------------
// Only the pointer moves

struct PointerMove {
    const char* name;
    int x, y;    // where it starts
    int dx, dy;  // each frame's move
    int steps;   // frames that move it; one more brings it back to the start
};

void PrintTo(const PointerMove& m, std::ostream* os) {
    *os << m.name << ": from (" << m.x << ", " << m.y << ") by (" << m.dx << ", " << m.dy << ") " << m.steps
        << " times";
}

class PointerMoves : public ::testing::TestWithParam<PointerMove> {};

TEST_P(PointerMoves, ShowWhatComposingInFullShows) {
    const PointerMove& m = GetParam();
    Plan plan;
    std::vector<Call> scene(6);
    scene[0].kind = Call::Kind::Picture;
    scene[0].what = kBackdrop;
    scene[1].kind = Call::Kind::Picture;
    scene[1].what = kSprite;
    scene[1].x = 40;
    scene[1].y = 30;
    scene[2].kind = Call::Kind::Picture;
    scene[2].what = kShapes;
    scene[2].x = 150;
    scene[2].y = 100;
    scene[2].sx = scene[2].sy = 2;
    scene[3].kind = Call::Kind::Picture;
    scene[3].what = kWide;
    scene[3].x = 200;
    scene[3].y = 60;
    scene[3].turn = 30;
    scene[3].blend = rt::Blend::Alpha;
    scene[3].alpha = 0.6;
    scene[4].kind = Call::Kind::Text;
    scene[4].what = kSmooth;
    scene[4].text = "Well done!";
    scene[4].x = 10;
    scene[4].y = 200;
    scene[4].colour = rt::Color{250, 200, 0};
    scene[5].kind = Call::Kind::Picture;
    scene[5].what = kPointer;
    for (int i = 0; i <= m.steps + 1; ++i) {
        const int k = i <= m.steps ? i : 0;
        scene[5].x = m.x + k * m.dx;
        scene[5].y = m.y + k * m.dy;
        plan.frames.push_back(FramePlan{{}, scene});
    }
    expect_same_frames(plan, m.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerMoves,
    ::testing::Values(PointerMove{"Still", 100, 100, 0, 0, 3},
                      PointerMove{"OnePixelRight", 100, 100, 1, 0, 4},
                      PointerMove{"SmallDiagonal", 100, 100, 3, 2, 4},
                      PointerMove{"UpAndLeft", 150, 120, -5, -7, 4},
                      PointerMove{"HalfItsWidth", 100, 100, 16, 0, 3},
                      PointerMove{"JustClearOfItself", 100, 100, 32, 32, 2},
                      PointerMove{"OverTheTurnedPicture", 180, 50, 6, 3, 4},
                      PointerMove{"AcrossTheScreen", 5, 5, 280, 200, 1},
                      PointerMove{"PartlyOffTheRightEdge", 300, 100, 4, 0, 4},
                      PointerMove{"PartlyOffTheTopLeft", 3, 3, -4, -3, 3},
                      PointerMove{"OffTheBottom", 150, 225, 0, 10, 3},
                      PointerMove{"FarOff", 100, 100, 1000000, -1000000, 1}),
    [](const ::testing::TestParamInfo<PointerMove>& info) { return std::string(info.param.name); });

}  // namespace
