// The compose frame's template commands without windows: the list of the templates with its
// selection, the current template, the modified flag and the questions they ask.
#pragma once

#include "features/mail/rules/compose_rules.h"

#include <optional>
#include <string>
#include <vector>

class TMessageTemplate;
class TMessageTemplates;

namespace tvx::compose {

enum class TSaveAnswer { Yes, No, Cancel };

// What the presenter asks of the frame.
class IComposeView {
public:
  virtual ~IComposeView() = default;
  // The subject and the body as edited, trimmed.
  virtual std::string Title() = 0;
  virtual std::string Body() = 0;
  // Puts a template's subject and body in the editors (the caret at the body's start); neither
  // counts as an edit.
  virtual void ShowTexts(const std::string& title, const std::string& body) = 0;
  // The entries of the templates list and the one selected (-1: none).
  virtual void ShowList(const std::vector<std::string>& entries, int selected) = 0;
  virtual void ShowControls(const TComposeControls& controls) = 0;
  virtual TSaveAnswer AskSaveChanges() = 0;
  virtual bool AskDelete() = 0;
  // The new template's name; none when cancelled.
  virtual std::optional<std::string> AskNewName() = 0;
  virtual void ShowDuplicateError() = 0;
};

class TComposePresenter {
public:
  explicit TComposePresenter(IComposeView& view) : FView(view) {}

  // Shows the list (not owned; null: none), nothing selected.
  void SetTemplates(TMessageTemplates* templates);
  TMessageTemplates* Templates() const { return FTemplates; }
  void SetTemplateEditMode(bool on);
  bool TemplateEditMode() const { return FTemplateEditMode; }

  // The user picked the entry at index.
  void PickEntry(int index);
  // Selects the entry of the template and loads it; nothing when it is not in the list.
  void SelectTemplate(const TMessageTemplate* t);
  // True when the caller may go on: nothing to save, or saved or dropped at the question.
  bool ConfirmSaveChanges();
  void LoadTemplate();
  void SaveTemplate();
  void AddTemplate();
  void DeleteTemplate();
  void MakeDefault();
  // The user edited the subject or the body.
  void Edited();
  // A body set from outside: nothing is modified.
  void ClearModified();

  TMessageTemplate* Current() const { return FCurrent; }
  int Selected() const { return FSelected; }
  bool Modified() const { return FModified; }
  TComposeControls Controls() const { return ComposeControlStates(FTemplateEditMode, FSelected >= 0, FModified); }
  void UpdateControls();
  void RefreshTemplateNames();

private:
  int IndexOf(const TMessageTemplate* t) const;
  int Count() const;
  void Select(int index);

  IComposeView& FView;
  TMessageTemplates* FTemplates = nullptr;
  TMessageTemplate* FCurrent = nullptr;
  int FSelected = -1;
  bool FTemplateEditMode = false;
  bool FModified = false;
};

} // namespace tvx::compose
