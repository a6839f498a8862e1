/*
 * Prints the changes a disk's history holds, as text or JSON, or empties the history. The
 * subcommand's callback passes the parsed options to run_history, which either takes the disk's
 * lock and clears, or has list gather one Listing through read_steadily. Both renderers then work
 * from that Listing alone, without going back to the disk. Entries lie oldest first, so both walk
 * them backwards to show the newest at the top.
 */
#include "pwtool/history/history_command.hpp"

#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "datadisk/disk_history.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/history/undo_state.hpp"

namespace pwtool {

namespace {

constexpr int ref_history = 9850;

struct HistoryOptions {
  std::string disk;
  std::string format = "text";
  bool clear = false;
};

// The history as a reader finds it.
struct Listing {
  datadisk::HistoryRead read;
  // Numbers of Change entries, gathered from the steps that undo_state leaves in `done`.
  std::vector<std::uint64_t> in_effect;  // the changes undo can take back
  bool changed_outside = false;       // the disk no longer holds what the newest entry wrote
};

// Replays the entries to learn which changes still stand. With change 1, change 2 and an undo 3 of
// change 2, `done` keeps just the step of 1, so in_effect is {1} and change 2 is shown as undone.
Listing list(NamedDisk& hold) {
  datadisk::DiskHistory history(hold.disk());
  Listing l{history.read(ref_history), {}, false};
  for (const UndoStep& step : undo_state(l.read.entries).done)
    l.in_effect.insert(l.in_effect.end(), step.changes.begin(), step.changes.end());
  // An empty history has no newest entry to compare with, so changed_outside stays false. text_of
  // relies on this when it calls entries.back() under that flag.
  if (!l.read.entries.empty())
    l.changed_outside =
        history.match(l.read.entries.back(), ref_history) != datadisk::DiskHistory::Match::Written;
  return l;
}

std::string time_text(std::int64_t seconds, bool utc) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (utc)
    gmtime_r(&t, &parts);
  else
    localtime_r(&t, &parts);
  // The longer of the two formats takes 20 characters for a four-digit year, plus the closing
  // null.
  char text[32];
  std::strftime(text, sizeof text, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// Undo and redo entries are never marked, since in_effect holds the numbers of changes and would
// not list theirs.
bool is_undone(const Listing& l, const datadisk::HistoryEntry& e) {
  return e.note.kind == datadisk::ChangeNote::Kind::Change &&
         std::find(l.in_effect.begin(), l.in_effect.end(), e.number) == l.in_effect.end();
}

std::string text_of(const Listing& l, const std::string& name) {
  const std::vector<datadisk::HistoryEntry>& entries = l.read.entries;
  std::string text;
  if (entries.empty()) {
    text = name + ": the history holds no change\n";
  } else {
    text = name + ": " + std::to_string(entries.size()) + (entries.size() == 1 ? " change" : " changes") +
           ", back to change " + std::to_string(entries.front().number) + " of " +
           time_text(entries.front().time, false) + "\n";
    // The newest number sets the column width and must have at least as many digits as the older
    // ones, because the subtraction below is unsigned. With 112 newest, number 9 gets 3 - 1 + 2 =
    // 4 spaces before it.
    std::size_t width = std::to_string(entries.back().number).size();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      std::string number = std::to_string(e->number);
      std::string program = e->program;
      // Pads a short program name to 8 characters; the max keeps a longer one from being cut.
      program.resize(std::max<std::size_t>(program.size(), 8), ' ');
      text += std::string(width - number.size() + 2, ' ') + number + "  " + time_text(e->time, false) + "  " +
              program + " " + e->note.what + (is_undone(l, *e) ? " (undone)" : "") + "\n";
    }
  }
  if (l.changed_outside)
    text += name + ": the disk's files were changed outside the history after change " +
            std::to_string(entries.back().number) + "; undo refuses to put back what it replaced\n";
  if (l.read.damaged > 0)
    text += name + ": a damaged part of the history is left out, with the changes before it (pwtool check "
                   "--repair " +
            name + " drops it)\n";
  return text;
}

std::string json_of(const Listing& l, const std::string& name) {
  nlohmann::ordered_json changes = nlohmann::ordered_json::array();
  for (auto e = l.read.entries.rbegin(); e != l.read.entries.rend(); ++e)
    changes.push_back({{"number", e->number},
                       {"time", time_text(e->time, true)},
                       {"program", e->program},
                       {"what", e->note.what},
                       {"undone", is_undone(l, *e)}});
  // The ordered type keeps the keys in the order written here. "oldest" is null for an empty
  // history, where front() would have no entry to give.
  nlohmann::ordered_json out = {{"disk", name},
                                {"changes", changes},
                                {"oldest", l.read.entries.empty() ? nlohmann::ordered_json(nullptr)
                                                                  : nlohmann::ordered_json(l.read.entries.front().number)},
                                {"changed_outside", l.changed_outside},
                                {"damaged", l.read.damaged > 0}};
  // With `replace`, bytes in a name or note that are not valid UTF-8 come out as replacement
  // characters; the default handler would throw instead.
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void run_history(ToolContext& ctx, const HistoryOptions& o) {
  // Checked before the disk is named or locked, so a wrong format is refused even beside --clear.
  if (o.format != "text" && o.format != "json") throw ToolError{"--format wants text or json, not \"" + o.format + "\""};
  NamedDisk hold(ctx, o.disk);
  if (o.clear) {
    // Clearing writes to the disk, so it needs the lock that the listing below does without.
    hold.take_lock();
    datadisk::DiskHistory(hold.disk()).clear(ref_history);
    ctx.out << o.disk << ": the history is cleared; the disk's files are as they were\n";
    return;
  }
  Listing l = read_steadily(hold, [&] { return list(hold); });
  ctx.out << (o.format == "json" ? json_of(l, o.disk) : text_of(l, o.disk));
}

}  // namespace

void add_history_command(CLI::App& app, ToolContext& ctx, int& status) {
  // CLI11 fills these options while parsing, after this function has returned. The callback's copy
  // of the pointer keeps them alive; ctx and status are held by reference and must outlive the
  // parse.
  auto o = std::make_shared<HistoryOptions>();
  CLI::App* sub = app.add_subcommand("history", "List the changes a disk keeps for undo, newest first");
  sub->add_option("disk", o->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  sub->add_option("--format", o->format, "text (the default) or json")->type_name("FORMAT");
  sub->add_flag("--clear", o->clear, "empty the history; the disk's files stay as they are");
  sub->callback([&ctx, &status, o] {
    run_history(ctx, *o);
    // Reached when run_history has not thrown; a refusal leaves through the exception instead.
    status = 0;
  });
}

}  // namespace pwtool
