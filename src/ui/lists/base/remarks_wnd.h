// TRemarksWnd: the dialog of a multi-line remark with its dictionary of saved phrases; the base of
// the remarks dialogs of the document windows.
#pragma once

#include "ui/kit/base_form.h"

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class TDictionaryMemoFrame;

class TRemarksWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TRemarksWnd(QWidget* owner = nullptr);

  virtual void SetRemarks(const std::string& text);
  // The memo's text trimmed.
  virtual std::string GetRemarks() const;
  virtual void SetDictionaryTag(int tag);
  virtual int GetDictionaryTag() const;
  // The dictionary id of the phrases.
  virtual void SetDictionaryKind(uint32_t kind);
  virtual uint32_t GetDictionaryKind() const;
  // Whether phrases were added or deleted and not stored yet.
  virtual bool IsDictionaryModified() const;
  virtual void LoadDictionary();

  QLabel* LSaved;
  TDictionaryMemoFrame* DictFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
  // Any end but OK drops the phrase edits made while the window was open.
  void FormClose(TCloseAction& action) override;
};
