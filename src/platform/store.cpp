#include "platform/store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace starhop::platform {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

Store::~Store() {
    close();
}

void Store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
}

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

Status Store::open_db(const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return Status::error(msg);
    }
    sqlite3_busy_timeout(db_, 2000);
    std::string err;
    // WAL with synchronous NORMAL: a committed write survives a crash of the game; the file is never
    // left half-written.
    if (path != ":memory:" && !exec(db_, "PRAGMA journal_mode=WAL;", &err)) return Status::error(err);
    if (!exec(db_, "PRAGMA synchronous=NORMAL;", &err)) return Status::error(err);
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, "
              "ival INTEGER, sval TEXT);",
              &err)) {
        return Status::error(err);
    }
    // Reading everything both checks the file and fills the cache.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, ival, sval FROM kv;", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Status::error(sqlite3_errmsg(db_));
    cache_.clear();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (sqlite3_column_type(st, 2) != SQLITE_NULL) {
            cache_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        } else {
            cache_[key] = static_cast<int>(sqlite3_column_int64(st, 1));
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Status::error(sqlite3_errmsg(db_));
    if (!exec(db_, "PRAGMA quick_check;", &err)) return Status::error(err);
    return Status::ok();
}

Status Store::open(const std::string& path) {
    close();
    path_ = path;
    recovery_note_.clear();
    if (path != ":memory:") {
        std::error_code ec;
        fs::path p(path);
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    }
    Status s = open_db(path);
    if (s || path == ":memory:") return s;
    // The file is not a usable store: keep it under another name and start afresh.
    close();
    std::string kept;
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
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix)) fs::rename(path + suffix, kept + suffix, ec);
    }
    recovery_note_ = path + ": not a usable store (" + s.message() + "); kept it as " + kept +
                     " and started a fresh store";
    return open_db(path);
}

int Store::get_int(std::string_view key, int fallback) const {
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
    write(key, nullptr);
}

void Store::delete_all() {
    cache_.clear();
    if (db_) exec(db_, "DELETE FROM kv;", &last_error_);
}

void Store::write(std::string_view key, const Value* value) {
    std::string k(key);
    if (value) {
        cache_[k] = *value;
    } else {
        cache_.erase(k);
    }
    if (!db_) return;
    sqlite3_stmt* st = nullptr;
    const char* sql = value ? "INSERT INTO kv(key, ival, sval) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval;"
                            : "DELETE FROM kv WHERE key = ?1;";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        last_error_ = sqlite3_errmsg(db_);
        return;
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
    if (sqlite3_step(st) != SQLITE_DONE) last_error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
}

}  // namespace starhop::platform
