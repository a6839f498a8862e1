#pragma once
#include <string>
#include <vector>

namespace pwtool {

// One thing `check` reports: where (file, record, field) and what.
struct Finding {
  std::string file;
  int record = 0;  // 0: the file as a whole
  std::string field;
  std::string text;
  bool note = false;  // reported, but the disk is sound

  // "pwdata3 record 17 amount: ...", notes after "note: ".
  std::string line() const;
};

bool has_faults(const std::vector<Finding>& findings);

}  // namespace pwtool
