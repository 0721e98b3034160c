// Pictures of the control for the record: every column kind in control mode, the same list in
// grid mode with a selected cell, and the time calendar; saved into the build folder.
#include "core/base/locale_conv.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/smartlist/smart_list_editors.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvx::kit::testing;

namespace {

// Builds a sample list and saves pictures of it in control and grid mode, then one of the time
// calendar. FillEveryKind adds the columns from a table and then three rows whose values follow
// the same order; the test shows the list in a window and Shot saves the picture and checks that
// the file is not empty. Nothing compares the pictures, so a changed look does not fail the test.
void FillEveryKind(TSmartListView& view) {
  struct TKind {
    TDataType Type;
    TEditMode Mode;
    const char* Caption;
    int Width;
  } kinds[] = {
      {dtCheck, emEdit, "", 30},          {dtStr, emEdit, "Nazwa", 110},   {dtStr, emCombo, "Jedn.", 70},
      {dtText, emEdit, "Opis", 110},      {dtBool, emEdit, "Tak/nie", 60}, {dtBool, emComboList, "Wybór", 70},
      {dtInt, emComboList, "Stawka", 80}, {dtBitSet, emEdit, "Cechy", 90}, {dtFloat, emEdit, "Ilość", 70},
      {dtCurr, emEdit, "Cena", 80},       {dtDate, emEdit, "Data", 110},   {dtDateTime, emEdit, "Termin", 150},
      {dtTime, emEdit, "Godz.", 50},      {dtActions, emEdit, "", 90},
  };
  view.ButtonImages = &SmartListButtonImages();
  for (const TKind& k : kinds) {
    TSmartListColumn* c = view.Columns().Add();
    c->SetDataType(k.Type);
    c->EditMode = k.Mode;
    c->SetCaption(k.Caption);
    c->SetWidth(k.Width);
    if (k.Type == dtStr && k.Mode == emCombo) c->StringValues = {"szt.", "kg", "m"};
    // The keys are single bits, so the same names serve the integer column, which takes one, and
    // the bit set, which adds them up.
    if (k.Type == dtInt || k.Type == dtBitSet) {
      c->Dictionary.Add(1, "23%");
      c->Dictionary.Add(2, "8%");
      c->Dictionary.Add(4, "zw.");
    }
    if (k.Type == dtBitSet) c->ShowEditButton = true;
  }
  for (int i = 0; i < 3; ++i) {
    TSmartListItem* item = view.Items().Add();
    // One value for each entry of kinds, in its order. A column added there needs its value here,
    // or the loop below reads past the end.
    const TSmartValue values[] = {i == 1,
                                  std::string("Towar ") + std::to_string(i + 1),
                                  std::string("szt."),
                                  std::string("Opis"),
                                  i == 0,
                                  i != 0,
                                  std::int32_t{1 << i},
                                  std::int32_t{5},
                                  1.5 * (i + 1),
                                  Currency::FromCents(1999 * (i + 1)),
                                  EncodeDate(2024, 3, 15 + i),
                                  EncodeDate(2024, 3, 15) + 0.5,
                                  EncodeTime(9, 30, 0),
                                  TSmartValue{}};
    for (int c = 0; c < view.Columns().Count(); ++c) item->SetValues(c, values[c]);
  }
}

std::string Shot(QWidget& window, const std::string& name) {
  const std::string path = TGuiDriver::SaveScreenshot(&window, name);
  // A missing file makes file_size throw, which fails the test as well.
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  return path;
}

TEST(SmartListScreenshots, ControlAndGridModesAndTheTimeCalendar) {
  TGuiDriver driver;
  TFakeServices fakes;
  SetRegionalSettings(TRegionalSettings{});
  for (TNavigationMode mode : {nmControls, nmGrid}) {
    // A new window for each mode; the view is its child and goes with it at the end of the pass.
    QWidget host;
    host.resize(1300, 160);
    auto* layout = new QVBoxLayout(&host);
    auto* view = new TSmartListView(&host);
    layout->addWidget(view);
    view->SetNavigationMode(mode);
    FillEveryKind(*view);
    host.show();
    // Row 1, column 1 is the cell with "Towar 2"; the grid picture needs a selected cell to show.
    if (mode == nmGrid) view->Items()[1]->Select(1);
    // Lets pending layout and painting finish before the picture is taken.
    TGuiDriver::ProcessEvents();
    Shot(host, mode == nmGrid ? "smart_list_grid.png" : "smart_list_controls.png");
  }
  TSmartListTimeCalendarWnd& calendar = SmartListTimeCalendarWnd();
  // A one-digit minute is used, so the picture shows how the field writes it.
  calendar.SetHours(14);
  calendar.SetMinutes(5);
  calendar.show();
  Shot(calendar, "smart_list_time_calendar.png");
  // Frees the calendar while the driver and the fakes still exist; the reference above is dead
  // after this.
  FreeSmartListEditorWindows();
}

} // namespace
