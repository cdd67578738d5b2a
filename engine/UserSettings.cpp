/*
 * Keeps typed key/value settings in memory and stores them in one text file that is replaced
 * whole. open() resolves a link, sweeps up leftover temporary files and parses the file; the
 * getters and setters then work on values_, and flush() writes them back through a temporary file
 * and a rename. Two flags steer the flush: leftAlone_ forbids touching a file that could not be
 * read, and damaged_ demands a copy of the old bytes before they are replaced. A failed flush
 * leaves the values usable in memory.
 */
#include "UserSettings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "Log.h"
#include "Trace.h"

namespace lumen {

namespace {
// File: one "key<TAB>type<TAB>value" line per entry; backslash, tab, newline and carriage
// return are escaped in keys and values so that any text survives.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, so multi-byte text passes through the default case unchanged. A tab
    // inside a key becomes a backslash and a t, which leaves the two raw tabs of a line as its
    // only separators.
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses escape(). A backslash at the very end or before an unknown letter fails, and out may
// then hold part of the text.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

// The whole text must be the number: a NUL or anything else after it makes it malformed.
bool parseInt(const std::string& text, int& value) {
    // strtol stops at once on empty text, which would pass the end check below as a 0.
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = strtol(text.c_str(), &end, 10);
    // The comparison with INT_MIN and INT_MAX matters where long is wider than int: 3000000000
    // fits a 64-bit long without setting errno.
    if (end != text.c_str() + text.size() || errno != 0 || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Makes no range check: "1e999" succeeds here as infinity, and inRange() tells it from a written
// one.
bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// Past this a double rounds to an infinite float.
const double kFloatLimit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);

// A number too large for its type is malformed; a written infinity is a value like any other.
bool inRange(char type, const std::string& text) {
    double value = 0;
    errno = 0;
    if (!parseDouble(text, value)) return false;
    // "1e999" and "inf" both arrive as infinity, but only the overflow sets ERANGE, which is why
    // errno is cleared first.
    if (std::isinf(value)) return errno != ERANGE;
    // "1e39" passes as a double and fails as a float.
    return type != 'f' || std::fabs(value) < kFloatLimit;
}

// The shortest text that reads back as the same value.
template <class T>
std::string shortestText(T value, int maxDigits) {
    char text[40];
    for (int digits = 6; digits <= maxDigits; ++digits) {
        snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Compared after narrowing to T: 0.1f prints as "0.1", which differs from it as a double
        // but equals it as a float. Nine digits are enough for a finite float and 17 for a double,
        // so the last round always matches for those.
        if (static_cast<T>(strtod(text, nullptr)) == value) break;
    }
    return text;
}

// The letters are those a UserSettings::Type gives when cast to char. The words go into the file,
// so they must agree with the table in typeFromWord() or stored lines would no longer load.
const char* typeWord(char type) {
    switch (type) {
        case 'b':
            return "bool";
        case 'i':
            return "int";
        case 'f':
            return "float";
        case 'd':
            return "double";
        default:
            return "string";
    }
}

// The two arrays are read by the same index, so a word and its letter must keep the same position.
bool typeFromWord(const std::string& word, char& type) {
    static const char* const kWords[] = {"bool", "int", "float", "double", "string"};
    static const char kTypes[] = {'b', 'i', 'f', 'd', 's'};
    for (int i = 0; i < 5; ++i) {
        if (word == kWords[i]) {
            type = kTypes[i];
            return true;
        }
    }
    return false;
}

// Applied to each line while loading, so a malformed number is reported with its line instead of
// turning into a default later. A bool must be exactly "true" or "false".
bool validText(char type, const std::string& text) {
    int i = 0;
    switch (type) {
        case 'b':
            return text == "true" || text == "false";
        case 'i':
            return parseInt(text, i);
        case 'f':
        case 'd':
            return inRange(type, text);
        default:
            return true;
    }
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated; after other errors errno tells the caller why.
bool writeAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// "save.txt" gives ".", "/save.txt" gives "/" and "data/save.txt" gives "data", so the result can
// be opened as a folder in each case.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Appends to data until the end of the file; on failure data may hold a part and errno the reason.
bool readAll(int fd, std::string& data) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary file of ours: "<name>.tmp-" and what mkstemp makes of its six X.
const char kTemporaryMark[] = ".tmp-";
constexpr size_t kTemporaryLetters = 6;

// Keeps the folder of the file, because rename() and link() work only within one file system.
std::string temporaryPattern(const std::string& file) {
    return file + kTemporaryMark + std::string(kTemporaryLetters, 'X');
}

bool isTemporaryName(const std::string& entry, const std::string& name) {
    const std::string prefix = name + kTemporaryMark;
    // The exact length keeps the sweep away from similar names: for "save", "save.tmp-a1B2c3"
    // matches and "save.tmp-backup1" does not.
    if (entry.size() != prefix.size() + kTemporaryLetters ||
        entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        if (!isalnum(static_cast<unsigned char>(entry[i]))) return false;
    }
    return true;
}

// The data in a synced temporary file beside the file; 0, or the error and nothing left.
int writeTemporary(const std::string& file, const std::string& data, std::string& temp) {
    temp = temporaryPattern(file);
    // mkstemp creates the file and writes the chosen letters over the X's in temp, which gives the
    // caller the real name.
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return errno;
    // The data must be on the disk before a rename or link gives it its final name, or a power cut
    // could leave that name on an empty file.
    const bool written = writeAll(fd, data) && fsync(fd) == 0;
    // Taken now, since close() and unlink() may change errno.
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    // close() can report a late write error; an earlier error takes precedence.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) unlink(temp.c_str());
    return error;
}

// Copies of damaged files: "<base>" is number 0, "<base>.N" number N; -1 for any other name.
constexpr int kKeptDamagedCopies = 10;

// For base "save.bad", "save.bad.12" gives 12, while "save.bad.012" and "save.bad.0" give -1.
// Refusing a leading zero means damagedCopyName() rebuilds exactly the name that was found, and at
// most nine digits fit any long.
long damagedCopyNumber(const std::string& entry, const std::string& base) {
    if (entry == base) return 0;
    const size_t digits = base.size() + 1;
    if (entry.size() <= digits || entry.size() > digits + 9 ||
        entry.compare(0, base.size(), base) != 0 || entry[base.size()] != '.' ||
        entry[digits] == '0')
        return -1;
    for (size_t i = digits; i < entry.size(); ++i) {
        if (!isdigit(static_cast<unsigned char>(entry[i]))) return -1;
    }
    return strtol(entry.c_str() + digits, nullptr, 10);
}

std::string damagedCopyName(const std::string& base, long number) {
    return number == 0 ? base : base + "." + std::to_string(number);
}

// lstat looks at the name itself, so a link to a regular file gives false and is left alone by the
// clean-ups.
bool isRegularFile(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The type a getter of this type reads: int and bool read each other, float and double too.
bool readsAs(char stored, char asked) {
    // Folds the types into three groups: bool with int, double with float, and string by itself.
    const auto group = [](char type) { return type == 'b' ? 'i' : type == 'd' ? 'f' : type; };
    return group(stored) == group(asked);
}

// The rename itself reaches the disk only with the folder.
void syncFolder(const std::string& folder) {
    // Failures here are ignored, since the new name is already in place for running programs.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// Only spaces count as blank; a line holding just a tab goes on to parseEntry() and is reported.
bool isBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A line as a log may show it: printable ASCII, everything else escaped, long lines cut.
std::string shown(const std::string& line) {
    // Counts bytes of the input. An escaped byte takes four characters, so the result can reach
    // 240 characters plus the dots.
    constexpr size_t kShownBytes = 60;
    std::string out;
    for (size_t i = 0; i < line.size() && i < kShownBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\' || c == '"') {
            // The quote is escaped because the message puts the line between quotes.
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (line.size() > kShownBytes) out += "...";
    return out;
}

// Takes exactly two raw tabs: "level", "int" and "7" between them give key level, type 'i' and
// text 7. An empty key is refused, an empty string value is not. On failure the outputs may be
// partly filled, and parse() drops them.
bool parseEntry(const std::string& line, std::string& key, char& type, std::string& text) {
    const size_t tab1 = line.find('\t');
    if (tab1 == std::string::npos) return false;
    const size_t tab2 = line.find('\t', tab1 + 1);
    return tab2 != std::string::npos && line.find('\t', tab2 + 1) == std::string::npos &&
           unescape(line.substr(0, tab1), key) && !key.empty() &&
           typeFromWord(line.substr(tab1 + 1, tab2 - tab1 - 1), type) &&
           unescape(line.substr(tab2 + 1), text) && validText(type, text);
}
}  // namespace

UserSettings* UserSettings::getInstance() {
    static UserSettings settings;
    return &settings;
}

// Starts over from a fresh object, so unflushed changes of the previous file are dropped. The link
// has to be resolved before the sweep, which looks beside the real file, and the write probe runs
// only if the file may be written at all.
void UserSettings::open(const std::string& filePath) {
    const std::string path = filePath;  // it may be our own path_, which the reset clears
    *this = UserSettings();
    // path_ is the name given by the caller and used in most messages; file_ is the one read and
    // replaced, and locateFile() may change it.
    path_ = path;
    file_ = path;
    if (path_.empty()) return;
    leftAlone_ = !locateFile();
    if (leftAlone_) return;
    removeLeftoverTemporaryFiles();
    leftAlone_ = !load();
    if (!leftAlone_) reportIfUnwritable();
}

// A link loop or a link to a folder is left to load(), which reports what it finds.
bool UserSettings::locateFile() {
    struct stat info;
    if (lstat(path_.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    // Unlike lstat, stat follows the link, so ENOENT here means that its target is missing.
    if (stat(path_.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return true;
        logMessage("settings: %s is a link to nothing; it is left as it is and nothing is stored",
                   path_.c_str());
        return false;
    }
    if (!S_ISREG(info.st_mode)) return true;
    // Renaming onto the link would replace the link and leave its target old, so file_ becomes the
    // target. realpath allocates the result, which is freed here.
    char* target = realpath(path_.c_str(), nullptr);
    if (!target) return true;
    file_ = target;
    free(target);
    return true;
}

void UserSettings::removeLeftoverTemporaryFiles() const {
    const std::string folder = folderOf(file_);
    const std::string name = nameOf(file_);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        if (!isTemporaryName(entry->d_name, name)) continue;
        const std::string leftover = folder + "/" + entry->d_name;
        // A folder or link that happens to have such a name stays.
        if (isRegularFile(leftover)) unlink(leftover.c_str());
    }
    closedir(dir);
}

// Returns whether a later flush may replace the file. A missing file gives true, since there is
// nothing to lose; one that exists but cannot be read gives false.
bool UserSettings::load() {
    struct stat info;
    if (stat(file_.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            logMessage("settings: no stored settings at %s, starting empty", path_.c_str());
            return true;
        }
        logMessage("settings: %s can not be read (%s); it is left as it is and nothing is stored",
                   path_.c_str(), strerror(errno));
        return false;
    }
    // Opening a pipe would wait for a writer, and a device is nobody's settings.
    if (!S_ISREG(info.st_mode)) {
        logMessage(
            "settings: %s is %s, not a settings file; it is left as it is and nothing is stored",
            path_.c_str(), S_ISDIR(info.st_mode) ? "a folder" : "not a regular file");
        return false;
    }
    // The path may have changed since stat(), so O_NONBLOCK keeps a pipe from blocking the open,
    // and the fstat below checks the file actually opened.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::string data;
    const bool read =
        fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, data);
    // Saved before close(), which may overwrite it.
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!read) {
        logMessage("settings: %s can not be read (%s); it is left as it is and nothing is stored",
                   path_.c_str(), strerror(error));
        return false;
    }
    // The exact bytes, bad lines included, from which keepDamagedFile() makes its copy.
    onDisk_ = data;
    parse(data);
    return true;
}

// Every good line counts; a bad one costs only itself.
void UserSettings::parse(const std::string& data) {
    size_t start = 0;
    int number = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        // A last line without a newline still counts; start then passes the end of data and the
        // loop stops.
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        start = end + 1;
        // Blank and malformed lines are counted too, so the number matches a text editor. It
        // starts at 1, which leaves 0 for values that did not come from the file.
        ++number;
        // Accepts files saved with CRLF. A carriage return belonging to a value is stored escaped,
        // so none is lost here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isBlank(line)) continue;
        std::string key, text;
        char type = 0;
        if (parseEntry(line, key, type, text)) {
            keepEntry(key, Value{static_cast<Type>(type), text, number});
            continue;
        }
        logMessage("settings: %s line %d is malformed and skipped: \"%s\"", path_.c_str(), number,
                   shown(line).c_str());
        damaged_ = true;
    }
}

// The last of a key's lines counts, as it always has; two that disagree make the file damaged.
void UserSettings::keepEntry(const std::string& key, const Value& value) {
    Value& kept = values_[key];
    // An identical repeat is harmless. Texts are compared, not numbers, so 0.5 and 0.50 disagree.
    if (kept.line != 0 && (kept.type != value.type || kept.text != value.text)) {
        logMessage("settings: %s line %d gives %s again with another value; the last one counts",
                   path_.c_str(), value.line, shown(key).c_str());
        damaged_ = true;
    }
    kept = value;
}

void UserSettings::reportIfUnwritable() {
    const std::string folder = folderOf(file_);
    struct stat info;
    std::string reason;
    if (stat(folder.c_str(), &info) != 0) {
        reason = std::string("its folder: ") + strerror(errno);
    } else if (!S_ISDIR(info.st_mode)) {
        reason = "its folder is a file";
    } else {
        // Creates and removes a real temporary file, the same step a flush begins with, rather
        // than judging by permission bits.
        std::string probe = temporaryPattern(file_);
        const int fd = mkstemp(&probe[0]);
        if (fd < 0) {
            reason = strerror(errno);
        } else {
            close(fd);
            unlink(probe.c_str());
        }
    }
    if (reason.empty()) return;
    logMessage("settings: %s can not be written (%s); progress is kept in memory only",
               path_.c_str(), reason.c_str());
    // Keeps the next failing flush from logging the same trouble again. Flushes are still
    // attempted, and one that succeeds clears the flag.
    failureReported_ = true;
}

// Returns the value even if its type does not fit; the getters check the type and fall back to
// their default. A mismatch in a value from the file marks the file damaged, so this const lookup
// can make the next flush keep a copy. The insert into mistyped_ limits the message to one per
// key.
const UserSettings::Value* UserSettings::find(const std::string& key, Type asked) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    const Value& value = it->second;
    const char stored = static_cast<char>(value.type);
    if (value.line != 0 && !readsAs(stored, static_cast<char>(asked)) &&
        mistyped_.insert(key).second) {
        logMessage(
            "settings: %s line %d holds %s as %s, which is read as %s; the file counts as "
            "damaged",
            path_.c_str(), value.line, shown(key).c_str(), typeWord(stored),
            typeWord(static_cast<char>(asked)));
        damaged_ = true;
    }
    return &value;
}

// A value read from the file that the new one's type could not read is damage, not an update.
void UserSettings::set(const std::string& key, Type type, const std::string& text) {
    // Called for its check alone, and before the assignment, which replaces the old type and line
    // number.
    find(key, type);
    values_[key] = Value{type, text};
    dirty_ = true;
    Trace::emit("setting", key + "=" + text);
}

bool UserSettings::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = find(key, Type::BOOL);
    int number = 0;
    if (!value) return defaultValue;
    if (value->type == Type::BOOL) return value->text == "true";
    // A stored int of 2 reads as true, and 0 as false.
    if (value->type == Type::INT && parseInt(value->text, number)) return number != 0;
    return defaultValue;
}

int UserSettings::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = find(key, Type::INT);
    int number = 0;
    if (!value) return defaultValue;
    if (value->type == Type::INT && parseInt(value->text, number)) return number;
    if (value->type == Type::BOOL) return value->text == "true" ? 1 : 0;
    return defaultValue;
}

float UserSettings::getFloatForKey(const std::string& key, float defaultValue) const {
    // Narrows in the same way shortestText() tested, so a finite float that was set comes back
    // unchanged.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

// Floats and doubles share this path. A stored int is not converted and yields the default.
double UserSettings::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* value = find(key, Type::DOUBLE);
    double number = 0;
    if (value && (value->type == Type::FLOAT || value->type == Type::DOUBLE) &&
        parseDouble(value->text, number))
        return number;
    return defaultValue;
}

std::string UserSettings::getStringForKey(const std::string& key,
                                          const std::string& defaultValue) const {
    const Value* value = find(key, Type::STRING);
    // Numbers and bools are not turned into text; they give the default.
    if (value && value->type == Type::STRING) return value->text;
    return defaultValue;
}

void UserSettings::setBoolForKey(const std::string& key, bool value) {
    set(key, Type::BOOL, value ? "true" : "false");
}

void UserSettings::setIntegerForKey(const std::string& key, int value) {
    set(key, Type::INT, std::to_string(value));
}

void UserSettings::setFloatForKey(const std::string& key, float value) {
    set(key, Type::FLOAT, shortestText(value, 9));
}

void UserSettings::setDoubleForKey(const std::string& key, double value) {
    set(key, Type::DOUBLE, shortestText(value, 17));
}

void UserSettings::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Type::STRING, value);
}

void UserSettings::deleteKey(const std::string& key) {
    // A key that was not there changes nothing, so dirty_ stays as it was.
    if (values_.erase(key) != 0) dirty_ = true;
}

// Bypasses find(), so looking at the text never marks the file damaged. A missing key and an empty
// string look the same.
std::string UserSettings::getRaw(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? "" : it->second.text;
}

// Returns true only when the file was written. Each check that refuses comes before the first
// write, and the copy of a damaged file comes before its replacement, because the new text no
// longer contains the bad lines.
bool UserSettings::flush() {
    if (holds_ > 0) {
        // Remembered for releaseFlushes(); false here means not written yet.
        heldFlush_ = true;
        return false;
    }
    if (path_.empty()) {
        if (!failureReported_) logMessage("settings: no settings file to flush to");
        failureReported_ = true;
        return false;
    }
    // At 0 writesLeft_ refuses, a positive count goes down with each successful flush, and a
    // negative one sets no limit.
    if (leftAlone_ || writesLeft_ == 0) return false;
    if (damaged_) {
        const int error = keepDamagedFile();
        if (error != 0) {
            if (!failureReported_)
                logMessage(
                    "settings: %s is damaged and no copy of it can be made (%s); it is left as "
                    "it is and progress is kept in memory only",
                    path_.c_str(), strerror(error));
            // From here on flushes return false, so the damaged file keeps its content until
            // open() starts over.
            leftAlone_ = true;
            failureReported_ = true;
            return false;
        }
        damaged_ = false;
    }
    const std::string text = getStoredText();
    if (!writeDurably(text)) return false;
    // Follows the file, since a mistyped value may be noticed after this flush and the copy must
    // then hold what is on disk.
    onDisk_ = text;
    if (writesLeft_ > 0) --writesLeft_;
    failureReported_ = false;
    dirty_ = false;
    ++flushes_;
    return true;
}

// Holds nest: each call needs its own releaseFlushes().
void UserSettings::holdFlushes() { ++holds_; }

bool UserSettings::releaseFlushes() {
    if (holds_ > 0) --holds_;
    // Also true when no flush was asked for. After two holds and three flushes, the first release
    // returns true here and the second writes once and returns that result.
    if (holds_ > 0 || !heldFlush_) return true;
    heldFlush_ = false;
    return flush();
}

// The copy takes the number after the highest in use and never replaces anything: a name that
// is taken by then is skipped.
int UserSettings::keepDamagedFile() {
    const std::string folder = folderOf(file_);
    const std::string base = nameOf(file_) + ".bad";
    // One below the first number, so without earlier copies the increment gives 0, the plain base
    // name. With ".bad" and ".bad.3" present the next is ".bad.4".
    long number = -1;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            number = std::max(number, damagedCopyNumber(entry->d_name, base));
        closedir(dir);
    }
    std::string temp;
    int error = writeTemporary(file_, onDisk_, temp);
    if (error != 0) return error;
    std::string copy;
    for (int tries = 0; tries < 100; ++tries) {
        copy = folder + "/" + damagedCopyName(base, ++number);
        // link() fails with EEXIST on a taken name, where rename() would replace the file.
        if (link(temp.c_str(), copy.c_str()) == 0) break;
        error = errno;
        copy.clear();
        // Another number helps only against a taken name; other errors end the search.
        if (error != EEXIST) break;
    }
    // Removes just the temporary name; a copy that was linked keeps the data.
    unlink(temp.c_str());
    if (copy.empty()) return error != 0 ? error : EIO;
    syncFolder(folder);
    logMessage("settings: %s was damaged; the file as it was is kept as %s", path_.c_str(),
               copy.c_str());
    removeOldDamagedCopies(folder, base);
    return 0;
}

void UserSettings::removeOldDamagedCopies(const std::string& folder,
                                          const std::string& base) const {
    std::vector<long> numbers;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const long number = damagedCopyNumber(entry->d_name, base);
            // Links and folders with a matching name are neither counted nor removed.
            if (number >= 0 && isRegularFile(folder + "/" + entry->d_name))
                numbers.push_back(number);
        }
        closedir(dir);
    }
    if (numbers.size() <= kKeptDamagedCopies) return;
    std::sort(numbers.begin(), numbers.end());
    // After sorting, the oldest numbers come first and the ten highest are cut off: of 0 to 11,
    // the two left to delete are 0 and 1.
    numbers.resize(numbers.size() - kKeptDamagedCopies);
    for (const long number : numbers)
        unlink((folder + "/" + damagedCopyName(base, number)).c_str());
}

std::string UserSettings::getStoredText() const {
    std::ostringstream text;
    // Texts go out as they were read or set, so a float given as 0.50 in the file is written back
    // as 0.50.
    for (const auto& [key, value] : values_)
        text << escape(key) << '\t' << typeWord(static_cast<char>(value.type)) << '\t'
             << escape(value.text) << '\n';
    return text.str();
}

// A kill at any point leaves either the old file or the new one, never half of one; the
// temporary file sits beside the file, where the next open sweeps it away.
bool UserSettings::writeDurably(const std::string& data) {
    std::string temp;
    const int error = writeTemporary(file_, data, temp);
    if (error != 0) {
        reportWriteFailure(file_, error);
        return false;
    }
    // The temporary file is already synced and in the same folder, so this single step switches
    // from old to new.
    if (rename(temp.c_str(), file_.c_str()) != 0) {
        // Reported before unlink(), which may change errno.
        reportWriteFailure(file_, errno);
        unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(file_));
    return true;
}

void UserSettings::reportWriteFailure(const std::string& target, int error) {
    // One message covers a run of failures; the next successful flush allows another.
    if (failureReported_) return;
    logMessage("settings: cannot write %s: %s", target.c_str(), strerror(error));
    failureReported_ = true;
}

}  // namespace lumen
