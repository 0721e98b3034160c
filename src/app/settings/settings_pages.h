// The seller, localization, documents, sales and invoices pages of the settings window.
#pragma once

#include "ui/kit/layout_samples.h"
#include "ui/settings/settings_page.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCopyHeadersFrame;
class TCurrencyFrame;
class TDiscountTypeFrame;
class TDocLanguageFrame;
class TDocumentTypeFrame;
class TGUILanguageFrame;
class TInvoiceModeFrame;
class TMarginProcedureFrame;
class TPaymentModeFrame;
class TPaymentTimingFrame;
class TRRPrintedByFrame;
class TSellerFrame;
class TSeqNoModeFrame;
class TSeqNoTemplatesWnd;
class TTerritorialityFrame;
class TVatRRFundFrame;

class TSettingsPageSeller : public TAppSettingsFrame {
  Q_OBJECT

public:
  explicit TSettingsPageSeller(QWidget* owner = nullptr);
  void LoadSettings(TMySettings* settings) override;
  void StoreSettings(TMySettings* settings) override;
  // The seller's tax id is asked about as a buyer's is; No keeps the window open on it.
  bool ValidatePage() override;

  QGroupBox* GBDefaultData;
  TSellerFrame* SellerFrame;
};

class TSettingsPageLocalization : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageLocalization(QWidget* owner = nullptr);

  QGroupBox* GBGUILanguage;
  TGUILanguageFrame* GUILanguageFrame;
  QGroupBox* GBDocsLanguage;
  QLabel* LLanguage;
  TDocLanguageFrame* DocLanguageFrame;
  QLabel* LDocsLanguageNote;
  QPushButton* BTranslations;
  QGroupBox* GBStateCode;
  QLabel* LStateCode;
  QCheckBox* CBLocal;
  QCheckBox* CBIntraCommunity;
  QCheckBox* CBExport;
};

class TSettingsPageSales : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageSales(QWidget* owner = nullptr);
  void UpdateControls() override;

  QGroupBox* GBTransaction;
  QLabel* LTaxRate;
  QComboBox* CBTaxRate;
  QLabel* LTaxRateRR;
  QComboBox* CBTaxRateRR;
  QLabel* LUnit;
  QComboBox* CBUnit;
  QLabel* LCurrency;
  TCurrencyFrame* CurrencyFrame;
  QLabel* LTerritoriality;
  TTerritorialityFrame* TerritorialityFrame;
  QCheckBox* CBContinuousSale;
  QCheckBox* CBDelayedOwnership;
  QLabel* LPaymentMode;
  TPaymentModeFrame* PaymentModeFrame;
  QLabel* LPaymentTiming;
  QSpinBox* UDPaymentTimingCounter; // its edit is EPaymentTimingCounter
  TPaymentTimingFrame* PaymentTimingFrame;
  QCheckBox* CBPaymentTimingAsDate;
  QLabel* LDiscount;
  TDiscountTypeFrame* DiscountTypeFrame;
  QLineEdit* EDiscount;
  QLabel* LDiscountPercent;
  QLabel* LVatRRFund;
  TVatRRFundFrame* VatRRFundFrame;
  QCheckBox* CBApproximateVatRRFund;
  QLabel* LMarginProcedure;
  TMarginProcedureFrame* MarginProcedureFrame;
};

class TSettingsPageInvoices : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageInvoices(QWidget* owner = nullptr);

  QGroupBox* GBDocs;
  QLabel* LDocumentType;
  TDocumentTypeFrame* DocumentTypeFrame;
  TCopyHeadersFrame* CopyHeadersFrame;
  QLabel* LPlace;
  QLineEdit* EPlace;
  QLabel* LRRPrintedBy;
  TRRPrintedByFrame* RRPrintedByFrame;
  QLabel* LInvoiceMode;
  TInvoiceModeFrame* InvoiceModeFrame;
};

// One designer button of the documents page: the layout it designs in the settings, the texts
// the designer offers as defaults, its sample.
struct TDesignerRow {
  const char* Button;     // its name; the key of its caption in "SETTINGSPAGEDOCUMENTS"
  const char* CaptionKey; // the designer's additional caption
  tvx::kit::TLayoutKind Kind;
  TDocumentTemplate& (*Layout)(TMySettings& settings);
  std::string (TMySettings::*ForeText)() const;  // null: no default text
  std::string (TMySettings::*AfterText)() const; // null: no default text
};
const std::vector<TDesignerRow>& DesignerRows();

class TSettingsPageDocuments : public TAppSettingsFrame {
  Q_OBJECT

public:
  explicit TSettingsPageDocuments(QWidget* owner = nullptr);
  void LoadSettings(TMySettings* settings) override;
  void StoreSettings(TMySettings* settings) override;
  // The user picked a numbering mode.
  virtual void SeqNoModeChanged();
  virtual void UpdateControls();
  // The designer of the row on a copy of its layout, copied back into the settings at once on OK.
  void RunDesigner(const TDesignerRow& row);
  TSeqNoTemplatesWnd& TemplatesWnd() const { return *FTemplatesWnd; }

  QGroupBox* GBNumbering;
  TSeqNoModeFrame* SeqNoModeFrame;
  QPushButton* BSerialNoTemplates;
  QGroupBox* GBLayout;

private:
  TSeqNoTemplatesWnd* FTemplatesWnd;
};

// The pages' single instances, while the settings window exists.
extern TSettingsPageSeller* SettingsPageSeller;
extern TSettingsPageLocalization* SettingsPageLocalization;
extern TSettingsPageDocuments* SettingsPageDocuments;
extern TSettingsPageSales* SettingsPageSales;
extern TSettingsPageInvoices* SettingsPageInvoices;
