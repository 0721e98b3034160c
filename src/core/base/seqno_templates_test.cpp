// Tests of the numbering template list.
#include "core/base/seqno_templates.h"

#include "core/base/settings_store.h"

#include <gtest/gtest.h>

// Exercises the template list with small hand-made lists: lookup by type, copies that share
// nothing with their source, and a save and load through an ini file in memory. The last test
// covers the static text functions, where matching and counting may disagree about one number.
TEST(SeqNoTemplates, FindsByTypeAndCopiesIndependently) {
  TSeqNoTemplates list;
  list.AddItem(1, "FV/", "/#MM#/#RRRR#", 0);
  list.AddItem(7, "R/", "", 3);
  EXPECT_EQ(list.FindByType(7)->Prefix, "R/");
  EXPECT_EQ(list.FindByType(13), nullptr);
  TSeqNoTemplates copy;
  // Gives the copy an entry of its own, so the count of 2 below shows that Copy empties the target
  // first.
  copy.AddItem(99, "x", "y", 1);
  copy.Copy(list);
  ASSERT_EQ(copy.getCount(), 2);
  EXPECT_EQ(*copy.getLast(), *list.getLast());
  copy.getFirst()->Prefix = "changed";
  EXPECT_EQ(list.getFirst()->Prefix, "FV/");
  copy.Copy(TSeqNoTemplates());
  EXPECT_EQ(copy.getCount(), 0);
}

TEST(SeqNoTemplates, IniKeysAreNumberedByPositionAndNeedAllThree) {
  TSeqNoTemplates list;
  list.AddItem(1, "F V/", "/#MM#", 0);
  list.AddItem(2, "A/", "", 4);
  list.AddItem(3, "B/", "", 0);
  TDBSafeMemIniFile ini;
  list.SaveToIni(ini, "S");
  // Three templates with three keys each.
  EXPECT_EQ(ini.ReadSection("S").size(), 9u);
  // The space in "F V/" is escaped as "÷" in the file and comes back as a space in the load below.
  EXPECT_EQ(ini.ReadString("S", "Template0Prefix", ""), "F÷V/");
  EXPECT_EQ(ini.ReadInteger("S", "Template1LPadding", -1), 4);

  TSeqNoTemplates target;
  target.AddItem(1, "old", "old", 2);
  target.AddItem(2, "old", "old", 2);
  // One missing key must make the load skip the whole template at position 1, even though its
  // prefix and suffix are still there.
  ini.DeleteKey("S", "Template1LPadding");
  target.LoadFromIni(ini, "S");
  EXPECT_EQ(target.getPointer(0)->Prefix, "F V/");
  EXPECT_EQ(target.getPointer(0)->Padding, 0u);
  EXPECT_EQ(target.getPointer(1)->Prefix, "old"); // its padding key is missing
  EXPECT_EQ(target.getCount(), 2);                // no template is added for position 2
}

TEST(SeqNoTemplates, TextFunctions) {
  TDateTime date = EncodeDate(2024, 3, 7);
  EXPECT_EQ(TSeqNoTemplates::TranslateSeqNoTemplate("#rrrr#-#RR#/#mm#/#M#/#DD#/#d#/#MM#", date),
            "2024-24/03/3/07/7/03");
  EXPECT_EQ(TSeqNoTemplates::TranslateSeqNoTemplate("#YYYY#.#yy#", date), "2024.24");
  // "FV/00a2/2024" fails the match because of the "a", but the counter skips it and reads 2.
  // "fv/0012/2024" fails on case and still counts 12, since the counter is cut out by length.
  struct TCase {
    const char* Number;
    bool Matches;
    uint32_t Counter;
  } cases[] = {
      {"FV/0012/2024", true, 12}, {"FV/00a2/2024", false, 2}, {"fv/0012/2024", false, 12}, {"FV//2024", true, 0}};
  for (const TCase& c : cases) {
    EXPECT_EQ(TSeqNoTemplates::SeqNoMatchesTemplate(c.Number, "FV/", "/2024"), c.Matches) << c.Number;
    EXPECT_EQ(TSeqNoTemplates::GetSeqNoCounter(c.Number, "FV/", "/2024"), c.Counter) << c.Number;
  }
}
