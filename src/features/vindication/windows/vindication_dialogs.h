// The vindication documents' dialogs, each made once and reused by the reminder and interest note
// windows: TVindicationAdvancedWnd (currency, interest mode and single rate, the number skipped on
// the printout), TVindicationTextEditorWnd (the texts above and below the records) with its
// reminder variant; and the small choice frame TReminderTypeFrame with its list-filter variant
// (TRequestedPaymentDateModeFrame, shared with the settings' vindication page, has a library of its own).
#pragma once

#include "core/objects/document_kind.h"
#include "features/vindication/rules/vindication_editor.h"
#include "features/vindication/windows/requested_payment_date_mode_frame.h"
#include "ui/kit/base_form.h"

#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCurrencyFrame;

namespace Qmdataspace {
class TVindicationDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

class TVindicationAdvancedWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TVindicationAdvancedWnd(QWidget* owner = nullptr);

  virtual void UpdateControls();
  virtual void LoadFromDocument();
  // False (nothing stored) for an unreadable rate; `Change` tells what the records must follow.
  virtual bool StoreToDocument();
  // LoadFromDocument, shown modally, StoreToDocument on OK (an unreadable rate keeps it open).
  // True when the values were stored.
  bool Edit(Qmdataspace::TVindicationDocument& document);

  Qmdataspace::TVindicationDocument* FDocument = nullptr; // not owned
  tvx::vindication::TAdvancedChange Change = tvx::vindication::TAdvancedChange::None;
  // The error of an unreadable rate; the kit's boxes unless a test sets another.
  tvx::IPrompter* Prompter = nullptr;

  QGroupBox* GBCurrency;
  TCurrencyFrame* CurrencyFrame;
  QGroupBox* GBInterestRate;
  QRadioButton* RBSingleInterestRate;
  QLineEdit* ESingleInterestRate;
  QLabel* LSingleInterestRate;
  QRadioButton* RBIndividualInterestRates;
  QRadioButton* RBAutoInterestRate;
  QGroupBox* GBSerialNo;
  QCheckBox* CBHideSerialNo;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BOKClick();
};

class TVindicationTextEditorWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TVindicationTextEditorWnd(QWidget* owner = nullptr);

  virtual void SetForeText(const std::string& text);
  virtual void SetAfterText(const std::string& text);
  virtual void LoadTexts();
  virtual void StoreTexts();

  Qmdataspace::TVindicationDocument* FDocument = nullptr; // not owned
  // Fired by BDefault; the opener puts the default texts in with SetForeText and SetAfterText.
  std::function<void(TVindicationTextEditorWnd& sender)> FOnDefault;

  QLabel* LInformation;
  QTabWidget* PGC;
  QWidget* TSForeText;
  QWidget* TSAfterText;
  QPlainTextEdit* MForeText;
  QPlainTextEdit* MAfterText;
  QPushButton* BOK;
  QPushButton* BCancel;
  QPushButton* BDefault;

protected:
  void showEvent(QShowEvent* event) override;
  void OnShellLoaded() override;
};

class TReminderTextEditorWnd : public TVindicationTextEditorWnd {
  Q_OBJECT

public:
  explicit TReminderTextEditorWnd(QWidget* owner = nullptr);
};

// The reminder's type (reminder;demand;) or, with `withAll` (the list's filter), all;reminder;demand;.
class TReminderTypeFrame : public QFrame {
  Q_OBJECT

public:
  explicit TReminderTypeFrame(QWidget* parent = nullptr, bool withAll = false);

  // 14, 15, or 0 (all, or no item).
  virtual Qmdataspace::TDocumentKind GetKind() const;
  // Selects the kind's item; a kind the box does not show leaves it. Fires nothing.
  virtual void SetKind(Qmdataspace::TDocumentKind kind);
  virtual void SetEnabled(bool enabled);

  QComboBox* CBReminderType;
  std::function<void(TReminderTypeFrame& sender)> OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  bool FWithAll;
};

// The reminders list's type filter: all;reminder;demand; (0, 14, 15).
class TReminderTypeFrameEx : public TReminderTypeFrame {
  Q_OBJECT

public:
  explicit TReminderTypeFrameEx(QWidget* parent = nullptr) : TReminderTypeFrame(parent, /*withAll=*/true) {}
};

// The shared dialogs: the program's windows of the catalog (made at the start with the others and
// speaking the GUI language), else made at the first use and reused.
TVindicationAdvancedWnd& VindicationAdvancedWnd();
TReminderTextEditorWnd& ReminderTextEditorWnd();
// Registers the shared dialogs in the kit's door.
void RegisterVindicationDialogs();
