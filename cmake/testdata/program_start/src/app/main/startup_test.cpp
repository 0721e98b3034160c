// The sequence's own test runs the sequence.
TEST_F(Startup, Runs) { ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready); }
