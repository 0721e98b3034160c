// The compose frame's small dialogs: the font face and the font size, the addresses of a picture,
// a link and an e-mail link, and the name of a new message template; each made once and reused.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/number_field.h"
#include "ui/kit/small_dialogs.h"

#include <cstdint>
#include <string>

class QComboBox;
class QFrame;
class QPushButton;

class TComposeEmailFontFaceWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TComposeEmailFontFaceWnd(QWidget* owner = nullptr);
  virtual std::string GetFontFace() const;
  // Selects the entry of the face, ignoring case; nothing changes when there is none.
  virtual void SetFontFace(const std::string& face);

  QComboBox* CBFonts;
  QFrame* Bevel1;
  QPushButton* BOK;
  QPushButton* BCancel;
};

// The font sizes a message's text may have, in points: those a size field takes.
inline constexpr tvx::kit::TNumberRange kEmailFontSizes{1, 72};

class TComposeEmailFontSizeWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TComposeEmailFontSizeWnd(QWidget* owner = nullptr);
  // The size the field shows: the one typed (the field takes only a size, kEmailFontSizes), else
  // the one it was given.
  virtual int32_t GetFontSize() const;
  virtual void SetFontSize(int32_t size);

  QComboBox* CBSize;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  int32_t FGivenSize = 8;
};

class TComposeEmailImageWnd : public TValueWnd {
  Q_OBJECT

public:
  explicit TComposeEmailImageWnd(QWidget* owner = nullptr);
};

class TComposeEmailLinkWnd : public TValueWnd {
  Q_OBJECT

public:
  explicit TComposeEmailLinkWnd(QWidget* owner = nullptr);
};

class TComposeEmailMailLinkWnd : public TValueWnd {
  Q_OBJECT

public:
  explicit TComposeEmailMailLinkWnd(QWidget* owner = nullptr);
};

class TNewMessageTemplateWnd : public TValueWnd {
  Q_OBJECT

public:
  explicit TNewMessageTemplateWnd(QWidget* owner = nullptr);
};

// The program's instances, made on first use.
TComposeEmailFontFaceWnd& ComposeEmailFontFaceWnd();
TComposeEmailFontSizeWnd& ComposeEmailFontSizeWnd();
TComposeEmailImageWnd& ComposeEmailImageWnd();
TComposeEmailLinkWnd& ComposeEmailLinkWnd();
TComposeEmailMailLinkWnd& ComposeEmailMailLinkWnd();
TNewMessageTemplateWnd& NewMessageTemplateWnd();
// Registers the dialogs in the kit's door, opened by the compose frame's buttons.
void RegisterComposeDialogs();
