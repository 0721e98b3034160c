// The windows built on the embedded object list in both built-in GUI languages: the keys of their
// design texts are there, every text fits, and a picture of an embedded list with checked rows.
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/lists/base/multilingual_edit_wnd.h"
#include "ui/lists/base/remarks_wnd.h"
#include "ui/lists/base/testing/records_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::lists::testing;

namespace {

// Resource is the value that TActiveLanguage switches to, while Name only goes into the failure
// messages.
struct TListsLanguage {
  int Resource;
  const char* Name;
};
const TListsLanguage kLanguages[] = {{kGuiPolishPart1, "Polish"}, {kGuiEnglishPart1, "English"}};

struct TListsWindow {
  const char* What;
  // A factory rather than a finished window, so that each pass of the language loop builds its
  // window after that pass's language has become active.
  std::function<std::unique_ptr<TBaseForm>()> Make;
};

const std::vector<TListsWindow>& ListsWindows() {
  static const std::vector<TListsWindow> windows = {
      {"remarks", [] { return std::make_unique<TRemarksWnd>(); }},
      {"multilingual value",
       [] {
         // Value stays null here, so LoadValue builds the default row and one row per registered
         // language, all with empty texts.
         auto wnd = std::make_unique<TMultiLingualDictionaryEditWnd>();
         wnd->LoadValue();
         return wnd;
       }},
  };
  return windows;
}

TEST(ListsLanguages, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  TGuiDriver driver;
  TFakeServices fakes;
  for (const TListsLanguage& language : kLanguages) {
    // This must come before Make runs, because the windows look up their texts while they are
    // being built.
    TActiveLanguage active(language.Resource);
    const TTextLookup lookup = ActiveLanguageLookup();
    for (const TListsWindow& made : ListsWindows())
      ExpectTextsInActiveLanguage(*made.Make(), std::string(language.Name) + ", " + made.What + " window");
    // The embedded list's own texts: its buttons and its two questions.
    for (const char* key : {"BAdd", "SBPick", "DeleteCheckedConfirm", "DeleteSelectedConfirm"}) {
      // A missing key and an empty text both count as lacking, and EXPECT lets the loop go on to
      // name every other gap.
      const auto text = lookup("OBJECTSFRAME", key);
      EXPECT_TRUE(text && !text->empty()) << language.Name << ": [OBJECTSFRAME] lacks " << key;
    }
  }
}

class EmbeddedListPicture : public RecordsFrameTest {};

TEST_F(EmbeddedListPicture, ShowsRowsChecksAndItsButtons) {
  TActiveLanguage english(kGuiEnglishPart1);
  Fill({"Usługa transportowa", "Montaż", "Serwis roczny"});
  TBaseForm host;
  host.setObjectName("EmbeddedListHost");
  auto frame = std::make_unique<TRecordsFrame>(true);
  // The plain pointer is kept because release() gives the frame up to the layout, which makes it a
  // child of host.
  TRecordsFrame* shown = frame.get();
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(frame.release());
  shown->SetObjectList(&List);
  host.resize(430, 180);
  host.show();
  // The rows must be loaded before Items()[1], the second of the three, can be checked below.
  shown->Reload();
  shown->SetColumnWidths({0.1, 0.9});
  shown->ListView()->Items()[1]->SetChecked(true);
  // Pending layout and paint events are handled first, so the texts are measured and the picture
  // is taken in the final state.
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(shown->BAdd->text().toStdString(), "Add");
  EXPECT_EQ(UnfitTexts(&host), std::vector<std::string>{});
  const std::string path = TGuiDriver::SaveScreenshot(&host, "objects_frame.png");
  // file_size throws for a file that does not exist, so a screenshot that was never written fails
  // the test as well.
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

} // namespace
