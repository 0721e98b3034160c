// What the invoices list shows for each kind: the select, the listed object type, the hidden and
// visible columns with their widths, the select's parameters, and the caption and report title.
#pragma once

#include "core/objects/cols_range.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tvx::invoiceslist {

struct TInvoicesListQuery {
  uint32_t SelectId = 0;
  TObjectType ObjectType = otNone; // 0 in the all-kinds list: each row has its own
  TColumnSet Hidden;
  std::vector<uint32_t> Visible; // in order
  std::vector<double> Widths;    // one fraction per visible column, adding up to 1
  std::vector<std::string> Params;
};

// The list of a kind (dkNone all kinds; any other kind outside 1..10 counts as dkNone), with or without the
// payment columns, over the period's first and last day ("yyyy-mm-dd", empty without a period).
TInvoicesListQuery InvoicesListQuery(Qmdataspace::TDocumentKind kind, bool showPaymentTerms,
                                     const std::string& periodFrom, const std::string& periodTo);

// The caption key and report-title key of [INVOICESLISTWND] for a kind.
std::string CaptionKey(Qmdataspace::TDocumentKind kind);
std::string ReportTitleKey(Qmdataspace::TDocumentKind kind);
// The caption in the GUI language: the total and the visible count.
std::string InvoicesListCaption(Qmdataspace::TDocumentKind kind, uint32_t total, uint32_t visible);
std::string InvoicesListReportTitle(Qmdataspace::TDocumentKind kind);

} // namespace tvx::invoiceslist
