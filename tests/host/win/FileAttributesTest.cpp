// The attribute query: kind, size and times of a file by its path, and its refusals.
#include "tchar_test.h"
#include "TempPath.h"
#include "standin_files.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

// Joins the two 32-bit halves into one 64-bit count of 100-nanosecond ticks.
ULONGLONG ticks(const FILETIME& ft) {
  return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

class FileAttributes : public ::testing::Test {
 protected:
  ScopedTempDir dir{"file-attributes"};
  std::string at(const std::string& name) const { return dir.path() + "/" + name; }
  BOOL query(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
    // T turns the narrow path into TCHAR text for the API.
    return GetFileAttributesEx(T(path.c_str()), GetFileExInfoStandard, &data);
  }
};

TEST_F(FileAttributes, FileGivesSizeAndLastWriteTimeInTicks) {
  const std::string file = at("note.txt");
  std::ofstream(file, std::ios::binary) << "hello";
  // 2024-02-29 12:00:00.1234567 UTC, kept to the 100-nanosecond tick.
  const struct timespec times[2] = {{1709208000, 123456700}, {1709208000, 123456700}};
  // Sets access and modification times to the same instant, which the check at the end relies on.
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const long before = standin::fileStatusQueries();
  ASSERT_TRUE(query(file, data));
  // The counter shows that one query makes exactly one status lookup.
  EXPECT_EQ(standin::fileStatusQueries() - before, 1);
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  // 1709208000 seconds times 10^7 gives 17092080000000000 ticks, and 123456700 ns / 100 adds
  // 1234567 more; that sum is added to the tick count of 1970-01-01 checked in FileTimeTest.
  EXPECT_EQ(ticks(data.ftLastWriteTime), 116444736000000000ULL + 17092080001234567ULL);
  EXPECT_EQ(ticks(data.ftLastAccessTime), ticks(data.ftLastWriteTime));
}

// A folder reports DIRECTORY alone with size 0, and a file without owner write permission reports
// READONLY instead of NORMAL.
TEST_F(FileAttributes, FolderAndReadOnlyFileAreMarked) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(query(dir.path(), data));
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(data.nFileSizeLow, 0u);

  const std::string file = at("fixed.txt");
  std::ofstream(file) << "x";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(query(file, data));
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

struct Refusal {
  const char* name;
  std::string path;  // "@" stands for the test folder
  GET_FILEEX_INFO_LEVELS level;
  bool withBuffer;
  DWORD error;
};

TEST_F(FileAttributes, RefusalsSayWhy) {
  const Refusal rows[] = {
      {"missing file", "@/none.txt", GetFileExInfoStandard, true, ERROR_FILE_NOT_FOUND},
      {"empty name", "", GetFileExInfoStandard, true, ERROR_INVALID_PARAMETER},
      {"unknown level", "@", GetFileExMaxInfoLevel, true, ERROR_INVALID_PARAMETER},
      {"no buffer", "@", GetFileExInfoStandard, false, ERROR_INVALID_PARAMETER},
      {"longer than MAX_PATH", "@/" + std::string(MAX_PATH, 'a'), GetFileExInfoStandard, true,
       ERROR_PATH_NOT_FOUND},
  };
  for (const Refusal& row : rows) {
    SCOPED_TRACE(row.name);
    std::string path = row.path;
    // "@" is replaced by the test folder, so "@" alone names the folder itself.
    if (!path.empty() && path[0] == '@') path = dir.path() + path.substr(1);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Clearing the error first keeps a code left by an earlier row from passing this check.
    SetLastError(0);
    EXPECT_FALSE(GetFileAttributesEx(T(path.c_str()), row.level, row.withBuffer ? &data : nullptr));
    EXPECT_EQ(GetLastError(), row.error);
  }
}

}  // namespace
