/*
 * Answers reads from an in-memory map and mirrors each change into a single SQLite table. Opening
 * configures the connection, creates the table if needed, then checks the file and fills the map;
 * when that shows the file is no usable store, it is moved aside and opening is tried once more on
 * a fresh one. Setting or deleting a key changes the map first and the row second, and a key whose
 * row was refused waits in a list that the next write goes through. Statements are finalized
 * before their function returns, because SQLite refuses to close a connection that still has some.
 */
#include "platform/store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace starhop::platform {

namespace fs = std::filesystem;

namespace {

// `err` may be null when the caller has no use for the text. SQLite allocates `msg`, so it is
// copied before being released with sqlite3_free(), which accepts null.
bool exec(sqlite3* db, const char* sql, std::string* err) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (err) *err = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Only a file that is plainly not our store is set aside; anything else (locked, unreadable, a
// full disk) leaves the player's file alone.
bool means_not_a_store(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Does nothing when kv already exists, whatever its columns, so read_all() still has to check the
// shape.
const char* kCreate =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT);";

}  // namespace

Store::~Store() {
    close();
}

// Also run by open(), both before it starts and after a failed attempt, so it has to cope with a
// null connection and drop a half-filled cache.
void Store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
    unsaved_.clear();
    failing_ = false;
}

// A variable that is set but empty counts as unset. With neither set, the result is relative to
// the working directory: ./starhop/progress.db.
std::string Store::default_path() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / "starhop" / "progress.db").string();
}

// `failure` starts as Other, so an error that nothing classifies leaves the file where it is.
// After a failure past the first step the connection is still open, and open() closes it.
Status Store::open_db(const std::string& path, Failure& failure) {
    failure = Failure::Other;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed; it is null only when SQLite could not allocate one.
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return Status::error(msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another program (a backup, a second copy of the game) may hold the file for a while.
    sqlite3_busy_timeout(db_, busy_wait_ms_);
    // Reads the error code from the connection, so it must run before another SQLite call replaces
    // that code.
    auto fail = [&](const std::string& err) {
        int code = sqlite3_errcode(db_);
        if (means_not_a_store(code)) failure = Failure::NotAStore;
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
            return Status::error("in use by another program (still locked after " +
                                 std::to_string(busy_wait_ms_) + " ms): " + err +
                                 "; close it and start again");
        return Status::error(err);
    };
    // Opening does not read the file's content, so a file that is no database is first noticed by
    // the statements below; their errors therefore go through fail().
    std::string err;
    // WAL with synchronous NORMAL: a committed write survives a crash of the game; the file is never
    // left half-written.
    if (path != ":memory:" && !exec(db_, "PRAGMA journal_mode=WAL;", &err)) return fail(err);
    if (!exec(db_, "PRAGMA synchronous=NORMAL;", &err)) return fail(err);
    if (!exec(db_, kCreate, &err)) return fail(err);
    Status s = read_all(failure);
    // An empty message means a plain SQLite error, which fail() words and classifies. A filled one
    // comes from read_all()'s own checks, which have already set `failure` where needed.
    if (!s) return s.message().empty() ? fail(sqlite3_errmsg(db_)) : s;
    // Writes during play wait less: the game must not freeze for long on a locked file.
    sqlite3_busy_timeout(db_, 1000);
    failure = Failure::None;
    return Status::ok();
}

// Checks the shape, repairs the key constraint, loads the rows, then tests integrity.
Status Store::read_all(Failure& failure) {
    // The table must be ours: a table named kv with key, ival and sval. Without the key's
    // constraint (an old or foreign file) its rows are read and the table is rebuilt with it.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'kv';", -1, &st, nullptr) !=
        SQLITE_OK)
        return Status::error("");
    // A view named kv also satisfies CREATE TABLE IF NOT EXISTS, hence the test of the type. The
    // null check matters because a string_view cannot be built from a null pointer.
    bool table = sqlite3_step(st) == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                      ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                      : "") == "table";
    sqlite3_finalize(st);
    std::set<std::string> columns;
    bool key_is_unique = false;
    if (table && sqlite3_prepare_v2(db_, "PRAGMA table_info(kv);", -1, &st, nullptr) == SQLITE_OK) {
        // Column 1 is the name; column 5 is the column's place in the primary key, counted from 1,
        // with 0 for columns outside it.
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(st, 1);
            if (!name) continue;
            columns.insert(reinterpret_cast<const char*>(name));
            if (std::string_view(reinterpret_cast<const char*>(name)) == "key" &&
                sqlite3_column_int(st, 5) == 1)
                key_is_unique = true;
        }
        sqlite3_finalize(st);
    }
    if (!table || !columns.count("key") || !columns.count("ival") || !columns.count("sval")) {
        failure = Failure::NotAStore;
        return Status::error("its table 'kv' is not a store's (expected the columns key, ival and sval)");
    }
    if (!key_is_unique) {
        std::string err;
        // Counted before the rebuild, which leaves these rows out and drops the old table.
        int64_t keyless = 0;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv WHERE key IS NULL;", -1, &st, nullptr) ==
            SQLITE_OK) {
            if (sqlite3_step(st) == SQLITE_ROW) keyless = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        // One transaction, so a failure at any step leaves the old table in place. Rows are copied
        // in rowid order and replace earlier ones, so the last duplicate wins: 'gold' 5 followed
        // by 'gold' 8 ends as 8. The cast also makes a numeric key 7 and a text key '7' the same
        // key.
        bool ok =
            exec(db_, "BEGIN IMMEDIATE;", &err) &&
            exec(db_, "CREATE TABLE kv_rebuilt (key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT);",
                 &err) &&
            exec(db_,
                 "INSERT OR REPLACE INTO kv_rebuilt SELECT CAST(key AS TEXT), ival, sval FROM kv "
                 "WHERE key IS NOT NULL ORDER BY rowid;",
                 &err) &&
            exec(db_, "DROP TABLE kv;", &err) && exec(db_, "ALTER TABLE kv_rebuilt RENAME TO kv;", &err) &&
            exec(db_, "COMMIT;", &err);
        if (!ok) {
            // Passes no error string, so `err` keeps the reason of the step that failed.
            exec(db_, "ROLLBACK;", nullptr);
            return Status::error("could not rebuild its table: " + err);
        }
        recovery_note_ += (recovery_note_.empty() ? "" : "; ") + path_ +
                          ": the table had no key constraint (an old or foreign file); rebuilt it" +
                          (keyless ? ", leaving out " + std::to_string(keyless) + " row" +
                                         (keyless == 1 ? "" : "s") + " without a key"
                                   : std::string());
    }
    // Reading everything both checks the file and fills the cache.
    if (sqlite3_prepare_v2(db_, "SELECT key, ival, sval FROM kv;", -1, &st, nullptr) != SQLITE_OK)
        return Status::error("");
    cache_.clear();
    int rc = 0;
    size_t skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 0);
        // SQLite lets a text primary key hold NULL unless the column is also NOT NULL, so a table
        // that passed the key check can still have such rows.
        if (!key) {
            ++skipped;
            continue;
        }
        // The length is asked for after the text, since fetching the text may convert the value.
        // Passing it keeps zero bytes inside the key.
        std::string k(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        // A non-null sval makes the row a text, whatever ival holds.
        if (sqlite3_column_type(st, 2) != SQLITE_NULL) {
            const unsigned char* text = sqlite3_column_text(st, 2);
            if (!text) {
                ++skipped;
                continue;
            }
            cache_[k] = std::string(reinterpret_cast<const char*>(text),
                                    static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            // Read as 64 bits so that 3000000000, above the limit of 2147483647, is skipped
            // instead of being cut down to a wrong int.
            int64_t v = sqlite3_column_int64(st, 1);
            if (v < INT32_MIN || v > INT32_MAX) {
                ++skipped;
                continue;
            }
            cache_[k] = static_cast<int>(v);
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on a read error; only SQLITE_DONE means that every row was seen.
    if (rc != SQLITE_DONE) return Status::error("");
    if (skipped)
        recovery_note_ += (recovery_note_.empty() ? "" : "; ") + path_ + ": skipped " +
                          std::to_string(skipped) + " unreadable row" + (skipped == 1 ? "" : "s") +
                          " (no key, or a number beyond 32 bits)";
    // Damage the reads above did not touch. An index that no longer matches its table is rebuilt
    // from the table, which holds the progress; anything worse sets the file aside.
    std::string verdict;
    if (!integrity(verdict)) return Status::error("");
    if (verdict != "ok") {
        std::string err;
        std::string again;
        // The second check decides, because REINDEX can succeed while the table itself is still
        // damaged.
        if (exec(db_, "REINDEX;", &err) && integrity(again) && again == "ok") {
            recovery_note_ +=
                (recovery_note_.empty() ? "" : "; ") + path_ + ": rebuilt a damaged index (" + verdict + ")";
        } else {
            failure = Failure::NotAStore;
            return Status::error("damaged: " + verdict);
        }
    }
    return Status::ok();
}

// Returns false when the check could not run. Otherwise `verdict` is "ok" or the first problem
// found, as the argument 1 stops the check there.
bool Store::integrity(std::string& verdict) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1);", -1, &st, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(st);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    verdict = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(st);
    return rc == SQLITE_ROW;
}

Status Store::open(const std::string& path) {
    close();
    path_ = path;
    recovery_note_.clear();
    last_error_.clear();
    if (path != ":memory:") {
        std::error_code ec;
        fs::path p(path);
        if (fs::is_directory(p, ec)) return Status::error(path + ": is a folder, not a store file");
        // A failure here is not reported at once: the open that follows fails on the missing
        // folder and gives the error.
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    }
    Failure failure = Failure::None;
    Status s = open_db(path, failure);
    if (s) return s;
    // Releases the file before it may be renamed.
    close();
    if (path == ":memory:" || failure != Failure::NotAStore) return Status::error(path + ": " + s.message());
    // The file is not a usable store: keep it under another name and start afresh.
    std::string kept;
    // Takes the first free number: with .corrupt-1 present the file becomes .corrupt-2. If all 999
    // are taken, `kept` stays empty, the rename fails and the open ends in an error.
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(candidate)) {
            kept = candidate;
            break;
        }
    }
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) return Status::error(path + ": " + s.message() + "; could not move it aside: " + ec.message());
    // SQLite's side files belong to the old database: the WAL may hold its latest commits, and
    // left behind it would sit beside the fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix)) fs::rename(path + suffix, kept + suffix, ec);
    }
    // Replaces any notes from the failed attempt; the second open_db() can still append to it.
    recovery_note_ = path + ": not a usable store (" + s.message() + "); kept it as " + kept +
                     " and started a fresh store";
    s = open_db(path, failure);
    if (!s) {
        close();
        return Status::error(path + ": " + s.message());
    }
    return s;
}

int Store::get_int(std::string_view key, int fallback) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Store::get_string(std::string_view key, const std::string& fallback) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

// True for either type, so get_int() can still return its fallback for a key that exists as text.
bool Store::has_key(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void Store::set_int(std::string_view key, int value) {
    Value v = value;
    write(key, &v);
}

void Store::set_string(std::string_view key, std::string_view value) {
    Value v = std::string(value);
    write(key, &v);
}

void Store::delete_key(std::string_view key) {
    // A null value stands for a delete all the way down to write_row().
    write(key, nullptr);
}

void Store::delete_all() {
    cache_.clear();
    unsaved_.clear();
    if (db_ && !exec(db_, "DELETE FROM kv;", &last_error_)) write_failed(last_error_);
}

// Sets both value columns on each upsert, so a key that changes from 5 to "a" gets a null ival,
// and one that changes back gets a null sval; otherwise read_all() would take the stale text. ON
// CONFLICT(key) needs the unique key that read_all() restores.
bool Store::write_row(const std::string& k, const Value* value) {
    sqlite3_stmt* st = nullptr;
    const char* sql = value ? "INSERT INTO kv(key, ival, sval) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval;"
                            : "DELETE FROM kv WHERE key = ?1;";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        last_error_ = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_bind_text(st, 1, k.c_str(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    if (value) {
        if (auto* i = std::get_if<int>(value)) {
            sqlite3_bind_int64(st, 2, *i);
            sqlite3_bind_null(st, 3);
        } else {
            const auto& s = std::get<std::string>(*value);
            sqlite3_bind_null(st, 2);
            sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    // Copied before finalizing, while the message still belongs to this step.
    if (!ok) last_error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return ok;
}

// The cache changes first, so reads see the new value even when the file refuses it.
void Store::write(std::string_view key, const Value* value) {
    std::string k(key);
    if (value) {
        cache_[k] = *value;
    } else {
        cache_.erase(k);
    }
    if (!db_) return;
    // An older pending entry for this key is superseded by the write below.
    unsaved_.erase(k);
    // Values an earlier refused write could not store go along with this one.
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        // Retries use the cached value of the moment, and a key missing from the cache is retried
        // as a delete.
        auto c = cache_.find(it->first);
        // Stops at the first refusal, since on a locked file each further try could wait up to
        // another second.
        if (!write_row(it->first, c == cache_.end() ? nullptr : &c->second)) break;
        it = unsaved_.erase(it);
    }
    if (!write_row(k, value)) {
        // If 'gold' is refused it waits here; a later write of 'gems' stores 'gold' first, then
        // 'gems', and the failing state ends.
        unsaved_[k] = value == nullptr;
        write_failed(last_error_);
        return;
    }
    // While another key is still pending, the failing state and its message stay, even though this
    // row was stored.
    if (unsaved_.empty()) {
        failing_ = false;
        last_error_.clear();
    }
}

void Store::write_failed(const std::string& why) {
    if (failing_) return;
    // Set before the callback runs, so a refused write made from inside it does not call it again.
    failing_ = true;
    if (on_write_error_)
        on_write_error_(path_ + ": could not save progress (" + why +
                        "); the game keeps it and tries again with the next save");
}

}  // namespace starhop::platform
