// Every test binary gets a registry file of its own, so no test reads or writes the user's.
#include "registry_fixture.h"
#include <memory>

namespace {
class RegistryGuard : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<ScopedTempDir>("session-registry");
    standin::setRegistryFile(sessionRegistryFile());
  }
  void TearDown() override { m_dir.reset(); }
  std::unique_ptr<ScopedTempDir> m_dir;
};

RegistryGuard* g_guard = static_cast<RegistryGuard*>(::testing::AddGlobalTestEnvironment(new RegistryGuard));
}  // namespace

std::string sessionRegistryFile() {
  return g_guard->m_dir->path() + "/registry.json";
}
