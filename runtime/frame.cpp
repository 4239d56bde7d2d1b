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
    uint64_t number = 0;        // frames finished
};

Frame& frame() {
    static Frame* f = new Frame;  // never destroyed, like the screen
    return *f;
}

// A frame that is drawn on and on without being shown is run now and then, so that its list
// stays short.
constexpr size_t kLongestList = 1 << 16;

// Runs list[from, to) with each call's own drawing state, within part when given.
void run(size_t from, size_t to, const SDL_Rect* part) {
    Frame& f = frame();
    f.running = true;
    f.drawn = true;
    const DrawState keep = state();
    if (part) set_clip(part);
    for (size_t i = from; i < to; ++i) {
        state() = f.list[i].state;
        f.list[i].run();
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
    if (f.list.size() >= kLongestList && f.done == f.list.size() && f.owed_to == f.owed_from) {
        // The frame has been run before flip and cannot be skipped: its list is not needed.
        f.list.clear();
        f.done = 0;
    }
}

void settle() {
    Frame& f = frame();
    if (f.running) return;
    pay_owed();
    if (f.done == f.list.size()) return;
    size_t from = first_seen();
    run(from, f.list.size(), nullptr);
    drop_runs(f.done, f.list.size());
    f.done = f.list.size();
}

void settle_within(const SDL_Rect& r) {
    Frame& f = frame();
    if (f.running) return;
    pay_owed();
    const SDL_Surface* back = target();
    if (f.done == f.list.size()) return;
    SDL_Rect part{};
    const SDL_Rect screen{0, 0, back ? back->w : 0, back ? back->h : 0};
    bool partial = SDL_IntersectRect(&r, &screen, &part);
    for (size_t i = f.done; partial && i < f.list.size(); ++i) partial = f.list[i].clips;
    if (!partial) return settle();
    size_t from = first_seen();
    drop_runs(f.done, from);
    run(from, f.list.size(), &part);
    f.owed_from = from;
    f.owed_to = f.done = f.list.size();
    f.hole = part;
}

bool finish_frame() {
    Frame& f = frame();
    bool again = !f.drawn && !f.list.empty() && f.list.front().covers &&
                 f.list.size() == f.last.size();
    for (size_t i = 0; again && i < f.list.size(); ++i) again = f.list[i].same_as(f.last[i]);
    if (!again) settle();
    for (Command& c : f.list) c.run = nullptr;
    f.last.swap(f.list);
    f.list.clear();
    f.done = 0;
    f.drawn = false;
    trim_samples(++f.number);
    return !again;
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
