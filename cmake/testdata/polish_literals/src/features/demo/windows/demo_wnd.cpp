// A window that writes its texts into the code: "Zapisz" in a comment is no finding.
#include "features/demo/windows/demo_wnd.h"

/* Nor is "Usuń" in a block comment. */
TDemoWnd::TDemoWnd() {
  SetCaption(QStringLiteral("Wpłata"));
  ErrorMsg("Nie można zapisać "
           "pliku.");
  SetName("plain ascii");
  const char c = '"';
  Note(u8"Łącze");
}
