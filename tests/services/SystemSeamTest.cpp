/*
 * Checks the replaceable sources of time and randomness. A test can fix the clock, override the
 * local hour, seed the random numbers or supply its own generator, and each setting stays in force
 * until it is taken back. The fixture takes all of them back after each test, since they are
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SystemSeam.h"

using lumen::SystemSeam;

namespace {

class SystemSeamTest : public ::testing::Test {
protected:
    void TearDown() override {
        SystemSeam::setFixedTime(0);
        SystemSeam::setLocalHour(-1);
        SystemSeam::setRandomSource(nullptr);
    }
};

TEST_F(SystemSeamTest, FixedClockAndHourOverride) {
    struct tm noon = {};
    // struct tm counts years from 1900 and months from 0, so this is 15 March 2024 at noon. The -1
    // below lets the library work out summer time itself.
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const time_t fixed = SystemSeam::makeTime(&noon);
    SystemSeam::setFixedTime(fixed);
    EXPECT_EQ(SystemSeam::time(), fixed);
    EXPECT_EQ(SystemSeam::localTime(SystemSeam::time()).tm_hour, 12);

    SystemSeam::setLocalHour(23);
    const struct tm late = SystemSeam::localTime(SystemSeam::time());
    EXPECT_EQ(late.tm_hour, 23);
    EXPECT_EQ(late.tm_mday, 15) << "only the hour is overridden";

    SystemSeam::setLocalHour(-1);
    SystemSeam::setFixedTime(0);
    // The two clock readings happen at different moments, so a difference of up to 2 seconds is
    // allowed.
    EXPECT_NEAR(static_cast<double>(SystemSeam::time()), static_cast<double>(::time(nullptr)), 2);
}

TEST_F(SystemSeamTest, SeededRandomRepeatsAndLrand48Gives31Bits) {
    auto draw = [](uint32_t seed) {
        SystemSeam::seedRandom(seed);
        std::vector<long> values;
        SystemSeam::srand48(12345);  // a game seeding from the clock must not undo the seed
        for (int i = 0; i < 200; ++i) {
            values.push_back(static_cast<long>(SystemSeam::arc4random()));
            values.push_back(SystemSeam::lrand48());
        }
        return values;
    };
    const std::vector<long> first = draw(7);
    EXPECT_EQ(first, draw(7));
    EXPECT_NE(first, draw(8));
    long highest = 0;
    // draw() stores the two generators in turn, so the odd positions hold the lrand48 values.
    for (size_t i = 1; i < first.size(); i += 2) {
        EXPECT_GE(first[i], 0);
        EXPECT_LT(first[i], 1L << 31);
        highest = std::max(highest, first[i]);
    }
    // A generator giving only 29 bits or fewer would pass the range checks above but fail here.
    EXPECT_GT(highest, 1L << 29) << "values should cover the whole 31-bit range";
}

TEST_F(SystemSeamTest, ReplacedSourceFeedsBothAndNullRestoresTheCLibrary) {
    SystemSeam::setRandomSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(SystemSeam::arc4random(), 0xFFFFFFFFu);
    // The 32 set bits of the source come back as 31, which keeps the result from being negative.
    EXPECT_EQ(SystemSeam::lrand48(), 0x7FFFFFFFL);

    SystemSeam::setRandomSource(nullptr);
    SystemSeam::srand48(99);
    const long a = SystemSeam::lrand48();
    SystemSeam::srand48(99);
    EXPECT_EQ(SystemSeam::lrand48(), a) << "srand48 reaches the C library again";
}

}  // namespace
