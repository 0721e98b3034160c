// The copies frames of the print dialogs: TCopyHeadersFrame (copies mode 0 to 6 and copy count)
// and the two frames of "oryginał", "kopia", "oryginał + kopia".
#pragma once

#include <QFrame>

#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

// Copies modes of the invoice family (the rows of the copies list, table "CopyHeaders").
enum TCopyHeaders : int {
  chOriginalAndCopies = 0,
  chOriginal = 1,
  chCopy = 2,
  chOriginalCopyPage = 3,
  chOriginalCopyPageTwice = 4,
  chUnmarked = 5,
  chUnmarkedTwice = 6,
};

class TCopyHeadersFrame : public QFrame {
  Q_OBJECT

public:
  explicit TCopyHeadersFrame(QWidget* parent = nullptr);

  // The mode of the chosen row, 0 when none is chosen.
  int GetCopyHeaders() const;
  // Modes outside 0 to 6 change nothing.
  void SetCopyHeaders(int mode);
  int GetCopyCount() const;
  void SetCopyCount(int count);
  // Shows or hides the copy count's label and field; a hidden count leaves its row to the list.
  void SetCopyCountVisible(bool visible);
  // Enables or disables the frame, then its controls follow.
  void SetEnabled(bool enabled);
  // The list follows the frame's enabled state; the copy count is enabled only for mode 0 of an
  // enabled frame.
  void UpdateControls();

  QLabel* LPrint;
  QComboBox* CBCopies;
  QLabel* LCopyCount;
  QSpinBox* ECopyCount; // the count with its up-down arrows, at least 1

protected:
  void changeEvent(QEvent* event) override;

private:
  bool FCopyCountVisible = true;
};

// A list of "oryginał" (1), "kopia" (2), "oryginał + kopia" (3), the first chosen at first.
class TDocumentHeadersFrame : public QFrame {
  Q_OBJECT

public:
  explicit TDocumentHeadersFrame(QWidget* parent = nullptr, const char* comboName = "CBHeaders");

  // 1, 2 or 3; 0 when none is chosen.
  int GetHeaders() const;
  // Takes 1, 2 and 3; other values change nothing.
  void SetHeaders(int headers);

  QComboBox* CBHeaders;
};

// The headers of an accounting note's printout; OnChange follows the user's pick only, not
// SetHeaders.
class TAccountingNoteHeadersFrame : public TDocumentHeadersFrame {
  Q_OBJECT

public:
  explicit TAccountingNoteHeadersFrame(QWidget* parent = nullptr);

  // The combo and then the frame.
  void SetEnabled(bool enabled);

  std::function<void(TAccountingNoteHeadersFrame*)> OnChange;
};

// Its list is "CBInventoryDocumentHeaders"; FOnChange follows the user's choice only.
class TInventoryDocumentHeadersFrame : public TDocumentHeadersFrame {
  Q_OBJECT

public:
  explicit TInventoryDocumentHeadersFrame(QWidget* parent = nullptr);

  std::function<void(TInventoryDocumentHeadersFrame* sender)> FOnChange;
};
