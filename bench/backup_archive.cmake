# Examining a database backup whose ZIP entry unpacks to 2 GB, written by the ZIP writer of the
# store's tests (compiled here when the tests are not built).
if(TARGET tvx_core_storage_testing)
  tvx_bench(backup_archive backup_archive_bench.cpp DEPS tvx_features_backup_windows tvx_core_storage_testing)
else()
  find_package(ZLIB REQUIRED)
  tvx_bench(backup_archive backup_archive_bench.cpp ${PROJECT_SOURCE_DIR}/src/core/storage/testing/zipped_tail.cpp
            DEPS tvx_features_backup_windows ZLIB::ZLIB)
endif()
