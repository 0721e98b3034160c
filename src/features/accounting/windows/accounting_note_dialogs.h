// The accounting note window's dialogs: its payments (the notes' payments window), its advanced
// options (currency, print
// language, printed headers) and its remarks with the notes' phrases.
#pragma once

#include "features/documents/windows/note_payments_wnd.h"
#include "ui/kit/base_form.h"
#include "ui/lists/base/remarks_wnd.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAccountingNoteHeadersFrame;
class TCurrencySelectionFrame;
class TDocLanguageFrame;

namespace Qmdataspace {
class TAccountingNote;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

// The phrases kept for the notes' remarks (the dictionary's kind; its tag is 1).
inline constexpr uint32_t kAccountingNoteRemarksDictionary = 4;

// The notes' payments window on the accounting note's rules.
class TAccountingNotePaymentsWnd : public TNotePaymentsWnd {
  Q_OBJECT

public:
  explicit TAccountingNotePaymentsWnd(QWidget* owner = nullptr);

  Qmdataspace::TAccountingNote* FDocument = nullptr; // not owned

protected:
  std::unique_ptr<tvx::docshared::INotePayments> MakePayments(tvx::IPrompter& prompter) override;
};

class TAccountingNoteAdvancedWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAccountingNoteAdvancedWnd(QWidget* owner = nullptr);

  virtual void LoadFromDocument();
  virtual void StoreToDocument();
  virtual void ResetControls() {}
  // 1 original, 2 copy, 3 both; 0 none chosen (both are printed).
  int32_t GetHeaders() const;

  // The note while the window is shown (not owned).
  Qmdataspace::TAccountingNote* FDocument = nullptr;

  QGroupBox* GBTransaction;
  TCurrencySelectionFrame* CurrencySelectionFrame;
  QGroupBox* GBDocument;
  QLabel* LLanguage;
  TDocLanguageFrame* DocLanguageFrame;
  QLabel* LHeaders;
  TAccountingNoteHeadersFrame* AccountingNoteHeadersFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BOKClick();
};

class TAccountingNoteRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TAccountingNoteRemarksWnd(QWidget* owner = nullptr);
};

// The three dialogs in the window catalog.
void RegisterAccountingNoteDialogs();
