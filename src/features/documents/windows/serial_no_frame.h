// TSerialNoFrame: the number field of the numbered document windows, with the numbering
// assistance of the settings and, in a duplicate, the search of the document it duplicates.
#pragma once

#include "core/objects/document_kind.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QToolButton;

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

class TSerialNoFrame : public QWidget {
  Q_OBJECT

public:
  explicit TSerialNoFrame(QWidget* parent = nullptr);

  // The field's text without surrounding blanks; empty while it shows the untouched last-number
  // placeholder, so that the document is not saved under another document's number.
  virtual std::string GetSerialNo() const;
  virtual void ArrangeControls();
  virtual void SetSearchEnabled(bool enabled);
  // Fills the field from the document; previousKind is the kind before a kind switch, else dkNone. A
  // failed numbering request goes to the caller.
  virtual void LoadFromDocument(const Qmdataspace::TBasicDocument& document, Qmdataspace::TDocumentKind previousKind);

  bool SearchEnabled() const { return FSearchEnabled; }
  uint32_t DocumentKinds() const { return FDocumentKinds; }
  // The field shows a placeholder (grey) rather than a number (navy).
  bool ShowsPlaceholder() const { return FPlaceholder; }

  QLineEdit* ESerialNo;
  QToolButton* SBSearch;
  // Called with the kind and id of the document picked by the search.
  std::function<void(TSerialNoFrame* sender, Qmdataspace::TDocumentKind kind, uint32_t id)> FOnSearch;

protected:
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SBSearchClick();
  void ESerialNoChange();
  void ShowNumber(const std::string& text, bool placeholder);

  bool FSearchEnabled = false;
  bool FUpdating = false;
  bool FPlaceholder = false;
  uint32_t FDocumentKinds = 0;
};
