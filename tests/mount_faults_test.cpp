// Faults of real media, in a private mount namespace: a full small disk and
// a data disk on read-only media.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/initial_contents.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"

using testing_support::DriveFolder;

namespace {

// A body's own results have to stay clear of this number and below 256, because an exit status
// carries only eight bits.
constexpr int no_namespace = 200;

// Runs `body` in a child with a mount namespace of its own; its exit code,
// or no_namespace when this machine refuses one.
int in_mount_namespace(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    // Without MS_PRIVATE the new namespace could still share mount propagation with its parent,
    // and what a body mounts could appear on the whole machine.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(no_namespace);
    // _exit skips the exit handlers and unflushed stdio buffers that fork copied from the test
    // process.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal reports 255, so a crash fails the test instead of skipping it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace

TEST(MountFaults, ASmallFullDiskIsDiskFullAndKeepsNothingHalfWritten) {
  DriveFolder d;
  std::string folder = d.drive('B').string();
  int code = in_mount_namespace([&] {
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return no_namespace;
    datadisk::DataDisk disk(datadisk::real_file_ops(), folder);
    try {
      disk.commit(datadisk::initialisation_batch("1987", 0), 0);
    } catch (const datadisk::DiskError& e) {
      // Emptiness is checked here because the tmpfs is mounted only in the child. Leftovers turn
      // the result into 1, and a commit that succeeds gives 0.
      bool clean = std::filesystem::is_empty(folder);
      return clean ? e.code() : 1;
    }
    return 0;
  });
  if (code == no_namespace) GTEST_SKIP() << "no mount namespace or tmpfs mount here";
  EXPECT_EQ(code, datadisk::error::disk_full);
}

TEST(MountFaults, AReadOnlyDataDiskShowsTheMenuAndRefusesASave) {
  DriveFolder d;
  // The disk is prepared before the mount, since nothing can be written to it afterwards.
  d.init_data_disk();
  std::string folder = d.drive('B').string();
  std::vector<std::string> args = d.main_args();
  int code = in_mount_namespace([&] {
    // A new bind mount does not take on MS_RDONLY, so a second call remounts it read-only.
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return no_namespace;
    platform::ScriptedConsole menu;
    menu.type(" ");
    testing_support::run_main(menu, args);
    if (menu.screen().text(3, 34, 42) != "MAIN MENU") return 1;
    platform::ScriptedConsole save;
    save.type(" 11").press(platform::key::enter).type("y").press(platform::key::esc);
    testing_support::run_main(save, args);
    if (save.screen().text(6, 30, 49) != " Disk Write Protect ") return 2;
    return 0;
  });
  if (code == no_namespace) GTEST_SKIP() << "no mount namespace or read-only bind mount here";
  EXPECT_EQ(code, 0);
}
