#pragma once
// Stored key-value settings. Writes change memory; flush writes the whole store durably
// (temporary file, fsync, rename), so a kill leaves the old file or the new one.
// Opening never loses what it can read: a malformed line is skipped and logged, the good ones
// are kept, and the file as it was is saved beside the store ("<file>.bad") before the first
// write replaces it. A file that can not be read, a folder or anything but a regular file at
// the path is left alone: the store then lives in memory only. Each such trouble is logged once.
#include <map>
#include <string>

namespace lumen {

class UserSettings {
public:
    static UserSettings* getInstance();
    // Points the store at a file and loads it (the host sets a data folder per run); removes
    // temporary files that a killed write left beside it.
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
    // Returns whether the store reached the disk (false while flushes are held).
    bool flush();

    // Flushes asked for between a hold and its release reach the disk as one write at the
    // release, so writes that belong together are never stored in part. Holds nest.
    void holdFlushes();
    // Returns whether the held write reached the disk (true when none was asked for).
    bool releaseFlushes();

    // Fault seam for tests: after this many more writes reach the disk nothing further does, as
    // if the program had been killed there; negative: no limit. Opening lifts the limit.
    void setWriteLimit(int writes) { writesLeft_ = writes; }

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
    void removeLeftoverTemporaryFiles() const;
    // Reads the file into memory; false when it exists but must be left alone.
    bool load();
    void parse(const std::string& content);
    void reportIfUnwritable();
    bool keepDamagedFile();
    // Temporary file, fsync, rename, then the folder's fsync; logs only the first failure.
    bool writeDurably(const std::string& target, const std::string& content);
    void reportWriteFailure(const std::string& target, int error);
    std::string content() const;

    std::map<std::string, Value> values_;
    std::string path_;
    // The file as read when it had malformed lines, until it is saved beside the store.
    std::string damaged_;
    // What is at the path could not be read as a settings file: it is never written over.
    bool leftAlone_ = false;
    bool failureReported_ = false;
    bool dirty_ = false;
    int holds_ = 0;
    bool heldFlush_ = false;
    int writesLeft_ = -1;
    unsigned flushes_ = 0;
};

}  // namespace lumen
