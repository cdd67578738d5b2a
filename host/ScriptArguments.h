#pragma once
// The arguments of script commands: what each position takes, and the checks that run over the
// whole script before it plays.
#include <string>
#include <vector>

namespace host {

using ScriptArgs = std::vector<std::string>;

enum class ArgKind {
    Number,   // any finite decimal number
    Level,    // a decimal number of 0 or more
    Seconds,  // game time, 0 up to one day
    Frames,   // a whole count of frames, 0 up to one day of them
    Word,     // any word (a frame name, a key)
    Flag,     // 0 or 1
    Text,     // the rest of the line, spaces kept; \n \r \\ \# written escaped (last only)
};

struct ScriptSignature {
    // The command's name, then one word per argument: "drag X1 Y1 X2 Y2 S".
    std::string usage;
    std::vector<ArgKind> kinds;
};

// One day: longer waits are typos, and counts past it would not fit a frame counter.
constexpr float kMaxScriptSeconds = 86400.f;
constexpr float kMaxScriptFrames = 86400.f * 60.f;

// "" when the arguments fit; numbers then holds each argument's value (0 for words and texts).
std::string checkArguments(const ScriptSignature& signature, const ScriptArgs& args,
                           std::vector<float>& numbers);

// A decimal number: sign, digits with a point, an exponent ("-1.5", ".5", "1e9"); no hex, no inf
// or nan.
bool parseScriptNumber(const std::string& text, float& value);

// Undoes the escapes of a text argument; false on an unknown escape or a lone backslash.
bool unescapeScriptText(const std::string& raw, std::string& text);

}  // namespace host
