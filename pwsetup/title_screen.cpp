/*
 * Draws the opening title and waits for a key. band turns a word into five text rows,
 * title_picture stacks three bands and two credit lines into 22 lines, and title_screen prints
 * them one at a time on row 24 while scrolling, so the picture climbs into place.
 */
#include "pwsetup/title_screen.hpp"

#include <map>
#include <vector>

#include "cp437/trim.hpp"
#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

namespace {

constexpr char block = static_cast<char>(240);

// Block letters five rows high and seven columns wide.
const std::map<char, std::array<const char*, 5>> letters = {
    {'T', {"#######", "  ##   ", "  ##   ", "  ##   ", "  ##   "}},
    {'H', {"##   ##", "##   ##", "#######", "##   ##", "##   ##"}},
    {'E', {"#######", "##     ", "#####  ", "##     ", "#######"}},
    {'P', {"###### ", "##   ##", "###### ", "##     ", "##     "}},
    {'N', {"##   ##", "###  ##", "## # ##", "##  ###", "##   ##"}},
    {'Y', {"##   ##", "##   ##", " ##### ", "  ##   ", "  ##   "}},
    {'W', {"##   ##", "##   ##", "## # ##", "### ###", "##   ##"}},
    {'O', {" ##### ", "##   ##", "##   ##", "##   ##", " ##### "}},
    {'R', {"###### ", "##   ##", "###### ", "##  ## ", "##   ##"}},
};

// One band of the title: the word's letters two columns apart, indented.
std::array<std::string, 5> band(const std::string& word, int indent) {
  std::array<std::string, 5> rows;
  for (int r = 0; r < 5; ++r) {
    std::string line(static_cast<std::size_t>(indent), ' ');
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (i > 0) line += "  ";
      // at throws for a letter missing from the map, so a new title word needs its letters added
      // there.
      for (const char* p = letters.at(word[i])[static_cast<std::size_t>(r)]; *p; ++p)
        line += *p == '#' ? block : ' ';
    }
    rows[static_cast<std::size_t>(r)] = cp437::trim_right(line);
  }
  return rows;
}

const char* const credit[2] = {"Household budget", "for one year"};

}  // namespace

std::array<std::string, 22> title_picture() {
  std::array<std::string, 22> picture;
  // first_line counts from 1: put(2, ...) fills picture[1] to picture[5].
  auto put = [&](int first_line, const std::array<std::string, 5>& rows) {
    for (int r = 0; r < 5; ++r)
      picture[static_cast<std::size_t>(first_line - 1 + r)] = rows[static_cast<std::size_t>(r)];
  };
  put(2, band("THE", 22));
  put(8, band("PENNY", 13));
  put(14, band("WORT", 17));
  for (int i = 0; i < 2; ++i) {
    std::string& line = picture[static_cast<std::size_t>(2 + i)];
    // The rows of THE are at most 22 + 3 * 7 + 2 * 2 = 47 long, so resize only pads here and both
    // credits start in the same column.
    line.resize(51, ' ');
    line += credit[i];
  }
  return picture;
}

void title_screen(SetupContext& ctx) {
  platform::Screen& s = ctx.screen();
  clear_screen(ctx);
  s.set_colours(platform::normal_video);
  // Each line feed on row 24 scrolls rows 1 to 24: the picture rises.
  auto line_feed = [&] {
    s.scroll_up(1, 24);
    s.locate(24, 1, false);
  };
  s.locate(24, 1, false);
  line_feed();
  // After all 22 lines, picture line n rests on row n + 1. The lines below WORT are empty, which
  // leaves rows 20 to 23 free for the prompt and the credit line.
  for (const std::string& line : title_picture()) {
    ctx.console.tone(100, 0.1);
    s.write("     " + line);
    line_feed();
    // Above hearing like the long tone further down, so it serves as a silent pause.
    ctx.console.tone(32766, 0.1);
  }
  write_at(ctx, 23, 29, false, "PRESS  ");
  s.set_colours(platform::reverse_video);
  s.write(" C ");
  s.set_colours(platform::normal_video);
  s.write("  TO CONTINUE");
  int key = wait_key(ctx);
  if (key == credit_key) {
    write_at(ctx, 21, 35, false, credit_line);
    ctx.console.tone(32000, 9);  // above hearing: keeps the line in view
  }
  ctx.console.tone(430, 1);
}

}  // namespace pwsetup
