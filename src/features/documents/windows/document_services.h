// The program services' documents part: new, copied and shown documents made by the document
// factory in the windows the feature modules registered. The program's services derive from it.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/app_services.h"

namespace tvx::factory {

class TDocumentServices : public tvx::kit::TAppServices {
public:
  uint32_t NewDocument(Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts& parts, QWidget* parent) override;
  uint32_t CloneInvoice(TObjectType objectType, uint32_t id, Qmdataspace::TDocumentKind& kind, bool duplicate,
                        bool withSlips, QWidget* parent) override;
  uint32_t NewCorrectingInvoice(uint32_t invoiceId, bool toZero, QWidget* parent) override;
  uint32_t CloneInvoiceCycle(uint32_t id, QWidget* parent) override;
  uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, QWidget* parent) override;
};

} // namespace tvx::factory
