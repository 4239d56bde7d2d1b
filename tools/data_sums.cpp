// The sums keypad's data: "images/sums/tick.png" (a green tick, the mark of a right answer) and
// "images/sums/cross.png" (a red cross, the mark of a wrong one). Both are loaded masked: a pure
// black background, and no pure black in the marks themselves.
#include "data_quiz_art.h"
#include "gen.h"

namespace {

using art::Pt;
using gen::Picture;
using gen::rgb;

// A band through the points with round ends and joints.
void stroke(Picture& p, const std::vector<Pt>& pts, double width, uint32_t colour) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) art::fill_line(p, pts[i], pts[i + 1], width, colour);
    for (const Pt& pt : pts) gen::fill_circle(p, pt.x, pt.y, width / 2, colour);
}

// A thick stroke with a white rim and a lighter stripe along its middle.
Picture mark(int size, const std::vector<std::vector<Pt>>& strokes, uint32_t dark, uint32_t body,
             uint32_t light) {
    Picture p(size, size);
    for (const auto& s : strokes) stroke(p, s, 36, rgb(255, 255, 255));
    for (const auto& s : strokes) stroke(p, s, 28, dark);
    for (const auto& s : strokes) stroke(p, s, 20, body);
    for (const auto& s : strokes) {
        std::vector<Pt> shifted;
        for (const Pt& pt : s) shifted.push_back({pt.x - 2, pt.y - 3});
        stroke(p, shifted, 6, light);
    }
    gen::flatten_for_mask(p);
    return p;
}

Picture tick() {
    return mark(150, {{{24, 84}, {58, 118}, {126, 30}}}, rgb(20, 110, 30), rgb(50, 180, 60),
                rgb(150, 235, 150));
}

Picture cross() {
    return mark(110, {{{22, 22}, {88, 88}}, {{88, 22}, {22, 88}}}, rgb(150, 20, 20),
                rgb(225, 50, 45), rgb(255, 160, 150));
}

}  // namespace

DATA_MODULE(sums) {
    const std::string base = root + "images/sums/";
    bool ok = gen::save_png(base + "tick.png", tick());
    ok = gen::save_png(base + "cross.png", cross()) && ok;
    return ok;
}
