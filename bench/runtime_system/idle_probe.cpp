// A minimal program: an 800 by 600 window redrawn at every tick of a 50 Hz timer, as the
// activity programs do while nobody touches them. It ends after the number of milliseconds given
// as its argument (0: after its first shown frame) or on Escape.
#include <cstdlib>

#include "rt.h"

int main(int argc, char** argv) {
    return rt::run_program(argc, argv, [] {
        int run_ms = rt::args().empty() ? 10000 : std::atoi(rt::args()[0].c_str());
        rt::init();
        if (!rt::open_graphics(800, 600, 0, 60)) rt::end_program(2);
        rt::hide_mouse();
        rt::TimerRef timer = rt::create_timer(50);
        int start = rt::millisecs();
        for (int frame = 0;; ++frame) {
            rt::set_cls_color(0, 40, 80);
            rt::cls();
            rt::set_color(255, 200, 0);
            rt::draw_rect(100 + frame % 400, 200, 200, 150);
            rt::flip();
            if (rt::millisecs() - start >= run_ms) rt::end_program(0);
            rt::Event e = rt::wait_event();
            if (e.type == rt::EventType::AppTerminate) rt::end_program(0);
            if (e.type == rt::EventType::KeyDown && e.data == rt::kKeyEscape) rt::end_program(0);
        }
    });
}
