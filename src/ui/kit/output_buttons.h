// The row of a document window's output buttons: print, preview, printer and PDF (with its menu:
// save as PDF, as signed PDF, send by e-mail), then save and cancel; the window's own buttons at
// the left.
#pragma once

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/menus.h"
#include "ui/kit/object_base_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace tvx::kit {

struct TOutputButtonRow {
  QWidget* Panel = nullptr; // "ButtonPanel"
  QPushButton* Print = nullptr;
  QPushButton* Preview = nullptr;
  QPushButton* Printer = nullptr;
  QPushButton* PDF = nullptr;
  QMenu* PdfMenu = nullptr;
  QAction* SaveAsPdf = nullptr;
  QAction* SaveAsSignedPdf = nullptr;
  QAction* Email = nullptr;
  QHBoxLayout* Layout = nullptr;
};

// Makes the row on the window with the design texts of `section`: the buttons of `left` first
// (each into its member, at the left edge), the outputs after a stretch, the window's save and
// cancel buttons moved into the row. The printer button opens the printer setup, the PDF button
// its menu; the window connects the rest.
inline TOutputButtonRow MakeOutputButtonRow(TObjectBaseWndEx& window, const char* section,
                                            std::initializer_list<std::pair<QPushButton**, const char*>> left = {}) {
  TOutputButtonRow row;
  row.Panel = new QWidget(&window);
  row.Panel->setObjectName(QStringLiteral("ButtonPanel"));
  const auto button = [&](const char* name) { return MakeButton(&window, row.Panel, name, mrNone); };
  for (const auto& [member, name] : left) *member = button(name);
  row.Print = button("BPrint");
  row.Preview = button("BPreview");
  row.Printer = button("BPrinter");
  row.PDF = button("BPDF");
  window.BSave->setParent(row.Panel);
  window.BSave->setText(DesignText(section, "BSave"));
  window.BCancel->setParent(row.Panel);
  window.BCancel->setText(DesignText(section, "BCancel"));
  row.PdfMenu = MakeControl<QMenu>(&window, "PdfMenu");
  const auto item = [&](const char* name) {
    QAction* action = row.PdfMenu->addAction(DesignText(section, name));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  row.SaveAsPdf = item("popSaveAsPdf");
  row.SaveAsSignedPdf = item("popSaveAsSignedPdf");
  row.PdfMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
  row.Email = item("popEmail");
  new TPaintMenu(row.PdfMenu, row.PdfMenu);

  row.Layout = new QHBoxLayout(row.Panel);
  row.Layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& entry : left) row.Layout->addWidget(*entry.first);
  row.Layout->addStretch(1);
  for (QPushButton* b : {row.Print, row.Preview, row.Printer, row.PDF}) row.Layout->addWidget(b);
  row.Layout->addSpacing(12);
  row.Layout->addWidget(window.BSave);
  row.Layout->addWidget(window.BCancel);

  // Choosing a printer and opening the menu act with a text refused; the menu's items output.
  OnClick(row.Printer, TCommandKind::Acts, [&window] { window.PrinterSetup(); });
  OnClick(row.PDF, TCommandKind::Acts,
          [&window, pdf = row.PDF, menu = row.PdfMenu] { window.PopupAtControl(pdf, menu); });
  return row;
}

// Makes the row as MakeOutputButtonRow does into the window's members of the same names
// (ButtonPanel, BPrint, BPreview, BPrinter, BPDF, PdfMenu, popSaveAsPdf, popSaveAsSignedPdf,
// popEmail); answers the row's layout.
template <class TWindow>
QHBoxLayout* MakeOutputButtonsOf(TWindow& window, const char* section,
                                 std::initializer_list<std::pair<QPushButton**, const char*>> left = {}) {
  const TOutputButtonRow row = MakeOutputButtonRow(window, section, left);
  window.ButtonPanel = row.Panel;
  window.BPrint = row.Print;
  window.BPreview = row.Preview;
  window.BPrinter = row.Printer;
  window.BPDF = row.PDF;
  window.PdfMenu = row.PdfMenu;
  window.popSaveAsPdf = row.SaveAsPdf;
  window.popSaveAsSignedPdf = row.SaveAsSignedPdf;
  window.popEmail = row.Email;
  return row.Layout;
}

} // namespace tvx::kit
