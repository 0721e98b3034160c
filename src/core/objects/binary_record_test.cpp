#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/testing/test_objects.h"
#include "core/objects/version_signatures.h"

#include <gtest/gtest.h>

using namespace tvx::objects::testing;

namespace {

void Fill(TTestInvoice& invoice) {
  invoice.SetId(41);
  invoice.Number.SetAsText("FV/2024/05/17");
  invoice.DataLink.SetValue(7);
  invoice.Total.SetAsText("1234.5678");
  invoice.Remarks.SetAsText("Uwagi: zażółć\r\ngęślą jaźń");
  TTestInvoiceData& d = *invoice.Data;
  d.SetId(7);
  d.IssueDate.SetAsText("2024-05-17");
  d.Paid.SetValue(true);
  d.Rate.SetValue(0.23);
  d.Kind.SetValue(200);
  d.Created.SetAsText("2024-05-17 13:45:30");
  d.Hour.SetAsText("08:15:00");
  d.Count.SetValue(-12);
  d.Note.SetAsText("notatka");
  d.Flag.SetValue(false);
}

// The records of the flat objects of a tree, each a separate record as the store keeps them.
std::vector<std::string> Records(const TTestInvoice& invoice) {
  std::vector<std::string> records;
  for (const TBasicDataObject* o :
       {static_cast<const TBasicDataObject*>(&invoice), static_cast<const TBasicDataObject*>(invoice.Data)}) {
    TBinaryWriter w;
    o->WriteRecord(w);
    records.push_back(w.TakeData());
  }
  for (uint32_t i = 0; i < invoice.Lines->ChildCount(); ++i) {
    TBinaryWriter w;
    invoice.Lines->ChildAt(i)->WriteRecord(w);
    records.push_back(w.TakeData());
  }
  return records;
}

} // namespace

TEST(BinaryRecord, ObjectWithoutPropertiesIsItsId) {
  TBasicDataObject empty(ObjectTypeOf(9));
  empty.SetId(0x0A0B0C0D);
  TBinaryWriter w;
  empty.WriteRecord(w);
  EXPECT_EQ(w.Data(), std::string("\x0D\x0C\x0B\x0A", 4));
}

TEST(BinaryRecord, TreeRoundTripsAndRewritesIdentically) {
  TTestInvoice invoice;
  Fill(invoice);
  for (int i = 0; i < 2; ++i) {
    TTestLine* line = invoice.Lines->AddLine();
    line->SetId(100 + i);
    line->Name.SetAsText(i == 0 ? "Śruba M6" : "");
    line->Quantity.SetValue(2.5 * i);
    line->Price.SetAsText("0.0001");
  }
  const std::vector<std::string> first = Records(invoice);

  TTestInvoice read;
  TBinaryReader r0(first[0]);
  read.ReadRecord(r0, CurrentStorageSignature);
  TBinaryReader r1(first[1]);
  read.Data->ReadRecord(r1, CurrentStorageSignature);
  for (size_t i = 2; i < first.size(); ++i) {
    TBinaryReader r(first[i]);
    read.Lines->AddLine()->ReadRecord(r, CurrentStorageSignature);
    EXPECT_TRUE(r.AtEnd());
  }
  EXPECT_TRUE(r0.AtEnd());
  EXPECT_TRUE(r1.AtEnd());
  EXPECT_EQ(Records(read), first);
  EXPECT_EQ(read.Id(), 41u);
  EXPECT_EQ(read.Remarks.Value(), invoice.Remarks.Value());
  EXPECT_EQ(read.Data->Created.AsText(), "2024-05-17 13:45:30");
  // Flags and column sets are no part of the record.
  EXPECT_TRUE(read.Modified());
  EXPECT_TRUE(read.ChangedColumns().IsEmpty());
}

TEST(BinaryRecord, OlderReaderSkipsNewerPropertiesAndStaysAligned) {
  TTestInvoice invoice;
  Fill(invoice);
  TBinaryWriter current;
  invoice.Data->WriteRecord(current);

  // A stream of "QM251XAR13" has no note; written without it, it reads with the note at default.
  TBinaryWriter old;
  old.WriteU32(7);
  for (uint32_t i = 0; i < invoice.Data->PropertyCount(); ++i)
    if (invoice.Data->PropertyAt(i) != &invoice.Data->Note) invoice.Data->PropertyAt(i)->WriteToStream(old);
  TTestInvoiceData fromOld;
  TBinaryReader r(old.Data());
  fromOld.ReadRecord(r, "QM251XAR13");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(fromOld.Note.Value(), "default note");
  EXPECT_FALSE(fromOld.Flag.Value()); // the property after it came from the right bytes
  EXPECT_EQ(fromOld.Count.Value(), -12);

  // Read with the current tag, the old record is short: the damage is reported.
  TTestInvoiceData misread;
  TBinaryReader r2(old.Data());
  EXPECT_THROW(misread.ReadRecord(r2, CurrentStorageSignature), ECorruptedStorage);
}

TEST(BinaryRecord, EveryTruncationAndDamagedLengthRaisesCorruptedStorage) {
  TTestInvoice invoice;
  Fill(invoice);
  TBinaryWriter w;
  invoice.WriteRecord(w);
  invoice.Data->WriteRecord(w);
  const std::string whole = w.TakeData();
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::string part = whole.substr(0, cut); // its own buffer, so ASan sees any overrun
    TTestInvoice target(/*withoutParts=*/true);
    TTestInvoiceData data;
    TBinaryReader r(part);
    EXPECT_THROW(
        {
          target.ReadRecord(r, CurrentStorageSignature);
          data.ReadRecord(r, CurrentStorageSignature);
        },
        ECorruptedStorage);
  }

  // The varchar length byte of the number (offset 4) claims more than the record holds.
  std::string damaged = whole.substr(0, 20);
  damaged[4] = static_cast<char>(0xFF);
  TTestInvoice target(/*withoutParts=*/true);
  TBinaryReader r(damaged);
  EXPECT_THROW(target.ReadRecord(r, CurrentStorageSignature), ECorruptedStorage);
}
