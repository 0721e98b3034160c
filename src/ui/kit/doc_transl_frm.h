// The editor of one document language: its sections, keys and texts as a grid, with save, undo
// and copy from another language.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;
class QTabWidget;
class TDocLanguageFrame;
class TLanguageRecord;

enum class TRowMode { rmSection, rmValue, rmInclude, rmNull };

// One grid row below the header row.
struct TRowData {
  TRowMode Mode = TRowMode::rmNull;
  std::int32_t Line = 0; // running number of the entry over all sections from 1; 0 for no entry
  std::string Name;      // the key, or "[" section "]"
  std::string Value;
};

// The text of an edited value as it goes into the language: every "#" not already doubled is
// doubled ("a#b" -> "a##b", "a#" -> "a##", "a##b" stays).
std::string DoubleSingleHashes(const std::string& text);

class TDocTranslFrm : public QWidget {
  Q_OBJECT

public:
  explicit TDocTranslFrm(QWidget* parent = nullptr);

  // Shows the language of that record (code and record are taken; the record is looked up by
  // code whenever it is needed, so that a record replaced since does not dangle).
  void SetLngRecord(TLanguageRecord* record);
  // Remembers the tab page that shows the frame and sets its caption.
  void SetTabSheet(QWidget* page);
  void Load();
  bool Save();
  void Undo();
  void Discard();
  void CopyFrom(TLanguageRecord* record);
  bool VerifyValues();
  QString GetTitle() const;
  void UpdateInterface();

  bool Changed() const { return FChanged; }
  std::int32_t LanguageCode() const { return FCode; }
  // The shown language's record, null when it is no longer registered.
  TLanguageRecord* LngRecord() const;
  bool IsUserLanguage() const;
  const std::vector<TRowData>& RowsData() const { return FRowsData; }
  // Whether the cell may be edited (column 2 of a value row).
  bool IsCellLocked(int row, int column) const;

  QPushButton* BSave;
  QPushButton* BUndo;
  QPushButton* BCopyFrom;
  QWidget* GridPanel;
  TDocLanguageFrame* LanguageFrame;
  QTableWidget* FStringGrid;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetGrid();
  // Value cells editable or not; locked cells are never selectable.
  void SetEditable(bool editable);
  void FrameResize();
  void BSaveClick();
  void BUndoClick();
  void BCopyFromClick();
  void CellChanged(int row, int column);
  void CurrentCellChanged(int row, int column);
  void ShowEmbeddedWarning();
  void RefreshTabCaption();

  std::vector<TRowData> FRowsData;
  QWidget* FTabSheet = nullptr;
  std::int32_t FCode = -1;
  bool FChanged = false;
  bool FFilling = false;
  QString FBackupedContent;
  bool FEditWarnShown = false;
};
