/*
 * Commits the initial batch to a disk in memory and reads records back, mostly at the ends of the
 * files, where a wrong count or record number would show.
 */
#include "datadisk/initial_contents.hpp"

#include <gtest/gtest.h>

#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"

using namespace datadisk;

TEST(InitialContents, FiveFilesOf84544Bytes) {
  MemoryFileOps m;
  m.add_folder("/B");
  DataDisk disk(m, "/B");
  disk.commit(initialisation_batch("19 3", 1), 1);
  std::size_t total = 0;
  for (const std::string& f :
       {file::year, file::item_names, file::subaccount_names, file::item_amounts, file::subaccount_amounts})
    total += m.contents("/B/" + f)->size();
  // 4 for the year, 18 * 14 = 252 and 160 * 15 = 2400 for the names, 432 * 154 = 66528 and 3840 *
  // 4 = 15360 for the amounts make 84544.
  EXPECT_EQ(total, 84544u);
  EXPECT_EQ(decode_text(disk.read_record(file::year, 4, 1, 1), 4), "19 3");
  EXPECT_EQ(decode_text(disk.read_record(file::item_names, 14, 17, 1), 14), "Total Expense ");
  EXPECT_EQ(decode_text(disk.read_record(file::subaccount_names, 15, 10, 1), 15), "Income  10     ");
  EXPECT_EQ(decode_text(disk.read_record(file::subaccount_names, 15, 1, 1), 15), "Income  1      ");
  EXPECT_EQ(decode_text(disk.read_record(file::subaccount_names, 15, 40, 1), 15), "Car Payment  10");
  // Encoding with reference 0 must match the record written with reference 1: the reference does
  // not enter the bytes.
  EXPECT_EQ(*disk.read_record(file::item_amounts, 154, 432, 1), encode_item_record(ItemRecord{}, 0));
  EXPECT_EQ(*disk.read_record(file::subaccount_amounts, 4, 3840, 1), (Bytes{0, 0, 0, 0}));
}
