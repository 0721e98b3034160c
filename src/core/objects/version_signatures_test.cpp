/*
 * Checks the order test on pairs of since and stream tags, then the table ends against the current
 * tags, and sample ranks and places.
 */
#include "core/objects/version_signatures.h"

#include <gtest/gtest.h>

TEST(VersionSignatures, OrderTest) {
  struct TCase {
    const char* since;
    const char* stream;
    bool expected;
  };
  // The pairs with "QM194XAR12" show that ranks decide, not table places: it has rank 11, equal to
  // "QM240XAR12" and above "QM200XAR12" with 7, though it stands before both.
  const TCase cases[] = {
      {"TMP", "", false},
      {"TMP", "QM271XAR16", false},
      {"", "", true},
      {"QM271XAR16", "", true},
      {"", "QM190XAR10", true},
      {"QM240XAR12", "QM194XAR12", true},
      {"QM194XAR12", "QM240XAR12", true},
      {"QM200XAR12", "QM194XAR12", true},
      {"QM194XAR12", "QM200XAR12", false},
      {"QM195XAR13", "QM250XAR13", true},
      {"QM260XAR13", "QM251XAR13", false},
      {"QM260XAR13", "QM260XAR13", true},
      {"QM191XAR11", "QM271XAR16_BCK", false},
      {"", "QM271XAR16_BCK", true},
      {"qm190xar10", "QM190XAR10", true},  // unknown since tag ranks 0
      {"QM190XAR10", "qm271xar16", false}, // comparison is exact
      {"VH100XAR14", "QM190XAR10", true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsSignatureNotOlder(c.since, c.stream), c.expected) << c.since << " in " << c.stream;
}

TEST(VersionSignatures, TablesAndCurrentTags) {
  EXPECT_EQ(StorageSignature.back(), CurrentStorageSignature);
  EXPECT_EQ(BackupSignature.back(), CurrentBackupSignature);
  EXPECT_EQ(StorageSignatureRank("QM271XAR16"), 18);
  // Comparing the tags as text would put this one before "QM191XAR11", which has rank 3.
  EXPECT_EQ(StorageSignatureRank("QM1910XA11"), 4);
  EXPECT_EQ(BackupSignatureRank("QM190XAR10_BCK"), 1);
  EXPECT_EQ(BackupSignatureRank("QM271XAR16_BCK"), 12);
  EXPECT_EQ(BackupSignatureRank("QM271XAR16"), 0);
}
