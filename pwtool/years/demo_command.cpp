/*
 * Lays out the sample data disk in the folder or drive named on the command line. The contents
 * come ready as one batch from demo_disk_batch; the code here takes the lock, refuses a folder
 * that already holds a data disk, and commits. The closing message is printed only if none of that
 * throws.
 */
#include <memory>

#include "pwtool/years/demo_command.hpp"
#include "pwtool/years/demo_year.hpp"
#include "pwtool/disk/disk_guards.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/writer_failure.hpp"

namespace pwtool {

namespace {

constexpr int ref_demo = 9780;

void run_demo(ToolContext& ctx, const std::string& word) {
  NamedDisk hold(ctx, word);
  writing_to(hold, [&] {
    hold.take_lock();
    // Checked under the lock and before the commit, so existing data is not overwritten.
    refuse_a_data_disk(hold);
    commit_said(ctx, hold, demo_disk_batch(), ref_demo);
  });
  ctx.out << word << ": a sample data disk of year 19XX; pwmain shows it and never saves to it\n";
}

}  // namespace

void add_demo_command(CLI::App& app, ToolContext& ctx, int& status) {
  auto dir = std::make_shared<std::string>();
  CLI::App* sub = app.add_subcommand("demo", "Lay out a sample data disk with a made-up year to look at");
  sub->add_option("dir", *dir, "an empty folder, or a drive letter A to D")->required()->type_name("DIR");
  sub->callback([&ctx, &status, dir] {
    run_demo(ctx, *dir);
    status = 0;
  });
}

}  // namespace pwtool
