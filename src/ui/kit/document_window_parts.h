// What the document windows share beside their tables: the members of the output button row and
// its connections, the prompter a test may replace, a group captioned by its name, a dialog from
// the catalog and its modal edit of the document, the foot row of a records group, the Esc that
// ends a cell's edit, and the close that accepts or cancels the changes.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/form_table.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class TObjectBaseWndEx;

namespace tvx::kit {

// The output row's members of a document window, filled by MakeOutputButtonsOf.
struct TOutputButtonMembers {
  QWidget* ButtonPanel = nullptr;
  QPushButton* BPrint = nullptr;
  QPushButton* BPreview = nullptr;
  QPushButton* BPrinter = nullptr;
  QPushButton* BPDF = nullptr;
  QMenu* PdfMenu = nullptr;
  QAction* popSaveAsPdf = nullptr;
  QAction* popSaveAsSignedPdf = nullptr;
  QAction* popEmail = nullptr;
};

// Connects the row's print, preview and PDF items (plain, signed, by e-mail) to the window's
// outputs, an error of each shown; `startPdf` runs before a PDF's output, made of pictures with
// `asGraphics`.
void ConnectOutputButtons(TObjectBaseWndEx& window, const TOutputButtonMembers& row, std::function<void()> startPdf,
                          bool asGraphics);

// The window's questions and errors: the test's prompter when one is set, else the kit's boxes.
struct TForwardingPrompter final : IPrompter {
  bool Show(TPromptKind kind, const std::string& section, const std::string& key, const std::vector<std::string>& args,
            bool defaultNo) override {
    return (Target ? *Target : DefaultPrompter()).Show(kind, section, key, args, defaultNo);
  }
  IPrompter* Target = nullptr;
};

// A group captioned by its name (its caption key).
inline TFormGroup NamedGroup(TMakeControl make, const char* name, TGroupPlace place, int stretch,
                             std::vector<TFormRow> rows) {
  return {make, name, name, place, stretch, std::move(rows)};
}

// The dialog of the slot: the catalog's window of the class unless the slot (a test's) is set, else
// one of the window's own.
template <class T>
T& CatalogWindowOrOwn(T*& slot, const char* className, QWidget* owner) {
  if (!slot) slot = CatalogWindowAs<T>(className);
  if (!slot) slot = new T(owner);
  return *slot;
}

// The dialog shown modally over the window on the document: loaded from it, stored back after OK;
// it holds the document only while it is shown. True after OK.
template <class TDialog, class TDocument>
bool EditInDialog(TDialog& dialog, TDocument* document, QWidget* over) {
  dialog.FDocument = document;
  dialog.LoadFromDocument();
  int result = mrCancel;
  {
    TPopupParent popup(&dialog, over);
    result = dialog.ShowModal();
  }
  if (result == mrOk) dialog.StoreToDocument();
  dialog.FDocument = nullptr;
  return result == mrOk;
}

// The foot row below a group's own rows: the buttons at the left, the summary at the right
// (aligned there); nothing without the grid.
void LayOutSummaryFoot(QGridLayout* grid, const std::vector<QWidget*>& buttons, QLabel* summary);

// True (the key taken) for an Esc while a cell is edited: the edit ends, the window stays open.
bool EscapeEndsCellEdit(QKeyEvent* event, bool editing);

// The close of a document window: with OK `beforeAccept` runs and the changes are accepted (an
// error is shown and keeps the window open); otherwise they are cancelled, and a document an
// output stored (or `stored`, by the window's actions) closes with OK for its caller.
bool CloseDocumentWindow(TObjectBaseWndEx& window, const std::function<void()>& beforeAccept, bool stored = false);

} // namespace tvx::kit
