// The message templates window: the compose frame in template-editing mode over a list of the
// window's own, which reaches the caller's list only through OK.
#pragma once

#include "core/base/message_templates.h"
#include "ui/kit/base_form.h"

#include <cstdint>
#include <string>

class QFrame;
class QPushButton;
class TComposeEmailFrame;

class TMessageTemplatesWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TMessageTemplatesWnd(QWidget* owner = nullptr);

  virtual std::string GetFontFace() const;
  virtual void SetFontFace(const std::string& face);
  virtual int32_t GetFontSize() const;
  virtual void SetFontSize(int32_t size);
  // Empties the subject and the body and edits copies of the source's templates.
  virtual void SetTemplates(const TMessageTemplates& source);
  // Replaces the target's templates by copies of the window's.
  virtual void GetTemplates(TMessageTemplates& target) const;

  TComposeEmailFrame* ComposeFrame;
  QFrame* Bevel1;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  // OK closes only when the question about unsaved changes lets it.
  bool CloseQuery() override;

private:
  TMessageTemplates FTemplates;
};

// The program's instance, made on first use.
TMessageTemplatesWnd& MessageTemplatesWnd();
