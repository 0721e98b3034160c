// The one start, which may take every step.
std::unique_ptr<TQM280XAR17> StartProgram() {
  InstallProgramWindows();
  if (InitializeApplication(/*atProgramStart=*/true) != TStartupResult::Ready) return nullptr;
  auto mainWindow = std::make_unique<TQM280XAR17>();
  CreateProgramWindows();
  return mainWindow;
}
