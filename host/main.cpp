// The host program: runs the game headless and plays a script against it.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "ScriptRunner.h"
#include "TraceLine.h"

namespace {

struct Arguments {
    std::string script;
    std::string dataDir;
    std::string captureDir;
    float frameWidth = 640.f;
    float frameHeight = 1136.f;
    bool trace = false;
    bool help = false;
    std::vector<std::string> jvmOptions;
};

void printUsage(FILE* out) {
    fputs(
        "usage: morrowvane [--script FILE] [--data DIR] [--frames W H] [--trace]\n"
        "                  [--capture-dir DIR] [--jvm-option OPT]... [--help]\n"
        "Without arguments it plays a short demo with the trace on.\n"
        "Script commands, one a line, at design points (320 wide, y up; '#' starts a comment):\n"
        "  wait S | frame N | tap X Y | press X Y | move X Y | release X Y\n"
        "  drag X1 Y1 X2 Y2 S | tap-frame NAME | drag-frame NAME DX DY S | accel X Y Z\n"
        "  background | foreground | capture FILE\n"
        "  connected 0|1 | video-type T | video-ready 0|1 | mic-permission 0|1 | mic LEVEL\n"
        "  heading DEGREES | java-callback NAME VALUE | hour H\n",
        out);
}

bool parsePositive(const char* text, float& value) {
    char* end = nullptr;
    value = strtof(text, &end);
    return *end == '\0' && value > 0.f;
}

// Answers false (after saying why) on bad arguments.
bool parseArguments(int argc, char** argv, Arguments& args) {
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
        } else if (option == "--frames" && left >= 2) {
            if (!parsePositive(argv[i + 1], args.frameWidth) ||
                !parsePositive(argv[i + 2], args.frameHeight)) {
                fprintf(stderr, "morrowvane: --frames needs two sizes in pixels\n");
                return false;
            }
            i += 2;
        } else if (option == "--help") {
            args.help = true;
        } else if (option == "--trace") {
            args.trace = true;
        } else {
            fprintf(stderr, "morrowvane: unknown or incomplete option '%s'\n", option.c_str());
            printUsage(stderr);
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

void traceToStdout() {
    lumen::Trace::setSink([](const std::string& kind, const std::string& detail) {
        fputs(host::traceLine(lumen::Director::getInstance()->getTotalTime(), kind, detail).c_str(),
              stdout);
        fflush(stdout);
    });
}

// Scene changes go to the trace and, when asked, to one picture each.
void observeScenes(const std::string& captureDir) {
    lumen::Director::getInstance()->setSceneObserver([captureDir](lumen::Scene* scene) {
        if (!scene) return;
        lumen::Trace::emit("scene", scene->getClassName());
        if (captureDir.empty()) return;
        static unsigned count = 0;
        char name[64];
        snprintf(name, sizeof name, "%03u-", ++count);
        const std::string path = captureDir + "/" + name + scene->getClassName() + ".png";
        // After the scene's first frame, as a player first sees it.
        lumen::Director::getInstance()->runOnGameThread([path] {
            lumen::Director::getInstance()->runOnGameThread([path] {
                if (!lumen::renderSceneToPng(path))
                    fprintf(stderr, "morrowvane: could not capture %s\n", path.c_str());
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

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) return 2;
    if (args.help) {
        printUsage(stdout);
        return 0;
    }
    const bool demo = args.script.empty();
    if (argc == 1) args.trace = true;
    if (!args.captureDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(args.captureDir, error);
        if (error) {
            fprintf(stderr, "morrowvane: cannot create %s\n", args.captureDir.c_str());
            return 2;
        }
    }

    host::HarnessOptions options;
    options.frameWidth = args.frameWidth;
    options.frameHeight = args.frameHeight;
    options.dataDir = args.dataDir;
    options.startJvm = javaStandinsBuilt();
    options.jvmOptions = args.jvmOptions;
    options.randomSeed = 0;

    int status = 0;
    {
        host::Harness harness(options);
        lumen::setLogEnabled(true);
        if (args.trace) traceToStdout();
        observeScenes(args.captureDir);
        harness.launch();

        host::ScriptRunner runner(harness);
        host::registerDeviceCommands(runner);
        std::string error;
        const bool ok = demo ? runner.run(demoScript(), error) : runner.runFile(args.script, error);
        if (!ok) {
            fprintf(stderr, "morrowvane: %s%s\n", demo ? "" : (args.script + ": ").c_str(),
                    error.c_str());
            status = 1;
        }
        lumen::Trace::setSink(nullptr);
    }
    return status;
}
