// TAccountingNotesListWnd: the list of the stored accounting notes of a period with the
// recipient and title filters, the payment columns and overdue rows, new and cloned notes, notes
// marked fully paid, and the notes printed as originals, copies or both: the notes list window
// (TNotesListWnd) of the accounting notes.
#pragma once

#include "features/documents/windows/notes_list_wnd.h"

class TAccountingNotesListWnd : public TNotesListWnd {
  Q_OBJECT

public:
  explicit TAccountingNotesListWnd(QWidget* owner = nullptr);
  ~TAccountingNotesListWnd() override;

  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;
};

// The list window of the window manager, null until first opened.
extern TAccountingNotesListWnd* AccountingNotesListWnd;
// Registers the window's class "TAccountingNotesListWnd" in the window catalog.
void RegisterAccountingNotesListWnd();
