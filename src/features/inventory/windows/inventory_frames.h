// The inventory documents' small frames: the kind choice of the inventory lists and the
// corrected-document field of a correction with its search through the inventory documents
// picker. (The printed-copies frame is the print dialogs' TInventoryDocumentHeadersFrame.)
#pragma once

#include "core/objects/document_kind.h"

#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QToolButton;

// Items "All", 18, 19, 20, 21.
class TInventoryDocumentTypeFrame : public QFrame {
  Q_OBJECT

public:
  explicit TInventoryDocumentTypeFrame(QWidget* parent = nullptr);

  // dkNone for "All" and for no choice, else the kind of the item.
  virtual Qmdataspace::TDocumentKind GetDocumentKind() const;
  // 0, 18, 19, 20, 21; any other value leaves the choice as it was. Notifies nobody.
  virtual void SetDocumentKind(Qmdataspace::TDocumentKind kind);
  void SetEnabled(bool enabled);

  QComboBox* CBInventoryDocumentType;
  // Fired on the user's choice only.
  std::function<void(TInventoryDocumentTypeFrame* sender)> FOnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TInventoryCorrectedDocumentFrame : public QFrame {
  Q_OBJECT

public:
  explicit TInventoryCorrectedDocumentFrame(QWidget* parent = nullptr);

  // The trimmed text of the field.
  virtual std::string GetText() const;
  // Sets the field's text; the last pick stays.
  virtual void SetText(const std::string& text);
  virtual void SetSearchEnabled(bool enabled);
  bool SearchEnabled() const { return FSearchEnabled; }

  QLineEdit* ECorrectedDocument;
  QToolButton* SBSearch;
  // Fired after a pick (never after Cancel); the owner reads FPickedId and FPickedKind.
  std::function<void(TInventoryCorrectedDocumentFrame* sender)> FOnDocumentPicked;
  uint32_t FPickedId = 0;
  Qmdataspace::TDocumentKind FPickedKind = Qmdataspace::dkNone;
  // The kind the picker offers (18 or 20), set by the owner.
  Qmdataspace::TDocumentKind FSearchKind = Qmdataspace::dkNone;

private:
  void SBSearchClick();
  bool FSearchEnabled = true;
};
