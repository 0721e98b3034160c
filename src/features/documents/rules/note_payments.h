// The payments of one note while its payments window is shown, for the notes that keep payments of
// their own (the accounting note, the interest note): what the window shows and enables, the
// remaining amount, the full payment, the "store payment information" box and the deletion of
// payments. One class for every such note; what differs between them is a table of rules.
#pragma once

#include "core/base/money.h"
#include "core/base/prompter.h"
#include "core/base/text_lookup.h"
#include "core/basics/date_time.h"
#include "core/data/payments.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tvx::docshared {

// What the payments window shows and enables.
struct TPaymentsView {
  bool PaymentsEnabled = false; // the list, "New...", the amounts' labels
  bool EditEnabled = false;
  bool DeleteEnabled = false;
  bool FullPaymentEnabled = false;
  std::string PaidText;
  std::string RemainingText;
};

// When a full payment is offered (the box ticked in both cases).
enum class TFullPaymentRule : uint8_t {
  SameSignAsBalance, // something remains on the side of the balance: never on a settled or overpaid note
  WhileDue,          // something is still due
};
// What the box asks and deletes.
enum class TStoreBoxRule : uint8_t {
  AskWhenStored, // unticking asks while the note stores payments; any change of the box deletes the payments
  AskOverAny,    // unticking asks over payments however the box was ticked; only unticking deletes them
};
// The date of a full payment.
enum class TFullPaymentDate : uint8_t {
  Now, // today as given
  Day, // today's date without the time
};

// The rules of one note's payments window.
struct TNotePaymentsRules {
  const char* Section; // the payments window's language section
  TFullPaymentRule FullPayment;
  TStoreBoxRule StoreBox;
  TFullPaymentDate Date;
  // The amount with the note's currency as the labels show it.
  std::string (*AmountText)(Currency amount, uint32_t currency);
};

// What a payments window asks of its document's payments, whatever the document.
class INotePayments {
public:
  virtual ~INotePayments() = default;

  virtual bool StoreTicked() const = 0;
  virtual bool Modified() const = 0;
  virtual Currency Remaining() const = 0;
  virtual TPaymentsView View(uint32_t selected) const = 0;
  // `releasing` is told just before payments are deleted (a window lets go of their rows).
  virtual bool StoreBoxChanged(bool ticked, const std::function<void()>& releasing = {}) = 0;
  virtual Qmdataspace::TPayment* AddFullPayment(TDateTime today) = 0;
  virtual void PaymentAccepted() = 0;
  virtual bool DeletePayments(const std::vector<Qmdataspace::TPayment*>& payments,
                              const std::function<void()>& releasing = {}) = 0;
  virtual void StoreBox() = 0;
  // The document's payments list (none without one).
  virtual Qmdataspace::TPaymentsListBase* PaymentsList() const = 0;
};

// Note: TAccountingNote or TInterestNote (NoteData() with StorePaymentInformation, Payments(),
// AmountToBePaid() and Data()->BaseCurrency).
template <class Note>
class TNotePayments : public INotePayments {
public:
  TNotePayments(Note& note, const TNotePaymentsRules& rules, tvx::IPrompter& prompter)
      : FNote(note), FRules(rules), FPrompter(prompter),
        FTicked(note.NoteData() && note.NoteData()->StorePaymentInformation.Value()) {}

  bool StoreTicked() const override { return FTicked; }
  bool Modified() const override { return FModified; }
  Qmdataspace::TPaymentsListBase* PaymentsList() const override { return FNote.Payments(); }

  // The remaining amount (what the note asks to be paid less its payments).
  Currency Remaining() const override {
    const auto* payments = FNote.Payments();
    return payments ? payments->RemainingAmount() : FNote.AmountToBePaid();
  }

  bool FullPaymentAllowed() const {
    if (!FTicked) return false;
    const Currency remaining = Remaining();
    switch (FRules.FullPayment) {
    case TFullPaymentRule::SameSignAsBalance:
      return remaining != Currency() && SignOf(remaining) == SignOf(FNote.AmountToBePaid());
    case TFullPaymentRule::WhileDue: return remaining > Currency();
    }
    return false;
  }

  // With `selected` payments selected in the list.
  TPaymentsView View(uint32_t selected) const override {
    TPaymentsView view;
    view.PaymentsEnabled = FTicked;
    view.EditEnabled = FTicked && selected == 1;
    view.DeleteEnabled = FTicked && selected > 0;
    view.FullPaymentEnabled = FullPaymentAllowed();
    const auto* payments = FNote.Payments();
    const uint32_t currency = FNote.Data() ? FNote.Data()->BaseCurrency.Value() : 0;
    view.PaidText = GTL_LngStr(FRules.Section, "PaidAmount",
                               FRules.AmountText(payments ? payments->PaidAmount() : Currency(), currency));
    view.RemainingText = GTL_LngStr(FRules.Section, "RemainingAmount", FRules.AmountText(Remaining(), currency));
    return view;
  }

  // The user ticked or unticked the box. Unticking over payments asks
  // "DeletePaymentInformationPrompt" (as the rules say when); No answers false and the box stays
  // ticked with nothing changed. Otherwise the note's property follows the box and the payments
  // are marked deleted as the rules say (`releasing` told first).
  bool StoreBoxChanged(bool ticked, const std::function<void()>& releasing = {}) override {
    auto* data = FNote.NoteData();
    auto* payments = FNote.Payments();
    if (!data || !payments) return false;
    const bool any = payments->CountNotDeleted() > 0;
    const bool asks = FRules.StoreBox == TStoreBoxRule::AskOverAny || data->StorePaymentInformation.Value();
    if (!ticked && any && asks && !FPrompter.Ask(FRules.Section, "DeletePaymentInformationPrompt")) {
      FTicked = true;
      return false;
    }
    FTicked = ticked;
    data->StorePaymentInformation.SetValue(ticked);
    const bool deletes = FRules.StoreBox == TStoreBoxRule::AskWhenStored || !ticked;
    if (any && deletes) {
      if (releasing) releasing();
      payments->MarkAllDeleted();
      FModified = true;
    }
    return true;
  }

  // One payment of the remaining amount, without a dialog; null when not allowed.
  Qmdataspace::TPayment* AddFullPayment(TDateTime today) override {
    if (!FullPaymentAllowed()) return nullptr;
    auto* payments = FNote.Payments();
    const Currency remaining = Remaining();
    Qmdataspace::TPayment* payment = payments->NewItem();
    if (!payment) return nullptr;
    payment->SetInserted(true);
    payment->Amount.SetValue(remaining);
    payment->Date.SetValue(FRules.Date == TFullPaymentDate::Day ? DateOf(today) : today);
    PaymentAccepted();
    return payment;
  }

  // A payment editor was accepted (a new payment or an edited one): the box ends ticked.
  void PaymentAccepted() override {
    FModified = true;
    FTicked = true;
  }

  // "PaymentDeletePrompt", then the payments are marked deleted (`releasing` told first); false
  // when nothing was deleted.
  bool DeletePayments(const std::vector<Qmdataspace::TPayment*>& payments,
                      const std::function<void()>& releasing = {}) override {
    auto* list = FNote.Payments();
    if (!list || payments.empty() || !FPrompter.Ask(FRules.Section, "PaymentDeletePrompt")) return false;
    if (releasing) releasing();
    for (Qmdataspace::TPayment* payment : payments) list->MarkDeleted(payment);
    FModified = true;
    return true;
  }

  // The box into the note's property (the window closes).
  void StoreBox() override {
    if (auto* data = FNote.NoteData()) data->StorePaymentInformation.SetValue(FTicked);
  }

private:
  static int SignOf(Currency amount) { return amount > Currency() ? 1 : amount < Currency() ? -1 : 0; }

  Note& FNote;
  const TNotePaymentsRules& FRules;
  tvx::IPrompter& FPrompter;
  bool FTicked = false;
  bool FModified = false;
};

} // namespace tvx::docshared
