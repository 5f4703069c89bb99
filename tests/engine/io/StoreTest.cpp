/*
 * Checks the key-value store against real SQLite files in temporary folders, and against
 * ":memory:" where no file matters. The helpers at the top prepare the starting states: raw bytes,
 * databases written straight through SQLite, a store filled past one page, and a file system that
 * refuses writes. The file tests put something in place, construct a Store over it, then compare
 * what the store reports (persistence, set-aside path, lines on stderr) with what the disk holds.
 * Damage is done while no store has the file open, so the next Store meets it on opening.
 */
#include "engine/io/Store.h"

#include "support/ScopedProgramIdentity.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

using engine::PropertyValue;
using engine::Store;
namespace fs = std::filesystem;

namespace {

// Binary mode and stream-buffer iterators keep newlines and NULs as they are. A file that cannot
// be opened gives an empty string, not a failure.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The temporary stream is destroyed at the end of the statement, so the
// file is closed before the function returns.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements on a connection of its own, without going through Store. A failed
// ASSERT returns from this helper only; the calling test goes on with its failure recorded.
void sql(const std::string& path, const char* statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store with enough rows to span many pages, closed again.
void fillStore(const std::string& path)
{
    // The store closes at the end of this function, which leaves the file free to be damaged. The
    // values alone come to 400 * 100 = 40,000 bytes, well past the 16,384 that the damaged-page
    // case writes into.
    Store store(path);
    for (int i = 0; i < 400; ++i)
        store.setStringForKey("high-score-level-" + std::to_string(i), std::string(100, char('a' + i % 26)));
}

// Makes SQLite's default file system one whose disk is full: files open and read as
// usual, every write fails with SQLITE_FULL. Undone when it goes out of scope.
class FullDisk {
public:
    // Registers a copy of the default VFS as the new default, so connections that name no VFS go
    // through it. SQLite then calls open for each file, and the methods_ table for what is done
    // with that file.
    FullDisk()
    {
        real_ = sqlite3_vfs_find(nullptr);
        // A shallow copy: entries not replaced below, such as deleting a file or checking that one
        // exists, keep pointing at the real functions.
        vfs_ = *real_;
        vfs_.zName = "wexmoor-full-disk";
        // The static open receives only the VFS pointer and finds its way back to this object
        // through here. This hides the real VFS's own pAppData, which is why open hands on real_
        // and not the copy.
        vfs_.pAppData = this;
        // SQLite allocates this many bytes per file handle. The wrapper takes the front and the
        // real handle the rest; with the real size alone, the real handle would run past the end
        // of the block.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FullDisk::open;
        // Version 1 tells SQLite that the table ends at xDeviceCharacteristics, so it does not
        // call the later shared-memory and mapping methods, which stay null here.
        methods_.iVersion = 1;
        // A real handle without methods was not opened, so there is nothing to pass the close on
        // to.
        methods_.xClose = [](sqlite3_file* f) {
            int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), b, n, at);
        };
        // Fails before the real file is touched, so no bytes arrive on disk. Reads, truncation,
        // syncs and locks are still passed on, so writing is the one thing that goes wrong.
        methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return real(f)->pMethods->xTruncate(real(f), n);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return real(f)->pMethods->xFileSize(real(f), n);
        };
        methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // The 1 makes it the default. SQLite keeps the pointer, so vfs_ has to stay at this
        // address until it is unregistered.
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    }
    // Registering real_ again with 1 makes it the default once more. Files opened through this
    // object point at methods_, so their connections have to close first; the tests see to that by
    // declaring FullDisk before the Store.
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData holds the address of this object, so neither
    // may be copied or moved.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    // The part of a file handle that SQLite sees. The base must come first, because SQLite treats
    // the pointer as a plain sqlite3_file; the real handle follows directly behind.
    struct File {
        sqlite3_file base;
    };
    // Steps over one File to the real handle. With 8-byte pointers File is 8 bytes, so a wrapper
    // at 0x1000 has its real handle at 0x1008.
    static sqlite3_file* real(sqlite3_file* f)
    {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1);
    }
    // Opens the real file in the tail of the handle and puts methods_ in front. On failure
    // pMethods must be null, because SQLite calls xClose on a handle whose pMethods is set even
    // when the open failed.
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        int rc = self->real_->xOpen(self->real_, name, real(f), flags, outFlags);
        f->pMethods = rc == SQLITE_OK ? &self->methods_ : nullptr;
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

} // namespace

TEST(StoreTest, each_type_round_trips)
{
    TempDir dir;
    Store store(dir.file("store.db"));
    // Fatal, because on the in-memory fallback the checks below would say nothing about a file.
    ASSERT_TRUE(store.isPersistent());

    // The quote would end a string literal if keys or values were pasted into the SQL text.
    // Reading it back unchanged shows that it is handled as data.
    const std::string nasty = "'; DROP TABLE kv; --";
    // The length is needed: built from the literal alone, the string would stop at the NUL and be
    // just "a".
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(store.setBoolForKey("soundOn", false));
    store.setBoolForKey("musicOn", true);
    store.setIntegerForKey("rateRequest", 3);
    store.setIntegerForKey("min", std::numeric_limits<int>::min());
    store.setIntegerForKey("max", std::numeric_limits<int>::max());
    store.setFloatForKey("float", 0.1f);
    store.setDoubleForKey("double", 0.1);
    store.setStringForKey("appLanguage", "german");
    store.setStringForKey("empty", "");
    store.setStringForKey(nasty, nasty);
    store.setStringForKey(withNul, withNul);
    store.setStringForKey("umlaut", "Grüße ✈");

    // The default is the opposite of the stored value, so falling back to it would show.
    EXPECT_FALSE(store.getBoolForKey("soundOn", true));
    EXPECT_TRUE(store.getBoolForKey("musicOn", false));
    EXPECT_EQ(store.getIntegerForKey("rateRequest"), 3);
    EXPECT_EQ(store.getIntegerForKey("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getIntegerForKey("max"), std::numeric_limits<int>::max());
    // Exact comparison is meant: a float widened to double and narrowed again is the same float.
    EXPECT_EQ(store.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store.getDoubleForKey("double"), 0.1);
    EXPECT_EQ(store.getStringForKey("appLanguage"), "german");
    // An empty string is a held value, so the default must not replace it.
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
    EXPECT_EQ(store.getStringForKey(nasty), nasty);
    EXPECT_EQ(store.getStringForKey(withNul), withNul);
    // A key cut at its NUL would have been stored as "a".
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getStringForKey("umlaut"), "Grüße ✈");
}

TEST(StoreTest, missing_keys_read_their_defaults)
{
    Store store(":memory:");
    // The defaults passed here differ from false, zero and empty, so a getter that ignored its
    // default would be caught.
    EXPECT_TRUE(store.getBoolForKey("SHOW_FIRST_TIME_TUTORIAL", true));
    EXPECT_FALSE(store.getBoolForKey("achievement_1"));
    EXPECT_EQ(store.getIntegerForKey("LAST_LEVEL_FOCUS", 4), 4);
    EXPECT_EQ(store.getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("d", -2.0), -2.0);
    EXPECT_EQ(store.getStringForKey("high-score-level-3", "0,0,0"), "0,0,0");
    EXPECT_FALSE(store.hasKey("soundOn"));
    // The untyped getter takes no default here; null is how it reports a missing key.
    EXPECT_TRUE(store.getValueForKey("soundOn").isNull());
}

TEST(StoreTest, keys_lists_every_key_held_in_byte_order)
{
    Store store(":memory:");
    EXPECT_TRUE(store.keys().empty());
    store.setIntegerForKey("b", 1);
    store.setStringForKey(std::string("a\0z", 3), "nul inside");
    store.setBoolForKey("B", true);
    store.setDoubleForKey("b", 2.5); // replaced, not added
    // 'B' is 0x42, 'a' 0x61 and 'b' 0x62, so the capital comes first. An order that ignored case
    // would put "a\0z" in front.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"B", std::string("a\0z", 3), "b"}));
    store.deleteKey("B");
    EXPECT_EQ(store.keys().size(), 2u);
}

TEST(StoreTest, values_survive_closing_and_reopening)
{
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        Store store(path);
        store.setStringForKey("totalGamesPlayed", "12");
        store.setBoolForKey("achievement_7", true);
        store.setIntegerForKey("topPlanesInTheAir", 9);
        store.setIntegerForKey("gone", 1);
        // The deletion has to reach the file too; the reopened store is asked for this key below.
        EXPECT_TRUE(store.deleteKey("gone"));
    }
    Store store(path);
    EXPECT_TRUE(store.isPersistent());
    // An empty path means the file was accepted and nothing was moved away.
    EXPECT_EQ(store.getSetAsidePath(), "");
    EXPECT_EQ(store.getStringForKey("totalGamesPlayed"), "12");
    EXPECT_TRUE(store.getBoolForKey("achievement_7"));
    EXPECT_EQ(store.getIntegerForKey("topPlanesInTheAir"), 9);
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getIntegerForKey("gone", -1), -1);
}

TEST(StoreTest, a_value_read_as_another_type_converts)
{
    Store store(":memory:");
    store.setStringForKey("counter", "12");
    store.setStringForKey("junk", "not a number");
    store.setStringForKey("empty", "");
    store.setStringForKey("false", "false");
    store.setIntegerForKey("int", 5);
    store.setDoubleForKey("double", 2.75);
    store.setBoolForKey("bool", true);

    EXPECT_EQ(store.getIntegerForKey("counter", -1), 12);
    EXPECT_EQ(store.getDoubleForKey("counter"), 12.0);
    EXPECT_TRUE(store.getBoolForKey("counter"));
    // Present but holding no number: 0, not the default.
    EXPECT_EQ(store.getIntegerForKey("junk", -1), 0);
    EXPECT_EQ(store.getFloatForKey("junk", -1), 0.0f);
    EXPECT_FALSE(store.getBoolForKey("empty", true));
    // The text "false" reads as false although it is not empty, and the default of true is not
    // used because the key is present.
    EXPECT_FALSE(store.getBoolForKey("false", true));
    EXPECT_EQ(store.getStringForKey("int"), "5");
    EXPECT_EQ(store.getDoubleForKey("int"), 5.0);
    EXPECT_TRUE(store.getBoolForKey("int"));
    // The fraction is cut off: 2.75 gives 2, where rounding would give 3.
    EXPECT_EQ(store.getIntegerForKey("double"), 2);
    EXPECT_EQ(store.getStringForKey("double"), "2.75");
    EXPECT_EQ(store.getIntegerForKey("bool"), 1);

    store.setStringForKey("int", "now text");
    EXPECT_EQ(store.getStringForKey("int"), "now text");
    // A new value brings its own type. This key held an integer before, and the old type must not
    // cling to it.
    EXPECT_EQ(store.getValueForKey("int").getType(), PropertyValue::Type::String);
}

TEST(StoreTest, a_damaged_file_is_set_aside_and_a_fresh_store_starts)
{
    // One kind of damage. Lambdas that capture nothing convert to the plain function pointer, and
    // the name marks failures through SCOPED_TRACE.
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) { writeFile(p, std::string(5000, '\x5a') + "not sqlite"); }},
        {"another program's database",
         [](const std::string& p) {
             sql(p, "CREATE TABLE notes(id INTEGER, text TEXT); INSERT INTO notes VALUES(1,'x');");
         }},
        {"another program's look-alike table",
         [](const std::string& p) {
             // The table offers a key the store might ask for, but no application id is set. Its
             // row must not show up as a score, which the hasKey check below looks for.
             sql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                    "INSERT INTO kv VALUES('high-score-level-1', 9999);");
         }},
        {"our id with another layout",
         [](const std::string& p) {
             // Here the id and version are set but the table has one column, so matching numbers
             // alone must not get a file accepted.
             sql(p, "CREATE TABLE kv(k TEXT); PRAGMA application_id=1465404754; PRAGMA user_version=1;");
         }},
        {"a later layout version",
         [](const std::string& p) {
             // Starting from a proper store leaves the version number as the only thing out of
             // place.
             fillStore(p);
             sql(p, "PRAGMA user_version=2;");
         }},
        {"a truncated file",
         [](const std::string& p) {
             fillStore(p);
             // The header at the front survives and the later pages are gone.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"a damaged page",
         [](const std::string& p) {
             fillStore(p);
             std::string bytes = contents(p);
             // Counted in pages of 4096 bytes, this spoils bytes 4112 to 16383, that is pages two
             // to four. The first page, with the file header, stays whole, so the header gives no
             // hint of the damage.
             for (size_t i = 4096 + 16; i < 4096 * 4; ++i)
                 bytes[i] = char(i * 7);
             writeFile(p, bytes);
         }},
        {"a folder in its place",
         [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("store.db");
        c.damage(path);
        const bool wasFile = fs::is_regular_file(path);
        // Taken before the store opens, to compare with the copy that is set aside.
        const std::string before = wasFile ? contents(path) : "";

        ::testing::internal::CaptureStderr();
        {
            Store store(path);
            // Collected straight after construction, so it holds only what opening the store
            // printed.
            std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.getSetAsidePath(), path + ".corrupt-1");
            EXPECT_NE(said.find("kept it as " + path + ".corrupt-1"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_FALSE(store.hasKey("high-score-level-1"));
            // True means that the fresh file at the original path takes writes.
            EXPECT_TRUE(store.setIntegerForKey("rateRequest", 1));
        }
        ASSERT_TRUE(fs::exists(path + ".corrupt-1"));
        if (wasFile) {
            // Byte for byte: looking at the file before moving it must not have changed it.
            EXPECT_EQ(contents(path + ".corrupt-1"), before);
        }

        // The replacement must itself pass the checks on the next opening, or each launch would
        // set another file aside.
        Store reopened(path);
        EXPECT_EQ(reopened.getSetAsidePath(), "");
        EXPECT_EQ(reopened.getIntegerForKey("rateRequest"), 1);
    }
}

TEST(StoreTest, set_aside_copies_do_not_overwrite_each_other)
{
    TempDir dir;
    const std::string path = dir.file("store.db");
    for (int n = 1; n <= 3; ++n) {
        // The previous pass's store is closed by now, and its fresh file is overwritten with new
        // garbage. On pass 2 the name ending in 1 is taken, so the copy must end in 2.
        writeFile(path, "garbage " + std::to_string(n));
        ::testing::internal::CaptureStderr();
        Store store(path);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getSetAsidePath(), path + ".corrupt-" + std::to_string(n));
    }
    EXPECT_EQ(contents(path + ".corrupt-1"), "garbage 1");
    EXPECT_EQ(contents(path + ".corrupt-3"), "garbage 3");
}

TEST(StoreTest, a_store_that_cannot_be_created_lives_in_memory)
{
    TempDir dir;
    // SQLite creates a missing file but not a missing folder, so opening fails.
    const std::string path = dir.file("no-such-folder/store.db");
    ::testing::internal::CaptureStderr();
    Store store(path);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(said.find("cannot create the store " + path), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // False means not saved to the file. The value is still taken and can be read back.
    EXPECT_FALSE(store.setIntegerForKey("LAST_LEVEL_FOCUS", 2));
    EXPECT_EQ(store.getIntegerForKey("LAST_LEVEL_FOCUS"), 2);
    EXPECT_FALSE(fs::exists(dir.path / "no-such-folder"));
}

TEST(StoreTest, with_no_store_and_a_full_disk_each_launch_says_so_once_and_leaves_nothing_behind)
{
    TempDir dir;
    const std::string path = dir.file("store.db");
    FullDisk full;
    // Several launches show that a failed one leaves nothing that changes what the next one says
    // or does.
    for (int launch = 0; launch < 3; ++launch) {
        ::testing::internal::CaptureStderr();
        Store store(path);
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.getSetAsidePath(), "");
        EXPECT_NE(said.find("cannot create the store " + path), std::string::npos) << said;
        EXPECT_NE(said.find("full"), std::string::npos) << said;
        // "not an error" is SQLite's text for SQLITE_OK. It would appear if the message were
        // fetched after the failing call's error had been cleared.
        EXPECT_EQ(said.find("not an error"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_FALSE(store.setIntegerForKey("gamesPlayed", 3));
        EXPECT_EQ(store.getIntegerForKey("gamesPlayed"), 3);
    }
    // Looks at the whole folder, so a leftover journal counts as well as the store itself. The
    // message is built only on failure, when there is an entry to name.
    EXPECT_TRUE(fs::is_empty(dir.path)) << "the folder holds " << fs::directory_iterator(dir.path)->path();
}

TEST(StoreTest, an_empty_store_file_on_a_full_disk_is_left_as_it_is)
{
    TempDir dir;
    const std::string path = dir.file("store.db");
    // SQLite takes a file of zero length for a new database, so this one is not damaged. The disk
    // is what fails, and setting the file aside would be wrong.
    writeFile(path, "");
    FullDisk full;
    ::testing::internal::CaptureStderr();
    Store store(path);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getSetAsidePath(), "");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST(StoreTest, the_connection_writes_with_full_sync_through_the_log)
{
    TempDir dir;
    Store store(dir.file("store.db"));
    ASSERT_TRUE(store.isPersistent());
    // 2 is FULL in SQLite's numbering of synchronous levels; in WAL mode it syncs the log on each
    // commit.
    EXPECT_EQ(store.synchronousLevel(), 2);
    EXPECT_EQ(store.journalMode(), "wal");
    Store memory(":memory:");
    // A database in memory cannot use a write-ahead log and reports its own mode.
    EXPECT_EQ(memory.journalMode(), "memory");
}

TEST(StoreTest, a_write_the_file_refuses_goes_on_in_memory_with_everything_so_far)
{
    TempDir dir;
    const std::string path = dir.file("store.db");
    Store store(path);
    store.setStringForKey("totalPlanesLanded", "40");

    // Another program holds the write lock past the store's patience.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode this keeps other writers out but not readers, so the rows already in the file
    // can still be read while the write is refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.setStringForKey("totalPlanesLanded", "41"));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("kept for this session only"), std::string::npos) << said;
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getStringForKey("totalPlanesLanded"), "41");
    // The setter runs first and must return false, then the getter must find the value: later
    // writes stay in memory too.
    EXPECT_TRUE(store.setBoolForKey("achievement_2", true) == false && store.getBoolForKey("achievement_2"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is gone by now, yet the file still has the last value it accepted; "41" lived only
    // in the first store.
    EXPECT_EQ(Store(path).getStringForKey("totalPlanesLanded"), "40");
}

TEST(StoreTest, the_process_store_switches_files_in_place)
{
    TempDir dir;
    Store& first = Store::open(dir.file("a.db"));
    first.setIntegerForKey("which", 1);
    Store& second = Store::open(dir.file("b.db"));
    // Opening another file reuses the same object, so references taken earlier stay valid and see
    // the new file's contents.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&Store::getInstance(), &first);
    EXPECT_EQ(Store::getInstance().getPath(), dir.file("b.db"));
    EXPECT_FALSE(first.hasKey("which"));
    Store::open(dir.file("a.db"));
    EXPECT_EQ(first.getIntegerForKey("which"), 1);
    // Lets go of the files before TempDir goes out of scope, and leaves the process store empty
    // for later tests.
    Store::open(":memory:");
}

TEST(StoreTest, default_file_is_in_the_user_data_folder)
{
    TempDir dir;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    EXPECT_EQ(Store::defaultPath(), dir.file("Wexmoor/Wexmoor/store.db"));
    // A variable that was not set is removed again; setting it to an empty string would not be the
    // same state.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(StoreTest, default_file_is_named_after_the_program_the_app_gave)
{
    TempDir dir;
    const char* before = std::getenv("XDG_DATA_HOME");
    std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    {
        wexmoor::test::ScopedProgramIdentity identity(
            {.displayName = "Some Game", .organisation = "Some Studio"});
        // The organisation is the outer folder and the display name the inner one, whatever the
        // order of the fields above.
        EXPECT_EQ(Store::defaultPath(), dir.file("Some Studio/Some Game/store.db"));
    }
    {
        // Nameless, there is no folder of its own: the store stays in memory.
        wexmoor::test::ScopedProgramIdentity identity({});
        EXPECT_EQ(Store::defaultPath(), "");
    }
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
