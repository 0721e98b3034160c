// The layout templates of each printed document kind held in the settings, with their defaults and rules.
#pragma once

#include "core/base/document_template.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

// One default block of a kind's layout.
struct TDefaultLayoutItem {
  TDocItemType Type;
  int X, Y, Width;
  TAlignment Align;
  TDocItemFields Fields;
};

// A kind's validity rules: the required (and only allowed) types, the blocks above and below the
// table, and whether the fore- and after-texts must frame the table.
struct TLayoutRules {
  std::span<const TDocItemType> Required;
  std::span<const TDocItemType> Above;
  std::span<const TDocItemType> Below;
  bool TextsFrameTable;
};

// A template whose defaults and rules come from tables; every kind has 2 columns of 10 rows.
class TTableLayoutTemplate : public TDocumentTemplate {
public:
  void InitializeDefaultMatrix() override;
  bool Verify() override;

protected:
  TTableLayoutTemplate(std::span<const TDefaultLayoutItem> defaults, const TLayoutRules& rules)
      : FDefaults(defaults), FRules(rules) {}

private:
  std::span<const TDefaultLayoutItem> FDefaults;
  const TLayoutRules& FRules;
};

// Invoices and the other invoice-like documents; kept in the settings in a form of their own.
class TInvoiceTemplate : public TTableLayoutTemplate {
public:
  TInvoiceTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;

  // "DEFAULT_INVOICE" (footer, logo, background, signatures, font), "INVOICE_MATRIX", "COLORS", "SPACING".
  void WriteInvoiceForm(TDBSafeMemIniFile& ini) const;
  // Rebuilds the items from the stored matrix; a layout breaking the rules falls back to the defaults.
  void LoadInvoiceForm(const TDBSafeMemIniFile& ini);
};

// Payment reminders and demands for payment.
class TReminderTemplate : public TTableLayoutTemplate {
public:
  TReminderTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;
};

class TInterestNoteTemplate : public TTableLayoutTemplate {
public:
  TInterestNoteTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;
};

class TAccountingNoteTemplate : public TTableLayoutTemplate {
public:
  TAccountingNoteTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;
};

class TOrderTemplate : public TTableLayoutTemplate {
public:
  TOrderTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;
};

class TGoodsDispatchedNoteTemplate : public TTableLayoutTemplate {
public:
  TGoodsDispatchedNoteTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;
};

class TGoodsReceivedNoteTemplate : public TTableLayoutTemplate {
public:
  TGoodsReceivedNoteTemplate();
  std::unique_ptr<TDocumentTemplate> Prolifer() const override;
};

// Where a built-in text is looked up: the text of a key of a language section.
using TBuiltInTextSource = std::string (*)(std::string_view section, std::string_view key);

// The default texts of the printouts, in the design language (Polish): the reminders, demands and
// interest notes print in Polish only, whatever the GUI language.
std::string DefaultAdFooter();
std::string DefaultReminderForeText();
std::string DefaultReminderAfterText();
std::string DefaultDemandForeText();
std::string DefaultDemandAfterText();
std::string DefaultInterestNoteForeText();

// The default texts and print flags shared by every kind: footer text printed, not as an image;
// logo not printed; issuer's signature printed, not as an image.
void SetCommonTemplateAttributes(TDocumentTemplate& documentTemplate);
