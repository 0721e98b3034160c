// TIssuerFrame: who issues a document, shown as read-only lines, changed through the seller
// dialog or reset to the default seller.
#pragma once

#include "features/documents/rules/seller_values.h"

#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class TSellerWnd;

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

class TIssuerFrame : public QWidget {
  Q_OBJECT

public:
  explicit TIssuerFrame(QWidget* parent = nullptr);

  // The document's issuer party; null without a document.
  virtual Qmdataspace::TCustomer* GetIssuer() const;
  virtual void Reload();
  // Writes the issuer edited through this frame (and, when chosen, the default seller); nothing
  // without an edit since Reload.
  virtual void StoreIssuer();
  virtual void RefreshText();

  // The edited document, not owned; set before Reload.
  Qmdataspace::TBasicDocument* Document = nullptr;
  // The seller dialog; the program's shared one unless set.
  TSellerWnd* SellerWnd = nullptr;
  bool Modified() const { return FModified; }

  QPlainTextEdit* MIssuer;
  QPushButton* BDefault;
  QPushButton* BEdit;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void BEditClick();
  void BDefaultClick();
  TSellerWnd& Dialog();
  // The dialog's values and make-default choice, kept as this frame's own.
  void KeepDialogValues();

  bool FModified = false;
  std::optional<tvx::docshared::TSellerValues> FEdited;
  bool FMakeDefault = false;
};
