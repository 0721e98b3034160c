// The documents page: the numbering mode and templates, and the layout designers of seven kinds.
#include "app/settings/seq_no_templates_wnd.h"
#include "app/settings/settings_pages.h"
#include "app/settings/settings_rules.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/print/designer/designer_wnd.h"
#include "ui/settings/settings_page_parts.h"

#include <QGroupBox>
#include <QPushButton>

#include <memory>

using namespace tvx::kit;
using namespace tvx::settings;

// Builds the page from a form table and runs a layout designer for each of its rows. The designer
// rows feed both the button list and the click handlers, so a new row brings its button and its
// action together. The numbering mode and templates are edited in the frame and the templates
// window, filled by LoadSettings and written back by StoreSettings. The designers work
// differently: an accepted layout goes into the settings at once, without waiting for
// StoreSettings.
TSettingsPageDocuments* SettingsPageDocuments = nullptr;

namespace {

constexpr const char* kSection = "SETTINGSPAGEDOCUMENTS";

// Wraps a getter of one concrete template class as a plain function that returns the base class.
// The getter is a template argument and not a captured value, so getters of different classes fit
// the same column of the rows.
template <class T, T& (TMySettings::*Get)()>
TDocumentTemplate& LayoutOf(TMySettings& settings) {
  return (settings.*Get)();
}

// The designer's fields of one use, emptied again however the use ends.
class TDesignerUse {
public:
  explicit TDesignerUse(TDesignerWnd& designer) : FDesigner(designer) {}
  // The boxes point into the temporary layout, which goes with the use: they go first, so that
  // no later language change or showing reaches a freed item.
  ~TDesignerUse() {
    FDesigner.FDocumentTemplate = nullptr;
    FDesigner.FOnDesignerExample = nullptr;
    FDesigner.LoadData();
  }
  // A copy would empty the same designer a second time, so one guard stands for one use.
  TDesignerUse(const TDesignerUse&) = delete;
  TDesignerUse& operator=(const TDesignerUse&) = delete;

private:
  TDesignerWnd& FDesigner;
};

} // namespace

// The static vector is built at the first call and never changed, so references to its rows stay
// valid. The click handlers rely on that. Reminders and demands share one template class and
// differ in the getter and the default texts.
const std::vector<TDesignerRow>& DesignerRows() {
  static const std::vector<TDesignerRow> rows{
      {"BInvoiceDesigner", "InvoiceDesignerCaption", TLayoutKind::Invoice,
       &LayoutOf<TInvoiceTemplate, &TMySettings::InvoiceTemplate>, nullptr, nullptr},
      {"BReminderDesigner", "ReminderDesignerCaption", TLayoutKind::Reminder,
       &LayoutOf<TReminderTemplate, &TMySettings::ReminderTemplate>, &TMySettings::GetDefaultReminderForeText,
       &TMySettings::GetDefaultReminderAfterText},
      {"BDemandDesigner", "DemandDesignerCaption", TLayoutKind::Demand,
       &LayoutOf<TReminderTemplate, &TMySettings::DemandTemplate>, &TMySettings::GetDefaultDemandForeText,
       &TMySettings::GetDefaultDemandAfterText},
      {"BInterestNoteDesigner", "InterestNoteDesignerCaption", TLayoutKind::InterestNote,
       &LayoutOf<TInterestNoteTemplate, &TMySettings::InterestNoteTemplate>,
       &TMySettings::GetDefaultInterestNoteForeText, nullptr},
      {"BAccountingNoteDesigner", "AccountingNoteDesignerCaption", TLayoutKind::AccountingNote,
       &LayoutOf<TAccountingNoteTemplate, &TMySettings::AccountingNoteTemplate>, nullptr, nullptr},
      {"BGoodsDispatchedNoteDesigner", "GoodsDispatchedNoteDesignerCaption", TLayoutKind::GoodsDispatchedNote,
       &LayoutOf<TGoodsDispatchedNoteTemplate, &TMySettings::GoodsDispatchedNoteTemplate>, nullptr, nullptr},
      {"BGoodsReceivedNoteDesigner", "GoodsReceivedNoteDesignerCaption", TLayoutKind::GoodsReceivedNote,
       &LayoutOf<TGoodsReceivedNoteTemplate, &TMySettings::GoodsReceivedNoteTemplate>, nullptr, nullptr},
  };
  return rows;
}

namespace {

// The numbering mode with its templates' button beside it; a row a designer button.
const std::vector<TFormGroup>& DocumentsPage() {
  using W = TSettingsPageDocuments;
  static const std::vector<TFormGroup> groups = [] {
    std::vector<TFormRow> designers;
    // No member keeps these buttons; the constructor finds them again by the row's Button name.
    for (const TDesignerRow& row : DesignerRows())
      designers.push_back(Captioned(Unkept<QPushButton>, row.Button, {}, TRowPlace::Leading));
    return std::vector<TFormGroup>{
        PageGroup(Into<&W::GBNumbering>, "GBNumbering",
                  {StretchedRow(Plain(Into<&W::SeqNoModeFrame>, nullptr)),
                   Captioned(Into<&W::BSerialNoTemplates>, "BSerialNoTemplates", {}, TRowPlace::Beside)}),
        PageGroup(Into<&W::GBLayout>, "GBLayout", std::move(designers)),
    };
  }();
  return groups;
}

} // namespace

TSettingsPageDocuments::TSettingsPageDocuments(QWidget* owner) : TAppSettingsFrame(owner) {
  SetFormDesign(this, "SettingsPageDocuments");
  // Fills GBLayout, SeqNoModeFrame and BSerialNoTemplates, which the lines below use, so it has to
  // run first.
  BuildPage(DocumentsPage());
  // The handler refers to the row inside the static vector and not to the loop's variable, so it
  // can be called long after the loop has ended.
  for (const TDesignerRow& row : DesignerRows())
    OnClick(GBLayout->findChild<QPushButton*>(QString::fromLatin1(row.Button)), TCommandKind::Acts,
            [this, &row] { RunDesigner(row); });
  FTemplatesWnd = new TSeqNoTemplatesWnd(this);
  SeqNoTemplatesWnd = FTemplatesWnd;
  SeqNoModeFrame->OnModeChange = [this](TSeqNoModeFrame*) { SeqNoModeChanged(); };
  // OK in this window changes its working templates alone; they reach the settings in
  // StoreSettings.
  OnClick(BSerialNoTemplates, TCommandKind::Acts, [this] { FTemplatesWnd->ShowModal(); });
}

void TSettingsPageDocuments::LoadSettings(TMySettings*) {
  SeqNoModeFrame->SetMode(Settings().SeqNoMode());
  FTemplatesWnd->LoadTemplates();
  // SetMode ignores a mode it cannot show, and choosing the index already chosen signals no
  // change, so the button is updated here explicitly.
  UpdateControls();
}

void TSettingsPageDocuments::StoreSettings(TMySettings*) {
  Settings().SetSeqNoMode(SeqNoModeFrame->GetMode());
  FTemplatesWnd->StoreTemplates();
}

void TSettingsPageDocuments::UpdateControls() {
  BSerialNoTemplates->setEnabled(TemplatesEnabled(SeqNoModeFrame->GetMode()));
}

void TSettingsPageDocuments::SeqNoModeChanged() {
  UpdateControls();
  // The hint belongs to the change of mode and is left out of UpdateControls, which LoadSettings
  // calls too.
  if (SeqNoModeFrame->GetMode() == kAutomaticNumbering) ShowSerialNoTemplatesHint();
}

void TSettingsPageDocuments::RunDesigner(const TDesignerRow& row) {
  TDesignerWnd& designer = DesignerWnd();
  TDesignerUse use(designer);
  TDocumentTemplate& layout = row.Layout(Settings());
  // The designer works on this separate object, so leaving it without OK keeps the layout of the
  // settings as it was.
  std::unique_ptr<TDocumentTemplate> edited = layout.Prolifer();
  edited->Copy(layout);
  // A kind without a sample yields an empty function; the example callback is then empty too and
  // BExample is disabled below.
  const TLayoutSample sample = LayoutSample(row.Kind);
  TDocumentTemplate* shown = edited.get();
  designer.FOnDesignerExample = sample ? TOnDesignerExample([sample, shown] { sample(*shown); }) : TOnDesignerExample();
  designer.FAdditionalCaption = GTL_LngStr(kSection, row.CaptionKey);
  designer.FDocumentTemplate = shown;
  // A row without default texts gives none: the previous row's texts must not show here.
  designer.FDefaultForeText = row.ForeText ? (Settings().*row.ForeText)() : std::string();
  designer.FDefaultAfterText = row.AfterText ? (Settings().*row.AfterText)() : std::string();
  // Comes after the fields above are set, so that the window shows this row's layout, caption and
  // texts.
  designer.LoadData();
  designer.BExample->setEnabled(static_cast<bool>(sample));
  if (designer.ShowModal() != mrOk) return;
  // The layout changes at once: a later Cancel of the settings window does not undo it.
  row.Layout(Settings()).Copy(*edited);
}
