#pragma once
// Stored key-value settings. Writes change memory; flush writes the whole store durably
// (temporary file "<file>.tmp-XXXXXX", fsync, rename), so a kill leaves the old file or the new
// one. A link at the path to a regular file is written through: the link stays.
// Opening never loses what it can read: a malformed line is skipped and logged, the good ones
// are kept. A damaged file (malformed lines, a key given twice with different values, or a
// value the game asks for as a type it can not be read as) is copied to a free name beside it
// ("<file>.bad", "<file>.bad.1", ...; the newest ten kept) before the first write replaces it.
// A file that can not be read or copied, a folder, a dangling link or anything but a regular
// file at the path is left alone: the store then lives in memory only. Each such trouble is
// logged once.
#include <map>
#include <set>
#include <string>

namespace lumen {

class UserSettings {
public:
    static UserSettings* getInstance();
    // Points the store at a file and loads it (the host sets a data folder per run); removes
    // the temporary files that a killed write left beside it, and nothing else.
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
    // Every key with its type and text, as a flush writes them.
    std::string getStoredText() const;

private:
    enum class Type : char { BOOL = 'b', INT = 'i', FLOAT = 'f', DOUBLE = 'd', STRING = 's' };
    struct Value {
        Type type = Type::STRING;
        std::string text;
        // The file's line it was read from; 0 once the game wrote it.
        int line = 0;
    };
    void set(const std::string& key, Type type, const std::string& text);
    // The value of a key, asked for as a type; a value read from the file that the type can not
    // read marks the file as damaged.
    const Value* find(const std::string& key, Type asked) const;
    // Where the writes go: the path, or the regular file a link there points to. False for a
    // link that must be left alone.
    bool locateFile();
    void removeLeftoverTemporaryFiles() const;
    // Reads the file into memory; false when it exists but must be left alone.
    bool load();
    void parse(const std::string& content);
    void keepEntry(const std::string& key, const Value& value);
    void reportIfUnwritable();
    // The damaged file, as read, under a free name beside it; 0 or the error.
    int keepDamagedFile();
    void removeOldDamagedCopies(const std::string& folder, const std::string& base) const;
    // Temporary file, fsync, rename, then the folder's fsync; logs only the first failure.
    bool writeDurably(const std::string& content);
    void reportWriteFailure(const std::string& target, int error);

    std::map<std::string, Value> values_;
    std::string path_;
    // The file written: path_, or the target of a link at path_.
    std::string file_;
    // The file as it is on the disk, for a copy of it once it counts as damaged.
    std::string onDisk_;
    // The file on the disk is damaged and not yet copied.
    mutable bool damaged_ = false;
    // Keys whose stored type was already reported as unreadable.
    mutable std::set<std::string> mistyped_;
    // What is at the path could not be read as a settings file, or a damaged one could not be
    // copied: it is never written over.
    bool leftAlone_ = false;
    bool failureReported_ = false;
    bool dirty_ = false;
    int holds_ = 0;
    bool heldFlush_ = false;
    int writesLeft_ = -1;
    unsigned flushes_ = 0;
};

}  // namespace lumen
