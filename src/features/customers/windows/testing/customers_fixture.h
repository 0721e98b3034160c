// Tests: the customers' windows over the in-process server with a fresh store, the windows of the
// catalog, scripted prompts and modal windows, and recording program services.
#pragma once

#include "core/base/testing/scripted_prompter.h"
#include "core/objects/document_kind.h"
#include "core/queries/testing/select_test_store.h"
#include "features/customers/rules/customer_documents.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <cstdint>
#include <string>
#include <vector>

class TBasicDataObject;
struct TSelectRequest;

namespace tvx::customers::testing {

// What a stored test customer holds.
struct TCustomerPlan {
  std::string Name;
  std::string Nip = {};
  std::string ReceiverName = {}; // an actual receiver entry when not empty
  std::string PayerName = {};    // an actual payer entry when not empty
  bool Listed = true;            // in the customers directory
};

// One new document asked of the program.
struct TFactoryCall {
  tvx::customers::TNewDocumentOperation Operation;
  Qmdataspace::TDocumentKind Kind;
  uint32_t CustomerId;
  std::string CustomerName;
};

class CustomersTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Stores the customer with its entries as the editor does (into the directory when listed).
  static uint32_t StoreCustomer(const TCustomerPlan& plan);
  // The duplicate test of extended action 33 asked of the in-process server.
  static bool DuplicateFreeOnServer(const TBasicDataObject& object);
  // The ids in column 421 of the select with parameter "0".
  static std::vector<uint32_t> SelectIds(uint32_t selectId);

  tvx::kit::testing::TGuiDriver Driver;
  tvx::kit::testing::TFakeServices Services;
  tvx::kit::testing::TFakeAppServices Program;
  tvx::testing::TScriptedPrompter Prompter;
  int StoreChanges = 0;
  // What the program was asked.
  std::vector<TFactoryCall> FactoryCalls;
  uint32_t FactoryAnswer = 0; // the id NewDocument answers
  int Hints = 0;              // the context-menus hint shown

private:
  TBaseForm::TModalRunner FPreviousRunner;
};

} // namespace tvx::customers::testing
