// The set quiz: six numbered picture sets on the quiz engine.
#pragma once

#include "quiz_engine.h"

constexpr int n_sets = 6;

void duet_main();
void duet_setup();
void choose_set();
void duet_reshuffle();
void draw_duet();

// Handlers of the quiz screen's loop.
void duet_event(const rt::Event& ev);
void duet_key(int key);
