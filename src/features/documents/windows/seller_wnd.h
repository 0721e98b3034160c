// TSellerFrame, the editor of one seller or issuer record with its bank accounts, identity
// document block and actual issuers, and TSellerWnd, the dialog around it.
#pragma once

#include "features/documents/rules/seller_values.h"
#include "ui/kit/base_form.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class TAccountWnd;
class TTDateFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

class TSellerFrame : public QWidget {
  Q_OBJECT

public:
  explicit TSellerFrame(QWidget* parent = nullptr);
  ~TSellerFrame() override;

  virtual void ToggleRRData();
  virtual void StoreAccountsToSettings(TMySettings& settings, bool makeDefault);
  virtual void LoadAccountsFromSettings(const TMySettings& settings);
  virtual void ArrangeControls();
  virtual void SetRRDataHidden(bool hidden);
  virtual void SetNIPText(const std::string& text);
  virtual bool StoreToParty(Qmdataspace::TCustomer& party, Qmdataspace::TBasicDocument* document, bool makeDefault);
  virtual void LoadFromParty(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument* document);
  virtual bool SaveToSettings(TMySettings* settings, bool makeDefault);
  virtual void LoadFromSettings(const TMySettings* settings);

  // The seller's own tax id checked as a buyer's is, asking the same question; No leaves the
  // caret in the tax id field and answers false.
  bool ConfirmNip(tvx::IPrompter& prompter);

  // Every field of the record as it stands, and filling them (the block state stays).
  tvx::docshared::TSellerValues Values() const;
  void SetValues(const tvx::docshared::TSellerValues& values);

  bool RRDataHidden() const { return FRRDataHidden; }
  bool ActualIssuersAllowed() const { return FActualIssuersAllowed; }
  void SetActualIssuersAllowed(bool allowed);
  // The actual issuers the frame holds, which its button's dialog edits.
  const tvx::docshared::TActualIssuersValues& ActualIssuers() const { return FActualIssuers; }
  // The account dialog of the buttons (made on first use; tests reach it here).
  TAccountWnd& AccountWnd();

  QLineEdit* EName;
  QPlainTextEdit* MAddress;
  QLineEdit* ENIP;
  QLineEdit* EPhone;
  QLineEdit* EFax;
  QLineEdit* EEmail;
  QLineEdit* EWebsite;
  QComboBox* CBAccounts;
  QToolButton* SBAdd;
  QToolButton* SBEdit;
  QToolButton* SBDelete;
  QToolButton* SBHideRR;
  QLabel* LRR;
  QWidget* RRBlock; // the identity document labels and fields
  QLineEdit* EIDNo;
  QLineEdit* EIDIssuer;
  TTDateFrame* IDDateFrame;
  QLabel* LActualIssuers;
  QPushButton* BActualIssuers;
  std::function<void(TSellerFrame* sender)> FOnHeightChanged;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void SBAddClick();
  void SBEditClick();
  void SBDeleteClick();
  void BActualIssuersClick();

  bool FRRDataHidden = true;
  bool FActualIssuersAllowed = false;
  tvx::docshared::TActualIssuersValues FActualIssuers;
};

class TSellerWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSellerWnd(QWidget* owner = nullptr);

  virtual void LoadParty(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument& document);
  virtual void StorePartyWithDefault(Qmdataspace::TCustomer& party, Qmdataspace::TBasicDocument& document);
  virtual void StoreParty(Qmdataspace::TCustomer& party, Qmdataspace::TBasicDocument& document, bool makeDefault);

  tvx::IPrompter* Prompter; // the kit's boxes unless a test sets another
  TSellerFrame* SellerFrame;
  QWidget* Panel;
  QPushButton* BOK;
  QPushButton* BCancel;
  QCheckBox* CBMakeDefault;

protected:
  // OK asks about a seller's tax id that does not look right; No keeps the window open.
  bool CloseQuery() override;
};
