// The last-write time of a file written over moves on past the old one's.
#include "standin_filetimes.h"
#include <chrono>
#include <system_error>

namespace standin {

namespace {
// Whole seconds tick too slowly for a script: two of them keep a later write later after rounding.
constexpr std::chrono::seconds kStep(2);
}  // namespace

LaterWriteTime::LaterWriteTime(std::filesystem::path path) : m_path(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::exists(m_path, ec)) return;
  auto before = std::filesystem::last_write_time(m_path, ec);
  if (!ec) m_before = before;
}

void LaterWriteTime::apply() const {
  if (!m_before) return;
  std::error_code ec;
  auto after = std::filesystem::last_write_time(m_path, ec);
  if (!ec && after < *m_before + kStep) std::filesystem::last_write_time(m_path, *m_before + kStep, ec);
}

}  // namespace standin
