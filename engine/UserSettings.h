#pragma once
// Stored key-value settings. Writes change memory; flush writes the whole store durably
// (temporary file, fsync, rename). A missing or corrupt file gives an empty store and one log
// line.
#include <map>
#include <string>

namespace lumen {

class UserSettings {
public:
    static UserSettings* getInstance();
    // Points the store at a file and loads it (the host sets a data folder per run).
    void open(const std::string& filePath);
    const std::string& getFilePath() const { return path_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key);
    // Returns whether the store reached the disk.
    bool flush();

    // --- what the host saw ---
    // Whether every write so far has been flushed.
    bool isFlushed() const { return !dirty_; }
    unsigned getFlushCount() const { return flushes_; }
    // The raw stored text of a key ("" when absent).
    std::string getRaw(const std::string& key) const;

private:
    enum class Type : char { BOOL = 'b', INT = 'i', FLOAT = 'f', DOUBLE = 'd', STRING = 's' };
    struct Value {
        Type type = Type::STRING;
        std::string text;
    };
    void set(const std::string& key, Type type, const std::string& text);
    const Value* find(const std::string& key) const;
    bool load();
    std::map<std::string, Value> values_;
    std::string path_;
    bool dirty_ = false;
    unsigned flushes_ = 0;
};

}  // namespace lumen
