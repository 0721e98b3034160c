// The rows and groups the document windows' tables share, for a window W with the standard
// members: the number and issue date rows, the advanced options button, the issuer's group and
// the recipient's group (or another party's, with more rows).
#pragma once

#include "core/objects/property_ids.h"
#include "features/documents/windows/document_form_converters.h"
#include "ui/kit/document_window_parts.h"
#include "ui/kit/form_table.h"

#include <utility>
#include <vector>

namespace tvx::docshared {

template <class W>
tvx::kit::TFormRow NumberRowOf(const tvx::kit::TFormConverter* converter = &kNumberConverter) {
  using tvx::kit::Into;
  return {Into<&W::SerialNoFrame>,     "SerialNoFrame", Into<&W::LSerialNo>, "LSerialNo",
          BASICDOCUMENTDATA_SERIAL_NO, converter};
}

// The issue date with its label (LDateOfIssue, or the window's own).
template <class W, auto Label = &W::LDateOfIssue>
tvx::kit::TFormRow IssueDateRowOf(const char* labelName = "LDateOfIssue") {
  using tvx::kit::Into;
  return {Into<&W::IssueDateFrame>,        "IssueDateFrame", Into<Label>, labelName,
          BASICDOCUMENTDATA_DATE_OF_ISSUE, &kDateConverter};
}

template <class W>
tvx::kit::TFormRow AdvancedRowOf() {
  return {tvx::kit::Into<&W::BAdvanced>, "BAdvanced", nullptr, "BAdvanced"};
}

template <class W>
tvx::kit::TFormGroup IssuerGroupOf() {
  using tvx::kit::Into;
  return tvx::kit::NamedGroup(Into<&W::GBIssuer>, "GBIssuer", tvx::kit::TGroupPlace::Top, 3,
                              {{Into<&W::IssuerFrame>, "IssuerFrame", nullptr, nullptr, 0, &kIssuerConverter}});
}

// The party's group (GBRecipient with RecipientFrame unless named otherwise), `more` below the
// party's frame.
template <class W, auto Box = &W::GBRecipient, auto Frame = &W::RecipientFrame>
tvx::kit::TFormGroup RecipientGroupOf(const char* name = "GBRecipient", const char* frameName = "RecipientFrame",
                                      std::vector<tvx::kit::TFormRow> more = {}) {
  using tvx::kit::Into;
  std::vector<tvx::kit::TFormRow> rows{{Into<Frame>, frameName, nullptr, nullptr, 0, &kPurchaserConverter}};
  rows.insert(rows.end(), more.begin(), more.end());
  return tvx::kit::NamedGroup(Into<Box>, name, tvx::kit::TGroupPlace::Top, 3, std::move(rows));
}

} // namespace tvx::docshared
