// Tests: the sample customers list, its scripted select and its edit window.
#include "ui/lists/base/testing/sample_customers.h"

#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/testing/recording_server.h"
#include "ui/kit/form_builder.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/testing/result_builder.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace tvx::lists::testing {

// Supplies a small customers list for tests, with rows in memory in place of a database. One
// shared vector holds the rows; the query copies its present contents into a result, and the list
// window installs that query and connects the result frame to a name filter, a search frame and
// the side strip. A separate edit window moves a test record's name into a line edit and back,
// with a validation answer the test can set. Tests should reset the rows first, as the vector
// starts empty and keeps changes between tests.
std::vector<TSampleCustomer>& SampleCustomers() {
  static std::vector<TSampleCustomer> customers;
  return customers;
}

// Assigns the whole vector, so rows that a test added, changed or removed are gone; pointers and
// references to earlier rows must not be used afterwards.
void ResetSampleCustomers() {
  SampleCustomers() = {{1, "Anna Nowak", "Gdańsk", "5260001111"},
                       {2, "Biuro Rachunkowe Kowalski", "Kraków", "6760002222"},
                       {3, "Czesław Wiśniewski", "Łódź", "7250003333"},
                       {4, "Drukarnia Zielona", "Poznań", "7780004444"},
                       {5, "Elżbieta Lewandowska", "Warszawa", "5210005555"}};
}

// The argument is ignored, and the rows are read anew on each run, so a change to the sample
// customers shows up after the next one.
void TSampleCustomersQuery::Run(int) {
  ++Runs;
  SetColumns(FResult, {{kCustomerIdColumn, ctInteger, "Nr"},
                       {CUSTOMER_NAME, ctVarchar, "Nazwa"},
                       {CUSTOMER_ADDRESS, ctVarchar, "Miejscowość"},
                       {CUSTOMER_NIP, ctVarchar, "NIP"}});
  // The values must stay in the order of the columns set above; the id goes in as text although
  // its column is an integer.
  for (const TSampleCustomer& c : SampleCustomers()) AddRow(FResult, {std::to_string(c.Id), c.Name, c.City, c.Nip});
}

TSampleCustomersWnd::TSampleCustomersWnd(QWidget* owner) : TObjectListBaseWndEx(owner) {
  SetFormDesign(this, "SampleCustomersWnd");
  setWindowTitle(QStringLiteral("Kontrahenci")); // a test window with no design caption
  // Installs the scripted select, whose Runs counter lets tests see how often the list was loaded.
  ReplaceQuery(std::make_unique<TSampleCustomersQuery>());
  ObjectType = otCustomer;
  SelectResultFrame->FIdColumn = kCustomerIdColumn;
  SelectResultFrame->FShowIdColumn = true;
  SelectResultFrame->FNoHeaderFilter.Include(kCustomerIdColumn);
  SelectResultFrame->FNoHeaderFilter.Include(CUSTOMER_NIP);
  // One share for each of the query's four columns, in the same order; together they make 1.0.
  SelectResultFrame->SetColumnWidths({0.1, 0.45, 0.25, 0.2});

  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  for (QAction* a : {AAdd, AOpen, ADelete, ARefresh, APick, AShowFilters, AShowSearch}) ToolBar->addAction(a);

  FilterPanel = new QWidget(this);
  FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
  auto* nameFrame = new TListFilterFrame(FilterPanel);
  // The filter window comes from the frame, and it is attached to the name column further down
  // even when the frame itself is hidden.
  NameFilter = nameFrame->GetFilterWnd();
  auto* filterLayout = new QHBoxLayout(FilterPanel);
  filterLayout->setContentsMargins(0, 0, 0, 0);
  filterLayout->addWidget(nameFrame);
  SelectResultFrame->AttachFilter(CUSTOMER_NAME, 0, NameFilter, 0);
  // The advanced view filters the name in the column's header.
  if (XDI().Mode == xmMDI) nameFrame->hide();

  SearchFrame = new TListSearchFrame(this);
  SearchFrame->setObjectName(QStringLiteral("SearchFrame"));
  SelectResultFrame->AttachSearch(SearchFrame, /*autoColumns=*/true);

  SidePanel = new TObjListSidePanelFrame(this);
  // The strip takes plain pointers to these areas and does not own them. ResultFrame is the
  // essential one: the strip's layout returns early without it.
  SidePanel->FilterPanel = FilterPanel;
  SidePanel->ResultFrame = SelectResultFrame;
  SidePanel->SearchFrame = SearchFrame;

  auto* areas = new QVBoxLayout;
  areas->setContentsMargins(0, 0, 0, 0);
  areas->addWidget(FilterPanel);
  // Stretch 1 gives spare height to the result list. The search frame has to stay directly below
  // it, because the strip starts its search bar at the result frame's bottom edge.
  areas->addWidget(SelectResultFrame, 1);
  areas->addWidget(SearchFrame);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  // The strip shares a row with the stacked areas, so it spans their full height and its bars can
  // reach from the filter panel to the search frame.
  body->addWidget(SidePanel);
  body->addLayout(areas, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(ToolBar);
  layout->addLayout(body, 1);
  SetClientSize(720, 480);
}

TSampleCustomerWnd::TSampleCustomerWnd(QWidget* owner) : TObjectBaseWndEx(owner) {
  SetFormDesign(this, "SampleCustomerWnd");
  setWindowTitle(QStringLiteral("Kontrahent")); // a test window with no design caption
  ObjectType = otCustomer;
  BaseCaption = QStringLiteral("Kontrahent");
  EName = MakeControl<QLineEdit>(this, "EName");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(EName);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  SetClientSize(360, 90);
}

bool TSampleCustomerWnd::ValidateObject(bool) {
  // Counts the call whatever the outcome, so a test can tell a refused save from one that was not
  // validated.
  ++Validations;
  return Valid;
}

void TSampleCustomerWnd::LoadControls(bool) {
  // With no object, or one of another type, the cast gives null and the edit keeps its text.
  if (auto* record = dynamic_cast<tvx::objects::testing::TTestRecord*>(EditedObject))
    EName->setText(QString::fromStdString(record->Name.AsText()));
}

bool TSampleCustomerWnd::SaveObject(bool closing) {
  // The name goes into the record before the base class saves, so the base works with the edited
  // text; if the base returns false, the record has already changed.
  if (auto* record = dynamic_cast<tvx::objects::testing::TTestRecord*>(EditedObject))
    record->Name.SetAsText(EName->text().toStdString());
  return TObjectBaseWndEx::SaveObject(closing);
}

} // namespace tvx::lists::testing
