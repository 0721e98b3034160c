// A road fixture with its own copy of the start.
class DemoRoad : public StartupFixture {
  void SetUp() override {
    InstallProgramWindows();
    ASSERT_EQ(InitializeApplication(/*atProgramStart=*/true), TStartupResult::Ready);
    Main = std::make_unique<TQM280XAR17>();
  }
};
