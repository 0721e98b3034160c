// The compose frame's template commands.
#include "features/mail/rules/compose_presenter.h"

#include "core/base/message_templates.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"

namespace tvx::compose {

namespace {

// The default template's entry, named so in the GUI language (in the design language while none
// is loaded).
std::string DefaultEntry(const std::string& description) {
  constexpr const char* kSection = "COMPOSEEMAILFRAME";
  std::string entry = GTL_LngStr(kSection, "DefaultTemplate", description);
  // An empty text means that the language gave none; the design text is then filled in by hand
  // below.
  if (!entry.empty()) return entry;
  entry = DesignText(kSection, "DefaultTemplate");
  const std::size_t at = entry.find("%s");
  // With "%s (domyślny)" the name "Faktura" becomes "Faktura (domyślny)"; a text without the
  // placeholder gives the bare name.
  return at == std::string::npos ? description : entry.replace(at, 2, description);
}

} // namespace

// No list counts as an empty one, which spares Select and RefreshTemplateNames a null check of
// their own.
int TComposePresenter::Count() const { return FTemplates ? FTemplates->getCount() : 0; }

int TComposePresenter::IndexOf(const TMessageTemplate* t) const {
  if (!FTemplates || !t) return -1;
  return FTemplates->getIndex(t);
}

// The only place that sets a selection, keeping index and pointer in step: with 3 templates, index
// 3 gives -1 and null. The view is not told; callers refresh it.
void TComposePresenter::Select(int index) {
  FSelected = index >= 0 && index < Count() ? index : -1;
  FCurrent = FSelected >= 0 ? FTemplates->getPointer(FSelected) : nullptr;
}

void TComposePresenter::SetTemplates(TMessageTemplates* templates) {
  FTemplates = templates;
  // Drops the pointer into the earlier list before anything is shown from the new one.
  Select(-1);
  UpdateControls();
  RefreshTemplateNames();
}

void TComposePresenter::SetTemplateEditMode(bool on) {
  FTemplateEditMode = on;
  UpdateControls();
}

void TComposePresenter::RefreshTemplateNames() {
  std::vector<std::string> entries;
  for (int i = 0; i < Count(); ++i) {
    const TMessageTemplate* t = FTemplates->getPointer(i);
    entries.push_back(t->IsDefault ? DefaultEntry(t->Description) : t->Description);
  }
  FView.ShowList(entries, FSelected);
}

void TComposePresenter::UpdateControls() { FView.ShowControls(Controls()); }

void TComposePresenter::PickEntry(int index) {
  // Picking the current entry again must not reload it, or unsaved edits would be lost without a
  // question.
  if (index == FSelected) return;
  if (!ConfirmSaveChanges()) {
    // The edited template stays current, and the list shows it again.
    RefreshTemplateNames();
    return;
  }
  // The list already shows the user's pick, so only the texts need loading.
  Select(index);
  LoadTemplate();
}

// Unlike PickEntry, it loads without asking about unsaved edits; a caller that wants them kept
// calls ConfirmSaveChanges first.
void TComposePresenter::SelectTemplate(const TMessageTemplate* t) {
  const int index = IndexOf(t);
  if (index < 0) return;
  Select(index);
  RefreshTemplateNames();
  LoadTemplate();
}

// After No the modified flag stays set; it is the caller's following load that discards the edits
// and clears it.
bool TComposePresenter::ConfirmSaveChanges() {
  if (!FTemplateEditMode || !FModified) return true;
  switch (FView.AskSaveChanges()) {
  case TSaveAnswer::Yes: SaveTemplate(); return true;
  case TSaveAnswer::No: return true;
  case TSaveAnswer::Cancel: return false;
  }
  return false;
}

void TComposePresenter::LoadTemplate() {
  if (FCurrent)
    FView.ShowTexts(FCurrent->Title, FCurrent->Content);
  else
    FView.ShowTexts({}, {});
  // Cleared after the texts are shown, so that an edit reported while they are being set does not
  // count.
  FModified = false;
  UpdateControls();
}

void TComposePresenter::SaveTemplate() {
  if (FCurrent) {
    FCurrent->Title = FView.Title();
    FCurrent->Content = FView.Body();
  }
  FModified = false;
  UpdateControls();
}

void TComposePresenter::AddTemplate() {
  // Unsaved edits are settled before the name is asked, since the new template will replace them
  // in the editors.
  if (!FTemplates || !ConfirmSaveChanges()) return;
  const std::optional<std::string> name = FView.AskNewName();
  if (!name) return;
  if (TemplateNameTaken(*FTemplates, *name)) {
    FView.ShowDuplicateError();
    return;
  }
  FTemplates->Add(std::string(TrimControl(*name)), {}, {});
  // Add puts the new template last, so its index is Count() - 1.
  Select(Count() - 1);
  RefreshTemplateNames();
  LoadTemplate();
}

void TComposePresenter::DeleteTemplate() {
  if (!FView.AskDelete() || !FCurrent) return;
  // Kept because the place decides what is selected next, and the pointer is given up after the
  // deletion.
  const int index = FSelected;
  FTemplates->Delete(FCurrent);
  FCurrent = nullptr;
  // The follower moves into the freed place. Deleting index 2 of 3 leaves 2, so index 1 is taken;
  // deleting the only one gives -1, nothing selected.
  Select(index < Count() ? index : Count() - 1);
  LoadTemplate();
  RefreshTemplateNames();
}

void TComposePresenter::MakeDefault() {
  if (!FCurrent) return;
  FTemplates->SetDefault(FCurrent);
  // The whole list is shown again, because the mark also disappears from the entry that had it.
  RefreshTemplateNames();
}

void TComposePresenter::Edited() {
  FModified = true;
  UpdateControls();
}

void TComposePresenter::ClearModified() {
  FModified = false;
  UpdateControls();
}

} // namespace tvx::compose
