#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pwtool_testing {

// A fresh folder of the real file system, removed with everything in it.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;

  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
};

struct ProgramRun {
  int status;
  std::string out, err;
};

// Whether `program` is on the PATH.
bool have_program(const std::string& program);
// Runs a shell command line, its output and errors kept apart.
ProgramRun run_program(const std::string& command_line);

}  // namespace pwtool_testing

// A test that needs another program: skipped with a word when it is missing
// on a developer's machine, failed in CI, where it must be installed.
#define PW_REQUIRE_PROGRAM(program)                                                              \
  do {                                                                                           \
    if (!pwtool_testing::have_program(program)) {                                                \
      const char* ci = std::getenv("CI");                                                        \
      if (ci && std::string(ci) == "true")                                                       \
        FAIL() << program << " is missing (scripts/install-packages test)";                      \
      GTEST_SKIP() << program << " is not installed: scripts/install-packages test installs it"; \
    }                                                                                            \
  } while (false)
