// The category quiz: eighteen categories in a menu of three columns, each a set of the quiz engine.
#pragma once

#include <string>
#include <vector>

#include "quiz_engine.h"

// The categories in table order, ending with "".
extern const char* const category_table[];
// The centre x of the three menu columns.
extern const int column_table[3];

void quiz_main();
void quiz_setup();
void choose_category();
void draw_quiz();

// The menu order: positions into names (from 0), sorted by the text width of the names in the
// selected font, narrowest first; names of equal width keep their order.
std::vector<int> width_order(const std::vector<std::string>& names);

// The category quiz's presses on the quiz screen.
void quiz_left_press();
void quiz_right_press();
