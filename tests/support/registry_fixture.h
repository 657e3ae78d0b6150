// A fresh per-user registry file for each test, in a temporary folder removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include "standin_registry.h"
#include "TempPath.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The registry file the whole test binary uses outside TempRegistry tests.
std::string sessionRegistryFile();

// Another registry file for a scope; the test binary's own comes back at its end.
class ScopedRegistryFile {
 public:
  explicit ScopedRegistryFile(const std::string& file) { standin::setRegistryFile(file); }
  ~ScopedRegistryFile() { standin::setRegistryFile(sessionRegistryFile()); }
  ScopedRegistryFile(const ScopedRegistryFile&) = delete;
  ScopedRegistryFile& operator=(const ScopedRegistryFile&) = delete;
};

class TempRegistry : public ::testing::Test {
 protected:
  void SetUp() override { standin::setRegistryFile(m_file); }
  void TearDown() override { standin::setRegistryFile(sessionRegistryFile()); }

  std::string fileText() const {
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeFile(const std::string& text) const { std::ofstream(m_file, std::ios::binary) << text; }
  bool fileExists() const { return std::filesystem::exists(m_file); }
  // Reads the file again, as a new process would.
  void reload() const { standin::setRegistryFile(m_file); }

  ScopedTempDir m_temp{"registry"};
  std::string m_dir = m_temp.path();
  std::string m_file = m_dir + "/registry.json";
};
