// The currency frames.
#include "features/currencies/windows/currency_frames.h"

#include "core/data/basic_document.h"
#include "core/data/cached_tables.h"
#include "core/docrules/rate_age.h"
#include "features/currencies/rules/currency_selection_logic.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "features/currencies/windows/currency_select_wnd.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

using namespace tvx::kit;
using namespace tvx::currencies;

namespace {

// The property naming the language section of a frame that applies its own texts.
constexpr const char* kFrameSectionProperty = "tvxFrameSection";

// The frame nearest above the control that has a section of its own.
const QObject* SectionOwner(const QObject* control) {
  // The walk starts at the parent, so a frame nested in another counts as a control of the outer
  // one, while its own children stop at the nested frame. Null means that no ancestor has a
  // section.
  for (const QObject* o = control->parent(); o; o = o->parent())
    if (o->property(kFrameSectionProperty).isValid()) return o;
  return nullptr;
}

// The frame's section applied to its own controls (not to those of frames inside it).
void ApplyFrameTexts(QWidget& frame) {
  // The section must already be set by SetFrameSection; the frames do that first in their
  // constructors, before ApplyLanguage.
  const std::string section = frame.property(kFrameSectionProperty).toString().toStdString();
  const TTextLookup lookup = ActiveLanguageLookup();
  // findChildren goes through the whole subtree, so the controls of nested frames turn up here too
  // and the owner check below drops them. Without it an outer section could overwrite the texts of
  // an inner frame whose controls share a name.
  for (QObject* control : frame.findChildren<QObject*>()) {
    if (SectionOwner(control) != &frame) continue;
    const std::string name = control->objectName().toStdString();
    // Qt gives the inner parts of its own widgets names starting with "qt_"; those and unnamed
    // objects have no entry to look up.
    if (name.empty() || name.rfind("qt_", 0) == 0) continue;
    // A name the section does not hold leaves the control's present text alone.
    if (auto text = lookup(section, name)) SetControlText(control, QString::fromStdString(*text));
    if (auto hint = lookup(section, name + ".Hint"))
      if (auto* widget = qobject_cast<QWidget*>(control)) widget->setToolTip(QString::fromStdString(*hint));
  }
}

// The section is kept as a property apart from the object name, so an owner may rename the frame,
// as TCurrencySelectionFrame does with its two currency frames, and the texts are still found.
void SetFrameSection(QFrame& frame, const char* name, const char* section) {
  frame.setObjectName(QString::fromLatin1(name));
  frame.setProperty(kFrameSectionProperty, QString::fromLatin1(section));
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name) {
  auto* button = MakeControl<QToolButton>(parent, name);
  ApplyDesignHint(button);
  return button;
}

// Read-only alone would keep the background of an editable field, so the base colour is replaced
// by the button colour.
void SetReadOnlyGrey(QLineEdit* edit) {
  edit->setReadOnly(true);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  edit->setPalette(palette);
}

// Runs a modal window with the frame's window as its explicit popup parent, put back afterwards.
template <class Window>
int ShowModalFrom(Window& window, QWidget* from) {
  // The picker windows come from the catalog and outlive one call, so the old parent is
  // remembered. Left under the frame's window, the picker would be deleted along with it, since a
  // Qt parent deletes its children.
  QWidget* previous = window.parentWidget();
  QWidget* owner = from ? from->window() : nullptr;
  // The flags are passed along because setParent without them turns a window into an embedded
  // child widget. A window is not made its own parent.
  if (owner && owner != &window) window.setParent(owner, window.windowFlags());
  struct TRestore {
    Window& W;
    QWidget* Previous;
    ~TRestore() {
      if (W.parentWidget() != Previous) W.setParent(Previous, W.windowFlags());
    }
  } restore{window, previous};
  // The modal result is computed first and then the destructor of restore puts the parent back, on
  // an exception as well.
  return window.ShowModal();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TCurrencyFrame

TCurrencyFrame::TCurrencyFrame(QWidget* parent) : QFrame(parent) {
  SetFrameSection(*this, "CurrencyFrame", "CURRENCYFRAME");
  EISO = MakeControl<QLineEdit>(this, "EISO");
  SetReadOnlyGrey(EISO);
  EISO->setMaxLength(8);
  SBChange = MakeSpeedButton(this, "SBChange");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(EISO, 1);
  layout->addWidget(SBChange);
  OnClick(SBChange, TCommandKind::Acts, [this] { SBChangeClick(); });
  ApplyLanguage();
}

void TCurrencyFrame::ApplyLanguage() { ApplyFrameTexts(*this); }

// Sets the id and the shown code together and does not fire OnChange, so owners can load or swap
// currencies from code without being called back. Only a pick in SBChangeClick fires it.
void TCurrencyFrame::SetCurrencyId(uint32_t id) {
  if (!IsValidCurrencyId(id)) {
    FCurrencyId = 0;
    EISO->clear();
    return;
  }
  FCurrencyId = id;
  EISO->setText(QString::fromStdString(Qmdataspace::CurrencyIsoCode(id)));
}

// The children are switched explicitly along with the frame: a Qt child disabled on its own stays
// disabled when its parent is enabled again.
void TCurrencyFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  EISO->setEnabled(enabled);
  SBChange->setEnabled(enabled);
}

// The picker gets the present id first so that it opens on that currency. Any result but mrOk
// leaves the frame untouched; mrOk fires OnChange even when the same currency was picked again,
// which makes the selection frame copy the stored rate anew.
void TCurrencyFrame::SBChangeClick() {
  auto* select = CatalogWindowAs<TCurrencySelectWnd>("TCurrencySelectWnd");
  if (!select) return;
  select->SetCurrencyId(FCurrencyId);
  if (ShowModalFrom(*select, this) != mrOk) return;
  SetCurrencyId(select->FCurrencyId);
  if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------
// TCurrencySelectionFrame

TCurrencySelectionFrame::TCurrencySelectionFrame(QWidget* parent) : QFrame(parent), FPrompter(&DefaultPrompter()) {
  SetFrameSection(*this, "CurrencySelectionFrame", "CURRENCYSELECTIONFRAME");
  LCurrency = MakeControl<QLabel>(this, "LCurrency");
  BaseCurrencyFrame = new TCurrencyFrame(this);
  BaseCurrencyFrame->setObjectName(QStringLiteral("BaseCurrencyFrame"));
  SBRevertCurrencies = MakeSpeedButton(this, "SBRevertCurrencies");
  CBRecalc = MakeControl<QCheckBox>(this, "CBRecalc");
  RecalcCurrencyFrame = new TCurrencyFrame(this);
  RecalcCurrencyFrame->setObjectName(QStringLiteral("RecalcCurrencyFrame"));
  LExchangeRate = MakeControl<QLabel>(this, "LExchangeRate");
  EExchangeRate = MakeNumberEdit(this, "EExchangeRate", TNumberKind::Rate, LExchangeRate);
  LColon = MakeControl<QLabel>(this, "LColon");
  EDenominator =
      MakeNumberEdit(this, "EDenominator",
                     TNumberRange{tvx::currencies::kMinDenominator, tvx::currencies::kMaxDenominator}, LExchangeRate);
  SBDictionaryExchangeRate = MakeSpeedButton(this, "SBDictionaryExchangeRate");
  SBSearchExchangeRate = MakeSpeedButton(this, "SBSearchExchangeRate");
  LRateAge = MakeControl<QLabel>(this, "LRateAge");
  LRateAge->setWordWrap(true);
  LRateAge->hide();

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(LCurrency, 0, 0);
  grid->addWidget(BaseCurrencyFrame, 0, 1);
  grid->addWidget(SBRevertCurrencies, 0, 2);
  grid->addWidget(CBRecalc, 0, 3);
  grid->addWidget(RecalcCurrencyFrame, 0, 4);
  auto* rate = new QHBoxLayout;
  rate->addWidget(EExchangeRate, 1);
  rate->addWidget(LColon);
  rate->addWidget(EDenominator);
  rate->addWidget(SBDictionaryExchangeRate);
  rate->addWidget(SBSearchExchangeRate);
  grid->addWidget(LExchangeRate, 1, 0);
  grid->addLayout(rate, 1, 1, 1, 4);
  grid->addWidget(LRateAge, 2, 1, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);

  BaseCurrencyFrame->OnChange = [this](TCurrencyFrame*) { OnCurrencyChanged(); };
  RecalcCurrencyFrame->OnChange = [this](TCurrencyFrame*) { OnCurrencyChanged(); };
  OnClick(SBRevertCurrencies, TCommandKind::Acts, [this] { SBRevertCurrenciesClick(); });
  OnClick(SBDictionaryExchangeRate, TCommandKind::Acts, [this] { SBDictionaryExchangeRateClick(); });
  OnClick(SBSearchExchangeRate, TCommandKind::Acts, [this] { SBSearchExchangeRateClick(); });
  OnUserClick(CBRecalc, [this] {
    UpdateControls();
    FireChange();
  });
  // The qualified name is needed: inside the class a plain OnChange means the std::function
  // member, which hides the kit's function. Both number fields share one handler.
  tvx::kit::OnChange(EExchangeRate, [this] { EDenominatorChange(); });
  tvx::kit::OnChange(EDenominator, [this] { EDenominatorChange(); });
  ApplyLanguage();
  // No document is attached yet, so this first state is worked out for dkNone; LoadFromDocument
  // works it out again.
  UpdateControls();
}

// ApplyFrameTexts skips the controls of nested frames, so both currency frames apply their own.
// The rate note is rebuilt last because LRateAge is a named control too, and a text in the section
// would replace the note.
void TCurrencySelectionFrame::ApplyLanguage() {
  ApplyFrameTexts(*this);
  BaseCurrencyFrame->ApplyLanguage();
  RecalcCurrencyFrame->ApplyLanguage();
  UpdateRateAge();
}

// Gathers the state from the controls on every call, hidden ones included, so rate fields that are
// out of view still deliver their numbers. The rate date has no control and lives in FRateDate
// alone.
TCurrencySelection TCurrencySelectionFrame::Selection() const {
  TCurrencySelection s;
  s.BaseCurrency = BaseCurrencyFrame->FCurrencyId;
  s.RecalcCurrency = RecalcCurrencyFrame->FCurrencyId;
  s.RecalcChecked = CBRecalc->isChecked();
  s.Rate = TypedNumberOf(TNumberKind::Rate, EExchangeRate->text().toStdString());
  // A field that yields no whole number leaves Denominator as the structure initialises it.
  if (const std::optional<int64_t> denominator = WholeNumberFieldValue(EDenominator))
    s.Denominator = static_cast<uint32_t>(*denominator);
  s.RateDate = FRateDate;
  return s;
}

// FUpdating mutes EDenominatorChange while both texts are replaced; the caller fires a single
// change afterwards. The flag is a plain bool, not a counter, and is false on return, so a guarded
// block must end before it calls this method.
void TCurrencySelectionFrame::ShowRate(const TCurrencySelection& s) {
  FUpdating = true;
  EDenominator->setText(s.Denominator ? QString::number(*s.Denominator) : QString());
  EExchangeRate->setText(s.Rate ? QString::fromStdString(ExchangeRateToStr(*s.Rate)) : QString());
  FUpdating = false;
  FRateDate = s.RateDate;
  UpdateRateAge();
}

// A missing document, or one without data, counts as dkNone, so the rules can be asked at any
// time.
Qmdataspace::TDocumentKind TCurrencySelectionFrame::DocumentKind() const {
  return FDocument && FDocument->Data() ? Qmdataspace::DocumentKindOf(FDocument->Data()->DocumentType.Value())
                                        : Qmdataspace::dkNone;
}

void TCurrencySelectionFrame::FireChange() {
  if (OnChange) OnChange(this);
}

bool TCurrencySelectionFrame::IsPlnPair() const {
  // Qualified because the unqualified name would find this method itself, not the rule; the two
  // methods below do the same.
  return tvx::currencies::IsPlnPair(BaseCurrencyFrame->FCurrencyId, RecalcCurrencyFrame->FCurrencyId);
}
bool TCurrencySelectionFrame::IsRecalcToPln() const { return tvx::currencies::IsRecalcToPln(Selection()); }
bool TCurrencySelectionFrame::IsForeignPair() const { return tvx::currencies::IsForeignPair(Selection()); }

uint32_t TCurrencySelectionFrame::GetForeignCurrency() const {
  const Qmdataspace::TCurrency* currency = ForeignCurrency(Selection());
  return currency ? currency->Id() : 0;
}

// Unlike OnCurrencyChanged, this and Refresh leave the rate fields as they are: they recompute the
// control states and notify the owner.
void TCurrencySelectionFrame::Changed() {
  UpdateControls();
  FireChange();
}

void TCurrencySelectionFrame::Refresh() {
  UpdateControls();
  FireChange();
}

// The rules decide from the current selection and document kind what is enabled and whether the
// rate row is shown. No change is fired, so this may run after any step that alters a currency,
// the check box or the document.
void TCurrencySelectionFrame::UpdateControls() {
  const TSelectionControls controls = SelectionControls(Selection(), DocumentKind());
  LCurrency->setEnabled(controls.BaseCurrency);
  BaseCurrencyFrame->SetEnabled(controls.BaseCurrency);
  CBRecalc->setEnabled(controls.Recalc);
  RecalcCurrencyFrame->SetEnabled(controls.RecalcCurrency);
  SBRevertCurrencies->setEnabled(controls.Revert);
  // The list type is spelled out because the pointers are of different widget classes and no
  // common type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{LExchangeRate, EExchangeRate, LColon, EDenominator,
                                                    SBDictionaryExchangeRate, SBSearchExchangeRate})
    w->setVisible(controls.RateFields);
  UpdateRateAge();
}

// The document is tested first because its date is read through the pointer further on. The note
// appears only while the rate fields are shown and the rate is in use; in other cases the text
// stays empty, which also hides the label.
void TCurrencySelectionFrame::UpdateRateAge() {
  const TCurrencySelection s = Selection();
  std::string note;
  if (FDocument && SelectionControls(s, DocumentKind()).RateFields &&
      tvx::rules::RateInUse(s.BaseCurrency, s.RecalcCurrency, s.RecalcChecked, DocumentKind()))
    note = tvx::rules::RateAgeNote(tvx::rules::CheckRateAge(s.RateDate, tvx::rules::RateDocumentDate(*FDocument)));
  LRateAge->setText(QString::fromStdString(note));
  LRateAge->setVisible(!note.empty());
}

// The stored rate is fetched for the new pair before the owner is told, so its handler sees
// currencies and rate that belong together. When CopyStoredRate gives false, the rate fields and
// date stay as they were.
void TCurrencySelectionFrame::OnCurrencyChanged() {
  UpdateControls();
  TCurrencySelection s = Selection();
  if (CopyStoredRate(s)) ShowRate(s);
  FireChange();
}

// Fetches the stored rate for the unchanged pair; the owner is notified whether or not one was
// found.
void TCurrencySelectionFrame::SBDictionaryExchangeRateClick() {
  TCurrencySelection s = Selection();
  if (CopyStoredRate(s)) ShowRate(s);
  FireChange();
}

void TCurrencySelectionFrame::SBRevertCurrenciesClick() {
  const uint32_t base = BaseCurrencyFrame->FCurrencyId;
  BaseCurrencyFrame->SetCurrencyId(RecalcCurrencyFrame->FCurrencyId);
  RecalcCurrencyFrame->SetCurrencyId(base);
  UpdateControls();
}

void TCurrencySelectionFrame::SBSearchExchangeRateClick() {
  // The dialog looks up one currency, so without a foreign currency in the pair nothing opens and
  // no change is fired.
  const uint32_t foreign = GetForeignCurrency();
  if (foreign == 0) return;
  auto* dialog = CatalogWindowAs<TExchangeRateWnd>("TExchangeRateWnd");
  if (!dialog) return;
  dialog->SetCurrencyId(foreign);
  // The table of the working day before the document's date, where the document has a date the
  // rate goes by; else the rate's own date.
  const TDateTime proposed = FDocument ? tvx::rules::ProposedRateDate(*FDocument) : EmptyDate;
  dialog->SetRateDate(proposed != EmptyDate ? proposed : FRateDate);
  if (const std::optional<double> typed = TypedNumberOf(TNumberKind::Rate, EExchangeRate->text().toStdString()))
    dialog->SetRate(*typed);
  // Rate, optional denominator and date are taken over together under FUpdating, so the handlers
  // do not see a new rate with an old date. The note follows once the date is set.
  if (ShowModalFrom(*dialog, this) == mrOk) {
    // The denominator's field changes only with the downloaded table's: what was typed in it stays.
    FUpdating = true;
    EExchangeRate->setText(QString::fromStdString(ExchangeRateToStr(dialog->Rate())));
    if (const std::optional<uint32_t> denominator = dialog->DownloadedDenominator())
      EDenominator->setText(QString::number(*denominator));
    FUpdating = false;
    FRateDate = dialog->RateDate();
    UpdateRateAge();
  }
  // Reached after a cancelled dialog as well; only the two early returns above skip it.
  FireChange();
}

// Lets typing through to the owner and swallows the text changes made under FUpdating.
void TCurrencySelectionFrame::EDenominatorChange() {
  if (!FUpdating) FireChange();
}

// Fills the controls without calling FireChange. Currencies and check box go in first under the
// guard, which ends before ShowRate because that method resets the flag itself. UpdateControls
// comes last, since enabling and visibility depend on the complete selection.
void TCurrencySelectionFrame::LoadFromDocument() {
  if (!FDocument || !FDocument->Data()) return;
  const TCurrencySelection s = LoadSelection(*FDocument->Data());
  FUpdating = true;
  BaseCurrencyFrame->SetCurrencyId(s.BaseCurrency);
  RecalcCurrencyFrame->SetCurrencyId(s.RecalcCurrency);
  CBRecalc->setChecked(s.RecalcChecked);
  FUpdating = false;
  ShowRate(s);
  UpdateControls();
}

bool TCurrencySelectionFrame::Validate() {
  // The rule shows its message through the prompter and returns the name of the field to correct,
  // empty when all is well. Any name other than EDenominator leads to the rate field.
  const std::string focus = ValidateSelection(Selection(), DocumentKind(), *FPrompter);
  if (focus.empty()) return true;
  // Asked before the focus is set, so that the owner can first bring this frame into view.
  if (OnActivateRequest) OnActivateRequest(this);
  (focus == "EDenominator" ? EDenominator : EExchangeRate)->setFocus();
  return false;
}

void TCurrencySelectionFrame::StoreToDocument() {
  if (!FDocument || !FDocument->Data()) return;
  // Not const: StoreSelection may change the recalculation choice while storing, and the check box
  // is then brought into line below, without firing a change.
  TCurrencySelection s = Selection();
  StoreSelection(s, *FDocument->Data());
  if (CBRecalc->isChecked() != s.RecalcChecked) {
    CBRecalc->setChecked(s.RecalcChecked);
    UpdateControls();
  }
}

// ---------------------------------------------------------------------------------------------
// TCurrencyRecalcModeFrame

TCurrencyRecalcModeFrame::TCurrencyRecalcModeFrame(QWidget* parent) : QFrame(parent) {
  SetFrameSection(*this, "CurrencyRecalcModeFrame", "CURRENCYRECALCMODEFRAME");
  CBCurrencyRecalcMode = MakeControl<QComboBox>(this, "CBCurrencyRecalcMode");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBCurrencyRecalcMode);
  // The frame passes the focus it gets on to the list.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(CBCurrencyRecalcMode);
  ApplyLanguage();
}

void TCurrencyRecalcModeFrame::ApplyLanguage() { ApplyFrameTexts(*this); }

uint32_t TCurrencyRecalcModeFrame::GetRecalcMode() const {
  // Qt gives -1 when nothing is chosen, which becomes 0. The modes are the list positions plus
  // one: index 1 gives mode 2.
  const int index = CBCurrencyRecalcMode->currentIndex();
  return index >= 0 && index <= 2 ? static_cast<uint32_t>(index + 1) : 0;
}

void TCurrencyRecalcModeFrame::SetRecalcMode(uint32_t mode) {
  // Checked before the subtraction because the mode is unsigned: 0 - 1 would wrap round to a huge
  // number. Mode 3 selects index 2.
  if (mode < 1 || mode > 3) return;
  CBCurrencyRecalcMode->setCurrentIndex(static_cast<int>(mode - 1));
}

void TCurrencyRecalcModeFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  CBCurrencyRecalcMode->setEnabled(enabled);
}
