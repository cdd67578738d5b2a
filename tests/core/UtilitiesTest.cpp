/*
 * Checks the random helpers, small shared functions and the constant texts. The random tests draw
 * many values and check ranges and counts, or fix the source to reach exact edges. The text tests
 * decode UTF-8 to tell apart characters that look alike, such as ASCII and full-width digits,
 * which are easily confused when reading the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "Utils/RandomHelper.h"
#include "core/CommonFunction.h"
#include "core/Encryption.h"
#include "core/GameConstants.h"

namespace {

class Random : public ::testing::Test {
protected:
    host::Harness harness;  // seeds the random source
};

TEST_F(Random, IntegersStayInTheirInclusiveRangeAndReachBothEnds) {
    const struct { int min, max; } ranges[] = {{0, 3}, {0, 1}, {1, 9}, {-3, 2}};
    for (const auto& r : ranges) {
        std::set<int> seen;
        // 400 draws make a miss negligible: for 1 to 9, the widest range, a given value stays
        // unseen with a chance of (8/9)^400, about 3 in 10^21.
        for (int i = 0; i < 400; ++i) {
            const int v = RandomHelper::getRandInt(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LE(v, r.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(r.max - r.min + 1)) << r.min << ".." << r.max;
    }
}

TEST_F(Random, IntegerEdgesGiveMinWithoutDividingByZero) {
    // With the largest 32-bit value the result is min plus that value modulo the count of integers
    // in the range; the reversed range (3, 1) gives min. For INT_MIN to INT_MAX the count is 2^32,
    // which wraps to 0 in 32 bits and would be a zero divisor.
    lumen::SystemSeam::setRandomSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(RandomHelper::getRandInt(0, 3), 3);  // 2^32 - 1 mod 4
    EXPECT_EQ(RandomHelper::getRandInt(5, 5), 5);
    EXPECT_EQ(RandomHelper::getRandInt(3, 1), 3);
    // max - min + 1 would overflow as a signed int.
    EXPECT_EQ(RandomHelper::getRandInt(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(RandomHelper::getRandInt(INT_MIN, INT_MIN + 1), INT_MIN + 1);
}

TEST_F(Random, FloatsRunFromMinUpToMax) {
    EXPECT_FLOAT_EQ(RandomHelper::getRandomFloat(1.f, 1.f), 1.f);
    for (int i = 0; i < 200; ++i) {
        const float v = RandomHelper::getRandomFloat(2.f, 5.f);
        ASSERT_GE(v, 2.f);
        ASSERT_LE(v, 5.f);
    }
}

TEST_F(Random, WeightedChoiceNeverPicksAZeroWeight) {
    const int weights[] = {1, 0, 3};
    int counts[3] = {};
    for (int i = 0; i < 2000; ++i) ++counts[RandomHelper::getRandomByWeight(weights, 3)];
    EXPECT_EQ(counts[1], 0);
    // Weights 1 and 3 out of 4 give about 500 and 1500 of 2000 draws. The limits lie at least ten
    // standard deviations (about 19 each) away, so chance does not trip them.
    EXPECT_GT(counts[0], 300);
    EXPECT_GT(counts[2], 1200);
    const int none[] = {0, 0};
    // With a total weight of zero the first index is returned.
    EXPECT_EQ(RandomHelper::getRandomByWeight(none, 2), 0);
}

TEST_F(Random, ShuffleIsAPermutation) {
    std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8};
    RandomHelper::randomizedArray(values);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // The new order itself is not checked, because the unchanged order is a valid shuffle too.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one = {9}, empty;
    RandomHelper::randomizedArray(one);
    RandomHelper::randomizedArray(empty);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(CommonFunctions, TimerStringAngleReleaseDateAndXor) {
    // Seconds and hundredths, cut and not rounded: 12.345 gives 34 hundredths.
    EXPECT_EQ(CommonFunction::getFormatTimerString(5.5f), "05:50");
    EXPECT_EQ(CommonFunction::getFormatTimerString(12.345f), "12:34");
    EXPECT_EQ(CommonFunction::getFormatTimerString(0.f), "00:00");

    const struct {
        lumen::Vec2 to;
        float degrees;
    } angles[] = {{{0, 10}, 0.f}, {{10, 0}, 90.f}, {{-10, 0}, -90.f}, {{10, 10}, 45.f}};
    // Angles run clockwise from straight up, so right is 90 and left is -90.
    for (const auto& a : angles)
        EXPECT_NEAR(CommonFunction::getAngle(lumen::Vec2(0, 0), a.to), a.degrees, 1e-4);

    const time_t release = CommonFunction::getEntryReleaseDate();
    const struct tm local = lumen::SystemSeam::localTime(release);
    // tm_year counts from 1900 and tm_mon from 0, so 8 is the ninth month.
    EXPECT_EQ(local.tm_year, 113);
    EXPECT_EQ(local.tm_mon, 8);
    EXPECT_EQ(local.tm_mday, 9);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 0);

    const std::string once = Encryption::xorCalc(0x1234, "panel");
    EXPECT_NE(once, "panel");
    // Just the low byte of the key counts, so 0x34 undoes 0x1234. The text passes through a C
    // string on the way back, so a character equal to the key byte would turn into NUL and cut it
    // short; "panel" has no '4', which is 0x34.
    EXPECT_EQ(Encryption::xorCalc(0x34, once.c_str()), "panel");
    EXPECT_EQ(Encryption::xorCalc(0x100, "panel"), "panel");
    EXPECT_EQ(Encryption::xorCalc(7, nullptr), "");
}

TEST(CommonFunctions, SoundShortcutsGoThroughTheSwitches) {
    host::Harness harness;
    const int id = CommonFunction::myEffectPlayWithFile("SE_btn.mp3");
    ASSERT_NE(id, 0);
    EXPECT_FLOAT_EQ(harness.audio().findEffect(static_cast<unsigned>(id))->gain, 0.3f);
    CommonFunction::myBackgroundMusicPlayWithFile("BGM_main.mp3");
    EXPECT_TRUE(harness.audio().isMusicLooping());
    CommonFunction::myEffectSetVolume(0.f);
    EXPECT_FLOAT_EQ(harness.audio().getEffectsVolume(), 0.f);
}

// The characters of a text that are neither kana nor ideographs: ASCII, full-width forms and
// Japanese punctuation, where a wrong kind is easy to type and hard to see.
std::string nonKanaCharacters(const std::string& text) {
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and the mask keeps its payload bits: 3 bytes
        // leave 0x3F >> 2 = 0x0F. The full-width 5, bytes EF BC 95, becomes 0xFF15, outside both
        // ranges below, and is kept.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        // The range starts at 0x3040, so marks just below it, such as 々 (0x3005) and 、 (0x3001),
        // count as neither kind and are kept.
        const bool kana = code >= 0x3040 && code <= 0x30FF;
        const bool ideograph = code >= 0x4E00 && code <= 0x9FFF;
        if (!kana && !ideograph) kept += text.substr(i, length);
        i += length;
    }
    return kept;
}

TEST(Constants, EveryHintHasItsDotsDigitsAndCommasOfTheMarkedKind) {
    // ASCII "..." "?" "," and digits, except the full-width "５" of stage 9's second hint.
    const char* const expected[kHintTextCount] = {
        "",    "",    "...?", "",     "",       "...",  "",        "",     "...", "",
        "1",   "...", "",     "、\n", "\n...",  "々、", "、",      "...",  "5",   "4",
        "...", "",    "",     "...",  ",,,,\n", "５\n", "「」...", "。\n",
    };
    for (int i = 0; i < kHintTextCount; ++i)
        EXPECT_EQ(nonKanaCharacters(HINT_TEXTS[i]), expected[i]) << "hint " << i;

    const char* const questions[kQuizCount] = {"？", "？", "「」\n？", "？"};
    const char* const explanations[kQuizCount] = {"", "→", "「」", "「」"};
    for (int i = 0; i < kQuizCount; ++i) {
        EXPECT_EQ(nonKanaCharacters(QUIZ_QUESTIONS[i]), questions[i]) << "question " << i;
        EXPECT_EQ(nonKanaCharacters(QUIZ_EXPLANATIONS[i]), explanations[i]) << "explanation " << i;
    }
}

TEST(Constants, TextsKeepTheirCharacterKinds) {
    // Hint k of stage s at 3 (s - 1) + k.
    EXPECT_EQ(HINT_TEXTS[3 * (9 - 1) + 2], "「は」をよく見てみると...");
    EXPECT_EQ(HINT_TEXTS[0], "鍵は必要ないようです");
    EXPECT_EQ(HINT_TEXTS[2].substr(HINT_TEXTS[2].size() - 4), "...?");
    EXPECT_NE(HINT_TEXTS[10].find("1秒"), std::string::npos);
    EXPECT_NE(HINT_TEXTS[24].find("緑,赤,黒,黄,青"), std::string::npos);
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(HINT_TEXTS[25].rfind("５本目", 0), 0u);  // full-width digit
    EXPECT_NE(HINT_TEXTS[27].find('\n'), std::string::npos);

    std::string caption;
    for (const std::string& piece : TITLE_CAPTION_CHARS) caption += piece;
    EXPECT_EQ(caption, "そしてもっと、\n理不な世界へ...");

    EXPECT_EQ(FONT_FILES[2], "GenJyuuGothicX-Monospace-Bold.ttf");
    EXPECT_EQ(FONT_FILES[4], "ob_number-export.fnt");
    for (const std::string& choices : QUIZ_CHOICES) {
        // Three line breaks separate four choices. The first starts with A and an ideographic
        // space, easily mistaken for an ordinary one.
        EXPECT_EQ(std::count(choices.begin(), choices.end(), '\n'), 3);
        EXPECT_EQ(choices.rfind("A\u3000", 0), 0u);
    }
}

}  // namespace
