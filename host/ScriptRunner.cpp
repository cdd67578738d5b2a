/*
 * Turns script text into a list of checked lines and then plays them through a table of handlers.
 * Parsing strips the comment, splits the words, looks up the command and runs its check; nothing
 * reaches the harness until every line has passed. Playing calls the handlers in order and stops
 * at the first message that is not empty. Failures of both stages are stored for later queries and
 * turned into the caller's error text in one place.
 */
#include "ScriptRunner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Harness.h"
#include "Quoted.h"

namespace host {

namespace {

// Counting '\r' as space lets scripts with CRLF line ends work, since getline removes only the
// '\n'.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The line without its comment: from the first '#' that no backslash escapes.
std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character but leaves the backslash in the line, because
        // unescapeScriptText needs it later. In 'a\#b # note' the cut falls before the second '#';
        // after two backslashes a '#' does start a comment.
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '#')
            return line.substr(0, i);
    }
    return line;
}

// Takes the next word off the front of text; "" when none is left.
std::string takeWord(std::string& text) {
    size_t start = 0;
    while (start < text.size() && isSpace(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !isSpace(text[end])) ++end;
    std::string word = text.substr(start, end - start);
    // Removes leading space and the word but not the space after it, which the next takeWord or
    // trimmed drops.
    text.erase(0, end);
    return word;
}

std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && isSpace(text[start])) ++start;
    while (end > start && isSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}

}  // namespace

// The groups register in this order, and a name registered again replaces the earlier command. The
// device commands are not among them and need their own call.
ScriptRunner::ScriptRunner(Harness& harness) : harness_(harness) {
    registerTimeAndTouchCommands(*this);
    registerFrameCommands(*this);
    registerExpectCommands(*this);
}

void ScriptRunner::registerCommand(const std::string& name, Handler handler, Check check) {
    commands_[name] = Command{std::move(handler), std::move(check), -1};
}

void ScriptRunner::registerCommand(const ScriptSignature& signature, TypedHandler handler) {
    // A usage without a space, such as "background", makes find return npos, so the whole usage
    // becomes the name.
    const std::string name = signature.usage.substr(0, signature.usage.find(' '));
    const bool endsInText = !signature.kinds.empty() && signature.kinds.back() == ArgKind::Text;
    Command command;
    // The signature is captured by value because callers pass a temporary that is gone before the
    // check runs.
    command.check = [signature](const ScriptArgs& args) {
        std::vector<float> numbers;
        return checkArguments(signature, args, numbers);
    };
    // Checks the arguments a second time to get their numbers, as the check before playing keeps
    // only its message.
    command.handler = [signature, handler](Harness& harness, const ScriptArgs& args) {
        std::vector<float> numbers;
        const std::string error = checkArguments(signature, args, numbers);
        return error.empty() ? handler(harness, args, numbers) : error;
    };
    // For kinds {Word, Text} this is 1: one word is split off and the rest of the line is the
    // text. For {Text} alone it is 0.
    command.wordsBeforeText = endsInText ? static_cast<int>(signature.kinds.size()) - 1 : -1;
    commands_[name] = std::move(command);
}

bool ScriptRunner::parse(const std::string& scriptText, std::vector<Line>& lines,
                         ScriptFailure& failure) const {
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    // A text shorter than the mark compares as different, so an empty script is fine here.
    const bool marked = scriptText.compare(0, byteOrderMark.size(), byteOrderMark) == 0;
    std::istringstream in(marked ? scriptText.substr(byteOrderMark.size()) : scriptText);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string rest = withoutComment(raw);
        Line line;
        line.number = number;
        line.name = takeWord(rest);
        // Blank and comment-only lines are dropped but still counted, so the numbers match those
        // of an editor.
        if (line.name.empty()) continue;
        const auto fail = [&](const std::string& message) {
            failure = ScriptFailure{number, message, false, 0.0};
            return false;
        };
        const auto command = commands_.find(line.name);
        if (command == commands_.end()) return fail("unknown command " + quoted(line.name));
        const int leading = command->second.wordsBeforeText;
        // Without a text argument (-1) the loop takes words until none is left; otherwise it takes
        // at most the leading ones. With one leading word, 'hud  a  b' gives "hud" and leaves "a
        // b" with its inner spaces.
        for (int i = 0; leading < 0 || i < leading; ++i) {
            std::string word = takeWord(rest);
            if (word.empty()) break;
            line.args.push_back(std::move(word));
        }
        const std::string text = trimmed(rest);
        // A missing text adds no argument, so a signature's check then reports the wrong count.
        if (leading >= 0 && !text.empty()) {
            std::string unescaped;
            // Trimming came first, so a line break written as an escape at the end of the text
            // survives it.
            if (!unescapeScriptText(text, unescaped))
                return fail("bad escape in " + quoted(text) + " (write \\n, \\r, \\\\ or \\#)");
            line.args.push_back(std::move(unescaped));
        }
        const std::string message =
            command->second.check ? command->second.check(line.args) : std::string();
        if (!message.empty()) return fail(message);
        lines.push_back(std::move(line));
    }
    return true;
}

// Always answers false, so callers can return its result directly. The error text is built before
// the failure is moved away.
bool ScriptRunner::fail(ScriptFailure failure, std::string& error) {
    error = "line " + std::to_string(failure.line) + ": " + failure.message;
    failure_ = std::move(failure);
    return false;
}

bool ScriptRunner::check(const std::string& scriptText, std::string& error) {
    std::vector<Line> lines;
    ScriptFailure failure;
    // fail runs only when parse answers false. After a success failure_ keeps its old content, so
    // failure() has a meaning only after a false answer.
    return parse(scriptText, lines, failure) || fail(failure, error);
}

bool ScriptRunner::run(const std::string& scriptText, std::string& error) {
    return play(scriptText, true, error);
}

bool ScriptRunner::runPart(const std::string& scriptText, std::string& error) {
    return play(scriptText, false, error);
}

bool ScriptRunner::play(const std::string& scriptText, bool wholeScript, std::string& error) {
    std::vector<Line> lines;
    ScriptFailure failure;
    if (!parse(scriptText, lines, failure)) return fail(failure, error);
    // Comes after parsing, so a script refused by the checks leaves the chosen finger as it was.
    if (wholeScript) fingers_.choose(0);
    for (const Line& line : lines) {
        // Must be set before the handler runs, because press stores this number as the line of its
        // press.
        currentLine_ = line.number;
        const std::string message = commands_.at(line.name).handler(harness_, line.args);
        // Lines before the failing one have already played, and their effects on the harness stay.
        if (!message.empty())
            return fail(ScriptFailure{line.number, message, true, harness_.now()}, error);
    }
    int finger = 0;
    const int pressLine = wholeScript ? fingers_.lineOfFingerStillDown(harness_, finger) : 0;
    if (pressLine > 0) {
        const std::string message =
            "finger " + std::to_string(finger) + " is still down when the script ends (release it)";
        return fail(ScriptFailure{pressLine, message, true, harness_.now()}, error);
    }
    return true;
}

// A file that cannot be read sets only error; failure() is not updated, as no line was reached.
bool ScriptRunner::runFile(const std::string& path, std::string& error) {
    std::string text;
    return readScriptFile(path, text, error) && run(text, error);
}

std::string describeFailure(const std::string& file, const ScriptFailure& failure) {
    std::string text = file + ":" + std::to_string(failure.line) + ": " + failure.message;
    if (!failure.played) return text;
    char time[64];
    snprintf(time, sizeof time, " (at %.3f s of game time)", failure.gameSeconds);
    return text + time;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    struct stat info;
    // stat comes first because it leaves the reason in errno and tells folders apart, which
    // opening a stream does not do reliably.
    if (stat(path.c_str(), &info) != 0) {
        error = "cannot read the script " + quoted(path) + ": " + strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "the script " + quoted(path) + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    // Tests in and not content: streaming an empty file sets the fail state of content, yet an
    // empty script is readable and gives "".
    if (!in || in.bad()) {
        error = "cannot read the script " + quoted(path);
        return false;
    }
    // Assigned only on success, so a failed read leaves the caller's text unchanged.
    text = content.str();
    return true;
}

}  // namespace host
