// TProductsPickWnd: the dialog in which the user picks saved products as lines of the document
// being edited (select 24, or 40 for the gross-price documents), with a live name search and the
// range frame; TProductsRangeFrame: the range combo (all, stock-managed, without stock).
#pragma once

#include "core/objects/document_kind.h"
#include "features/products/rules/products_picker.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QFrame>

#include <cstdint>
#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QPushButton;
class TListAutoSearchFilterWnd;
class TSelectQuery;
class TSelectResultFrame;

namespace tvx::products {
struct TProductsQuery;
} // namespace tvx::products

// Puts the select, its parameters, the shown columns and their widths into the query and frame.
void ApplyProductsQuery(const tvx::products::TProductsQuery& query, TSelectQuery& target, TSelectResultFrame& frame);
template <class Panel>
class TFilterFrameOf;

class TProductsRangeFrame : public QFrame {
  Q_OBJECT

public:
  explicit TProductsRangeFrame(QWidget* parent = nullptr);

  // 1 all, 2 stock-managed, 3 without stock; 0 with no item chosen.
  virtual int32_t GetRange() const;
  // Chooses the item of 1, 2 or 3 (any other value changes nothing) without telling anyone.
  virtual void SetRange(int32_t range);
  // The frame and its combo together.
  void SetEnabled(bool enabled);

  QComboBox* CBRange;
  // Called with the frame when the user chose an item.
  std::function<void(TProductsRangeFrame* sender)> FOnRangeChange;
};

class TProductsPickWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TProductsPickWnd(QWidget* owner = nullptr);

  void RunQuery() override;
  virtual void AfterRunQuery();
  virtual void BeforeRunQuery();
  virtual void OnRangeChanged();
  // Sets the range frame; the query is not re-run.
  virtual void SetRange(int32_t range);
  virtual int32_t GetRange() const;
  virtual void LockRange(bool locked);
  virtual bool IsRangeLocked() const;
  // The range the user left in the picker of the kind of document while it was free to change:
  // each document window's picker opens on its own (all products at first), never on the one an
  // inventory document fixed.
  int32_t UserRange(Qmdataspace::TDocumentKind kind) const;

  // Set by the caller before each run.
  Qmdataspace::TDocumentKind FDocumentKind = Qmdataspace::dkNone;
  bool FFiscalOnly = false;

  QWidget* Panel1;
  QLabel* LRange;
  TFilterFrameOf<TListAutoSearchFilterWnd>* NameFilter;
  TProductsRangeFrame* ProductsRangeFrame;
  QWidget* Panel2;
  QPushButton* BPick;
  QPushButton* BCancel;

protected:
  void FormShow() override;
  void changeEvent(QEvent* event) override;

private:
  // The empty-result warnings of an activation, shown once per showing of the picker.
  void FormActivate();
  bool FWarned = false;
  std::map<Qmdataspace::TDocumentKind, int32_t> FUserRanges;
};

// The item grid's picker over the picker of the window catalog, which the products module provides
// as the grid's port: the caller's kind, fiscal-only mode and range lock, the query run, the picker
// shown modally; the chosen rows' product and stock item ids in the order of the selection, none
// after Cancel.
tvx::products::TProductsPicker CatalogProductsPicker();
