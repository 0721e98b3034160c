// The documents page: the numbering mode and templates, and the layout designers of seven kinds.
#include "app/settings/seq_no_templates_wnd.h"
#include "app/settings/settings_pages.h"
#include "app/settings/settings_rules.h"
#include "base/settings.h"
#include "base/text_lookup.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "print/templates/designer_wnd.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace tvx::kit;
using namespace tvx::settings;

TSettingsPageDocuments* SettingsPageDocuments = nullptr;

namespace {

constexpr const char* kSection = "SETTINGSPAGEDOCUMENTS";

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
  TDesignerUse(const TDesignerUse&) = delete;
  TDesignerUse& operator=(const TDesignerUse&) = delete;

private:
  TDesignerWnd& FDesigner;
};

} // namespace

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

TSettingsPageDocuments::TSettingsPageDocuments(QWidget* owner) : TAppSettingsFrame(owner) {
  SetFormDesign(this, "SettingsPageDocuments", DesignText(this, "SettingsPageDocuments"));
  GBNumbering = MakeControl<QGroupBox>(this, "GBNumbering");
  SeqNoModeFrame = new TSeqNoModeFrame(GBNumbering);
  BSerialNoTemplates = MakeButton(this, GBNumbering, "BSerialNoTemplates", mrNone);
  GBLayout = MakeControl<QGroupBox>(this, "GBLayout");
  auto* numbering = new QHBoxLayout(GBNumbering);
  numbering->addWidget(SeqNoModeFrame, 1);
  numbering->addWidget(BSerialNoTemplates);
  auto* designers = new QVBoxLayout(GBLayout);
  for (const TDesignerRow& row : DesignerRows()) {
    QPushButton* button = MakeButton(this, GBLayout, row.Button, mrNone);
    designers->addLayout(ButtonRow({button}, {}));
    OnClick(button, [this, &row] { RunDesigner(row); });
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBNumbering);
  layout->addWidget(GBLayout);
  layout->addStretch(1);
  FTemplatesWnd = new TSeqNoTemplatesWnd(this);
  SeqNoTemplatesWnd = FTemplatesWnd;
  SeqNoModeFrame->OnModeChange = [this](TSeqNoModeFrame*) { SeqNoModeChanged(); };
  OnClick(BSerialNoTemplates, [this] { FTemplatesWnd->ShowModal(); });
}

void TSettingsPageDocuments::LoadSettings(TMySettings*) {
  SeqNoModeFrame->SetMode(Settings().SeqNoMode());
  FTemplatesWnd->LoadTemplates();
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
  if (SeqNoModeFrame->GetMode() == kAutomaticNumbering) ShowSerialNoTemplatesHint();
}

void TSettingsPageDocuments::RunDesigner(const TDesignerRow& row) {
  TDesignerWnd& designer = DesignerWnd();
  TDesignerUse use(designer);
  TDocumentTemplate& layout = row.Layout(Settings());
  std::unique_ptr<TDocumentTemplate> edited = layout.Prolifer();
  edited->Copy(layout);
  const TLayoutSample sample = LayoutSample(row.Kind);
  TDocumentTemplate* shown = edited.get();
  designer.FOnDesignerExample = sample ? TOnDesignerExample([sample, shown] { sample(*shown); }) : TOnDesignerExample();
  designer.FAdditionalCaption = GTL_LngStr(kSection, row.CaptionKey);
  designer.FDocumentTemplate = shown;
  // A row without default texts gives none: the previous row's texts must not show here.
  designer.FDefaultForeText = row.ForeText ? (Settings().*row.ForeText)() : std::string();
  designer.FDefaultAfterText = row.AfterText ? (Settings().*row.AfterText)() : std::string();
  designer.LoadData();
  designer.BExample->setEnabled(static_cast<bool>(sample));
  if (designer.ShowModal() != mrOk) return;
  // The layout changes at once: a later Cancel of the settings window does not undo it.
  row.Layout(Settings()).Copy(*edited);
}
