// The customer editor over the in-process server: the duplicate test, storing new and edited
// customers into the directory, the payer page, read-only customers, and pictures of its pages.
#include "features/customers/windows/customer_wnd.h"

#include "core/data/customer.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/customer_columns.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "core/translation/testing/language_fixture.h"
#include "features/customers/windows/actual_recipients_wnd.h"
#include "features/customers/windows/customer_frame.h"
#include "features/customers/windows/testing/customers_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tvx::customers::testing;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using Qmdataspace::TCustomer;

namespace {

// Drives the real editor window through its modal loop and then checks what reached the storage.
// The fixture takes the window from the catalog and gives it a scripted prompter, and EditAndSave
// opens it, runs a typing script and presses OK. Results are read back by id into fresh customers,
// by the directory's selects and by the count of store changes. The tests share one window per
// fixture, so a second EditAndSave reopens the window that the first one closed.
uint32_t StoredCustomers() {
  const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(otCustomer);
  return table ? table->Count() : 0;
}

// Reads the record into a new object, so the assertions see what was stored and not the copy that
// the editor still holds.
std::unique_ptr<TCustomer> Loaded(uint32_t id) {
  auto customer = std::make_unique<TCustomer>();
  customer->SetId(id);
  LoadObject(*customer, 0);
  return customer;
}

// Holds the editor under test and the helpers that open it and type into it; the driver, prompter
// and storage helpers come from CustomersTest.
class CustomerEditor : public CustomersTest {
protected:
  void SetUp() override {
    // The base set-up goes first, before the window is taken from the catalog.
    CustomersTest::SetUp();
    Wnd = CatalogWindowAs<TCustomerWnd>("TCustomerWnd");
    ASSERT_NE(Wnd, nullptr);
    // Messages go to the test's prompter, where each test announces the ones it expects.
    Wnd->SetPrompter(Prompter);
  }
  // Opens the editor on the id (0: a new customer), lets the script type, presses OK; the modal
  // result, the window left open by a refused OK being cancelled.
  int EditAndSave(int32_t id, const std::function<void(TCustomerWnd&)>& type, bool refused = false) {
    Wnd->ObjectId = id;
    Wnd->SetEditMode(emOwnObject);
    // The script has to be in place before ShowModal, which doesn't return until the window is
    // closed.
    Driver.ExpectModal<TCustomerWnd>([&](TCustomerWnd& w) {
      type(w);
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave"));
      // An accepted OK has closed the window by now. A refused one leaves it open, and without the
      // Cancel below ShowModal would not return; the result is then mrCancel.
      if (!refused) return;
      EXPECT_TRUE(w.isVisible()) << "a refused save closed the window";
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
    });
    return Wnd->ShowModal();
  }
  static void TypeInto(TCustomerWnd& w, const char* control, const QString& text) {
    // The same call serves both kinds of field: a memo gets its text set whole, line breaks
    // included, while a line edit is emptied and then typed into.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(TGuiDriver::Find<QWidget>(&w, control))) {
      memo->setPlainText(text);
      return;
    }
    auto* edit = TGuiDriver::Find<QLineEdit>(&w, control);
    edit->clear();
    TGuiDriver::Type(edit, text);
  }

  TCustomerWnd* Wnd = nullptr;
};

TEST_F(CustomerEditor, RefusesDuplicatesOfDirectoryCustomersAndSavesTheOthers) {
  struct Case {
    const char* What;
    TCustomerPlan Stored;
    const char* Name;
    const char* Nip;
    const char* Receiver;
    bool Duplicate;
  };
  // Each row stores one customer and types another. In the first, "PL 123-456-32-18" without its
  // prefix and dashes is 1234563218, the typed NIP, so the save is refused although Alfa and Beta
  // differ. In the third the NIP is equal too, but the receivers Magazyn Gdańsk and Magazyn Kraków
  // differ, so it is saved. In the last the names are equal and the NIPs differ, which is also no
  // duplicate.
  const Case cases[] = {
      {"the NIP written with PL and dashes", {"Alfa", "PL 123-456-32-18"}, "Beta", "1234563218", "", true},
      {"the NIP in lower case with pl", {"Alfa", "pl1234563218"}, "Beta", "1234563218", "", true},
      {"the same NIP for another receiver",
       {"Alfa", "1234563218", "Magazyn Gdańsk"},
       "Alfa",
       "1234563218",
       "Magazyn Kraków",
       false},
      {"names in other letter case without NIPs", {"Kowalski", ""}, "KOWALSKI", "", "", true},
      {"a customer outside the directory", {"Kowalski", "", "", "", /*Listed=*/false}, "Kowalski", "", "", false},
      {"another NIP", {"Alfa", "PL 123-456-32-18"}, "Alfa", "5260001111", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from an empty storage; otherwise customers left by an earlier row could be
    // taken for duplicates.
    Dbstorage::ResetDBStorage();
    StoreCustomer(c.Stored);
    // Counted after storing the first customer and compared as a difference, so the check holds
    // whether or not the select lists that customer.
    const std::size_t before = SelectIds(kCustomersListSelect).size();
    // Reset after the first customer is stored, so that only the editor's own save is counted.
    StoreChanges = 0;
    if (c.Duplicate) Prompter.Expect(tvx::TPromptKind::Error, "CUSTOMERWND", "ErrorDuplicate");
    const int result = EditAndSave(
        0,
        [&](TCustomerWnd& w) {
          TypeInto(w, "EName", QString::fromUtf8(c.Name));
          TypeInto(w, "ENIP", QString::fromUtf8(c.Nip));
          TypeInto(w, "EReceiverName", QString::fromUtf8(c.Receiver));
        },
        c.Duplicate);
    EXPECT_EQ(result, c.Duplicate ? mrCancel : mrOk);
    // For a duplicate the count stays as it was; for the others the typed customer adds one.
    EXPECT_EQ(SelectIds(kCustomersListSelect).size(), before + (c.Duplicate ? 0 : 1));
    EXPECT_EQ(StoreChanges, c.Duplicate ? 0 : 1);
    EXPECT_TRUE(Prompter.Done());
  }
}

// The identity document's date is typed, or emptied for a customer that has none, and stored so.
TEST_F(CustomerEditor, IdentityDocumentDateIsTypedOrEmptiedAndStoredSo) {
  // The date field is found by a path through its frame, and afresh on each call, so the lambda
  // serves both openings of the window.
  const auto idDate = [](TCustomerWnd& w) { return TGuiDriver::Find<QLineEdit>(&w, "IDDateFrame/EDate"); };
  ASSERT_EQ(EditAndSave(0,
                        [&](TCustomerWnd& w) {
                          TypeInto(w, "EName", QStringLiteral("Hurtownia Nowak"));
                          EXPECT_EQ(idDate(w)->text().toStdString(), "01.01.2000") << "a new customer's date";
                          TGuiDriver::Clear(idDate(w));
                        }),
            mrOk);
  // After a successful save the window's ObjectId holds the id given to the new customer, which
  // the second opening uses.
  const int32_t id = Wnd->ObjectId;
  ASSERT_NE(id, 0);
  EXPECT_EQ(Loaded(id)->IdDate.Value(), EmptyDate) << "emptied, stored empty";
  ASSERT_EQ(EditAndSave(id,
                        [&](TCustomerWnd& w) {
                          // An emptied date must come back empty and not turn into the 01.01.2000
                          // offered to a new customer.
                          EXPECT_EQ(idDate(w)->text().toStdString(), "") << "shown empty again";
                          TGuiDriver::Type(idDate(w), QStringLiteral("12.03.2021"));
                        }),
            mrOk);
  EXPECT_EQ(Loaded(id)->IdDate.Value(), EncodeDate(2021, 3, 12)) << "typed, stored";
}

TEST_F(CustomerEditor, ANewCustomerJoinsTheDirectoryAndBothSelectsAfterOk) {
  ASSERT_EQ(EditAndSave(0,
                        [](TCustomerWnd& w) {
                          TypeInto(w, "EName", QStringLiteral("Zakład Stolarski"));
                          TypeInto(w, "MAddress", QStringLiteral("ul. Leśna 5\n00-001 Warszawa"));
                          // The blanks around the number are deliberate: the stored phone is
                          // expected without them, while the ones inside it stay.
                          TypeInto(w, "EPhone", QStringLiteral(" 22 111 22 33 "));
                        }),
            mrOk);
  const uint32_t id = static_cast<uint32_t>(Wnd->ObjectId);
  ASSERT_NE(id, 0u);
  // The storage was empty, so each select must return exactly this one id: the customer appears,
  // and appears once.
  EXPECT_EQ(SelectIds(kCustomersListSelect), std::vector<uint32_t>{id});
  EXPECT_EQ(SelectIds(kCustomersPickSelect), std::vector<uint32_t>{id});
  EXPECT_EQ(StoreChanges, 1);
  const std::unique_ptr<TCustomer> stored = Loaded(id);
  EXPECT_EQ(stored->Address.AsText(), "ul. Leśna 5\n00-001 Warszawa");
  EXPECT_EQ(stored->Phone.AsText(), "22 111 22 33");
}

TEST_F(CustomerEditor, EditingAStoredCustomerPassesItsOwnTestAndSendsEveryColumn) {
  const uint32_t id = StoreCustomer({"Alfa", "1234563218", "Magazyn", "Centrala"});
  // The stored customer keeps its NIP 1234563218 while its name changes, so the duplicate test
  // must leave out the customer's own record or this save would be refused.
  ASSERT_EQ(EditAndSave(static_cast<int32_t>(id),
                        [](TCustomerWnd& w) {
                          EXPECT_EQ(TGuiDriver::Find<QLineEdit>(&w, "EReceiverName")->text(),
                                    QStringLiteral("Magazyn"));
                          TypeInto(w, "EName", QStringLiteral("Alfa Sp. z o.o."));
                        }),
            mrOk);
  EXPECT_EQ(Wnd->ObjectId, static_cast<int32_t>(id));
  EXPECT_TRUE(Wnd->FCustomer->ChangedColumns().Contains(0));
  const std::unique_ptr<TCustomer> stored = Loaded(id);
  EXPECT_EQ(stored->Name.AsText(), "Alfa Sp. z o.o.");
  // The payer and the receiver of the stored customer both survive an edit that touches only the
  // name.
  EXPECT_EQ(stored->ActualRecipients()->CountNotDeleted(), 2u);
  EXPECT_EQ(StoredCustomers(), 3u); // the customer and its two entries' own records
}

TEST_F(CustomerEditor, ATickedPayerSurvivesSaving) {
  ASSERT_EQ(EditAndSave(0,
                        [](TCustomerWnd& w) {
                          TypeInto(w, "EName", QStringLiteral("Beta"));
                          // Index 1 is the payer and receiver page, the second one the editor
                          // adds.
                          TGuiDriver::Find<QTabWidget>(&w, "PGC")->setCurrentIndex(1);
                          TypeInto(w, "EPayerName", QStringLiteral("Centrala Beta"));
                          TGuiDriver::Click(TGuiDriver::Find<QCheckBox>(&w, "CBUsePayer"));
                        }),
            mrOk);
  const int32_t id = Wnd->ObjectId;
  const std::unique_ptr<TCustomer> stored = Loaded(static_cast<uint32_t>(id));
  // A fatal check, since the next line dereferences the payer.
  ASSERT_NE(stored->ActualRecipients()->Payer(), nullptr);
  EXPECT_EQ(stored->ActualRecipients()->Payer()->Customer()->Name.AsText(), "Centrala Beta");
  EXPECT_TRUE(stored->ActualRecipients()->UsePayer());

  // A receiver added to the stored customer is stored with it; the payer stays.
  ASSERT_EQ(EditAndSave(id,
                        [](TCustomerWnd& w) {
                          EXPECT_TRUE(TGuiDriver::Find<QCheckBox>(&w, "CBUsePayer")->isChecked());
                          TypeInto(w, "EReceiverName", QStringLiteral("Magazyn Beta"));
                          TGuiDriver::Find<QCheckBox>(&w, "CBUseReceiver")->setChecked(true);
                        }),
            mrOk);
  const std::unique_ptr<TCustomer> again = Loaded(static_cast<uint32_t>(id));
  EXPECT_TRUE(again->ActualRecipients()->UsePayer());
  EXPECT_TRUE(again->ActualRecipients()->UseReceiver());
  ASSERT_NE(again->ActualRecipients()->Receiver(), nullptr);
  EXPECT_EQ(again->ActualRecipients()->Receiver()->Customer()->Name.AsText(), "Magazyn Beta");
  // Two entries mean that the receiver was added beside the payer: neither replaced it nor doubled
  // it.
  EXPECT_EQ(again->ActualRecipients()->CountNotDeleted(), 2u);
}

TEST_F(CustomerEditor, AFailedCheckBringsItsPageForwardAndFocusesTheField) {
  // The prompts are listed in the order in which the two refused saves below cause them: first the
  // missing payer name, then the missing customer name.
  Prompter.Expect(tvx::TPromptKind::Error, "ACTUALRECIPIENTSFRAME", "ErrorNoPayerName");
  Prompter.Expect(tvx::TPromptKind::Error, "CUSTOMERFRAME", "ErrorNoName");
  Wnd->ObjectId = 0;
  Wnd->SetEditMode(emOwnObject);
  Driver.ExpectModal<TCustomerWnd>([](TCustomerWnd& w) {
    auto* pages = TGuiDriver::Find<QTabWidget>(&w, "PGC");
    EXPECT_EQ(pages->currentWidget(), w.TSBasic);
    TypeInto(w, "EName", QStringLiteral("Gamma"));
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
  Wnd->ShowModal();
  Driver.ExpectModal<TCustomerWnd>([](TCustomerWnd& w) {
    auto* pages = TGuiDriver::Find<QTabWidget>(&w, "PGC");
    EXPECT_EQ(pages->currentWidget(), w.TSBasic) << "the editor opens on its basic page";
    TypeInto(w, "EName", QStringLiteral("Gamma"));
    pages->setCurrentWidget(w.TSActualRecipients);
    TGuiDriver::Click(TGuiDriver::Find<QCheckBox>(&w, "CBUsePayer"));
    // Saving from the contact page, which holds neither faulty field, shows that the failed check
    // itself changes the page.
    pages->setCurrentWidget(w.TBContact);
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave"));
    EXPECT_EQ(pages->currentWidget(), w.TSActualRecipients);
    EXPECT_TRUE(TGuiDriver::Find<QLineEdit>(&w, "EPayerName")->hasFocus());
    // Unticking the payer removes the first error, so the second save fails on the emptied name
    // alone.
    TGuiDriver::Click(TGuiDriver::Find<QCheckBox>(&w, "CBUsePayer"));
    TGuiDriver::Find<QLineEdit>(&w, "EName")->clear();
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave"));
    EXPECT_EQ(pages->currentWidget(), w.TSBasic);
    EXPECT_TRUE(TGuiDriver::Find<QLineEdit>(&w, "EName")->hasFocus());
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
  EXPECT_EQ(Wnd->ShowModal(), mrCancel);
  // Two refused saves and a Cancel must leave no record behind, not even a partial one.
  EXPECT_EQ(StoredCustomers(), 0u);
}

TEST_F(CustomerEditor, AnOuterCustomerIsOnlyWrittenToTheStorageFile) {
  // This customer belongs to the test and not to the directory; the window edits it in place
  // through ExternalObject.
  TCustomer outer;
  outer.Name.SetAsText("Delta");
  Wnd->ExternalObject = &outer;
  Wnd->SetEditMode(emExternalObject);
  Driver.ExpectModal<TCustomerWnd>([](TCustomerWnd& w) {
    TypeInto(w, "EName", QStringLiteral("Delta 2"));
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave"));
  });
  EXPECT_EQ(Wnd->ShowModal(), mrOk);
  EXPECT_EQ(outer.Name.AsText(), "Delta 2");
  // The directory stays empty although OK succeeded and one store change is reported: the new name
  // went into the outer object only.
  EXPECT_EQ(StoredCustomers(), 0u);
  EXPECT_EQ(StoreChanges, 1);
}

TEST_F(CustomerEditor, AReadOnlyCustomerOpensWithSaveDisabledAndItsCaption) {
  // The language must be active before UpdateFormTexts, which takes the window's texts from it.
  TActiveLanguage english(kGuiEnglishPart1);
  UpdateFormTexts(*Wnd);
  TCustomer outer;
  outer.SetReadOnly(true);
  Wnd->ExternalObject = &outer;
  Wnd->SetEditMode(emExternalObject);
  EXPECT_FALSE(Wnd->BSave->isEnabled());
  EXPECT_EQ(Wnd->windowTitle().toStdString(), "Customer [READ ONLY]");
  outer.SetReadOnly(false);
  // The mode is set again because the caption has to be worked out anew once the customer is no
  // longer read-only.
  Wnd->SetEditMode(emExternalObject);
  EXPECT_EQ(Wnd->windowTitle().toStdString(), "Customer");
}

// Saves one picture per page and language and asserts nothing about them; the long name with
// Polish quotation marks shows how such a text looks in the field.
TEST_F(CustomerEditor, PicturesOfItsPagesInPolishAndEnglish) {
  const uint32_t id =
      StoreCustomer({"Przedsiębiorstwo Handlowe „Zorza” Sp. z o.o.", "1234563218", "Magazyn", "Centrala"});
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active(language);
    UpdateFormTexts(*Wnd);
    Wnd->ObjectId = static_cast<int32_t>(id);
    Wnd->SetEditMode(emOwnObject);
    Wnd->show();
    for (int page = 0; page < Wnd->PGC->count(); ++page) {
      Wnd->PGC->setCurrentIndex(page);
      // The name joins language and page, for example customer_wnd_pl_TSBasic.png, so no picture
      // overwrites another.
      TGuiDriver::SaveScreenshot(Wnd, "customer_wnd_" + std::string(language == kGuiPolishPart1 ? "pl" : "en") + "_" +
                                          Wnd->PGC->widget(page)->objectName().toStdString() + ".png");
    }
    Wnd->hide();
  }
}

} // namespace
