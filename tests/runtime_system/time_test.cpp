// Date and time texts and random numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <random>
#include <regex>

#include "rt.h"
#include "rt_test.h"

namespace {

namespace t = rt::test;

TEST(DateTime, DateIsDayMonthAbbreviationAndYear) {
    std::string date = rt::current_date();
    EXPECT_TRUE(std::regex_match(
        date, std::regex("[1-9][0-9]? (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4}")))
        << date;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    EXPECT_NE(date.find(std::to_string(tm.tm_year + 1900)), std::string::npos);
}

TEST(DateTime, MonthNamesStayEnglishUnderAnotherLocale) {
    // Any installed non-English locale will do; the C library falls back silently otherwise.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) std::setlocale(LC_ALL, name);
    EXPECT_TRUE(std::regex_search(rt::current_date(),
                                  std::regex(" (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ")));
    std::setlocale(LC_ALL, "C");
}

TEST(DateTime, TimeIsTwoDigitHoursMinutesSeconds) {
    std::string time = rt::current_time();
    EXPECT_TRUE(std::regex_match(time, std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]")))
        << time;
}

TEST(Random, StaysInTheInclusiveRangeAndReachesBothEnds) {
    rt::seed_rnd(1234);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        int v = rt::rnd(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        low |= v == 1;
        high |= v == 6;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(Random, BoundsMayComeInEitherOrder) {
    const struct {
        int a, b;
    } cases[] = {{10, -5}, {-5, 10}, {3, 3}, {0, -1}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        rt::seed_rnd(99);
        std::vector<int> first;
        for (int i = 0; i < 50; ++i) {
            int v = rt::rnd(c.a, c.b);
            ASSERT_GE(v, std::min(c.a, c.b));
            ASSERT_LE(v, std::max(c.a, c.b));
            first.push_back(v);
        }
        rt::seed_rnd(99);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(rt::rnd(c.b, c.a), first[i]);
    }
}

TEST(Random, FollowsTheDocumentedGenerator) {
    rt::seed_rnd(2026);
    std::mt19937 reference(2026);
    for (int i = 0; i < 100; ++i) {
        uint32_t next = reference();
        ASSERT_EQ(rt::rnd(-7, 12), -7 + static_cast<int>(next % 20));
    }
}

TEST(Random, WholeIntegerRangeDoesNotOverflow) {
    rt::seed_rnd(5);
    std::mt19937 reference(5);
    for (int i = 0; i < 10; ++i) {
        int64_t expect = int64_t{INT32_MIN} + reference();
        ASSERT_EQ(rt::rnd(INT32_MIN, INT32_MAX), expect);
    }
}

TEST(Random, ScriptGivesItsValuesClampedThenTheGenerator) {
    t::Harness h;
    rt::seed_rnd(7);
    t::script_random({3, 50, -4});
    EXPECT_EQ(rt::rnd(1, 10), 3);
    EXPECT_EQ(rt::rnd(1, 10), 10);
    EXPECT_EQ(rt::rnd(10, 1), 1);
    std::mt19937 reference(7);
    EXPECT_EQ(rt::rnd(0, 99), static_cast<int>(reference() % 100));
}

}  // namespace
