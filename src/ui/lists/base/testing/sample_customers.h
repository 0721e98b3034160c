// Tests: a customers list over a scripted select (rows kept in memory, runs counted), laid out as
// a real list window with filter panel, search frame and side panel, and its edit window.
#pragma once

#include "core/objects/select_query.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QToolBar;
class TListFilterWnd;

namespace tvx::lists::testing {

inline constexpr uint32_t kCustomerIdColumn = 1;

struct TSampleCustomer {
  uint32_t Id;
  std::string Name;
  std::string City;
  std::string Nip;
};

// The customers of a test; the select answers them in order.
std::vector<TSampleCustomer>& SampleCustomers();
void ResetSampleCustomers();

class TSampleCustomersQuery : public TSelectQuery {
public:
  void Run(int argument) override;
  int Runs = 0;
};

class TSampleCustomersWnd : public TObjectListBaseWndEx {
  Q_OBJECT

public:
  explicit TSampleCustomersWnd(QWidget* owner = nullptr);
  TSampleCustomersQuery& CustomersQuery() const { return *static_cast<TSampleCustomersQuery*>(Query.get()); }

  QToolBar* ToolBar;
  TListFilterWnd* NameFilter;
};

// Edits a customer's name; validation answers Valid.
class TSampleCustomerWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TSampleCustomerWnd(QWidget* owner = nullptr);
  bool ValidateObject(bool saving) override;
  void LoadControls(bool initial) override;
  bool SaveObject(bool closing) override;

  QLineEdit* EName;
  bool Valid = true;
  int Validations = 0;
};

} // namespace tvx::lists::testing
