// The window that asks for the GUI language at the first start; its texts stand in both languages.
#include "ui/kit/lang_wnd.h"

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// In pixels; used both for the outer margins and for the gap between the texts and the language
// list.
static constexpr int kLangMargin = 12;

// Builds two stacked panels, texts and list above, the button below. The list stays empty here;
// FormShow fills it.
TLangWnd::TLangWnd(QWidget* owner) : TBaseForm(owner) {
  // No section of the language files: the texts are set here, not as design texts.
  setObjectName(QStringLiteral("LangWnd"));
  setWindowTitle(QStringLiteral("Język interfejsu / User interface language"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  Panel1 = MakeControl<QWidget>(this, "Panel1");
  Panel2 = MakeControl<QWidget>(this, "Panel2");
  LLanguages = MakeControl<QLabel>(Panel1, "LLanguages");
  LLanguages->setText(QStringLiteral("Wybierz język interfejsu użytkownika. Będziesz mógł go zmienić również "
                                     "później podczas pracy z programem."));
  LLanguages->setWordWrap(true);
  Label1 = MakeControl<QLabel>(Panel1, "Label1");
  Label1->setText(QStringLiteral("Select user interface language. It will be possible to change this setting "
                                 "also later if you find it necessary."));
  Label1->setWordWrap(true);
  CBLanguages = MakeControl<QComboBox>(Panel1, "CBLanguages");
  // Made with mrNone; the result mrOk comes from BOKClick, connected at the end of this
  // constructor.
  BOK = MakeButton(this, Panel2, "BOK", mrNone);
  BOK->setText(QStringLiteral("OK"));
  auto* texts = new QVBoxLayout(Panel1);
  // No bottom margin, because the button row below brings its own 12 pixels at the top.
  texts->setContentsMargins(kLangMargin, kLangMargin, kLangMargin, 0);
  texts->addWidget(LLanguages);
  texts->addWidget(Label1);
  texts->addSpacing(kLangMargin);
  texts->addWidget(CBLanguages);
  auto* buttons = ButtonRow({}, {BOK});
  buttons->setContentsMargins(kLangMargin, kLangMargin, kLangMargin, kLangMargin);
  Panel2->setLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel1);
  // Takes up spare height, which keeps the button row at the bottom edge.
  layout->addStretch(1);
  layout->addWidget(Panel2);
  SetClientSize(420, 190);
  SetDefaultButton(BOK);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

void TLangWnd::FormShow() {
  // Emptied first, so that showing the window again does not list each language twice.
  CBLanguages->clear();
  const TLanguageContainer& languages = GUILanguages();
  for (int i = 0; i < languages.getCount(); ++i) {
    const TLanguageRecord* record = languages.getPointer(i);
    // The language code travels as the item's data, and CloseQuery reads it back from there, so
    // the visible text and the order of the list can change freely.
    CBLanguages->addItem(QString::fromStdString(record->Name() + " (" + record->ISOCode() + ")"), record->Code());
  }
  // A setting of -1 is looked up as code 0, which is a language code and not a position in the
  // list.
  const std::int32_t wanted = Settings().GUILanguage() == -1 ? 0 : Settings().GUILanguage();
  const int index = CBLanguages->findData(wanted);
  // findData gives -1 for a code that is not listed; the first language is then selected. With an
  // empty list the index stays -1, a case CloseQuery handles.
  CBLanguages->setCurrentIndex(index < 0 && CBLanguages->count() > 0 ? 0 : index);
  BOK->setFocus();
  raise();
  activateWindow();
}

// Only sets the result; the chosen language is stored in CloseQuery.
void TLangWnd::BOKClick() { SetModalResult(mrOk); }

// Stores and applies the selected language without looking at the modal result. Each path returns
// true, so this method never holds the window open.
bool TLangWnd::CloseQuery() {
  const int index = CBLanguages->currentIndex();
  // Nothing is selected when the list is empty; the stored setting then stays as it was.
  if (index < 0) return true;
  const std::int32_t code = CBLanguages->itemData(index).toInt();
  Settings().SetGUILanguage(code);
  // The setting is already written at this point, so a code without a record is still stored, but
  // no language is activated or loaded.
  if (TLanguageRecord* record = GUILanguages().FindByCode(code)) {
    record->Activate();
    record->Load();
  }
  return true;
}
