#include "engine/storage/storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Takes the error number as an argument, so callers can save errno before another call changes it.
std::string describe(const std::string& what, const fs::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

bool ensure_parent(const fs::path& file, std::string* error) {
    const fs::path parent = file.parent_path();
    // A bare file name lies in the current folder, so there is nothing to create.
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        if (error) *error = "cannot create folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write() may accept only part of the data: if 4 of 10 bytes go out, the next round starts
        // at byte 4 with 6 left. An interrupted call is repeated with the same piece.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that refuses is no failure of ours.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace {
// A relative folder is taken from the current folder once, so joining a name
// that already holds the folder never doubles it.
fs::path absolute_dir(fs::path dir) {
    // An empty folder stays empty, so names joined to it remain relative to the current folder at
    // the time of use.
    if (dir.empty() || dir.is_absolute()) return dir;
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    return ec ? dir : abs.lexically_normal();
}
}  // namespace

Storage::Storage(fs::path data_dir) : m_dir(absolute_dir(std::move(data_dir))) {}

fs::path Storage::default_data_dir(std::string_view app_name) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / app_name;
    }
    // An empty HOME counts as unset; otherwise the result would be a relative path.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / app_name;
    }
    std::error_code ec;
    return fs::current_path(ec) / app_name;
}

fs::path Storage::path(std::string_view name) const {
    fs::path p(name);
    return p.is_absolute() ? p : m_dir / p;
}

std::optional<std::string> Storage::read(const fs::path& file) const {
    std::ifstream in(path(file.string()), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    // For an empty file the fail bit is set on `buf`, not on `in`, so it reads as an empty text
    // and not as nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(buf).str();
}

bool Storage::write(const fs::path& file, std::string_view data) const {
    const fs::path target = path(file.string());
    if (!ensure_parent(target, nullptr)) return false;
    // Truncates the target itself, so a write that fails later leaves it shortened; atomic_replace
    // avoids this.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffered data, so a full disk may show only now. The result is therefore
    // taken afterwards.
    out.close();
    return !out.fail();
}

bool Storage::exists(const fs::path& file) const {
    std::error_code ec;
    return fs::exists(path(file.string()), ec);
}

bool Storage::remove(const fs::path& file) const {
    std::error_code ec;
    return fs::remove(path(file.string()), ec);
}

bool Storage::rename(const fs::path& from, const fs::path& to) const {
    const fs::path target = path(to.string());
    if (!ensure_parent(target, nullptr)) return false;
    std::error_code ec;
    fs::rename(path(from.string()), target, ec);
    return !ec;
}

bool replace_file(const fs::path& target, std::string_view data, const ReplaceOptions& options, std::string* error) {
    const ReplaceFault fault = options.fault;
    fs::path temp = target;
    temp += std::string(options.temp_suffix);
    std::string why;
    const auto fail = [&](std::string message, bool temp_made) {
        if (temp_made) ::unlink(temp.c_str());
        if (error) *error = std::move(message);
        return false;
    };

    if (!ensure_parent(target, &why)) return fail(why, false);

    // A shared data folder may hold anything at the temporary name, a link
    // to another file included: take it away and create ours afresh, so the
    // player's data is never written through someone else's name.
    ::unlink(temp.c_str());
    const int fd = fault == ReplaceFault::OpenTemp
                       ? -1
                       : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                static_cast<mode_t>(options.mode));
    if (fd < 0) return fail(describe("cannot open", temp, fault == ReplaceFault::OpenTemp ? EIO : errno), false);

    const bool half = fault == ReplaceFault::WriteHalf;
    if (!write_all(fd, data.data(), half ? data.size() / 2 : data.size()) || half) {
        const int err = half ? ENOSPC : errno;
        ::close(fd);
        return fail(describe("cannot write", temp, err), true);
    }
    if (fault == ReplaceFault::Flush || ::fsync(fd) != 0) {
        const int err = fault == ReplaceFault::Flush ? EIO : errno;
        ::close(fd);
        return fail(describe("cannot flush", temp, err), true);
    }
    if (::close(fd) != 0) return fail(describe("cannot close", temp, errno), true);

    if (fault == ReplaceFault::Rename || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = fault == ReplaceFault::Rename ? EIO : errno;
        return fail(describe("cannot rename onto", target, err), true);
    }
    sync_folder(target.parent_path());
    return true;
}

bool Storage::atomic_replace(const fs::path& file, std::string_view data, std::string* error) const {
    ReplaceOptions options;
    options.fault = m_fault;
    m_fault = ReplaceFault::None;
    return replace_file(path(file.string()), data, options, error);
}

std::optional<fs::path> Storage::move_aside(const fs::path& file) const {
    if (m_fault == ReplaceFault::MoveAside) {
        m_fault = ReplaceFault::None;
        return std::nullopt;
    }
    const fs::path source = path(file.string());
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as present, both as
    // the source and as a taken name below.
    if (!fs::exists(fs::symlink_status(source, ec))) return std::nullopt;
    // Counts up to the first free name: with ".broken-1" taken, the file becomes ".broken-2".
    for (int n = 1;; ++n) {
        fs::path aside = source;
        aside += ".broken-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(source, aside, ec);
        if (ec) return std::nullopt;
        return aside;
    }
}

}  // namespace eng
