#pragma once
#include <string>

// Facts the whole game shares, and its constant texts, built once for the whole program.

// Stages 1 to kStageCount; the last one ends the game.
constexpr int kStageCount = 10;
constexpr int kLastStage = kStageCount;
// One hidden panel a stage (the last stage's lies on the title screen).
constexpr int kPanelCount = kStageCount;
// The stage played in silence (it listens to the microphone): the music fades out on the way in
// and back in on the way out.
constexpr int kSilentStage = 8;
// The first launch opens stages 1 to kFirstLaunchStages.
constexpr int kFirstLaunchStages = 3;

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
