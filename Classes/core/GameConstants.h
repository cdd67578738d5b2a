#pragma once
#include <string>

// Shared constant texts of the game, built once for the whole program.

// Fonts by index: 0 score labels, 1 unused, 2 Japanese text, 3 Latin text, 4 stage 4's timer.
constexpr int kFontFileCount = 5;
extern const std::string FONT_FILES[kFontFileCount];

// The ending caption, one piece per step.
constexpr int kTitleCaptionCount = 14;
extern const std::string TITLE_CAPTION_CHARS[kTitleCaptionCount];

// Hint k (0..2) of stage s (1..9) at 3 * (s - 1) + k; the last entry is stage 10's only text.
constexpr int kHintTextCount = 28;
extern const std::string HINT_TEXTS[kHintTextCount];

constexpr int kQuizCount = 4;
extern const std::string QUIZ_QUESTIONS[kQuizCount];
extern const std::string QUIZ_CHOICES[kQuizCount];
extern const std::string QUIZ_ANSWERS[kQuizCount];
extern const std::string QUIZ_EXPLANATIONS[kQuizCount];
