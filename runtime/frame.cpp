// The frame's drawing list: drawing calls recorded as they come and run, in order, when their
// result is needed, so that a frame drawn again just as it was costs neither drawing nor sending.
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
    std::vector<Command> last;  // the last frame's calls (with nothing held alive)
    bool running = false;
    uint64_t number = 0;        // frames finished
};

Frame& frame() {
    static Frame* f = new Frame;  // never destroyed, like the screen
    return *f;
}

}  // namespace

uint64_t new_stamp() {
    static uint64_t counter = 0;
    return ++counter;
}

void record(Command c) {
    c.state = state();
    frame().list.push_back(std::move(c));
}

void settle() {
    Frame& f = frame();
    if (f.running || f.done == f.list.size()) return;
    f.running = true;
    f.drawn = true;
    // What a later call sets anew everywhere is never seen: start at the last such call.
    size_t from = f.done;
    for (size_t i = f.list.size(); i-- > f.done;)
        if (f.list[i].covers) {
            from = i;
            break;
        }
    const DrawState keep = state();
    for (size_t i = from; i < f.list.size(); ++i) {
        state() = f.list[i].state;
        f.list[i].run();
    }
    for (size_t i = f.done; i < f.list.size(); ++i) f.list[i].run = nullptr;
    state() = keep;
    f.done = f.list.size();
    f.running = false;
    flush();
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
    f.list.clear();
    f.last.clear();
    f.done = 0;
    f.drawn = false;
    drop_samples();
}

}  // namespace rt::gfx
