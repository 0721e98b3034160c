// A test fixture over a fresh store that holds the built-in tables (currencies, statutory
// interest rates), with the cached tables dropped before and after each test.
#pragma once

#include "core/data/cached_tables.h"
#include "core/data/testing/data_test_services.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

namespace tvx::data::testing {

class TBuiltInTablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallDataTestServices();
    ResetStore();
    Qmdataspace::ResetCachedTables();
    Dbstorage::FillDefaultTables();
  }
  void TearDown() override {
    Qmdataspace::ResetCachedTables();
    ResetStore();
  }
};

} // namespace tvx::data::testing
