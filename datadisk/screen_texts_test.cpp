/*
 * Compares the whole item list for each small file, so an extra or missing item fails just as a
 * wrong one does.
 */
#include "datadisk/screen_texts.hpp"

#include <gtest/gtest.h>

using namespace datadisk;

TEST(TextItems, SeparatorsAndQuoting) {
  struct Case {
    std::string file;
    std::vector<std::string> items;
  };
  // A CR LF pair ends one item, while a blank line between two items counts as an empty one.
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"a,b\nc", {"a", "b", "c"}},
      {"  padded  \r\n", {"padded"}},
      {"\"  padded  \"\r\n", {"  padded  "}},
      {"\"x, y\",z\r\n", {"x, y", "z"}},
      {"\"unclosed", {"unclosed"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\x1a", {"a"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_text_items(c.file), c.items) << c.file;
}
