#include "engine/io/Store.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/ProgramIdentity.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

// "WXMR": marks a database as ours, so another program's file is never taken for a store.
constexpr int APPLICATION_ID = 0x57584d52;
// A file with another version is not migrated: openChecked reports it as Damaged and openPath sets
// it aside.
constexpr int SCHEMA_VERSION = 1;
// Another instance of the game may hold a write lock for a moment.
constexpr int BUSY_TIMEOUT_MS = 2000;

// One transaction, so a file gets the table and both header numbers together or none of them. The
// value column has no declared type, so SQLite keeps integers, floats and text as they were bound,
// and getValueForKey relies on that.
const char* const CREATE_SCHEMA = "BEGIN;"
                                  "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                  "PRAGMA application_id = 1465404754;"
                                  "PRAGMA user_version = 1;"
                                  "COMMIT;";
static_assert(APPLICATION_ID == 1465404754 && SCHEMA_VERSION == 1, "CREATE_SCHEMA spells both out");

// One line on stderr, whatever SQLite's messages hold.
void say(std::string line)
{
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    diagnostic("%s", line.c_str());
}

// SQLite lists every fault it finds, one per line, after a heading; the first fault is
// enough to say why.
std::string firstFault(const std::string& report)
{
    size_t start = 0;
    // Takes the first non-empty line that does not start with "***". For "*** in database main
    // ***", newline, "row 3 missing", the first line ends at 24, start moves to 25 and "row 3
    // missing" is returned. If nothing qualifies, the whole report is.
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (report.compare(start, 3, "***") != 0 && end > start) return report.substr(start, end - start);
        start = end + 1;
    }
    return report;
}

// SQLite itself would take an empty path to mean a temporary database; here it means memory, which
// is what defaultPath leads to when there is no user folder.
bool isMemoryPath(const std::string& path)
{
    return path.empty() || path == ":memory:";
}

// Locked and ReadOnly come with an open connection whose contents can be copied. Damaged and
// CannotOpen come without one, and make openPath set the file aside if it exists.
enum class OpenStatus { Ok, Damaged, Locked, ReadOnly, CannotOpen };

// Extended result codes keep the basic code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
// & 0xff is 5, SQLITE_BUSY. Without the mask such variants would miss the comparisons below.
int primary(int rc)
{
    return rc & 0xff;
}

bool damagedCode(int rc)
{
    return primary(rc) == SQLITE_NOTADB || primary(rc) == SQLITE_CORRUPT;
}

bool busyCode(int rc)
{
    return primary(rc) == SQLITE_BUSY || primary(rc) == SQLITE_LOCKED;
}

} // namespace

namespace detail {

// An open database and its prepared statements, finalised before the database closes.
struct StoreConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    StoreConnection() = default;
    // The destructor closes the handles, so a copy would close them twice.
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;
    ~StoreConnection()
    {
        // Finalising a null statement does nothing, so a connection that failed halfway through
        // prepare() is cleaned up too. sqlite3_close would refuse to close while a statement is
        // still alive.
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        sqlite3_close(db);
    }

    // Copied into a string at once, as SQLite may overwrite its message on the next call. A null
    // db means that not even the handle could be allocated.
    std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Doubles as a layout check: SQLite compiles against the real schema, so a missing kv table or
    // column fails here. It stops at the first error and returns that code.
    int prepare()
    {
        int rc = sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &get, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &put,
                                    nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr);
        return rc;
    }

    // Runs a statement that yields one integer or text row; returns the SQLite code.
    int queryOne(const char* sql, std::string* text, int* number)
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                if (text) {
                    // The pointer belongs to the statement and dies with it, so the text is copied
                    // before the finalize below.
                    const unsigned char* t = sqlite3_column_text(stmt, 0);
                    *text = t ? reinterpret_cast<const char*>(t) : "";
                }
                if (number) *number = sqlite3_column_int(stmt, 0);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                // No row is a success that leaves the outputs untouched, so callers set them
                // beforehand.
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    // Binds the key (and the value, for an upsert) and runs a write; true when it committed.
    bool run(sqlite3_stmt* stmt, const std::string& key, const PropertyValue* value)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
        // caller's buffer.
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        std::string text;
        if (value) {
            // The setters pass Int, Double or String. A value of another type would be stored as
            // its text and lose its numeric form.
            switch (value->getType()) {
            case PropertyValue::Type::Int:
                sqlite3_bind_int(stmt, 2, value->asInt());
                break;
            case PropertyValue::Type::Double:
                sqlite3_bind_double(stmt, 2, value->asDouble());
                break;
            default:
                text = value->asString();
                sqlite3_bind_text(stmt, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        int rc = sqlite3_step(stmt);
        // A stepped statement takes no new bindings until it is reset, and reset keeps the old
        // ones, hence the separate clear. The outcome is already in rc.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // Outside an explicit transaction, a write that reaches SQLITE_DONE has been committed.
        // Deleting an absent key also ends this way and counts as success.
        return rc == SQLITE_DONE;
    }
};

} // namespace detail

namespace {

using Connection = detail::StoreConnection;

// Opens `path` and checks it is one of our stores, creating the layout in an empty file.
// `why` says what is wrong when the status is not Ok. A read-only or locked file comes
// back open in `out`, so that its contents can still be read.
OpenStatus openChecked(const std::string& path, std::unique_ptr<Connection>& out, std::string& why);

} // namespace

// The one place that holds the shared store, created on first use, so getInstance and open work on
// the same object.
std::unique_ptr<Store>& Store::instanceSlot()
{
    static std::unique_ptr<Store> instance;
    return instance;
}

Store& Store::getInstance()
{
    auto& instance = instanceSlot();
    if (!instance) {
        std::string where = defaultPath();
        if (where.empty())
            say("no user data folder (" + std::string(SDL_GetError()) + "); the store lives in memory");
        instance = std::make_unique<Store>(where);
    }
    return *instance;
}

// An existing store is reopened in place rather than replaced, so references handed out earlier
// stay valid.
Store& Store::open(const std::string& path)
{
    auto& instance = instanceSlot();
    if (instance)
        instance->openPath(path);
    else
        instance = std::make_unique<Store>(path);
    return *instance;
}

std::string Store::defaultPath()
{
    const ProgramIdentity& identity = programIdentity();
    if (identity.displayName.empty()) return "";
    char* dir = SDL_GetPrefPath(identity.organisation.c_str(), identity.displayName.c_str());
    if (!dir) return "";
    std::string path = std::string(dir) + "store.db";
    SDL_free(dir);
    return path;
}

Store::Store(const std::string& path)
{
    openPath(path);
}

// Defined here because destroying conn_ needs the complete StoreConnection type.
Store::~Store() = default;

void Store::openPath(const std::string& path)
{
    conn_.reset();
    path_ = path;
    setAside_.clear();
    persistent_ = false;
    if (isMemoryPath(path)) {
        fallBackToMemory(nullptr, "");
        return;
    }

    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    std::string why;
    OpenStatus status = openChecked(path, conn_, why);
    if (status == OpenStatus::Ok) {
        persistent_ = true;
        return;
    }

    bool present = fs::exists(fs::symlink_status(path, ec));
    // An empty file holds nothing worth setting aside: one this launch made (a full disk
    // lets SQLite create the file but not its first page) is removed again, one that was
    // there is left as it is.
    const bool empty =
        present && fs::is_regular_file(fs::symlink_status(path, ec)) && fs::file_size(path, ec) == 0 && !ec;
    if (empty && status != OpenStatus::ReadOnly && status != OpenStatus::Locked) {
        conn_.reset();
        if (!existed) {
            fs::remove(path, ec);
            for (const char* companion : {"-wal", "-shm", "-journal"}) {
                if (fs::is_regular_file(path + companion, ec) && fs::file_size(path + companion, ec) == 0)
                    fs::remove(path + companion, ec);
            }
            present = false;
        } else {
            fallBackToMemory(nullptr, "store " + path + " is empty and cannot be set up (" + why +
                                          "); changes of this session will not be kept");
            return;
        }
    }
    if (status == OpenStatus::ReadOnly || status == OpenStatus::Locked) {
        std::unique_ptr<Connection> readable = std::move(conn_);
        fallBackToMemory(readable ? readable->db : nullptr,
                         "store " + path + " " + why + "; changes of this session will not be kept");
        return;
    }
    if (!present) {
        conn_.reset();
        fallBackToMemory(nullptr, "cannot create the store " + path + " (" + why +
                                      "); changes of this session will not be kept");
        return;
    }

    // Damaged, or there but not openable: keep it under a new name, never delete it.
    conn_.reset();
    std::string aside;
    for (int n = 1; n < 1000 && aside.empty(); ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) aside = candidate;
    }
    bool moved = false;
    if (!aside.empty()) {
        ec.clear();
        fs::rename(path, aside, ec);
        moved = !ec;
    }
    if (!moved) {
        fallBackToMemory(nullptr, "store " + path + " is unusable (" + why + ") and cannot be set aside (" +
                                      (aside.empty() ? "too many old copies" : ec.message()) +
                                      "); changes of this session will not be kept");
        return;
    }
    // A log or journal left beside the damaged file belongs with it.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(fs::symlink_status(path + companion, ec)))
            fs::rename(path + companion, aside + companion, ec);
    }
    setAside_ = aside;

    std::string freshWhy;
    if (openChecked(path, conn_, freshWhy) == OpenStatus::Ok) {
        persistent_ = true;
        say("store " + path + " was unusable (" + why + "); kept it as " + aside +
            " and started a fresh one");
        return;
    }
    conn_.reset();
    fallBackToMemory(nullptr, "store " + path + " was unusable (" + why + "), kept it as " + aside +
                                  ", and a fresh one cannot be created (" + freshWhy +
                                  "); changes of this session will not be kept");
}

// Puts an in-memory database into conn_, filled from copyFrom if that is given and can be read.
// copyFrom stays the caller's and must be open throughout. If memory fails too, conn_ ends up
// null; getters then return their defaults and writes return false.
void Store::fallBackToMemory(sqlite3* copyFrom, const std::string& why)
{
    if (!why.empty()) say(why);
    persistent_ = false;
    // Built in a local and moved into conn_ at the end, so the store never sees a half-prepared
    // connection.
    auto conn = std::make_unique<Connection>();
    if (sqlite3_open_v2(":memory:", &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        conn_.reset();
        return;
    }
    bool copied = false;
    if (copyFrom) {
        if (sqlite3_backup* backup = sqlite3_backup_init(conn->db, "main", copyFrom, "main")) {
            // The -1 copies the remaining pages in a single step. Anything but SQLITE_DONE, such
            // as a source that is still locked, counts as no copy.
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
        // Preparing also proves that the copied database has the kv table; if not, the copy is
        // thrown away.
        if (copied && conn->prepare() != SQLITE_OK) copied = false;
        if (!copied) {
            // Start clean rather than with half a copy.
            conn = std::make_unique<Connection>();
            if (sqlite3_open_v2(":memory:", &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
                SQLITE_OK) {
                conn_.reset();
                return;
            }
        }
    }
    // A successful copy brought the table along and is already prepared, so creating the schema
    // again would fail.
    if (!copied && (sqlite3_exec(conn->db, CREATE_SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK ||
                    conn->prepare() != SQLITE_OK)) {
        conn_.reset();
        return;
    }
    conn_ = std::move(conn);
}

namespace {

OpenStatus openChecked(const std::string& path, std::unique_ptr<Connection>& out, std::string& why)
{
    auto conn = std::make_unique<Connection>();
    int rc = sqlite3_open_v2(path.c_str(), &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = conn->message();
        return OpenStatus::CannotOpen;
    }
    sqlite3_extended_result_codes(conn->db, 1);
    sqlite3_busy_timeout(conn->db, BUSY_TIMEOUT_MS);

    auto classify = [&](int code, const std::string& what) {
        why = what.empty() ? conn->message() : what + ": " + conn->message();
        if (damagedCode(code)) return OpenStatus::Damaged;
        if (busyCode(code)) {
            why = "is locked by another program";
            out = std::move(conn);
            return OpenStatus::Locked;
        }
        return OpenStatus::CannotOpen;
    };

    // The first read of the file: a file of garbage fails here.
    int objects = 0;
    rc = conn->queryOne("SELECT count(*) FROM sqlite_master", nullptr, &objects);
    if (rc != SQLITE_OK) return classify(rc, "");

    std::string integrity;
    rc = conn->queryOne("PRAGMA integrity_check", &integrity, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "integrity check failed");
    if (integrity != "ok") {
        why = "integrity check failed: " + firstFault(integrity);
        return OpenStatus::Damaged;
    }

    int appId = 0;
    int version = 0;
    if ((rc = conn->queryOne("PRAGMA application_id", nullptr, &appId)) != SQLITE_OK ||
        (rc = conn->queryOne("PRAGMA user_version", nullptr, &version)) != SQLITE_OK)
        return classify(rc, "cannot read the header");

    const bool readOnly = sqlite3_db_readonly(conn->db, "main") == 1;
    if (appId == 0 && version == 0 && objects == 0) {
        if (readOnly) {
            why = "is read-only";
            return OpenStatus::CannotOpen;
        }
        rc = sqlite3_exec(conn->db, CREATE_SCHEMA, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The reason is read before the rollback, which would replace it by "not an error".
            why = "cannot create the table: " + conn->message();
            sqlite3_exec(conn->db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (busyCode(rc)) return classify(rc, "");
            return OpenStatus::CannotOpen;
        }
    } else if (appId != APPLICATION_ID) {
        why = "it belongs to another program";
        return OpenStatus::Damaged;
    } else if (version != SCHEMA_VERSION) {
        why = "unknown layout version " + std::to_string(version);
        return OpenStatus::Damaged;
    }

    rc = conn->prepare();
    if (rc != SQLITE_OK) {
        if (busyCode(rc)) return classify(rc, "");
        why = "wrong layout: " + conn->message();
        return OpenStatus::Damaged;
    }

    if (readOnly) {
        why = "is read-only";
        out = std::move(conn);
        return OpenStatus::ReadOnly;
    }

    // Durability before speed: each commit reaches the disk before the setter returns.
    // If the log cannot be made (a folder without write access), the default journal
    // stays; a write that then fails moves the session to memory.
#ifdef __EMSCRIPTEN__
    // In a browser the file lives in memory and is copied to IndexedDB after each write
    // (see flushToBrowser): a plain rollback journal leaves nothing behind between two
    // copies, and the log's shared-memory index has no place there.
    sqlite3_exec(conn->db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
#else
    sqlite3_exec(conn->db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
#endif
    rc = sqlite3_exec(conn->db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "cannot set up durable writes");

    out = std::move(conn);
    return OpenStatus::Ok;
}

} // namespace

// The base of the typed getters. A missing key, a null connection and a failed read alike give a
// null value.
PropertyValue Store::getValueForKey(const std::string& key) const
{
    if (!conn_) return {};
    sqlite3_stmt* stmt = conn_->get;
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    PropertyValue value;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
            // An integer beyond 32 bits becomes a double: 3000000000 is returned as 3000000000.0.
            if (v >= INT32_MIN && v <= INT32_MAX)
                value = int(v);
            else
                value = double(v);
            break;
        }
        case SQLITE_FLOAT:
            value = sqlite3_column_double(stmt, 0);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // column_text before column_bytes: the byte count is of the text form.
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            int size = sqlite3_column_bytes(stmt, 0);
            // Built with the byte count, so a NUL inside the text does not cut it short.
            value = std::string(text ? text : "", text ? size_t(size) : 0);
            break;
        }
        default:
            break;
        }
    }
    // Ends the read. A statement left on its row would keep a read transaction open on the file.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return value;
}

int Store::synchronousLevel() const
{
    int level = -1;
    if (conn_) conn_->queryOne("PRAGMA synchronous", nullptr, &level);
    return level;
}

std::string Store::journalMode() const
{
    std::string mode;
    if (conn_) conn_->queryOne("PRAGMA journal_mode", &mode, nullptr);
    return mode;
}

// Fetches the value itself, so a row that holds SQL NULL counts as absent.
bool Store::hasKey(const std::string& key) const
{
    return !getValueForKey(key).isNull();
}

// Sorted by SQLite's default comparison, which is by bytes, so upper-case ASCII comes before
// lower-case. Uses a statement of its own, finalised even when preparing failed.
std::vector<std::string> Store::keys() const
{
    std::vector<std::string> found;
    if (!conn_) return found;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn_->db, "SELECT key FROM kv ORDER BY key", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            found.emplace_back(t ? reinterpret_cast<const char*>(t) : "",
                               size_t(sqlite3_column_bytes(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    return found;
}

// The default applies only when nothing is found. A stored false is the integer 0, not null, so it
// comes back as false even if the default is true.
bool Store::getBoolForKey(const std::string& key, bool defaultValue) const
{
    PropertyValue v = getValueForKey(key);
    return v.isNull() ? defaultValue : v.asBool();
}

int Store::getIntegerForKey(const std::string& key, int defaultValue) const
{
    PropertyValue v = getValueForKey(key);
    return v.isNull() ? defaultValue : v.asInt();
}

float Store::getFloatForKey(const std::string& key, float defaultValue) const
{
    PropertyValue v = getValueForKey(key);
    return v.isNull() ? defaultValue : v.asFloat();
}

double Store::getDoubleForKey(const std::string& key, double defaultValue) const
{
    PropertyValue v = getValueForKey(key);
    return v.isNull() ? defaultValue : v.asDouble();
}

std::string Store::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    PropertyValue v = getValueForKey(key);
    return v.isNull() ? defaultValue : v.asString();
}

// SQLite has no boolean type, so 1 or 0 is stored. A Bool value would take the text branch in
// StoreConnection::run.
bool Store::setBoolForKey(const std::string& key, bool value)
{
    PropertyValue v(value ? 1 : 0);
    return write(key, &v);
}

bool Store::setIntegerForKey(const std::string& key, int value)
{
    PropertyValue v(value);
    return write(key, &v);
}

// Widened to double so that run binds it as a number; a Float value would be stored as text.
// Widening is exact, so narrowing on reading restores the same float.
bool Store::setFloatForKey(const std::string& key, float value)
{
    PropertyValue v{double(value)};
    return write(key, &v);
}

bool Store::setDoubleForKey(const std::string& key, double value)
{
    PropertyValue v(value);
    return write(key, &v);
}

bool Store::setStringForKey(const std::string& key, const std::string& value)
{
    PropertyValue v(value);
    return write(key, &v);
}

// A null value pointer tells write to delete.
bool Store::deleteKey(const std::string& key)
{
    return write(key, nullptr);
}

namespace {

// In a browser the database file is in memory until the page copies its folder to
// IndexedDB; every committed write asks for that copy at once, so that closing the tab
// loses nothing stored. The page defines the function (web/pre.js); elsewhere this is empty.
void flushToBrowser()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.wexmoorFlushStore) Module.wexmoorFlushStore();
    });
#endif
}

} // namespace

bool Store::write(const std::string& key, const PropertyValue* value)
{
    if (!conn_) return false;
    auto statement = [&] { return value ? conn_->put : conn_->del; };
    if (conn_->run(statement(), key, value)) {
        if (persistent_) flushToBrowser();
        return persistent_;
    }
    if (!persistent_) return false;
    // The file no longer takes writes (disk full, folder gone, locked): go on in memory
    // with everything stored so far, so the session stays consistent.
    std::unique_ptr<Connection> failing = std::move(conn_);
    fallBackToMemory(failing->db, "store " + path_ + ": cannot save (" + failing->message() +
                                      "); changes from now on are kept for this session only");
    if (conn_) conn_->run(statement(), key, value);
    return false;
}

} // namespace engine
