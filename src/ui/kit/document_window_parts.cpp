// The document windows' shared parts.
#include "ui/kit/document_window_parts.h"

#include "core/base/wait_cursor.h"
#include "ui/kit/control_events.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tvx::kit {

// Runs a document window's outputs from its buttons and settles how the window closes. The click
// handlers keep a reference to the window, so it must outlive their connections. The close starts
// from the window's modal result and may change it.
void ConnectOutputButtons(TObjectBaseWndEx& window, const TOutputButtonMembers& row, std::function<void()> startPdf,
                          bool asGraphics) {
  OnClick(row.BPrint, TCommandKind::Outputs,
          [&window] { RunShowingError([&window] { window.PrintDocument(true, false); }); });
  OnClick(row.BPreview, TCommandKind::Outputs,
          [&window] { RunShowingError([&window] { window.PreviewDocument(true, false); }); });
  // Each handler this builds holds its own copy of `startPdf`, so one callback serves all three
  // items.
  const auto pdf = [&window, startPdf = std::move(startPdf), asGraphics](bool sign, bool email) {
    return [&window, startPdf, asGraphics, sign, email] {
      RunShowingError([&] {
        // Inside the error guard, so a throw here skips the output.
        startPdf();
        window.EmailDocument(true, false, asGraphics, sign, email);
      });
    };
  };
  OnClick(row.popSaveAsPdf, TCommandKind::Outputs, pdf(false, false));
  OnClick(row.popSaveAsSignedPdf, TCommandKind::Outputs, pdf(true, false));
  OnClick(row.popEmail, TCommandKind::Outputs, pdf(false, true));
}

void LayOutSummaryFoot(QGridLayout* grid, const std::vector<QWidget*>& buttons, QLabel* summary) {
  if (grid) {
    auto* foot = new QHBoxLayout();
    for (QWidget* button : buttons) foot->addWidget(button);
    foot->addStretch(1);
    foot->addWidget(summary);
    // rowCount() is one past the last row: with 3 rows and 2 columns the foot takes row 3 across
    // both columns.
    grid->addLayout(foot, grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Applies without a grid too, so `summary` must never be null.
  summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool EscapeEndsCellEdit(QKeyEvent* event, bool editing) {
  if (event->key() != Qt::Key_Escape || !editing) return false;
  event->accept();
  return true;
}

bool CloseDocumentWindow(TObjectBaseWndEx& window, const std::function<void()>& beforeAccept, bool stored) {
  TWaitCursor wait;
  if (window.ModalResult() == mrOk) {
    beforeAccept();
    // Stays false when AcceptChanges throws, which keeps the window open.
    bool accepted = false;
    RunShowingError([&window, &accepted] { accepted = window.AcceptChanges(); });
    return accepted;
  }
  if (!window.CancelChanges()) return false;
  // Only after the cancel succeeded: a refused one leaves the modal result alone.
  if (window.DocumentOutput || stored) window.SetModalResult(mrOk);
  return true;
}

} // namespace tvx::kit
