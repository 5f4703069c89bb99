#pragma once

#include "engine/base/PropertyValue.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

namespace detail {
struct StoreConnection;
}

// The persistent key-value store: settings, records, statistics and achievements, kept
// in an SQLite database file (by default "store.db" in the user's data folder that
// SDL_GetPrefPath names; `--store PATH` gives another).
//
// Values are typed by what was written: a bool or an int is stored as an SQLite integer,
// a float or a double as a real, a string as text. Reading a key as another type
// converts the way PropertyValue does: text is read with the C library's decimal
// conversion (a counter stored as text that holds no number reads as 0), a number reads
// as its decimal text, any number other than 0 reads as true. The default passed to a
// getter is returned only when the key is absent.
//
// Every setter is one transaction, committed with synchronous=FULL before it returns: a
// record is on disk the moment it is stored. The journal is a write-ahead log, so a write
// costs one flush to disk instead of the three of a rollback journal; it happens on the
// main thread, in the middle of a game.
//
// The store never stops the game. A file that is not a database, belongs to another
// program, has another layout or fails SQLite's integrity check is renamed to
// "<file>.corrupt-<n>" (the old data stays there for whoever wants it) and a fresh store
// is started; a file that is read-only or locked by another program is left alone and its
// contents read into memory; when no file can be used, or a write fails, the session goes
// on in memory. Each of these prints one line on stderr.
//
// Keys are any text; they and the values reach SQLite only as bound parameters.
// Main thread only.
class Store {
public:
    // The process-wide store, opened at defaultPath() on first use unless open() chose
    // another file before.
    static Store& getInstance();
    // Makes the process-wide store use this file (":memory:" for none). Meant for launch;
    // references from getInstance() stay valid, the store just switches files.
    static Store& open(const std::string& path);
    // The default database file, or "" when the platform has no user data folder.
    static std::string defaultPath();

    // A store on this file; ":memory:" or "" keeps everything in memory.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    // The stored value as SQLite holds it (Int, Double or String), null when absent.
    PropertyValue getValueForKey(const std::string& key) const;

    // Each returns true when the value is durably stored in the file (false when it is
    // kept in memory only, after a failure).
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Every key held, in byte order of the keys (a replay takes the store along with it).
    std::vector<std::string> keys() const;
    bool deleteKey(const std::string& key);

    // The file asked for.
    const std::string& getPath() const { return path_; }
    // False once the store fell back to memory (or was asked for memory).
    bool isPersistent() const { return persistent_; }
    // Where a damaged file was moved to when this store opened, or "".
    const std::string& getSetAsidePath() const { return setAside_; }
    // How the connection writes, as SQLite reports it: the synchronous level (2 is FULL)
    // and the journal mode ("wal", or "memory" for a store in memory); -1 and "" without one.
    int synchronousLevel() const;
    std::string journalMode() const;

private:
    static std::unique_ptr<Store>& instanceSlot();
    void openPath(const std::string& path);
    // Replaces the connection by an in-memory database, copied from `copyFrom` when given.
    void fallBackToMemory(sqlite3* copyFrom, const std::string& why);
    // Runs an upsert (value given) or a delete, moving to memory when the file fails.
    bool write(const std::string& key, const PropertyValue* value);

    std::string path_;
    std::string setAside_;
    bool persistent_ = false;
    std::unique_ptr<detail::StoreConnection> conn_;
};

} // namespace engine
