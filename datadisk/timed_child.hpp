#pragma once
#include <functional>

namespace datadisk {

// Runs `body` in a child process that is killed after `seconds`, so a test
// of something that might hang never does: the child's exit status (its
// result, 0 to 255), or -1 when it was killed.
int result_within(int seconds, const std::function<int()>& body);

}  // namespace datadisk
