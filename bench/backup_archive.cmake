# Examining a database backup whose ZIP entry unpacks to 2 GB.
find_package(ZLIB REQUIRED)
tvx_bench(backup_archive backup_archive_bench.cpp DEPS tvx_features_backup_windows ZLIB::ZLIB)
