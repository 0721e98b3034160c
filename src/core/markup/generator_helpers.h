// What the generators and the document windows' output commands share: the paper checks before
// output, page breaks and alignment words of the markup and amounts in words with the currency's
// names.
#pragma once

#include "core/base/document_template.h"
#include "core/base/money.h"

#include <cstdint>
#include <string>

// The markup's page break, and the opening of the part of a page that stays with the items
// table's last rows on a page break.
inline constexpr const char* kMarkupPageBreak = "<pagebreak />";
inline constexpr const char* kMarkupKeepWithTable = "<div keepwithprevious=\"on\">";

// Each answers whether the current printer's sheet holds the smallest page of its documents;
// when it does not, it shows the error of section "ERRORS" (in the active language) under its key
// and answers false. Invoices, receipts and daily reports, vindication documents and accounting
// notes, inventory documents need A5; cash slips and transfer forms A4.
bool CheckInvoicePaperSize();
bool CheckVindicationPaperSize();
bool CheckAccountingNotePaperSize();
bool CheckInventoryDocumentPaperSize();
bool CheckSlipPaperSize();

// A unit of the program's own list ("szt.", "kg", ..., "godz.", as the products and settings offer
// them) as the active print language writes it (its "Units" of "COMMONS", in the same order); any
// other unit, and one the language has no word for, as it stands.
std::string PrintedUnit(const std::string& unit);

// "left", "right", "center"; empty for any other value.
std::string AlignmentToStr(uint8_t alignment);

// The amount in words with the names of the currency of that id (0: none, and an id the table
// lacks counts as none) in the active language's form, or in the language of FloatToLiteral's
// choices that `language` names (0 Polish, 1 English, 2 German).
std::string AmountToWords(Currency amount, uint32_t currencyId, int language = -1);
