// Date and time texts and random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <cctype>

#include "rt.h"
#include "rt_test.h"

namespace {

namespace t = rt::test;

// Three-letter month names in the order of tm_mon, so index 0 is January; date_format looks the
// month up here and the date test builds its expected text from it.
const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True only for a non-empty text made wholly of decimal digits, so an empty day, year or time
// field fails its check.
bool digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "07 Jun 2024": a day of two digits, the month, four digits.
bool date_format(const std::string& date) {
    // a is the first space and b the last, so the month is whatever lies between them: for "07 Jun
    // 2024" a is 2 and b is 6, giving "07", "Jun" and "2024". One space makes a equal b and fails,
    // and a third space leaves a space in the month, which no entry matches.
    size_t a = date.find(' '), b = date.rfind(' ');
    if (a == std::string::npos || a == b) return false;
    std::string day = date.substr(0, a), month = date.substr(a + 1, b - a - 1),
                year = date.substr(b + 1);
    return digits(day) && day.size() == 2 &&
           std::find(kMonths.begin(), kMonths.end(), month) != kMonths.end() && digits(year) &&
           year.size() == 4;
}

TEST(DateTime, DateIsDayMonthAbbreviationAndYear) {
    std::string date = rt::current_date();
    EXPECT_TRUE(date_format(date)) << date;
    // The expected date comes from the local clock: tm_mon indexes kMonths, tm_year counts from
    // 1900, and %02d turns day 7 into "07" in the three-byte buffer.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char day[3];
    std::snprintf(day, sizeof day, "%02d", tm.tm_mday);
    EXPECT_EQ(date, std::string(day) + " " + kMonths[tm.tm_mon] + " " +
                        std::to_string(tm.tm_year + 1900));
}

// The colouring program names its saved pictures from these texts.
TEST(DateTime, DaysAndTimesBelowTenHaveALeadingZero) {
    // Months here count from 1, so month 6 must read "Jun"; each case sets its own clock in a
    // fresh Harness.
    const struct {
        int year, month, day, hour, minute, second;
        const char* date;
        const char* time;
    } cases[] = {
        {2024, 6, 7, 14, 7, 9, "07 Jun 2024", "14:07:09"},
        {1999, 12, 31, 23, 59, 59, "31 Dec 1999", "23:59:59"},
        {2030, 1, 1, 0, 0, 0, "01 Jan 2030", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        t::Harness h;
        t::set_date_time(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(rt::current_date(), c.date);
        EXPECT_EQ(rt::current_time(), c.time);
    }
}

TEST(DateTime, TimeIsTwoDigitHoursMinutesSeconds) {
    std::string time = rt::current_time();
    ASSERT_EQ(time.size(), 8u) << time;
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    std::string h = time.substr(0, 2), m = time.substr(3, 2), sec = time.substr(6, 2);
    ASSERT_TRUE(digits(h) && digits(m) && digits(sec)) << time;
    EXPECT_LE(std::stoi(h), 23);
    EXPECT_LE(std::stoi(m), 59);
    // tm_sec may reach 60 on a leap second, so 60 is allowed for seconds.
    EXPECT_LE(std::stoi(sec), 60);
}

TEST(Random, StaysInTheInclusiveRangeAndReachesBothEnds) {
    // A fixed seed makes the 2000 draws repeatable, so reaching both 1 and 6 is not left to
    // chance.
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
    // Each case reseeds to 99 and then draws with the bounds swapped; the swapped draws must
    // repeat the first ones exactly, so the bound order never changes a value. {3, 3} has only one
    // value to give.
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

// Each call takes one step of a std::mt19937 and reduces it modulo the span: rnd(-7, 12) spans 20
// values, so a step of 45 gives -7 + 5 = -2.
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
        // The full range spans 2^32 values, so the raw step is added to INT32_MIN with no modulo;
        // int64_t keeps the sum from overflowing.
        int64_t expect = int64_t{INT32_MIN} + reference();
        ASSERT_EQ(rt::rnd(INT32_MIN, INT32_MAX), expect);
    }
}

// Scripted values are given in order before the generator; the generator's first draw after them
// still matches reference(7), so scripted calls take no steps from it.
TEST(Random, ScriptGivesItsValuesThenTheGenerator) {
    t::Harness h;
    rt::seed_rnd(7);
    t::script_random({3, 10, 1});
    EXPECT_EQ(rt::rnd(1, 10), 3);
    EXPECT_EQ(rt::rnd(1, 10), 10);  // both bounds can be given
    EXPECT_EQ(rt::rnd(10, 1), 1);   // the bounds in either order
    std::mt19937 reference(7);
    EXPECT_EQ(rt::rnd(0, 99), static_cast<int>(reference() % 100));
}

// A scripted value that the program's call cannot give fails the run, naming the value and the
// call as the program made it; the program goes no further.
TEST(Random, ScriptedValueOutsideTheRangeFailsTheRunNamingTheCall) {
    struct Case {
        int value, lo, hi;
        const char* error;
    };
    // The message repeats the bounds in the order the call gave them, as the rnd(6, 1) case shows;
    // -41 lies one below the lower bound.
    for (const Case& c : {Case{7, 1, 6, "scripted random value 7 outside rnd(1, 6)"},
                          Case{0, 1, 6, "scripted random value 0 outside rnd(1, 6)"},
                          Case{0, 6, 1, "scripted random value 0 outside rnd(6, 1)"},
                          Case{-41, -40, 560, "scripted random value -41 outside rnd(-40, 560)"}}) {
        SCOPED_TRACE(c.error);
        t::Harness h;
        t::script_random({c.value});
        bool went_on = false;
        try {
            // went_on staying false shows that the failing rnd never returns to the program.
            h.run([&] {
                rt::rnd(c.lo, c.hi);
                went_on = true;
            });
            ADD_FAILURE() << "the run passed";
        } catch (const t::HarnessError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_FALSE(went_on);
    }
}

}  // namespace
