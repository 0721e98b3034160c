// The registry of the designer's samples.
#include "app/settings/settings_ports.h"

#include "base/layout_templates.h"
#include "docs/invoices/base/invoice_sample.h"

#include <map>

namespace tvx::settings {

namespace {

// Keeps the designer's sample functions in one map by layout kind, shared by registration, lookup
// and reset. The invoice kind never enters it: registering one is ignored, and looking it up gives
// a built-in function. For the other kinds an empty function removes the entry, and a missing
// entry is returned as an empty function.
std::map<TLayoutKind, TLayoutSample>& Samples() {
  static std::map<TLayoutKind, TLayoutSample> samples;
  return samples;
}

} // namespace

void RegisterLayoutSample(TLayoutKind kind, TLayoutSample sample) {
  if (kind == TLayoutKind::Invoice) return;
  if (sample)
    Samples()[kind] = std::move(sample);
  else
    Samples().erase(kind);
}

TLayoutSample LayoutSample(TLayoutKind kind) {
  if (kind == TLayoutKind::Invoice)
    return [](const TDocumentTemplate& layout) {
      // The cast gives null for a layout of another class, and then nothing is shown.
      if (auto* invoice = dynamic_cast<const TInvoiceTemplate*>(&layout))
        tvx::invoicebase::ShowDesignerSample(*invoice);
    };
  auto it = Samples().find(kind);
  return it == Samples().end() ? TLayoutSample() : it->second;
}

void ResetLayoutSamples() { Samples().clear(); }

} // namespace tvx::settings
