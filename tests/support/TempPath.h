// A file name in the test temporary folder that belongs to this process: both releases' test
// programs run at once, and must not write each other's files.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

inline std::string testTempPath(const std::string& name) {
  return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

// A folder of this process in the test temporary folder: made empty (a crashed run may have left
// one behind) and removed with everything in it when it goes out of scope.
class ScopedTempDir {
 public:
  explicit ScopedTempDir(const std::string& name) : m_path(testTempPath(name)) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScopedTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};
