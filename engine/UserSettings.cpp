#include "UserSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = strtod(text.c_str(), &end);
    return *end == '\0';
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
    double d = 0;
    switch (type) {
        case 'b':
            return text == "true" || text == "false";
        case 'i':
            return parseInt(text, i);
        case 'f':
        case 'd':
            return parseDouble(text, d);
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
}  // namespace

UserSettings* UserSettings::getInstance() {
    static UserSettings settings;
    return &settings;
}

void UserSettings::open(const std::string& filePath) {
    path_ = filePath;
    values_.clear();
    dirty_ = false;
    flushes_ = 0;
    if (!path_.empty() && !load()) values_.clear();
}

bool UserSettings::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        log("settings: no stored settings at %s, starting empty", path_.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::string key, text;
        char type = 0;
        const bool ok = tab2 != std::string::npos &&
                        line.find('\t', tab2 + 1) == std::string::npos &&
                        unescape(line.substr(0, tab1), key) && !key.empty() &&
                        typeFromWord(line.substr(tab1 + 1, tab2 - tab1 - 1), type) &&
                        unescape(line.substr(tab2 + 1), text) && validText(type, text);
        if (!ok) {
            log("settings: %s is corrupt at line %d, starting empty", path_.c_str(), number);
            return false;
        }
        values_[key] = Value{static_cast<Type>(type), text};
    }
    return true;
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

// A crash at any point leaves either the old file or the new one, never half of one.
bool UserSettings::flush() {
    if (path_.empty()) {
        log("settings: no settings file to flush to");
        return false;
    }
    std::ostringstream content;
    for (const auto& [key, value] : values_)
        content << escape(key) << '\t' << typeWord(static_cast<char>(value.type)) << '\t'
                << escape(value.text) << '\n';

    std::string temp = path_ + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        log("settings: cannot create a temporary file beside %s: %s", path_.c_str(),
            strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, content.str()) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), path_.c_str()) != 0) {
        log("settings: cannot write %s: %s", path_.c_str(), strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    dirty_ = false;
    ++flushes_;
    return true;
}

}  // namespace lumen
