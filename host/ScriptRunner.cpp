#include "ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Harness.h"

namespace host {

namespace {
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

bool parseNumber(const std::string& text, float& value) {
    char* end = nullptr;
    value = strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Fills values from all args, which must be exactly as many numbers as names.
std::string numbers(const std::vector<std::string>& args, const std::string& usage,
                    std::vector<float>& values) {
    const size_t wanted = splitWords(usage).size() - 1;
    const std::string error = "expected '" + usage + "'";
    if (args.size() != wanted) return error;
    values.assign(wanted, 0.f);
    for (size_t i = 0; i < wanted; ++i)
        if (!parseNumber(args[i], values[i])) return error + ", '" + args[i] + "' is not a number";
    return "";
}

std::string duration(float seconds, const std::string& usage) {
    return seconds < 0.f ? "expected '" + usage + "' with a time of 0 or more" : "";
}

// A handler taking a fixed list of numbers.
ScriptRunner::Handler numeric(
    const std::string& usage,
    std::function<std::string(Harness&, const std::vector<float>&)> body) {
    return [usage, body](Harness& harness, const std::vector<std::string>& args) {
        std::vector<float> values;
        const std::string error = numbers(args, usage, values);
        return error.empty() ? body(harness, values) : error;
    };
}

std::string noArguments(const std::string& name, const std::vector<std::string>& args) {
    return args.empty() ? "" : "expected '" + name + "' without arguments";
}
}  // namespace

ScriptRunner::ScriptRunner(Harness& harness) : harness_(harness) {
    registerCommand("wait", numeric("wait S", [](Harness& h, const std::vector<float>& v) {
                        const std::string error = duration(v[0], "wait S");
                        if (error.empty()) h.advance(v[0]);
                        return error;
                    }));
    registerCommand("frame", numeric("frame N", [](Harness& h, const std::vector<float>& v) {
                        if (v[0] < 0.f || v[0] != std::floor(v[0]))
                            return std::string("expected 'frame N' with a whole N of 0 or more");
                        // Past the int range the cast below would be undefined.
                        if (v[0] >= 2147483648.f)
                            return std::string("expected 'frame N' with N below 2147483648");
                        h.step(static_cast<int>(v[0]));
                        return std::string();
                    }));
    registerCommand("tap", numeric("tap X Y", [](Harness& h, const std::vector<float>& v) {
                        h.tap(lumen::Vec2(v[0], v[1]));
                        return std::string();
                    }));
    registerCommand("press", numeric("press X Y", [](Harness& h, const std::vector<float>& v) {
                        h.press(lumen::Vec2(v[0], v[1]));
                        return std::string();
                    }));
    registerCommand("move", numeric("move X Y", [](Harness& h, const std::vector<float>& v) {
                        h.move(lumen::Vec2(v[0], v[1]));
                        return std::string();
                    }));
    registerCommand("release", numeric("release X Y", [](Harness& h, const std::vector<float>& v) {
                        h.release(lumen::Vec2(v[0], v[1]));
                        return std::string();
                    }));
    registerCommand("drag",
                    numeric("drag X1 Y1 X2 Y2 S", [](Harness& h, const std::vector<float>& v) {
                        const std::string error = duration(v[4], "drag X1 Y1 X2 Y2 S");
                        if (error.empty())
                            h.drag(lumen::Vec2(v[0], v[1]), lumen::Vec2(v[2], v[3]), v[4]);
                        return error;
                    }));
    registerCommand("accel", numeric("accel X Y Z", [](Harness& h, const std::vector<float>& v) {
                        h.accelerometer(v[0], v[1], v[2]);
                        return std::string();
                    }));
    registerCommand("tap-frame", [](Harness& h, const std::vector<std::string>& args) {
        if (args.size() != 1) return std::string("expected 'tap-frame NAME'");
        lumen::Sprite* sprite = h.findByFrame(args[0]);
        if (!sprite) return "no visible node shows frame '" + args[0] + "'";
        h.tapNode(sprite);
        return std::string();
    });
    registerCommand("drag-frame", [](Harness& h, const std::vector<std::string>& args) {
        const std::string usage = "drag-frame NAME DX DY S";
        std::vector<float> v;
        if (args.empty()) return "expected '" + usage + "'";
        const std::string error =
            numbers(std::vector<std::string>(args.begin() + 1, args.end()), "- DX DY S", v);
        if (!error.empty()) return "expected '" + usage + "'";
        if (v[2] < 0.f) return "expected '" + usage + "' with a time of 0 or more";
        lumen::Sprite* sprite = h.findByFrame(args[0]);
        if (!sprite) return "no visible node shows frame '" + args[0] + "'";
        const lumen::Vec2 from = Harness::worldCentre(sprite);
        h.drag(from, from + lumen::Vec2(v[0], v[1]), v[2]);
        return std::string();
    });
    registerCommand("background", [](Harness& h, const std::vector<std::string>& args) {
        const std::string error = noArguments("background", args);
        if (error.empty()) h.background();
        return error;
    });
    registerCommand("foreground", [](Harness& h, const std::vector<std::string>& args) {
        const std::string error = noArguments("foreground", args);
        if (error.empty()) h.foreground();
        return error;
    });
    registerCommand("capture", [](Harness&, const std::vector<std::string>& args) {
        if (args.size() != 1) return std::string("expected 'capture FILE'");
        if (!lumen::renderSceneToPng(args[0]))
            return "cannot capture the scene to '" + args[0] + "'";
        return std::string();
    });
}

void ScriptRunner::registerCommand(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

bool ScriptRunner::run(const std::string& scriptText, std::string& error) {
    std::istringstream in(scriptText);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        const auto handler = handlers_.find(words[0]);
        const std::string message =
            handler == handlers_.end()
                ? "unknown command '" + words[0] + "'"
                : handler->second(harness_,
                                  std::vector<std::string>(words.begin() + 1, words.end()));
        if (!message.empty()) {
            error = "line " + std::to_string(number) + ": " + message;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::runFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(text.str(), error);
}

}  // namespace host
