// The persistent key-value store: integer and text values under text keys.
//
// Every write is committed at once (SQLite in WAL mode), so a crash right after a write loses
// nothing. A missing int reads 0 and a missing text reads "". An int key read as text (or the other
// way round) reads as missing, as the values are typed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/result.h"

struct sqlite3;

namespace starhop::platform {

class Store {
  public:
    using Value = std::variant<int, std::string>;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory. A file that is not a
    // database, or whose table has another shape, is renamed to "<path>.corrupt-N" and a fresh store
    // is created in its place; the returned status is still ok, and `recovery_note()` says what
    // happened (rows that could not be read and were skipped are told there too). A store another
    // program holds locked is waited for, then reported as an error and left as it is; so is a path
    // that is a folder or cannot be opened.
    Status open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }
    const std::string& recovery_note() const { return recovery_note_; }

    int get_int(std::string_view key, int fallback = 0) const;
    std::string get_string(std::string_view key, const std::string& fallback = "") const;
    bool has_key(std::string_view key) const;
    void set_int(std::string_view key, int value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);
    void delete_all();

    // Everything stored, sorted by key (for the headless dump).
    const std::map<std::string, Value, std::less<>>& values() const { return cache_; }
    // Set when the last write could not be stored (disk full, locked ...); the value is still kept
    // in memory and written again with the next write that goes through.
    const std::string& last_error() const { return last_error_; }
    // Called once when writes start failing (not again until one succeeds), with what happened.
    void on_write_error(std::function<void(const std::string&)> fn) { on_write_error_ = std::move(fn); }
    // How long an open waits for a store another program holds locked (5 s by default).
    void set_busy_wait_ms(int ms) { busy_wait_ms_ = ms; }

    // The default location: $XDG_DATA_HOME/starhop/progress.db or ~/.local/share/starhop/progress.db.
    static std::string default_path();

  private:
    enum class Failure { None, NotAStore, Other };
    Status open_db(const std::string& path, Failure& failure);
    Status read_all(Failure& failure);
    bool integrity(std::string& verdict);
    bool write_row(const std::string& key, const Value* value);
    void write(std::string_view key, const Value* value);
    void write_failed(const std::string& why);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string recovery_note_;
    std::string last_error_;
    bool failing_ = false;
    int busy_wait_ms_ = 5000;
    std::function<void(const std::string&)> on_write_error_;
    std::map<std::string, Value, std::less<>> cache_;
    std::map<std::string, bool> unsaved_;  // keys whose last write failed (true: a delete)
};

}  // namespace starhop::platform
