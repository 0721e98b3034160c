// Tests: an invoice editor without a document, for the presenter's rules that need none.
#pragma once

#include "features/invoices/rules/invoice_base_presenter.h"

namespace tvx::invoicebase::testing {

class TNoEditor : public IInvoiceEditor {
public:
  bool ValidateObject(bool) override { return true; }
  void AutoSaveDictionaries() override {}
  Qmdataspace::TBasicInvoice* GetDocument() override { return nullptr; }
  void LoadControls(bool) override {}
  TInvoiceCopies Copies() override { return {}; }
};

} // namespace tvx::invoicebase::testing
