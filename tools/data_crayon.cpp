// The colouring program's data, in "images/crayon/": "rainbow.bmp", the palette (125 by 464: sixteen
// rows of hues in five shades, then greys and browns; no pure black, so that no colour acts as the
// outline), and twenty line drawings of 600 by 560, "t0.bmp" to "t9.bmp" (the turtle set) and
// "0.bmp" to "9.bmp": pure black outlines of closed areas on pure white, no other colour, so that
// every area fills whole and every outline pixel is exactly opaque black.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gen.h"

namespace {

using gen::Picture;
using gen::rgb;
using Pts = std::vector<std::pair<double, double>>;

// Every line drawing is kW by kH. waves and ground run from x 0 to kW, and the frame in
// line_drawing is placed from these sizes.
constexpr int kW = 600, kH = 560;
constexpr double kPi = 3.14159265358979323846;
// The default stroke width in pixels. blob shrinks each white disc by this amount, so its outlines
// are as thick as the lines.
constexpr double kStroke = 5.0;
constexpr uint32_t kInk = rgb(0, 0, 0);

// ---------------------------------------------------------------------------------------------
// Strokes

void line(Picture& p, double x1, double y1, double x2, double y2, double t = kStroke) {
    // A stroke is a quad t wide along the segment plus a round cap of radius t/2 at each end.
    // Example: (0,0) to (10,0) with t 5 gives len 10, normal (0, 2.5), the quad (0,2.5) (10,2.5)
    // (10,-2.5) (0,-2.5), and caps of radius 2.5.
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment skips the quad, which would divide by zero; its caps still draw a dot.
    if (len > 0) {
        const double nx = -dy / len * t / 2, ny = dx / len * t / 2;
        gen::fill_poly(p, {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}}, kInk);
    }
    gen::fill_circle(p, x1, y1, t / 2, kInk);
    gen::fill_circle(p, x2, y2, t / 2, kInk);
}

void polyline(Picture& p, const Pts& pts, bool closed, double t = kStroke) {
    // Each joint is covered by the round caps of both segments that meet there, so corners have no
    // notches. The test "i + 1 < size" also handles an empty list without unsigned underflow.
    for (size_t i = 0; i + 1 < pts.size(); ++i) line(p, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, t);
    // The closing segment needs three or more points; with two points it would retrace the only
    // segment.
    if (closed && pts.size() > 2) line(p, pts.back().first, pts.back().second, pts[0].first, pts[0].second, t);
}

// An ellipse turned by angle (radians), as a closed outline.
Pts ellipse_points(double cx, double cy, double rx, double ry, double angle = 0, int n = 96) {
    // n points evenly spaced in parameter angle on an ellipse with semi-axes rx and ry, each
    // rotated by angle about the centre. Example: i 0 gives (cx + rx·cos angle, cy + rx·sin
    // angle).
    Pts pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double ex = rx * std::cos(a), ey = ry * std::sin(a);
        pts.push_back({cx + ex * std::cos(angle) - ey * std::sin(angle), cy + ex * std::sin(angle) + ey * std::cos(angle)});
    }
    return pts;
}

void ellipse(Picture& p, double cx, double cy, double rx, double ry, double angle = 0) {
    polyline(p, ellipse_points(cx, cy, rx, ry, angle), true);
}
// circle, dot and rect build on the helpers above: an outline with equal radii, a filled ink disc,
// and a closed four-corner outline.
void circle(Picture& p, double cx, double cy, double r) { ellipse(p, cx, cy, r, r); }
void dot(Picture& p, double cx, double cy, double r) { gen::fill_circle(p, cx, cy, r, kInk); }
void rect(Picture& p, double x, double y, double w, double h) {
    polyline(p, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
}

// ---------------------------------------------------------------------------------------------
// Shapes, each around (cx, cy) at scale s

void turtle(Picture& p, double cx, double cy, double s) {
    // Legs and head first, the shell over them.
    ellipse(p, cx - 70 * s, cy + 48 * s, 22 * s, 30 * s);
    ellipse(p, cx + 60 * s, cy + 48 * s, 22 * s, 30 * s);
    ellipse(p, cx + 140 * s, cy - 10 * s, 38 * s, 32 * s);
    dot(p, cx + 150 * s, cy - 20 * s, 6 * s);
    polyline(p, {{cx + 140 * s, cy + 2 * s}, {cx + 158 * s, cy + 6 * s}}, false);
    polyline(p, {{cx - 108 * s, cy + 10 * s}, {cx - 145 * s, cy + 22 * s}, {cx - 106 * s, cy + 30 * s}}, false);
    // The shell: a dome over a rim.
    Pts dome;
    // The upper half of an ellipse with semi-axes 112s and 105s, centred at y cy + 30s. Angles π
    // to 2π have a negative sine, so on screen the arc rises. i 0 gives (cx - 112s, cy + 30s), and
    // i 48 gives (cx + 112s, cy + 30s).
    for (int i = 0; i <= 48; ++i) {
        const double a = kPi + kPi * i / 48;
        dome.push_back({cx + 112 * s * std::cos(a), cy + 30 * s + 105 * s * std::sin(a)});
    }
    // Two rim corners at y cy + 44s close the dome into the shell outline, a band 14s deep below
    // the dome's base.
    Pts body = dome;
    body.push_back({cx + 112 * s, cy + 44 * s});
    body.push_back({cx - 112 * s, cy + 44 * s});
    // The shell is filled white before it is outlined. This erases the legs and head where they
    // pass under it, so it must come after them.
    gen::fill_poly(p, body, rgb(255, 255, 255));
    polyline(p, body, true);
    line(p, cx - 112 * s, cy + 30 * s, cx + 112 * s, cy + 30 * s);
    // The plates: a hexagon in the middle and spokes to the dome.
    Pts hex;
    // The vertices lie at 30°, 90° and so on, 60° apart, on semi-axes 38s and 34s centred at cy -
    // 22s. With y pointing down, hex[0] is lower right and hex[2] is lower left.
    for (int i = 0; i < 6; ++i) {
        const double a = kPi / 6 + kPi / 3 * i;
        hex.push_back({cx + 38 * s * std::cos(a), cy - 22 * s + 34 * s * std::sin(a)});
    }
    polyline(p, hex, true);
    // Vertices 3 to 5 (210°, 270°, 330°) have a negative sine, so the same angle on the dome
    // formula gives a point on the arc. Each spoke runs straight out to it.
    for (int i : {3, 4, 5}) {
        const double a = kPi / 6 + kPi / 3 * i;
        const double x0 = cx + 38 * s * std::cos(a), y0 = cy - 22 * s + 34 * s * std::sin(a);
        line(p, x0, y0, cx + 112 * s * std::cos(a), cy + 30 * s + 105 * s * std::sin(a));
    }
    // The two lower vertices have a positive sine, which would put them below the dome. They
    // connect to the base line at x ±104s instead.
    line(p, hex[0].first, hex[0].second, cx + 104 * s, cy + 30 * s);
    line(p, hex[2].first, hex[2].second, cx - 104 * s, cy + 30 * s);
}

void sun(Picture& p, double cx, double cy, double s) {
    // A disc of radius 40s and twelve rays 30° apart, running from 52s to 74s. The 12s gap keeps
    // the rays off the disc's outline.
    circle(p, cx, cy, 40 * s);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        line(p, cx + 52 * s * std::cos(a), cy + 52 * s * std::sin(a), cx + 74 * s * std::cos(a), cy + 74 * s * std::sin(a));
    }
}

void flower(Picture& p, double cx, double cy, double s) {
    // A stem, two leaves tilted ±0.5 rad, and six petals each turned by its own angle so that its
    // long axis points outward.
    line(p, cx, cy + 30 * s, cx, cy + 160 * s);
    ellipse(p, cx - 26 * s, cy + 110 * s, 26 * s, 11 * s, -0.5);
    ellipse(p, cx + 26 * s, cy + 130 * s, 26 * s, 11 * s, 0.5);
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6;
        ellipse(p, cx + 42 * s * std::cos(a), cy + 42 * s * std::sin(a), 26 * s, 16 * s, a);
    }
    // The white centre erases the inner ends of the petals where they overlap, then it is
    // outlined.
    gen::fill_circle(p, cx, cy, 22 * s, rgb(255, 255, 255));
    circle(p, cx, cy, 22 * s);
}

void house(Picture& p, double cx, double cy, double s) {
    rect(p, cx - 90 * s, cy - 20 * s, 180 * s, 140 * s);
    polyline(p, {{cx - 110 * s, cy - 20 * s}, {cx, cy - 110 * s}, {cx + 110 * s, cy - 20 * s}}, true);
    rect(p, cx - 25 * s, cy + 40 * s, 50 * s, 80 * s);
    dot(p, cx + 14 * s, cy + 82 * s, 4 * s);
    rect(p, cx - 75 * s, cy + 5 * s, 40 * s, 40 * s);
    line(p, cx - 55 * s, cy + 5 * s, cx - 55 * s, cy + 45 * s);
    line(p, cx - 75 * s, cy + 25 * s, cx - 35 * s, cy + 25 * s);
    rect(p, cx + 35 * s, cy + 5 * s, 40 * s, 40 * s);
    line(p, cx + 55 * s, cy + 5 * s, cx + 55 * s, cy + 45 * s);
    line(p, cx + 35 * s, cy + 25 * s, cx + 75 * s, cy + 25 * s);
    rect(p, cx + 45 * s, cy - 95 * s, 24 * s, 50 * s);
}

// The outline of a union of discs: the discs in ink, then the same discs less the stroke in white.
void blob(Picture& p, const std::vector<std::array<double, 3>>& discs) {
    // All ink discs come first, then all white discs, so the strokes inside the union are erased
    // and only its outer boundary, kStroke wide, is left. The order of the two loops matters, and
    // each radius must exceed kStroke.
    for (const auto& d : discs) gen::fill_circle(p, d[0], d[1], d[2], kInk);
    for (const auto& d : discs) gen::fill_circle(p, d[0], d[1], d[2] - kStroke, rgb(255, 255, 255));
}

void tree(Picture& p, double cx, double cy, double s) {
    rect(p, cx - 18 * s, cy + 20 * s, 36 * s, 110 * s);
    // The trunk is drawn first. The white disc at (cx, cy - 5s) then clears the trunk's top edge
    // inside the crown, so trunk and crown form one outline.
    blob(p, {{cx - 45 * s, cy - 10 * s, 45 * s}, {cx + 45 * s, cy - 10 * s, 45 * s}, {cx, cy - 45 * s, 55 * s},
             {cx - 40 * s, cy - 70 * s, 38 * s}, {cx + 40 * s, cy - 70 * s, 38 * s}, {cx, cy - 5 * s, 40 * s}});
    // Five small circles inside the crown, offsets in units of s, each radius 9s.
    for (const auto& [dx, dy] : Pts{{-30, -60}, {25, -30}, {-40, -10}, {35, -80}, {0, -20}}) circle(p, cx + dx * s, cy + dy * s, 9 * s);
}

void fish(Picture& p, double cx, double cy, double s, bool left = false) {
    // d is +1 or -1 and mirrors every x offset, so left faces the fish the other way. The tail
    // triangle comes first; its inner corner at 70s is inside the body's 75s, and the body's white
    // fill covers it.
    const double d = left ? -1 : 1;
    polyline(p, {{cx - d * 70 * s, cy}, {cx - d * 115 * s, cy - 35 * s}, {cx - d * 115 * s, cy + 35 * s}}, true);
    Pts body = ellipse_points(cx, cy, 75 * s, 40 * s);
    gen::fill_poly(p, body, rgb(255, 255, 255));
    polyline(p, body, true);
    dot(p, cx + d * 42 * s, cy - 10 * s, 6 * s);
    Pts gill;
    // Nine points for i -4 to 4, spanning ±28s in y. x bows by 6s·cos(0.3i), making a curved gill
    // line behind the eye.
    for (int i = -4; i <= 4; ++i) gill.push_back({cx + d * (18 * s - 6 * s * std::cos(i * 0.3)), cy + i * 7 * s});
    polyline(p, gill, false);
    // The fin is an open line whose two ends touch the top of the body.
    polyline(p, {{cx - d * 10 * s, cy - 38 * s}, {cx - d * 30 * s, cy - 60 * s}, {cx - d * 40 * s, cy - 34 * s}}, false);
}

void boat(Picture& p, double cx, double cy, double s) {
    // A trapezoid hull, a mast 150s tall, and two triangular sails set 8s off the mast on either
    // side, so each sail is its own area.
    polyline(p, {{cx - 120 * s, cy}, {cx + 120 * s, cy}, {cx + 85 * s, cy + 50 * s}, {cx - 85 * s, cy + 50 * s}}, true);
    line(p, cx, cy, cx, cy - 150 * s);
    polyline(p, {{cx + 8 * s, cy - 145 * s}, {cx + 8 * s, cy - 15 * s}, {cx + 100 * s, cy - 15 * s}}, true);
    polyline(p, {{cx - 8 * s, cy - 120 * s}, {cx - 8 * s, cy - 15 * s}, {cx - 80 * s, cy - 15 * s}}, true);
}

void waves(Picture& p, double y0, double amp) {
    Pts w;
    // Points every 6 px for x 0 to 600, which is 101 points. The period is 2π·40, about 251 px.
    // The line runs edge to edge, so it splits the picture into an area above and an area below.
    for (int x = 0; x <= kW; x += 6) w.push_back({double(x), y0 + amp * std::sin(x / 40.0)});
    polyline(p, w, false);
}

void star(Picture& p, double cx, double cy, double s) {
    Pts pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points, alternating outer radius 90s (even i) and inner radius 38s (odd i), 36°
        // apart, starting straight up at -π/2.
        const double a = -kPi / 2 + kPi * i / 5;
        const double r = (i % 2 ? 38 : 90) * s;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polyline(p, pts, true);
}

void heart(Picture& p, double cx, double cy, double s) {
    Pts pts;
    for (int i = 0; i < 80; ++i) {
        const double t = 2 * kPi * i / 80;
        // x ranges over ±16. t 0 gives y 13-5-2-1 = 5, the dip at the top, at (cx, cy - 25s). t π
        // gives y -13-5+2-1 = -17, the tip, at (cx, cy + 85s). y is negated because screen y grows
        // downward.
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({cx + x * 5 * s, cy - y * 5 * s});
    }
    polyline(p, pts, true);
}

void balloon(Picture& p, double cx, double cy, double s) {
    Pts str;
    // 21 points wiggling ±10s, running 140s down from cy + 70s. The width of 3 is in pixels and
    // does not scale with s.
    for (int i = 0; i <= 20; ++i) str.push_back({cx + 10 * s * std::sin(i * 0.6), cy + 70 * s + i * 7 * s});
    polyline(p, str, false, 3);
    ellipse(p, cx, cy, 50 * s, 64 * s);
    // A small triangle knot at the balloon's bottom, then a tilted ellipse as a highlight inside.
    polyline(p, {{cx - 10 * s, cy + 74 * s}, {cx + 10 * s, cy + 74 * s}, {cx, cy + 62 * s}}, true);
    ellipse(p, cx - 22 * s, cy - 26 * s, 8 * s, 16 * s, 0.4);
}

void butterfly(Picture& p, double cx, double cy, double s) {
    // Upper wings tilted ±0.4, lower wings ±0.5, each with spots. The body is filled white so it
    // covers where the wings overlap it. The antennae are 3 px wide and end in dots.
    ellipse(p, cx - 55 * s, cy - 35 * s, 55 * s, 42 * s, -0.4);
    ellipse(p, cx + 55 * s, cy - 35 * s, 55 * s, 42 * s, 0.4);
    ellipse(p, cx - 42 * s, cy + 38 * s, 38 * s, 28 * s, 0.5);
    ellipse(p, cx + 42 * s, cy + 38 * s, 38 * s, 28 * s, -0.5);
    circle(p, cx - 60 * s, cy - 38 * s, 16 * s);
    circle(p, cx + 60 * s, cy - 38 * s, 16 * s);
    Pts body = ellipse_points(cx, cy, 12 * s, 70 * s);
    gen::fill_poly(p, body, rgb(255, 255, 255));
    polyline(p, body, true);
    line(p, cx - 4 * s, cy - 66 * s, cx - 26 * s, cy - 105 * s, 3);
    line(p, cx + 4 * s, cy - 66 * s, cx + 26 * s, cy - 105 * s, 3);
    dot(p, cx - 26 * s, cy - 105 * s, 6 * s);
    dot(p, cx + 26 * s, cy - 105 * s, 6 * s);
}

void car(Picture& p, double cx, double cy, double s) {
    // The body is one closed outline of eight points, with two window outlines inside. Each wheel
    // is filled white before it is outlined, which cuts away the body line where they overlap.
    polyline(p, {{cx - 140 * s, cy + 40 * s}, {cx - 140 * s, cy - 10 * s}, {cx - 80 * s, cy - 20 * s}, {cx - 50 * s, cy - 75 * s},
                 {cx + 60 * s, cy - 75 * s}, {cx + 95 * s, cy - 20 * s}, {cx + 140 * s, cy - 10 * s}, {cx + 140 * s, cy + 40 * s}},
             true);
    polyline(p, {{cx - 65 * s, cy - 20 * s}, {cx - 42 * s, cy - 62 * s}, {cx - 2 * s, cy - 62 * s}, {cx - 2 * s, cy - 20 * s}}, true);
    polyline(p, {{cx + 12 * s, cy - 20 * s}, {cx + 12 * s, cy - 62 * s}, {cx + 52 * s, cy - 62 * s}, {cx + 78 * s, cy - 20 * s}}, true);
    for (double wx : {-80.0, 80.0}) {
        Pts wheel = ellipse_points(cx + wx * s, cy + 40 * s, 32 * s, 32 * s);
        gen::fill_poly(p, wheel, rgb(255, 255, 255));
        polyline(p, wheel, true);
        circle(p, cx + wx * s, cy + 40 * s, 12 * s);
    }
}

void cloud(Picture& p, double cx, double cy, double s) {
    blob(p, {{cx - 60 * s, cy + 8 * s, 30 * s}, {cx - 25 * s, cy - 14 * s, 36 * s}, {cx + 20 * s, cy - 18 * s, 34 * s},
             {cx + 58 * s, cy + 6 * s, 28 * s}, {cx, cy + 10 * s, 30 * s}, {cx - 30 * s, cy + 14 * s, 26 * s},
             {cx + 30 * s, cy + 12 * s, 26 * s}});
}

void moon(Picture& p, double cx, double cy, double s) {
    Pts pts;
    // The outer half circle runs from top to bottom through the right side (radius 50s). The
    // return path is a narrower half ellipse (22s by 50s) in reverse order, so both ends meet at
    // (cx, cy ± 50s) and close a crescent.
    for (int i = 0; i <= 40; ++i) {
        const double a = -kPi / 2 + kPi * i / 40;
        pts.push_back({cx + 50 * s * std::cos(a), cy + 50 * s * std::sin(a)});
    }
    for (int i = 40; i >= 0; --i) {
        const double a = -kPi / 2 + kPi * i / 40;
        pts.push_back({cx + 22 * s * std::cos(a), cy + 50 * s * std::sin(a)});
    }
    polyline(p, pts, true);
}

// A full-width line. Together with the frame, it divides the picture into sky and ground areas.
void ground(Picture& p, double y) { line(p, 0, y, kW, y); }

// ---------------------------------------------------------------------------------------------
// The pictures

using Scene = std::function<void(Picture&)>;

// Entry k becomes "t<k>.bmp". Shapes are drawn in order, and later white fills (turtle shells,
// fish bodies) cover the earlier strokes they overlap.
const Scene turtle_scenes[10] = {
    [](Picture& p) { turtle(p, 300, 270, 1.6); },
    [](Picture& p) { ground(p, 430); turtle(p, 270, 330, 1.2); sun(p, 480, 100, 1.0); },
    [](Picture& p) { ground(p, 450); flower(p, 470, 260, 1.0); turtle(p, 230, 360, 1.0); cloud(p, 150, 90, 1.0); },
    [](Picture& p) { waves(p, 120, 10); fish(p, 430, 420, 0.9); turtle(p, 250, 260, 1.1); fish(p, 160, 450, 0.6, true); },
    [](Picture& p) { ground(p, 470); house(p, 420, 310, 1.1); turtle(p, 180, 400, 0.8); },
    [](Picture& p) { ground(p, 470); tree(p, 150, 300, 1.2); turtle(p, 380, 390, 1.0); sun(p, 500, 90, 0.8); },
    [](Picture& p) { balloon(p, 430, 130, 1.0); balloon(p, 520, 180, 0.8); turtle(p, 250, 400, 1.1); },
    [](Picture& p) { ground(p, 480); butterfly(p, 420, 150, 1.0); turtle(p, 260, 400, 1.1); flower(p, 110, 300, 0.8); },
    [](Picture& p) { moon(p, 470, 110, 1.1); star(p, 150, 100, 0.6); star(p, 320, 70, 0.4); turtle(p, 290, 380, 1.3); },
    [](Picture& p) { ground(p, 480); turtle(p, 220, 300, 1.1); turtle(p, 420, 420, 0.6); turtle(p, 520, 300, 0.35); },
};

// Entry k becomes "<k>.bmp".
const Scene plain_scenes[10] = {
    [](Picture& p) { star(p, 160, 150, 1.0); heart(p, 420, 330, 1.6); star(p, 480, 90, 0.5); },
    [](Picture& p) { ground(p, 470); house(p, 300, 330, 1.5); sun(p, 500, 90, 0.9); },
    [](Picture& p) { ground(p, 480); tree(p, 180, 310, 1.3); cloud(p, 430, 110, 1.3); flower(p, 440, 300, 0.9); },
    [](Picture& p) { waves(p, 80, 10); fish(p, 200, 200, 1.0); fish(p, 400, 330, 1.1, true); fish(p, 200, 450, 0.7); },
    [](Picture& p) { sun(p, 110, 100, 0.9); boat(p, 320, 360, 1.2); waves(p, 440, 12); waves(p, 500, 12); },
    [](Picture& p) { ground(p, 480); car(p, 300, 400, 1.5); cloud(p, 160, 110, 1.0); tree(p, 500, 200, 0.7); },
    [](Picture& p) { ground(p, 500); flower(p, 130, 290, 1.0); flower(p, 300, 230, 1.3); flower(p, 470, 300, 1.0); },
    [](Picture& p) { butterfly(p, 300, 200, 1.6); flower(p, 120, 340, 0.8); flower(p, 480, 340, 0.8); },
    [](Picture& p) { balloon(p, 170, 170, 1.3); balloon(p, 320, 130, 1.5); balloon(p, 460, 190, 1.2); },
    [](Picture& p) { heart(p, 300, 280, 2.6); heart(p, 300, 260, 1.0); },
};

// Pure black ink on pure white: no grey edge pixels that would make areas of their own.
void two_tone(Picture& p) {
    for (uint32_t& px : p.px) {
        // The mean of R, G and B decides the pixel; alpha is not read. Example: (100,100,100)
        // becomes black, and (200,200,200) becomes white.
        const int r = px >> 16 & 0xFF, g = px >> 8 & 0xFF, b = px & 0xFF;
        px = (r + g + b) / 3 < 128 ? rgb(0, 0, 0) : rgb(255, 255, 255);
    }
}

// The scene goes onto a white canvas, then a frame inset 3 px closes every area that shapes cut at
// the edges. two_tone runs last, so the frame's edge pixels are made pure as well.
Picture line_drawing(const Scene& scene) {
    Picture p(kW, kH, rgb(255, 255, 255));
    scene(p);
    rect(p, 3, 3, kW - 7, kH - 7);
    two_tone(p);
    return p;
}

// HSV to an opaque colour (h in degrees, s and v 0 to 1).
uint32_t hsv(double h, double s, double v) {
    // c is the chroma, hp the 60° sector (0 to 6), x the second channel, and m the offset added to
    // every channel. Example: h 120, s 1, v 1 gives c 1, hp 2, x 0, m 0; the branch hp < 3 sets g
    // 1, which gives (0,255,0).
    const double c = v * s, hp = h / 60, x = c * (1 - std::fabs(std::fmod(hp, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; } else if (hp < 2) { r = x; g = c; } else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; } else if (hp < 5) { r = x; b = c; } else { r = c; b = x; }
    auto ch = [&](double v_) { return int(std::lround((v_ + m) * 255)); };
    return rgb(ch(r), ch(g), ch(b));
}

Picture rainbow() {
    // 5 columns of 25 px give 125 wide. 16 rows of 24 px (384) plus two 40 px rows give 464 high.
    constexpr int kCols = 5, kCellW = 25, kHueRows = 16, kCellH = 24, kGreyH = 40;
    Picture p(kCols * kCellW, kHueRows * kCellH + 2 * kGreyH, rgb(255, 255, 255));
    // Each pair is {s, v}: two pale columns, one full, then two darker. Row hues step by 22.5°.
    // Example: row 0, column 4 gives h 0, s 1, v 0.5, which makes c 0.5, and lround(127.5) gives
    // (128,0,0).
    const double shades[kCols][2] = {{0.25, 1.0}, {0.5, 1.0}, {1.0, 1.0}, {1.0, 0.75}, {1.0, 0.5}};
    for (int row = 0; row < kHueRows; ++row)
        for (int col = 0; col < kCols; ++col)
            gen::fill_rect(p, col * kCellW, row * kCellH, kCellW, kCellH, hsv(360.0 * row / kHueRows, shades[col][0], shades[col][1]));
    // Greys fill y 384 to 423 and browns fill y 424 to 463.
    const uint32_t greys[kCols] = {rgb(255, 255, 255), rgb(200, 200, 200), rgb(150, 150, 150), rgb(100, 100, 100), rgb(45, 45, 45)};
    const uint32_t browns[kCols] = {rgb(255, 224, 189), rgb(234, 192, 134), rgb(198, 134, 66), rgb(141, 85, 36), rgb(92, 51, 23)};
    for (int col = 0; col < kCols; ++col) {
        gen::fill_rect(p, col * kCellW, kHueRows * kCellH, kCellW, kGreyH, greys[col]);
        gen::fill_rect(p, col * kCellW, kHueRows * kCellH + kGreyH, kCellW, kGreyH, browns[col]);
    }
    return p;
}

}  // namespace

DATA_MODULE(crayon) {
    const std::string dir = root + "images/crayon/";
    // Every file is attempted; ok only records whether any save failed.
    bool ok = gen::save_bmp(dir + "rainbow.bmp", rainbow());
    for (int k = 0; k <= 9; ++k) {
        // For each k, the turtle picture and the plain picture are saved together.
        ok = gen::save_bmp(dir + "t" + std::to_string(k) + ".bmp", line_drawing(turtle_scenes[k])) && ok;
        ok = gen::save_bmp(dir + std::to_string(k) + ".bmp", line_drawing(plain_scenes[k])) && ok;
    }
    return ok;
}
