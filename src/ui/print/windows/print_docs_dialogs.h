// The batch print dialogs of the document lists (which documents, the options of their kind,
// the printer) and the progress windows of batch printing and saving.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/progress_wnd.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TCopyHeadersFrame;
class TDocumentHeadersFrame;

// What every batch print dialog has: the range (all visible or only the selected rows), the
// printer button, Drukuj and Anuluj. Drukuj closes with OK when the sheet check of the
// documents passes; the dialog keeps the choices of its last use.
class TPrintDocumentsDialog : public TBaseForm {
  Q_OBJECT

public:
  virtual bool IsSelectedOnly() const;

  QGroupBox* GBRange;
  QRadioButton* RBAll;
  QRadioButton* RBSelected;
  QPushButton* BPrinter;
  QPushButton* BPrint;
  QPushButton* BCancel;

protected:
  TPrintDocumentsDialog(QWidget* owner, const char* name);
  // Adds a group of the dialog's own below the range.
  void AddGroup(QGroupBox* group);
  // The range group's layout, where a dialog may add its own boxes.
  QVBoxLayout* RangeLayout() const { return FRangeLayout; }
  // Whether the printer's sheet holds the documents; it tells the user why not.
  virtual bool PaperFits() { return true; }

private:
  void BPrintClick();
  QVBoxLayout* FRangeLayout;
  QVBoxLayout* FGroups;
};

// The base of the vindication documents' dialogs (never shown itself).
class TPrintVindicationDocumentsWnd : public TPrintDocumentsDialog {
  Q_OBJECT

public:
  explicit TPrintVindicationDocumentsWnd(QWidget* owner = nullptr);

protected:
  TPrintVindicationDocumentsWnd(QWidget* owner, const char* name);
};

// Reminders and demands.
class TPrintRemindersWnd : public TPrintVindicationDocumentsWnd {
  Q_OBJECT

public:
  explicit TPrintRemindersWnd(QWidget* owner = nullptr);
};

class TPrintInterestNotesWnd : public TPrintVindicationDocumentsWnd {
  Q_OBJECT

public:
  explicit TPrintInterestNotesWnd(QWidget* owner = nullptr);
};

class TPrintAccountingNotesWnd : public TPrintVindicationDocumentsWnd {
  Q_OBJECT

public:
  explicit TPrintAccountingNotesWnd(QWidget* owner = nullptr);
  // 1 original, 2 copy, 3 original and copy; 0 when nothing is chosen.
  virtual int GetHeaders() const;
  virtual void SetHeaders(int headers);

  QGroupBox* GBHeaders;
  TDocumentHeadersFrame* AccountingNoteHeadersFrame;
};

class TPrintInventoryDocumentsWnd : public TPrintDocumentsDialog {
  Q_OBJECT

public:
  explicit TPrintInventoryDocumentsWnd(QWidget* owner = nullptr);
  virtual int GetHeaders() const;
  virtual void SetHeaders(int headers);

  QGroupBox* GBHeaders;
  TDocumentHeadersFrame* InventoryDocumentHeadersFrame;
};

// Cash slips and transfer forms: prints on pre-printed transfer forms as the settings say at
// every show; needs an A4 sheet.
class TPrintPaymentDocsWnd : public TPrintDocumentsDialog {
  Q_OBJECT

public:
  explicit TPrintPaymentDocsWnd(QWidget* owner = nullptr);
  virtual bool GetPrintOnForm() const;

  QGroupBox* GBRemittances;
  QCheckBox* CBPrintOnForm;

protected:
  void FormShow() override;
  bool PaperFits() override;
};

// Invoices, receipts and daily reports: the copies start from the settings at every show, the
// boxes that leave out the payment documents printed with them keep their last state; needs an
// A5 sheet.
class TPrintDocsWnd : public TPrintDocumentsDialog {
  Q_OBJECT

public:
  explicit TPrintDocsWnd(QWidget* owner = nullptr);
  virtual bool GetIgnoreKP() const;
  virtual bool GetIgnoreKW() const;
  virtual bool GetIgnoreRemittances() const;
  int GetCopyHeaders() const;
  int GetCopyCount() const;

  QGroupBox* GBCopies;
  TCopyHeadersFrame* CopyHeadersFrame;
  QCheckBox* CBNoKP;
  QCheckBox* CBNoKW;
  QCheckBox* CBNoRemittances;

protected:
  void FormShow() override;
  bool PaperFits() override;
};

// The progress windows of a batch: the kit's progress window under a caption of their own.
class TPrintDocsProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TPrintDocsProgressWnd(QWidget* owner = nullptr);
};

class TSaveDocsProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TSaveDocsProgressWnd(QWidget* owner = nullptr);
};

// The program's one instance of an output window, made on first use (a QApplication must
// exist) and kept until the program ends.
template <class T>
T& SharedOutputWindow() {
  static T* window = new T();
  return *window;
}

inline TPrintDocsWnd& PrintDocsWnd() { return SharedOutputWindow<TPrintDocsWnd>(); }
inline TPrintPaymentDocsWnd& PrintPaymentDocsWnd() { return SharedOutputWindow<TPrintPaymentDocsWnd>(); }
inline TPrintRemindersWnd& PrintRemindersWnd() { return SharedOutputWindow<TPrintRemindersWnd>(); }
inline TPrintInterestNotesWnd& PrintInterestNotesWnd() { return SharedOutputWindow<TPrintInterestNotesWnd>(); }
inline TPrintAccountingNotesWnd& PrintAccountingNotesWnd() { return SharedOutputWindow<TPrintAccountingNotesWnd>(); }
inline TPrintInventoryDocumentsWnd& PrintInventoryDocumentsWnd() {
  return SharedOutputWindow<TPrintInventoryDocumentsWnd>();
}
inline TPrintDocsProgressWnd& PrintDocsProgressWnd() { return SharedOutputWindow<TPrintDocsProgressWnd>(); }
inline TSaveDocsProgressWnd& SaveDocsProgressWnd() { return SharedOutputWindow<TSaveDocsProgressWnd>(); }
