#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/tool_run.hpp"

namespace pwtool_testing {

// Whether `program` is on the PATH.
bool have_program(const std::string& program);
// Runs a shell command line, its output and errors kept apart.
Outcome run_program(const std::string& command_line);

}  // namespace pwtool_testing

// A test that needs other programs: skipped with a word when one is missing
// on a developer's machine, failed in CI, where each must be installed.
#define PW_REQUIRE_PROGRAM(...)                                                              \
  do {                                                                                       \
    for (const char* program : {__VA_ARGS__})                                                \
      if (!pwtool_testing::have_program(program)) {                                          \
        const char* ci = std::getenv("CI");                                                  \
        if (ci && std::string(ci) == "true")                                                 \
          FAIL() << program << " is missing (scripts/install-packages test)";                \
        GTEST_SKIP() << program << " is missing: scripts/install-packages test installs it"; \
      }                                                                                      \
  } while (false)
