// Tests: the stand-in list windows held by the window manager.
#include "ui/lists/base/testing/stand_in_lists.h"

#include "core/objects/select_query.h"
#include "ui/kit/app_services.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/xdi.h"

#include <QString>

#include <algorithm>

namespace tvx::lists::testing {

namespace {

class TCountingQuery : public TSelectQuery {
public:
  // The base Run is not called, so a run leaves nothing behind but the count that Reloaded reads.
  void Run(int /*argument*/) override { ++Runs; }
  int Runs = 0;
};

} // namespace

struct TStandInLists::TStandIn {
  explicit TStandIn(tvx::TListKind kind) : Kind(kind) {}
  tvx::TListKind Kind;
  TObjectListBaseWnd Window;
  // Owned by Window once ReplaceQuery has taken it; kept here as its own type so that Runs can be
  // read.
  TCountingQuery* Query = nullptr;
};

TStandInLists::TStandInLists() {
  for (const tvx::kit::TListWindow& row : tvx::kit::ListWindows()) {
    auto list = std::make_unique<TStandIn>(row.Kind);
    list->Window.setObjectName(QString::fromLatin1(row.Name));
    auto query = std::make_unique<TCountingQuery>();
    // Taken before the move below, which leaves query null.
    list->Query = query.get();
    list->Window.ReplaceQuery(std::move(query));
    auto record = std::make_unique<TXDI::TFormData>();
    record->Form = &list->Window;
    XDI().Forms.push_back(std::move(record));
    FLists.push_back(std::move(list));
  }
}

TStandInLists::~TStandInLists() {
  auto& forms = XDI().Forms;
  // The records hold plain pointers to the windows, so they are erased here, before FLists frees
  // the windows.
  for (const auto& list : FLists)
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [&list](const auto& record) { return record->Form == &list->Window; }),
                forms.end());
}

std::vector<tvx::TListKind> TStandInLists::Reloaded() const {
  std::vector<tvx::TListKind> kinds;
  for (const auto& list : FLists)
    if (list->Query->Runs > 0) kinds.push_back(list->Kind);
  return kinds;
}

} // namespace tvx::lists::testing
