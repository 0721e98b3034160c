// TSerialNoFrame: the number field of the numbered document windows, with the numbering
// assistance of the settings and, in a duplicate, the search of the document it duplicates.
#pragma once

#include "core/objects/document_kind.h"
#include "features/documents/rules/serial_no_rules.h"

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
  // Fills the field from the document the window shows; previousKind is the kind before a kind
  // switch, else dkNone. A failed numbering request goes to the caller.
  virtual void LoadFromDocument(const Qmdataspace::TBasicDocument& document, Qmdataspace::TDocumentKind previousKind);
  // The document shown changed (its issue date, its kind, the data of another document): the field
  // follows as LoadFromDocument fills it, except that a number the user typed stays where the rules
  // keep it (SerialNoSource).
  void DocumentChanged(const Qmdataspace::TBasicDocument& document, Qmdataspace::TDocumentKind previousKind,
                       tvx::docshared::TSerialNoEvent event);

  // While it lives, the frame's loads are the change `event` of the document shown: a window
  // reloading all its controls from the document after it took another one's data.
  class TReloadScope {
  public:
    TReloadScope(TSerialNoFrame* frame, tvx::docshared::TSerialNoEvent event);
    ~TReloadScope();
    TReloadScope(const TReloadScope&) = delete;
    TReloadScope& operator=(const TReloadScope&) = delete;

  private:
    TSerialNoFrame* FFrame;
    tvx::docshared::TSerialNoEvent FOuter;
  };

  bool SearchEnabled() const { return FSearchEnabled; }
  uint32_t DocumentKinds() const { return FDocumentKinds; }
  // The field shows a placeholder (grey) rather than a number (navy).
  bool ShowsPlaceholder() const { return FPlaceholder; }
  // The field holds a number the user typed (not blank) since it was last filled.
  bool HoldsTypedNumber() const;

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
  void Fill(const Qmdataspace::TBasicDocument& document, Qmdataspace::TDocumentKind previousKind,
            tvx::docshared::TSerialNoEvent event);
  void ShowNumber(const std::string& text, bool placeholder);

  bool FSearchEnabled = false;
  bool FUpdating = false;
  bool FPlaceholder = false;
  bool FTyped = false;
  tvx::docshared::TSerialNoEvent FLoadEvent = tvx::docshared::TSerialNoEvent::Loaded;
  uint32_t FDocumentKinds = 0;
};
