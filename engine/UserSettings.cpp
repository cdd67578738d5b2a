#include "UserSettings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Log.h"
#include "Trace.h"

namespace lumen {

namespace {
// File: one "key<TAB>type<TAB>value" line per entry; backslash, tab, newline and carriage
// return are escaped in keys and values so that any text survives.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno != 0 || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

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
    if (std::isinf(value)) return errno != ERANGE;
    return type != 'f' || std::fabs(value) < kFloatLimit;
}

// The shortest text that reads back as the same value.
template <class T>
std::string shortestText(T value, int maxDigits) {
    char text[40];
    for (int digits = 6; digits <= maxDigits; ++digits) {
        snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(strtod(text, nullptr)) == value) break;
    }
    return text;
}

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

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

// What mkstemp makes of "<name>.XXXXXX".
bool isTemporaryName(const std::string& entry, const std::string& name) {
    if (entry.size() != name.size() + 7 || entry.compare(0, name.size(), name) != 0 ||
        entry[name.size()] != '.')
        return false;
    for (size_t i = name.size() + 1; i < entry.size(); ++i) {
        if (!isalnum(static_cast<unsigned char>(entry[i]))) return false;
    }
    return true;
}

// The rename itself reaches the disk only with the folder.
void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

bool isBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A line as a log may show it: printable ASCII, everything else escaped, long lines cut.
std::string shown(const std::string& line) {
    constexpr size_t kShownBytes = 60;
    std::string out;
    for (size_t i = 0; i < line.size() && i < kShownBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\\' || c == '"') {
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

void UserSettings::open(const std::string& filePath) {
    const std::string path = filePath;  // it may be our own path_, which the reset clears
    *this = UserSettings();
    path_ = path;
    if (path_.empty()) return;
    removeLeftoverTemporaryFiles();
    leftAlone_ = !load();
    if (!leftAlone_) reportIfUnwritable();
}

void UserSettings::removeLeftoverTemporaryFiles() const {
    const std::string folder = folderOf(path_);
    const std::string name = nameOf(path_);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        if (!isTemporaryName(entry->d_name, name)) continue;
        const std::string leftover = folder + "/" + entry->d_name;
        struct stat info;
        if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(leftover.c_str());
    }
    closedir(dir);
}

bool UserSettings::load() {
    struct stat info;
    if (stat(path_.c_str(), &info) != 0) {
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
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::string data;
    const bool read =
        fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, data);
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!read) {
        logMessage("settings: %s can not be read (%s); it is left as it is and nothing is stored",
                   path_.c_str(), strerror(error));
        return false;
    }
    parse(data);
    return true;
}

// Every good line counts; a bad one costs only itself.
void UserSettings::parse(const std::string& data) {
    size_t start = 0;
    int number = 0;
    bool skipped = false;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isBlank(line)) continue;
        std::string key, text;
        char type = 0;
        if (parseEntry(line, key, type, text)) {
            values_[key] = Value{static_cast<Type>(type), text};
            continue;
        }
        logMessage("settings: %s line %d is malformed and skipped: \"%s\"", path_.c_str(), number,
                   shown(line).c_str());
        skipped = true;
    }
    if (skipped) damaged_ = data;
}

void UserSettings::reportIfUnwritable() {
    const std::string folder = folderOf(path_);
    struct stat info;
    std::string reason;
    if (stat(folder.c_str(), &info) != 0) {
        reason = std::string("its folder: ") + strerror(errno);
    } else if (!S_ISDIR(info.st_mode)) {
        reason = "its folder is a file";
    } else {
        std::string probe = path_ + ".XXXXXX";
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
    failureReported_ = true;
}

const UserSettings::Value* UserSettings::find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserSettings::set(const std::string& key, Type type, const std::string& text) {
    values_[key] = Value{type, text};
    dirty_ = true;
    Trace::emit("setting", key + "=" + text);
}

bool UserSettings::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = find(key);
    int number = 0;
    if (!value) return defaultValue;
    if (value->type == Type::BOOL) return value->text == "true";
    if (value->type == Type::INT && parseInt(value->text, number)) return number != 0;
    return defaultValue;
}

int UserSettings::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = find(key);
    int number = 0;
    if (!value) return defaultValue;
    if (value->type == Type::INT && parseInt(value->text, number)) return number;
    if (value->type == Type::BOOL) return value->text == "true" ? 1 : 0;
    return defaultValue;
}

float UserSettings::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserSettings::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* value = find(key);
    double number = 0;
    if (value && (value->type == Type::FLOAT || value->type == Type::DOUBLE) &&
        parseDouble(value->text, number))
        return number;
    return defaultValue;
}

std::string UserSettings::getStringForKey(const std::string& key,
                                          const std::string& defaultValue) const {
    const Value* value = find(key);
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
    if (values_.erase(key) != 0) dirty_ = true;
}

std::string UserSettings::getRaw(const std::string& key) const {
    const Value* value = find(key);
    return value ? value->text : "";
}

bool UserSettings::flush() {
    if (holds_ > 0) {
        heldFlush_ = true;
        return false;
    }
    if (path_.empty()) {
        if (!failureReported_) logMessage("settings: no settings file to flush to");
        failureReported_ = true;
        return false;
    }
    if (leftAlone_ || writesLeft_ == 0) return false;
    if (!damaged_.empty()) keepDamagedFile();
    if (!writeDurably(path_, content())) return false;
    if (writesLeft_ > 0) --writesLeft_;
    damaged_.clear();
    failureReported_ = false;
    dirty_ = false;
    ++flushes_;
    return true;
}

void UserSettings::holdFlushes() { ++holds_; }

bool UserSettings::releaseFlushes() {
    if (holds_ > 0) --holds_;
    if (holds_ > 0 || !heldFlush_) return true;
    heldFlush_ = false;
    return flush();
}

bool UserSettings::keepDamagedFile() {
    const std::string bad = path_ + ".bad";
    if (!writeDurably(bad, damaged_)) return false;
    logMessage("settings: %s had malformed lines; the file as it was is kept as %s", path_.c_str(),
               bad.c_str());
    return true;
}

std::string UserSettings::content() const {
    std::ostringstream text;
    for (const auto& [key, value] : values_)
        text << escape(key) << '\t' << typeWord(static_cast<char>(value.type)) << '\t'
             << escape(value.text) << '\n';
    return text.str();
}

// A kill at any point leaves either the old file or the new one, never half of one; the
// temporary file sits beside the store, where the next open sweeps it away.
bool UserSettings::writeDurably(const std::string& target, const std::string& data) {
    std::string temp = path_ + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        reportWriteFailure(target, errno);
        return false;
    }
    bool done = writeAll(fd, data) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && rename(temp.c_str(), target.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        unlink(temp.c_str());
        reportWriteFailure(target, error);
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

void UserSettings::reportWriteFailure(const std::string& target, int error) {
    if (failureReported_) return;
    logMessage("settings: cannot write %s: %s", target.c_str(), strerror(error));
    failureReported_ = true;
}

}  // namespace lumen
