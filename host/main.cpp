// The host program: runs the game headless and plays a script against it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "Harness.h"
#include "JavaVmHost.h"
#include "Quoted.h"
#include "ScriptRunner.h"
#include "TemporaryFolder.h"
#include "TraceLine.h"

namespace {

constexpr int kDone = 0;
constexpr int kScriptFailed = 1;
constexpr int kBadUse = 2;
constexpr long kMaxFrameSide = 8192;
constexpr uint32_t kDefaultSeed = 1;

struct Arguments {
    std::string script;
    std::string dataDir;
    std::string captureDir;
    float frameWidth = 640.f;
    float frameHeight = 1136.f;
    bool trace = false;
    bool help = false;
    bool randomSeed = false;
    uint32_t seed = kDefaultSeed;
    std::vector<std::string> jvmOptions;
};

// The names java-callback takes, as lines of at most 90 characters.
void printJavaCallbacks(FILE* out) {
    std::string line = " ";
    for (int i = 0; i < host::kJavaCallbackCount; ++i) {
        const char* name = host::kJavaCallbacks[i];
        std::string entry = std::string(" ") + name;
        if (host::javaCallbackTakesValue(name)) entry += " 0|1";
        if (i + 1 < host::kJavaCallbackCount) entry += ",";
        if (line.size() + entry.size() > 90) {
            fprintf(out, "%s\n", line.c_str());
            line = " ";
        }
        line += entry;
    }
    fprintf(out, "%s\n", line.c_str());
}

void printUsage(FILE* out) {
    fputs(
        "usage: morrowvane [--script FILE] [--data DIR] [--seed N|random] [--frames W H]\n"
        "                  [--trace] [--capture-dir DIR] [--jvm-option OPT]... [--help|-h]\n"
        "Runs the game headless and plays a script against it. Without --script it plays a\n"
        "short demo, always with the trace on.\n"
        "\n"
        "Options:\n"
        "  --script FILE      play the script FILE (the whole script is checked first)\n"
        "  --data DIR         keep the stored settings in DIR (the folder is made when missing,\n"
        "                     its parent must exist); without it a temporary folder is used and\n"
        "                     removed at the end\n"
        "  --seed N|random    seed of the game's random numbers (default 1, so a script replays\n"
        "                     the same way; 'random' takes the clock, as a device does)\n"
        "  --frames W H       the view's size in whole pixels, 1 to 8192 (default 640 1136)\n"
        "  --trace            print the game's events with their game time (the first line\n"
        "                     says the seed)\n"
        "  --capture-dir DIR  write a picture of every new screen into DIR (made when missing,\n"
        "                     its parent must exist), and failed-line-N.png when line N fails\n"
        "  --jvm-option OPT   pass OPT to the Java VM of the Java stand-ins (repeatable)\n"
        "  --help, -h         print this text\n"
        "\n"
        "Script commands, one a line, at design points (320 wide, y up); '#' starts a comment\n"
        "anywhere on a line, S is seconds of game time (at most one day), N a count of frames,\n"
        "numbers are decimal:\n"
        "  wait S | frame N | tap X Y | press X Y | move X Y | release X Y\n"
        "  drag X1 Y1 X2 Y2 S | finger 0|1 | accel X Y Z | background | foreground\n"
        "  capture FILE | shown\n"
        "  tap-frame NAME | drag-frame NAME DX DY S | drag-frame-to NAME TARGET S\n"
        "  hold-frame NAME S | press-frame NAME | release-here\n"
        "  connected 0|1 | video-type T | video-ready 0|1 | video-started 0|1\n"
        "  mic-permission 0|1 | mic LEVEL | heading DEGREES | java-callback NAME VALUE | hour H\n"
        "Checks, each failing the script when it does not hold:\n"
        "  expect-frame NAME | expect-no-frame NAME | expect-scene NAME\n"
        "  expect-setting KEY VALUE | expect-text TEXT\n"
        "  expect-trace TEXT | expect-no-trace TEXT\n"
        "  (VALUE and TEXT are the rest of the line; write \\n for a line break, \\# for #)\n"
        "\n"
        "A script sees what a player sees. A node is shown when it and its parents are visible,\n"
        "it is drawn with an opacity above 0 and some of its box lies inside the view. The frame\n"
        "commands act on the front-most shown node of the frame (NAME with or without .png), at\n"
        "the centre of the part of its box inside the view. Touches land only inside the view;\n"
        "a finger moves and lifts only while down, and is down at most once; a script must end\n"
        "with every finger up. 'finger 0|1' chooses the finger of the touch commands after it\n"
        "(0 at the start), so two fingers can be down at once. 'shown' writes every shown frame\n"
        "and label to the trace, front-most first. expect-trace passes when a trace line since\n"
        "the last expect-trace (or the start) contains TEXT; expect-no-trace when none does.\n"
        "\n"
        "java-callback fires a call of the Java side into the game: NAME is one of\n",
        out);
    printJavaCallbacks(out);
    fputs(
        "A rewarded video starts when the game asks for it and the Java side can show it\n"
        "(connected 1, video-type S, video-ready 1 and video-started 1, the defaults); it\n"
        "completes when the script says 'java-callback videoAdCompleted 1' (0: closed before\n"
        "its end), and the game answers 0.1 s of game time later.\n"
        "\n"
        "Errors read FILE:LINE: message (at T s of game time); a line found bad before the\n"
        "script plays has no time.\n"
        "Exit codes: 0 done, 1 the script failed (its line and the reason on standard error),\n"
        "2 bad use (a bad option, a data folder, script or Java option that can not be used).\n"
        "The game's own log lines on standard error start with 'log: '.\n"
        "\n"
        "Example:\n"
        "  morrowvane --trace --script walk.txt --capture-dir shots\n"
        "  with walk.txt:  wait 9.5\n"
        "                  tap-frame title_door.png\n"
        "                  wait 1   # the stage select slides in\n"
        "                  expect-scene SelectLayer\n"
        "  two fingers pinching apart:\n"
        "                  press 150 300      # finger 0\n"
        "                  finger 1\n"
        "                  press 170 300\n"
        "                  move 220 300       # finger 1 moves away from finger 0\n"
        "                  finger 0\n"
        "                  move 100 300\n"
        "                  release-here\n"
        "                  finger 1\n"
        "                  release-here\n",
        out);
}

bool parseWhole(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

bool parseSeed(const std::string& text, Arguments& args) {
    if (text == "random") {
        args.randomSeed = true;
        return true;
    }
    char* end = nullptr;
    const unsigned long long value = strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || value > UINT32_MAX) return false;
    args.seed = static_cast<uint32_t>(value);
    return true;
}

// Answers false with the reason on bad arguments.
bool parseArguments(int argc, char** argv, Arguments& args, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const int left = argc - i - 1;
        if (option == "--script" && left >= 1) {
            args.script = argv[++i];
        } else if (option == "--data" && left >= 1) {
            args.dataDir = argv[++i];
        } else if (option == "--capture-dir" && left >= 1) {
            args.captureDir = argv[++i];
        } else if (option == "--jvm-option" && left >= 1) {
            args.jvmOptions.push_back(argv[++i]);
        } else if (option == "--seed" && left >= 1) {
            if (!parseSeed(argv[++i], args)) {
                problem = "--seed needs a whole number from 0 to 4294967295 or 'random', not " +
                          host::quoted(argv[i]);
                return false;
            }
        } else if (option == "--frames" && left >= 2) {
            long width = 0, height = 0;
            if (!parseWhole(argv[i + 1], 1, kMaxFrameSide, width) ||
                !parseWhole(argv[i + 2], 1, kMaxFrameSide, height)) {
                problem = "--frames needs two whole numbers of pixels from 1 to 8192, not " +
                          host::quoted(argv[i + 1]) + " " + host::quoted(argv[i + 2]);
                return false;
            }
            args.frameWidth = static_cast<float>(width);
            args.frameHeight = static_cast<float>(height);
            i += 2;
        } else if (option == "--help" || option == "-h") {
            args.help = true;
        } else if (option == "--trace") {
            args.trace = true;
        } else {
            problem = "unknown or incomplete option " + host::quoted(option);
            return false;
        }
    }
    return true;
}

bool javaStandinsBuilt() {
    std::error_code ignored;
    return std::filesystem::is_directory(MORROWVANE_JAVA_DIR, ignored) &&
           !std::filesystem::is_empty(MORROWVANE_JAVA_DIR, ignored);
}

uint32_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

// Every trace line goes to the script's record (for expect-trace) and, when asked, to stdout.
void traceInto(host::TraceRecord& record, bool print) {
    lumen::Trace::setSink([&record, print](const std::string& kind, const std::string& detail) {
        const std::string line =
            host::traceLine(lumen::Director::getInstance()->getTotalTime(), kind, detail);
        record.add(line.substr(0, line.size() - 1));
        if (!print) return;
        fputs(line.c_str(), stdout);
        fflush(stdout);
    });
}

// Screen changes go to the trace and, when asked, to one picture each.
void observeScenes(const std::string& captureDir) {
    lumen::Director::getInstance()->setSceneObserver([captureDir](lumen::Scene* scene) {
        if (!scene) return;
        const std::string name = host::Harness::screenName(scene);
        lumen::Trace::emit("scene", name);
        if (captureDir.empty()) return;
        static unsigned count = 0;
        char number[64];
        snprintf(number, sizeof number, "%03u-", ++count);
        const std::string path = captureDir + "/" + number + name + ".png";
        // After the scene's first frame, as a player first sees it.
        lumen::Director::getInstance()->runOnGameThread([path] {
            lumen::Director::getInstance()->runOnGameThread([path] {
                if (!lumen::renderSceneToPng(path))
                    fprintf(stderr, "morrowvane: could not capture %s\n",
                            host::quoted(path).c_str());
            });
        });
    });
}

// A first play: through the title's intro to stage select, stage 1 cleared, the result screen.
std::string demoScript() {
    return "wait 9.5\n"
           "tap-frame title_door.png\n"
           "wait 1\n"
           "tap-frame select_stage_1.png\n"
           "wait 6\n"
           "tap-frame loading_btn_next.png\n"
           "wait 1.5\n"
           "tap-frame pop_btn_close.png\n"
           "wait 0.5\n"
           "drag-frame ob_door_6.png 0 90 0.3\n"
           "wait 3\n";
}

int badUse(const std::string& problem) {
    fprintf(stderr, "morrowvane: %s\n", problem.c_str());
    return kBadUse;
}

// The failed line in the form editors and CI annotate, and with pictures on, that moment's.
int scriptFailed(const Arguments& args, const std::string& scriptName,
                 const host::ScriptFailure& failure) {
    fprintf(stderr, "%s\n", host::describeFailure(scriptName, failure).c_str());
    if (failure.played && !args.captureDir.empty()) {
        const std::string path =
            args.captureDir + "/failed-line-" + std::to_string(failure.line) + ".png";
        if (!lumen::renderSceneToPng(path))
            fprintf(stderr, "morrowvane: could not capture %s\n", host::quoted(path).c_str());
    }
    return kScriptFailed;
}

// The script's name as it goes before ":LINE:" (escaped only where it holds odd bytes).
std::string scriptNameOf(const std::string& path) {
    const std::string shown = host::quoted(path);
    return shown == "'" + path + "'" ? path : shown;
}

// Only the last folder is made: a typo in a parent's name must not grow a tree.
std::string makeCaptureFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "";
    std::filesystem::create_directory(path, error);
    if (!error) return "";
    return "--capture-dir " + host::quoted(path) + " can not be made: " + error.message() +
           host::missingParent(path);
}

// Plays the script with the data folder; the exit code.
int play(const Arguments& args, const std::string& scriptName, const std::string& script,
         const std::string& dataDir) {
    host::HarnessOptions options;
    options.frameWidth = args.frameWidth;
    options.frameHeight = args.frameHeight;
    options.dataDir = dataDir;
    options.startJvm = javaStandinsBuilt();
    // The JVM leaves SIGHUP, SIGINT, SIGQUIT and SIGTERM to us (the temporary folder's
    // clean-up).
    options.jvmOptions = {"-Xrs"};
    options.jvmOptions.insert(options.jvmOptions.end(), args.jvmOptions.begin(),
                              args.jvmOptions.end());
    options.randomSeed = 0;
    options.logs = true;
    if (options.startJvm && !host::startJavaVm(options.jvmOptions))
        return badUse("the Java VM refused its options");

    host::Harness harness(options);
    host::ScriptRunner runner(harness);
    host::registerDeviceCommands(runner);
    std::string error;
    if (!runner.check(script, error)) return scriptFailed(args, scriptName, runner.failure());
    const uint32_t seed = args.randomSeed ? clockSeed() : args.seed;
    lumen::SystemSeam::seedRandom(seed);
    traceInto(runner.traceRecord(), args.trace);
    lumen::Trace::emit("seed", std::to_string(seed));
    observeScenes(args.captureDir);
    harness.launch();

    const bool ok = runner.run(script, error);
    const int status = ok ? kDone : scriptFailed(args, scriptName, runner.failure());
    lumen::Trace::setSink(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string problem;
    if (!parseArguments(argc, argv, args, problem)) {
        fprintf(stderr, "morrowvane: %s (see 'morrowvane --help')\n", problem.c_str());
        return kBadUse;
    }
    if (args.help) {
        printUsage(stdout);
        return kDone;
    }

    std::string script = demoScript();
    std::string scriptName = "demo";
    if (args.script.empty()) {
        args.trace = true;
    } else {
        if (!host::readScriptFile(args.script, script, problem)) return badUse(problem);
        scriptName = scriptNameOf(args.script);
    }
    if (!args.captureDir.empty()) {
        problem = makeCaptureFolder(args.captureDir);
        if (!problem.empty()) return badUse(problem);
    }
    if (!args.dataDir.empty()) {
        problem = host::prepareDataFolder(args.dataDir);
        if (!problem.empty()) return badUse("--data " + host::quoted(args.dataDir) + " " + problem);
        return play(args, scriptName, script, args.dataDir);
    }
    const host::TemporaryFolder data;
    if (data.path().empty()) return badUse("can not make a temporary data folder");
    data.removeOnSignals();
    return play(args, scriptName, script, data.path());
}
