// TInterestNotesListWnd: the list of the stored interest notes of a period with the recipient
// filter, the payment columns and overdue rows, new and cloned notes, notes marked fully paid,
// and the notes printed as documents: the notes list window (TNotesListWnd) of the interest notes.
#pragma once

#include "features/documents/windows/notes_list_wnd.h"

class TInterestNotesListWnd : public TNotesListWnd {
  Q_OBJECT

public:
  explicit TInterestNotesListWnd(QWidget* owner = nullptr);
  ~TInterestNotesListWnd() override;

  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;
};

// The list window of the window manager, null until first opened.
extern TInterestNotesListWnd* InterestNotesListWnd;
// Registers the window's class "TInterestNotesListWnd" in the window catalog.
void RegisterInterestNotesListWnd();
