// Paper checks, alignment words and amounts in words for the generators.
#include "core/markup/generator_helpers.h"

#include "core/base/text_lookup.h"
#include "core/data/cached_tables.h"
#include "core/markup/amount_in_words.h"
#include "core/markup/renderer_script.h"

#include <array>
#include <string_view>

namespace {

// The units the program offers, in the order of the print languages' "Units" lists.
constexpr std::array<std::string_view, 9> kProgramUnits{"szt.", "kg", "t", "cm", "m", "mb", "dm3", "usł.", "godz."};

bool CheckPaper(bool (*test)(), const char* key) {
  if (test()) return true;
  ShowBaseMessage(TBaseMessageKind::Error, GTL_LngStr("ERRORS", key));
  return false;
}

} // namespace

std::string PrintedUnit(const std::string& unit) {
  for (std::size_t i = 0; i < kProgramUnits.size(); ++i) {
    if (kProgramUnits[i] != unit) continue;
    std::string printed = GTL_GetListItem("COMMONS", "Units", static_cast<std::uint32_t>(i));
    return printed.empty() ? unit : printed;
  }
  return unit;
}

bool CheckInvoicePaperSize() { return CheckPaper(IsPaperA5, "ErrorInvoicePaperSize"); }
bool CheckVindicationPaperSize() { return CheckPaper(IsPaperA5, "ErrorVindicationPaperSize"); }
bool CheckAccountingNotePaperSize() { return CheckPaper(IsPaperA5, "ErrorAccountingNotePaperSize"); }
bool CheckInventoryDocumentPaperSize() { return CheckPaper(IsPaperA5, "ErrorInventoryDocumentPaperSize"); }
bool CheckSlipPaperSize() { return CheckPaper(IsPaperA4, "ErrorSlipPaperSize"); }

std::string AlignmentToStr(uint8_t alignment) {
  switch (alignment) {
  case taLeftJustify: return "left";
  case taRightJustify: return "right";
  case taCenter: return "center";
  default: return {};
  }
}

std::string AmountToWords(Currency amount, uint32_t currencyId, int language) {
  const Qmdataspace::TCurrency* currency = currencyId ? Qmdataspace::FindCurrency(currencyId) : nullptr;
  if (!currency) return FloatToLiteral(amount, nullptr, language);
  const TCurrencyData data{currency->NamePl.Value(),
                           currency->NamePlPlural24.Value(),
                           currency->NamePlPlural59.Value(),
                           currency->NameEn.Value(),
                           currency->Iso.Value(),
                           currency->Sign.Value()};
  return FloatToLiteral(amount, &data, language);
}
