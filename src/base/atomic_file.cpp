/*
 * Replaces whole files in one step and reads them back under a size limit. A write clears
 * leftovers of the same target, fills a new file beside it, flushes that file and renames it over
 * the target. The writer's pid is part of the temporary name, and the cleanup uses it to tell
 * abandoned files from those of a running writer. No state is kept in memory between calls;
 * separate processes cooperate through the file names alone.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>

#include "base/log.h"

namespace base {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp";

bool process_gone(long pid) {
    // Signal 0 delivers nothing and only tests for the process. Just ESRCH counts as gone: EPERM
    // means that it exists under another user. Zero and negative pids are caught first, since kill
    // would address process groups with them.
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

}  // namespace

bool is_temp_file_name(std::string_view name, long& pid) {
    // The last mark counts, so a target whose own name contains ".tmp" still splits correctly:
    // "a.tmp.tmp12-7" gives pid 12.
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view rest = name.substr(mark + kTempMark.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
    auto digits = [](std::string_view s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        // Eighteen digits fit a 64-bit long, so stol cannot overflow there.
        return s.size() <= 18;
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return false;
    pid = std::stol(std::string(rest.substr(0, dash)));
    return true;
}

int remove_stale_temp_files(const fs::path& target, std::chrono::seconds max_age) {
    int removed = 0;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string own = target.filename().native() + std::string(kTempMark);
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) return 0;
    const auto now = fs::file_time_type::clock::now();
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        long pid = 0;
        const std::string name = it->path().filename().native();
        // The last mark must directly follow the target's name. For target "a", the file
        // "a.tmp5-1.tmp7-2" has the right prefix, but its last mark is at 8 instead of 1: it
        // belongs to target "a.tmp5-1" and stays.
        if (name.rfind(own, 0) != 0 || !is_temp_file_name(name, pid) ||
            name.rfind(kTempMark) != own.size() - kTempMark.size())
            continue;
        // A separate error code keeps trouble with one file from ending the loop, which stops on
        // `ec`.
        std::error_code st;
        if (!it->is_regular_file(st) || st) continue;
        const auto written = it->last_write_time(st);
        // Age counts even if the pid is in use, as a new process may have been given the old
        // number. An unreadable time never counts as old.
        const bool old = !st && now - written > max_age;
        if ((old || process_gone(pid)) && fs::remove(it->path(), st)) removed++;
    }
    return removed;
}

void write_file_atomic(const fs::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
    };
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (path.has_parent_path()) fs::create_directories(dir);
    remove_stale_temp_files(path);
    std::random_device rd;
    fs::path tmp = path;
    // The file sits in the target's folder because rename cannot cross file systems. Should the
    // name exist already, O_EXCL makes the open fail instead of sharing the file.
    tmp += std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(rd());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot create a temporary file for");
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than offered, so the rest is offered again; empty input skips the
    // loop and produces an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close and unlink can overwrite errno, which fail() puts into its message.
            int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            fail("cannot write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The flush has to come before the rename, or a crash could leave the target's name on data
    // that never reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        fail("cannot flush");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        fail("cannot rename into");
    }
}

std::optional<std::string> read_file(const fs::path& path) {
    return read_file(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> read_file(const fs::path& path, std::size_t max_bytes) {
    // Non-blocking open, so that a pipe without a writer cannot stall the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The check is made on the open descriptor, so it holds for the file actually read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const auto refuse = [&](const std::string& what) {
        ::close(fd);
        log_error(path.string() + " " + what + "; at most " + std::to_string(max_bytes) +
                  " bytes are read from it");
        return std::nullopt;
    };
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > max_bytes) return refuse("has " + std::to_string(size) + " bytes");
    std::string out;
    out.reserve(static_cast<size_t>(size));
    char buf[1 << 16];
    // Reads until end of file and not up to the reported size, which may have changed since or be
    // 0, as for files under /proc.
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // out.size() never exceeds max_bytes, so the subtraction cannot wrap, whereas a sum could:
        // with a limit of 10 and 8 bytes held, a read of 3 is refused.
        if (static_cast<size_t>(n) > max_bytes - out.size())
            return refuse("grew while it was read");
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

}  // namespace base
