// A window that makes the main window of its own.
void OpenAnother() {
  TQM280XAR17 window;
  window.show();
  FreeProgramWindows();
}
