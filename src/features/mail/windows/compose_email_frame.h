// The editor of an e-mail's subject and body: the body as composer markup in a plain text box
// with a toolbar that wraps the selection in tags, the stored message templates in a drop-down
// list (added, saved, deleted and marked default in template-editing mode) and the preview.
#pragma once

#include "features/mail/rules/compose_presenter.h"

#include <QFrame>

#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TMessageTemplate;
class TMessageTemplates;

class TComposeEmailFrame : public QFrame, private tvx::compose::IComposeView {
  Q_OBJECT

public:
  explicit TComposeEmailFrame(QWidget* parent = nullptr);

  // The body and the subject without leading and trailing blanks; the body's line breaks are
  // CR LF.
  virtual std::string GetBody() const;
  // Sets the body (the caret at its start); nothing counts as modified.
  virtual void SetBody(const std::string& body);
  // Shows the list (not owned), nothing selected.
  virtual void SetTemplates(TMessageTemplates* templates);
  virtual void UpdateControls();
  virtual void RefillTemplates();
  // The heart of every formatting button, on the body's selection.
  virtual void WrapSelection(const std::u16string& opening, const std::u16string& closing);
  virtual void SetTitle(const std::string& title);
  virtual std::string GetTitle() const;
  virtual void SetTemplateEditMode(bool on);
  virtual void LoadTemplate();
  virtual void SaveTemplate();
  virtual void RefreshTemplateNames();
  virtual void PrepareListSelection();
  virtual void SelectTemplate(const TMessageTemplate* t);
  virtual bool ConfirmSaveChanges();

  // The toolbar's commands, as their buttons run them.
  void RunCommand(tvx::compose::TComposeCommand command);
  void Preview();

  TMessageTemplates* Templates() const { return FPresenter.Templates(); }
  TMessageTemplate* CurrentTemplate() const { return FPresenter.Current(); }
  bool Modified() const { return FPresenter.Modified(); }

  QPlainTextEdit* MMessage;
  QLabel* LStoredTemplates;
  QComboBox* CBTemplates;
  QToolButton* SBPreview;
  QToolButton* SBAdd;
  QToolButton* SBSave;
  QToolButton* SBDelete;
  QToolButton* SBUndo;
  QLineEdit* ETitle;
  QLabel* LTitle;
  QLabel* LContent;
  QPushButton* BDefault;
  QFrame* Bevel1;
  // The formatting, link, picture and list buttons by command.
  std::map<tvx::compose::TComposeCommand, QToolButton*> FormatButtons;

  // The message's default font, offered first by the font dialogs and used by the preview.
  std::string FFontFace;
  int32_t FFontSize = 3;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // IComposeView
  std::string Title() override { return GetTitle(); }
  std::string Body() override { return GetBody(); }
  void ShowTexts(const std::string& title, const std::string& body) override;
  void ShowList(const std::vector<std::string>& entries, int selected) override;
  void ShowControls(const tvx::compose::TComposeControls& controls) override;
  tvx::compose::TSaveAnswer AskSaveChanges() override;
  bool AskDelete() override;
  std::optional<std::string> AskNewName() override;
  void ShowDuplicateError() override;

  tvx::compose::TBodyEdit CurrentEdit() const;
  void ApplyEdit(const tvx::compose::TBodyEdit& edit);
  // The address asked by one of the link dialogs; none when cancelled.
  std::optional<std::u16string> AskAddress(int which, const std::string& initial);

  tvx::compose::TComposePresenter FPresenter;
  bool FFilling = false;
};
