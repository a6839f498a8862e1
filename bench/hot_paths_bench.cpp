// Hot paths to compare between changes; no timed assertions anywhere.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"
#include "platform/screen.hpp"

namespace {

// A screen change: the work area rewritten row by row, then the cells that
// differ from what was shown last are found, as the terminal backend does.
void ChangedScreen(benchmark::State& state) {
  platform::Screen screen;
  platform::Page shown{};
  int changed = 0;
  for (auto _ : state) {
    screen.blank_rect(2, 2, 24, 78, platform::normal_video);
    for (int row = 2; row <= 24; ++row) {
      screen.locate(row, 4, false);
      screen.write("Groceries         1234     5678  Rent   999999 ");
    }
    const platform::Page& page = screen.page(screen.visual_page());
    for (int r = 0; r < platform::rows; ++r)
      for (int c = 0; c < platform::columns; ++c)
        if (!(shown[r][c] == page[r][c])) {
          shown[r][c] = page[r][c];
          ++changed;
        }
    benchmark::DoNotOptimize(changed);
  }
}
BENCHMARK(ChangedScreen);

// A month save of eight scattered categories with their totals: durable on
// disk, with the fsyncs it costs (one per file touched plus the journal's
// and the folder's).
void MonthSaveBatch(benchmark::State& state) {
  char pattern[] = "/tmp/pwbench.XXXXXX";
  std::string folder = mkdtemp(pattern);
  datadisk::FaultyFileOps counted(datadisk::real_file_ops());
  datadisk::DataDisk disk(counted, folder);
  disk.hold(0);
  datadisk::Batch batch;
  for (int c = 1; c <= datadisk::category_count; c += 2)
    batch.write(datadisk::file::item_amounts, datadisk::item_record_length,
                datadisk::item_record(datadisk::SheetKind::Budget, 5, c),
                datadisk::encode_item_record(datadisk::ItemRecord{}, 0));
  for (int i = 17; i <= datadisk::item_count; ++i)
    batch.write(datadisk::file::item_amounts, datadisk::item_record_length,
                datadisk::item_record(datadisk::SheetKind::Budget, 5, i),
                datadisk::encode_item_record(datadisk::ItemRecord{}, 0));
  for (int c = 1; c <= datadisk::category_count; c += 2)
    for (int s = 1; s <= datadisk::subaccounts_per_category; ++s)
      batch.write(datadisk::file::subaccount_amounts, datadisk::amount_record_length,
                  datadisk::subaccount_record(datadisk::SheetKind::Budget, 5, c, s),
                  datadisk::encode_amount(s, 0));
  disk.commit(batch, 0);  // the files exist from here on, as on a used disk
  counted.reset();
  for (auto _ : state) disk.commit(batch, 0);
  state.counters["fsyncs_per_save"] =
      benchmark::Counter(counted.fsyncs(), benchmark::Counter::kAvgIterations);
  disk.release();
  std::filesystem::remove_all(folder);
}
BENCHMARK(MonthSaveBatch)->Unit(benchmark::kMillisecond);

}  // namespace
