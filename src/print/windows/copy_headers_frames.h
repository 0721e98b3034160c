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
  // Shows or hides the copy count's label and field.
  void SetCopyCountVisible(bool visible);

  QComboBox* CBCopies;
  QLabel* LCopyCount;
  QSpinBox* ECopyCount; // the count with its up-down arrows, at least 1
};

// A list of "oryginał" (1), "kopia" (2), "oryginał + kopia" (3), the first chosen at first.
class TDocumentHeadersFrame : public QFrame {
  Q_OBJECT

public:
  explicit TDocumentHeadersFrame(QWidget* parent = nullptr);

  // 1, 2 or 3; 0 when none is chosen.
  int GetHeaders() const;
  // Takes 1, 2 and 3; other values change nothing.
  void SetHeaders(int headers);

  QComboBox* CBHeaders;
};

class TAccountingNoteHeadersFrame : public TDocumentHeadersFrame {
  Q_OBJECT

public:
  using TDocumentHeadersFrame::TDocumentHeadersFrame;
};

// Its list is "CBInventoryDocumentHeaders"; FOnChange follows the user's choice only.
class TInventoryDocumentHeadersFrame : public TDocumentHeadersFrame {
  Q_OBJECT

public:
  explicit TInventoryDocumentHeadersFrame(QWidget* parent = nullptr);

  std::function<void(TInventoryDocumentHeadersFrame* sender)> FOnChange;
};
