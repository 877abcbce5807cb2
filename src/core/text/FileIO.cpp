#include "text/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>

namespace varelkon {
namespace {

FileResult Failure(int err) { return FileResult{false, std::strerror(err)}; }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

FileResult ReadUpTo(const std::filesystem::path& path, size_t limit, std::string& out) {
  out.clear();
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Failure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failure(errno);
  if (S_ISDIR(st.st_mode)) return Failure(EISDIR);
  if (!S_ISREG(st.st_mode)) return Failure(EINVAL);
  const auto size = static_cast<size_t>(st.st_size);
  out.reserve(std::min(size, limit));
  char buffer[65536];
  while (out.size() < limit) {
    const size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t n = ::read(fd.get(), buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      out.clear();
      return Failure(err);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return {};
}

// The file a path names once its symbolic links are followed, so that a write
// replaces the link's target and leaves the link in place. A dangling link
// gives the path it points to. Returns 0 or the error.
int FollowLinks(std::string path, std::string& target) {
  constexpr int kMaxLinks = 40;  // as the kernel allows before ELOOP
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = std::move(path);
      return 0;
    }
    std::string link(std::max<size_t>(static_cast<size_t>(st.st_size), 255) + 1, '\0');
    ssize_t n;
    while ((n = ::readlink(path.c_str(), link.data(), link.size())) ==
           static_cast<ssize_t>(link.size()))
      link.resize(link.size() * 2);  // changed since lstat: try a larger buffer
    if (n < 0) return errno;
    link.resize(static_cast<size_t>(n));
    if (link.empty()) return ENOENT;
    if (link.front() == '/') {
      path = std::move(link);
    } else {
      const size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
    }
  }
  return ELOOP;
}


// The injected faults; checked without a lock while there are none.
std::atomic<bool> g_faulty{false};
std::mutex g_faultsMutex;
std::optional<FileFaults> g_faults;

// The fault that holds for a write to `target`, if any.
std::optional<FileFaults> FaultFor(const std::string& target) {
  if (!g_faulty.load(std::memory_order_acquire)) return std::nullopt;
  const std::lock_guard lock(g_faultsMutex);
  if (!g_faults || target.find(g_faults->pathPart) == std::string::npos) return std::nullopt;
  return g_faults;
}

}  // namespace

// Creates a new, empty file beside `target` under a name no other file has.
// Made with 0666 so that the kernel applies the umask: asking for the umask
// would mean changing it for every thread of the process.
int CreateFileBeside(const std::string& target, std::string& temp) {
  if (const auto fault = FaultFor(target); fault && fault->createError != 0) {
    errno = fault->createError;
    return -1;
  }
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + ".";
    uint64_t bits = random();
    for (int i = 0; i < 8; ++i, bits /= 62) temp += kLetters[bits % 62];
    const int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int WriteBytes(int fd, std::string_view bytes, const std::string& target) {
  if (const auto fault = FaultFor(target); fault && fault->spaceLeft >= 0) {
    // What fits is written; then the disk is full.
    const auto room = static_cast<size_t>(fault->spaceLeft);
    if (bytes.size() > room) {
      if (const int err = WriteBytes(fd, bytes.substr(0, room), {}); err != 0) return err;
      const std::lock_guard lock(g_faultsMutex);
      if (g_faults) g_faults->spaceLeft = 0;
      return ENOSPC;
    }
    const std::lock_guard lock(g_faultsMutex);
    if (g_faults) g_faults->spaceLeft -= static_cast<long long>(bytes.size());
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

void InjectFileFaults(std::optional<FileFaults> faults) {
  const std::lock_guard lock(g_faultsMutex);
  g_faults = std::move(faults);
  g_faulty.store(g_faults.has_value(), std::memory_order_release);
}

FileResult ReadFileBytes(const std::filesystem::path& path, std::string& out) {
  return ReadUpTo(path, static_cast<size_t>(-1), out);
}

FileResult ReadFileHead(const std::filesystem::path& path, size_t maxBytes, std::string& out) {
  return ReadUpTo(path, maxBytes, out);
}

FileResult WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                              bool sync) {
  std::string target;
  if (const int err = FollowLinks(path.string(), target); err != 0) return Failure(err);
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  std::string temp;
  Fd fd(CreateFileBeside(target, temp));
  if (fd.get() < 0) return Failure(errno);
  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    return Failure(err);
  };
  // A new file keeps the mode the kernel gave it (0666 less the umask); a
  // replaced one keeps its own.
  if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno);
  if (const int err = WriteBytes(fd.get(), bytes, target); err != 0) return fail(err);
  if (sync && ::fsync(fd.get()) != 0) return fail(errno);
  if (::close(fd.release()) != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return {};
}

FileResult CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes;
  if (auto r = ReadFileBytes(from, bytes); !r) return r;
  return WriteFileReplacing(to, bytes);
}

}  // namespace varelkon
