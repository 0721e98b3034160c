/*
 * Checks typed property objects that each hold one value and convert it to and from text, UTF-8
 * and a binary stream form. Tables supply makers, so each conversion starts from a fresh property,
 * and StreamOf turns the outcome into bytes where text alone would hide a difference. The later
 * tests run the same operation through a TObjectProperty reference and through the concrete class
 * and require equal results. They pair their lists by index, so TEveryKind::All,
 * OwnOperationsOfEveryKind and the expected class lists must keep one order. Hooks are checked by
 * counting calls: setters fire them, while raw copies, stream reads and Clear do not.
 */
#include "core/objects/object_property.h"

#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Property ids of this file.
enum : uint16_t { kBool = 3101, kInt, kUns, kByte, kDbl, kCur, kVarchar, kDateTime, kDate, kTime, kText, kNewer };

using TMaker = std::function<std::shared_ptr<TObjectProperty>()>;

struct TRoundTrip {
  const char* name;
  // The lambdas in the table return a unique_ptr of the concrete class, which converts to this
  // shared_ptr. The shared_ptr keeps the concrete deleter, so destruction is right whatever the
  // base's destructor is.
  TMaker make;
  std::string input;  // neutral text given to SetAsText
  std::string text;   // AsText afterwards
  // Counts the length prefix too: one byte for a varchar, two for a long text. "a\r\nb" as a long
  // text takes 2 + 4 = 6 bytes.
  size_t streamBytes; // size of the stream form
};

// The writer is new for each call, so the result holds this property's bytes and nothing else.
// Neither the id nor the kind is part of them: an integer gives exactly 4 bytes.
std::string StreamOf(const TObjectProperty& p) {
  TBinaryWriter w;
  p.WriteToStream(w);
  return w.TakeData();
}

// Mostly two-byte letters in UTF-8, so size() exceeds the number of characters. The stream's
// length prefix counts bytes, which is why the table expects 1 + kPolish.size().
const std::string kPolish = "Zażółć gęślą jaźń ĄĘŁŃÓŚŹŻ";

} // namespace

// Malformed text never raises here, it falls back to zero. A date-time takes 19 or 16 characters,
// so "2024-05-17 13" ends as day 0, shown as 1899-12-30, and so does 30 February. A time needs its
// two-digit hour, so "1:45" gives midnight. A varchar joins CR LF into one space but keeps a lone
// CR or LF: "a\r\nb\rc\nd" becomes 7 bytes, 8 with the prefix. A long text keeps CR LF as it is.
TEST(TypedProperties, TextUtf8AndStreamFormsRoundTrip) {
  // Numbers are picked out of the text and cut to their width: "x7y" gives 7, 4294967297 is 2^32 +
  // 1 and leaves 1, and 257 leaves 1 in a byte. A boolean reads a number as well, so "-3" is true
  // and the word "true" is false. Currency rounds to four decimals and prints six: 1.23456 becomes
  // 1.234600. The 10^13 row would show .009766 if the amount passed through a double. Rows that
  // expect zero or empty often start from another default, so a setter that did nothing would
  // fail.
  const std::vector<TRoundTrip> cases = {
      {"bool true", [] { return std::make_unique<TBooleanProperty>(nullptr, false, kBool); }, "2", "1", 1},
      {"bool -3", [] { return std::make_unique<TBooleanProperty>(nullptr, false, kBool); }, "-3", "1", 1},
      {"bool word", [] { return std::make_unique<TBooleanProperty>(nullptr, true, kBool); }, "true", "0", 1},
      {"int min", [] { return std::make_unique<TIntegerProperty>(nullptr, 0, kInt); }, "-2147483648", "-2147483648", 4},
      {"int x7y", [] { return std::make_unique<TIntegerProperty>(nullptr, 0, kInt); }, "x7y", "7", 4},
      {"int cut", [] { return std::make_unique<TIntegerProperty>(nullptr, 0, kInt); }, "4294967297", "1", 4},
      {"uns -1", [] { return std::make_unique<TUnsignedIntegerProperty>(nullptr, 0, kUns); }, "-1", "4294967295", 4},
      {"uns empty", [] { return std::make_unique<TUnsignedIntegerProperty>(nullptr, 9, kUns); }, "", "0", 4},
      {"byte low bits", [] { return std::make_unique<TByteProperty>(nullptr, 0, kByte); }, "257", "1", 1},
      {"double", [] { return std::make_unique<TDoubleProperty>(nullptr, 0, kDbl); }, "12.5", "12.500000", 8},
      {"double exp", [] { return std::make_unique<TDoubleProperty>(nullptr, 0, kDbl); }, "-1.25e2", "-125.000000", 8},
      {"currency", [] { return std::make_unique<TCurrencyProperty>(nullptr, Currency(), kCur); }, "1.23456", "1.234600",
       8},
      {"currency neg", [] { return std::make_unique<TCurrencyProperty>(nullptr, Currency(), kCur); },
       "-922337203685.4775", "-922337203685.477500", 8},
      {"currency 10^13", [] { return std::make_unique<TCurrencyProperty>(nullptr, Currency(), kCur); },
       "10000000000000.01", "10000000000000.010000", 8},
      {"datetime 19", [] { return std::make_unique<TDateTimeProperty>(nullptr, 0, kDateTime); }, "2024-05-17 13:45:30",
       "2024-05-17 13:45:30", 8},
      {"datetime 16", [] { return std::make_unique<TDateTimeProperty>(nullptr, 0, kDateTime); }, "2024-05-17 13:45",
       "2024-05-17 13:45:00", 8},
      {"datetime bad", [] { return std::make_unique<TDateTimeProperty>(nullptr, 0, kDateTime); }, "2024-05-17 13",
       "1899-12-30 00:00:00", 8},
      {"date cut", [] { return std::make_unique<TDateProperty>(nullptr, 0, kDate); }, " 2024-05-17 13:45", "2024-05-17",
       8},
      {"date empty", [] { return std::make_unique<TDateProperty>(nullptr, 45000, kDate); }, "", "1899-12-30", 8},
      {"date 30 Feb", [] { return std::make_unique<TDateProperty>(nullptr, 0, kDate); }, "2024-02-30", "1899-12-30", 8},
      {"time 5", [] { return std::make_unique<TTimeProperty>(nullptr, 0, kTime); }, "13:45", "13:45:00", 8},
      {"time 4", [] { return std::make_unique<TTimeProperty>(nullptr, 0, kTime); }, "1:45", "00:00:00", 8},
      {"varchar crlf", [] { return std::make_unique<TVarcharProperty>(nullptr, "", kVarchar); }, "a\r\nb\rc\nd",
       "a b\rc\nd", 8},
      {"varchar empty", [] { return std::make_unique<TVarcharProperty>(nullptr, "x", kVarchar); }, "", "", 1},
      {"varchar polish", [] { return std::make_unique<TVarcharProperty>(nullptr, "", kVarchar); }, kPolish, kPolish,
       1 + kPolish.size()},
      {"varchar 300", [] { return std::make_unique<TVarcharProperty>(nullptr, "", kVarchar); }, std::string(300, 'q'),
       std::string(255, 'q'), 256},
      {"text crlf kept", [] { return std::make_unique<TTextProperty>(nullptr, "", kText); }, "a\r\nb", "a\r\nb", 6},
      {"text limit", [] { return std::make_unique<TTextProperty>(nullptr, "", kText); }, std::string(70000, 'z'),
       std::string(65535, 'z'), 65537},
  };
  for (const TRoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = c.make();
    p->SetAsText(c.input);
    EXPECT_EQ(p->AsText(), c.text);
    EXPECT_EQ(p->AsUtf8(), c.text);

    // A separate property, so the result cannot be left over from the SetAsText call above.
    auto viaUtf8 = c.make();
    viaUtf8->SetAsUtf8(c.input);
    EXPECT_EQ(viaUtf8->AsText(), c.text);

    // Taken after the setter, so the bytes carry the value already cut: 300 letters give 1 + 255
    // bytes.
    const std::string bytes = StreamOf(*p);
    EXPECT_EQ(bytes.size(), c.streamBytes);
    auto read = c.make();
    TBinaryReader r(bytes);
    read->ReadFromStream(r, "");
    // A read must use up its whole form. Properties are read one after another from the same
    // reader, so a byte left behind would shift the ones that follow.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read->AsText(), c.text);
    // Writing the value again compares it exactly, where the text of a double shows only six
    // decimals.
    EXPECT_EQ(StreamOf(*read), bytes);

    auto assigned = c.make();
    assigned->Assign(*p);
    EXPECT_EQ(assigned->AsText(), c.text);
  }
}

// The lowest byte comes first on every platform: 0x01020304 is written as 04 03 02 01. A currency
// is its raw count in 64-bit two's complement, so -2 becomes FE followed by seven FF bytes.
TEST(TypedProperties, StreamFormsAreLittleEndian) {
  TUnsignedIntegerProperty u(nullptr, 0x01020304u, kUns);
  EXPECT_EQ(StreamOf(u), std::string("\x04\x03\x02\x01", 4));
  TCurrencyProperty c(nullptr, Currency::FromRaw(-2), kCur);
  EXPECT_EQ(StreamOf(c), std::string("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8));
  TVarcharProperty v(nullptr, "", kVarchar);
  v.SetAsText(std::string(300, 'a'));
  const std::string bytes = StreamOf(v);
  // The cast is needed because char may be signed, and the length byte 255 would then compare as
  // -1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
  EXPECT_EQ(bytes.substr(1), std::string(255, 'a'));
}

TEST(TypedProperties, CutsTextsAtCharacterBoundaries) {
  // 254 ASCII bytes then a two-byte letter: 256 bytes, the limit falls inside the letter.
  TVarcharProperty v(nullptr, "", kVarchar);
  // Byte 255 would be the first half of the letter, so the whole letter goes and 254 bytes remain,
  // one fewer than the limit allows.
  v.SetAsText(std::string(254, 'a') + "ż");
  EXPECT_EQ(v.Value(), std::string(254, 'a'));

  TTextProperty t(nullptr, "", kText);
  // 65534 + 3 = 65537 bytes against a limit of 65535. Only one byte of the sign would fit, so all
  // three are dropped.
  t.SetAsText(std::string(65534, 'a') + "€"); // three-byte sign across the limit
  EXPECT_EQ(t.Value(), std::string(65534, 'a'));

  // A varchar holding more than 255 bytes through Assign writes a whole-character prefix.
  TTextProperty longText(nullptr, "", kText);
  // 253 + 2 + 2 = 257 bytes, two over a varchar's limit. The first two-byte letter ends exactly at
  // 255 and stays, the second goes.
  longText.SetAsText(std::string(253, 'b') + "łł");
  TVarcharProperty copy(nullptr, "", kVarchar);
  copy.Assign(longText);
  // Assign within the text family skips the setter, so the value in memory may exceed 255 bytes.
  // The cut happens only when the stream is written.
  EXPECT_EQ(copy.Value().size(), 257u);
  const std::string bytes = StreamOf(copy);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
  EXPECT_EQ(bytes.substr(1), std::string(253, 'b') + "ł");
}

TEST(TypedProperties, LongTextAssignedBeyondItsLimitWritesTheFirst65535Bytes) {
  TTextProperty target(nullptr, "", kText);
  // Assign copies raw between text kinds, so a value beyond the setter's limit arrives whole.
  struct TRaw : TTextProperty {
    // FValue is filled directly because SetAsText would cut the text to 65535 bytes, and the test
    // needs a source that is longer.
    TRaw() : TTextProperty(nullptr, "", kText) { FValue.Assign(std::string(70000, 'k')); }
  } raw;
  target.Assign(raw);
  EXPECT_EQ(target.Value().size(), 70000u);
  const std::string bytes = StreamOf(target);
  // ASSERT, since the two lines below index into the bytes. The prefix FF FF is 65535, the count
  // of bytes written, not the 70000 held in memory.
  ASSERT_EQ(bytes.size(), 2u + 65535u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFF);
}

// An integer and a varchar belong to different families, so Assign hands the source's text to the
// target's setter and that setter's parsing applies: "x7y" arrives as 7.
TEST(TypedProperties, AssignBetweenKindsGoesThroughText) {
  TIntegerProperty i(nullptr, 7, kInt);
  TVarcharProperty v(nullptr, "", kVarchar);
  v.Assign(i);
  EXPECT_EQ(v.Value(), "7");
  v.SetAsText("x7y");
  i.Assign(v);
  EXPECT_EQ(i.Value(), 7);
}

// Halves go away from zero. Raw currency counts ten-thousandths, so 50 is 0.005 and rounds at two
// decimals to 0.01, raw 100, with the negative as its mirror. Rounding halves to even would turn
// -2.5 into -2 instead of -3.
TEST(TypedProperties, Rounding) {
  TCurrencyProperty c(nullptr, Currency::FromRaw(50), kCur); // 0.005
  c.Round(2);
  EXPECT_EQ(c.Value().Raw(), 100);
  c.SetValue(Currency::FromRaw(-50));
  c.Round(2);
  EXPECT_EQ(c.Value().Raw(), -100);
  TDoubleProperty d(nullptr, -2.5, kDbl);
  d.Round(0);
  EXPECT_EQ(d.Value(), -3.0);
}

// A value is a day count whose fraction is the time of day. A date drops the fraction both in its
// constructor and in its setter, a time drops the whole days: 0.75 of 24 hours is 18:00.
TEST(TypedProperties, DatesAndTimesKeepOnlyTheirPart) {
  TDateProperty d(nullptr, 45429.75, kDate);
  EXPECT_EQ(d.Value(), 45429.0);
  d.SetValue(45430.5);
  EXPECT_EQ(d.Value(), 45430.0);
  // The argument loses its time of day too. Otherwise 45430 would not be greater than or equal to
  // 45430.9.
  EXPECT_TRUE(d.GreaterOrEqual(45430.9));
  EXPECT_TRUE(d.LessOrEqual(45430.9));
  TTimeProperty t(nullptr, 45429.75, kTime);
  EXPECT_DOUBLE_EQ(t.Value(), 0.75);
  EXPECT_EQ(t.AsText(), "18:00:00");
  TDateTimeProperty dt(nullptr, 0, kDateTime);
  dt.SetAsText("2024-05-17");
  // In the pattern mm stands for the month and nn for minutes. A text holding only a date sets
  // midnight.
  EXPECT_EQ(dt.Format("dd.mm.yyyy hh:nn"), "17.05.2024 00:00");
}

// The hook gets a pointer to the incoming value and may change it, and what it leaves there is
// stored. Doubling turns 4 into 8 and the text "5" into 10.
TEST(TypedProperties, ChangeHookSeesValueBeforeStoringAndOnlyFromSetters) {
  THookedUnsignedIntegerProperty u(nullptr, 0, kUns);
  int calls = 0;
  u.OnChange = [&](uint32_t* v) {
    ++calls;
    *v *= 2;
  };
  u.SetValue(4);
  EXPECT_EQ(u.Value(), 8u);
  u.SetAsText("5");
  EXPECT_EQ(u.Value(), 10u);
  TUnsignedIntegerProperty other(nullptr, 3, kUns);
  u.Assign(other);
  u.Clear();
  // Two calls, from SetValue and SetAsText. The Assign from the same family and the Clear before
  // this line store their values without the hook.
  EXPECT_EQ(calls, 2);

  THookedCurrencyProperty c(nullptr, Currency(), kCur);
  // The hook can also replace the value outright, so 99 never reaches storage.
  c.OnChange = [](Currency* v) { *v = Currency::FromRaw(1); };
  c.SetAsText("99");
  EXPECT_EQ(c.Value().Raw(), 1);
}

TEST(TypedProperties, ChangeHookCanBeRemovedAndAnEmptyFunctionSetsNone) {
  THookedUnsignedIntegerProperty i(nullptr, 0, kUns);
  int calls = 0;
  i.OnChange = [&](uint32_t*) { ++calls; };
  EXPECT_TRUE(static_cast<bool>(i.OnChange));
  i.OnChange = nullptr;
  EXPECT_FALSE(static_cast<bool>(i.OnChange));
  // An empty std::function has to become no hook at all. Held as a callable, it would throw
  // std::bad_function_call at the next SetValue.
  i.OnChange = std::function<void(uint32_t*)>();
  EXPECT_FALSE(static_cast<bool>(i.OnChange));
  i.SetValue(7);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(i.Value(), 7u);
}

// Each hook is copied out of the vector, moved into one property, copied to a second and copied
// back over the first. It must still add its own amount after each step.
TEST(TypedProperties, ChangeHooksSmallAndLargeSurviveCopiesAndMoves) {
  int calls = 0;
  const std::string tag(40, 'x'); // a capture too large to be held inline
  // Covers three ways of holding a hook: a small capture, a capture with a 40-character string,
  // and a std::function. Building the vector from a braced list already copies each one.
  const std::vector<TChangeHook<uint32_t>> made = {
      TChangeHook<uint32_t>([&calls](uint32_t* v) { *v += 1, ++calls; }),
      TChangeHook<uint32_t>([&calls, tag](uint32_t* v) { *v += static_cast<uint32_t>(tag.size()), ++calls; }),
      TChangeHook<uint32_t>(std::function<void(uint32_t*)>([&calls](uint32_t* v) { *v += 2, ++calls; })),
  };
  // In the order of made. The 40 is the length of tag, so a copy that lost its captured string
  // would add a different number.
  const uint32_t added[] = {1, 40, 2};
  for (std::size_t i = 0; i < made.size(); ++i) {
    THookedUnsignedIntegerProperty u(nullptr, 0, kUns);
    TChangeHook<uint32_t> copy = made[i];
    u.OnChange = std::move(copy);
    // Moving leaves the source without a hook, and the property is then the one that holds it.
    EXPECT_FALSE(static_cast<bool>(copy)) << i;
    THookedUnsignedIntegerProperty other(nullptr, 0, kUns);
    other.OnChange = u.OnChange;
    u.SetValue(10);
    other.SetValue(20);
    EXPECT_EQ(u.Value(), 10 + added[i]) << i;
    EXPECT_EQ(other.Value(), 20 + added[i]) << i;
    // Replaces a hook that is already set with a copy of itself taken from another property, so
    // the old one must be released without harming the new one.
    u.OnChange = other.OnChange;
    u.SetValue(0);
    EXPECT_EQ(u.Value(), added[i]) << i;
  }
  // Three hooks, each fired by three SetValue calls. All copies count into the same variable,
  // which they hold by reference.
  EXPECT_EQ(calls, 9);
}

// A hook of a lambda type of its own for each N, adding N.
template <uint32_t N>
TChangeHook<double> AddingHook(int& calls) {
  // The hook keeps a reference to calls, so the counter must outlive every hook made here.
  return [&calls](double* v) { *v += N, ++calls; };
}

// Expands to one hook per number, in order, so the index in the vector equals the amount that hook
// adds.
template <uint32_t... Ns>
std::vector<TChangeHook<double>> AddingHooks(std::integer_sequence<uint32_t, Ns...>, int& calls) {
  return {AddingHook<Ns>(calls)...};
}

TEST(TypedProperties, ChangeHooksOfMoreLambdaTypesThanTheTableOfCallersHoldStillCallTheirOwn) {
  // Hooks name their callers by number: every type gets its own, and the types beyond the table's
  // room are held as functions.
  int calls = 0;
  const std::vector<TChangeHook<double>> hooks = AddingHooks(std::make_integer_sequence<uint32_t, 100>(), calls);
  for (uint32_t n = 0; n < hooks.size(); ++n) {
    THookedDoubleProperty d(nullptr, 0, kDbl);
    d.OnChange = hooks[n];
    d.SetValue(0.5);
    // Hook n adds n, so a call that reached another type's caller would give a wrong sum. The sums
    // 0.5 to 99.5 are exact in a double, which allows a plain equality check.
    ASSERT_EQ(d.Value(), 0.5 + n) << n;
  }
  EXPECT_EQ(calls, 100);
}

TEST(TypedProperties, TimeOfDayIsTruncatedAnewForAlternatingValues) {
  // One property serves all the cases, so a result kept from the previous input would show up in
  // the next answer.
  TTimeProperty t(nullptr, 0, kTime);
  // Alternating inputs must not be answered with the previous input's result.
  const std::pair<double, double> cases[] = {{45429.75, 0.75}, {0.5, 0.5}, {45429.75, 0.75}, {12.25, 0.25},
                                             {12.25, 0.25},    {3.0, 0.0}, {0.125, 0.125}};
  for (const auto& [input, expected] : cases) EXPECT_DOUBLE_EQ(t.TruncToTime(input), expected) << input;
}

TEST(TypedProperties, StringFamily) {
  TVarcharProperty v(nullptr, "  Łódź \t", kVarchar);
  EXPECT_EQ(v.AsUpperCase(), "  ŁÓDŹ \t");
  EXPECT_EQ(v.AsLowerCase(), "  łódź \t");
  EXPECT_EQ(v.AsTrimmed(), "Łódź");
  // The single-byte form is Windows-1250, with one byte for each Polish letter. The literal is
  // split because "d" is a hex digit and would otherwise be read as part of the escape before it.
  EXPECT_EQ(v.AsAnsiString(), "  \xA3\xF3"
                              "d\x9F \t");
  // Counts characters, not bytes: two spaces, four letters, a space and a tab make 8, while the
  // UTF-8 form takes 11 bytes.
  EXPECT_EQ(v.Length(), 8);
  // Positions start at 1, so the letter after two spaces is number 3. Positions outside 1 to
  // Length, such as 0 and 9, give 0 instead of failing.
  EXPECT_EQ(v.CharAt(3), u'Ł');
  EXPECT_EQ(v.CharAt(0), 0);
  EXPECT_EQ(v.CharAt(9), 0);
  EXPECT_FALSE(v.IsBlank());
  v.SetAsText(" \t ");
  // Blank means nothing but white space, empty means no characters, so this value is the first and
  // not the second.
  EXPECT_TRUE(v.IsBlank());
  EXPECT_FALSE(v.IsEmpty());
  EXPECT_TRUE(v.Equals(" \t "));
  // The constructor joins CR LF into a space just as the setter does.
  TVarcharProperty crlf(nullptr, "a\r\nb", kVarchar);
  EXPECT_EQ(crlf.Value(), "a b");
}

TEST(TypedProperties, TextsSetFromThemselvesCopiedAndEmptiedKeepTheirOwnValues) {
  const std::string longText(40, 'x'); // beyond any inline buffer
  // Runs once with a text short enough to be held inline and once with a longer one, since the two
  // may be stored differently.
  for (const std::string& text : {std::string("ab"), longText}) {
    TVarcharProperty a(nullptr, text, kVarchar);
    // The argument points into the buffer being replaced, so the setter must finish with it before
    // that buffer is released or overwritten. "ab" has to become "b".
    a.SetAsText(std::string_view(a.Value()).substr(1)); // a view of the value being replaced
    EXPECT_EQ(a.Value(), text.substr(1)) << text;
    TVarcharProperty b(nullptr, "", kVarchar);
    b.Assign(a);
    // Assigning a property to itself must keep its value, and the change to a that follows must
    // not reach b, which was copied from it.
    a.Assign(a);
    a.SetValue("z");
    EXPECT_EQ(b.Value(), text.substr(1)) << text;
    EXPECT_EQ(a.Value(), "z") << text;
    b.Clear();
    EXPECT_TRUE(b.IsEmpty()) << text;
    EXPECT_EQ(b.Value(), "") << text;
    EXPECT_EQ(b.AsText(), "") << text;
    b.SetValue(text);
    EXPECT_FALSE(b.IsEmpty()) << text;
    EXPECT_EQ(b.Value(), text) << text;
    TTextProperty c(nullptr, "", kText);
    c.Assign(b);
    // Emptying the source after the copy shows that c holds a text of its own.
    b.SetValue("");
    EXPECT_TRUE(b.IsEmpty()) << text;
    EXPECT_EQ(c.Value(), text) << text;
  }
}

TEST(TypedProperties, NewerPropertyReadsNothingFromAnOlderStream) {
  // The last argument names the version that brought this property in. A stream of an earlier
  // version has no bytes for it, so the read leaves both the value and the reader's position
  // alone.
  TVarcharProperty newer(nullptr, "default", kNewer, "QM260XAR13");
  TIntegerProperty next(nullptr, 0, kInt);
  // The count is needed, since without it the string would end at the first zero byte. The four
  // bytes are 42 in little-endian order and belong to the integer that is read next.
  const std::string bytes("\x2A\x00\x00\x00", 4);
  TBinaryReader r(bytes);
  newer.ReadFromStream(r, "QM251XAR13");
  EXPECT_EQ(r.Position(), 0u);
  next.ReadFromStream(r, "QM251XAR13");
  EXPECT_EQ(newer.Value(), "default");
  EXPECT_EQ(next.Value(), 42);
}

TEST(TypedProperties, ShortOrDamagedStreamRaisesCorruptedStorage) {
  TTextProperty t(nullptr, "", kText);
  // The prefix 10 00 promises 16 bytes and only three follow. The literal is split because a, b
  // and c are hex digits and would be taken into the escape.
  const std::string longerThanData("\x10\x00"
                                   "abc",
                                   5);
  TBinaryReader r1(longerThanData);
  EXPECT_THROW(t.ReadFromStream(r1, ""), ECorruptedStorage);

  TDoubleProperty d(nullptr, 0, kDbl);
  TBinaryReader r2(std::string_view("\x01\x02\x03", 3));
  EXPECT_THROW(d.ReadFromStream(r2, ""), ECorruptedStorage);

  TDateProperty date(nullptr, 0, kDate);
  TBinaryWriter w;
  // All eight bytes are present here, so the error comes from the value, a day count far beyond
  // any date.
  w.WriteDouble(1e300);
  TBinaryReader r3(w.Data());
  EXPECT_THROW(date.ReadFromStream(r3, ""), ECorruptedStorage);
}

namespace {

// One property of every kind, each with a value that its text shows.
struct TEveryKind {
  // The values are repeated in OwnOperationsOfEveryKind, so change both together. A plain kind and
  // its hooked kind share an id, which therefore does not tell them apart.
  TBooleanProperty Boolean{nullptr, true, kBool};
  THookedBooleanProperty HookedBoolean{nullptr, true, kBool};
  TIntegerProperty Integer{nullptr, -7, kInt};
  TUnsignedIntegerProperty Unsigned{nullptr, 42, kUns};
  THookedUnsignedIntegerProperty HookedUnsigned{nullptr, 43, kUns};
  TByteProperty Byte{nullptr, 200, kByte};
  TDoubleProperty Double{nullptr, 12.5, kDbl};
  THookedDoubleProperty HookedDouble{nullptr, -3.25, kDbl};
  TCurrencyProperty Amount{nullptr, Currency::FromRaw(12345), kCur};
  THookedCurrencyProperty HookedAmount{nullptr, Currency::FromRaw(-50000), kCur};
  TDateTimeProperty DateTime{nullptr, 45429.75, kDateTime};
  TDateProperty Date{nullptr, 45430, kDate};
  TTimeProperty Time{nullptr, 0.5, kTime};
  // Digits, so that assigning this text to a number gives something other than zero.
  TVarcharProperty Varchar{nullptr, "12", kVarchar};
  TTextProperty Text{nullptr, "a\r\nb", kText};

  // Property points into the TEveryKind that built the entry and owns nothing, so that object must
  // outlive the list.
  struct TEntry {
    const char* Name;
    TObjectProperty* Property;
    TPropertyKind Kind;
    // The kinds whose values are copied raw between each other share a family.
    int Family;
  };
  // The other lists are matched to this one by index. Date-time, date and time have a family each,
  // because a raw copy between them would carry over a part the target must drop.
  std::vector<TEntry> All() {
    return {{"boolean", &Boolean, TPropertyKind::Boolean, 1},
            {"hooked boolean", &HookedBoolean, TPropertyKind::HookedBoolean, 1},
            {"integer", &Integer, TPropertyKind::Integer, 2},
            {"unsigned", &Unsigned, TPropertyKind::Unsigned, 3},
            {"hooked unsigned", &HookedUnsigned, TPropertyKind::HookedUnsigned, 3},
            {"byte", &Byte, TPropertyKind::Byte, 4},
            {"double", &Double, TPropertyKind::Double, 5},
            {"hooked double", &HookedDouble, TPropertyKind::HookedDouble, 5},
            {"currency", &Amount, TPropertyKind::Currency, 6},
            {"hooked currency", &HookedAmount, TPropertyKind::HookedCurrency, 6},
            {"date-time", &DateTime, TPropertyKind::DateTime, 7},
            {"date", &Date, TPropertyKind::Date, 8},
            {"time", &Time, TPropertyKind::Time, 9},
            {"varchar", &Varchar, TPropertyKind::Varchar, 10},
            {"text", &Text, TPropertyKind::Text, 10}};
  }
};

// Tells whether the cast succeeds, and checks on the way that the const and non-const forms agree
// and that a successful cast still points at the same object. A null property passes both checks
// and gives false.
template <typename TClass>
bool CastsTo(TObjectProperty* property) {
  TClass* cast = PropertyCast<TClass>(property);
  const TClass* constCast = PropertyCast<TClass>(static_cast<const TObjectProperty*>(property));
  EXPECT_EQ(static_cast<const void*>(cast), static_cast<const void*>(constCast));
  if (cast) {
    EXPECT_EQ(static_cast<TObjectProperty*>(cast), property);
  }
  return cast != nullptr;
}

// The own operations of a kind's class, called without the base's dispatch.
struct TOwnOperations {
  std::function<std::string(const TObjectProperty&)> AsText;
  std::function<void(TObjectProperty&, std::string_view)> SetAsText;
  std::function<void(const TObjectProperty&, TBinaryWriter&)> WriteToStream;
  std::function<void(TObjectProperty&, TBinaryReader&)> ReadFromStream;
  std::function<void(TObjectProperty&)> Clear;
  // A new property of the kind, of its default value.
  std::function<std::shared_ptr<TObjectProperty>()> Make;
};

// Apart from Make, the functions cast with static_cast, which checks nothing, so they may only be
// given a property of class TClass. Make captures its default and id by value; for the text kinds
// the default is a pointer to a string literal, which lives as long as the program.
template <typename TClass, typename TDefault>
TOwnOperations OwnOperationsOf(TDefault defaultValue, uint16_t id) {
  return {[](const TObjectProperty& p) { return static_cast<const TClass&>(p).AsText(); },
          [](TObjectProperty& p, std::string_view text) { static_cast<TClass&>(p).SetAsText(text); },
          [](const TObjectProperty& p, TBinaryWriter& w) { static_cast<const TClass&>(p).WriteToStream(w); },
          [](TObjectProperty& p, TBinaryReader& r) { static_cast<TClass&>(p).ReadFromStream(r, ""); },
          [](TObjectProperty& p) { static_cast<TClass&>(p).Clear(); },
          [defaultValue, id] { return std::make_shared<TClass>(nullptr, defaultValue, id); }};
}

std::vector<TOwnOperations> OwnOperationsOfEveryKind() {
  // In the order of TEveryKind::All.
  return {OwnOperationsOf<TBooleanProperty>(true, kBool),
          OwnOperationsOf<THookedBooleanProperty>(true, kBool),
          OwnOperationsOf<TIntegerProperty>(-7, kInt),
          OwnOperationsOf<TUnsignedIntegerProperty>(42u, kUns),
          OwnOperationsOf<THookedUnsignedIntegerProperty>(43u, kUns),
          OwnOperationsOf<TByteProperty>(uint8_t{200}, kByte),
          OwnOperationsOf<TDoubleProperty>(12.5, kDbl),
          OwnOperationsOf<THookedDoubleProperty>(-3.25, kDbl),
          OwnOperationsOf<TCurrencyProperty>(Currency::FromRaw(12345), kCur),
          OwnOperationsOf<THookedCurrencyProperty>(Currency::FromRaw(-50000), kCur),
          OwnOperationsOf<TDateTimeProperty>(45429.75, kDateTime),
          OwnOperationsOf<TDateProperty>(45430.0, kDate),
          OwnOperationsOf<TTimeProperty>(0.5, kTime),
          OwnOperationsOf<TVarcharProperty>("12", kVarchar),
          OwnOperationsOf<TTextProperty>("a\r\nb", kText)};
}

} // namespace

TEST(TypedProperties, PropertyCastAnswersOnlyTheClassesOfTheKind) {
  TEveryKind every;
  struct TClassCast {
    const char* Name;
    bool (*Casts)(TObjectProperty*);
  };
  // The order of this table decides the order of the names found, so the expected lists below must
  // name their classes in the same order, base first.
  const TClassCast classes[] = {{"TObjectProperty", &CastsTo<TObjectProperty>},
                                {"TBooleanProperty", &CastsTo<TBooleanProperty>},
                                {"THookedBooleanProperty", &CastsTo<THookedBooleanProperty>},
                                {"TIntegerProperty", &CastsTo<TIntegerProperty>},
                                {"TUnsignedIntegerProperty", &CastsTo<TUnsignedIntegerProperty>},
                                {"THookedUnsignedIntegerProperty", &CastsTo<THookedUnsignedIntegerProperty>},
                                {"TByteProperty", &CastsTo<TByteProperty>},
                                {"TDoubleProperty", &CastsTo<TDoubleProperty>},
                                {"THookedDoubleProperty", &CastsTo<THookedDoubleProperty>},
                                {"TCurrencyProperty", &CastsTo<TCurrencyProperty>},
                                {"THookedCurrencyProperty", &CastsTo<THookedCurrencyProperty>},
                                {"TDateTimeValueProperty", &CastsTo<TDateTimeValueProperty>},
                                {"TDateTimeProperty", &CastsTo<TDateTimeProperty>},
                                {"TDateProperty", &CastsTo<TDateProperty>},
                                {"TTimeProperty", &CastsTo<TTimeProperty>},
                                {"TStringProperty", &CastsTo<TStringProperty>},
                                {"TVarcharProperty", &CastsTo<TVarcharProperty>},
                                {"TTextProperty", &CastsTo<TTextProperty>}};
  // For each kind, in the order of TEveryKind::All, the classes it is.
  const std::vector<std::vector<std::string>> expected = {
      {"TObjectProperty", "TBooleanProperty"},
      {"TObjectProperty", "TBooleanProperty", "THookedBooleanProperty"},
      {"TObjectProperty", "TIntegerProperty"},
      {"TObjectProperty", "TUnsignedIntegerProperty"},
      {"TObjectProperty", "TUnsignedIntegerProperty", "THookedUnsignedIntegerProperty"},
      {"TObjectProperty", "TByteProperty"},
      {"TObjectProperty", "TDoubleProperty"},
      {"TObjectProperty", "TDoubleProperty", "THookedDoubleProperty"},
      {"TObjectProperty", "TCurrencyProperty"},
      {"TObjectProperty", "TCurrencyProperty", "THookedCurrencyProperty"},
      {"TObjectProperty", "TDateTimeValueProperty", "TDateTimeProperty"},
      {"TObjectProperty", "TDateTimeValueProperty", "TDateProperty"},
      {"TObjectProperty", "TDateTimeValueProperty", "TTimeProperty"},
      {"TObjectProperty", "TStringProperty", "TVarcharProperty"},
      {"TObjectProperty", "TStringProperty", "TTextProperty"}};
  const auto entries = every.All();
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].Name);
    EXPECT_EQ(entries[i].Property->Kind(), entries[i].Kind);
    std::vector<std::string> found;
    for (const TClassCast& c : classes)
      if (c.Casts(entries[i].Property)) found.push_back(c.Name);
    // Comparing whole lists catches a cast that succeeds wrongly as well as one that fails. A
    // hooked boolean must also answer as a plain one, but never the other way round.
    EXPECT_EQ(found, expected[i]);
  }
  // A null property must give null for every class, the base included.
  for (const TClassCast& c : classes) EXPECT_FALSE(c.Casts(nullptr)) << c.Name;
}

TEST(TypedProperties, TheBaseDoesWhatEachKindDoes) {
  TEveryKind every;
  const auto entries = every.All();
  const std::vector<TOwnOperations> own = OwnOperationsOfEveryKind();
  ASSERT_EQ(entries.size(), own.size());
  // Every kind gets every input, even those that make no sense for it. No results are listed,
  // because the two routes only have to agree.
  const std::string inputs[] = {"",
                                "1",
                                "-3",
                                "257",
                                "12.75",
                                "-0.00005",
                                "2024-05-17 13:45:30",
                                "2024-02-30",
                                "23:59:59",
                                "a\r\nb",
                                std::string(300, 'q') + "ż"};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    SCOPED_TRACE(entries[k].Name);
    const TOwnOperations& kind = own[k];
    TObjectProperty& base = *entries[k].Property;
    EXPECT_EQ(base.AsText(), kind.AsText(base));
    EXPECT_EQ(base.TypeCode(), kind.Make()->TypeCode());
    for (const std::string& input : inputs) {
      SCOPED_TRACE(input);
      const auto viaBase = kind.Make();
      const auto viaKind = kind.Make();
      viaBase->SetAsText(input);
      kind.SetAsText(*viaKind, input);
      EXPECT_EQ(viaBase->AsText(), kind.AsText(*viaKind));
      EXPECT_EQ(viaBase->AsUtf8(), kind.AsText(*viaKind));
      const auto viaUtf8 = kind.Make();
      viaUtf8->SetAsUtf8(input);
      EXPECT_EQ(kind.AsText(*viaUtf8), kind.AsText(*viaKind));

      // The stream forms: written and read back through the base as the kind writes and reads them.
      TBinaryWriter ownBytes;
      kind.WriteToStream(*viaKind, ownBytes);
      const std::string bytes = StreamOf(*viaBase);
      EXPECT_EQ(bytes, ownBytes.Data());
      const auto readViaBase = kind.Make();
      const auto readViaKind = kind.Make();
      // Make returns the kind's non-default value, so both are cleared first. A read that did
      // nothing would then be less likely to pass for a good one.
      readViaBase->Clear();
      readViaKind->Clear();
      // Each route needs a reader of its own, because reading moves the position.
      TBinaryReader baseReader(bytes);
      TBinaryReader kindReader(bytes);
      readViaBase->ReadFromStream(baseReader, "");
      kind.ReadFromStream(*readViaKind, kindReader);
      EXPECT_TRUE(baseReader.AtEnd());
      EXPECT_EQ(readViaBase->AsText(), kind.AsText(*viaKind));
      EXPECT_EQ(StreamOf(*readViaBase), StreamOf(*readViaKind));

      viaBase->Clear();
      kind.Clear(*viaKind);
      EXPECT_EQ(StreamOf(*viaBase), StreamOf(*viaKind));
      EXPECT_EQ(viaBase->AsText(), kind.AsText(*viaKind));
    }
  }
  // A date and a time read from a stream keep only their part of a day count with both.
  TBinaryWriter both;
  both.WriteDouble(45429.75);
  TDateTimeProperty dateTime(nullptr, 0, kDateTime);
  TDateProperty date(nullptr, 0, kDate);
  TTimeProperty time(nullptr, 0, kTime);
  // The list names its element type because the three pointers have different classes and none
  // could be deduced. Each property gets a new reader and so sees the same eight bytes.
  for (TObjectProperty* p : std::initializer_list<TObjectProperty*>{&dateTime, &date, &time}) {
    TBinaryReader r(both.Data());
    p->ReadFromStream(r, "");
  }
  EXPECT_EQ(dateTime.Value(), 45429.75);
  EXPECT_EQ(date.Value(), 45429.0);
  EXPECT_DOUBLE_EQ(time.Value(), 0.75);
}

// Tries all 15 by 15 pairs of kinds. Within a family the target must show the source's text, and
// between families it must equal a fresh property that was given that text through its setter.
TEST(TypedProperties, AssignCopiesRawWithinAFamilyAndThroughTextBetweenFamilies) {
  TEveryKind sources;
  const std::vector<TOwnOperations> own = OwnOperationsOfEveryKind();
  const auto entries = sources.All();
  for (std::size_t t = 0; t < entries.size(); ++t) {
    for (std::size_t s = 0; s < entries.size(); ++s) {
      SCOPED_TRACE(std::string(entries[s].Name) + " into " + entries[t].Name);
      const TObjectProperty& source = *entries[s].Property;
      const auto target = own[t].Make();
      // When source and target are the same kind, Make already returns the source's value, so
      // without this Clear an Assign that did nothing would pass.
      target->Clear();
      target->Assign(source);
      const auto throughText = own[t].Make();
      throughText->SetAsText(source.AsText());
      if (entries[s].Family == entries[t].Family) {
        EXPECT_EQ(target->AsText(), source.AsText());
      } else {
        EXPECT_EQ(target->AsText(), throughText->AsText());
        EXPECT_EQ(StreamOf(*target), StreamOf(*throughText));
      }
    }
  }
  // Within the text family the value arrives whole, CR LF and all, where a varchar's setter would
  // have joined it.
  TVarcharProperty varchar(nullptr, "", kVarchar);
  static_cast<TObjectProperty&>(varchar).Assign(sources.Text);
  EXPECT_EQ(varchar.Value(), "a\r\nb");
  // A date takes a date-time's value through text, so without its time.
  TDateProperty date(nullptr, 0, kDate);
  // The text of 45429.75 is "2024-05-17 18:00:00", and the date's setter keeps only the day,
  // 45429.
  static_cast<TObjectProperty&>(date).Assign(sources.DateTime);
  EXPECT_EQ(date.Value(), 45429.0);
}

namespace {

// The calls of a hooked property's hook through the base's operations: its setters call it, the
// raw copies, stream reads and Clear do not.
template <typename THooked, typename TPlain, typename T>
void ExpectHookOnlyFromSetters(const char* name, uint16_t id, T first, T second, const TObjectProperty& otherFamily) {
  SCOPED_TRACE(name);
  // The values first and second must differ in their text, or the check after the two Assign calls
  // could not tell which value was stored last.
  THooked hooked(nullptr, first, id);
  int calls = 0;
  hooked.OnChange = [&calls](T*) { ++calls; };
  TObjectProperty& base = hooked;
  // The lambda keeps its temporary property in a scope of its own and uses a plain one, so
  // producing the text cannot touch the counter.
  const std::string secondText = [&] {
    TPlain plain(nullptr, second, id);
    return plain.AsText();
  }();
  base.SetAsText(secondText);
  EXPECT_EQ(calls, 1);
  hooked.SetValue(first);
  EXPECT_EQ(calls, 2);
  base.SetAsUtf8(secondText);
  EXPECT_EQ(calls, 3);

  TPlain plain(nullptr, first, id);
  base.Assign(plain);
  THooked sameKind(nullptr, second, id);
  // Both sources are of the same family, one plain and one hooked, and neither copy may fire the
  // target's hook. The second is the one left stored.
  base.Assign(sameKind);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(base.AsText(), secondText);

  TBinaryWriter w;
  plain.WriteToStream(w);
  TBinaryReader r(w.Data());
  base.ReadFromStream(r, "");
  base.Clear();
  EXPECT_EQ(calls, 3);

  // From another family the value goes through the setter, hook and all.
  base.Assign(otherFamily);
  EXPECT_EQ(calls, 4);

  // A plain property of the class has no hook to call, and its own setter stores the value.
  static_cast<TObjectProperty&>(plain).SetAsText(secondText);
  EXPECT_EQ(plain.AsText(), secondText);
  EXPECT_EQ(calls, 4);
}

} // namespace

TEST(TypedProperties, HooksAreCalledByTheSettersOnly) {
  // A varchar is outside the families of all four hooked kinds, so assigning it goes through their
  // setters. Its text "5" can be read by each of them, as true for the boolean.
  const TVarcharProperty other(nullptr, "5", kVarchar);
  ExpectHookOnlyFromSetters<THookedBooleanProperty, TBooleanProperty>("boolean", kBool, false, true, other);
  ExpectHookOnlyFromSetters<THookedUnsignedIntegerProperty, TUnsignedIntegerProperty>("unsigned", kUns, 1u, 2u, other);
  ExpectHookOnlyFromSetters<THookedDoubleProperty, TDoubleProperty>("double", kDbl, 1.5, 2.5, other);
  ExpectHookOnlyFromSetters<THookedCurrencyProperty, TCurrencyProperty>("currency", kCur, Currency::FromRaw(10000),
                                                                        Currency::FromRaw(25000), other);
}
