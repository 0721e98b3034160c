// TInvoicePaymentsWnd: everything that records the payment of one invoice-family document: its
// cash slips (KP, KW) and transfer forms, created, edited and deleted at once as documents of
// their own, and its payment records, edited in the document and stored when the invoice is saved.
#pragma once

#include "core/base/money.h"
#include "core/objects/document_kind.h"
#include "ui/kit/base_form.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TBasicObjectList;
class TPaymentsFrame;

namespace Qmdataspace {
class TBasicInvoice;
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx::payments {
class IInvoicePaymentsHost;
class TObjectRowsModel;
} // namespace tvx::payments

class TInvoicePaymentsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInvoicePaymentsWnd(QWidget* owner = nullptr);
  ~TInvoicePaymentsWnd() override;

  void OnShellLoaded() override;

  virtual void UpdateInterface();
  virtual void FillPaymentReceiptsList();
  virtual void FillPaymentReceiptItem(int row);
  virtual void FillRemittanceFormsList();
  virtual void FillRemittanceFormItem(int row);
  virtual void EditSelectedPaymentReceipt();
  virtual void EditSelectedRemittanceForm();
  // Kind 11, 12 or 13; with fromPayments the slip's own amount is the sum of the selected payment
  // records. The new slip, stored by its window and in the document's list; null when none was made.
  virtual Qmdataspace::TPaymentDocument* CreateSlip(Qmdataspace::TDocumentKind kind, bool fromPayments);
  virtual void EditSlip(Qmdataspace::TPaymentDocument& slip);
  // Deletes the stored slip from the database and takes it out of (and frees it with) its list.
  virtual void DeleteSlip(Qmdataspace::TPaymentDocument& slip);
  virtual void PaymentSelected();
  virtual void EnsureStorePayments();
  virtual void EditSelectedPayment();
  // Shows Document.
  virtual void LoadPayments();
  // Empties the lists, which point into Document (before it is let go).
  void ClearLists();

  Qmdataspace::TBasicInvoice* Document = nullptr; // not owned
  tvx::payments::IInvoicePaymentsHost* InvoiceWnd = nullptr;
  bool Modified = false;

  QTabWidget* PageControl;
  QWidget* TSPaymentDocs;
  QGroupBox* GBPaymentReceipts;
  QTableView* PaymentReceiptsList;
  QPushButton* BAddKP;
  QPushButton* BAddKW;
  QPushButton* BCreatePaymentFromPaymentReceipt;
  QPushButton* BEditPaymentReceipt;
  QPushButton* BDeletePaymentReceipt;
  QGroupBox* GBRemittanceForms;
  QTableView* RemittanceFormsList;
  QPushButton* BAddRemittanceForm;
  QPushButton* BCreatePaymentFromRemittanceForm;
  QPushButton* BEditRemittanceForm;
  QPushButton* BDeleteRemittanceForm;
  QWidget* TSPayments;
  QCheckBox* CBStorePaymentInformation;
  TPaymentsFrame* PaymentsFrame;
  QLabel* LAddPayment;
  QPushButton* BAddPayment;
  QPushButton* BCreateKPFromPayment;
  QPushButton* BCreateKWFromPayment;
  QPushButton* BEditPayment;
  QPushButton* BDeletePayment;
  QPushButton* BFullPayment;
  QLabel* LPaidAmount;
  QLabel* LRemainingAmount;
  QPushButton* BOK;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  void StorePaymentInformationClick();
  void AddSlipClick(Qmdataspace::TDocumentKind kind, bool fromPayments);
  void DeleteSelectedSlips(QTableView* list);
  // The slip window on the first selected row's slip, whose row is filled again.
  void EditSelectedSlip(QTableView* list);
  void PaymentFromPaymentReceiptsClick();
  void PaymentFromRemittanceFormsClick();
  void FullPaymentClick();
  void AddPaymentClick();
  void DeletePaymentsClick();
  // The payments' rows let go of their records (before records are deleted).
  void ReleaseRows();
  // A new payment edited and, on OK, recorded.
  void RecordNewPayment(Currency amount, bool withDate, TDateTime date, const std::string& remarks);
  void PaymentsChanged();
  // The slips or forms of the list's selected rows, in row order.
  std::vector<Qmdataspace::TPaymentDocument*> SelectedSlips(QTableView* list) const;
  tvx::payments::TObjectRowsModel* ModelOf(QTableView* list) const;
  // After the invoice was saved: the rows again from the document.
  void RefillAll();
  bool HasSlip(const Qmdataspace::TPaymentDocument& slip) const;
  // The invoice window knows a window for slips of the kind (11, 12, 13).
  bool SlipWindowExists(Qmdataspace::TDocumentKind kind) const;
  Currency RemainingAmount() const;

  tvx::payments::TObjectRowsModel* FReceiptsModel;
  tvx::payments::TObjectRowsModel* FFormsModel;
  bool FLoading = false;
};
