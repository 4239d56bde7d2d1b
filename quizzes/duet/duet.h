// The set quiz: six numbered picture sets on the quiz engine.
#pragma once

#include "quiz_engine.h"

constexpr int n_sets = 6;

void duet_main();
void duet_setup();
void choose_set();
void duet_reshuffle();
void draw_duet();

// The set quiz's left press on the quiz screen (the right button does nothing more).
void duet_left_press();
