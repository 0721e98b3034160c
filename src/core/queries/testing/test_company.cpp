// The test company of the executor's tests: two months of a small bakery and workshop.
#include "core/data/document_kinds.h"
#include "core/queries/testing/company_builder.h"

namespace tvx::queries::testing {

using namespace Qmdataspace;

namespace {

// Fills a store with a fixed set of customers, products and documents through one builder, and
// returns the ids the tests need by role. Plans refer to customers and products by their position
// in the order of adding, counted from 0, so a new one belongs at the end of its list. Documents
// are stored from top to bottom, and corrections come after the documents whose ids or numbers
// they name. Several plans are changed and stored again, so a field set for one document stays for
// the next until it is assigned anew.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }

// Gives a name of more than 300 bytes. size() counts bytes, not letters: in UTF-8 the start takes
// 25 and each added piece 31, so nine pieces give 304.
std::string LongName() {
  std::string name = "Spółdzielnia Mleczarska";
  while (name.size() <= 300) name += " „Łąkowa Dolina” oddział";
  return name;
}

} // namespace

TTestCompany BuildTestCompany(Dbstorage::TDBStorage& storage) {
  TCompanyBuilder company(storage);
  TTestCompany facts;
  facts.Euro = company.CurrencyId("EUR");

  const TPartyPlan receiver{"Magazyn centralny Łąka", "ul. Składowa 9\r\n05-090 Raszyn", ""};
  company.AddCustomer({"Hurtownia Łąka", "ul. Świętokrzyska 1\r\n00-001 Warszawa", "525-100-20-30"}, true, &receiver);
  company.AddCustomer({"Jan Kowalski", "ul. Ogrodowa 7/3\r\n30-001 Kraków", ""});
  company.AddCustomer({"Zakład Ślusarski Żuraw", "Zielona Góra\r\nul. Źródlana 4\r\n65-001", "929-000-11-22"});
  company.AddCustomer({LongName(), "ul. Mleczna 1\r\n15-001 Białystok", "542-020-30-40"});
  company.AddCustomer({"Klient jednorazowy", "ul. Krótka 2\r\n60-001 Poznań", ""}, /*listed=*/false);
  company.AddCustomer({"Gmina Wólka", "Wólka 1\r\n21-001", "713-000-00-01"});
  company.AddCustomer({"Euro Trade GmbH", "Hauptstraße 5\r\n10115 Berlin", "DE123456789"});
  company.AddCustomer({"Agata Nowak-Źrebiec", "ul. Łódzka 8\r\n90-001 Łódź", ""});

  company.AddProduct({"Chleb żytni", "szt.", Zl(450), 8, 2, /*fiscal=*/true, 120.0});
  company.AddProduct({"Usługa projektowa", "godz.", Zl(150000), 23, 0, false, std::nullopt});
  // The price goes in as a raw value because it has four decimals and Zl takes whole cents.
  company.AddProduct({"Śruba M6 ocynkowana", "szt.", Currency::FromRaw(1234), 23, 4, false, 5000.0});
  company.AddProduct({"Książka – poradnik", "szt.", Zl(3990), 0, 2, false, std::nullopt});
  company.AddProduct({"Usługa zwolniona", "usł.", Zl(20000), -1, 2, false, std::nullopt});
  company.AddProduct({"Mąka pszenna 1 kg", "szt.", Zl(320), 8, 2, true, 40.0});

  // Sets only what most documents share; the other fields keep the plan's defaults, and callers
  // set them on the returned plan. Each line is a product position and a quantity, so {0, 10} is
  // ten loaves of bread.
  auto invoice = [&](TDocumentKind kind, const std::string& number, TDateTime issued, std::size_t customer,
                     std::vector<TLinePlan> lines) {
    TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = issued;
    plan.Customer = customer;
    plan.Lines = std::move(lines);
    return plan;
  };

  TDocumentPlan first = invoice(dkVatInvoice, "FV/0001/02/2024", Day(2, 1), 0, {{0, 10}, {1, 1}});
  first.TrackPayments = true;
  first.Payments = {{Day(2, 10), Zl(10000)}};
  // The order of this list matters: the corrections below take their documents from positions 0
  // and 1.
  facts.Invoices.push_back(company.AddDocument(first));
  facts.Invoices.push_back(company.AddDocument(invoice(dkVatInvoice, "FV/0002/02/2024", Day(2, 29), 1, {{2, 250}})));
  facts.Invoices.push_back(
      company.AddDocument(invoice(dkVatInvoiceMP, "FV/0001/03/2024", Day(3, 1), 2, {{3, 2}, {4, 1}})));
  facts.Invoices.push_back(company.AddDocument(invoice(dkProFormaInvoice, "PRO/1/2024", Day(3, 4), 3, {{1, 3}})));
  facts.Invoices.push_back(company.AddDocument(invoice(dkInternalInvoice, "WEW/1/2024", Day(3, 5), 5, {{5, 12}})));

  TDocumentPlan tracked = invoice(dkVatInvoice, "FV/0002/03/2024", Day(3, 6), 0, {{0, 5}, {2, 100}, {3, 1}});
  tracked.TrackPayments = true;
  // The payments are not in date order (20, 7 and 12 March), so a list sorted by date differs from
  // one in order of entry. Together they come to 175.00.
  tracked.Payments = {{Day(3, 20), Zl(10000)}, {Day(3, 7), Zl(5000)}, {Day(3, 12), Zl(2500)}};
  tracked.CashSlips = 2;
  tracked.TransferForms = 1;
  facts.TrackedInvoice = company.AddDocument(tracked);
  facts.Invoices.push_back(facts.TrackedInvoice);

  TDocumentPlan euro = invoice(dkVatInvoice, "FV/0003/03/2024", Day(3, 8), 6, {{1, 2}});
  euro.CurrencyId = facts.Euro;
  euro.RecalcCurrencyId = 1;
  euro.ExchangeRate = 4.3215;
  facts.EuroInvoice = company.AddDocument(euro);
  // The second euro invoice keeps the date, customer, lines and currency of the first. Only its
  // number, recalculation currency and rate differ.
  euro.Number = "FV/0004/03/2024";
  euro.RecalcCurrencyId = 0;
  euro.ExchangeRate = 1;
  facts.EuroInvoicePlain = company.AddDocument(euro);
  facts.Invoices.push_back(facts.EuroInvoice);
  facts.Invoices.push_back(facts.EuroInvoicePlain);
  facts.Invoices.push_back(company.AddDocument(invoice(dkVatInvoice, "", Day(3, 9), 7, {{0, 1}})));
  // Has the number, customer and lines of the first invoice but a later issue date, so a search
  // for FV/0001/02/2024 finds two documents.
  TDocumentPlan duplicate = invoice(dkVatInvoice, "FV/0001/02/2024", Day(3, 10), 0, {{0, 10}, {1, 1}});
  duplicate.Duplicate = true;
  facts.Invoices.push_back(company.AddDocument(duplicate));

  // These four kinds are kept in fields of their own and not in the Invoices list.
  facts.RRInvoice = company.AddDocument(invoice(dkRRInvoice, "RR/1/2024", Day(2, 20), 1, {{0, 100}, {5, 50}}));
  facts.Receipt = company.AddDocument(invoice(dkReceipt, "PAR/1/2024", Day(2, 21), 4, {{3, 1}, {0, 3}}));
  facts.MarginInvoice = company.AddDocument(invoice(dkMarginInvoice, "VM/1/2024", Day(3, 11), 7, {{3, 4}}));
  facts.DailyReport = company.AddDocument(invoice(dkDailyReport, "RD/1/2024", Day(3, 31), 0, {{0, 40}, {5, 20}}));

  // A correction plan names no customer or lines, only the id of the corrected document, which
  // must therefore be stored already.
  TDocumentPlan correction;
  correction.Kind = dkCrtInvoice;
  correction.Number = "KOR/1/2024";
  correction.Issued = Day(3, 15);
  correction.Corrected = facts.Invoices[0];
  facts.CrtInvoice = company.AddDocument(correction);
  correction.Kind = dkCrtNote;
  correction.Number = "NK/1/2024";
  correction.Issued = Day(3, 16);
  correction.Corrected = facts.Invoices[1];
  facts.CrtNote = company.AddDocument(correction);

  TDocumentPlan fiscal = invoice(dkFiscalReceipt, "", Day(3, 18), 4, {{0, 2}, {5, 1}});
  fiscal.Printed = true;
  facts.PrintedFiscalReceipt = company.AddDocument(fiscal);
  // The number stays empty and the date and customer stay as they were; the assignment replaces
  // both earlier lines with a single one.
  fiscal.Printed = false;
  fiscal.Lines = {{0, 1}};
  facts.UnprintedFiscalReceipt = company.AddDocument(fiscal);

  TDocumentPlan loose;
  loose.Kind = dkCashInSlip;
  loose.Number = "KP/1/2024";
  loose.Issued = Day(2, 28);
  loose.Amount = Zl(8000);
  facts.LooseCashSlip = company.AddDocument(loose);
  loose.Kind = dkRemittanceForm;
  // The issue date of 28 February carries over from the cash slip.
  loose.Number = "PP/1/2024";
  loose.Amount = Zl(15000);
  facts.LooseTransferForm = company.AddDocument(loose);

  TDocumentPlan note;
  note.Kind = dkPaymentReminder;
  note.Number = "WZP/1/2024";
  note.Issued = Day(3, 20);
  note.Customer = 2;
  note.Amount = Zl(123000);
  facts.Reminder = company.AddDocument(note);
  // The demand takes its date, customer and amount of 1230.00 from the reminder.
  note.Kind = dkPaymentDemand;
  note.Number = "WZA/1/2024";
  facts.Demand = company.AddDocument(note);
  note.Kind = dkInterestNote;
  note.Number = "NO/1/2024";
  // Tracking is switched on here for the first time and stays on for the accounting note that
  // follows.
  note.TrackPayments = true;
  note.Payments = {{Day(3, 25), Zl(1500)}};
  facts.InterestNote = company.AddDocument(note);
  note.Kind = dkAccountingNote;
  note.Number = "NK-K/1/2024";
  // Replaces the interest note's payment and does not add to it. The later payment comes first
  // again.
  note.Payments = {{Day(3, 27), Zl(4000)}, {Day(3, 26), Zl(1000)}};
  facts.AccountingNote = company.AddDocument(note);

  // Goods notes: bread dispatched twice (the second accepted, so the stock holds 110 loaves), a
  // correction taking two back; screws received and a correction of the delivery.
  facts.DispatchedNote =
      company.AddDocument(invoice(dkGoodsDispatchedNote, "WZ/1/03/2024", Day(3, 21), 0, {{0, 5}, {5, 2}}));
  TDocumentPlan accepted = invoice(dkGoodsDispatchedNote, "WZ/2/03/2024", Day(3, 22), 1, {{0, 10}});
  accepted.Accepted = true;
  facts.AcceptedDispatchedNote = company.AddDocument(accepted);
  TDocumentPlan returned = invoice(dkGoodsDispatchedNoteCorrection, "WZK/1/03/2024", Day(3, 23), 1, {{0, -2}});
  // Goods notes are tied to the corrected note by its number, not by its id as the invoice
  // corrections are. Their lines hold the change in quantity: -2 takes back two of the ten loaves.
  returned.CorrectedNumber = "WZ/2/03/2024";
  facts.DispatchedNoteCorrection = company.AddDocument(returned);
  facts.ReceivedNote =
      company.AddDocument(invoice(dkGoodsReceivedNote, "PZ/1/02/2024", Day(2, 15), 2, {{2, 1000}, {5, 30}}));
  TDocumentPlan delivery = invoice(dkGoodsReceivedNoteCorrection, "PZK/1/02/2024", Day(2, 16), 2, {{2, -100}});
  // The line of -100 lowers the delivery of 1000 screws to 900.
  delivery.CorrectedNumber = "PZ/1/02/2024";
  facts.ReceivedNoteCorrection = company.AddDocument(delivery);

  // The lines name products 1, 3 and 0, so line order and product order differ.
  facts.Order = company.AddDocument(invoice(dkOrder, "ZAM/1/03/2024", Day(3, 19), 3, {{1, 4}, {3, 10}, {0, 6}}));
  return facts;
}

} // namespace tvx::queries::testing
