#include "text/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

FileResult ReadFileBytes(const std::filesystem::path& path, std::string& out) {
  return ReadUpTo(path, static_cast<size_t>(-1), out);
}

FileResult ReadFileHead(const std::filesystem::path& path, size_t maxBytes, std::string& out) {
  return ReadUpTo(path, maxBytes, out);
}

FileResult WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                              bool sync) {
  std::string temp = path.string() + ".XXXXXX";
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return Failure(errno);
  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    return Failure(err);
  };
  // Keep the old file's permissions; a new file gets the usual 0666 less umask.
  struct stat st {};
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd.get(), mode) != 0) return fail(errno);
  if (!WriteAll(fd.get(), bytes)) return fail(errno);
  if (sync && ::fsync(fd.get()) != 0) return fail(errno);
  if (::close(fd.release()) != 0) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  return {};
}

FileResult CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes;
  if (auto r = ReadFileBytes(from, bytes); !r) return r;
  return WriteFileReplacing(to, bytes);
}

}  // namespace varelkon
