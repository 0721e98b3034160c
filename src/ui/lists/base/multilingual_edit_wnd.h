// TMultiLingualDictionaryEditWnd: edits one value in several languages, a default text and one text
// per registered print language, in a TMultiLingualDictionaryEditFrame (an embedded object list).
#pragma once

#include "core/objects/data_object.h"
#include "ui/kit/base_form.h"
#include "ui/lists/base/objects_frame.h"

#include <memory>
#include <string>
#include <vector>

class QPushButton;

// One row of the editor: the default text (language index -1) or that of one registered language.
class TLanguageColumn : public TBasicDataObject {
public:
  TLanguageColumn(int languageIndex, std::string text)
      : TBasicDataObject(otNone), LanguageIndex(languageIndex), Text(std::move(text)) {}
  static constexpr int kDefaultText = -1;
  int LanguageIndex;
  std::string Text;
};

class TMultiLingualDictionaryEditFrame : public TObjectsFrame {
  Q_OBJECT

public:
  explicit TMultiLingualDictionaryEditFrame(QWidget* parent = nullptr);

  void ObjectToItem(TSmartListItem* item) override;
  bool ItemToObject(TSmartListItem* item, bool flag) override;
  void SetupColumns() override;
};

class TMultiLingualDictionaryEditWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TMultiLingualDictionaryEditWnd(QWidget* owner = nullptr);
  ~TMultiLingualDictionaryEditWnd() override;

  // Builds the rows from the value: the default text at position 0, a language's text at its
  // column position minus 1 (empty where the value is shorter).
  virtual void LoadValue();
  // Writes every row back into the value at the same positions.
  virtual void StoreValue();

  // The edited texts by column position; set by the caller, not owned.
  std::vector<std::string>* Value = nullptr;

  TMultiLingualDictionaryEditFrame* MultiLingualDictionaryEditFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  std::unique_ptr<TBasicObjectList> FRows;
};
