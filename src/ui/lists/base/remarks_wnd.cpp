// TRemarksWnd: the remark memo with its phrase dictionary, kept on OK and restored otherwise.
#include "ui/lists/base/remarks_wnd.h"

#include "ui/kit/form_builder.h"
#include "ui/lists/base/dictionary_memo_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

TRemarksWnd::TRemarksWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "RemarksWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  SetFormPosition(TPosition::poDesktopCenter);
  setMinimumSize(300, 250);
  LSaved = MakeControl<QLabel>(this, "LSaved");
  DictFrame = new TDictionaryMemoFrame(this);
  // The label belongs to the phrase list inside DictFrame, so the frame has to exist before the
  // buddy is set.
  LSaved->setBuddy(DictFrame->CBDictionary);
  // The label goes in front of the row's own widgets; the gap of 4 is then inserted at index 1,
  // between the label and what used to be first.
  DictFrame->PhraseRow()->insertWidget(0, LSaved);
  DictFrame->PhraseRow()->insertSpacing(1, 4);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(DictFrame, 1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(400, 300);
  SetCancelButton(BCancel);
}

void TRemarksWnd::SetRemarks(const std::string& text) { DictFrame->SetText(text); }
std::string TRemarksWnd::GetRemarks() const { return DictFrame->GetText(); }
void TRemarksWnd::SetDictionaryTag(int tag) { DictFrame->SetTag(tag); }
int TRemarksWnd::GetDictionaryTag() const { return DictFrame->Tag(); }
void TRemarksWnd::SetDictionaryKind(uint32_t kind) { DictFrame->SetDictionaryId(kind); }
uint32_t TRemarksWnd::GetDictionaryKind() const { return DictFrame->DictionaryId(); }
bool TRemarksWnd::IsDictionaryModified() const { return DictFrame->IsModified(); }
// Neither the constructor nor FormShow calls this. Phrases loaded before the window is shown are
// part of the backup that FormShow takes.
void TRemarksWnd::LoadDictionary() { DictFrame->LoadDictionary(); }

// The backup is taken at each showing, so a later cancel goes back to the phrases as they were
// when the window opened.
void TRemarksWnd::FormShow() {
  DictFrame->BackupDictionary();
  DictFrame->MText->setFocus();
}

void TRemarksWnd::FormClose(TCloseAction&) {
  // On OK the phrase edits stay in DictFrame but are not stored here; IsDictionaryModified tells
  // the caller whether storing is due.
  if (ModalResult() != mrOk) DictFrame->RestoreDictionary();
}
