# Examining a database backup whose ZIP entry unpacks to 2 GB, written by the ZIP writer of the
# store's tests.
tvx_bench(backup_archive backup_archive_bench.cpp DEPS tvx_features_backup_rules tvx_bench_zip_writer)
