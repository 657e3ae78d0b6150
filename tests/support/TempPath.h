// A file name in the test temporary folder that belongs to this process: both releases' test
// programs run at once, and must not write each other's files.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

inline std::string testTempPath(const std::string& name) {
  return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}
