#pragma once
#include "datadisk/memory_file_ops.hpp"
#include "platform/scripted_console.hpp"
#include "pwmain/shell/context.hpp"

namespace shell {

// A fresh main-program context on a scripted console, for unit tests.
struct TestContext {
  platform::ScriptedConsole console;
  datadisk::MemoryFileOps files;
  Context ctx{console, datadisk::Drives("/drives"), files};
  TestContext() { console.set_binding(platform::KeyBinding::Main); }
};

}  // namespace shell
