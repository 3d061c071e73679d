// Kill points for the kill test's target program. The program's calls that
// change a file under the folder KV_KILL_FOLDER names (creating, writing,
// truncating, syncing, renaming or removing it) are counted; the call that
// makes the count reach KV_KILL_AT is never made: the process kills itself
// with SIGKILL just before it, as a power cut or a killed process would stop
// it. KV_KILL_LOG names a file that gets a line for each such call: its
// number, the call and the path it changes ("4424 rename /tmp/x/Foods.kvb"),
// so that a run to its end tells the test how many changes the operation
// makes and which come around the instants that matter.
//
// The calls are caught by defining the C library's functions in the program
// itself, which the dynamic linker then binds every library's calls to (the
// engine's, Qt's); each passes on to the C library's own.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

struct Settings {
    std::string folder;
    long killAt = 0;
    int logFd = -1;
    Settings()
    {
        if (const char* f = std::getenv("KV_KILL_FOLDER"))
            folder = f;
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        if (const char* k = std::getenv("KV_KILL_AT"))
            killAt = std::strtol(k, nullptr, 10);
        if (const char* l = std::getenv("KV_KILL_LOG"))
            logFd = static_cast<int>(
                syscall(SYS_openat, AT_FDCWD, l, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600));
    }
};

Settings& TheSettings()
{
    static Settings settings;
    return settings;
}

std::atomic<long> g_count{0};

bool Watched(const char* path)
{
    const std::string& folder = TheSettings().folder;
    if (folder.empty() || path == nullptr)
        return false;
    char resolved[PATH_MAX];
    // A file being made has no real path yet: its folder has.
    if (path[0] != '/') {
        if (!getcwd(resolved, sizeof resolved))
            return false;
        return (std::string(resolved) + '/' + path).rfind(folder, 0) == 0;
    }
    return std::string(path).rfind(folder, 0) == 0;
}

// Whether the file open as fd is watched; target gets its path.
bool WatchedFd(int fd, char (&target)[PATH_MAX])
{
    if (TheSettings().folder.empty() || fd < 0)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    // A pipe, a socket or an event counter ("anon_inode:[eventfd]", which
    // the event loop writes to wake itself as often as the clock has it)
    // is no file of the folder's.
    if (target[0] != '/')
        return false;
    return Watched(target);
}

// Counts one change; the one the test chose is never made.
void Change(const char* call, const char* path)
{
    const long n = ++g_count;
    Settings& s = TheSettings();
    if (s.logFd >= 0) {
        char line[PATH_MAX + 64];
        const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", n, call, path);
        if (length > 0)
            syscall(SYS_write, s.logFd, line, static_cast<size_t>(std::min<int>(length, sizeof line - 1)));
    }
    if (s.killAt > 0 && n == s.killAt)
        syscall(SYS_kill, getpid(), SIGKILL);
}

void ChangePath(const char* call, const char* path)
{
    if (Watched(path))
        Change(call, path);
}

void ChangeFd(const char* call, int fd)
{
    char target[PATH_MAX];
    if (WatchedFd(fd, target))
        Change(call, target);
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Whether an open of these flags may make or change the file.
bool Changes(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0; }

}  // namespace

extern "C" {

// The mode that follows an open's flags: only an open that may make the
// file passes one.
#define KV_OPEN_MODE(flags)                                    \
    mode_t mode = 0;                                           \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                     \
        va_list args;                                          \
        va_start(args, flags);                                 \
        mode = static_cast<mode_t>(va_arg(args, int));         \
        va_end(args);                                          \
    }

int open(const char* path, int flags, ...)
{
    KV_OPEN_MODE(flags)
    if (Changes(flags))
        ChangePath("open", path);
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    KV_OPEN_MODE(flags)
    if (Changes(flags))
        ChangePath("open", path);
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    KV_OPEN_MODE(flags)
    if (Changes(flags) && (dirfd == AT_FDCWD || (path && path[0] == '/')))
        ChangePath("open", path);
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    return real(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    KV_OPEN_MODE(flags)
    if (Changes(flags) && (dirfd == AT_FDCWD || (path && path[0] == '/')))
        ChangePath("open", path);
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat64");
    return real(dirfd, path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    ChangeFd("write", fd);
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    ChangeFd("write", fd);
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset)
{
    ChangeFd("write", fd);
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return real(fd, buffer, size, offset);
}

ssize_t writev(int fd, const struct iovec* vector, int count)
{
    ChangeFd("write", fd);
    static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, vector, count);
}

int ftruncate(int fd, off_t length)
{
    ChangeFd("truncate", fd);
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    ChangeFd("truncate", fd);
    static auto real = Next<int (*)(int, off64_t)>("ftruncate64");
    return real(fd, length);
}

int fsync(int fd)
{
    ChangeFd("sync", fd);
    static auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    ChangeFd("sync", fd);
    static auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

int rename(const char* from, const char* to)
{
    ChangePath("rename", to);
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    ChangePath("rename", to);
    static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    ChangePath("rename", to);
    static auto real = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    ChangePath("unlink", path);
    static auto real = Next<int (*)(const char*)>("unlink");
    return real(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    if (dirfd == AT_FDCWD || (path && path[0] == '/'))
        ChangePath("unlink", path);
    static auto real = Next<int (*)(int, const char*, int)>("unlinkat");
    return real(dirfd, path, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    if (toDir == AT_FDCWD || (to && to[0] == '/'))
        ChangePath("link", to);
    static auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to)
{
    ChangePath("link", to);
    static auto real = Next<int (*)(const char*, const char*)>("link");
    return real(from, to);
}

}  // extern "C"
