/*
 * Takes the main program from its first file read to the point where the main menu can be drawn.
 * load_screen_texts checks and stores the fixed texts and reports trouble as a string.
 * start_session resets the screen state, prompts for the data disk, takes hold of it, completes an
 * interrupted batch and then reads the year and the names. Both leave their results in the shared
 * Context, and the disk is still held when start_session returns.
 */
#include "pwmain/shell/startup.hpp"

#include "budget/name_tables.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"
#include "datadisk/screen_texts.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace shell {

namespace {
constexpr int ref_recovery = 1070;
constexpr int ref_year = 1080;
constexpr int ref_subaccount_names = 1092;
constexpr int ref_item_names = 1093;

// The screen-text file's texts in order, in groups of one length rule: each
// text must fit where the screens show it.
struct TextGroup {
  int count;
  // Both bounds are inclusive; a narrowest of 0 lets an empty text pass.
  std::size_t narrowest, widest;
};
constexpr TextGroup text_groups[] = {
    {4, 0, 30},                      // menu choices 1 to 4, the left column
    {4, 0, 39},                      // menu choices 5 to 8
    {datadisk::item_count, 3, 3},    // item labels
    {datadisk::month_count, 0, 15},  // the month grid's entries
    {datadisk::month_count, 0, 13},  // month names of the titles
};
// Stops the build when the group counts no longer add up to the number of texts required of the
// file, as the checking loop indexes by the groups.
static_assert([] {
  std::size_t texts = 0;
  for (const TextGroup& group : text_groups) texts += static_cast<std::size_t>(group.count);
  return texts;
}() == datadisk::screen_text_count);
}  // namespace

// Every check comes before the first store, so a failed load leaves the context's texts as they
// were. An empty result means success.
std::string load_screen_texts(Context& ctx) {
  std::string path = ctx.drives.path(ctx.program_drive, datadisk::file::screen_texts);
  if (path.empty()) return "no program drive given";
  // The program disk's files may be links to the installed ones.
  datadisk::DataDisk program_disk(ctx.file_ops, ctx.drives.folder(ctx.program_drive),
                                  datadisk::DataDisk::Links::Followed);
  // pwsetup lays out the drives and their program disk, then starts pwmain.
  const std::string run_setup = "; run pwsetup first, which lays out the drives and starts pwmain";
  std::optional<datadisk::Bytes> bytes;
  try {
    bytes = program_disk.read_file(datadisk::file::screen_texts, 0);
  } catch (const datadisk::DiskError& e) {
    std::string text = "cannot read " + path + " (error " + std::to_string(e.code()) + ")";
    // A missing folder or file suggests drives that were not laid out, so those two messages also
    // name pwsetup; other errors give just the code.
    if (e.code() == datadisk::error::disk_not_ready) text += ": its folder is missing" + run_setup;
    return text;
  }
  if (!bytes) return "cannot read " + path + ": no such file" + run_setup;
  std::vector<std::string> items = datadisk::parse_text_items(std::string(bytes->begin(), bytes->end()));
  // Texts beyond the required number are accepted and ignored.
  if (items.size() < datadisk::screen_text_count)
    return path + " holds " + std::to_string(items.size()) + " texts; " +
           std::to_string(datadisk::screen_text_count) + " are needed";
  // k runs on across the groups and counts from 0, while the message counts from 1: the first item
  // label has k = 8 and is reported as text 9.
  std::size_t k = 0;
  for (const TextGroup& group : text_groups)
    for (int i = 0; i < group.count; ++i, ++k)
      if (items[k].size() > group.widest || items[k].size() < group.narrowest)
        return path + ": text " + std::to_string(k + 1) + " \"" + items[k] + "\" must be " +
               (group.narrowest == group.widest ? "exactly " : "at most ") + std::to_string(group.widest) +
               " characters long";
  // The order must match text_groups, or texts would be stored under a length rule meant for
  // others. The targets are filled from index 1.
  k = 0;
  for (int i = 1; i <= menu_choice_count; ++i) ctx.menu_texts[i] = items[k++];
  for (int i = 1; i <= datadisk::item_count; ++i) ctx.item_labels[i] = items[k++];
  for (int i = 1; i <= datadisk::month_count; ++i) ctx.month_texts[i] = items[k++];
  for (int i = 1; i <= datadisk::month_count; ++i) ctx.month_names[i] = items[k++];
  return "";
}

void ask_for_data_disk(Context& ctx) {
  ctx.screen().clear_page();
  write_at(ctx, 10, 22, false, std::string("Place PENNYWORT data disk in drive ") + ctx.data_drive);
  write_at(ctx, 11, 30, false, "Press a key when ready");
  // Drops keys typed ahead, which would otherwise answer the prompt before the disk is in place.
  flush_keyboard(ctx);
  read_key(ctx);
}

void load_names(Context& ctx) {
  datadisk::DataDisk disk = ctx.data_disk();
  budget::load_names(disk, ctx.names, ref_subaccount_names, ref_item_names);
}

void start_session(Context& ctx) {
  platform::Screen& s = ctx.screen();
  set_normal_video(ctx);
  ctx.console.set_binding(platform::KeyBinding::Main);
  ctx.menu_framed = false;
  ctx.left_margin = 4;
  detect_display_adapter(ctx);
  select_pages(ctx, 0, 0);
  s.clear_page();
  ctx.disk_use.end();  // never held while the prompt waits
  ask_for_data_disk(ctx);
  s.clear_page();
  // Taken only after the key press, so the recovery and the reads below all run under this hold.
  ctx.disk_use.begin(ctx.drives.folder(ctx.data_drive), ref_recovery);
  datadisk::DataDisk disk = ctx.data_disk();
  // Must come before the first read, or the year and names could be taken from a half-written
  // batch.
  disk.recover(ref_recovery);  // a batch cut short last time
  ctx.year_text = datadisk::decode_text(
      datadisk::open_year_file(disk, true, ref_year).read_record(1, ref_year), datadisk::year_length);
  load_names(ctx);
  set_normal_video(ctx);
  s.clear_page();
}

}  // namespace shell
