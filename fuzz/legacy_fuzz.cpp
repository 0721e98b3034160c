// Fuzzes the readers of the old versions' data files and old backup archives. The first byte
// chooses the reader: 0 documents, 1 currencies, 2 products, 3 customers, 4 an archive.
#include "features/legacy/rules/legacy_files.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no reader to choose, and size - 1 would wrap around.
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  TLegacy_CurrencyContainer currencies;
  TLegacy_InvoiceContainer invoices;
  // Declared after both containers, so it is destroyed before them and its pointers never outlive
  // what they point to.
  TLegacy_GlobalContainersScope scope(&invoices, &currencies, nullptr, nullptr);
  currencies.SetDefault();
  try {
    // The remainder gives each byte value a reader: 7 gives 2, the products, and 9 gives 4, the
    // archive.
    switch (data[0] % 5) {
    case 0: {
      invoices.LoadFromBytes(bytes);
      invoices.TranslateRemittances();
      for (int i = 0; i < invoices.Count(); ++i) {
        // The amounts are worked out only after loading, from whatever the bytes produced; an
        // entry of neither type is passed over.
        if (auto* invoice = dynamic_cast<TLegacy_BasicInvoice*>(invoices.getPointer(i))) {
          (void)invoice->GetPayableAmount();
          (void)invoice->GetTotalPLNGross();
        } else if (auto* payment = dynamic_cast<TLegacy_PaymentDocument*>(invoices.getPointer(i))) {
          (void)payment->GetPLNAmount();
          (void)payment->GetRecipient();
        }
      }
      break;
    }
    case 1: currencies.LoadFromBytes(bytes); break;
    case 2: TLegacy_ProductContainer().LoadFromBytes(bytes); break;
    case 3: TLegacy_CustomerContainer().LoadFromBytes(bytes); break;
    default: TLegacy_BackupArchive().LoadFromBytes(bytes); break;
    }
  } catch (const ELegacy_InvalidStreamFormat&) {
  }
  return 0;
}
