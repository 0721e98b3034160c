// TListSearchFrame: the search field of a list: the searchable columns in a combo box, a phrase,
// "find" from the top and "next" after the found row.
#pragma once

#include "core/objects/cols_range.h"
#include "ui/lists/filters/list_search.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TListSearch;
class TSelectResult;

class TListSearchFrame : public QWidget, public IListSearchInput {
  Q_OBJECT

public:
  struct TColumn {
    uint32_t Id = 0;
    std::string Caption;
  };

  explicit TListSearchFrame(QWidget* parent = nullptr);

  std::string GetPhrase() const override;
  uint32_t GetColumnId() const override;
  void UpdateButtons();
  void Find();
  void FindNext();
  void AddColumn(uint32_t id, const std::string& caption);
  bool HasColumn(uint32_t id) const;
  void ResetFound();
  // The text columns (short and long text) of the result that are not excluded, in result
  // order; the column chosen before stays chosen when it is still there.
  void FillColumns(const TSelectResult& result, const TColumnSet& excluded);

  QLabel* LColumn;
  QComboBox* CBColumn;
  QLabel* LPhrase;
  QLineEdit* EPhrase;
  QToolButton* BFind;
  QToolButton* BNext;

  std::vector<TColumn> FColumns;
  TListSearch* FSearch = nullptr;
  bool FFound = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
