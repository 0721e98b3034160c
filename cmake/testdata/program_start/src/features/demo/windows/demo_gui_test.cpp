// A fixture that starts through the one start; the steps named in comments and texts only:
// InstallProgramWindows(), InitializeApplication(true), std::make_unique<TQM280XAR17>().
class DemoGui : public StartupFixture {
  void SetUp() override {
    Main = StartProgram();
    ASSERT_TRUE(Main) << "CreateProgramWindows() failed";
    ASSERT_EQ(InitializeApplication(/*atProgramStart=*/false), TStartupResult::Ready);
  }
  void TearDown() override { StopProgram(Main); }
};
