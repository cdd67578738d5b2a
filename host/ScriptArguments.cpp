/*
 * Judges the arguments of one script line against its command's signature and converts the numeric
 * ones. The count is compared first, then each argument goes through the rule of its kind, and the
 * first problem is appended to the command's usage to form the message. Numbers pass a strict
 * grammar check before the library converts them. Escapes in text arguments are undone separately,
 * before the arguments are judged.
 */
#include "ScriptArguments.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Quoted.h"

namespace host {

namespace {

// Word 0 is the command's name, so argument i is called by word i + 1.
std::vector<std::string> usageWords(const std::string& usage) {
    std::istringstream in(usage);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// std::to_string would print 86400.000000; this prints 86400.
std::string bound(float value) {
    char text[32];
    snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// "" when the argument fits its kind; otherwise what is wrong with it, after the usage.
std::string judge(ArgKind kind, const std::string& word, const std::string& arg, float& value) {
    value = 0.f;
    if (kind == ArgKind::Word || kind == ArgKind::Text) return "";
    if (kind == ArgKind::Flag) {
        if (arg != "0" && arg != "1") return ", " + quoted(arg) + " is not 0 or 1";
        value = arg == "1" ? 1.f : 0.f;
        return "";
    }
    // Number needs nothing beyond this test; the kinds below add their ranges to it.
    if (!parseScriptNumber(arg, value)) return ", " + quoted(arg) + " is not a number";
    if (kind == ArgKind::Level) {
        if (value < 0.f) return " with a " + word + " of 0 or more";
    } else if (kind == ArgKind::Seconds) {
        if (value < 0.f) return " with a time of 0 or more";
        if (value > kMaxScriptSeconds)
            return " with a time of at most " + bound(kMaxScriptSeconds) + " s (one day)";
    } else if (kind == ArgKind::Frames) {
        // 'frame 1.5' fails here, as floor gives 1, and reads: expected 'frame N' with a whole N
        // of 0 or more.
        if (value < 0.f || value != std::floor(value))
            return " with a whole " + word + " of 0 or more";
        if (value > kMaxScriptFrames)
            return " with " + word + " at most " + bound(kMaxScriptFrames) + " (one day of frames)";
    }
    return "";
}

size_t skipDigits(const std::string& text, size_t i) {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i;
}

// Walks sign, digits, fraction and exponent in turn; the text is a number only if the walk ends
// exactly at its end.
bool isDecimal(const std::string& text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t whole = skipDigits(text, i);
    size_t end = whole;
    if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
    // A point alone must not count as a digit. For "." whole is 0 and end is 1, so the length 1
    // equals the 1 allowed for the point and it is refused; ".5" has length 2 and passes, and so
    // does "5.".
    if (end - i == (end > whole ? 1u : 0u)) return false;  // no digit at all
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        end = skipDigits(text, exponent);
        // Refuses an exponent without digits, such as "1e" or "1e+".
        if (end == exponent) return false;
    }
    return end == text.size();
}

}  // namespace

std::string checkArguments(const ScriptSignature& signature, const ScriptArgs& args,
                           std::vector<float>& numbers) {
    const std::vector<std::string> words = usageWords(signature.usage);
    const std::string expected = "expected '" + signature.usage + "'";
    // Must come before the loop, which uses one index for both kinds and args.
    if (args.size() != signature.kinds.size())
        return signature.kinds.empty() ? expected + " without arguments" : expected;
    numbers.assign(args.size(), 0.f);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string word = i + 1 < words.size() ? words[i + 1] : "";
        const std::string problem = judge(signature.kinds[i], word, args[i], numbers[i]);
        if (!problem.empty()) return expected + problem;
    }
    return "";
}

// The grammar check comes first because strtof also accepts hex, inf and nan. A well-formed number
// can still be too large: "1e99" becomes infinity and is refused by isfinite. On false, value may
// be untouched or hold that infinity, so callers must not use it.
bool parseScriptNumber(const std::string& text, float& value) {
    if (!isDecimal(text)) return false;
    char* end = nullptr;
    value = strtof(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// Decodes in one pass, so an escaped backslash followed by n stays a backslash and an n. raw and
// text must be different strings, since text is cleared first; on false it holds the part decoded
// so far.
bool unescapeScriptText(const std::string& raw, std::string& text) {
    text.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        // Steps onto the escaped character; a backslash at the very end has none.
        if (++i == raw.size()) return false;
        switch (raw[i]) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            case '#':
                text += '#';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace host
