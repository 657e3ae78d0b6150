// Files the stand-in writes over (drawings, workbooks, the text files a script writes): the new
// file's last-write time moves at least two seconds past the old one's, so readers that compare
// whole seconds (a field's source stamp) see the change even when a script writes twice within
// one clock second.
#pragma once
#include <filesystem>
#include <optional>

namespace standin {

class LaterWriteTime {
 public:
  // Notes the last-write time of the file at path, if there is one.
  explicit LaterWriteTime(std::filesystem::path path);
  // Once the new file is in place: its time at least two seconds past the noted one.
  void apply() const;

 private:
  std::filesystem::path m_path;
  std::optional<std::filesystem::file_time_type> m_before;
};

}  // namespace standin
