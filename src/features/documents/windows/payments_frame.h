// TPaymentsFrame: the list of a document's payment records (date, amount, remarks) with adding,
// editing and deleting them in the document's payments list; the records reach the database
// only when the document is saved.
#pragma once

#include "core/base/money.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTableView;
class TPaymentWnd;

namespace Qmdataspace {
class TPayment;
class TPaymentsListBase;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::payments {
class TObjectRowsModel;
} // namespace tvx::payments

class TPaymentsFrame : public QFrame {
  Q_OBJECT

public:
  explicit TPaymentsFrame(QWidget* parent = nullptr);
  ~TPaymentsFrame() override;

  // The cells of a row made again from its payment.
  virtual void FillItem(int row);
  virtual int GetSelCount() const;
  // A new row for the payment, filled and scrolled into view.
  virtual void AddItem(Qmdataspace::TPayment* payment);
  virtual int GetItemCount() const;
  // Null outside the rows.
  virtual Qmdataspace::TPayment* GetItem(int index) const;
  // One row for every payment of Payments not marked deleted, in list order (none without a list).
  virtual void Refill();
  // A payment of the amount, dated today, added to Payments without a dialog.
  virtual void AddPayment(Currency amount);
  // The payment editor on a new payment of the amount; true when it was added.
  virtual bool NewPayment(Currency amount);
  // The payment editor on the selected payment (one row selected: the first of them); true when
  // it was changed.
  virtual bool EditSelected();
  // The payment editor on a payment not in any list yet; on OK it goes into Payments with a row
  // and true, otherwise it is destroyed.
  virtual bool EditNewPayment(std::unique_ptr<Qmdataspace::TPayment> payment);
  // The selected rows' payments marked deleted in Payments (one only inserted goes at once), their
  // rows removed.
  virtual void DeleteSelected();
  // The frame and its list together.
  void SetEnabled(bool enabled);
  // The payments of the selected rows, in row order.
  std::vector<Qmdataspace::TPayment*> SelectedPayments() const;
  // The column captions from the key "PaymentsList" of the section.
  void LoadCaptions(const std::string& section);

  QTableView* PaymentsList;
  Qmdataspace::TPaymentsListBase* Payments = nullptr; // not owned
  // The questions of the payment editor.
  tvx::IPrompter* Prompter;
  std::function<void(TPaymentsFrame* sender, int row)> OnSelectItem;
  std::function<void(TPaymentsFrame* sender)> OnDblClick;

private:
  // The editor on the payment as an object of its caller; true after OK.
  bool RunEditor(Qmdataspace::TPayment& payment);

  tvx::payments::TObjectRowsModel* FModel;
};
