// Every test binary gets a registry file of its own, so no test reads or writes the user's.
#include "registry_fixture.h"

namespace {
class RegistryGuard : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/tallyver-tests-XXXXXX";
    if (mkdtemp(pattern)) m_dir = pattern;
    standin::setRegistryFile(sessionRegistryFile());
  }
  void TearDown() override {
    std::error_code ec;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
  }
  std::string m_dir;
};

RegistryGuard* g_guard = static_cast<RegistryGuard*>(::testing::AddGlobalTestEnvironment(new RegistryGuard));
}  // namespace

std::string sessionRegistryFile() {
  return g_guard->m_dir + "/registry.json";
}
