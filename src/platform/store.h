// The persistent key-value store: integer and text values under text keys.
//
// Every write is committed at once (SQLite in WAL mode), so a crash right after a write loses
// nothing. A missing int reads 0 and a missing text reads "". An int key read as text (or the other
// way round) reads as missing, as the values are typed.
#pragma once

#include <cstdint>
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
    // usable database is renamed to "<path>.corrupt-N" and a fresh store is created in its place; the
    // returned status is still ok, and `recovery_note()` says what happened.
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
    // Set when the last write could not be stored (disk full ...); the value is still kept in memory.
    const std::string& last_error() const { return last_error_; }

    // The default location: $XDG_DATA_HOME/starhop/progress.db or ~/.local/share/starhop/progress.db.
    static std::string default_path();

  private:
    Status open_db(const std::string& path);
    void write(std::string_view key, const Value* value);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string recovery_note_;
    std::string last_error_;
    std::map<std::string, Value, std::less<>> cache_;
};

}  // namespace starhop::platform
