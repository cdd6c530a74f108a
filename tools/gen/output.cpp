/*
 * Keeps a folder of generated files up to date without overwriting files that someone has changed.
 * An OutputFolder loads the names and hashes of the last run from .generated, offer compares them
 * with the disk and the new bytes, and finish removes stale files and rewrites the lists. A file
 * counts as generated only while its hash matches the recorded one. The calls must come in that
 * order, with finish after the last offer.
 */
#include "output.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gen {

namespace fs = std::filesystem;

// The results are stored in .generated between runs. Changing either constant would make files
// from earlier runs look hand-edited once their new content differs.
uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Returns false when the file cannot be opened; an empty file is a success with no bytes.
bool read_file(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file sits beside its target so the rename stays on one filesystem, and the
    // process id keeps parallel runs apart. The inner block closes the stream before the rename.
    std::string tmp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

OutputFolder::OutputFolder(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    std::ifstream in(dir_ + "/.generated");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string hash, name;
        // Without a list, old_ stays empty and an existing file with different content is kept.
        // Names are read up to whitespace, so they cannot contain spaces.
        if (ls >> hash >> name) old_[name] = std::strtoull(hash.c_str(), nullptr, 16);
    }
}

// If the list and the disk both hold hash A and the new bytes hash to B, the file is replaced. If
// the disk holds C, it is kept, left out of now_, and still reported as success.
bool OutputFolder::offer(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_ + "/" + name;
    const uint64_t want = fnv1a(bytes);
    std::vector<uint8_t> cur;
    if (read_file(path, cur)) {
        uint64_t have = fnv1a(cur);
        if (have == want) {
            now_[name] = want;  // already what we would write
            return true;
        }
        auto it = old_.find(name);
        if (it == old_.end() || it->second != have) {
            // Not ours (or changed since we wrote it): a drawn replacement stays.
            ++kept_;
            kept_names_.push_back(name);
            return true;
        }
    }
    if (!write_file_atomic(path, bytes)) {
        error_ = path + ": cannot write";
        return false;
    }
    now_[name] = want;
    ++written_;
    return true;
}

bool OutputFolder::finish() {
    // Files generated before but no longer made go, unless someone has changed them since.
    for (const auto& [name, hash] : old_) {
        if (now_.count(name)) continue;
        std::vector<uint8_t> cur;
        // Kept files are missing from now_ too, but their hash differs from the listed one, so
        // they survive this.
        if (read_file(dir_ + "/" + name, cur) && fnv1a(cur) == hash) {
            std::error_code ec;
            fs::remove(dir_ + "/" + name, ec);
        }
    }
    std::ostringstream m, ignore;
    ignore << "# Written by the placeholder generator (tools/gen): these files are made at build time.\n"
              "# A drawn file put in place of one of them drops off this list at the next build.\n"
              "/.generated\n/.gitignore\n";
    for (const auto& [name, hash] : now_) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
        m << buf << " " << name << "\n";
        ignore << "/" << name << "\n";
    }
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    std::vector<uint8_t> old_m, old_i;
    bool ok = true;
    // Both lists are written only when their content changes, so a repeated run leaves them
    // untouched.
    if (!read_file(dir_ + "/.generated", old_m) || old_m != bytes(m.str()))
        ok = write_file_atomic(dir_ + "/.generated", bytes(m.str())) && ok;
    if (!read_file(dir_ + "/.gitignore", old_i) || old_i != bytes(ignore.str()))
        ok = write_file_atomic(dir_ + "/.gitignore", bytes(ignore.str())) && ok;
    if (!ok) error_ = dir_ + ": cannot write the manifest";
    return ok;
}

}  // namespace gen
