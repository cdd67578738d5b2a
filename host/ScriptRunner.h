#pragma once
// Plays a script of one command per line against a Harness. Commands are looked up by their
// first word. The whole script is checked before its first line plays, so a typo on the last
// line costs no run.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScriptArguments.h"

namespace host {

class Harness;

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
    // A command whose arguments are only judged as it plays (or by check, when given).
    void registerCommand(const std::string& name, Handler handler, Check check = nullptr);
    // A command with a signature: its arguments are checked before the script plays.
    void registerCommand(const ScriptSignature& signature, TypedHandler handler);
    bool hasCommand(const std::string& name) const { return commands_.count(name) != 0; }

    // Checks every line, then runs them. '#' starts a comment anywhere on a line (a text writes
    // it as \#). Stops at the first bad or failing line: returns false and fills error with
    // "line N: ...".
    bool run(const std::string& scriptText, std::string& error);
    // Only the checks of run.
    bool check(const std::string& scriptText, std::string& error) const;
    bool runFile(const std::string& path, std::string& error);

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
    bool parse(const std::string& scriptText, std::vector<Line>& lines, std::string& error) const;

    Harness& harness_;
    std::map<std::string, Command> commands_;
};

// Reads a script file; false (with the reason) when it is missing, a folder or unreadable.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// The built-in commands, one group each.
void registerTimeAndTouchCommands(ScriptRunner& runner);
void registerFrameCommands(ScriptRunner& runner);
void registerExpectCommands(ScriptRunner& runner);
// The device commands of the Java side (connected, video-type, mic, heading, java-callback...).
void registerDeviceCommands(ScriptRunner& runner);

}  // namespace host
