// A test may write Polish texts.
TEST(Demo, Texts) { EXPECT_EQ(Caption(), "Wpłata"); }
