// The document number frame: what the field shows by numbering mode, duplicate, stored document
// and kind switch; the numbering requests it sends; colours, width and the search.
#include "features/documents/windows/serial_no_frame.h"

#include "core/base/settings.h"
#include "core/data/regular_invoice.h"
#include "core/network/client.h"
#include "features/documents/rules/serial_no_rules.h"
#include "features/documents/windows/document_frames_ports.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit::testing;

namespace {

// Checks the number field on two levels: first the rules alone, as tables of cases, then a real
// frame driven by simulated keys and clicks. The frame tests share a fixture whose numbering
// client answers in place of the server and records what it is asked. A test sets the numbering
// mode and changes the invoice, loads the frame from it and compares the text, the colour and the
// recorded requests. Requests add up over the steps of a test, so the expected counts depend on
// the order of the loads before them.
TEST(SerialNoRules, SourceByModeDuplicateStoredAndKindSwitch) {
  using S = TSerialNoSource;
  // A row gives the mode, the duplicate and stored flags, the kind before a switch and the kind
  // now; the event and the typed flag keep their defaults. In mode 2 a stored VAT invoice switched
  // to a pro forma asks for the next number, while the same row with the pro forma kind on both
  // sides is no switch and keeps the stored number. Mode 7 is outside 0 to 2 and behaves like mode
  // 0.
  struct Case {
    TSerialNoCase In;
    S Out;
  } cases[] = {
      {{0, false, false, dkNone, dkVatInvoice}, S::Empty},
      {{1, false, false, dkNone, dkVatInvoice}, S::LastNumber},
      {{2, false, false, dkNone, dkVatInvoice}, S::NextNumber},
      {{2, false, true, dkNone, dkVatInvoice}, S::Stored},
      {{1, false, true, dkNone, dkVatInvoice}, S::Stored},
      {{2, false, true, dkVatInvoice, dkProFormaInvoice}, S::NextNumber},
      {{2, false, true, dkProFormaInvoice, dkProFormaInvoice}, S::Stored},
      {{1, true, false, dkNone, dkVatInvoice}, S::Stored},
      {{2, true, false, dkVatInvoice, dkProFormaInvoice}, S::Stored},
      {{7, false, false, dkNone, dkVatInvoice}, S::Empty},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SerialNoSource(c.In), c.Out) << c.In.Mode << c.In.Duplicate << c.In.Stored << c.In.PreviousKind;
}

// A number the user typed stays through a change of the document shown, but a new document's
// next number follows its new issue date; showing a document forgets it.
TEST(SerialNoRules, TypedNumberStaysThroughChangesOfTheDocument) {
  using S = TSerialNoSource;
  using E = TSerialNoEvent;
  // These rows add the event and whether the field holds a typed number. They work in pairs: a
  // kind switch in mode 2 gives Typed with the flag set and NextNumber without it, and an issue
  // date change keeps the typed number in mode 1 but not in mode 2 for a new document.
  struct Case {
    TSerialNoCase In;
    S Out;
  } cases[] = {
      {{0, false, false, dkNone, dkVatInvoice, E::IssueDate, true}, S::Typed},
      {{1, false, false, dkNone, dkVatInvoice, E::IssueDate, true}, S::Typed},
      {{2, false, false, dkNone, dkVatInvoice, E::IssueDate, true}, S::NextNumber},
      {{2, false, true, dkNone, dkVatInvoice, E::IssueDate, true}, S::Typed},
      {{2, true, false, dkNone, dkVatInvoice, E::IssueDate, true}, S::Typed},
      {{0, false, false, dkPaymentReminder, dkPaymentDemand, E::Kind, true}, S::Typed},
      {{2, false, false, dkPaymentReminder, dkPaymentDemand, E::Kind, true}, S::Typed},
      {{2, false, true, dkVatInvoice, dkProFormaInvoice, E::Kind, true}, S::Typed},
      {{0, false, false, dkNone, dkCrtInvoice, E::Source, true}, S::Typed},
      {{2, false, false, dkNone, dkCrtInvoice, E::Source, true}, S::Typed},
      {{0, false, false, dkNone, dkVatInvoice, E::Loaded, true}, S::Empty},
      {{2, false, false, dkNone, dkVatInvoice, E::Loaded, true}, S::NextNumber},
      {{0, false, false, dkNone, dkVatInvoice, E::IssueDate, false}, S::Empty},
      {{2, false, false, dkPaymentReminder, dkPaymentDemand, E::Kind, false}, S::NextNumber},
  };
  // The streamed fields tell which row failed, since all rows share one expectation; the event is
  // cast to a number so that it can be printed.
  for (const Case& c : cases)
    EXPECT_EQ(SerialNoSource(c.In), c.Out)
        << c.In.Mode << c.In.Duplicate << c.In.Stored << static_cast<int>(c.In.Event) << c.In.Typed;
}

// The search takes the kinds as a bit mask in which a kind's number is the position of its bit.
TEST(SerialNoRules, SearchKindsAndAutonumberingHint) {
  EXPECT_EQ(SearchKindsOf(dkNone), 0u);
  // A kind the search does not offer gives an empty mask, the same as no kind at all.
  EXPECT_EQ(SearchKindsOf(DocumentKindOf(24)), 0u);
  EXPECT_EQ(SearchKindsOf(dkVatInvoice), 1u << 1);
  EXPECT_EQ(SearchKindsOf(dkOrder), 1u << 23);
  // The hint needs the first flag clear, the second set and a last argument of 0 or 1; the lines
  // below break one condition at a time.
  EXPECT_TRUE(KeyShowsAutonumberingHint(false, true, 0));
  EXPECT_TRUE(KeyShowsAutonumberingHint(false, true, 1));
  EXPECT_FALSE(KeyShowsAutonumberingHint(false, true, 2));
  EXPECT_FALSE(KeyShowsAutonumberingHint(true, true, 1));
  EXPECT_FALSE(KeyShowsAutonumberingHint(false, false, 1));
}

// The numbering actions of the program's client answered by the test's functions (none set: an
// empty number), provided for the client's lifetime.
class TNumberingClient : public Network::TClient {
public:
  using TLast = std::function<std::string(TDocumentKind kind)>;
  using TNext = std::function<std::string(TDocumentKind kind, TDateTime date, const std::string& prefix,
                                          const std::string& suffix, uint32_t padding)>;
  // Replaces both answers at once; a null function brings back the empty number. A test can call
  // it again while the frame is alive, as the one for a failed request does.
  void Set(TLast last, TNext next) {
    FLast = std::move(last);
    FNext = std::move(next);
  }
  std::string LastDocumentNumber(Qmdataspace::TDocumentKind kind) override {
    return FLast ? FLast(kind) : std::string();
  }
  // Takes the template apart into plain values, so that a recorded request can be compared after
  // the settings change. A request without a template arrives as empty prefix and suffix and
  // padding 0.
  std::string NextDocumentNumber(Qmdataspace::TDocumentKind kind, TDateTime date,
                                 const TSeqNoTemplate* numbering) override {
    if (!FNext) return {};
    return numbering ? FNext(kind, date, numbering->Prefix, numbering->Suffix, numbering->Padding)
                     : FNext(kind, date, "", "", 0);
  }

private:
  TLast FLast;
  TNext FNext;
  // Declared last, so the client is provided only once both functions are constructed and
  // withdrawn before they are destroyed.
  const tvx::TScopedPort<Network::TClient*> FPort{Network::kClientPort, this};
};

// One numbering request as the frame sent it.
struct TSentRequest {
  uint32_t Kind;
  TDateTime Date;
  std::string Prefix, Suffix;
  uint32_t Padding;
};

// Gives each test fresh settings, three numbering templates, a VAT invoice dated 14 March 2024 and
// a visible frame. The test framework builds a new fixture for every test, so both request lists
// start empty.
class SerialNoFrame : public ::testing::Test {
protected:
  SerialNoFrame() {
    // Done here and again in the destructor, so that modes and templates set by one test do not
    // reach the next.
    RecreateSettings();
    // Some tests type in modes 0 and 1, where the rules allow the hint, so it is switched off.
    Settings().SetAutonumberingHint(false);
    SetTemplate(dkVatInvoice, "FV #MM#/", "/#RRRR#", 0);
    SetTemplate(dkVatInvoiceMP, "FV #MM#/", "/#RRRR#", 0);
    SetTemplate(dkProFormaInvoice, "PRO ", "", 2);
    // Only a VAT invoice has a last number here; any other kind gets an empty one, which the
    // placeholder test relies on.
    Numbering.Set(
        [this](TDocumentKind kind) {
          LastAsked.push_back(ToNumber(kind));
          return kind == dkVatInvoice ? std::string("FV 12/2024") : std::string();
        },
        [this](TDocumentKind kind, TDateTime date, const std::string& prefix, const std::string& suffix,
               uint32_t padding) {
          Sent.push_back({ToNumber(kind), date, prefix, suffix, padding});
          // The number is built from the date of the request, so 14 March 2024 gives "FV
          // 03/3/2024" and 2 April gives "FV 04/3/2024". The zero before the month is fixed text,
          // so the tests keep to months of one digit.
          const TDateParts parts = DecodeDate(date);
          return kind == dkProFormaInvoice ? std::string("PRO 07")
                                           : "FV 0" + std::to_string(parts.Month) + "/3/" + std::to_string(parts.Year);
        });
    Invoice.Data()->DocumentType.SetValue(1);
    Invoice.Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 14));
    // The frame has to be shown, because a child widget reports itself visible only when its
    // parents are; the fixed width gives the layout checks something to divide.
    Frame.resize(200, 24);
    Frame.show();
    TGuiDriver::ProcessEvents();
  }
  ~SerialNoFrame() override {
    // The search test's picker refers to local variables of that test, so it must not stay
    // provided after the test ends.
    tvx::Ports().Withdraw(tvx::docshared::kInvoicesPickerPort);
    RecreateSettings();
  }
  static void SetTemplate(TDocumentKind kind, const std::string& prefix, const std::string& suffix, uint32_t padding) {
    // Reuses the template the settings already hold for the kind, so that a kind does not end up
    // with two.
    TSeqNoTemplate* templ = Settings().SeqNoTemplates().FindByType(ToNumber(kind));
    if (!templ) templ = Settings().SeqNoTemplates().AddItem(ToNumber(kind), "", "", 0);
    *templ = TSeqNoTemplate(ToNumber(kind), prefix, suffix, padding);
  }
  std::string Shown() const { return Frame.ESerialNo->text().toStdString(); }
  QColor Colour() const { return Frame.ESerialNo->palette().color(QPalette::Text); }
  // Handles the pending events after the load, so that the checks see the field as it settles.
  void Load(TDocumentKind previousKind = dkNone) {
    Frame.LoadFromDocument(Invoice, previousKind);
    TGuiDriver::ProcessEvents();
  }

  // Members are built from top to bottom and destroyed in reverse, so the numbering client and the
  // services are there for the whole life of the frame.
  TNumberingClient Numbering;
  TGuiDriver Driver;
  TFakeServices Services;
  TRegularInvoice Invoice;
  TSerialNoFrame Frame;
  std::vector<uint32_t> LastAsked;
  std::vector<TSentRequest> Sent;
  const QColor Navy{0, 0, 0x80};
  const QColor Grey{0x80, 0x80, 0x80};
};

TEST_F(SerialNoFrame, NewDocumentByMode) {
  Settings().SetSeqNoMode(0);
  Load();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Colour(), Navy);
  // Mode 0 must not ask for a number at all, neither the last nor the next.
  EXPECT_TRUE(LastAsked.empty() && Sent.empty());

  Settings().SetSeqNoMode(2);
  Load();
  EXPECT_EQ(Shown(), "FV 03/3/2024");
  EXPECT_EQ(Colour(), Navy);
  EXPECT_EQ(Frame.GetSerialNo(), "FV 03/3/2024");
  // The only request so far, as the load in mode 0 sent none.
  ASSERT_EQ(Sent.size(), 1u);
  EXPECT_EQ(Sent[0].Kind, 1u);
  EXPECT_EQ(Sent[0].Date, EncodeDate(2024, 3, 14));
  EXPECT_EQ(Sent[0].Prefix, "FV #MM#/");
  EXPECT_EQ(Sent[0].Suffix, "/#RRRR#");
  // the issue date moved into April: the number of April's series
  Invoice.Data()->DateOfIssue.SetValue(EncodeDate(2024, 4, 2));
  Load();
  EXPECT_EQ(Shown(), "FV 04/3/2024");
  // a VAT MP invoice asks with the same templates, so the server counts both kinds in one series
  Invoice.Data()->DocumentType.SetValue(2);
  Load();
  // One request for each load in mode 2: March, April and the switch to the other VAT kind.
  ASSERT_EQ(Sent.size(), 3u);
  EXPECT_EQ(Sent[2].Kind, 2u);
  EXPECT_EQ(Sent[2].Prefix, Sent[1].Prefix);
  EXPECT_EQ(Sent[2].Suffix, Sent[1].Suffix);
  EXPECT_TRUE(LastAsked.empty());
}

TEST_F(SerialNoFrame, LastNumberIsAGreyPlaceholderUntilEdited) {
  Settings().SetSeqNoMode(1);
  Load();
  EXPECT_EQ(LastAsked, std::vector<uint32_t>{1});
  EXPECT_EQ(Shown(), "FV 12/2024");
  EXPECT_EQ(Colour(), Grey);
  EXPECT_TRUE(Frame.ShowsPlaceholder());
  EXPECT_EQ(Frame.GetSerialNo(), ""); // saving it as it stands stops at the missing number
  // Moves only the cursor; it also leaves it at the end, which is why the letter typed next is
  // appended.
  TGuiDriver::Key(Frame.ESerialNo, Qt::Key_End);
  EXPECT_EQ(Frame.GetSerialNo(), ""); // a key that changes nothing keeps the placeholder
  // The first real edit turns the whole shown text, not just the typed letter, into the user's
  // number.
  TGuiDriver::Type(Frame.ESerialNo, QStringLiteral("a"));
  EXPECT_EQ(Colour(), Navy);
  EXPECT_EQ(Frame.GetSerialNo(), "FV 12/2024a");
  // a kind without any number yet: an empty placeholder
  Invoice.Data()->DocumentType.SetValue(8);
  // The fake has no last number for this kind; the field stays in its placeholder state, and grey,
  // even with nothing to show.
  Load();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Colour(), Grey);
}

TEST_F(SerialNoFrame, StoredDocumentKeepsItsNumberAndSwitchedKindGetsTheAssistance) {
  Settings().SetSeqNoMode(2);
  // With an id and a number of its own the invoice counts as stored, so mode 2 does not replace
  // its number.
  Invoice.SetId(40);
  Invoice.Data()->SerialNo.SetValue("FV 02/1/2024");
  Load();
  EXPECT_EQ(Shown(), "FV 02/1/2024");
  Invoice.Data()->DateOfIssue.SetValue(EncodeDate(2024, 8, 1));
  Load();
  EXPECT_EQ(Shown(), "FV 02/1/2024");
  EXPECT_TRUE(Sent.empty());
  Invoice.Data()->DocumentType.SetValue(6);
  // Only the previous kind tells the frame that this is a switch; the stored number belongs to the
  // old kind, so a new one is requested.
  Load(/*previousKind=*/dkVatInvoice);
  EXPECT_EQ(Shown(), "PRO 07");
  ASSERT_EQ(Sent.size(), 1u);
  EXPECT_EQ(Sent[0].Kind, 6u);
  EXPECT_EQ(Sent[0].Padding, 2u);
  // The search mask follows the kind of the document now shown, here bit 6.
  EXPECT_EQ(Frame.DocumentKinds(), 1u << 6);
  Invoice.Data()->DocumentType.SetValue(1);
  Load(/*previousKind=*/dkNone); // back to the kind it was loaded with
  EXPECT_EQ(Shown(), "FV 02/1/2024");
  EXPECT_EQ(Colour(), Navy);
}

// What the user typed stays in the field through the document's changes; the numbers the frame
// shows, and a document shown anew, are not the user's.
TEST_F(SerialNoFrame, TypedNumberStaysThroughTheDocumentsChanges) {
  // Selects the whole text first, so that typing replaces what the field shows instead of adding
  // to it.
  const auto typeNumber = [this](const char* text) {
    TGuiDriver::Key(Frame.ESerialNo, Qt::Key_A, Qt::ControlModifier);
    TGuiDriver::Type(Frame.ESerialNo, QString::fromLatin1(text));
  };
  Settings().SetSeqNoMode(0);
  Load();
  EXPECT_FALSE(Frame.HoldsTypedNumber());
  typeNumber("FV 7/2024");
  EXPECT_TRUE(Frame.HoldsTypedNumber());
  Invoice.Data()->DateOfIssue.SetValue(EncodeDate(2024, 4, 2));
  Frame.DocumentChanged(Invoice, dkNone, TSerialNoEvent::IssueDate);
  EXPECT_EQ(Shown(), "FV 7/2024");
  Invoice.Data()->DocumentType.SetValue(6);
  Frame.DocumentChanged(Invoice, dkVatInvoice, TSerialNoEvent::Kind);
  EXPECT_EQ(Shown(), "FV 7/2024");
  {
    // a window reloading its controls after the document took another one's data
    const TSerialNoFrame::TReloadScope reload(&Frame, TSerialNoEvent::Source);
    Load();
  }
  EXPECT_EQ(Frame.GetSerialNo(), "FV 7/2024");
  Load(); // the window shows the document anew
  EXPECT_EQ(Shown(), "");

  // the last number's placeholder is the same for any date: a typed number stays over it
  Settings().SetSeqNoMode(1);
  Invoice.Data()->DocumentType.SetValue(1);
  Load();
  typeNumber("FV 13/2024");
  Frame.DocumentChanged(Invoice, dkNone, TSerialNoEvent::IssueDate);
  EXPECT_EQ(Frame.GetSerialNo(), "FV 13/2024");
  EXPECT_EQ(Colour(), Navy);

  // the series of the next number follows the date; the kind's switch keeps what was typed
  Settings().SetSeqNoMode(2);
  Load();
  typeNumber("FV 99");
  Invoice.Data()->DateOfIssue.SetValue(EncodeDate(2024, 5, 6));
  Frame.DocumentChanged(Invoice, dkNone, TSerialNoEvent::IssueDate);
  // The typed "FV 99" gives way to the number of May's series, since a new document in mode 2 is
  // numbered by its date.
  EXPECT_EQ(Shown(), "FV 05/3/2024");
  // A number the frame filled in is not a typed one, even though it replaced one.
  EXPECT_FALSE(Frame.HoldsTypedNumber());
  typeNumber("FV 99");
  Invoice.Data()->DocumentType.SetValue(6);
  Frame.DocumentChanged(Invoice, dkVatInvoice, TSerialNoEvent::Kind);
  EXPECT_EQ(Shown(), "FV 99");
  // an emptied field is no number: the assistance comes back
  TGuiDriver::Key(Frame.ESerialNo, Qt::Key_A, Qt::ControlModifier);
  // Deleting is an edit too, but a blank field does not count as a typed number, so the kind event
  // below asks for the pro forma number.
  TGuiDriver::Key(Frame.ESerialNo, Qt::Key_Delete);
  Frame.DocumentChanged(Invoice, dkVatInvoice, TSerialNoEvent::Kind);
  EXPECT_EQ(Shown(), "PRO 07");
}

TEST_F(SerialNoFrame, DuplicateShowsItsNumberAndTheSearch) {
  Settings().SetSeqNoMode(2);
  Invoice.Data()->Duplicate.SetValue(true);
  Invoice.Data()->SerialNo.SetValue("FV 5/2024");
  Frame.SetSearchEnabled(true);
  Load();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Shown(), "FV 5/2024");
  // A duplicate shows the number it carries even in mode 2, without a request.
  EXPECT_TRUE(Sent.empty());
  EXPECT_TRUE(Frame.SBSearch->isVisible());
  // The field gives up the button's width and a gap of 3 pixels, and gets the full width back once
  // the search is off.
  EXPECT_EQ(Frame.ESerialNo->width(), Frame.width() - Frame.SBSearch->width() - 3);
  Frame.SetSearchEnabled(false);
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(Frame.SBSearch->isVisible());
  EXPECT_EQ(Frame.ESerialNo->width(), Frame.width());
}

TEST_F(SerialNoFrame, SearchOffersTheLoadedKindAndHandsOverThePick) {
  std::vector<uint32_t> offered;
  // Read by the picker at each click, so one picker can first report a cancelled search and then a
  // pick.
  std::optional<TPickedDocument> answer;
  tvx::Ports().Provide<tvx::docshared::TInvoicesPicker>(tvx::docshared::kInvoicesPickerPort, [&](uint32_t kinds) {
    offered.push_back(kinds);
    return answer;
  });
  std::vector<std::pair<uint32_t, uint32_t>> loaded;
  Frame.FOnSearch = [&](TSerialNoFrame*, TDocumentKind kind, uint32_t id) { loaded.emplace_back(ToNumber(kind), id); };
  Invoice.Data()->Duplicate.SetValue(true);
  Frame.SetSearchEnabled(true);
  Load();
  TGuiDriver::Click(Frame.SBSearch); // cancelled
  EXPECT_TRUE(loaded.empty());
  // The picked kind differs from the offered one on purpose: the handler must receive the kind of
  // the pick, not that of the loaded document.
  answer = TPickedDocument{dkVatInvoiceMP, 17};
  TGuiDriver::Click(Frame.SBSearch);
  // Each click asks the picker once, with the loaded kind's bit, whether or not something is
  // picked.
  EXPECT_EQ(offered, (std::vector<uint32_t>{1u << 1, 1u << 1}));
  EXPECT_EQ(loaded, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 17}}));
}

TEST_F(SerialNoFrame, FailedRequestLeavesTheFrameUsable) {
  Settings().SetSeqNoMode(2);
  // A first load that works gives the frame a state to fall back on when the next one fails.
  Load();
  Numbering.Set(nullptr, [](TDocumentKind, TDateTime, const std::string&, const std::string&, uint32_t) -> std::string {
    throw std::runtime_error("no connection");
  });
  Invoice.Data()->DocumentType.SetValue(6);
  EXPECT_THROW(Frame.LoadFromDocument(Invoice, dkNone), std::runtime_error);
  // The document is already a pro forma, but the failed load leaves the mask of the VAT invoice.
  EXPECT_EQ(Frame.DocumentKinds(), 1u << 1); // as it was
  // Typing must still reach the field after the exception: the 7 is added to the number of the
  // first load.
  TGuiDriver::Type(Frame.ESerialNo, QStringLiteral("7"));
  EXPECT_EQ(Frame.GetSerialNo(), "FV 03/3/20247");
}

} // namespace
