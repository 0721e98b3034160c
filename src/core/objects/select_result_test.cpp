// Tests of select results, select XML and select queries.
#include "core/objects/object_exceptions.h"
#include "core/objects/object_server.h"
#include "core/objects/select_query.h"

#include <gtest/gtest.h>

namespace {

// Exercises TSelectResult through XML, Fill and later edits, then runs a TSelectQuery against a
// stub server. Two helpers feed the tests: one joins the lines of WriteXML into a document ReadXML
// takes, for round trips; the other builds a request that already holds its answer, ready for
// Fill. The last test puts its stub in kObjectServerPort, through which Execute reaches a server,
// and checks what arrived there and what the query kept.
std::string Xml(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Values run row by row, one per column, so two ids with six values make three records. Captions
// are counted from request.ColumnIds because ids has been moved from by then.
TSelectRequest Record(std::vector<std::string> ids, std::vector<std::string> types, std::vector<std::string> values) {
  TSelectRequest request;
  request.ColumnIds = std::move(ids);
  request.ColumnTypes = std::move(types);
  request.Captions.assign(request.ColumnIds.size(), "Nazwa");
  request.Values = std::move(values);
  return request;
}

} // namespace

TEST(SelectResult, ReadsAndWritesSelectXml) {
  TSelectResult result;
  // The empty record ahead of the columns becomes record 0, so the records with fields are at 1 to
  // 3. The second column names its attributes in another order and has no type.
  result.ReadXML("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<select><record/><columns>"
                 "<column symbol=\"422\" type=\"6\" alias=\"Nazwa &amp; &#13;&#10;adres\" />"
                 "<column alias=\"Ilość\" symbol=\"564\" /></columns>"
                 "<record><fld value=\"a&#13;&#10;b\"/><fld value=\"1\"/></record>"
                 "<record><fld value=\"c\"/><fld value=\"2\"/></record>"
                 "<record><fld value=\"\"/><fld value=\"3\"/></record></select>");
  ASSERT_EQ(result.ColumnCount(), 2u);
  EXPECT_EQ(result.RecordCount(), 4u) << "a record before the columns without fields is accepted";
  EXPECT_EQ(result.ColumnType(1), 0u) << "a column without type";
  EXPECT_EQ(result.ColumnAlias(0), "Nazwa & \r\nadres");
  EXPECT_EQ(result.RecordAt(1)->FieldAt(0)->Value(), "a\r\nb");
  EXPECT_EQ(result.RecordAt(1)->FieldBySymbol(564)->AsInteger(), 1);
  // Alias lookup ignores case, Polish letters included, while FindRecord compares values exactly
  // and answers nullptr when none matches.
  EXPECT_EQ(result.RecordAt(2)->FieldByAlias("ILOŚĆ")->AsInteger(), 2);
  EXPECT_EQ(result.FindRecord(422, "c"), result.RecordAt(2));
  EXPECT_EQ(result.FindRecord(422, "C"), nullptr);

  std::vector<std::string> lines;
  result.WriteXML(lines);
  // Attributes come out in a fixed order, whatever order they were read in. The line break has to
  // be written as character references, since an XML parser turns a raw one inside an attribute
  // into spaces.
  EXPECT_EQ(lines[3], "<column symbol=\"422\" alias=\"Nazwa &amp; &#13;&#10;adres\" type=\"6\" />");
  TSelectResult again;
  again.ReadXML(Xml(lines));
  ASSERT_EQ(again.RecordCount(), 4u);
  EXPECT_EQ(again.RecordAt(1)->FieldAt(0)->Value(), "a\r\nb");
  EXPECT_EQ(again.ColumnAlias(1), "Ilość");
}

TEST(SelectResult, RefusesMalformedXml) {
  // The cases include a missing and an empty column block, a column without symbol, a fld without
  // value and a document type that declares an entity. A record without fields is refused here
  // because it follows the columns.
  const std::vector<std::string> documents = {
      "not xml",
      "<select></select>",
      "<select><columns/></select>",
      "<select><columns><column alias=\"a\"/></columns></select>",
      "<select><columns><column symbol=\"1\" alias=\"a\"/></columns><record><fld/></record></select>",
      "<select><columns><column symbol=\"1\" alias=\"a\"/></columns><record></record></select>",
      "<!DOCTYPE select [<!ENTITY e \"x\">]><select><columns><column symbol=\"1\" alias=\"&e;\"/></columns></select>",
  };
  for (const auto& document : documents) {
    TSelectResult result;
    // Both readers refuse the same documents: ReadXML raises, ReadXMLText answers false.
    EXPECT_THROW(result.ReadXML(document), EDatabaseError) << document;
    EXPECT_FALSE(result.ReadXMLText(document)) << document;
  }
}

TEST(SelectResult, FillChecksTheRecordAndMendsLineBreaks) {
  TSelectResult result;
  // Seven values over three columns leave one over, so they cannot be cut into whole records.
  EXPECT_THROW(result.Fill(Record({"1", "2", "3"}, {"3", "3", "3"}, std::vector<std::string>(7))), EDatabaseError);
  EXPECT_THROW(result.Fill(Record({}, {}, {})), EDatabaseError);
  // Columns without values are a valid answer with no records.
  result.Fill(Record({"1", "2", "3"}, {"3", "3", "3"}, {}));
  EXPECT_EQ(result.ColumnCount(), 3u);
  EXPECT_EQ(result.RecordCount(), 0u);
  // Types 6 and 10 get full \r\n breaks, from a lone \n as well as a lone \r; type 12 keeps its
  // text as it came.
  result.Fill(Record({"1", "2", "3"}, {"6", "10", "12"}, {"a\nb", "c\rd", "e\nf"}));
  EXPECT_EQ(result.RecordAt(0)->FieldAt(0)->Value(), "a\r\nb");
  EXPECT_EQ(result.RecordAt(0)->FieldAt(1)->Value(), "c\r\nd");
  EXPECT_EQ(result.RecordAt(0)->FieldAt(2)->Value(), "e\nf");
}

TEST(SelectResult, InsertsColumns) {
  TSelectResult result;
  result.Fill(Record({"1", "2"}, {"3", "3"}, {"a", "b"}));
  // No column has symbol 9, so the call answers false and adds nothing.
  EXPECT_FALSE(result.InsertColumnBefore(9, 5, 3, "x"));
  EXPECT_EQ(result.ColumnCount(), 2u);
  // The symbols now run 1, 5, 2, and "b" moves from field 1 to field 2 along with its column.
  EXPECT_TRUE(result.InsertColumnAfter(1, 5, 3, "x"));
  EXPECT_EQ(result.ColumnSymbol(1), 5u);
  EXPECT_EQ(result.RecordAt(0)->FieldAt(2)->Value(), "b");
  // Position 10 lies past the end, so the column is appended at index 3; the record grows to four
  // fields with it.
  EXPECT_TRUE(result.InsertColumn(10, 6, 3, "y"));
  EXPECT_EQ(result.ColumnSymbol(3), 6u);
  EXPECT_EQ(result.RecordAt(0)->Count(), 4u);
  EXPECT_EQ(result.RecordAt(0)->FieldAt(1)->Symbol(), 5u);
}

TEST(SelectResult, FieldsViewTheAnswerTheResultTookOver) {
  TSelectRequest request = Record({"1", "2"}, {"3", "6"}, {"10", "Kowalski", "11", "Nowak\r\nJan", "12", ""});
  // The address is taken before the move. The texts add up to 24 bytes, more than common standard
  // libraries keep inside the string object, so a move hands over this very address; a shorter
  // text could change address even when moved.
  const char* buffer = request.Values.Text().data();
  TSelectResult result;
  result.Fill(std::move(request));
  ASSERT_EQ(result.RecordCount(), 3u);
  EXPECT_EQ(result.Answer().Text().data(), buffer) << "the buffer taken over, not copied";
  const std::string_view name = result.RecordAt(0)->FieldAt(1)->Value();
  const std::string_view id = result.RecordAt(2)->FieldAt(0)->Value();
  EXPECT_GE(name.data(), buffer);
  EXPECT_LT(name.data(), buffer + result.Answer().Text().size());

  // What a list does to a filled result leaves the views it read before as they were.
  result.RecordAt(0)->FieldAt(0)->SetValue("99");
  result.RecordAt(1)->FieldAt(1)->SetDisplay("Nowak Jan");
  // The new column shifts the name from field 1 to field 2, where it must still point at the same
  // bytes.
  result.InsertColumn(1, 7, 3, "Nowa");
  // The added record has one field although the result has three columns by now.
  result.AddRecord()->AddField("13");
  EXPECT_EQ(name, "Kowalski");
  EXPECT_EQ(id, "12");
  EXPECT_EQ(result.RecordAt(0)->FieldAt(2)->Value().data(), name.data());
  EXPECT_EQ(result.RecordAt(0)->FieldAt(0)->Value(), "99");
  EXPECT_EQ(result.RecordAt(0)->FieldAt(1)->Value(), "") << "the inserted column";
  EXPECT_EQ(result.RecordAt(0)->FieldAt(2)->Symbol(), 2u);
  EXPECT_EQ(result.RecordAt(3)->FieldAt(0)->Value(), "13");

  // The copying overload leaves the request as it was.
  const TSelectRequest kept = Record({"1"}, {"3"}, {"5", "6"});
  // A const request picks the copying overload. The views name and id belong to the former answer
  // and are not read after this.
  result.Fill(kept);
  EXPECT_EQ(kept.Values, (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(result.RecordAt(1)->FieldAt(0)->Value(), "6");
  EXPECT_NE(result.Answer().Text().data(), kept.Values.Text().data());
}

TEST(SelectResult, AFieldChangedAfterTheFillKeepsItsOwnText) {
  TSelectResult result;
  result.Fill(Record({"1", "2"}, {"3", "6"}, {"1", "Kowalski", "2", "Nowak"}));
  TSelectField& name = *result.RecordAt(0)->FieldAt(1);
  // Shown gives the display when there is one and the value otherwise.
  EXPECT_EQ(name.Shown(), "Kowalski");
  EXPECT_EQ(name.Display(), "");
  name.SetDisplay("KOWALSKI");
  EXPECT_EQ(name.Shown(), "KOWALSKI");
  EXPECT_EQ(name.Value(), "Kowalski") << "the display does not replace the value";
  name.SetValue("Kowalska");
  EXPECT_EQ(name.Value(), "Kowalska");
  EXPECT_EQ(name.Shown(), "KOWALSKI");
  // The search sees the changed value; the text from the fill no longer matches.
  EXPECT_EQ(result.FindRecord(2, "Kowalska"), result.RecordAt(0));
  EXPECT_EQ(result.FindRecord(2, "Kowalski"), nullptr);
  // An empty value set by hand counts as a value and does not bring back "Kowalski" from the
  // buffer.
  name.SetValue("");
  EXPECT_TRUE(name.IsEmpty());
  name.SetDisplay("");
  EXPECT_EQ(name.Shown(), "");
  EXPECT_EQ(result.RecordAt(1)->FieldAt(1)->Value(), "Nowak") << "the next value in the buffer";
  // A field inserted into a record counts its place among the others.
  result.RecordAt(1)->InsertField(0, "x");
  // The record now reads x, 2, Nowak. A field of another record gives -1.
  EXPECT_EQ(result.RecordAt(1)->IndexOfField(result.RecordAt(1)->FieldAt(2)), 2);
  EXPECT_EQ(result.RecordAt(1)->IndexOfField(result.RecordAt(0)->FieldAt(0)), -1);
  EXPECT_EQ(result.RecordAt(1)->FieldAt(2)->Value(), "Nowak");

  std::vector<std::string> lines;
  result.WriteXML(lines);
  TSelectResult again;
  // Record 1 has three fields under two columns; reading it back still works and gives x and 2
  // first.
  again.ReadXML(Xml(lines));
  EXPECT_EQ(again.RecordAt(0)->FieldAt(1)->Value(), "");
  EXPECT_EQ(again.RecordAt(1)->FieldAt(0)->Value(), "x");
  EXPECT_EQ(again.RecordAt(1)->FieldAt(1)->Value(), "2");
}

namespace {

// A server whose select answers from the parameters.
class TSelectServer : public TObjectServer {
public:
  uint32_t DirectInsert(TBasicDataObject&, const TDuplicatePolicy*, const void*) override { return 0; }
  void DirectUpdate(TBasicDataObject&, const TDuplicatePolicy*) override {}
  void DirectRetrieve(TBasicDataObject&) override {}
  void DirectSelect(TSelectRequest& request) override {
    // Copied before the check, so that a test can inspect the request of a run that fails.
    Seen = request;
    if (request.SelectId == 0) throw EDatabaseError("Zażądano wykonania nieistniejącej kwerendy.");
    request.ColumnIds = {"1"};
    request.ColumnTypes = {"3"};
    request.Captions = {"Id"};
    // With a single column each parameter comes back as one record, so {"5", "6"} gives two.
    request.Values = request.Params;
  }
  std::vector<std::string> SendForLines(const TRequestItems&) override { return {}; }
  int32_t LastError() const override { return 0; }
  TSelectRequest Seen;
};

} // namespace

TEST(SelectQuery, RunsOnTheServerAndKeepsTheLastAnswer) {
  TSelectServer server;
  // Declared after the server, so the port is released before the server is destroyed.
  const tvx::TScopedPort<TObjectServer*> serverPort(kObjectServerPort, &server);
  TSelectQuery query;
  EXPECT_EQ(query.OrderMode(), 2);
  EXPECT_EQ(query.OrderBy(), 1u);
  query.SetOrderByColumn(1871);
  EXPECT_EQ(query.OrderBy(), 1871u);
  int before = 0, after = 0;
  query.OnBeforeRun = [&](TSelectQuery&) { ++before; };
  query.OnAfterRun = [&](TSelectQuery&) { ++after; };
  query.SetObjectType(12);
  query.SetAscending(false);
  // Named lists, because SetParameters takes an address and the list must still exist when Execute
  // runs.
  const std::vector<std::string> first = {"5", "6"}, second = {"7"};
  query.SetParameters(&first);
  query.Execute();
  EXPECT_EQ(server.Seen.SelectId, 12u);
  EXPECT_FALSE(server.Seen.Ascending);
  query.SetParameters(&second);
  query.Execute();
  // One record, not three: the second answer replaces the first.
  ASSERT_EQ(query.FResult.RecordCount(), 1u);
  EXPECT_EQ(query.FResult.RecordAt(0)->FieldAt(0)->AsInteger(), 7);
  query.SetParameters(nullptr);
  // Object type 0 arrives as SelectId 0, for which the stub raises.
  query.SetObjectType(0);
  EXPECT_THROW(query.Execute(), EDatabaseError);
  EXPECT_TRUE(server.Seen.Params.empty());
  EXPECT_EQ(query.FResult.RecordCount(), 1u) << "a failed run keeps the previous answer";
  // OnBeforeRun fires for the failed run too, OnAfterRun only for the two that finished.
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 2);
  query.AddColumn(3, "a");
  query.AddColumn(3, "b");
  // With a symbol added twice, the first position is given.
  EXPECT_EQ(query.IndexOfColumn(3), 0);
  query.Reset();
  // Reset leaves both at 0, not at the 2 and 1 of a new query.
  EXPECT_EQ(query.OrderMode(), 0);
  EXPECT_EQ(query.OrderBy(), 0u);
  EXPECT_EQ(query.IndexOfColumn(3), -1);
}
