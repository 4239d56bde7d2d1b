// The frame's drawing list: drawing calls recorded as they come and run, in order, when their
// result is needed, so that a frame drawn again just as it was costs neither drawing nor sending.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "gfx.h"

namespace rt::gfx {
namespace {

struct Frame {
    std::vector<Command> list;  // this frame's calls
    size_t done = 0;            // how many of them have been run
    bool drawn = false;         // some of this frame has been run before flip
    // Calls run only inside hole so far: [owed_from, owed_to) of list.
    size_t owed_from = 0, owed_to = 0;
    SDL_Rect hole{};
    std::vector<Command> last;  // the last frame's calls (with nothing held alive)
    bool running = false;
    uint64_t full_runs = 0;     // frames run in full so far
    long long composed = 0;     // screen pixels that calls have been run for
};

Frame& frame() {
    static Frame* f = new Frame;  // never destroyed, like the screen
    return *f;
}

// A frame that is drawn on and on without being shown is run when this many of its calls wait.
constexpr size_t kLongestList = 1 << 16;
// A frame that has been run before flip is run whole at flip (it is neither skipped nor run in
// part), so the calls it has run are kept only for the next frame to be compared with: once all of
// them have been run and there are this many, they are forgotten (the next frame is then run whole).
// So the list of a frame whose calls come between reads of the screen stays this short.
constexpr size_t kLongestRun = 1 << 12;

// Runs list[from, to) with each call's own drawing state, within part when given.
void run(size_t from, size_t to, const SDL_Rect* part) {
    Frame& f = frame();
    f.running = true;
    f.drawn = true;
    if (const SDL_Surface* back = target())
        f.composed += part ? static_cast<long long>(part->w) * part->h : static_cast<long long>(back->w) * back->h;
    const DrawState keep = state();
    if (part) set_clip(part);
    for (size_t i = from; i < to; ++i) {
        Command& c = f.list[i];
        if (part && !SDL_HasIntersection(&c.area, part)) continue;
        state() = c.state;
        c.run();
    }
    if (part) set_clip(nullptr);
    state() = keep;
    f.running = false;
    flush();
}

// Where the calls from f.done on start to matter: what a later call sets anew everywhere is
// never seen.
size_t first_seen() {
    Frame& f = frame();
    for (size_t i = f.list.size(); i-- > f.done;)
        if (f.list[i].covers) return i;
    return f.done;
}

void drop_runs(size_t from, size_t to) {
    Frame& f = frame();
    for (size_t i = from; i < to; ++i) f.list[i].run = nullptr;
}

// Forgets the calls the frame has run when they are many (see kLongestRun) and none of them is
// owed for the rest of the screen; those not run yet stay.
void forget_run_calls() {
    Frame& f = frame();
    if (f.done < kLongestRun || f.owed_to != f.owed_from) return;
    f.list.erase(f.list.begin(), f.list.begin() + static_cast<std::ptrdiff_t>(f.done));
    f.done = 0;
}

// A list that once held far more calls than it holds now gives the room back.
void trim_room(std::vector<Command>& list) {
    if (list.capacity() > kLongestRun && list.capacity() > 4 * list.size()) list.shrink_to_fit();
}

// The calls run inside the hole alone, done for the rest of the screen.
void pay_owed() {
    Frame& f = frame();
    if (f.owed_to == f.owed_from) return;
    const SDL_Surface* back = target();
    const SDL_Rect& h = f.hole;
    if (back) {
        const SDL_Rect around[4] = {
            {0, 0, back->w, h.y},                                 // above
            {0, h.y + h.h, back->w, back->h - (h.y + h.h)},       // below
            {0, h.y, h.x, h.h},                                   // left
            {h.x + h.w, h.y, back->w - (h.x + h.w), h.h},         // right
        };
        for (const SDL_Rect& r : around)
            if (r.w > 0 && r.h > 0) run(f.owed_from, f.owed_to, &r);
    }
    drop_runs(f.owed_from, f.owed_to);
    f.owed_from = f.owed_to = 0;
}

// Adds r to a list of disjoint rectangles: whatever it meets is joined with it into their
// bounding rectangle, until nothing in the list meets another.
void add_area(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (size_t i = 0; i < areas.size();) {
        if (SDL_HasIntersection(&areas[i], &r)) {
            SDL_UnionRect(&areas[i], &r, &r);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(r);
}

// Beyond this many separate areas a frame is run as one rectangle round them all.
constexpr size_t kMostAreas = 16;

// Where this frame, not run yet, differs from the last one, which the back buffer holds: true
// when both lists line up call for call (the same operations, the same calls setting every
// pixel) from a call that sets every pixel. areas then holds the union of the areas, in both
// frames, of the calls that differ, and from the index of the call from which the frame is to be
// run (the last call that sets every pixel). Outside the areas every pixel is made by the same
// calls as in the last frame, so it is what the back buffer holds already.
bool changed_areas(std::vector<SDL_Rect>& areas, size_t& from) {
    Frame& f = frame();
    const SDL_Surface* back = target();
    const size_t n = f.list.size();
    if (!back || n == 0 || n != f.last.size() || f.done != 0) return false;
    for (size_t i = 0; i < n; ++i)
        if (f.list[i].op != f.last[i].op || f.list[i].covers != f.last[i].covers) return false;
    from = first_seen();
    if (!f.list[from].covers) return false;
    for (size_t i = from; i < n; ++i) {
        const Command& now = f.list[i];
        const Command& was = f.last[i];
        if (now.same_as(was)) continue;
        add_area(areas, now.area);
        add_area(areas, was.area);
    }
    if (areas.size() > kMostAreas) {
        SDL_Rect all = areas.front();
        for (const SDL_Rect& r : areas) SDL_UnionRect(&all, &r, &all);
        areas.assign(1, all);
    }
    // Changed all over: the frame is run as a whole.
    return !(areas.size() == 1 && areas[0].w >= back->w && areas[0].h >= back->h);
}

}  // namespace

uint64_t new_stamp() {
    static uint64_t counter = 0;
    return ++counter;
}

void record(Command c) {
    Frame& f = frame();
    c.state = state();
    if (c.covers && f.owed_to != f.owed_from) {
        // The rest of the screen is set anew before anyone sees it.
        drop_runs(f.owed_from, f.owed_to);
        f.owed_from = f.owed_to = 0;
    }
    f.list.push_back(std::move(c));
    if (f.list.size() - f.done >= kLongestList) settle();
}

void settle() {
    Frame& f = frame();
    if (f.running) return;
    pay_owed();
    forget_run_calls();
    if (f.done == f.list.size()) return;
    size_t from = first_seen();
    run(from, f.list.size(), nullptr);
    drop_runs(f.done, f.list.size());
    f.done = f.list.size();
    forget_run_calls();
}

void settle_within(const SDL_Rect& r) {
    Frame& f = frame();
    if (f.running) return;
    pay_owed();
    forget_run_calls();
    const SDL_Surface* back = target();
    if (f.done == f.list.size()) return;
    SDL_Rect part{};
    const SDL_Rect screen{0, 0, back ? back->w : 0, back ? back->h : 0};
    if (!SDL_IntersectRect(&r, &screen, &part)) return settle();
    size_t from = first_seen();
    drop_runs(f.done, from);
    run(from, f.list.size(), &part);
    f.owed_from = from;
    f.owed_to = f.done = f.list.size();
    f.hole = part;
}

bool finish_frame(std::vector<SDL_Rect>& areas) {
    Frame& f = frame();
    areas.clear();
    size_t from = 0;
    const bool in_part = !f.drawn && changed_areas(areas, from);
    if (in_part) {
        for (const SDL_Rect& r : areas) run(from, f.list.size(), &r);
    } else {
        areas.clear();
        settle();
        trim_samples(++f.full_runs);
    }
    const bool shown = !in_part || !areas.empty();
    for (Command& c : f.list) c.run = nullptr;
    f.last.swap(f.list);
    f.list.clear();
    trim_room(f.last);
    trim_room(f.list);
    f.done = 0;
    f.drawn = false;
    return shown;
}

long long composed_pixels() { return frame().composed; }

ListSizes list_sizes() {
    const Frame& f = frame();
    return ListSizes{f.list.size() + f.last.size(), f.list.capacity() + f.last.capacity()};
}

void drop_frames() {
    Frame& f = frame();
    f.owed_from = f.owed_to = 0;
    f.list.clear();
    f.last.clear();
    f.done = 0;
    f.drawn = false;
    drop_samples();
}

}  // namespace rt::gfx
