// A temporary folder for a test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace varelkon::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varelkon-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX of the buffer in place, so pattern holds the created
    // folder's name; on failure it throws before path_ is set.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Owner rights are added back to the folder first, in case a test took them away, so that
    // removal can go ahead; errors land in ec, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

  // Writes a file (UTF-8 name relative to the folder), creating its folders.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes = "") const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream truncates any existing file and closes at the end of this statement.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::filesystem::path Folder(const std::string& relative) const {
    const auto folder = path_ / relative;
    std::filesystem::create_directories(folder);
    return folder;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace varelkon::test
