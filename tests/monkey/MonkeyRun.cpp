#include "MonkeyRun.h"

#include <jni.h>

#include <fstream>
#include <random>

#include "AnswerWatch.h"
#include "DiskWatch.h"
#include "Harness.h"
#include "JniSupport.h"
#include "MonkeyPlayer.h"
#include "ProgressWatch.h"
#include "ScriptRunner.h"
#include "TemporaryFolder.h"

namespace monkey {

namespace {

constexpr int kStages = 10;
// Longer than any wait the game itself makes: the ending, the intro, a countdown.
constexpr double kPatience = 60.0;
constexpr size_t kRecentShown = 40;

// Stages open as the unlock rule opens them after that many clears.
int lastOpenFor(int cleared) {
    if (cleared >= 9) return 10;
    if (cleared >= 4) return 9;
    if (cleared >= 2) return 6;
    return 3;
}

std::string line(const std::string& key, const char* type, const std::string& value) {
    return key + "\t" + type + "\t" + value + "\n";
}

// What the Java stand-ins answer, back to a device with everything available.
void resetJavaSide() {
    lumen::JniMethodInfo info;
    if (!lumen::JniSupport::getStaticMethodInfo(info, "jp/brindlemoor/HostSupport/Device", "reset",
                                                "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    lumen::JniSupport::clearPendingException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

MonkeyPlan planForSeed(uint32_t seed, double gameSeconds) {
    MonkeyPlan plan;
    plan.seed = seed;
    plan.gameSeconds = gameSeconds;
    const uint32_t kind = seed % (kStages + 2);
    if (kind == 0) {
        plan.start = Start::FreshInstall;
    } else if (kind == 1) {
        plan.start = Start::Title;
    } else {
        plan.start = Start::Stage;
        plan.stage = static_cast<int>(kind) - 1;
    }
    return plan;
}

std::string describe(const MonkeyPlan& plan) {
    std::string where = plan.start == Start::FreshInstall ? "a fresh install"
                        : plan.start == Start::Title      ? "the title"
                                                          : "stage " + std::to_string(plan.stage);
    return "seed " + std::to_string(plan.seed) + " from " + where + " for " +
           std::to_string(static_cast<int>(plan.gameSeconds)) + " s";
}

MonkeyRun::MonkeyRun(const MonkeyPlan& plan) : plan_(plan) {}

// A player who has been here before: some stages cleared, some panels found.
std::string MonkeyRun::savedSettings() const {
    if (plan_.start == Start::FreshInstall) return "";
    std::mt19937 random(plan_.seed ^ 0x5eedu);
    const auto coin = [&random] {
        return std::bernoulli_distribution(0.5)(random) ? "true" : "false";
    };
    const int cleared = plan_.start == Start::Stage
                            ? plan_.stage - 1
                            : std::uniform_int_distribution<int>(0, kStages)(random);
    const int open = plan_.start == Start::Stage ? plan_.stage : lastOpenFor(cleared);
    std::string text = line("Quendrel_FirstTime", "int", "1");
    for (int stage = 1; stage <= kStages; ++stage) {
        const int state = stage <= cleared ? 2 : stage <= open ? 1 : 0;
        text +=
            line("Morrowvane_Stage_IsClear_" + std::to_string(stage), "int", std::to_string(state));
    }
    // Stage 10's board with every panel now and then.
    const bool allPanels = plan_.stage == kStages && std::bernoulli_distribution(0.5)(random);
    for (int panel = 1; panel <= kStages; ++panel)
        text += line("Morrowvane_Panel_Exists_" + std::to_string(panel), "bool",
                     allPanels ? "true" : coin());
    text += line("is_show_help", "bool", coin());
    text += line("Quendrel_FirstHintTime", "bool", coin());
    return text;
}

// From the title through stage select and the loading overlay, as a player goes in.
std::string MonkeyRun::wayIn() const {
    if (plan_.start != Start::Stage) return "";
    return "wait 1\n"
           "tap-frame title_door.png\n"
           "wait 1\n"
           "tap-frame select_stage_" +
           std::to_string(plan_.stage) +
           ".png\n"
           "wait 6\n"
           "tap-frame loading_btn_next.png\n"
           "wait 1.5\n";
}

void MonkeyRun::remember(const std::string& command) {
    ++commandCount_;
    recent_.push_back(command);
    if (recent_.size() > kRecentShown) recent_.pop_front();
}

std::string MonkeyRun::failure(const std::string& problem) const {
    std::string text = describe(plan_) + ": " + problem + "\nafter " +
                       std::to_string(commandCount_) + " commands, the last ones:\n";
    for (const std::string& command : recent_) text += "  " + command + "\n";
    return text;
}

std::string MonkeyRun::play() {
    const host::TemporaryFolder data;
    if (data.path().empty()) return failure("no temporary data folder");
    const std::string save = savedSettings();
    if (!save.empty()) std::ofstream(data.path() + "/settings.txt") << save;

    host::HarnessOptions options;
    options.dataDir = data.path();
    options.startJvm = true;
    options.jvmOptions = {"-Xrs"};
    options.randomSeed = plan_.seed + 1;  // 0 would leave the C library's own
    host::Harness harness(options);
    host::ScriptRunner runner(harness);
    host::registerDeviceCommands(runner);
    // The real clock's hour would make a seed play differently at another time of day.
    lumen::SystemSeam::setLocalHour(static_cast<int>(plan_.seed % 24));
    harness.launch();
    resetJavaSide();

    std::string error;
    if (!runner.run(wayIn(), error)) return failure("the way in failed: " + error);
    ProgressWatch progress;
    AnswerWatch answers(harness, kPatience);
    MonkeyPlayer player(harness, plan_.seed);
    const double end = harness.now() + plan_.gameSeconds;
    while (harness.now() < end) {
        const std::string command = player.nextCommand();
        remember(command);
        if (!runner.run(command, error)) return failure("the command failed: " + error);
        std::string problem = progress.check();
        if (problem.empty()) problem = answers.check();
        // After every command: a write held back shows only until the next one lands.
        if (problem.empty()) problem = DiskWatch::check();
        if (!problem.empty()) return failure(problem);
    }
    return "";
}

}  // namespace monkey
