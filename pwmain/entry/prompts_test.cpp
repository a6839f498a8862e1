/*
 * Drives the month, item and erase prompts with scripted keys and checks their answers, the screen
 * they leave and, for months and items, the tones. Keys are queued before the prompt is called,
 * because it reads them from the script until it has an answer. Each case builds a fresh context,
 * so no screen text, tone or selection carries over from the one before.
 */
#include "pwmain/entry/prompts.hpp"

#include <gtest/gtest.h>

#include "support/main_test_context.hpp"

using namespace entry;
using platform::ToneRecord;
namespace key = platform::key;
namespace key_text = platform::key_text;

namespace {

// Supplies the labels the grids draw, indexed from 1. Numbers below 10 get a leading space, so
// item 7 shows as " 7 Item7".
struct PromptContext : shell::TestContext {
  PromptContext() {
    for (int m = 1; m <= 12; ++m)
      ctx.month_texts[static_cast<std::size_t>(m)] = std::string(m < 10 ? " " : "") + std::to_string(m) + ". Month";
    for (int i = 1; i <= 18; ++i) {
      ctx.item_labels[static_cast<std::size_t>(i)] = std::string(i < 10 ? " " : "") + std::to_string(i) + " ";
      ctx.names.item_names[static_cast<std::size_t>(i)] = "Item" + std::to_string(i);
    }
  }
};

}  // namespace

TEST(AskMonth, ReportRangesAcceptedAndRefused) {
  struct Case {
    std::string typed;
    int first, last;  // 0: refused
    // Whether a refusal leaves the five answer columns empty; "13" is refused but stays on the
    // screen, unlike "1-13".
    bool blanked;
  };
  // "1-2-3" counts as 1 to 2, the rest being ignored, and leading spaces do no harm. A range with
  // an end missing, reversed or outside 1 to 12 is refused.
  const Case cases[] = {
      {"3", 3, 3, false},     {"1-12", 1, 12, false}, {"  1-3", 1, 3, false}, {"12-12", 12, 12, false},
      {"1-2-3", 1, 2, false}, {"3-1", 0, 0, true},    {"0-2", 0, 0, true},    {"1-13", 0, 0, true},
      {"-4", 0, 0, true},     {"4-", 0, 0, true},     {"13", 0, 0, false},
  };
  for (const Case& c : cases) {
    PromptContext t;
    t.console.type(c.typed + key_text::enter);
    // A refused answer asks again, so the run ends with the script.
    bool asked_again = false;
    MonthChoice choice;
    try {
      choice = ask_month(t.ctx, MonthAnswer::Range);
    } catch (const platform::ScriptEnded&) {
      asked_again = true;
    }
    EXPECT_EQ(asked_again, c.first == 0) << c.typed;
    if (!asked_again) {
      EXPECT_TRUE(choice.chosen) << c.typed;
      EXPECT_EQ(choice.first_month, c.first) << c.typed;
      EXPECT_EQ(choice.last_month, c.last) << c.typed;
    }
    std::string field = t.console.screen().text(23, 51, 55);
    if (c.first == 0) {
      EXPECT_EQ(field == "     ", c.blanked) << c.typed << " [" << field << "]";
    }
    // One tone is expected for each month chosen: "1-12" gives 12 - 1 + 1 = 12, "3" gives one, and
    // a refused answer none.
    std::size_t months = c.first == 0 ? 0 : static_cast<std::size_t>(c.last - c.first + 1);
    EXPECT_EQ(t.console.tones(), std::vector<ToneRecord>(months, {100, 0.2})) << c.typed;
  }
}

TEST(AskMonth, EntryMonthHighlightsWithATone) {
  PromptContext t;
  // The 13 is refused first, so the single tone checked below belongs to the 12 alone.
  t.console.type("13").press(key::enter).type("12").press(key::enter);
  MonthChoice choice = ask_month(t.ctx, MonthAnswer::Range);
  EXPECT_EQ(choice.first_month, 12);
  EXPECT_EQ(t.console.screen().text(19, 56, 64), "12. Month");
  EXPECT_EQ(t.console.screen().cell(19, 56).attribute, platform::reverse_video);
  EXPECT_EQ(t.console.screen().text(23, 28, 50), "Enter The Month?(1-12) ");
  // Without the cast, 205 would read as -51 where char is signed, and the comparison would fail.
  EXPECT_EQ(static_cast<unsigned char>(t.console.screen().text(14, 2, 2)[0]), 205);
  EXPECT_EQ(t.console.tones(), (std::vector<ToneRecord>{{100, 0.2}}));
  EXPECT_TRUE(t.ctx.selection_made);
}

TEST(AskMonth, EscClearsTheGridAndTheSelection) {
  PromptContext t;
  t.console.press(key::esc);
  EXPECT_FALSE(ask_month(t.ctx, MonthAnswer::OneMonth).chosen);
  EXPECT_FALSE(t.ctx.selection_made);
  // Column ranges include both ends: 2 to 78 is 77 cells, and 8 to 72 below is 65.
  EXPECT_EQ(t.console.screen().text(14, 2, 78), std::string(77, ' '));
  EXPECT_EQ(t.console.screen().text(17, 8, 72), std::string(65, ' '));
}

TEST(AskItem, AsksAgainUntilOneToEighteen) {
  for (std::string answer : {"7", " 7", "07"}) {
    PromptContext t;
    // Four refused answers and an arrow key come first; none of them may end the prompt or spoil
    // the answer that follows.
    t.console.type(platform::answers({"19", "0", "00", ""})).press(key::up).type(platform::answers({answer}));
    EXPECT_EQ(ask_item(t.ctx, details_item_prompt), 7) << answer;
    EXPECT_EQ(t.console.screen().text(16, 33, 40), " 7 Item7");
    EXPECT_EQ(t.console.screen().cell(16, 33).attribute, platform::reverse_video);
    EXPECT_TRUE(t.console.tones().empty());
  }
  PromptContext bars;
  bars.console.type("18").press(key::enter);
  EXPECT_EQ(ask_item(bars.ctx, chart_item_prompt), 18);
  // The text starts at column 12 and the answer at 67, the prompt's offsets 8 and 63 added to a
  // left margin of 4.
  EXPECT_EQ(bars.console.screen().text(23, 12, 66),
            "Which Item Would You Like To See Bar Charts For?(1-18) ");
  EXPECT_EQ(bars.console.screen().text(23, 67, 68), "18");
}

TEST(ConfirmMonthErase, YesNoAndIgnoredKeys) {
  struct Case {
    std::vector<platform::RawKey> keys;
    bool answer;
  };
  // Enter, x and the up arrow neither confirm nor refuse, so the last case is decided by its y. F3
  // and F5 both count as yes.
  const Case cases[] = {
      {{key::ch('y')}, true},  {{key::ch('Y')}, true},
      {{key::f(3)}, true},     {{key::f(5)}, true},
      {{key::ch('n')}, false}, {{key::ch('N')}, false},
      {{key::esc}, false},     {{key::enter, key::ch('x'), key::up, key::ch('y')}, true},
  };
  for (const Case& c : cases) {
    PromptContext t;
    for (const auto& k : c.keys) t.console.press(k);
    EXPECT_EQ(confirm_month_erase(t.ctx), c.answer);
    // Shows that the prompt read each scripted key and did not return early on one it should
    // ignore.
    EXPECT_TRUE(t.console.script_done());
    EXPECT_EQ(t.console.screen().text(23, 50, 52), c.answer ? "yes" : "   ");
  }
}

TEST(LowerCaseAnswer, OnlyCapitalLetters) {
  EXPECT_EQ(lower_case_answer("Y"), "y");
  EXPECT_EQ(lower_case_answer("y"), "y");
  // "[" comes right after "Z" in ASCII and so tests the upper bound; "AB" shows that a text longer
  // than one character is left as it is.
  EXPECT_EQ(lower_case_answer("["), "[");
  EXPECT_EQ(lower_case_answer("AB"), "AB");
}
