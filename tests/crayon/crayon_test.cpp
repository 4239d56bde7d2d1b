#include <gtest/gtest.h>
TEST(Crayon, Placeholder) {}
