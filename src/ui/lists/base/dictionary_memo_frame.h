// TDictionaryMemoFrame: a memo for a free text with a small dictionary of saved phrases (the memo
// dictionary entries of one dictionary id), stored only when its owner asks.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QHBoxLayout;
class QPlainTextEdit;
class QToolButton;
class TDictionary;
class TDictionaryItem;

// The select that answers every stored memo dictionary entry.

class TDictionaryMemoFrame : public QWidget {
  Q_OBJECT

public:
  explicit TDictionaryMemoFrame(QWidget* parent = nullptr);
  ~TDictionaryMemoFrame() override;

  // Revert, append and delete are enabled while a phrase is selected; save always.
  virtual void UpdateButtons();
  // Whether an entry not marked deleted has exactly this text.
  virtual bool ContainsPhrase(const std::string& text) const;
  virtual void SetText(const std::string& text);
  // The memo's text trimmed.
  virtual std::string GetText() const;
  virtual void FillPhraseList();
  // Reads the entries of the frame's dictionary id through the memo dictionary select.
  virtual void LoadDictionary();
  // The same from entries already read: those of the frame's dictionary id are copied.
  virtual void LoadDictionaryFrom(const TDictionary& source);
  // Stores the new entries and deletes the deleted ones; sends nothing when there are none.
  virtual void SaveDictionary();
  virtual void BackupDictionary();
  virtual void RestoreDictionary();
  // Whether there are phrases added or deleted since the last load or store.
  bool IsModified() const;

  void SBRevertClick();
  void SBAppendClick();
  void SBSaveClick();
  void SBDeleteClick();

  uint32_t DictionaryId() const { return FDictionaryId; }
  void SetDictionaryId(uint32_t id) { FDictionaryId = id; }
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  // None before the first load.
  const TDictionary* Dictionary() const { return FDictionary.get(); }
  // The row of the phrase list and its buttons (an owner may put a label in front).
  QHBoxLayout* PhraseRow() const { return FPhraseRow; }

  QPlainTextEdit* MText;
  QComboBox* CBDictionary;
  QToolButton* SBRevert;
  QToolButton* SBAppend;
  QToolButton* SBSave;
  QToolButton* SBDelete;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  TDictionaryItem* SelectedEntry() const;
  // An empty dictionary of memo dictionary entries.
  static std::unique_ptr<TDictionary> NewDictionary();
  TDictionaryItem* AddEntry(uint32_t id, const std::string& text);

  QHBoxLayout* FPhraseRow;
  uint32_t FDictionaryId = 0;
  int FTag = 0;
  std::unique_ptr<TDictionary> FDictionary;
  std::unique_ptr<TDictionary> FBackup;
};
