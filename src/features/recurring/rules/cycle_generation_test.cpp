// Tests of the generation of a recurring definition's documents over the real store and server:
// numbering in list order and by kind, the checked customers and the progress, the refusals and
// questions, due dates, and what an abort or a failure leaves (documents, file, message, ticks).
#include "features/recurring/rules/cycle_generation.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/currency.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/invoice_cycle.h"
#include "core/data/payment_terms.h"
#include "core/data/regular_invoice.h"
#include "core/data/sale_document.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/request_actions.h"
#include "core/objects/select_request.h"
#include "core/objects/testing/fake_program_services.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>

using namespace Qmdataspace;
using namespace tvx::recurring;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

// A progress window that records what it was shown and presses abort on the n-th message pass.
class TRecordingProgress : public ICycleProgress {
public:
  // The counters, texts and positions add up over all runs of a test, as Start clears nothing; a
  // test that wants fresh ones assigns a new TRecordingProgress.
  void Start() override { ++Starts; }
  void ProcessMessages() override {
    // Passes counts from 1, so AbortAtPass 3 raises the flag within the third pass, while the
    // default -1 is never met. The flag then stays up.
    if (++Passes == AbortAtPass) Abort = true;
  }
  bool Aborted() const override { return Abort; }
  void SetText(const std::string& text) override { Texts.push_back(text); }
  void SetPosition(int position) override { Positions.push_back(position); }
  void Finish() override { ++Finishes; }

  int Starts = 0, Finishes = 0, Passes = 0, AbortAtPass = -1;
  bool Abort = false;
  std::vector<std::string> Texts;
  std::vector<int> Positions;
};

// A generator whose n-th store fails as a failed request would.
class TFailingGenerator : public TCycleGenerator {
public:
  using TCycleGenerator::TCycleGenerator;
  // Which call of StoreDocument throws, counted from 1. The default 0 matches none, because the
  // counter is raised before it is compared.
  int FailAt = 0;

protected:
  uint32_t StoreDocument(TBasicInvoice& document) override {
    // Throwing before the base call means that the failing document never reaches the store. The
    // text must come back as the last argument of the failure message.
    if (++FStores == FailAt) throw std::runtime_error("Brak miejsca na dysku");
    return TCycleGenerator::StoreDocument(document);
  }

private:
  int FStores = 0;
};

// The business classes without the regular invoice, in place of the real factory while it lives.
class TFactoryWithoutInvoices : public TDataObjectFactory {
public:
  // Takes effect on construction and ends with the scope, so the object must live around the run
  // and no longer.
  TFactoryWithoutInvoices() { Use(this); }
  ~TFactoryWithoutInvoices() override { Use(&DataObjectFactory()); }
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType type, bool withoutParts) override {
    // A null object for this one type is what makes a document impossible to create; the other
    // types still come from the real factory, so customers and cycles keep working.
    return type == otRegularInvoice ? nullptr : DataObjectFactory().CreateObject(type, withoutParts);
  }

private:
  static void Use(TDataObjectFactory* factory) {
    // Emptying the list first leaves the given factory as the only one registered; beside it, the
    // real one could still supply the regular invoice.
    ResetDataObjectFactories();
    RegisterDataObjectFactory(factory);
  }
};

// One unit costs 100.00 net. The register test counts on this price: two documents give 20000
// grosze net and 4600 VAT.
tvx::queries::testing::TProductPlan Subscription() {
  tvx::queries::testing::TProductPlan product;
  product.Name = "Abonament";
  product.Unit = "mies.";
  product.NetPrice = Currency::FromCents(10000);
  return product;
}

// Each test starts with five stored customers, one product and a VAT invoice cycle without
// customers. A test assigns customers, scripts the prompts it expects and calls Run, then reads
// the documents back from the store.
class CycleGeneration : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    // The settings outlive the test, so the three values changed below are kept here and put back
    // in TearDown.
    FSavedMode = Settings().SeqNoMode();
    FSavedTemplates.Copy(Settings().SeqNoTemplates());
    FSavedPlace = Settings().PlaceOfIssue();
    // Mode 2 lets a run number its documents; the refusal test shows that modes 0 and 1 do not.
    Settings().SetSeqNoMode(2);
    Settings().SetPlaceOfIssue("Pruszków");
    Settings().SeqNoTemplates().Clear();
    // Prefix, running number and suffix join to a number such as FV/1/2024, with the year filled
    // in for #RRRR#. The different prefix of the second kind shows which series a document was
    // numbered in.
    Settings().SeqNoTemplates().AddItem(ToNumber(dkVatInvoice), "FV/", "/#RRRR#", 0);
    Settings().SeqNoTemplates().AddItem(ToNumber(dkVatInvoiceMP), "FK/", "/#RRRR#", 0);
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    // The names are deliberately out of alphabetical order, so a run that sorted them would fail
    // the list order tests. Index 0 is Delta and index 1 is Alfa.
    for (const char* name : {"Delta", "Alfa", "Echo", "Bravo", "Charlie"})
      Customers.push_back(Company->AddCustomer({name, std::string("ul. ") + name + " 1", ""}));
    Product = Company->AddProduct(Subscription());
    // Stands in for writing the data file: it reports success and counts the calls, so tests can
    // tell one write per run from one per document.
    Program.OnSaveDataFile = [this](bool) {
      ++Saves;
      return true;
    };
    MakeCycle(dkVatInvoice);
  }
  void TearDown() override {
    // The cycle and the builder go before the base class takes down the storage that the builder
    // was made on.
    Cycle.reset();
    Company.reset();
    Settings().SetSeqNoMode(FSavedMode);
    Settings().SeqNoTemplates().Copy(FSavedTemplates);
    Settings().SetPlaceOfIssue(FSavedPlace);
    SelectTest::TearDown();
  }
  // Replaces the current cycle, so earlier assignments and pointers to them are gone; call it
  // before Assign. Company and Product must exist already.
  void MakeCycle(TDocumentKind kind) {
    Cycle = std::make_unique<TInvoiceCycle>();
    Cycle->DocumentType.SetValue(ToNumber(kind));
    TBasicInvoice& t = *Cycle->TemplateDocument();
    // The template stays a VAT invoice whatever kind is asked for, so a test can tell whether a
    // generated document took its kind from the cycle or from the template.
    t.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    // With the 14 day term set below, this date makes documents due on 20 May 2024.
    t.Data()->DateOfIssue.SetValue(EncodeDate(2024, 5, 6));
    TCustomer& seller = *t.Data()->Seller();
    seller.Name.SetValue(Company->Seller().Name);
    seller.Address.SetValue(Company->Seller().Address);
    seller.Nip.SetValue(Company->Seller().Nip);
    tvx::queries::testing::TDocumentPlan plan;
    plan.Lines = {{Product, 1}};
    Company->AddLines(t, plan);
    Terms().Mode.SetValue(pmTransfer);
    Terms().TimingMode.SetValue(tmDays);
    Terms().Count.SetValue(14);
  }
  // Casting to a reference throws std::bad_cast if the template is not a sale document, so a wrong
  // type stops the test here instead of passing on a null pointer.
  TPaymentTerms& Terms() { return *dynamic_cast<TSaleDocument&>(*Cycle->TemplateDocument()).PaymentTerms(); }
  // Takes an index of the builder's customers, not a position in the cycle. Repeated calls with
  // one index add separate rows, which the twice listed customer relies on.
  TCustomerToCycleAssignment* Assign(std::size_t customer) {
    TCustomerToCycleAssignment* a = Cycle->Assignments()->NewItem();
    a->CustomerLink.SetValue(Company->CustomerId(customer));
    // The id must be set before LoadObject, which has nothing else to tell it which customer to
    // read. Loading fills in the name and address that the documents and the pending list show.
    a->Customer()->SetId(a->CustomerLink.Value());
    LoadObject(*a->Customer());
    return a;
  }
  void AssignAll() {
    for (std::size_t c : Customers) Assign(c);
  }
  // The prompter must hold the whole expected script before the call. The checked set is compared
  // by address, so its pointers must come from the current Cycle; it only matters when onlyChecked
  // is true.
  TGenerationResult Run(TScriptedPrompter& prompter, bool onlyChecked = false,
                        const std::set<const TCustomerToCycleAssignment*>& checked = {}, int failAt = 0) {
    TFailingGenerator generator(*Cycle, prompter, Progress);
    generator.FailAt = failAt;
    const TGenerationResult result =
        generator.Generate(onlyChecked, [&](const TCustomerToCycleAssignment& a) { return checked.count(&a) > 0; });
    // Catches an expected prompt that never came, which the outcome alone would not reveal.
    EXPECT_TRUE(prompter.Done()) << "a prompt the test expected was not shown";
    return result;
  }
  // Reads a new object by its id, so the assertions see what was really stored and not what the
  // generator held in memory.
  static std::unique_ptr<TRegularInvoice> Stored(uint32_t id) {
    auto document = std::make_unique<TRegularInvoice>();
    document->SetId(id);
    LoadObject(*document);
    return document;
  }
  // Joins number and buyer as "FV/1/2024 Alfa", so one comparison covers the order, the numbering
  // and who got which document.
  std::vector<std::string> NumbersAndBuyers(const TGenerationResult& result) {
    std::vector<std::string> out;
    for (uint32_t id : result.Documents) {
      const auto d = Stored(id);
      out.push_back(d->Data()->SerialNo.Value() + " " + d->Data()->Purchaser()->Name.Value());
    }
    return out;
  }
  // Scripts a Yes to the question before generation and returns the prompter, so the closing
  // message can be chained on.
  static TScriptedPrompter& Confirming(TScriptedPrompter& p) {
    return p.Expect(TPromptKind::Question, kCycleSection, "GenerateDocumentsPrompt", true);
  }

  tvx::objects::testing::TFakeProgramServices Program;
  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
  std::vector<std::size_t> Customers;
  std::size_t Product = 0;
  std::unique_ptr<TInvoiceCycle> Cycle;
  TRecordingProgress Progress;
  int Saves = 0;

private:
  uint32_t FSavedMode = 0;
  TSeqNoTemplates FSavedTemplates;
  std::string FSavedPlace;
};

TEST_F(CycleGeneration, OneNumberedDocumentPerCustomerInListOrderATwiceListedCustomerTwice) {
  Assign(Customers[1]);
  Assign(Customers[0]);
  Assign(Customers[1]);
  TScriptedPrompter prompter;
  Confirming(prompter).Expect(TPromptKind::Information, kCycleSection, "GenerateSuccessful");
  const TGenerationResult result = Run(prompter);
  EXPECT_EQ(result.Outcome, TGenerationOutcome::Completed);
  EXPECT_EQ(NumbersAndBuyers(result),
            (std::vector<std::string>{"FV/1/2024 Alfa", "FV/2/2024 Delta", "FV/3/2024 Alfa"}));
  EXPECT_EQ(Progress.Texts, (std::vector<std::string>{"FV/1/2024", "FV/2/2024", "FV/3/2024"}));
  // The position after document n of 3 is n * 100 / 3 rounded down: 33, 66 and 100.
  EXPECT_EQ(Progress.Positions, (std::vector<int>{33, 66, 100}));
  // The file is written once for the whole run, not once per document.
  EXPECT_EQ(Saves, 1);
  EXPECT_EQ(Progress.Starts, 1);
  EXPECT_EQ(Progress.Finishes, 1);
  const auto first = Stored(result.Documents[0]);
  EXPECT_EQ(DocumentKindOf(first->Data()->DocumentType.Value()), dkVatInvoice);
  EXPECT_EQ(first->Data()->PlaceOfIssue.Value(), "Pruszków");
  EXPECT_EQ(first->Data()->Seller()->Name.Value(), Company->Seller().Name);
  EXPECT_EQ(first->Data()->Purchaser()->Address.Value(), "ul. Alfa 1");
  ASSERT_EQ(first->Lines()->CountNotDeleted(), 1u);
  EXPECT_DOUBLE_EQ(first->DueDate(), EncodeDate(2024, 5, 20)) << "14 days after the issue date";
  EXPECT_EQ(Cycle->TemplateDocument()->Data()->SerialNo.Value(), "") << "the template keeps no number";
}

TEST_F(CycleGeneration, OnlyTheCheckedCustomersInListOrderWithTheirProgress) {
  AssignAll();
  std::set<const TCustomerToCycleAssignment*> checked;
  // Rows 0, 2 and 4 are Delta, Echo and Charlie. The two left out take no number, so the series
  // runs 1 to 3, and progress is measured against three customers, not five.
  for (uint32_t i : {0u, 2u, 4u})
    checked.insert(dynamic_cast<TCustomerToCycleAssignment*>(Cycle->Assignments()->ItemAt(i)));
  TScriptedPrompter prompter;
  Confirming(prompter).Expect(TPromptKind::Information, kCycleSection, "GenerateSuccessful");
  const TGenerationResult result = Run(prompter, /*onlyChecked=*/true, checked);
  EXPECT_EQ(NumbersAndBuyers(result),
            (std::vector<std::string>{"FV/1/2024 Delta", "FV/2/2024 Echo", "FV/3/2024 Charlie"}));
  EXPECT_EQ(Progress.Positions, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(Progress.Passes, 3) << "no message pass for the customers left out";
}

TEST_F(CycleGeneration, RefusalsMakeNothingAndWriteNothing) {
  struct Case {
    const char* What;
    uint32_t SeqNoMode;
    bool Assigned;
    bool OnlyChecked;
    const char* Key;
  } const cases[] = {
      {"numbering by hand", 0, true, false, "ErrorNoAutoNumber"},
      {"the last number suggested", 1, true, false, "ErrorNoAutoNumber"},
      {"no customers", 2, false, false, "ErrorNoCustomers"},
      {"none checked", 2, true, true, "ErrorNoSelectedCustomers"},
  };
  for (const Case& c : cases) {
    // A new cycle drops the customers of the case before, which the case without customers depends
    // on.
    MakeCycle(dkVatInvoice);
    if (c.Assigned) AssignAll();
    Settings().SetSeqNoMode(c.SeqNoMode);
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Error, kCycleSection, c.Key);
    int validations = 0;
    // The generator is used directly because Run has no parameter for the validation callback.
    TCycleGenerator generator(*Cycle, prompter, Progress);
    // The callback counts its calls and returns true, so each refusal comes from the generator's
    // own checks. The filter is left empty; with onlyChecked set, that counts as nobody checked.
    const TGenerationResult result = generator.Generate(c.OnlyChecked, {}, [&] { return ++validations > 0; });
    EXPECT_EQ(result.Outcome, TGenerationOutcome::Refused) << c.What;
    EXPECT_EQ(validations, 1) << c.What << ": the validation runs first";
    EXPECT_TRUE(prompter.Done()) << c.What;
  }
  // Numbering is allowed again and customers are assigned, so only the No to the question can
  // refuse this run.
  Settings().SetSeqNoMode(2);
  AssignAll();
  TScriptedPrompter no;
  no.Expect(TPromptKind::Question, kCycleSection, "GenerateDocumentsPrompt", false);
  EXPECT_EQ(Run(no).Outcome, TGenerationOutcome::Refused);
  // These totals cover all five refused runs: no progress window was opened, no file written and
  // no document stored.
  EXPECT_EQ(Progress.Starts, 0);
  EXPECT_EQ(Saves, 0);
  EXPECT_EQ(GetDataObjectCount(otRegularInvoice), 0);
}

TEST_F(CycleGeneration, AnIncompleteTemplateIsRefusedByTheStrictCheck) {
  Assign(Customers[0]);
  // A single space has to count as a blank name, not just an empty string.
  Cycle->TemplateDocument()->Data()->Seller()->Name.SetValue(" ");
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Error, kCycleSection, "SellerBlanksWarn");
  EXPECT_EQ(Run(prompter).Outcome, TGenerationOutcome::Refused);
  // The same template passes the lenient check once the user says Yes, where the strict one gave
  // an error without a choice.
  TScriptedPrompter lenient;
  lenient.Expect(TPromptKind::Question, kCycleSection, "SellerBlanksPrompt", true);
  EXPECT_TRUE(ValidateCycleTemplate(*Cycle, lenient, /*strict=*/false));
}

TEST_F(CycleGeneration, AFixedDueDateBeforeTheIssueDateIsAskedAboutFirst) {
  Assign(Customers[0]);
  Terms().TimingMode.SetValue(tmFixedDate);
  // Five days before the issue date of 6 May.
  Terms().Date.SetValue(EncodeDate(2024, 5, 1));
  TScriptedPrompter no;
  no.Expect(TPromptKind::Question, kCycleSection, "DueDateBeforeIssuePrompt", false);
  // The No ends the run before the usual question about generating, which is why only one prompt
  // is scripted.
  EXPECT_EQ(Run(no).Outcome, TGenerationOutcome::Refused);
  // The question must come with No preselected, so pressing Enter without reading does not accept
  // the odd date.
  EXPECT_TRUE(no.Shown().front().DefaultNo);

  TScriptedPrompter yes;
  yes.Expect(TPromptKind::Question, kCycleSection, "DueDateBeforeIssuePrompt", true);
  Confirming(yes).Expect(TPromptKind::Information, kCycleSection, "GenerateSuccessful");
  const TGenerationResult result = Run(yes);
  // Asserted and not just expected, because Documents[0] is read next and would be out of range if
  // nothing was made.
  ASSERT_EQ(result.Made, 1u);
  EXPECT_DOUBLE_EQ(Stored(result.Documents[0])->DueDate(), EncodeDate(2024, 5, 1)) << "the fixed date as it stands";

  Terms().Mode.SetValue(pmPaidInCash); // a mode without a due date asks nothing
  TScriptedPrompter none;
  Confirming(none).Expect(TPromptKind::Information, kCycleSection, "GenerateSuccessful");
  EXPECT_EQ(Run(none).Made, 1u);
}

TEST_F(CycleGeneration, VatMpCycleNumbersInItsOwnSeriesAndAMonthTermEndsAtTheMonthsLastDay) {
  // Takes the place of the VAT invoice cycle from SetUp.
  MakeCycle(dkVatInvoiceMP);
  // One month after 31 January would be 31 February, so the due date is cut back to the last day
  // of the month, 29 February in the leap year 2024.
  Cycle->TemplateDocument()->Data()->DateOfIssue.SetValue(EncodeDate(2024, 1, 31));
  Terms().TimingMode.SetValue(tmMonths);
  Terms().Count.SetValue(1);
  Assign(Customers[0]);
  TScriptedPrompter prompter;
  Confirming(prompter).Expect(TPromptKind::Information, kCycleSection, "GenerateSuccessful");
  const TGenerationResult result = Run(prompter);
  ASSERT_EQ(result.Made, 1u);
  const auto stored = Stored(result.Documents[0]);
  EXPECT_EQ(DocumentKindOf(stored->Data()->DocumentType.Value()), dkVatInvoiceMP)
      << "the cycle's kind, not the template part's";
  EXPECT_EQ(stored->Data()->SerialNo.Value(), "FK/1/2024");
  EXPECT_DOUBLE_EQ(stored->DueDate(), EncodeDate(2024, 2, 29));
}

TEST_F(CycleGeneration, ADocumentThatCannotBeMadeFailsTheRunWithItsCountInsteadOfSucceeding) {
  AssignAll();
  TScriptedPrompter prompter;
  Confirming(prompter).Expect(TPromptKind::Error, kCycleSection, "GenerateFailed");
  // Declared outside the block so that the result outlives the factory and the checks below run
  // with the real one registered again.
  TGenerationResult result;
  {
    TFactoryWithoutInvoices factory;
    result = Run(prompter);
  }
  EXPECT_EQ(result.Outcome, TGenerationOutcome::Failed);
  EXPECT_EQ(result.Made, 0u);
  EXPECT_EQ(GetDataObjectCount(otRegularInvoice), 0);
  ASSERT_FALSE(prompter.Shown().empty());
  // The arguments are the number made, the number wanted with its Polish noun, and the reason.
  // With nothing made, the first is 0 out of 5.
  EXPECT_EQ(
      prompter.Shown().back().Args,
      (std::vector<std::string>{"0", "5 dokumentów", tvx::PromptText(kCycleSection, "ErrorNoTemplateDocument", {})}));
  EXPECT_EQ(result.Pending.size(), 5u) << "every customer stays ticked";
}

TEST_F(CycleGeneration, AbortAndFailureKeepWhatWasStoredWriteTheFileAndLeaveTheRestPending) {
  // Both cases stop at the third customer, Echo: the abort is noticed after the third message pass
  // but before that document is stored, and the failure comes in its store. Two documents remain
  // either way, so the cases share their checks.
  struct Case {
    const char* What;
    int AbortAtPass;
    int FailAt;
    TPromptKind Kind;
    const char* Key;
    TGenerationOutcome Outcome;
  } const cases[] = {
      {"abort after the second", 3, 0, TPromptKind::Warning, "GenerateAborted", TGenerationOutcome::Aborted},
      {"the third store fails", -1, 3, TPromptKind::Error, "GenerateFailed", TGenerationOutcome::Failed},
  };
  for (const Case& c : cases) {
    // The document count must start from zero in each case. Customers and product belong to the
    // old storage, so they are made anew before the cycle that refers to them.
    Dbstorage::ResetDBStorage();
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    Customers.clear();
    for (const char* name : {"Delta", "Alfa", "Echo", "Bravo", "Charlie"})
      Customers.push_back(Company->AddCustomer({name, std::string("ul. ") + name + " 1", ""}));
    Product = Company->AddProduct(Subscription());
    MakeCycle(dkVatInvoice);
    AssignAll();
    // Clears the counters and, after the abort case, the raised flag, which would otherwise stop
    // the next run.
    Progress = TRecordingProgress();
    Progress.AbortAtPass = c.AbortAtPass;
    Saves = 0;
    TScriptedPrompter prompter;
    Confirming(prompter).Expect(c.Kind, kCycleSection, c.Key);
    const TGenerationResult result = Run(prompter, false, {}, c.FailAt);
    EXPECT_EQ(result.Outcome, c.Outcome) << c.What;
    EXPECT_EQ(result.Made, 2u) << c.What;
    EXPECT_EQ(GetDataObjectCount(otRegularInvoice), 2) << c.What;
    EXPECT_EQ(Saves, 1) << c.What << ": the storage file holds the two";
    EXPECT_EQ(Progress.Finishes, 1) << c.What;
    ASSERT_FALSE(prompter.Shown().empty());
    const std::vector<std::string>& args = prompter.Shown().back().Args;
    ASSERT_GE(args.size(), 2u);
    EXPECT_EQ(args[0], "2");
    EXPECT_EQ(args[1], "5 dokumentów");
    // Only a failure carries a reason; the abort message needs no third argument.
    if (c.FailAt) {
      ASSERT_EQ(args.size(), 3u);
      EXPECT_EQ(args[2], "Brak miejsca na dysku");
    }
    // Echo, whose store failed or was never reached, is pending along with the customers after it,
    // in list order. A second run for these would therefore make no duplicates for Delta and Alfa.
    std::vector<std::string> pending;
    for (const TCustomerToCycleAssignment* a : result.Pending) pending.push_back(a->Customer()->Name.Value());
    EXPECT_EQ(pending, (std::vector<std::string>{"Echo", "Bravo", "Charlie"})) << c.What;
  }
}

// The cycle's documents in the VAT sales register.
class CycleGenerationRegister : public CycleGeneration {
protected:
  // The register's net and VAT of the month in grosze, summed over its rows (one a document and
  // rate).
  static std::pair<int64_t, int64_t> RegisterSums(int year, int month) {
    // Gives a date such as 2027-01-31; its ten characters and the terminator fit the buffer.
    const auto day = [&](int d) {
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, d);
      return std::string(text);
    };
    // The range takes in both ends of the month, so documents issued on its last day, as in the
    // test below, are counted.
    const TSelectRequest request =
        Select(44, {day(1), day(DaysInMonth(year, month)), "1", "1", "1", "1", "1", "1", "1", "1", "0"});
    // The values come as one flat list, 13 to a row, with net and VAT at offsets 10 and 11 of each
    // row.
    constexpr std::size_t kColumns = 13, kRateNet = 10, kRateVat = 11;
    Currency net, vat;
    // Stops before an incomplete row, and an empty answer leaves both sums at zero.
    for (std::size_t v = 0; v + kColumns <= request.Values.size(); v += kColumns) {
      net += StrToCurrDot(request.Values[v + kRateNet]);
      vat += StrToCurrDot(request.Values[v + kRateVat]);
    }
    // Raw holds four decimal places, so 200.00 is 2000000 and dividing by 100 gives 20000 grosze.
    return {net.Raw() / 100, vat.Raw() / 100};
  }
};

TEST_F(CycleGenerationRegister, DocumentsOfLaterMonthsGoToTheirOwnMonthsRegisterNotTheDefinitionsOne) {
  TBasicInvoice& made = *Cycle->TemplateDocument();
  made.Data()->DateOfIssue.SetValue(EncodeDate(2026, 12, 25));
  // Only the issue date moves in the loop below; this VAT date stays in December on the template.
  // A document that copied it unchanged would land in the December register.
  made.InvoiceData()->VatDate.SetValue(EncodeDate(2026, 12, 25));
  made.Data()->BaseCurrency.SetValue(kHomeCurrencyId);
  Assign(Customers[0]);
  Assign(Customers[1]);
  // The issue dates are the last days of their months. The same template serves all three runs,
  // each making one document for each of the two customers.
  for (const TDateTime issued : {EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 28), EncodeDate(2027, 3, 31)}) {
    made.Data()->DateOfIssue.SetValue(issued);
    TScriptedPrompter prompter;
    Confirming(prompter).Expect(TPromptKind::Information, kCycleSection, "GenerateSuccessful");
    ASSERT_EQ(Run(prompter).Made, 2u);
  }
  // Two documents of 100.00 net and 23.00 VAT each.
  const std::pair<int64_t, int64_t> none{0, 0}, twoSubscriptions{20000, 4600};
  EXPECT_EQ(RegisterSums(2026, 12), none) << "the month the definition was made in";
  for (int month : {1, 2, 3}) EXPECT_EQ(RegisterSums(2027, month), twoSubscriptions) << "month " << month;
}

} // namespace
