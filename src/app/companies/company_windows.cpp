// The company windows and the catalog's company windows behind the manager's port.
#include "app/companies/company_windows.h"

#include "core/base/text_lookup.h"
#include "core/storage/multi_storage.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/small_dialogs.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace tvx::kit;
using namespace tvx::kit::layout;
using namespace tvx::companies;

namespace {

// Builds the dialogs in which a user picks, creates, edits and switches companies, and serves them
// through the ICompanyWindows port. Constructors create the controls under object names, and the
// layouts refer to them by those names. RegisterCompanyWindows has to run before the port is used,
// because the port's methods look a window up by class name and answer as if cancelled when they
// get null. They hand their inputs to the window, run it modally and read the answer back through
// its getters. Company lists come from the shared MultiStorage(), and selections travel as plain
// item pointers that the storage owns.
QLabel* WrappedLabel(QWidget* parent, const char* name) {
  auto* label = MakeControl<QLabel>(parent, name);
  label->setWordWrap(true);
  return label;
}

// The window's column of pieces inside the dialog's margin.
void LayOutDialog(QWidget& window, TItem column) { column.Margin(kDialogMargin).Attach(window); }

// Starts from the label's own font so that the family is kept; a 10 point label font becomes bold
// at 13 points.
QFont HeaderFont(const QWidget* label) {
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.3);
  return font;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TCompaniesFrame::TCompaniesFrame(QWidget* parent) : QWidget(parent) {
  // The companies windows place the frame in their layouts under this object name, so the two must
  // stay the same.
  setObjectName(QStringLiteral("CompaniesFrame"));
  CBCompanies = MakeControl<QComboBox>(this, "CBCompanies");
  auto* layout = new QHBoxLayout(this);
  // Without margins the box fills the whole frame and lines up with the controls beside it.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBCompanies);
  setFocusPolicy(Qt::StrongFocus);
  // OnSelect is tested at the time of the event, so an owner may assign it after construction, as
  // both windows that hold a frame do.
  OnChange(CBCompanies, [this] {
    if (OnSelect) OnSelect();
  });
}

// Turns the current entry back into a company, but only after finding its pointer in the storage.
// The pointer from the entry is compared and not dereferenced, so an entry left over from a
// removed company does no harm here.
TMultiStorageItem* TCompaniesFrame::GetSelectedCompany() const {
  const int index = CBCompanies->currentIndex();
  if (index < 0) return nullptr;
  // The pointer went in as void* in FillCompanies and has to come out as the same type, or the
  // variant yields null.
  auto* item = static_cast<TMultiStorageItem*>(CBCompanies->itemData(index).value<void*>());
  // An entry whose company left the list since the frame was filled selects nothing.
  const TMultiStorage& storage = MultiStorage();
  for (std::uint32_t i = 0; i < storage.GetCount(); ++i)
    if (storage.GetItem(i) == item) return item;
  return nullptr;
}

// Rebuilds the list from the storage, so the selection goes back to the storage's selected company
// whatever the user had picked before.
void TCompaniesFrame::FillCompanies() {
  CBCompanies->clear();
  const TMultiStorage& storage = MultiStorage();
  for (std::uint32_t i = 0; i < storage.GetCount(); ++i) {
    TMultiStorageItem* item = storage.GetItem(i);
    CBCompanies->addItem(QString::fromStdString(item->CompanyDescription()),
                         QVariant::fromValue(static_cast<void*>(item)));
    // The box was cleared and each company adds one entry, so the storage index is also the entry
    // index: the second company has i = 1 and sits at entry 1.
    if (item == storage.Selected()) CBCompanies->setCurrentIndex(static_cast<int>(i));
  }
  // A combo box makes the first entry added to an empty list current by itself; with no selected
  // company that has to be undone, or the first one would look chosen.
  if (!storage.Selected()) CBCompanies->setCurrentIndex(-1);
}

// Changes the texts in place, which leaves the stored pointers and the current index alone. Unlike
// GetSelectedCompany it dereferences the entries' pointers, so the listed companies must still
// exist; after a removal use FillCompanies.
void TCompaniesFrame::RefreshCompanyTexts() {
  for (int i = 0; i < CBCompanies->count(); ++i) {
    auto* item = static_cast<TMultiStorageItem*>(CBCompanies->itemData(i).value<void*>());
    CBCompanies->setItemText(i, QString::fromStdString(item->CompanyDescription()));
  }
}

// The box is set along with the frame because a child that was disabled explicitly stays disabled
// when only its parent is enabled again.
void TCompaniesFrame::SetFrameEnabled(bool enabled) {
  setEnabled(enabled);
  CBCompanies->setEnabled(enabled);
}

// Passes the focus on to the box, so that the keyboard works on the list; while the box is
// disabled the focus stays on the frame.
void TCompaniesFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (CBCompanies->isEnabled()) CBCompanies->setFocus();
}

// ---------------------------------------------------------------------------------------------

TSingleCompanyWnd::TSingleCompanyWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SingleCompanyWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LHeader = MakeControl<QLabel>(this, "LHeader");
  LHeader->setFont(HeaderFont(LHeader));
  LInformation = WrappedLabel(this, "LInformation");
  BSwitch = MakeControl<QPushButton>(this, "BSwitch");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  LayOutDialog(*this, Column{"LHeader", Stretched("LInformation"), Row{"BSwitch", Stretch{}, "BCancel"}});
  SetClientSize(460, 190);
  SetButtonModalResult(BSwitch, mrOk);
  SetButtonModalResult(BCancel, mrCancel);
  SetCancelButton(BCancel);
  // The button's modal result closes the window with mrOk, and this handler records 1.
  // SingleCompany() asks for both before it reports a switch.
  OnClick(BSwitch, TCommandKind::Stores, [this] { FChoice = 1; });
}

// ---------------------------------------------------------------------------------------------

TSingleToMultipleCompaniesWnd::TSingleToMultipleCompaniesWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SingleToMultipleCompaniesWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LInformation = WrappedLabel(this, "LInformation");
  RBCreateWithImport = MakeControl<QRadioButton>(this, "RBCreateWithImport");
  RBCreateEmpty = MakeControl<QRadioButton>(this, "RBCreateEmpty");
  RBSwitchOnly = MakeControl<QRadioButton>(this, "RBSwitchOnly");
  LStorageInfo = WrappedLabel(this, "LStorageInfo");
  BNext = MakeControl<QPushButton>(this, "BNext");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  LayOutDialog(*this, Column{"LInformation", "RBCreateWithImport", "RBCreateEmpty", "RBSwitchOnly",
                             Stretched("LStorageInfo"), Row{Stretch{}, "BNext", "BCancel"}});
  SetClientSize(480, 260);
  // No handler records the choice here: Choice() reads the radio buttons after the window has
  // closed.
  SetButtonModalResult(BNext, mrOk);
  SetButtonModalResult(BCancel, mrCancel);
  SetDefaultButton(BNext);
  SetCancelButton(BCancel);
}

// Puts the import option back as the preselected one on each showing. The permission for the third
// option is applied here, so SetSwitchOnlyAllowed must be called before the window is shown.
void TSingleToMultipleCompaniesWnd::FormShow() {
  RBCreateWithImport->setChecked(true);
  RBSwitchOnly->setEnabled(FSwitchOnlyAllowed);
}

TSingleToMultipleChoice TSingleToMultipleCompaniesWnd::Choice() const {
  if (RBCreateWithImport->isChecked()) return TSingleToMultipleChoice::CreateWithImport;
  if (RBCreateEmpty->isChecked()) return TSingleToMultipleChoice::CreateEmpty;
  // The enabled test keeps an option that is not allowed from being answered even if its button is
  // checked.
  if (RBSwitchOnly->isChecked() && RBSwitchOnly->isEnabled()) return TSingleToMultipleChoice::SwitchOnly;
  return TSingleToMultipleChoice::None;
}

// ---------------------------------------------------------------------------------------------

TNewCompanyParamsWnd::TNewCompanyParamsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "NewCompanyParamsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LName = MakeControl<QLabel>(this, "LName");
  EName = MakeControl<QLineEdit>(this, "EName");
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  LayOutDialog(*this, Column{"LName", "EName", Stretch{}, Row{Stretch{}, "BOK", "BCancel"}});
  SetClientSize(380, 100);
  SetButtonModalResult(BOK, mrOk);
  SetButtonModalResult(BCancel, mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  // OK follows the text on each edit, so an empty name cannot be confirmed with the button.
  OnChange(EName, [this] { UpdateControls(); });
}

void TNewCompanyParamsWnd::UpdateControls() { BOK->setEnabled(!GetCompanyName().empty()); }

// Surrounding white space is dropped, so " North " is returned as "North" and a name of blanks
// counts as empty, which also keeps OK disabled.
std::string TNewCompanyParamsWnd::GetCompanyName() const { return EName->text().trimmed().toStdString(); }

void TNewCompanyParamsWnd::SetCompanyName(const std::string& name) { EName->setText(QString::fromStdString(name)); }

// The state of OK is computed here as well, because presetting a name equal to the old text need
// not raise a change event.
void TNewCompanyParamsWnd::FormShow() {
  UpdateControls();
  EName->setFocus();
}

TEditCompanyWnd::TEditCompanyWnd(QWidget* owner) : TNewCompanyParamsWnd(owner) {
  // The base constructor has already made the controls and set its own design; this call follows
  // it and puts the edit window's design in place. AskName relies on the inheritance to treat both
  // windows alike.
  SetFormDesign(this, "EditCompanyWnd");
}

// ---------------------------------------------------------------------------------------------

TMultipleCompaniesWnd::TMultipleCompaniesWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "MultipleCompaniesWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LHeader = MakeControl<QLabel>(this, "LHeader");
  LHeader->setFont(HeaderFont(LHeader));
  LInformation = WrappedLabel(this, "LInformation");
  CompaniesFrame = new TCompaniesFrame(this);
  BOpen = MakeControl<QPushButton>(this, "BOpen");
  BEdit = MakeControl<QPushButton>(this, "BEdit");
  BDelete = MakeControl<QPushButton>(this, "BDelete");
  BNew = MakeControl<QPushButton>(this, "BNew");
  BSwitch = MakeControl<QPushButton>(this, "BSwitch");
  BClose = MakeControl<QPushButton>(this, "BClose");
  LayOutDialog(*this,
               Column{"LHeader", "LInformation", Row{Stretched("CompaniesFrame"), "BOpen"},
                      Row{"BEdit", "BDelete", "BNew", Stretch{}}, Stretch{}, Row{"BSwitch", Stretch{}, "BClose"}});
  SetClientSize(520, 220);
  SetButtonModalResult(BClose, mrCancel);
  SetCancelButton(BClose);
  // A new selection changes which buttons apply, so the frame reports it to UpdateControls.
  CompaniesFrame->OnSelect = [this] { UpdateControls(); };
  // The window closes only when the presenter accepts; after a refusal or a declined prompt it
  // stays open for another try. The opening itself happens later, in the manager.
  OnClick(BOpen, TCommandKind::Acts, [this] {
    if (FPresenter && FPresenter->Open(GetSelectedCompany())) SetModalResult(mrOk);
  });
  OnClick(BSwitch, TCommandKind::Acts, [this] {
    if (FPresenter && FPresenter->SwitchToSingle()) SetModalResult(mrOk);
  });
  // Run returns early without a presenter, so the operations passed to it may use FPresenter
  // without a test of their own.
  OnClick(BEdit, TCommandKind::Acts, [this] { Run([this](TMultiStorageItem* item) { FPresenter->Edit(item); }); });
  OnClick(BDelete, TCommandKind::Stores,
          [this] { Run([this](TMultiStorageItem* item) { FPresenter->Delete(item); }); });
  // Creating a company does not depend on the selection, so the item is ignored.
  OnClick(BNew, TCommandKind::Acts, [this] { Run([this](TMultiStorageItem*) { FPresenter->New(); }); });
}

// The selection is read before the operation and the list refilled after it, since the operation
// may have removed, renamed or added a company. The refill shows the active company again: after
// editing the second company while the first is active, the first is selected.
void TMultipleCompaniesWnd::Run(const std::function<void(TMultiStorageItem*)>& operation) {
  if (!FPresenter) return;
  TMultiStorageItem* selected = GetSelectedCompany();
  operation(selected);
  CompaniesFrame->FillCompanies();
  UpdateControls();
}

// Uses the same CanActOn test as the presenter, so the buttons and the operations agree on which
// selection is usable. New, Switch and Close do not depend on the selection and are left alone.
void TMultipleCompaniesWnd::UpdateControls() {
  const bool selected = TMultipleCompaniesPresenter::CanActOn(GetSelectedCompany());
  BOpen->setEnabled(selected);
  BEdit->setEnabled(selected);
  BDelete->setEnabled(selected);
}

TMultiStorageItem* TMultipleCompaniesWnd::GetSelectedCompany() const { return CompaniesFrame->GetSelectedCompany(); }

// The choice lives in the presenter, so once the presenter is detached this answers None.
TCompaniesChoice TMultipleCompaniesWnd::Choice() const {
  return FPresenter ? FPresenter->Choice() : TCompaniesChoice::None;
}

// The presenter is reset first because FormClose acts on its choice. The list must be filled
// before UpdateControls, which reads the selection from it.
void TMultipleCompaniesWnd::FormShow() {
  if (FPresenter) FPresenter->Reset();
  CompaniesFrame->FillCompanies();
  UpdateControls();
}

// Close gives mrCancel, but after an edit the choice is Edited, so the result becomes mrOk and
// MultipleCompanies passes Edited on to the manager.
void TMultipleCompaniesWnd::FormClose(TCloseAction&) {
  // After a change the caller learns of it however the window was closed.
  if (Choice() != TCompaniesChoice::None) SetModalResult(mrOk);
}

// ---------------------------------------------------------------------------------------------

TMultipleToSingleCompanyWnd::TMultipleToSingleCompanyWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "MultipleToSingleCompanyWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LInformation = WrappedLabel(this, "LInformation");
  RBImport = MakeControl<QRadioButton>(this, "RBImport");
  RBSwitchOnly = MakeControl<QRadioButton>(this, "RBSwitchOnly");
  CompaniesFrame = new TCompaniesFrame(this);
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  LayOutDialog(*this, Column{"LInformation", "RBImport", Row{Space{20}, Stretched("CompaniesFrame")}, "RBSwitchOnly",
                             Stretch{}, Row{Stretch{}, "BOK", "BCancel"}});
  SetClientSize(480, 220);
  SetButtonModalResult(BCancel, mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(RBImport, [this] { UpdateControls(); });
  OnClick(RBSwitchOnly, [this] { UpdateControls(); });
  CompaniesFrame->OnSelect = [this] { UpdateControls(); };
  // OK has no modal result of its own: the handler first stores the choice and then closes the
  // window, so mrOk comes with a choice other than None.
  OnClick(BOK, TCommandKind::Stores, [this] {
    FChoice = RBImport->isChecked() ? TMultipleToSingleChoice::ImportSelected : TMultipleToSingleChoice::SwitchOnly;
    SetModalResult(mrOk);
  });
}

// The list matters only for an import, so it is disabled otherwise. OK needs a selected company
// for an import and nothing more for a plain switch.
void TMultipleToSingleCompanyWnd::UpdateControls() {
  CompaniesFrame->SetFrameEnabled(RBImport->isChecked());
  BOK->setEnabled(RBSwitchOnly->isChecked() || GetSelectedCompany() != nullptr);
}

TMultiStorageItem* TMultipleToSingleCompanyWnd::GetSelectedCompany() const {
  return CompaniesFrame->GetSelectedCompany();
}

// The import option is checked and the list filled before UpdateControls, which reads both. The
// stored choice goes back to None, so a cancelled showing leaves no earlier answer.
void TMultipleToSingleCompanyWnd::FormShow() {
  RBImport->setChecked(true);
  FChoice = TMultipleToSingleChoice::None;
  CompaniesFrame->FillCompanies();
  UpdateControls();
}

// ---------------------------------------------------------------------------------------------

TNewCompanyWnd::TNewCompanyWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "NewCompanyWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LInformation = WrappedLabel(this, "LInformation");
  LName = MakeControl<QLabel>(this, "LName");
  EName = MakeControl<QLineEdit>(this, "EName");
  RBCreateEmpty = MakeControl<QRadioButton>(this, "RBCreateEmpty");
  RBImportFromSingle = MakeControl<QRadioButton>(this, "RBImportFromSingle");
  RBImportFromDirectory = MakeControl<QRadioButton>(this, "RBImportFromDirectory");
  EImportDirectory = MakeControl<QLineEdit>(this, "EImportDirectory");
  SBImportDirectory = MakeControl<QToolButton>(this, "SBImportDirectory");
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  LayOutDialog(*this,
               Column{"LInformation", "LName", "EName", "RBCreateEmpty", "RBImportFromSingle", "RBImportFromDirectory",
                      Row{Space{20}, Stretched("EImportDirectory"), "SBImportDirectory"}, Stretch{},
                      Row{Stretch{}, "BOK", "BCancel"}});
  SetClientSize(460, 250);
  // Only Cancel gets a modal result; OK closes through BOKClick, which has to record the choice
  // first.
  SetButtonModalResult(BCancel, mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  for (QRadioButton* radio : {RBCreateEmpty, RBImportFromSingle, RBImportFromDirectory})
    OnClick(radio, [this] { UpdateControls(); });
  OnChange(EName, [this] { UpdateControls(); });
  OnChange(EImportDirectory, [this] { UpdateControls(); });
  OnClick(SBImportDirectory, TCommandKind::Acts, [this] { SBImportDirectoryClick(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// The folder field and its button work only with the folder option. With the name "North" and a
// blank folder, OK is disabled for that option but enabled for the other two, which ignore the
// folder.
void TNewCompanyWnd::UpdateControls() {
  const bool fromFolder = RBImportFromDirectory->isChecked();
  EImportDirectory->setEnabled(fromFolder);
  SBImportDirectory->setEnabled(fromFolder);
  BOK->setEnabled(!GetCompanyName().empty() && (!fromFolder || !GetImportFolder().empty()));
}

std::string TNewCompanyWnd::GetImportFolder() const { return EImportDirectory->text().trimmed().toStdString(); }
std::string TNewCompanyWnd::GetCompanyName() const { return EName->text().trimmed().toStdString(); }
void TNewCompanyWnd::SetImportFolder(const std::string& folder) {
  EImportDirectory->setText(QString::fromStdString(folder));
}
void TNewCompanyWnd::SetCompanyName(const std::string& name) { EName->setText(QString::fromStdString(name)); }

// Only checks the button; the folder field and OK are brought into line by UpdateControls when the
// window is shown.
void TNewCompanyWnd::SetChoice(TNewCompanyChoice choice) {
  QRadioButton* radio = choice == TNewCompanyChoice::ImportFromSingle   ? RBImportFromSingle
                        : choice == TNewCompanyChoice::ImportFromFolder ? RBImportFromDirectory
                                                                        : RBCreateEmpty;
  radio->setChecked(true);
}

// Resets the recorded answer but keeps the name, folder and option, because NewCompany presets
// them just before the window is shown.
void TNewCompanyWnd::FormShow() {
  FChoice = TNewCompanyChoice::None;
  UpdateControls();
  EName->setFocus();
}

// Opens the folder browser at the folder already entered. The field changes only on mrOk, so
// cancelling keeps what was typed.
void TNewCompanyWnd::SBImportDirectoryClick() {
  auto* browser = CatalogWindowAs<TBrowseFoldersWnd>("TBrowseFoldersWnd");
  if (!browser) return;
  browser->Folder = GetImportFolder();
  browser->Information = GTL_LngStr("NEWCOMPANYWND", "BrowseForFolderInformation");
  if (browser->ShowModal() == mrOk) SetImportFolder(browser->Folder);
}

void TNewCompanyWnd::BOKClick() {
  // Keeps the rule of UpdateControls for a call that arrives while OK is disabled: nothing is
  // recorded and the window stays open.
  if (!BOK->isEnabled()) return;
  FChoice = RBImportFromDirectory->isChecked() ? TNewCompanyChoice::ImportFromFolder
            : RBImportFromSingle->isChecked()  ? TNewCompanyChoice::ImportFromSingle
                                               : TNewCompanyChoice::Empty;
  SetModalResult(mrOk);
}

// ---------------------------------------------------------------------------------------------

TLoadingCompanyWnd::TLoadingCompanyWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "LoadingCompanyWnd");
  SetBorderStyle(TBorderStyle::bsNone);
  SetFormPosition(TPosition::poDesktopCenter);
  LMessage = MakeControl<QLabel>(this, "LMessage");
  LMessage->setAlignment(Qt::AlignCenter);
  // The window has no border, so the label's box frame marks its edge; the zero margin below lets
  // the frame run right along it.
  LMessage->setFrameShape(QFrame::Box);
  Column{"LMessage"}.Margin(0).Attach(*this);
  SetClientSize(320, 80);
}

// ---------------------------------------------------------------------------------------------

namespace tvx::companies {

namespace {

// The catalog's windows; a window no module registered answers Cancel.
class TCatalogCompanyWindows : public ICompanyWindows {
public:
  // True only for a confirmed switch; a missing window, a cancel or a choice other than 1 all give
  // false.
  bool SingleCompany() override {
    auto* window = CatalogWindowAs<TSingleCompanyWnd>("TSingleCompanyWnd");
    return window && window->ShowModal() == mrOk && window->Choice() == 1;
  }
  TSingleToMultipleChoice SingleToMultiple(bool switchOnlyAllowed) override {
    auto* window = CatalogWindowAs<TSingleToMultipleCompaniesWnd>("TSingleToMultipleCompaniesWnd");
    if (!window) return TSingleToMultipleChoice::None;
    // Must come before ShowModal, as the permission is applied to the radio button when the window
    // is shown.
    window->SetSwitchOnlyAllowed(switchOnlyAllowed);
    if (window->ShowModal() != mrOk) return TSingleToMultipleChoice::None;
    return window->Choice();
  }
  std::optional<std::string> NewCompanyParams(const std::string& name) override {
    return AskName("TNewCompanyParamsWnd", name);
  }
  // Runs the window with the caller's presenter, which carries out the buttons' operations while
  // the window is open and holds the final choice.
  TCompaniesChoice MultipleCompanies(TMultipleCompaniesPresenter& presenter, TMultiStorageItem*& selected) override {
    auto* window = CatalogWindowAs<TMultipleCompaniesWnd>("TMultipleCompaniesWnd");
    if (!window) return TCompaniesChoice::None;
    window->SetPresenter(&presenter);
    const int result = window->ShowModal();
    // Read after any outcome, so it may be null or belong to a cancelled showing; the manager uses
    // it only for Open.
    selected = window->GetSelectedCompany();
    // The presenter belongs to the caller and may be gone after this call, as ExecuteMultiple
    // keeps it on its stack; the window must not hold on to it.
    window->SetPresenter(nullptr);
    // Asks the presenter and not the window, whose Choice() gives None now that the presenter is
    // detached.
    return result == mrOk ? presenter.Choice() : TCompaniesChoice::None;
  }
  TMultipleToSingleAnswer MultipleToSingle() override {
    auto* window = CatalogWindowAs<TMultipleToSingleCompanyWnd>("TMultipleToSingleCompanyWnd");
    if (!window || window->ShowModal() != mrOk) return {};
    // The company is passed along for a plain switch too, since a disabled list keeps its
    // selection; the manager looks at it only for an import.
    return {window->Choice(), window->GetSelectedCompany()};
  }
  std::optional<std::string> EditCompany(const std::string& description) override {
    return AskName("TEditCompanyWnd", description);
  }
  // The start values fill the window before it opens, which lets the presenter offer a rejected
  // answer again for correction.
  std::optional<TNewCompanyAnswer> NewCompany(const TNewCompanyAnswer& start) override {
    auto* window = CatalogWindowAs<TNewCompanyWnd>("TNewCompanyWnd");
    if (!window) return std::nullopt;
    window->SetCompanyName(start.Name);
    window->SetImportFolder(start.Folder);
    window->SetChoice(start.Choice);
    if (window->ShowModal() != mrOk || window->Choice() == TNewCompanyChoice::None) return std::nullopt;
    // The folder is returned whatever the choice, and means something only with ImportFromFolder.
    return TNewCompanyAnswer{window->Choice(), window->GetCompanyName(), window->GetImportFolder()};
  }

private:
  // Serves the new name and the edit window, which differ only in the class name looked up. An
  // empty optional means cancelled or no window, and an empty name is turned into the same, so a
  // returned name has text in it.
  static std::optional<std::string> AskName(const char* className, const std::string& name) {
    auto* window = CatalogWindowAs<TNewCompanyParamsWnd>(className);
    if (!window) return std::nullopt;
    window->SetCompanyName(name);
    if (window->ShowModal() != mrOk || window->GetCompanyName().empty()) return std::nullopt;
    return window->GetCompanyName();
  }
};

// Gives the catalog a factory that makes a window of type T without an owner when the catalog asks
// for one.
template <class T>
void Register(const char* className) {
  RegisterWindowClass(className, [] { return new T(); });
}

} // namespace

// The object is made on the first call and keeps no state of its own, so all callers can share it.
ICompanyWindows& CatalogCompanyWindows() {
  static TCatalogCompanyWindows windows;
  return windows;
}

// These names must match the ones the port's methods look up. A misspelt name still compiles, but
// the lookup then finds nothing and the dialogue acts as if the user had cancelled.
void RegisterCompanyWindows() {
  Register<TSingleCompanyWnd>("TSingleCompanyWnd");
  Register<TSingleToMultipleCompaniesWnd>("TSingleToMultipleCompaniesWnd");
  Register<TNewCompanyParamsWnd>("TNewCompanyParamsWnd");
  Register<TMultipleCompaniesWnd>("TMultipleCompaniesWnd");
  Register<TMultipleToSingleCompanyWnd>("TMultipleToSingleCompanyWnd");
  Register<TNewCompanyWnd>("TNewCompanyWnd");
  Register<TEditCompanyWnd>("TEditCompanyWnd");
  Register<TLoadingCompanyWnd>("TLoadingCompanyWnd");
}

} // namespace tvx::companies
