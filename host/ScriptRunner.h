#pragma once
// Plays a script of one command per line against a Harness. Commands are looked up by their
// first word; the bridge adds its device commands through registerDeviceCommands.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

class Harness;

class ScriptRunner {
public:
    // Arguments after the command word; answers "" on success or an error message.
    using Handler = std::function<std::string(Harness&, const std::vector<std::string>& args)>;

    explicit ScriptRunner(Harness& harness);
    void registerCommand(const std::string& name, Handler handler);
    bool hasCommand(const std::string& name) const { return handlers_.count(name) != 0; }
    // Runs every line; blank lines and lines starting with '#' are skipped. Stops at the first
    // failing line: returns false and fills error with "line N: ...".
    bool run(const std::string& scriptText, std::string& error);
    bool runFile(const std::string& path, std::string& error);

private:
    Harness& harness_;
    std::map<std::string, Handler> handlers_;
};

// The device commands of the Java side (connected, video-type, mic, heading, java-callback...).
void registerDeviceCommands(ScriptRunner& runner);

}  // namespace host
