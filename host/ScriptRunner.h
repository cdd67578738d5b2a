#pragma once
// Plays a script of one command per line against a Harness. Commands are looked up by their
// first word. The whole script is checked before its first line plays, so a typo on the last
// line costs no run.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScriptArguments.h"
#include "ScriptFingers.h"
#include "TraceRecord.h"

namespace host {

class Harness;

// Where and why a script stopped.
struct ScriptFailure {
    int line = 0;
    std::string message;
    // Found while the script played (not by the checks before it).
    bool played = false;
    double gameSeconds = 0.0;
};

// "FILE:LINE: message", with "(at T s of game time)" when the line played.
std::string describeFailure(const std::string& file, const ScriptFailure& failure);

class ScriptRunner {
public:
    // Arguments after the command word; answers "" on success or an error message.
    using Handler = std::function<std::string(Harness&, const ScriptArgs& args)>;
    // Answers "" when the arguments are usable, without playing anything.
    using Check = std::function<std::string(const ScriptArgs& args)>;
    // Numbers of the arguments by position (0 for words and texts), already checked.
    using TypedHandler =
        std::function<std::string(Harness&, const ScriptArgs& args, const std::vector<float>&)>;

    // Knows the built-in commands (time, touches, frames, checks, capture).
    explicit ScriptRunner(Harness& harness);
    // The built-in commands keep a reference to this runner.
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // A command whose arguments are only judged as it plays (or by check, when given).
    void registerCommand(const std::string& name, Handler handler, Check check = nullptr);
    // A command with a signature: its arguments are checked before the script plays.
    void registerCommand(const ScriptSignature& signature, TypedHandler handler);
    bool hasCommand(const std::string& name) const { return commands_.count(name) != 0; }

    // Checks every line, then runs them. '#' starts a comment anywhere on a line (a text writes
    // it as \#); a UTF-8 byte-order mark at the start is skipped. Finger 0 is chosen at the
    // start. Stops at the first bad or failing line: returns false and fills error with
    // "line N: ..." (failure() tells more). A script that ends with a finger down fails at the
    // line of its press.
    bool run(const std::string& scriptText, std::string& error);
    // As run, for one part of a longer play (a player feeding a line at a time): the chosen
    // finger carries over, and a finger may stay down at the end.
    bool runPart(const std::string& scriptText, std::string& error);
    // Only the checks of run.
    bool check(const std::string& scriptText, std::string& error);
    bool runFile(const std::string& path, std::string& error);
    const ScriptFailure& failure() const { return failure_; }

    // For the built-in commands: the line playing now, the fingers and the unchecked trace.
    int currentLine() const { return currentLine_; }
    ScriptFingers& fingers() { return fingers_; }
    // Fed by whoever receives the trace (the program, a test); read by expect-trace.
    TraceRecord& traceRecord() { return trace_; }

private:
    struct Command {
        Handler handler;
        Check check;
        // Leading words before a last argument that takes the rest of the line (-1: none).
        int wordsBeforeText = -1;
    };
    struct Line {
        int number = 0;
        std::string name;
        ScriptArgs args;
    };
    // Splits and checks the whole script.
    bool parse(const std::string& scriptText, std::vector<Line>& lines,
               ScriptFailure& failure) const;
    bool play(const std::string& scriptText, bool wholeScript, std::string& error);
    bool fail(ScriptFailure failure, std::string& error);

    Harness& harness_;
    std::map<std::string, Command> commands_;
    int currentLine_ = 0;
    ScriptFingers fingers_;
    TraceRecord trace_;
    ScriptFailure failure_;
};

// Reads a script file; false (with the reason) when it is missing, a folder or unreadable.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// The built-in commands, one group each.
void registerTimeAndTouchCommands(ScriptRunner& runner);
void registerFrameCommands(ScriptRunner& runner);
// The checks, and the listing of what is shown.
void registerExpectCommands(ScriptRunner& runner);
// The device commands of the Java side (connected, video-type, mic, heading, java-callback...).
void registerDeviceCommands(ScriptRunner& runner);
// The names java-callback takes: the Java side's calls into the game.
constexpr int kJavaCallbackCount = 8;
extern const char* const kJavaCallbacks[kJavaCallbackCount];
// Whether the callback takes a 0|1 (the window sizes and the close event take none).
bool javaCallbackTakesValue(const std::string& name);

}  // namespace host
