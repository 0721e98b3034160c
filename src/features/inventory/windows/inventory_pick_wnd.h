// TInventoryDocumentsPickWnd: the modal window in which the user picks one stored inventory
// document of a kind (the note a correction refers to), narrowed by its number as typed and by
// the period of its issue date.
#pragma once

#include "core/objects/document_kind.h"
#include "features/documents/windows/period_filter_ex.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QStyle>

#include <cstdint>
#include <optional>

class QPainter;
class TSelectField;

class TInventoryDocumentsPickWnd : public TObjectListBaseWnd, public TDocumentPickParts {
  Q_OBJECT

public:
  explicit TInventoryDocumentsPickWnd(QWidget* owner = nullptr);
  ~TInventoryDocumentsPickWnd() override;

  void RunQuery() override;
  void OnShellLoaded() override;
  virtual void OnPeriodTypeChanged();
  virtual void OnPeriodChanged();
  // The select of the kind, the period's days as parameters, the period filter's range.
  virtual void BeforeRunQuery();
  // "Tak" and "Nie" for the accepted column.
  virtual void AfterRunQuery();
  virtual void DrawListCell(const TSelectField* field, QPainter& painter, const QRect& rect, QStyle::State state,
                            bool& defaultDrawing);

  // The kind listed; the caller sets it before each use.
  Qmdataspace::TDocumentKind FDocumentKind = Qmdataspace::dkNone;
};

struct TPickedInventoryDocument {
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  uint32_t Id = 0;
};
// The program's picker (the window catalog's "TInventoryDocumentsPickWnd") on the kind, shown
// modally above the parent (reset on every path); the picked row, none after Cancel.
std::optional<TPickedInventoryDocument> PickInventoryDocument(Qmdataspace::TDocumentKind kind, QWidget* parent);
